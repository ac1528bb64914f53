/*
 * Builds the Options dialog: three framed groups of check boxes and number fields, a hidden
 * problem line and a vertical OK/Cancel box, then fills every control from Settings. The three
 * number fields are registered in Fields by index with the name they are reported by and their
 * largest value, which ReadField checks against. accept reads the fields in the order tab size,
 * minimum sync, maximum compare and stops at the first bad one. Only when all three pass does
 * Apply write all nine settings and raise the two state flags.
 */
#include "dialogs/options_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/session_state.h"
#include "engine/settings.h"

namespace zw {

namespace {

// The settings file keeps the tab size as a signed byte and the two counts as signed 16-bit
// numbers, so these are the largest values that read back as they were written.
constexpr int MaxTabSize = 127;
constexpr int MaxCount = 32767;

// The whole text as a decimal number (blanks around it allowed), or nothing.
std::optional<long long> ParseDecimal(const QString& text) {
    // Blanks are trimmed first; an empty text or one longer than nine characters is refused, so
    // the value is at most 999,999,999 and cannot overflow. Only ASCII digits pass, so "-3" or
    // "+5" gives nothing, while " 12 " gives 12 and "0" gives 0, which ReadField then refuses.
    const QString digits = text.trimmed();
    if (digits.isEmpty() || digits.size() > 9) return std::nullopt;
    for (QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    // Every character is a digit here, so the conversion cannot fail.
    return digits.toLongLong();
}

}  // namespace

TOptionsDialog::TOptionsDialog(QWidget* parent, Settings& settings, SessionState& state)
    : QDialog(parent), TheSettings(settings), State(state) {
    setWindowTitle(QStringLiteral("Options"));
    auto* row = new QHBoxLayout(this);
    auto* column = new QVBoxLayout;
    row->addLayout(column);
    createViewFrame(column);
    createCompareFrame(column);
    createSyncFrame(column);
    // The problem line connects to every edit in Fields, so it must come after the three frames
    // that fill them; fillControls comes last because it needs every control.
    createProblemLine(column);
    createButtons(row);
    fillControls();
}

QFrame* TOptionsDialog::createFrame(QBoxLayout* column) {
    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    column->addWidget(frame);
    return frame;
}

QCheckBox* TOptionsDialog::createCheckBox(QBoxLayout* frame, const QString& text,
                                          const char* name) {
    auto* box = new QCheckBox(text, this);
    box->setObjectName(QLatin1String(name));
    frame->addWidget(box);
    return box;
}

// Registers the edit in Fields at index, with the name it is reported by and its largest value,
// for ReadField and createProblemLine.
QLineEdit* TOptionsDialog::createNumberRow(QBoxLayout* frame, FieldIndex index,
                                           const QString& caption, const QString& name, int max,
                                           Qt::Alignment alignment) {
    auto* line = new QHBoxLayout;
    auto* edit = new QLineEdit(this);
    edit->setAlignment(alignment);
    // Wide enough for seven digits.
    edit->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
    line->addWidget(new QLabel(caption, this));
    line->addWidget(edit);
    line->addStretch();
    frame->addLayout(line);
    Fields[index] = {edit, name, max};
    return edit;
}

void TOptionsDialog::createViewFrame(QBoxLayout* column) {
    auto* frame = new QVBoxLayout(createFrame(column));
    CompositeBox =
        createCheckBox(frame, QStringLiteral("Show Old/New in same window"), "CompositeBox");
    FullListBox = createCheckBox(frame, QStringLiteral("Full listing"), "FullListBox");
    BoldForAddBox =
        createCheckBox(frame, QStringLiteral("Use bold font for Adds"), "BoldForAddBox");
}

void TOptionsDialog::createCompareFrame(QBoxLayout* column) {
    auto* frame = new QVBoxLayout(createFrame(column));
    IgnoreCaseBox =
        createCheckBox(frame, QStringLiteral("Ignore upper/lower case"), "IgnoreCaseBox");
    IgnoreWSpaceBox =
        createCheckBox(frame, QStringLiteral("Ignores spaces and tabs"), "IgnoreWSpaceBox");
    // The tab size is left aligned and capped at MaxTabSize.
    createNumberRow(frame, TabSizeField, QStringLiteral("Tab size"), QStringLiteral("Tab size"),
                    MaxTabSize, Qt::AlignLeft)
        ->setObjectName(QStringLiteral("TabSizeField"));
}

void TOptionsDialog::createSyncFrame(QBoxLayout* column) {
    auto* frame = new QVBoxLayout(createFrame(column));
    // The two sync counts are right aligned and capped at MaxCount.
    createNumberRow(frame, MinSyncField, QStringLiteral("Consecutive lines which must be matched:"),
                    QStringLiteral("Consecutive lines which must be matched"), MaxCount,
                    Qt::AlignRight)
        ->setObjectName(QStringLiteral("MinSyncField"));
    createNumberRow(
        frame, MaxCompareField, QStringLiteral("Max lines to compare before advancing:"),
        QStringLiteral("Max lines to compare before advancing"), MaxCount, Qt::AlignRight)
        ->setObjectName(QStringLiteral("MaxCompareField"));
    AnchoredBox = createCheckBox(frame, QStringLiteral("Anchor on unique lines"), "AnchoredBox");
}

void TOptionsDialog::createProblemLine(QBoxLayout* column) {
    ProblemLine = new QLabel(this);
    ProblemLine->setObjectName(QStringLiteral("ProblemLine"));
    ProblemLine->setTextFormat(Qt::PlainText);
    ProblemLine->setWordWrap(true);
    ProblemLine->hide();
    column->addWidget(ProblemLine);
    // textEdited fires only on user edits, so fillControls' setText does not trigger it; typing in
    // any number field hides a shown refusal.
    for (const NumberField& field : Fields)
        connect(field.Edit, &QLineEdit::textEdited, ProblemLine, &QLabel::hide);
}

// Enter anywhere in the dialog acts as OK (the button box makes OK the default button), and
// Escape or closing the window as Cancel.
void TOptionsDialog::createButtons(QBoxLayout* row) {
    Buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
    Buttons->setObjectName(QStringLiteral("Buttons"));
    Buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    Buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    connect(Buttons, &QDialogButtonBox::accepted, this, &TOptionsDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &TOptionsDialog::reject);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Buttons);
    buttons->addStretch();
    row->addLayout(buttons);
}

// Shows the stored values as they are, even ones a field refuses (such as a tab size of 0
// from a hand-edited settings file), so the dialog never hides what is in force.
void TOptionsDialog::fillControls() {
    CompositeBox->setChecked(TheSettings.Composite != 0);
    FullListBox->setChecked(TheSettings.FullList != 0);
    BoldForAddBox->setChecked(TheSettings.BoldForAdd != 0);
    IgnoreCaseBox->setChecked(TheSettings.IgnoreCase != 0);
    IgnoreWSpaceBox->setChecked(TheSettings.IgnoreWSpace != 0);
    AnchoredBox->setChecked(TheSettings.Anchored != 0);
    Fields[TabSizeField].Edit->setText(QString::number(TheSettings.TabSize));
    Fields[MinSyncField].Edit->setText(QString::number(TheSettings.MinSync));
    // The compare count is read through LookAheadCount rather than from a field.
    Fields[MaxCompareField].Edit->setText(QString::number(LookAheadCount(TheSettings)));
}

// The field's number, or nothing after telling the user which field holds what.
std::optional<int> TOptionsDialog::ReadField(const NumberField& field) {
    // Accepts only 1 to field.Max; anything else beeps, names the field and its range, and selects
    // the field's text. E.g. a tab size of "200" gives "Tab size" must be a whole number from 1 to
    // 127.
    const std::optional<long long> number = ParseDecimal(field.Edit->text());
    // The cast cannot lose value, since Max is at most 32767.
    if (number && *number >= 1 && *number <= field.Max) return static_cast<int>(*number);
    QApplication::beep();
    ProblemLine->setText(QStringLiteral("\"%1\" must be a whole number from 1 to %2.")
                             .arg(field.Name)
                             .arg(field.Max));
    ProblemLine->show();
    field.Edit->setFocus();
    field.Edit->selectAll();
    return std::nullopt;
}

void TOptionsDialog::accept() {
    // Checking stops at the first bad field, so only one refusal shows at a time and later fields
    // are not examined.
    const std::optional<int> tabSize = ReadField(Fields[TabSizeField]);
    if (!tabSize) return;
    const std::optional<int> minSync = ReadField(Fields[MinSyncField]);
    if (!minSync) return;
    const std::optional<int> maxCompare = ReadField(Fields[MaxCompareField]);
    if (!maxCompare) return;
    // Nothing is written until all three fields pass, so a refusal leaves the settings untouched.
    Apply(*tabSize, *minSync, *maxCompare);
    QDialog::accept();
}

void TOptionsDialog::Apply(int tabSize, int minSync, int maxCompare) {
    TheSettings.Composite = CompositeBox->isChecked() ? 1 : 0;
    TheSettings.FullList = FullListBox->isChecked() ? 1 : 0;
    TheSettings.BoldForAdd = BoldForAddBox->isChecked() ? 1 : 0;
    TheSettings.IgnoreCase = IgnoreCaseBox->isChecked() ? 1 : 0;
    TheSettings.IgnoreWSpace = IgnoreWSpaceBox->isChecked() ? 1 : 0;
    TheSettings.Anchored = AnchoredBox->isChecked() ? 1 : 0;
    // The narrowing keeps the value, since tabSize is at most MaxTabSize.
    TheSettings.TabSize = static_cast<std::int8_t>(tabSize);
    TheSettings.MinSync = minSync;
    // The compare count is stored through SetLookAheadCount, matching how fillControls reads it.
    SetLookAheadCount(TheSettings, maxCompare);
    // Both flags are set on every OK, even when no value changed.
    State.OptionsApplied = true;
    State.SettingsChanged = true;
}

}  // namespace zw
