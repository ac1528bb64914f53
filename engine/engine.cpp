/*
 * Holds the Old and New line tables, reads the keys of both, and runs a match pass through a
 * Synchroniser (or the anchored comparison) into a ListingWriter. Candidate indexes, one per run
 * length, are built on first request and kept in indexes_. They read the tables' key vectors, so
 * they are dropped whenever the keys are freed or read again. A pass checks each file's identity
 * against the one recorded when it was keyed, both before and after the comparison, and fails with
 * InputFailed on any change.
 */
#include "engine/engine.h"

#include <algorithm>

#include "engine/anchored_matching.h"
#include "engine/listing_geometry.h"
#include "engine/synchroniser.h"

namespace zw {

Engine::Engine(Settings& settings) : settings_(settings) { InitEngine(); }

// Only these fields are reset to their defaults; the other fields of settings_ keep their values.
void Engine::InitEngine() {
    const Settings defaults;
    settings_.TabSize = defaults.TabSize;
    settings_.FullList = defaults.FullList;
    settings_.IgnoreCase = defaults.IgnoreCase;
    settings_.IgnoreWSpace = defaults.IgnoreWSpace;
    settings_.MinSync = defaults.MinSync;
    settings_.MaxCompare = defaults.MaxCompare;
    settings_.Anchored = defaults.Anchored;
    OldTable.Role = FileRole::Old;
    NewTable.Role = FileRole::New;
}

void Engine::AllocateKeyTables() {
    for (LineTable* table : {&NewTable, &OldTable}) {
        // Swapping with an empty vector frees the memory, where clear would keep it.
        std::vector<std::int32_t>().swap(table->Keys);
        table->LineCount = 0;
    }
    indexes_.clear();
}

std::int16_t Engine::ReadAllKeys(ProgressCheck& progress) {
    // The old indexes read the old keys, so they must not outlive a re-read.
    indexes_.clear();
    // Old is read first, and a negative result stops before New is read.
    if (const std::int16_t r = ReadKeys(OldTable, settings_, progress); r < 0) return r;
    return ReadKeys(NewTable, settings_, progress);
}

std::int16_t Engine::RunMatchPass(ListingWriter& writer, ProgressCheck& progress) {
    // Both files are rewound and checked before anything is written.
    if (!StillAsKeyed(OldTable) || !StillAsKeyed(NewTable)) return InputFailed;
    writer.Device().MoveTo(ListingOrigin);
    writer.StartListing(LargestLineNumber());
    writer.TakeLongLinesFrom(OldTable.Source, NewTable.Source);
    Synchroniser synchroniser(settings_, *this, writer, progress, strategy_);
    const std::int32_t result = settings_.Anchored ? RunAnchoredComparison(synchroniser, *this)
                                                   : synchroniser.RunComparison();
    if (result < 0) return static_cast<std::int16_t>(result);
    // Checked again after the pass, since a file may change while it is read.
    for (LineTable* table : {&OldTable, &NewTable}) {
        if (table->Source != nullptr && table->Source->Identity() != table->KeyedIdentity) {
            table->Source->ReportChanged();
            return InputFailed;
        }
    }
    return static_cast<std::int16_t>(result);
}

void Engine::ShutdownEngine(Listing& listing) {
    AllocateKeyTables();
    listing.ReleaseListing();
}

LineNumber Engine::LargestLineNumber() const {
    return LineNumberOf(std::max(OldTable.LineCount, NewTable.LineCount) - 1);
}

const CandidateIndex& Engine::IndexFor(std::int32_t runLength) {
    // operator[] adds an empty entry on the first request for a length, so each length is built
    // once and then reused.
    std::unique_ptr<CandidateIndex>& index = indexes_[runLength];
    if (!index) index = std::make_unique<CandidateIndex>(OldTable.Keys, NewTable.Keys, runLength);
    return *index;
}

// Rewinds the table's file for a new pass and checks that it still holds what was keyed.
bool Engine::StillAsKeyed(LineTable& table) {
    if (table.Source == nullptr) return true;
    if (!table.Source->Rewind()) return false;
    if (table.Source->Identity() == table.KeyedIdentity) return true;
    table.Source->ReportChanged();
    return false;
}

}  // namespace zw
