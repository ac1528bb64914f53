#pragma once

#include <QObject>
#include <QPointer>

#include "matchwin/match_window.h"

class QShortcut;

namespace zw {

class FindBar;
class TMatchFrameWindow;

// Find, Find Next and Find Previous: binds them into the frame's command table and runs
// each search of the find bar in the active match window, one at a time. Esc, in the bar or
// in the frame, stops a running search.
class FindCommands : public QObject {
    Q_OBJECT
public:
    FindCommands(TMatchFrameWindow& frame, FindBar& bar);

private:
    TMatchWindow* ActiveWindow() const;
    void Open();
    void Find(bool backward);
    void Done(FindOutcome outcome);
    void Cancel();
    void Close();

    TMatchFrameWindow& Frame;
    FindBar& Bar;
    QShortcut* Stop = nullptr;         // Esc while a search runs
    QPointer<TMatchWindow> Searching;  // the window of the running search
    QPointer<TMatchWindow> Marked;     // the window whose hit is marked
    bool Backward = false;             // the direction of the last search
};

}  // namespace zw
