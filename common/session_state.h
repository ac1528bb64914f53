#pragma once

#include <cstdint>

namespace zw {

// Flags of the running session, all clear at start. One instance lives at the application
// level; the frame, the commands and the match windows take it by reference.
struct SessionState {
    bool OldOpen = false;         // an Old file is chosen and open
    bool NewOpen = false;         // a New file is chosen and open
    bool MatchReady = false;      // both files open and no comparison shown: Match Files may run
    bool MatchShown = false;      // match windows hold, or are producing, a comparison
    bool MatchCancelled = false;  // the running comparison is to stop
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
};

}  // namespace zw
