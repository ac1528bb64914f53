#pragma once

#include <QDialog>
#include <QString>
#include <optional>
#include <string>

#include "dialogs/file_selection.h"

class QCheckBox;
class QDialogButtonBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace zw {

struct SessionState;

// The four layouts of the file dialog, by resource number.
enum class FileDialogTemplate : int {
    OpenNew = 4100,           // "Open New" with the "Use *.BAK for Old" box
    OpenOld = 4101,           // "Open Old"
    OpenOldBesideNew = 4580,  // "Open Old" with the line "New file is:"
    OpenNewBesideOld = 4582,  // "Open New" with the line "Old file is:"
};

// The modal dialog that picks the Old or the New file, run by Open Old and Open New.
// `fileName` holds the start path (the file chosen before for this side, or "*.*"); after OK
// it holds the chosen file's full path, and after Cancel it is unchanged. `otherFile` is the
// other side's path, shown by the two layouts that have a line for it. OK of the "Open New"
// layout with the box sets `state.UseBakForOld` from the box; nothing else touches `state`.
// The directory listed last becomes the process's current directory, where a dialog that
// starts from "*.*" begins.
class TMatchFileDialog : public QDialog {
    Q_OBJECT

public:
    TMatchFileDialog(QWidget* parent, FileDialogTemplate resourceId, std::string& fileName,
                     std::optional<std::string> otherFile, SessionState& state);

    FileDialogTemplate ResourceId() const { return Template; }

    // OK: ends the dialog for a file name; lists a mask or a directory; refuses anything else
    // with a beep and a line saying why.
    void accept() override;

private:
    void createNameRows(QGridLayout* grid);
    void createLists(QGridLayout* grid);
    void createButtons(QGridLayout* grid);
    void createMessageLines(QGridLayout* grid);
    void createOtherFileLine(QGridLayout* grid);

    bool List(const std::string& directory, const std::string& mask);
    void ShowListing();
    void SetName(const std::string& bytes);
    std::string TypedName() const;
    void Refuse(const QString& why);
    void Finish(const std::string& path);

    void FilePicked();
    void DirectoryPicked();
    void DirectoryOpened(QListWidgetItem* item);

    FileDialogTemplate Template;
    std::string& FileName;
    std::optional<std::string> OtherFile;
    SessionState& State;
    FileSelection Selection;

    // The bytes behind the text last put into the name field, so that a name shown in its
    // legible form still names the very file it came from.
    QString ShownName;
    std::string ShownNameBytes;

    QLineEdit* NameField = nullptr;
    QLabel* DirectoryLine = nullptr;
    QListWidget* FilesList = nullptr;
    QListWidget* DirectoriesList = nullptr;
    QDialogButtonBox* Buttons = nullptr;
    QCheckBox* UseBakBox = nullptr;
    QLabel* ProblemLine = nullptr;
};

}  // namespace zw
