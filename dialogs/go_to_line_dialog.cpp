/*
 * Asks for a line number and one of the two files, and stays open until the number lies within
 * that file's line count: accept shows the reason in the problem label and reselects the number
 * instead of closing. Chosen reads the field and the radio buttons again rather than a stored
 * value.
 */
#include "dialogs/go_to_line_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <algorithm>
#include <limits>

namespace zw {
namespace {

// Caps the parsed value before narrowing to LineNumber, so ten typed digits never wrap.
constexpr qulonglong LargestLineNumber = std::numeric_limits<LineNumber>::max();

}  // namespace

TGoToLineDialog::TGoToLineDialog(QWidget* parent, LineNumber oldLines, LineNumber newLines,
                                 FileRole initial)
    : QDialog(parent), OldLines(oldLines), NewLines(newLines) {
    setWindowTitle(QStringLiteral("Go to Line"));
    Number = new QLineEdit(this);
    // At most ten digits and no sign, so toULongLong always parses the text and the value fits in
    // qulonglong.
    Number->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,10}")), this));
    Old = new QRadioButton(QStringLiteral("&Old file (%1 lines)").arg(oldLines), this);
    New = new QRadioButton(QStringLiteral("&New file (%1 lines)").arg(newLines), this);
    FileChoice(initial)->setChecked(true);
    auto* files = new QHBoxLayout;
    files->addWidget(Old);
    files->addWidget(New);
    ProblemText = new QLabel(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TGoToLineDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TGoToLineDialog::reject);
    auto* layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("&Line number:"), Number);
    layout->addRow(QStringLiteral("In:"), files);
    layout->addRow(ProblemText);
    layout->addRow(buttons);
}

FileLine TGoToLineDialog::Chosen() const {
    const qulonglong number = Number->text().toULongLong();
    return {New->isChecked() ? FileRole::New : FileRole::Old,
            static_cast<LineNumber>(std::min<qulonglong>(number, LargestLineNumber))};
}

QString TGoToLineDialog::Problem() const { return ProblemText->text(); }

void TGoToLineDialog::accept() {
    const qulonglong number = Number->text().toULongLong();
    const bool old = Old->isChecked();
    const LineNumber lines = old ? OldLines : NewLines;
    // An empty field parses as 0 and lands here too.
    if (number == 0) {
        ProblemText->setText(QStringLiteral("Type a line number from 1 on."));
    } else if (number > lines) {
        ProblemText->setText(
            QStringLiteral("The %1 file has only %2 lines.").arg(old ? u"Old" : u"New").arg(lines));
    } else {
        QDialog::accept();
        return;
    }
    Number->setFocus();
    Number->selectAll();
}

}  // namespace zw
