#pragma once

#include <QList>
#include <QWidget>

#include "app/frame_window.h"
#include "common/command_target.h"

namespace zw::test {

// Stands in for a match window: registers with the frame as a match window does, answers the
// navigation commands 207 to 210 and records every command offered to it.
class StandInWindow : public QWidget, public CommandTarget {
public:
    explicit StandInWindow(TMatchFrameWindow& frame, const QString& title) : Frame(frame) {
        setWindowTitle(title);
        setAttribute(Qt::WA_DeleteOnClose);
        Frame.MatchWindowOpened();
    }
    ~StandInWindow() override {
        if (Frame.GetSessionState().FrameAlive) Frame.MatchWindowClosed();
    }

    bool HandleCommand(int id) override {
        Offered.append(id);
        return id >= 207 && id <= 210;
    }

    QList<int> Offered;

private:
    TMatchFrameWindow& Frame;
};

}  // namespace zw::test
