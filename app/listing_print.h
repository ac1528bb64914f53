#pragma once

#include <QString>
#include <cstdint>

#include "common/session_state.h"
#include "engine/listing.h"
#include "engine/settings.h"
#include "matchwin/listing_rows.h"

class QPagedPaintDevice;

namespace zw {

// What a printout shows: the listing as one window shows it, and the names of both files.
struct PrintJob {
    const Listing& Source;
    MatchSide Side = MatchSide::Composite;
    QString OldName;
    QString NewName;
    const Settings& Options;
    const SessionState& State;
};

// Prints the job on the device (a printer, or a PDF writer): on every page a header with
// both names and "Page k of n", then rows of line numbers and text in the listing's font
// measured on the device. Deleted lines are dark red and struck out, added lines dark green,
// underlined and bold, so the page reads in black and white too; a line too long for the
// page goes on over the next rows behind a continuation mark. Returns the number of pages.
int PrintListing(QPagedPaintDevice& device, const PrintJob& job);

}  // namespace zw
