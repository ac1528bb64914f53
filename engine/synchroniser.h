#pragma once

#include <cstdint>
#include <vector>

#include "engine/engine.h"
#include "engine/window_runs.h"

namespace zw {

// One run of the synchronisation over the two key tables: walks both files from the top,
// lists runs of equal lines as common lines, and on every difference searches forward
// for where the files meet again (MinSync consecutive equal keys, the candidates limited
// to the look-ahead count of lines up to either frontier), listing the lines in between as Old-only
// and New-only. Greedy and forward only: no line is revisited once listed.
class Synchroniser {
public:
    Synchroniser(const Settings& settings, Engine& engine, ListingWriter& writer,
                 ProgressCheck& progress, SearchStrategy strategy);

    // Cancelled or InputFailed, otherwise 1 when no difference was listed and 0 if one was.
    std::int32_t RunComparison();
    // Lists both tables from their Start up to their LineCount as if those lines were two
    // whole files, carrying on the pass's false-match group and its NoDifference.
    // 0, Cancelled or InputFailed.
    std::int32_t RunStretch();

private:
    struct Candidate {
        std::int64_t j = -1;  // offset of the winning candidate from its file's Start; -1: none
        std::int32_t d = 0;   // equal keys counted back from it
    };
    struct Search;
    struct Phase;

    std::int32_t FindResync(std::int32_t limitOld, std::int32_t limitNew, bool refining);
    std::int32_t GrowBlocks(const Search& search);
    bool WidenBlocks();
    Phase PhaseOf(FileRole side, const Search& search) const;
    std::int32_t EndBlocksAt(FileRole side, const Candidate& found);
    std::int32_t RefineBlocks();
    void PassBarrenSteps(const Search& search);
    std::int32_t PassWindowedSteps(const Search& search);
    bool WindowsMayEndStep(const Search& search, std::int64_t count);
    bool UsingIndex() const;
    const CandidateIndex& IndexFor(std::int32_t runLength);
    void RestartWindows(const Search& search);
    Candidate SearchPhase(const Phase& phase);
    Candidate ScanPhase(const Phase& phase);
    Candidate IndexedPhase(const Phase& phase);
    Candidate WindowPhase(const Phase& phase);
    template <typename Find>
    Candidate LookUpPhase(const Phase& phase, Find find) const;
    std::int32_t CountBack(const Phase& phase, std::int64_t j) const;

    std::int32_t ListRun();
    std::int32_t ListBlocks();
    std::int32_t ListBlock(LineTable& table);
    void ListFalseMatch();
    void EndFalseMatchGroup();
    void ListCommonPair();
    void ListSeparator();
    std::int32_t ReadPair();
    std::int32_t ReadInto(LineTable& table);

    const Settings& settings_;
    Engine& engine_;
    LineTable& old_;
    LineTable& new_;
    SyncState& sync_;
    ListingWriter& writer_;
    ProgressCheck& progress_;
    SearchStrategy strategy_;
    std::int64_t scanWork_ = 0;              // candidates tried, and window look-ups, in this run
    const CandidateIndex* index_ = nullptr;  // the index of the current search, once used
    std::vector<WindowRuns> windows_;        // 0: Old, 1: New; none unless the search uses them
};

}  // namespace zw
