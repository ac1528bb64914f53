#pragma once

#include <QString>
#include <optional>
#include <string>

#include "dialogs/match_file_dialog.h"
#include "engine/line_table.h"

class QWidget;

namespace zw {

struct SessionState;
struct Settings;

// The dialogs and messages of the file and match commands. The commands ask through this
// seam, so a test can answer in place of the user.
class CommandDialogs {
public:
    virtual ~CommandDialogs() = default;
    // Runs the file dialog `form`, starting from `fileName` (the side's file or "*.*") and
    // showing `otherFile`; the chosen full path, or nothing when the user cancelled.
    virtual std::optional<std::string> ChooseFile(FileDialogTemplate form,
                                                  const std::string& fileName,
                                                  const std::optional<std::string>& otherFile) = 0;
    // Runs the Options dialog; its OK applies the values and sets OptionsApplied.
    virtual void EditOptions() = 0;
    // A problem the user may retry from: true for OK, false for Cancel.
    virtual bool AskOkCancel(const QString& text) = 0;
    // A problem the user can only acknowledge.
    virtual void Tell(const QString& text) = 0;
    // Runs Go to Line for files of oldLines and newLines lines, the file initial chosen at
    // first; the line chosen, or nothing when the user cancelled (as a stand-in that answers
    // nothing does).
    virtual std::optional<FileLine> AskLine([[maybe_unused]] LineNumber oldLines,
                                            [[maybe_unused]] LineNumber newLines,
                                            [[maybe_unused]] FileRole initial) {
        return std::nullopt;
    }
};

// The real dialogs, owned by the frame; message boxes titled "Zwilline" with the stop icon.
class FrameDialogs final : public CommandDialogs {
public:
    FrameDialogs(QWidget& frame, Settings& settings, SessionState& state);

    std::optional<std::string> ChooseFile(FileDialogTemplate form, const std::string& fileName,
                                          const std::optional<std::string>& otherFile) override;
    void EditOptions() override;
    bool AskOkCancel(const QString& text) override;
    void Tell(const QString& text) override;
    std::optional<FileLine> AskLine(LineNumber oldLines, LineNumber newLines,
                                    FileRole initial) override;

private:
    QWidget& Frame;
    Settings& Options;
    SessionState& State;
};

}  // namespace zw
