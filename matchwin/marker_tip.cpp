/*
 * Builds the tooltip of a marked line. It takes the other file's text, either from the other half
 * of the same record or from the partner record. It cuts that text to TipColumns columns, adding
 * an ellipsis when cut, and adds a line naming both line ends when they differ.
 */
#include "matchwin/marker_tip.h"

#include "engine/change_spans.h"
#include "matchwin/display_text.h"

namespace zw {
namespace {

constexpr std::int64_t TipColumns = 200;

const char* LineEndName(std::string_view text) {
    if (text.ends_with("\r\n")) return "CR LF";
    return text.ends_with('\n') ? "LF" : "none";
}

}  // namespace

QString MarkerTip(const Listing& listing, std::size_t index, const LineMarks& marks,
                  MatchSide side) {
    // A line without the marker, or one without a partner, gets an empty tip.
    if (!marks.Marker || marks.Partner == NoPartner) return {};
    const ListingRecord& record = listing.Line(index);
    // The text shown, and the other file's: a common line shows one of its two texts.
    std::string_view shown = TextFor(side, record);
    std::string_view other = side == MatchSide::Old ? record.NewText() : record.OldText();
    bool otherIsOld = side != MatchSide::Old;
    // A partner other than the record itself is a separate record: its whole Text is the other
    // file's, and its kind tells which file that is.
    if (marks.Partner != index) {
        const ListingRecord& partner = listing.Line(marks.Partner);
        other = partner.Text;
        otherIsOld = partner.Kind == ListingKind::OldOnly;
    }
    std::string_view body = WithoutLineEnd(other);
    if (!body.empty()) body.remove_prefix(1);
    const VisibleText characters = VisibleColumns(body, 0, TipColumns);
    QString tip = (otherIsOld ? QStringLiteral("Old file: ") : QStringLiteral("New file: ")) +
                  characters.Characters;
    // A width beyond TipColumns means the text was cut, and the ellipsis shows it.
    if (characters.Columns > TipColumns) tip += QChar(0x2026);
    const char* shownEnd = LineEndName(shown);
    const char* otherEnd = LineEndName(other);
    // Only the names are compared: "CR LF" here against "LF" there adds the line-end note.
    if (std::string_view(shownEnd) != otherEnd) {
        tip += QStringLiteral("\nLine end: %1 here, %2 in the %3 file")
                   .arg(QLatin1String(shownEnd), QLatin1String(otherEnd),
                        otherIsOld ? QStringLiteral("Old") : QStringLiteral("New"));
    }
    return tip;
}

}  // namespace zw
