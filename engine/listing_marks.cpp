/*
 * Finds, for each changed record of a Listing, the record it is compared with and what to mark in
 * both. MarksOf drops all cached results when the listing's stamp changes, turns away records with
 * nothing to pair, and asks PartnerOf for the rest. PartnerOf finds the difference block, tries
 * positional pairing in very long blocks, and otherwise pairs the whole block once and caches it.
 * PairMarks computes the marks of both records of a pair together.
 */
#include "engine/listing_marks.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/line_pairing.h"

namespace zw {
namespace {

const LineMarks NoMarks;

}  // namespace

std::vector<std::size_t> PairBlock(const Listing& records, std::size_t first, std::size_t end) {
    std::vector<std::size_t> oldRecords, newRecords;
    std::vector<std::string_view> oldLines, newLines;
    // Padding rows, without a number on their own side, are left out; PairLines' indexes into
    // oldLines and newLines are mapped back to listing indexes through oldRecords and newRecords.
    for (std::size_t i = first; i < end; ++i) {
        const ListingRecord& record = records.Line(i);
        if (record.Kind == ListingKind::OldOnly && record.OldNumber != NoLineNumber) {
            oldRecords.push_back(i);
            oldLines.push_back(record.Text);
        } else if (record.Kind == ListingKind::NewOnly && record.NewNumber != NoLineNumber) {
            newRecords.push_back(i);
            newLines.push_back(record.Text);
        }
    }
    std::vector<std::size_t> partners(end - first, NoPartner);
    for (const LinePair& pair : PairLines(oldLines, newLines)) {
        partners[oldRecords[pair.Old] - first] = newRecords[pair.New];
        partners[newRecords[pair.New] - first] = oldRecords[pair.Old];
    }
    return partners;
}

std::optional<std::size_t> PositionalPartner(const Listing& records, std::size_t first,
                                             std::size_t end, std::size_t index) {
    // The Old lines come first in the block: the New side starts at the first other record.
    std::size_t newSide = first, after = end;
    while (newSide < after) {
        const std::size_t middle = newSide + (after - newSide) / 2;
        if (records.Line(middle).Kind == ListingKind::OldOnly) {
            newSide = middle + 1;
        } else {
            after = middle;
        }
    }
    // nullopt means this block cannot be paired by position and the caller aligns it instead;
    // NoPartner below means the line was tried and has none.
    if (newSide == end || records.Line(first).OldNumber == NoLineNumber ||
        records.Line(newSide).NewNumber == NoLineNumber) {
        return std::nullopt;
    }
    const LineNumber firstOld = records.Line(first).OldNumber;
    const LineNumber firstNew = records.Line(newSide).NewNumber;
    const ListingRecord& record = records.Line(index);
    const bool isOld = record.Kind == ListingKind::OldOnly;
    // The k-th line of one side pairs with the k-th of the other: with Old records 100–104
    // numbered 40–44 and New records 105–109 numbered 50–54, record 102 gives k = 2 and candidate
    // 107, accepted when its New number is 52.
    const std::size_t k = isOld ? record.OldNumber - firstOld : record.NewNumber - firstNew;
    const std::size_t side = isOld ? newSide : first;
    const std::size_t sideEnd = isOld ? end : newSide;
    if (k >= sideEnd - side) return NoPartner;
    const ListingRecord& candidate = records.Line(side + k);
    const bool laidOut =
        isOld ? candidate.NewNumber == firstNew + k : candidate.OldNumber == firstOld + k;
    if (!laidOut) return NoPartner;
    return side + k;
}

std::vector<std::size_t> PairSameTexts(const Listing& records, std::size_t first, std::size_t end) {
    // Each text's New lines, in order, and how many of them are passed.
    std::unordered_map<std::string_view, std::pair<std::vector<std::size_t>, std::size_t>> newLines;
    for (std::size_t i = first; i < end; ++i) {
        const ListingRecord& record = records.Line(i);
        if (record.Kind == ListingKind::NewOnly && record.NewNumber != NoLineNumber) {
            newLines[WithoutLineEnd(record.Text)].first.push_back(i);
        }
    }
    std::vector<std::size_t> partners(end - first, NoPartner);
    // Each Old line takes the first New line of the same text, line end ignored, after the last
    // one paired, so pairs never cross: with Old a, b and New b, a, a pairs with the second New
    // line and b stays unpaired.
    std::size_t lastPaired = first;
    for (std::size_t i = first; i < end; ++i) {
        const ListingRecord& record = records.Line(i);
        if (record.Kind != ListingKind::OldOnly || record.OldNumber == NoLineNumber) continue;
        const auto found = newLines.find(WithoutLineEnd(record.Text));
        if (found == newLines.end()) continue;
        auto& [candidates, passed] = found->second;
        while (passed < candidates.size() && candidates[passed] < lastPaired) ++passed;
        if (passed == candidates.size()) continue;
        lastPaired = candidates[passed++];
        partners[i - first] = lastPaired;
        partners[lastPaired - first] = i;
    }
    return partners;
}

void ListingMarks::Clear() {
    blocks_.clear();
    lines_.clear();
    stamp_ = {};
}

const LineMarks& ListingMarks::MarksOf(const Listing& listing, const ListingSummary& summary,
                                       std::size_t index) {
    // Cached partners and marks hold record indexes of one listing, so a new stamp drops them all.
    if (stamp_ != listing.Stamp()) {
        Clear();
        stamp_ = listing.Stamp();
    }
    const ListingRecord& record = listing.Line(index);
    if (record.Kind == ListingKind::Common) {
        // A Common record with two texts is its own partner: the marker alone shows that its Old
        // and New texts differ.
        if ((record.Flags & TwoTexts) == 0) return NoMarks;
        LineMarks& marks = lines_[index];
        marks.Partner = index;
        marks.Marker = true;
        return marks;
    }
    if (record.OldNumber == NoLineNumber && record.NewNumber == NoLineNumber) return NoMarks;
    const std::size_t partner = PartnerOf(listing, summary, index);
    if (partner == NoPartner) return NoMarks;
    return PairMarks(listing, index, partner);
}

std::size_t ListingMarks::PartnerOf(const Listing& listing, const ListingSummary& summary,
                                    std::size_t index) {
    const auto& ends = summary.DifferenceEnds;
    // DifferenceEnds is sorted and each end is exclusive, so the first end above index closes the
    // block holding it, whose start sits at the same position in DifferenceStarts.
    const auto block = std::upper_bound(ends.begin(), ends.end(), index);
    if (block == ends.end()) return NoPartner;
    const std::size_t end = *block;
    const std::size_t first =
        summary.DifferenceStarts[static_cast<std::size_t>(block - ends.begin())];
    // A block this long has more than MaxAlignedLines lines on one side at least.
    if (end - first > 2 * MaxAlignedLines) {
        if (const auto partner = PositionalPartner(listing, first, end, index)) {
            return *partner;
        }
    }
    return AlignedBlock(listing, first, end).Partners[index - first];
}

const ListingMarks::Block& ListingMarks::AlignedBlock(const Listing& listing, std::size_t first,
                                                      std::size_t end) {
    // Each block is paired once per listing, keyed by its first record: by similarity with
    // findChanges_, otherwise by equal text.
    auto [entry, added] = blocks_.try_emplace(first);
    if (added) {
        entry->second.First = first;
        entry->second.Partners =
            findChanges_ ? PairBlock(listing, first, end) : PairSameTexts(listing, first, end);
    }
    return entry->second;
}

const LineMarks& ListingMarks::PairMarks(const Listing& listing, std::size_t index,
                                         std::size_t partner) {
    if (const auto known = lines_.find(index); known != lines_.end()) return known->second;
    const bool isOld = listing.Line(index).Kind == ListingKind::OldOnly;
    const std::size_t oldIndex = isOld ? index : partner;
    const std::size_t newIndex = isOld ? partner : index;
    const std::string_view oldText = listing.Line(oldIndex).Text;
    const std::string_view newText = listing.Line(newIndex).Text;
    // Both entries exist before any early return, so a pair found identical or dissimilar is
    // cached with empty marks and not compared again.
    LineMarks& old = lines_[oldIndex];
    LineMarks& added = lines_[newIndex];
    // Equal but for the line end: nothing to mark inside, so the marker tells. (Equal lines
    // are in a block when too few of them stand together to end it; they get no marks.)
    const bool sameText = WithoutLineEnd(oldText) == WithoutLineEnd(newText);
    if (oldText == newText) return lines_[index];
    // With findChanges_ a similar pair gets its changed characters marked on both sides; without
    // it only texts equal but for the line end are marked, by the marker alone.
    if (findChanges_) {
        PairChanges changes = FindPairChanges(oldText, newText);
        if (!changes.Similar) return lines_[index];
        old.Changed = std::move(changes.Old);
        added.Changed = std::move(changes.New);
    } else if (!sameText) {
        return lines_[index];
    }
    old.Partner = newIndex;
    added.Partner = oldIndex;
    old.Marker = added.Marker = sameText;
    return lines_[index];
}

}  // namespace zw
