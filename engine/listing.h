#pragma once

#include <cstdint>
#include <memory>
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

// A stored record of a Listing: the fields of the ListingLine it was stored from, with its
// text kept in the listing's text blocks. Valid until the listing is released or cleared.
struct ListingRecord {
    std::string_view Text;            // as ListingLine::Text
    std::size_t SeparatorAt = 0;      // with TwoTexts: the index of the separator in Text
    Pixel PenY = 0;                   // as ListingLine::PenY
    std::int32_t PenX = ListingLeft;  // as ListingLine::PenX
    LineNumber OldNumber = NoLineNumber;
    LineNumber NewNumber = NoLineNumber;
    ListingKind Kind = ListingKind::Common;
    std::uint8_t Flags = 0;  // CompleteLine, TwoTexts

    // The text of the Old file (the whole text unless TwoTexts).
    std::string_view OldText() const;
    // The text of the New file (the whole text unless TwoTexts).
    std::string_view NewText() const;
};

// Puts the fields and text of a stored record into line, for a sink that takes ListingLine.
void CopyRecord(const ListingRecord& record, ListingLine& line);
// A view of line as a stored record, valid while line is unchanged.
ListingRecord ViewOf(const ListingLine& line);

// Which content of a listing a table built from it describes: the storage of its first
// records and its size. A listing stored into or released and laid out again has another
// stamp; one cleared and filled again to the same size in the same storage does not, so a
// table of it is built again explicitly.
struct ListingStamp {
    const void* Store = nullptr;
    std::size_t Size = 0;
    bool operator==(const ListingStamp&) const = default;
};

// The listing of the last match pass, which every match window draws from. The records lie
// in fixed chunks and their texts in shared blocks, so a listing of a million lines costs a
// few hundred allocations, not a million, and never moves what it stored.
class Listing final : public ListingSink {
public:
    void StartListing(LineNumber largest) override { LargestLineNumber = largest; }
    void Store(const ListingLine& record) override;
    void Adopt(ListingLine&& record) override;
    // Frees every record and forgets the widths.
    void ReleaseListing();
    // Drops every record but keeps the first chunk and text block for the next ones.
    void Clear();

    std::size_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }
    // The record at index (below Size()), in the order they were laid out.
    const ListingRecord& Line(std::size_t index) const {
        return chunks_[index / ChunkRecords][index % ChunkRecords];
    }
    const ListingRecord& Last() const { return Line(size_ - 1); }
    ListingStamp Stamp() const;

    ListingWidths Widths;
    LineNumber LargestLineNumber = NoLineNumber;  // sizes the number columns when drawn

private:
    static constexpr std::size_t ChunkRecords = 16384;
    static constexpr std::size_t BlockBytes = 256 * 1024;
    std::string_view KeepText(std::string_view text);
    void Append(const ListingLine& record, std::string_view text);

    std::vector<std::vector<ListingRecord>> chunks_;  // each holds up to ChunkRecords
    std::vector<std::unique_ptr<char[]>> blocks_;     // the texts; the last one is filling
    // A text too long for a block, each; a string keeps its buffer when the vector moves it,
    // so the records' views stay valid.
    std::vector<std::string> longTexts_;
    std::size_t blockFree_ = 0;  // bytes still free in the last block
    std::size_t size_ = 0;
};

}  // namespace zw
