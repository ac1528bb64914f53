#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/change_spans.h"
#include "engine/listing.h"
#include "engine/listing_summary.h"

namespace zw {

inline constexpr std::size_t NoPartner = std::numeric_limits<std::size_t>::max();

// What is shown over a listed line besides its colour.
struct LineMarks {
    std::vector<CharSpan> Changed;  // a paired line's changed characters, in its record's text
    // The record of the other file's line that this one is shown against: a changed line's
    // partner, or the record itself for a common line with two texts; else NoPartner.
    std::size_t Partner = NoPartner;
    // The line stands for a line of the other file whose bytes differ only where the options
    // ignore them or only by the line end (CR LF against LF).
    bool Marker = false;
};

// The marks of a listing's lines, worked out when a line is first asked about and kept until
// the listing changes. A difference block pairs its Old and New lines (PairLines) when a line
// of it is first asked about; a block too long to align pairs by position, which is found
// for each line without walking the block, so that asking costs the same anywhere in a
// block of any length. A pair's spans come from FindPairChanges.
class ListingMarks {
public:
    // Without `findChanges` a pair gets no changed characters, only the marker when its
    // lines differ by the line end alone.
    explicit ListingMarks(bool findChanges = true) : findChanges_(findChanges) {}

    // The marks of record `index`; `summary` is the listing's, for where its differences are.
    const LineMarks& MarksOf(const Listing& listing, const ListingSummary& summary,
                             std::size_t index);
    // Forgets everything worked out.
    void Clear();

private:
    // A block's records [First, First + Partners.size()) and each one's partner.
    struct Block {
        std::size_t First = 0;
        std::vector<std::size_t> Partners;
    };

    std::size_t PartnerOf(const Listing& listing, const ListingSummary& summary, std::size_t index);
    const Block& AlignedBlock(const Listing& listing, std::size_t first, std::size_t end);
    const LineMarks& PairMarks(const Listing& listing, std::size_t index, std::size_t partner);

    bool findChanges_;
    ListingStamp stamp_;                                // the listing the marks belong to
    std::unordered_map<std::size_t, Block> blocks_;     // by the index of the block's start
    std::unordered_map<std::size_t, LineMarks> lines_;  // by record
};

// Pairs the lines of the block of records [first, end) and gives each record's partner
// record, or NoPartner.
std::vector<std::size_t> PairBlock(const Listing& records, std::size_t first, std::size_t end);

// Pairs each Old line of the block of records [first, end) with the first New line after the
// last one paired whose text is the same but for the line end: the only pairs that show when
// changed characters are not looked for. Gives each record's partner record, or NoPartner.
std::vector<std::size_t> PairSameTexts(const Listing& records, std::size_t first, std::size_t end);

// The partner of record `index` in a long block [first, end) whose lines pair by position,
// found from the line numbers when the block is laid out as the match pass lays out a
// difference (its Old lines, then its New lines, each side in order); nothing otherwise.
std::optional<std::size_t> PositionalPartner(const Listing& records, std::size_t first,
                                             std::size_t end, std::size_t index);

}  // namespace zw
