#pragma once

#include <QString>

namespace zw {

// The messages of start-up and shutdown. Start-up asks through this seam, so a test can
// answer in place of the user.
class StartupPrompt {
public:
    virtual ~StartupPrompt() = default;
    // A problem the user may accept and go on from: true for OK, false for Cancel.
    virtual bool AskOkCancel(const QString& text) = 0;
    // A problem the user can only acknowledge.
    virtual void Tell(const QString& text) = 0;
};

// Message boxes titled "Zwilline" with the stop icon and no owner window.
class MessageBoxPrompt : public StartupPrompt {
public:
    bool AskOkCancel(const QString& text) override;
    void Tell(const QString& text) override;
};

}  // namespace zw
