#include "app/match_session.h"

namespace zw {

MatchSession::MatchSession(Settings& settings) : MatchEngine(settings) {
    MatchEngine.OldTable.Source = &OldFile;
    MatchEngine.NewTable.Source = &NewFile;
}

void MatchSession::Shutdown(SessionState& state) {
    MatchEngine.ShutdownEngine(MatchListing);
    NewFile.Close();
    state.NewOpen = false;
    OldFile.Close();
    state.OldOpen = false;
}

}  // namespace zw
