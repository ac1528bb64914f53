#pragma once

#include <QObject>
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "engine/engine.h"
#include "engine/settings.h"

namespace zw {

// Whether a classic listing that marks `classic` lines as changed looks out of step beside
// an anchored one that marks `anchored`: at least 100 lines fewer and less than half.
bool LooksOutOfStep(std::int64_t classic, std::int64_t anchored);

// Counts in a worker thread the lines that the anchored matching would mark as changed
// in the comparison just listed, so that the windows can say when the classic listing has
// fallen out of step without delaying its display. The worker has an engine of its own,
// with copies of the listed engine's keys and streams of its own on the two files; a new
// Start, Cancel or the check's end stops a count that still runs.
class OutOfStepCheck : public QObject {
    Q_OBJECT
public:
    OutOfStepCheck() = default;
    OutOfStepCheck(const OutOfStepCheck&) = delete;
    OutOfStepCheck& operator=(const OutOfStepCheck&) = delete;
    ~OutOfStepCheck() override;

    // listed: the engine of the classic pass, with its keys; classicChanged: the lines its
    // listing marks as deleted or added.
    void Start(const Engine& listed, const Settings& options, const std::string& oldPath,
               const std::string& newPath, std::int64_t classicChanged);
    void Cancel();

signals:
    // The anchored matching marks far fewer lines (see LooksOutOfStep).
    void OutOfStep(qint64 anchored, qint64 classic);
    // A count ended that did not find the listing out of step, or that could not run.
    void InStep();

private:
    // anchored: -1 when the count could not run.
    void Deliver(std::uint64_t generation, std::int64_t anchored, std::int64_t classic);

    std::thread Worker;
    std::atomic<bool> Stop{false};
    std::uint64_t Generation = 0;  // of the count running; results of earlier ones are dropped
};

}  // namespace zw
