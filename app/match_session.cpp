/*
 * Points the engine's two key tables at the session's file streams, and at shutdown releases
 * engine and listing before closing the files.
 */
#include "app/match_session.h"

#include <QCoreApplication>
#include <utility>

namespace zw {

// An empty quit is replaced by QCoreApplication::quit, so Guard always has something to call.
MatchSession::MatchSession(Settings& settings, std::function<void()> quit)
    : MatchEngine(settings),
      Guard(quit ? std::move(quit) : std::function<void()>([] { QCoreApplication::quit(); })) {
    MatchEngine.OldTable.Source = &OldFile;
    MatchEngine.NewTable.Source = &NewFile;
}

void MatchSession::Shutdown(SessionState& state) {
    MatchEngine.ShutdownEngine(MatchListing);
    NewFile.Close();
    state.FileClosed(FileRole::New);
    OldFile.Close();
    state.FileClosed(FileRole::Old);
}

}  // namespace zw
