#pragma once

#include <QList>
#include <QWidget>

#include "app/frame_window.h"
#include "common/command_ids.h"
#include "common/command_target.h"

namespace zw::test {

// Stands in for a match window: registers with the frame as a match window does, answers the
// navigation commands and records every command offered to it.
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
        return id == CM_NEXTDIFF || id == CM_PREVDIFF || id == CM_FIRSTDIFF || id == CM_LASTDIFF ||
               id == CM_NEXTMATCH || id == CM_PREVMATCH;
    }

    QList<int> Offered;

private:
    TMatchFrameWindow& Frame;
};

}  // namespace zw::test
