#pragma once

#include <QString>
#include <functional>
#include <string>

#include "common/session_state.h"
#include "engine/engine.h"
#include "engine/line_source.h"
#include "engine/listing.h"
#include "engine/settings.h"
#include "matchwin/match_run.h"
#include "matchwin/match_window_table.h"

namespace zw {

// The comparison's process-wide records, which outlive every window: the engine with its
// key tables, the listing of the last match pass, the two compared files and the title of
// the next match window. One instance lives at the application level.
struct MatchSession {
    // Making the engine puts the comparison options to their defaults, so the settings file
    // is read after this. quit ends the program once a pass has stopped for a quit request
    // (empty: QCoreApplication::quit).
    explicit MatchSession(Settings& settings, std::function<void()> quit = {});
    MatchSession(const MatchSession&) = delete;
    MatchSession& operator=(const MatchSession&) = delete;

    // Releases the key tables and the listing, then closes the New file and the Old file.
    void Shutdown(SessionState& state);

    LineSource OldFile;   // open exactly while SessionState::OldOpen
    LineSource NewFile;   // open exactly while SessionState::NewOpen()
    std::string OldPath;  // the file last opened on each side, whole (file system bytes)
    std::string NewPath;
    std::string OldLabel;      // shown instead of the file's name while the file stays open;
    std::string NewLabel;      // empty: the name
    Engine MatchEngine;        // its tables read OldFile and NewFile
    Listing MatchListing;      // the listing of the last match pass
    QString MatchTitle;        // the title for the next match window
    MatchRunGuard Guard;       // whether a pass runs; a quit request waits for it
    MatchWindowTable Windows;  // the Old and New windows, kept scrolling in step
};

}  // namespace zw
