#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/line_table.h"

namespace zw {

// Flags of the running session, all clear at start. One instance lives at the application
// level; the frame, the commands and the match windows take it by reference.
//
// The flags that decide which commands are available change only through the named
// transitions below, each of which sets them as the session's state table says and then
// tells the one listener (the frame, which refreshes its menus and toolbar). The other
// flags are plain fields.
class SessionState {
public:
    bool OldOpen() const { return OldOpenFlag; }  // an Old file is chosen and open
    bool NewOpen() const { return NewOpenFlag; }  // a New file is chosen and open
    bool IsOpen(FileRole role) const { return role == FileRole::Old ? OldOpenFlag : NewOpenFlag; }
    // Both files open and no comparison shown: Match Files may run.
    bool MatchReady() const { return MatchReadyFlag; }
    // Match windows hold, or are producing, a comparison.
    bool MatchShown() const { return MatchShownFlag; }
    // A comparison is being prepared or a command runs: every other command is refused.
    bool CommandsHeld() const { return CommandsHeldFlag; }

    // A file was chosen and opened for role; Match Files becomes ready when both are open.
    void FileOpened(FileRole role) {
        OpenFlag(role) = true;
        MatchReadyFlag = OldOpenFlag && NewOpenFlag;
        Changed();
    }

    // The file of role was closed: nothing can be compared until it is chosen again.
    void FileClosed(FileRole role) {
        OpenFlag(role) = false;
        MatchReadyFlag = false;
        Changed();
    }

    // Match Files begins: it is not offered again until this comparison ends.
    void ComparisonStarted() {
        MatchCancelled = false;
        CancelDialogClosed = false;
        MatchReadyFlag = false;
        Changed();
    }

    // A match window took the comparison to show.
    void ComparisonShown() {
        MatchShownFlag = true;
        Changed();
    }

    // The comparison is gone (cancelled, failed, replaced by new options or its windows
    // closed): Match Files is offered again when both files are still open.
    void ComparisonDiscarded() {
        MatchShownFlag = false;
        MatchReadyFlag = OldOpenFlag && NewOpenFlag;
        Changed();
    }

    // While held, menus and toolbar refuse everything: a pass dispatches events, and no
    // command may close a file or a window under it.
    void HoldCommands(bool hold) {
        CommandsHeldFlag = hold;
        Changed();
    }

    // The one listener told after every transition; empty to stop telling.
    void SetListener(std::function<void()> listener) { Listener = std::move(listener); }

    bool MatchCancelled = false;       // the running comparison is to stop
    bool CancelDialogClosed = false;   // the cancel dialog of the current pass has been closed
    bool ListingDone = false;          // false: the listing is being stored; true: windows draw it
    bool UseBakForOld = false;         // "Use *.BAK for Old" was checked at the last plain Open New
    bool OptionsApplied = false;       // the Options dialog's OK applied values
    bool SettingsChanged = false;      // the settings were changed during the run
    bool SettingsFileExisted = false;  // the settings file existed at start-up
    bool FontAdded = false;            // the font file was found and added for the run
    bool FrameAlive = false;           // the frame window exists
    bool RescrollPending = false;     // a match window was resized since the last range computation
    std::int32_t FixedFaceFound = 0;  // fonts of the listing face found (a counter, never reset)

private:
    bool& OpenFlag(FileRole role) { return role == FileRole::Old ? OldOpenFlag : NewOpenFlag; }
    void Changed() const {
        if (Listener) Listener();
    }

    bool OldOpenFlag = false;
    bool NewOpenFlag = false;
    bool MatchReadyFlag = false;
    bool MatchShownFlag = false;
    bool CommandsHeldFlag = false;
    std::function<void()> Listener;
};

}  // namespace zw
