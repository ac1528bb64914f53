#pragma once

#include <QStringList>
#include <deque>
#include <optional>
#include <string>

#include "app/command_dialogs.h"

namespace zw::test {

// Answers in place of the user: each file dialog takes the next of Paths (Cancel when none
// is left), the Options dialog changes nothing, every question is answered Cancel, and
// every message is kept in Messages.
class ScriptedDialogs : public CommandDialogs {
public:
    std::optional<std::string> ChooseFile(FileDialogTemplate, const std::string&,
                                          const std::optional<std::string>&) override {
        if (Paths.empty()) return std::nullopt;
        std::string path = Paths.front();
        Paths.pop_front();
        return path;
    }
    void EditOptions() override {}
    bool AskOkCancel(const QString& text) override {
        Messages << text;
        return false;
    }
    void Tell(const QString& text) override { Messages << text; }

    std::deque<std::string> Paths;
    QStringList Messages;
};

}  // namespace zw::test
