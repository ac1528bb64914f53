#pragma once

#include "engine/listing.h"
#include "engine/listing_marks.h"

namespace zw {

// Bit of the flags a marked record is written with, beside ListingLine::Flags: the line
// carries the marker (LineMarks::Marker).
inline constexpr std::uint8_t MarkedLine = 4;

// Where records go with their marks, in listing order.
class MarkedSink {
public:
    virtual ~MarkedSink() = default;
    virtual void StartListing([[maybe_unused]] LineNumber largest) {}
    virtual void Store(const ListingRecord& record, const LineMarks& marks) = 0;
};

// A listing sink for output that streams: it holds each difference block back until the
// block ends, works out the marks of its lines, and hands every record on with its marks,
// in order. Without `findChanges` the pairs get only the marker, not their changed
// characters, which is all that output without colours shows.
class BlockMarker final : public ListingSink {
public:
    BlockMarker(MarkedSink& out, bool findChanges) : out_(out), marks_(findChanges) {}

    void StartListing(LineNumber largest) override { out_.StartListing(largest); }
    void Store(const ListingLine& record) override;
    void Adopt(ListingLine&& record) override;
    void EndListing() override { HandOnBlock(); }

private:
    void HandOnBlock();

    MarkedSink& out_;
    Listing block_;  // the records of the difference block held back
    ListingMarks marks_;
};

}  // namespace zw
