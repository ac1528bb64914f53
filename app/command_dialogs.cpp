/*
 * Implements the real dialogs behind the CommandDialogs seam. Each method builds a modal dialog
 * parented to the frame, runs it with exec, and turns the result into a value, a bool or nothing.
 * The Settings and SessionState held since construction go to the file and Options dialogs, and
 * both message methods share one helper.
 */
#include "app/command_dialogs.h"

#include <QMessageBox>

#include "dialogs/go_to_line_dialog.h"
#include "dialogs/options_dialog.h"

namespace zw {
namespace {

// Runs a message box with the Critical icon over owner and returns the button that ended it, cast
// back from the int that exec gives.
QMessageBox::StandardButton Show(QWidget& owner, const QString& text,
                                 QMessageBox::StandardButtons buttons) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Zwilline"), text, buttons, &owner);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

FrameDialogs::FrameDialogs(QWidget& frame, Settings& settings, SessionState& state)
    : Frame(frame), Options(settings), State(state) {}

std::optional<std::string> FrameDialogs::ChooseFile(FileDialogTemplate form,
                                                    const std::string& fileName,
                                                    const std::optional<std::string>& otherFile) {
    std::string chosen = fileName;
    TMatchFileDialog dialog(&Frame, form, chosen, otherFile, State);
    // A rejected dialog returns nothing; otherwise the string handed to the dialog, which starts
    // as fileName, is returned.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return chosen;
}

void FrameDialogs::EditOptions() {
    // The exec result is not looked at; whatever an OK applies happens inside the dialog.
    TOptionsDialog dialog(&Frame, Options, State);
    dialog.exec();
}

bool FrameDialogs::AskOkCancel(const QString& text) {
    // Anything other than Ok counts as false, so closing the box answers as Cancel does.
    return Show(Frame, text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

void FrameDialogs::Tell(const QString& text) { Show(Frame, text, QMessageBox::Ok); }

std::optional<FileLine> FrameDialogs::AskLine(LineNumber oldLines, LineNumber newLines,
                                              FileRole initial) {
    TGoToLineDialog dialog(&Frame, oldLines, newLines, initial);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Chosen();
}

}  // namespace zw
