/*
 * Holds back each run of non-Common listing lines in block_ and passes it to out_ only when a
 * Common line arrives, so the run is marked as a whole. The Common line then follows, with its
 * marker set from the TwoTexts flag.
 */
#include "engine/block_marker.h"

#include <utility>

namespace zw {

void BlockMarker::Store(const ListingLine& record) {
    if (record.Kind != ListingKind::Common) {
        block_.Store(record);
        return;
    }
    HandOnBlock();
    LineMarks marks;
    marks.Marker = (record.Flags & TwoTexts) != 0;
    out_.Store(ViewOf(record), marks);
}

void BlockMarker::Adopt(ListingLine&& record) {
    if (record.Kind == ListingKind::Common) {
        Store(record);
        return;
    }
    block_.Adopt(std::move(record));
}

void BlockMarker::HandOnBlock() {
    if (block_.Empty()) return;
    marks_.Clear();
    ListingSummary summary;
    // The block is summarised as one difference covering all of its lines, from 0 to its size.
    summary.DifferenceStarts = {0};
    summary.DifferenceEnds = {block_.Size()};
    for (std::size_t i = 0; i < block_.Size(); ++i) {
        out_.Store(block_.Line(i), marks_.MarksOf(block_, summary, i));
    }
    block_.Clear();
}

}  // namespace zw
