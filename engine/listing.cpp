/*
 * Keeps the records of a laid-out listing so that nothing stored ever moves. Append puts each
 * record into a chunk reserved for ChunkRecords entries, and KeepText copies short texts into
 * shared blocks. Adopt moves a long text in instead of copying it. Clear keeps the first chunk and
 * block for reuse, while ReleaseListing frees them.
 */
#include "engine/listing.h"

#include <cstring>

namespace zw {
namespace {

// With TwoTexts the separator splits Text: with SeparatorAt 4 in a 9-byte text, the Old text is
// bytes 0–3 and the New text bytes 5–8.
std::string_view OldPart(std::string_view text, std::uint8_t flags, std::size_t separatorAt) {
    return (flags & TwoTexts) == 0 ? text : text.substr(0, separatorAt);
}

std::string_view NewPart(std::string_view text, std::uint8_t flags, std::size_t separatorAt) {
    return (flags & TwoTexts) == 0 ? text : text.substr(separatorAt + 1);
}

}  // namespace

std::string_view ListingLine::OldText() const { return OldPart(Text, Flags, SeparatorAt); }
std::string_view ListingLine::NewText() const { return NewPart(Text, Flags, SeparatorAt); }
std::string_view ListingRecord::OldText() const { return OldPart(Text, Flags, SeparatorAt); }
std::string_view ListingRecord::NewText() const { return NewPart(Text, Flags, SeparatorAt); }

void CopyRecord(const ListingRecord& record, ListingLine& line) {
    line.PenX = record.PenX;
    line.PenY = record.PenY;
    line.Kind = record.Kind;
    line.Flags = record.Flags;
    line.OldNumber = record.OldNumber;
    line.NewNumber = record.NewNumber;
    line.Text = record.Text;
    line.SeparatorAt = record.SeparatorAt;
}

void Listing::Store(const ListingLine& record) { Append(record, KeepText(record.Text)); }

// A long text is taken over rather than copied: it may be a line of gigabytes.
void Listing::Adopt(ListingLine&& record) {
    // A text of up to BlockBytes / 8 bytes is copied into a shared block like any stored one; only
    // a longer one is moved in, leaving record.Text moved-from.
    if (record.Text.size() <= BlockBytes / 8) {
        Store(record);
        return;
    }
    const std::string_view text = longTexts_.emplace_back(std::move(record.Text));
    Append(record, text);
}

void Listing::Append(const ListingLine& record, std::string_view text) {
    // Each new chunk is reserved to its full size, so push_back never reallocates it and earlier
    // records keep their addresses.
    if (chunks_.empty() || chunks_.back().size() == ChunkRecords) {
        chunks_.emplace_back().reserve(ChunkRecords);
    }
    chunks_.back().push_back({text, record.SeparatorAt, record.PenY, record.PenX, record.OldNumber,
                              record.NewNumber, record.Kind, record.Flags});
    ++size_;
}

// A copy of text in the blocks. A text longer than an eighth of a block gets a block of its
// own, so that no block is left much emptier than that.
std::string_view Listing::KeepText(std::string_view text) {
    if (text.empty()) return {};
    if (text.size() > BlockBytes / 8) return longTexts_.emplace_back(text);
    // The unused rest of the last block is abandoned: with 100 bytes free, a 200-byte text opens a
    // new block and leaves 262144 - 200 bytes free in it.
    if (blocks_.empty() || text.size() > blockFree_) {
        blocks_.emplace_back(new char[BlockBytes]);
        blockFree_ = BlockBytes;
    }
    char* const place = blocks_.back().get() + (BlockBytes - blockFree_);
    blockFree_ -= text.size();
    std::memcpy(place, text.data(), text.size());
    return {place, text.size()};
}

ListingRecord ViewOf(const ListingLine& line) {
    return {line.Text,      line.SeparatorAt, line.PenY, line.PenX,
            line.OldNumber, line.NewNumber,   line.Kind, line.Flags};
}

ListingStamp Listing::Stamp() const {
    return {chunks_.empty() ? nullptr : chunks_.front().data(), size_};
}

void Listing::ReleaseListing() {
    // Swapping with empty vectors gives their memory back, which clear() would keep as capacity.
    std::vector<std::vector<ListingRecord>>().swap(chunks_);
    std::vector<std::unique_ptr<char[]>>().swap(blocks_);
    std::vector<std::string>().swap(longTexts_);
    blockFree_ = 0;
    size_ = 0;
    Widths = {};
    LargestLineNumber = NoLineNumber;
}

void Listing::Clear() {
    if (chunks_.size() > 1) chunks_.resize(1);
    if (!chunks_.empty()) chunks_.front().clear();
    if (blocks_.size() > 1) blocks_.resize(1);
    // The kept block is written again from its start, over the texts of records stored before;
    // Widths and LargestLineNumber are left as they are.
    blockFree_ = blocks_.empty() ? 0 : BlockBytes;
    longTexts_.clear();
    size_ = 0;
}

}  // namespace zw
