#pragma once

#include <QString>
#include <cstdint>

#include "engine/listing_summary.h"
#include "engine/settings.h"

namespace zw {

// The frame's status line for a shown comparison: "Difference k of N" for difference
// `current` (1-based; 0: none at or below the top of the active window) and the totals,
// or the identical notice when the listing holds no difference.
QString StatusText(const ListingSummary& summary, std::int64_t current, const Settings& options);

// "The files are identical", with "under the current options" when ignoring case or spaces
// hid a difference: a listed common pair has two texts, or, with only the ends of each run
// of common lines listed, an option is on and the pairs left out cannot be told.
QString IdenticalNotice(const ListingSummary& summary, const Settings& options);

}  // namespace zw
