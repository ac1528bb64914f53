#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/line_position.h"
#include "engine/listing_geometry.h"

namespace zw {

enum class ListingKind : std::uint8_t {
    Common = 0,   // the line is in both files
    OldOnly = 1,  // only in the Old file: a deleted line, or a padding row of the Old side
    NewOnly = 2,  // only in the New file: an added line, or a padding row of the New side
};

// Bits of ListingLine::Flags.
inline constexpr std::uint8_t CompleteLine = 1;  // the text ended with a line feed: it ends a row
inline constexpr std::uint8_t TwoTexts = 2;      // Text holds the Old text, 0x1A, the New text

// The byte that joins the two texts of a TwoTexts record.
inline constexpr char PairSeparator = 0x1A;

// One listed line, as laid out by the match pass.
struct ListingLine {
    std::int32_t PenX = ListingLeft;  // pen x in pixels when the record was laid out
    Pixel PenY = 0;                   // listing-space y of the row's top: PenYOf(row, row height)
    ListingKind Kind = ListingKind::Common;
    std::uint8_t Flags = 0;               // CompleteLine, TwoTexts
    LineNumber OldNumber = NoLineNumber;  // the line's number in the Old file, if it has one
    LineNumber NewNumber = NoLineNumber;  // the line's number in the New file, if it has one
    std::string Text;                     // a blank, then the tab-expanded line with its line end
    std::size_t SeparatorAt = 0;          // with TwoTexts: the index of the separator in Text

    // The text of the Old file (the whole text unless TwoTexts).
    std::string_view OldText() const;
    // The text of the New file (the whole text unless TwoTexts).
    std::string_view NewText() const;
};

// Where the match pass hands each record it lays out.
class ListingSink {
public:
    virtual ~ListingSink() = default;
    // Before the first record: no record of this listing carries a line number above
    // `largest`, so rows drawn from the records can size their number columns alike.
    virtual void StartListing([[maybe_unused]] LineNumber largest) {}
    virtual void Store(const ListingLine& record) = 0;
    // Stores a record that the writer gives up: a sink that keeps records takes it over
    // instead of copying its text, which may be a line of gigabytes.
    virtual void Adopt(ListingLine&& record) { Store(record); }
    // After the last record of a completed pass.
    virtual void EndListing() {}
};

// Row widths in characters (number columns and text, without the line end), tracked while
// rows are laid out or drawn; the widest gives the horizontal scroll range.
struct ListingWidths {
    std::int64_t LongestLine = 0;      // the widest row seen
    std::int64_t CurrentRowWidth = 0;  // characters put on the current row so far
};

// The listing of the last match pass, which every match window draws from.
class Listing final : public ListingSink {
public:
    void StartListing(LineNumber largest) override { LargestLineNumber = largest; }
    void Store(const ListingLine& record) override { Lines.push_back(record); }
    void Adopt(ListingLine&& record) override { Lines.push_back(std::move(record)); }
    // Frees every record and forgets the widths.
    void ReleaseListing();

    std::vector<ListingLine> Lines;  // in the order they were laid out
    ListingWidths Widths;
    LineNumber LargestLineNumber = NoLineNumber;  // sizes the number columns when drawn
};

}  // namespace zw
