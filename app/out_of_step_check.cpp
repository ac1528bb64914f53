/*
 * Runs the anchored count for OutOfStepCheck on a worker thread and hands the result back to the
 * check's own thread. Start copies the listed engine's keys and file identities into a CountJob,
 * so the worker never reads the live engine. The worker opens its own streams and runs a composite
 * anchored pass into a writer whose sink only counts changed lines, then queues Deliver.
 * Generation, bumped by each Cancel, lets Deliver drop a superseded result.
 */
#include "app/out_of_step_check.h"

#include <optional>
#include <vector>

#include "engine/line_source.h"
#include "engine/listing_device.h"
#include "engine/listing_writer.h"

namespace zw {
namespace {

// What the worker needs of the listed comparison, copied before it starts.
struct CountJob {
    Settings Options;
    std::string OldPath;
    std::string NewPath;
    std::vector<std::int32_t> OldKeys;
    std::vector<std::int32_t> NewKeys;
    FileIdentity OldIdentity;
    FileIdentity NewIdentity;
};

class StopFlag final : public ProgressCheck {
public:
    explicit StopFlag(const std::atomic<bool>& stop) : Stop(stop) {}
    std::int16_t CheckCancel() override {
        return Stop.load(std::memory_order_relaxed) ? Cancelled : 0;
    }

private:
    const std::atomic<bool>& Stop;
};

// Counts the lines a listing marks as deleted or added; padding rows have no number.
class ChangedLineCounter final : public ListingSink {
public:
    void Store(const ListingLine& record) override {
        // A Common row never counts, and a changed row counts only when it carries a number on
        // either side, so padding rows are skipped; the bool adds 0 or 1.
        Count += record.Kind != ListingKind::Common &&
                 (record.OldNumber != NoLineNumber || record.NewNumber != NoLineNumber);
    }
    std::int64_t Count = 0;
};

void TakeKeys(LineTable& table, LineSource& source, std::vector<std::int32_t>& keys,
              const FileIdentity& identity) {
    table.Source = &source;
    // TakeKeys moves the job's keys out, so LineCount is taken from them before the move.
    table.LineCount = static_cast<std::int32_t>(keys.size());
    table.Keys = std::move(keys);
    table.KeyedIdentity = identity;
}

// The anchored listing's changed lines, or nothing when the files cannot be read as they
// were keyed or the count was stopped.
std::optional<std::int64_t> CountAnchored(CountJob& job, ProgressCheck& progress) {
    LineSource oldSource;
    LineSource newSource;
    if (!oldSource.Open(job.OldPath) || !newSource.Open(job.NewPath)) return std::nullopt;
    Settings settings;
    Engine engine(settings);
    // The options are assigned only after the engine is built, because building it resets them to
    // their defaults.
    settings = job.Options;
    settings.Anchored = 1;
    settings.Composite = 1;
    TakeKeys(engine.OldTable, oldSource, job.OldKeys, job.OldIdentity);
    TakeKeys(engine.NewTable, newSource, job.NewKeys, job.NewIdentity);
    ChangedLineCounter counter;
    ListingWidths widths;
    MeasuringDevice device(1);
    ListingWriter writer(settings, device, counter, widths);
    // A negative pass result, as after a stop, yields no count.
    if (engine.RunMatchPass(writer, progress) < 0) return std::nullopt;
    return counter.Count;
}

}  // namespace

bool LooksOutOfStep(std::int64_t classic, std::int64_t anchored) {
    // Example: classic 300 and anchored 150 give 150 <= 200 but 300 < 300 fails, so not out of
    // step; anchored 140 passes both tests.
    return anchored <= classic - 100 && 2 * anchored < classic;
}

OutOfStepCheck::~OutOfStepCheck() { Cancel(); }

void OutOfStepCheck::Start(const Engine& listed, const Settings& options,
                           const std::string& oldPath, const std::string& newPath,
                           std::int64_t classicChanged) {
    // Any earlier worker is stopped and joined first, since assigning to a joinable std::thread
    // would end the program.
    Cancel();
    // Everything the worker reads is copied here, so later passes may change the listed engine
    // while the count runs.
    CountJob job{options,
                 oldPath,
                 newPath,
                 listed.OldTable.Keys,
                 listed.NewTable.Keys,
                 listed.OldTable.KeyedIdentity,
                 listed.NewTable.KeyedIdentity};
    // Read after Cancel has bumped Generation, so this count's result is accepted only until the
    // next Cancel.
    const std::uint64_t generation = Generation;
    Worker = std::thread([this, job = std::move(job), generation, classicChanged]() mutable {
        StopFlag stop(Stop);
        const std::int64_t anchored = CountAnchored(job, stop).value_or(-1);
        // A stopped count posts nothing; Cancel is waiting on the join and has already moved
        // Generation on.
        if (stop.CheckCancel() == Cancelled) return;
        // Queued to the check's own thread, where Generation and Worker are touched; Qt drops the
        // call if the check is destroyed first.
        QMetaObject::invokeMethod(
            this,
            [this, generation, count = anchored, classicChanged] {
                Deliver(generation, count, classicChanged);
            },
            Qt::QueuedConnection);
    });
}

void OutOfStepCheck::Cancel() {
    // Generation moves before the join, so a result the old worker already queued is dropped in
    // Deliver.
    ++Generation;
    Stop = true;
    if (Worker.joinable()) Worker.join();
    // Stop is cleared only after the join, so the next worker starts unstopped.
    Stop = false;
}

void OutOfStepCheck::Deliver(std::uint64_t generation, std::int64_t anchored,
                             std::int64_t classic) {
    if (generation != Generation) return;
    // The worker is only returning by now, so this join is brief and frees Worker for the next
    // Start.
    if (Worker.joinable()) Worker.join();
    // A count of -1 is reported as InStep, so every delivered count ends in one of the two
    // signals.
    if (anchored >= 0 && LooksOutOfStep(classic, anchored)) {
        emit OutOfStep(anchored, classic);
    } else {
        emit InStep();
    }
}

}  // namespace zw
