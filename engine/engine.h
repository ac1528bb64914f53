#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "engine/candidate_index.h"
#include "engine/line_table.h"
#include "engine/listing.h"
#include "engine/listing_writer.h"
#include "engine/progress.h"
#include "engine/settings.h"

namespace zw {

// State of the synchronisation that outlives one call.
struct SyncState {
    std::int32_t Run = 0;            // equal-key pairs from the two Start lines not yet listed
    bool NoDifference = true;        // no difference was listed in this run
    bool InFalseMatchGroup = false;  // the last pair listed was a false match (kept across runs)
};

// How a resynchronising search finds its candidates. All give the same listing.
enum class SearchStrategy {
    Scan,      // try every line of the look-ahead window
    Indexed,   // look the candidates up in an index of runs of keys
    Windowed,  // look the candidates up among the runs of the look-ahead window, kept as it moves
    Adaptive,  // windowed, passing over lines without partners by the index once that pays;
               // with a long look-ahead: scan, then switch to the index
};

// The comparison engine: the two line tables, the key pass and the match pass. One
// instance lives at the application level; the listing it produces goes to the writer
// each match pass is given.
class Engine {
public:
    // Puts the comparison options of settings to their defaults (InitEngine), so the
    // application makes the engine before it reads the settings file.
    explicit Engine(Settings& settings);

    // Puts the comparison options to their defaults and the tables to their roles.
    void InitEngine();
    // Forgets the keys of an earlier comparison; the tables grow with the files.
    void AllocateKeyTables();
    // The key pass: every line of the Old file, then of the New file. 0, Cancelled or
    // InputFailed.
    std::int16_t ReadAllKeys(ProgressCheck& progress);
    // One match pass: rewinds both files, checks that they are still as keyed, and lists
    // the comparison through the writer (anchored on unique lines when Settings::Anchored),
    // starting at ListingOrigin with number columns sized for LargestLineNumber(). Returns
    // Cancelled, InputFailed, or 1 when no difference was listed and 0 otherwise.
    std::int16_t RunMatchPass(ListingWriter& writer, ProgressCheck& progress);
    void ShutdownEngine(Listing& listing);
    // The number of the last line of the longer file, as keyed; NoLineNumber for two empty
    // files.
    LineNumber LargestLineNumber() const;

    void SetSearchStrategy(SearchStrategy strategy) { strategy_ = strategy; }
    // The index for runs of this many keys over the current key tables, built on first use.
    const CandidateIndex& IndexFor(std::int32_t runLength);

    LineTable OldTable;
    LineTable NewTable;
    SyncState Sync;

private:
    bool StillAsKeyed(LineTable& table);

    Settings& settings_;
    SearchStrategy strategy_ = SearchStrategy::Adaptive;
    std::map<std::int32_t, std::unique_ptr<CandidateIndex>> indexes_;
};

}  // namespace zw
