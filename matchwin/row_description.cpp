#include "matchwin/row_description.h"

#include <algorithm>

#include "matchwin/display_text.h"
#include "matchwin/listing_navigator.h"

namespace zw {
namespace {

// Enough to recognise a line; a line of megabytes is not decoded for it.
constexpr std::int64_t DescribedColumns = 200;

// The text without the blank that leads every record and without its line end.
std::string_view LineText(std::string_view text) {
    if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    return text;
}

QString Numbers(const ListingRecord& record) {
    const bool old = record.OldNumber != NoLineNumber;
    const bool fresh = record.NewNumber != NoLineNumber;
    if (old && fresh) {
        return QStringLiteral("Old %1, New %2, in both")
            .arg(record.OldNumber)
            .arg(record.NewNumber);
    }
    if (old) return QStringLiteral("Old %1, deleted").arg(record.OldNumber);
    if (fresh) return QStringLiteral("New %1, added").arg(record.NewNumber);
    return {};
}

}  // namespace

QString RowDescription(const ListingRecord& record, MatchSide side) {
    const QString numbers = Numbers(record);
    // Separator and padding rows carry no line of either file.
    if (numbers.isEmpty()) return QStringLiteral("No line");
    const std::string_view text = LineText(TextFor(side, record));
    return numbers + QStringLiteral(": ") + VisibleColumns(text, 0, DescribedColumns).Characters;
}

std::size_t CurrentRecord(const Listing& listing, MatchSide side, std::size_t top,
                          std::size_t span) {
    const std::size_t end = std::min(listing.Size(), top + span);
    std::size_t firstShown = end;
    for (std::size_t index = top; index < end; ++index) {
        const ListingKind kind = listing.Line(index).Kind;
        if (IsDifference(side, kind)) return index;
        if (firstShown == end && Shows(side, kind)) firstShown = index;
    }
    return firstShown == end ? top : firstShown;
}

}  // namespace zw
