#include "engine/anchored_matching.h"

#include <vector>

#include "engine/unique_anchors.h"

namespace zw {
namespace {

// A position in both files: a line index of each.
struct LinePair {
    std::int32_t Old = 0;
    std::int32_t New = 0;
};

// Gives both tables their line counts back however the listing ends: the synchroniser
// takes a table's LineCount as the end of the stretch it lists.
class StretchEnds {
public:
    StretchEnds(LineTable& oldTable, LineTable& newTable)
        : old_(oldTable),
          new_(newTable),
          oldCount_(oldTable.LineCount),
          newCount_(newTable.LineCount) {}
    StretchEnds(const StretchEnds&) = delete;
    StretchEnds& operator=(const StretchEnds&) = delete;
    ~StretchEnds() { EndAt({oldCount_, newCount_}); }

    void EndAt(LinePair end) {
        old_.LineCount = end.Old;
        new_.LineCount = end.New;
    }
    LinePair FileEnds() const { return {oldCount_, newCount_}; }

private:
    LineTable& old_;
    LineTable& new_;
    std::int32_t oldCount_;
    std::int32_t newCount_;
};

// Where the gap from `from` up to `to` (both exclusive of anchors) ends once its equal
// trailing lines are set aside, and whether anything but equal lines is left of it.
struct TrimmedGap {
    LinePair End;
    bool Differs = false;
};

TrimmedGap TrimGap(const Engine& engine, LinePair from, LinePair to) {
    const std::vector<std::int32_t>& oldKeys = engine.OldTable.Keys;
    const std::vector<std::int32_t>& newKeys = engine.NewTable.Keys;
    std::int32_t lead = 0;
    const std::int32_t shorter = std::min(to.Old - from.Old, to.New - from.New);
    while (lead < shorter && oldKeys[from.Old + lead] == newKeys[from.New + lead]) ++lead;
    std::int32_t trail = 0;
    while (trail < shorter - lead && oldKeys[to.Old - 1 - trail] == newKeys[to.New - 1 - trail]) {
        ++trail;
    }
    const LinePair end{to.Old - trail, to.New - trail};
    return {end, end.Old - from.Old > lead || end.New - from.New > lead};
}

}  // namespace

// Each gap that holds a difference is listed as one stretch that ends where its equal
// trailing lines begin; those lines, the anchor and the next gap's equal leading lines are
// one run of the next stretch, so that a short listing shows them as one run.
std::int32_t RunAnchoredComparison(Synchroniser& synchroniser, Engine& engine) {
    const std::vector<std::int32_t> partners =
        FindUniqueAnchors(engine.OldTable.Keys, engine.NewTable.Keys);
    StretchEnds ends(engine.OldTable, engine.NewTable);
    engine.Sync.NoDifference = true;
    engine.Sync.InFalseMatchGroup = false;
    engine.OldTable.Start = engine.NewTable.Start = 0;
    LinePair from{0, 0};
    const auto listGapUpTo = [&](LinePair to) {
        const TrimmedGap gap = TrimGap(engine, from, to);
        if (!gap.Differs) return 0;
        ends.EndAt(gap.End);
        return synchroniser.RunStretch();
    };
    for (std::int32_t o = 0; o < ends.FileEnds().Old; ++o) {
        const std::int32_t n = partners[static_cast<std::size_t>(o)];
        if (n == NoAnchor) continue;
        if (const std::int32_t r = listGapUpTo({o, n}); r < 0) return r;
        from = {o + 1, n + 1};
    }
    if (const std::int32_t r = listGapUpTo(ends.FileEnds()); r < 0) return r;
    ends.EndAt(ends.FileEnds());
    if (const std::int32_t r = synchroniser.RunStretch(); r < 0) return r;
    return engine.Sync.NoDifference ? 1 : 0;
}

}  // namespace zw
