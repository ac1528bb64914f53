#include "engine/block_marker.h"

#include <utility>

namespace zw {

void BlockMarker::Store(const ListingLine& record) {
    if (record.Kind != ListingKind::Common) {
        block_.Lines.push_back(record);
        return;
    }
    HandOnBlock();
    LineMarks marks;
    marks.Marker = (record.Flags & TwoTexts) != 0;
    out_.Store(record, marks);
}

void BlockMarker::Adopt(ListingLine&& record) {
    if (record.Kind == ListingKind::Common) {
        Store(record);
        return;
    }
    block_.Lines.push_back(std::move(record));
}

void BlockMarker::HandOnBlock() {
    if (block_.Lines.empty()) return;
    marks_.Clear();
    ListingSummary summary;
    summary.DifferenceStarts = {0};
    summary.DifferenceEnds = {block_.Lines.size()};
    for (std::size_t i = 0; i < block_.Lines.size(); ++i) {
        out_.Store(block_.Lines[i], marks_.MarksOf(block_, summary, i));
    }
    block_.Lines.clear();
}

}  // namespace zw
