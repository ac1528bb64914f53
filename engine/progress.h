#pragma once

#include <cstdint>

namespace zw {

// Results of the engine's operations: 0 (or a count) for success, and these for a run that
// must stop. Every caller passes a negative result up at once.
inline constexpr std::int16_t Cancelled = -1;    // the user cancelled or the program is ending
inline constexpr std::int16_t InputFailed = -2;  // a compared file could not be read as keyed

// The progress check that the engine runs after every line and every search step. The
// windows keep the program responsive through it; the command line never cancels.
class ProgressCheck {
public:
    virtual ~ProgressCheck() = default;
    // 0 to go on, Cancelled to stop the running operation.
    virtual std::int16_t CheckCancel() = 0;
};

class NeverCancel final : public ProgressCheck {
public:
    std::int16_t CheckCancel() override { return 0; }
};

}  // namespace zw
