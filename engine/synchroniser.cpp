#include "engine/synchroniser.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "engine/line_key.h"

namespace zw {
namespace {

constexpr std::int64_t None = std::numeric_limits<std::int64_t>::max();

// Beyond this look-ahead an adaptive search keeps no window of runs: the window's buckets
// would take more memory than the index of the files, and a run that repeats would leave
// many lines in its bucket to walk at every look-up.
constexpr std::int64_t LongestAdaptiveWindow = 1024;

// The runs of both files' look-ahead windows, when the strategy looks candidates up there.
// A window never holds more lines than the look-ahead or a file.
std::vector<WindowRuns> MakeWindows(const Settings& settings, const Engine& engine,
                                    SearchStrategy strategy) {
    const std::int64_t lookAhead = std::max<std::int64_t>(1, LookAheadCount(settings));
    const bool windowed =
        strategy == SearchStrategy::Windowed ||
        (strategy == SearchStrategy::Adaptive && lookAhead <= LongestAdaptiveWindow);
    if (!windowed) return {};
    const std::int64_t lines =
        std::max(engine.OldTable.LineCount, engine.NewTable.LineCount) + std::int64_t{1};
    return std::vector<WindowRuns>(2, WindowRuns(std::min(lookAhead, lines)));
}

}  // namespace

// What one resynchronising search looks for, and how far it may look.
struct Synchroniser::Search {
    std::int32_t limitOld;   // the Old block holds no line from this index on
    std::int32_t limitNew;   // the New block holds no line from this index on
    std::int32_t runLength;  // equal keys that end both blocks: MinSync, or 1 when refining
    std::int64_t lookBack;   // candidates tried behind a frontier, besides the frontier line
    bool refining;           // searching a block found before, where blank lines never match

    std::int32_t LimitOf(FileRole side) const {
        return side == FileRole::Old ? limitOld : limitNew;
    }
};

// One phase of a widening step: the lines of one file, from `first` to `last` lines after
// its Start, tried against the frontier of the other file.
struct Synchroniser::Phase {
    const LineTable& candidates;
    const LineTable& front;
    int side;  // 0: the candidates are Old lines, 1: New lines
    std::int64_t first;
    std::int64_t last;
    bool frontWithinLimit;        // the front file's frontier has reached its limit
    std::int32_t candidateLimit;  // the limit of the candidates' file
    std::int32_t runLength;       // MinSync for this search
    bool refining;

    std::int64_t Frontier() const { return std::int64_t{front.Start} + front.BlockCount; }
    bool PassesLimit(std::int64_t j) const {
        return frontWithinLimit && candidateLimit <= candidates.Start + j + 1;
    }
};

Synchroniser::Synchroniser(const Settings& settings, Engine& engine, ListingWriter& writer,
                           ProgressCheck& progress, SearchStrategy strategy)
    : settings_(settings),
      engine_(engine),
      old_(engine.OldTable),
      new_(engine.NewTable),
      sync_(engine.Sync),
      writer_(writer),
      progress_(progress),
      strategy_(strategy),
      windows_(MakeWindows(settings, engine, strategy)) {}

std::int32_t Synchroniser::RunComparison() {
    sync_.NoDifference = true;
    // Every pass lists the same comparison alike, whatever the pass before it ended with.
    sync_.InFalseMatchGroup = false;
    old_.Start = new_.Start = 0;
    if (const std::int32_t r = RunStretch(); r < 0) return r;
    return sync_.NoDifference ? 1 : 0;
}

std::int32_t Synchroniser::RunStretch() {
    old_.BlockCount = new_.BlockCount = 0;
    sync_.Run = 0;
    while (old_.Start + sync_.Run < old_.LineCount && new_.Start + sync_.Run < new_.LineCount) {
        if (old_.Keys[old_.Start + sync_.Run] == new_.Keys[new_.Start + sync_.Run]) {
            ++sync_.Run;
            continue;
        }
        if (const std::int32_t r = ListRun(); r < 0) return r;
        if (const std::int32_t r = FindResync(old_.LineCount, new_.LineCount, false); r < 0) {
            return r;
        }
    }
    if (const std::int32_t r = ListRun(); r < 0) return r;
    // Whatever is left of either file is a last difference block.
    new_.BlockCount = std::max(0, new_.LineCount - new_.Start);
    old_.BlockCount = std::max(0, old_.LineCount - old_.Start);
    return ListBlocks();
}

// Finds where the files meet again after a difference and lists the blocks before it. A
// block found with MinSync above 1 is refined once with MinSync 1, so that single common
// lines inside it are listed as common. Returns the new Run, or a negative result.
std::int32_t Synchroniser::FindResync(std::int32_t limitOld, std::int32_t limitNew, bool refining) {
    // A look-ahead of no line would leave no candidate to try, and the search no way to end.
    const std::int64_t lookAhead = std::max<std::int64_t>(1, LookAheadCount(settings_));
    const Search search{.limitOld = limitOld,
                        .limitNew = limitNew,
                        .runLength = refining ? 1 : settings_.MinSync,
                        .lookBack = lookAhead - 1,
                        .refining = refining};
    const std::int32_t run = GrowBlocks(search);
    if (run < 0) return run;
    sync_.Run = run;
    if (refining) return sync_.Run;
    if (search.runLength != 1) {
        if (const std::int32_t r = RefineBlocks(); r < 0) return r;
    }
    if (const std::int32_t r = ListBlocks(); r < 0) return r;
    return sync_.Run;
}

// Grows both difference blocks from nothing, one line per widening step, until a phase of
// a step finds runLength equal keys that end them (or the limits or the ends of the files
// do). Returns the number of equal keys that end the blocks, or Cancelled.
std::int32_t Synchroniser::GrowBlocks(const Search& search) {
    old_.BlockCount = new_.BlockCount = 0;
    sync_.Run = 0;
    RestartWindows(search);
    for (;;) {
        if (UsingIndex()) {
            PassBarrenSteps(search);
        } else if (PassWindowedSteps(search) == Cancelled) {
            return Cancelled;
        }
        if (WidenBlocks()) return 0;
        const Candidate inOld = SearchPhase(PhaseOf(FileRole::Old, search));
        if (inOld.j >= 0) return EndBlocksAt(FileRole::Old, inOld);
        const Candidate inNew = SearchPhase(PhaseOf(FileRole::New, search));
        if (progress_.CheckCancel() == Cancelled) return Cancelled;
        if (inNew.j >= 0) return EndBlocksAt(FileRole::New, inNew);
    }
}

// Grows each block by a line while its file has one beyond the block. Returns true, with
// both blocks taking one line more, when both files have run out: a file has run out when
// its block holds every line of it but the last, or starts on its last line.
bool Synchroniser::WidenBlocks() {
    for (LineTable* table : {&old_, &new_}) {
        if (table->Start + table->BlockCount < table->LineCount - 1) ++table->BlockCount;
    }
    const auto ranOut = [](const LineTable& table) {
        return table.BlockCount == table.LineCount - 1 || table.Start == table.LineCount - 1;
    };
    if (!ranOut(new_) || !ranOut(old_)) return false;
    ++new_.BlockCount;
    ++old_.BlockCount;
    return true;
}

// The phase of a widening step that tries the lines of `side`'s block against the other
// file's frontier. The New phase stops one line short of its frontier: the pair of the two
// frontiers was tried by the Old phase.
Synchroniser::Phase Synchroniser::PhaseOf(FileRole side, const Search& search) const {
    const bool old = side == FileRole::Old;
    const LineTable& candidates = old ? old_ : new_;
    const LineTable& front = old ? new_ : old_;
    const std::int64_t count = candidates.BlockCount;
    return Phase{.candidates = candidates,
                 .front = front,
                 .side = old ? 0 : 1,
                 .first = std::max<std::int64_t>(0, count - search.lookBack),
                 .last = old ? count : count - 1,
                 .frontWithinLimit = search.LimitOf(old ? FileRole::New : FileRole::Old) <=
                                     front.Start + front.BlockCount + 1,
                 .candidateLimit = search.LimitOf(side),
                 .runLength = search.runLength,
                 .refining = search.refining};
}

// Ends both blocks before the run of found.d equal keys that ends at candidate found.j of
// `side` and at the other file's frontier. Returns the run's length.
std::int32_t Synchroniser::EndBlocksAt(FileRole side, const Candidate& found) {
    LineTable& candidates = side == FileRole::Old ? old_ : new_;
    LineTable& front = side == FileRole::Old ? new_ : old_;
    front.BlockCount = front.BlockCount + 1 - found.d;
    candidates.BlockCount = static_cast<std::int32_t>(found.j) + 1 - found.d;
    return found.d;
}

// Searches the blocks just found once more with a run length of 1, within their bounds,
// so that single common lines inside them are listed as common; when that search finds no
// such line, the blocks stay as they were found. 0, or a negative result.
std::int32_t Synchroniser::RefineBlocks() {
    if (old_.BlockCount <= 1 || new_.BlockCount <= 1) return 0;
    const std::int32_t foundOld = old_.BlockCount;
    const std::int32_t foundNew = new_.BlockCount;
    const std::int32_t r =
        FindResync(old_.Start + old_.BlockCount, new_.Start + new_.BlockCount, true);
    if (r < 0) return r;
    sync_.Run = r;
    if (r == 0) {
        old_.BlockCount = foundOld;
        new_.BlockCount = foundNew;
    }
    return 0;
}

// A widening step can end the search only when the run at a growing block's new frontier
// has an equal run in the other file, when a block reaches its file's last line, or when
// both frontiers have reached their limits. Every other pair a step tries holds the frontier
// of a block that has stopped growing, which the steps before tried against all the rest
// (or the two Starts, where the files differ). Grows the blocks at once to just before the
// next such step, so that a search through lines without partners costs nothing per line.
void Synchroniser::PassBarrenSteps(const Search& search) {
    if (search.runLength <= 0) return;
    constexpr std::int64_t Never = std::numeric_limits<std::int64_t>::max();
    const CandidateIndex& index = IndexFor(search.runLength);
    std::int64_t steps = Never;
    std::int64_t stepsToLimits = 0;  // steps until both frontiers have reached their limits
    for (const LineTable* table : {&old_, &new_}) {
        const std::int64_t frontier = std::int64_t{table->Start} + table->BlockCount;
        const std::int64_t lastLine = std::int64_t{table->LineCount} - 1;
        const std::int64_t toLimit = std::int64_t{search.LimitOf(table->Role)} - 1 - frontier;
        if (frontier >= lastLine) {
            if (toLimit > 0) stepsToLimits = Never;
            continue;
        }
        if (stepsToLimits != Never) stepsToLimits = std::max(stepsToLimits, toLimit);
        const int side = table == &old_ ? 0 : 1;
        steps = std::min(
            steps, std::min(lastLine, index.NextPartnered(side, frontier + 1)) - frontier - 1);
    }
    if (stepsToLimits != Never) steps = std::min(steps, stepsToLimits - 1);
    if (steps <= 0 || steps == Never) return;
    for (LineTable* table : {&old_, &new_}) {
        if (std::int64_t{table->Start} + table->BlockCount < std::int64_t{table->LineCount} - 1) {
            table->BlockCount += static_cast<std::int32_t>(steps);
        }
    }
}

// Grows both blocks at once to just before the next step whose windows may hold the run at
// either frontier: the steps before it cannot end the search. Only while the blocks grow
// together, away from the ends of the files and the limits, where a step does nothing else
// but check for cancelling. 0 or Cancelled.
std::int32_t Synchroniser::PassWindowedSteps(const Search& search) {
    if (windows_.empty() || search.runLength <= 0 || old_.BlockCount != new_.BlockCount) return 0;
    // The most lines the blocks may reach here.
    std::int64_t last = std::numeric_limits<std::int64_t>::max();
    for (const LineTable* table : {&old_, &new_}) {
        const std::int64_t end = std::min(table->LineCount, search.LimitOf(table->Role));
        last = std::min(last, end - 2 - table->Start);
    }
    std::int64_t count = old_.BlockCount;
    std::int32_t result = 0;
    while (count < last && !WindowsMayEndStep(search, count + 1)) {
        ++count;
        if (progress_.CheckCancel() == Cancelled) {
            result = Cancelled;
            break;
        }
    }
    scanWork_ += 2 * (count - old_.BlockCount);
    old_.BlockCount = new_.BlockCount = static_cast<std::int32_t>(count);
    return result;
}

// Whether the step that grows both blocks to `count` lines may find a run that ends them:
// the phases of WindowPhase, without their limit tests.
bool Synchroniser::WindowsMayEndStep(const Search& search, std::int64_t count) {
    const std::int32_t runLength = search.runLength;
    if (count < runLength - 1) return false;
    const std::int64_t first = std::max<std::int64_t>(count - search.lookBack, runLength - 1);
    for (const int side : {0, 1}) {
        const LineTable& candidates = side == 0 ? old_ : new_;
        const LineTable& front = side == 0 ? new_ : old_;
        const std::int64_t frontier = front.Start + count;
        if (search.refining && front.Keys[frontier] == BlankLineKey) continue;
        WindowRuns& window = windows_[static_cast<std::size_t>(side)];
        window.Cover(candidates.Start + first, candidates.Start + count - side);
        const std::uint64_t hash = windows_[static_cast<std::size_t>(1 - side)].HashAt(frontier);
        if (window.MayHold(hash, candidates.Start + first)) return true;
    }
    return false;
}

// The engine keeps one index per run length; the one in use is remembered here, since
// a search asks for it at every step.
const CandidateIndex& Synchroniser::IndexFor(std::int32_t runLength) {
    if (index_ == nullptr || index_->RunLength() != std::max(runLength, 1)) {
        index_ = &engine_.IndexFor(runLength);
    }
    return *index_;
}

bool Synchroniser::UsingIndex() const {
    const std::int64_t scanBudget =
        8 * (std::int64_t{old_.LineCount} + new_.LineCount) + (std::int64_t{1} << 16);
    return strategy_ == SearchStrategy::Indexed ||
           (strategy_ == SearchStrategy::Adaptive && scanWork_ > scanBudget);
}

// Each search starts its windows empty, at the Starts of both files.
void Synchroniser::RestartWindows(const Search& search) {
    if (windows_.empty() || search.runLength <= 0) return;
    windows_[0].Restart(old_.Keys.data(), old_.Start, search.runLength);
    windows_[1].Restart(new_.Keys.data(), new_.Start, search.runLength);
}

// The first candidate of the phase, in increasing j, that passes the limit test or ends
// a run of runLength equal keys. Adaptively, without windows, a window of a few hundred lines
// is scanned even once the index is in use: that is about as fast, and the index then needs
// no positions.
Synchroniser::Candidate Synchroniser::SearchPhase(const Phase& phase) {
    constexpr std::int64_t ScannedWindow = 256;
    if (phase.first > phase.last) return {};
    if (!windows_.empty()) return WindowPhase(phase);
    const bool smallWindow = phase.last - phase.first < ScannedWindow;
    if (!UsingIndex() || (strategy_ == SearchStrategy::Adaptive && smallWindow)) {
        return ScanPhase(phase);
    }
    return IndexedPhase(phase);
}

Synchroniser::Candidate Synchroniser::ScanPhase(const Phase& phase) {
    for (std::int64_t j = phase.first; j <= phase.last; ++j) {
        ++scanWork_;
        const std::int32_t d = CountBack(phase, j);
        if (phase.PassesLimit(j) || d == phase.runLength) return {j, d};
    }
    return {};
}

// The same answer as ScanPhase: the smallest j passing the limit test is known directly,
// and the smallest j ending an equal run is found by find(first, last, accept), which offers
// accept the lines of the candidates' file in [first, last] whose run may equal the run at
// the frontier, in increasing order, and returns the line accepted or -1.
template <typename Find>
Synchroniser::Candidate Synchroniser::LookUpPhase(const Phase& phase, Find find) const {
    const std::int64_t start = phase.candidates.Start;
    std::int64_t limitJ = None;
    if (phase.frontWithinLimit) {
        limitJ = std::max(phase.first, std::int64_t{phase.candidateLimit} - start - 1);
        if (limitJ > phase.last) limitJ = None;
    }
    std::int64_t syncJ = None;
    const std::int32_t runLength = phase.runLength;
    if (runLength == 0) {
        syncJ = phase.first;
    } else if (runLength > 0 && phase.front.BlockCount >= runLength - 1 &&
               !(phase.refining && phase.front.Keys[phase.Frontier()] == BlankLineKey)) {
        const std::int64_t last = limitJ == None ? phase.last : limitJ - 1;
        const std::int64_t found =
            find(start + std::max<std::int64_t>(phase.first, runLength - 1), start + last,
                 [&](std::int64_t line) { return CountBack(phase, line - start) == runLength; });
        if (found >= 0) syncJ = found - start;
    }
    const std::int64_t j = std::min(limitJ, syncJ);
    if (j == None) return {};
    return {j, CountBack(phase, j)};
}

// Looks the candidates up in the index of runs of the whole files.
Synchroniser::Candidate Synchroniser::IndexedPhase(const Phase& phase) {
    const auto frontier = static_cast<std::int32_t>(phase.Frontier());
    return LookUpPhase(phase, [&](std::int64_t first, std::int64_t last, auto accept) {
        return IndexFor(phase.runLength)
            .FindFirst(phase.side, frontier, first, last,
                       [&](std::int32_t line) { return accept(line); });
    });
}

// Looks the candidates up among the runs of the window, which moves on to the phase's.
// Once the index is in use, the window takes only the lines whose runs have partners: the
// steps between them are passed over in bulk, and would otherwise put in a window a step.
Synchroniser::Candidate Synchroniser::WindowPhase(const Phase& phase) {
    ++scanWork_;
    const std::int64_t start = phase.candidates.Start;
    WindowRuns& window = windows_[static_cast<std::size_t>(phase.side)];
    WindowRuns& frontWindow = windows_[static_cast<std::size_t>(1 - phase.side)];
    return LookUpPhase(phase, [&](std::int64_t first, std::int64_t last, auto accept) {
        if (UsingIndex()) {
            const CandidateIndex& index = IndexFor(phase.runLength);
            window.Cover(first, start + phase.last,
                         [&](std::int64_t line) { return index.NextPartnered(phase.side, line); });
        } else {
            window.Cover(first, start + phase.last);
        }
        return window.FindFirst(frontWindow.HashAt(phase.Frontier()), first, last, accept);
    });
}

// Equal keys counted backwards from the pair (candidate j, frontier), at most runLength,
// never before either file's Start, and in a refining search never a blank line.
std::int32_t Synchroniser::CountBack(const Phase& phase, std::int64_t j) const {
    const std::int32_t* candidateKeys = phase.candidates.Keys.data() + phase.candidates.Start + j;
    const std::int32_t* frontKeys = phase.front.Keys.data() + phase.Frontier();
    const std::int64_t bound = std::min<std::int64_t>(j, phase.front.BlockCount);
    std::int32_t d = 0;
    while (d < phase.runLength && d <= bound && candidateKeys[-d] == frontKeys[-d] &&
           !(phase.refining && candidateKeys[-d] == BlankLineKey)) {
        ++d;
    }
    return d;
}

// Lists the Run pending pairs. A pair whose keys are equal but whose texts differ (a
// false match) is listed as an Old-only and a New-only line.
std::int32_t Synchroniser::ListRun() {
    if (sync_.Run == 0) return 0;
    // Blocks are listed before every run, so a block left over here is a broken engine.
    if (old_.BlockCount != 0 || new_.BlockCount != 0) std::abort();
    if (const std::int32_t r = ReadPair(); r < 0) return r;
    if (CompareLines(old_.Line, new_.Line, settings_) != 0) {
        ListFalseMatch();
    } else {
        ListCommonPair();
        EndFalseMatchGroup();
    }
    ++old_.Start;
    ++new_.Start;
    --sync_.Run;
    if (!settings_.FullList && sync_.Run != 0 && !sync_.InFalseMatchGroup) ListSeparator();
    while (sync_.Run > 0) {
        --sync_.Run;
        if (const std::int32_t r = ReadPair(); r < 0) return r;
        if (CompareLines(old_.Line, new_.Line, settings_) != 0) {
            ListFalseMatch();
        } else {
            EndFalseMatchGroup();
            if (settings_.FullList || sync_.Run == 0) ListCommonPair();
        }
        ++old_.Start;
        ++new_.Start;
        if (progress_.CheckCancel() == Cancelled) return Cancelled;
    }
    return 0;
}

// Lists the current difference block of both files. Without the composite view the
// shorter side is padded with empty rows and both sides share the same rows.
std::int32_t Synchroniser::ListBlocks() {
    if (old_.BlockCount == 0 && new_.BlockCount == 0) return 0;
    const PenPosition blockTop = writer_.Device().Pen();
    const std::int32_t oldPadding = new_.BlockCount - old_.BlockCount;
    const std::int32_t newPadding = old_.BlockCount - new_.BlockCount;
    if (const std::int32_t r = ListBlock(old_); r < 0) return r;
    if (!settings_.Composite) {
        for (std::int32_t i = 0; i < oldPadding; ++i) {
            writer_.PutListingLine(ListingKind::OldOnly, NoLineNumber, NoLineNumber, false,
                                   ListingText::Literal(PaddingRow));
        }
        writer_.Device().MoveTo(blockTop);
    }
    if (const std::int32_t r = ListBlock(new_); r < 0) return r;
    if (!settings_.Composite) {
        for (std::int32_t i = 0; i < newPadding; ++i) {
            writer_.PutListingLine(ListingKind::NewOnly, NoLineNumber, NoLineNumber, false,
                                   ListingText::Literal(PaddingRow));
        }
    }
    sync_.NoDifference = false;
    return 0;
}

std::int32_t Synchroniser::ListBlock(LineTable& table) {
    const bool isOld = table.Role == FileRole::Old;
    while (table.BlockCount != 0) {
        if (const std::int32_t r = ReadInto(table); r < 0) return r;
        const LineNumber number = LineNumberOf(table.Start);
        writer_.PutListingLine(isOld ? ListingKind::OldOnly : ListingKind::NewOnly,
                               isOld ? number : NoLineNumber, isOld ? NoLineNumber : number,
                               settings_.Composite != 0, ListingText::Line(table.Line));
        ++table.Start;
        --table.BlockCount;
        if (progress_.CheckCancel() == Cancelled) return Cancelled;
    }
    return 0;
}

// Equal keys, different texts: each line is listed on its own side, and the files are
// not reported identical.
void Synchroniser::ListFalseMatch() {
    const bool columns = settings_.Composite != 0;
    writer_.PutListingLine(ListingKind::OldOnly, LineNumberOf(old_.Start), NoLineNumber, columns,
                           ListingText::Line(old_.Line));
    writer_.PutListingLine(ListingKind::NewOnly, NoLineNumber, LineNumberOf(new_.Start), columns,
                           ListingText::Line(new_.Line));
    sync_.InFalseMatchGroup = true;
    sync_.NoDifference = false;
}

void Synchroniser::EndFalseMatchGroup() {
    if (!sync_.InFalseMatchGroup) return;
    if (!settings_.FullList) ListSeparator();
    sync_.InFalseMatchGroup = false;
}

void Synchroniser::ListCommonPair() {
    writer_.PutListingLine(ListingKind::Common, LineNumberOf(old_.Start), LineNumberOf(new_.Start),
                           false, ListingText::Pair(old_.Line, new_.Line));
}

void Synchroniser::ListSeparator() {
    writer_.PutListingLine(ListingKind::Common, NoLineNumber, NoLineNumber,
                           settings_.Composite != 0, ListingText::Literal(SeparatorRow));
}

std::int32_t Synchroniser::ReadPair() {
    if (const std::int32_t r = ReadInto(old_); r < 0) return r;
    return ReadInto(new_);
}

// Reads the table's next line; a file that ends before all its keyed lines were read
// has changed since its keys were computed.
std::int32_t Synchroniser::ReadInto(LineTable& table) {
    switch (ReadLine(table, progress_)) {
        case ReadResult::Line:
            return 0;
        case ReadResult::Cancelled:
            return Cancelled;
        case ReadResult::End:
            if (table.Source != nullptr) table.Source->ReportChanged();
            return InputFailed;
        case ReadResult::Error:
            return InputFailed;
    }
    return InputFailed;
}

}  // namespace zw
