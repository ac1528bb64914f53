/*
 * Builds the Open Old and Open New file dialog. The constructor lays out the name field, the file
 * and directory lists, the buttons, a hidden problem line and, when another file is given, a line
 * naming that file. It then lists the start directory and puts the start name in the field.
 * FileSelection keeps the listed directory and mask and resolves typed names; picks in the lists
 * write into the name field through SetName, which remembers the exact bytes behind the shown
 * text. accept resolves what is typed: a file ends the dialog through Finish, a mask or directory
 * relists, and anything else goes to Refuse.
 */
#include "dialogs/match_file_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>
#include <system_error>

#include "common/session_state.h"
#include "dialogs/display_name.h"

namespace zw {

namespace {

// Yields an empty string when the working directory cannot be read, since the error code form of
// current_path does not throw.
std::string CurrentDirectory() {
    std::error_code ec;
    const std::filesystem::path current = std::filesystem::current_path(ec);
    return ec ? std::string() : current.native();
}

// Both New layouts get the "Open New" title; OpenOld and OpenOldBesideNew get "Open Old".
bool IsOpenNew(FileDialogTemplate t) {
    return t == FileDialogTemplate::OpenNew || t == FileDialogTemplate::OpenNewBesideOld;
}

// Each item shows the legible DisplayName but keeps the exact name bytes under Qt::UserRole, so a
// pick names the very entry even when its shown form differs from its bytes.
void FillList(QListWidget* list, const std::vector<std::string>& names) {
    list->clear();
    for (const std::string& name : names) {
        auto* item = new QListWidgetItem(DisplayName(name), list);
        item->setData(Qt::UserRole, QByteArray::fromStdString(name));
    }
}

// Reads back the bytes FillList stored, not the shown text.
std::string ItemBytes(const QListWidgetItem* item) {
    return item->data(Qt::UserRole).toByteArray().toStdString();
}

// A line that may hold a long path: clipped rather than widening the dialog, and shown whole
// as a tool tip.
void MakePathLine(QLabel* line) {
    // Plain text, so characters in a path are never taken as markup; the Ignored horizontal policy
    // lets the layout shrink the label below its text width.
    line->setTextFormat(Qt::PlainText);
    line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

// The tool tip carries the whole text, since the label itself may be clipped.
void SetPathLine(QLabel* line, const QString& text) {
    line->setText(text);
    line->setToolTip(text);
}

std::string WithMask(const std::string& directory, const std::string& mask) {
    return directory + '/' + mask;
}

}  // namespace

TMatchFileDialog::TMatchFileDialog(QWidget* parent, FileDialogTemplate resourceId,
                                   std::string& fileName, std::optional<std::string> otherFile,
                                   SessionState& state)
    : QDialog(parent),
      Template(resourceId),
      FileName(fileName),
      OtherFile(std::move(otherFile)),
      State(state),
      Selection(fileName, CurrentDirectory()) {
    setWindowTitle(IsOpenNew(Template) ? QStringLiteral("Open New") : QStringLiteral("Open Old"));
    auto* grid = new QGridLayout(this);
    // The name field's textChanged handler uses Buttons and ProblemLine, which later create calls
    // make; it first fires at SetName below, after all of them exist.
    createNameRows(grid);
    createLists(grid);
    createButtons(grid);
    createMessageLines(grid);
    createOtherFileLine(grid);

    // List's result is not acted on: if the start directory cannot be listed, the lists and
    // directory line stay empty.
    List(Selection.Directory(), Selection.Mask());
    SetName(Selection.StartName());
    NameField->setFocus();
}

void TMatchFileDialog::createNameRows(QGridLayout* grid) {
    auto* nameLabel = new QLabel(QStringLiteral("File&name:"), this);
    NameField = new QLineEdit(this);
    NameField->setObjectName(QStringLiteral("NameField"));
    nameLabel->setBuddy(NameField);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(NameField, 0, 1, 1, 2);

    grid->addWidget(new QLabel(QStringLiteral("Directory:"), this), 1, 0);
    DirectoryLine = new QLabel(this);
    DirectoryLine->setObjectName(QStringLiteral("DirectoryLine"));
    MakePathLine(DirectoryLine);
    grid->addWidget(DirectoryLine, 1, 1, 1, 2);

    // OK is enabled only while the field holds text, and any edit hides a refusal shown before.
    connect(NameField, &QLineEdit::textChanged, this, [this](const QString& text) {
        Buttons->button(QDialogButtonBox::Ok)->setEnabled(!text.isEmpty());
        ProblemLine->hide();
    });
}

void TMatchFileDialog::createLists(QGridLayout* grid) {
    auto* filesLabel = new QLabel(QStringLiteral("&Files:"), this);
    FilesList = new QListWidget(this);
    FilesList->setObjectName(QStringLiteral("FilesList"));
    filesLabel->setBuddy(FilesList);
    auto* directoriesLabel = new QLabel(QStringLiteral("&Directories:"), this);
    DirectoriesList = new QListWidget(this);
    DirectoriesList->setObjectName(QStringLiteral("DirectoriesList"));
    directoriesLabel->setBuddy(DirectoriesList);

    grid->addWidget(filesLabel, 2, 0, 1, 2);
    grid->addWidget(directoriesLabel, 2, 2);
    grid->addWidget(FilesList, 3, 0, 1, 2);
    grid->addWidget(DirectoriesList, 3, 2);

    // A pick fills the name field; a double click confirms a file or opens a directory.
    // Enter in a list goes to OK with what the pick put into the name field.
    connect(FilesList, &QListWidget::itemSelectionChanged, this, &TMatchFileDialog::FilePicked);
    // accept reads the name field, which the selection change from the same click has already
    // filled through FilePicked.
    connect(FilesList, &QListWidget::itemDoubleClicked, this, &TMatchFileDialog::accept);
    connect(DirectoriesList, &QListWidget::itemSelectionChanged, this,
            &TMatchFileDialog::DirectoryPicked);
    // Unlike a file, a double-clicked directory is opened from its item's bytes without going
    // through accept.
    connect(DirectoriesList, &QListWidget::itemDoubleClicked, this,
            &TMatchFileDialog::DirectoryOpened);
}

void TMatchFileDialog::createButtons(QGridLayout* grid) {
    Buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
    Buttons->setObjectName(QStringLiteral("Buttons"));
    Buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&OK"));
    Buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancel"));
    connect(Buttons, &QDialogButtonBox::accepted, this, &TMatchFileDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &TMatchFileDialog::reject);

    auto* column = new QVBoxLayout;
    column->addWidget(Buttons);
    // The box starts clear at every opening, whatever the last Open New chose.
    if (Template == FileDialogTemplate::OpenNew) {
        UseBakBox = new QCheckBox(QStringLiteral("Use *.BAK for Old"), this);
        UseBakBox->setObjectName(QStringLiteral("UseBakBox"));
        // One text line of space separates the buttons from the check box.
        column->addSpacing(fontMetrics().height());
        column->addWidget(UseBakBox);
    }
    column->addStretch();
    // The button column fills grid column 3 over rows 0 to 3, so the problem line and the
    // other-file line can span the full width beneath it.
    grid->addLayout(column, 0, 3, 4, 1);
}

void TMatchFileDialog::createMessageLines(QGridLayout* grid) {
    // Stays hidden until Refuse shows it, and the name field's handler hides it again on the next
    // edit.
    ProblemLine = new QLabel(this);
    ProblemLine->setObjectName(QStringLiteral("ProblemLine"));
    MakePathLine(ProblemLine);
    ProblemLine->setWordWrap(true);
    ProblemLine->hide();
    grid->addWidget(ProblemLine, 4, 0, 1, 4);
}

void TMatchFileDialog::createOtherFileLine(QGridLayout* grid) {
    // No line is added when there is no other file, whatever the layout.
    if (!OtherFile) return;
    // Only OpenOldBesideNew calls the other file New; every other layout given an other file says
    // "Old file is:".
    const bool otherIsNew = Template == FileDialogTemplate::OpenOldBesideNew;
    grid->addWidget(
        new QLabel(otherIsNew ? QStringLiteral("New file is:") : QStringLiteral("Old file is:"),
                   this),
        5, 0);
    auto* line = new QLabel(this);
    line->setObjectName(QStringLiteral("OtherFileLine"));
    MakePathLine(line);
    SetPathLine(line, DisplayName(*OtherFile));
    grid->addWidget(line, 5, 1, 1, 3);
}

// Lists the directory and makes it the current one, so the next dialog that starts from
// "*.*" opens where the user left off.
bool TMatchFileDialog::List(const std::string& directory, const std::string& mask) {
    // A failed ChangeTo leaves the current directory, the lists and the directory line as they
    // were, and the caller reports the failure.
    if (!Selection.ChangeTo(directory, mask)) return false;
    std::error_code ignored;  // the listing stands even where the directory cannot be entered
    std::filesystem::current_path(Selection.Directory(), ignored);
    ShowListing();
    return true;
}

void TMatchFileDialog::ShowListing() {
    SetPathLine(DirectoryLine, DisplayName(Selection.Directory()));
    FillList(FilesList, Selection.Files());
    FillList(DirectoriesList, Selection.Directories());
}

// Keeps the bytes and their shown form together for TypedName; selecting all makes the next
// keystroke replace the name.
void TMatchFileDialog::SetName(const std::string& bytes) {
    ShownNameBytes = bytes;
    ShownName = DisplayName(bytes);
    NameField->setText(ShownName);
    NameField->selectAll();
}

// While the field still shows exactly what SetName put there, the original bytes are returned, so
// a name whose bytes are not valid UTF-8 survives the round trip; once edited, the text is taken
// as UTF-8.
std::string TMatchFileDialog::TypedName() const {
    const QString text = NameField->text();
    return text == ShownName ? ShownNameBytes : text.toUtf8().toStdString();
}

// The dialog stays open; focus and selection return to the name field so the user can retype at
// once.
void TMatchFileDialog::Refuse(const QString& why) {
    QApplication::beep();
    SetPathLine(ProblemLine, why);
    ProblemLine->show();
    NameField->setFocus();
    NameField->selectAll();
}

void TMatchFileDialog::Finish(const std::string& path) {
    FileName = path;
    // UseBakBox exists only in the "Open New" layout, so the other layouts never write State.
    if (UseBakBox) State.UseBakForOld = UseBakBox->isChecked();
    // The base accept ends the dialog without re-entering this class's accept.
    QDialog::accept();
}

void TMatchFileDialog::accept() {
    const std::string typed = TypedName();
    if (typed.empty()) return;  // OK is disabled then; a double click must not get further
    // The outcome decides whether the dialog ends, relists or refuses.
    const NameResolution r = Selection.Resolve(typed);
    switch (r.Outcome) {
        case NameOutcome::File:
            Finish(r.Path);
            return;
        case NameOutcome::Mask:
        case NameOutcome::Directory: {
            // A typed mask replaces the current one; a typed directory keeps the current one, e.g.
            // with "*.c" in force the new directory is listed with "*.c".
            const std::string mask = r.Outcome == NameOutcome::Mask ? r.Mask : Selection.Mask();
            if (!List(r.Directory, mask)) {
                Refuse(QStringLiteral("The directory %1 cannot be read.")
                           .arg(DisplayName(r.Directory)));
                return;
            }
            // After relisting, the field holds just the mask, ready for a name.
            SetName(mask);
            return;
        }
        case NameOutcome::Missing:
            Refuse(QStringLiteral("The file %1 could not be found.").arg(DisplayName(r.Path)));
            return;
        case NameOutcome::Invalid:
            // The reason quotes the raw typed text, since an invalid name has no resolved path.
            Refuse(QStringLiteral("%1 is not a valid path.").arg(DisplayName(typed)));
            return;
    }
}

void TMatchFileDialog::FilePicked() {
    const QList<QListWidgetItem*> picked = FilesList->selectedItems();
    // An emptied selection leaves the field as it is.
    if (!picked.isEmpty()) SetName(ItemBytes(picked.first()));
}

void TMatchFileDialog::DirectoryPicked() {
    const QList<QListWidgetItem*> picked = DirectoriesList->selectedItems();
    if (!picked.isEmpty()) SetName(WithMask(ItemBytes(picked.first()), Selection.Mask()));
}

// On failure the reason names the item by its shown text rather than its bytes.
void TMatchFileDialog::DirectoryOpened(QListWidgetItem* item) {
    if (List(ItemBytes(item), Selection.Mask()))
        SetName(Selection.Mask());
    else
        Refuse(QStringLiteral("The directory %1 cannot be read.").arg(item->text()));
}

}  // namespace zw
