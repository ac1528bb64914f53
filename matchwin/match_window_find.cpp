// TMatchWindow: Find, searched in slices between events, and the mark of its hit.

#include <QTimer>
#include <algorithm>

#include "matchwin/display_text.h"
#include "matchwin/match_window.h"

namespace zw {
namespace {

// Records looked at between two turns of the event loop: a few milliseconds of searching.
constexpr std::size_t SliceRecords = 200000;

// The columns a text takes on screen.
std::int64_t ColumnsOf(std::string_view text) {
    return VisibleColumns(text, 0, static_cast<std::int64_t>(text.size())).Columns;
}

}  // namespace

void TMatchWindow::StartFind(const SearchQuery& query, bool backward) {
    Search.reset();
    if (!Context.State.MatchShown() || !Context.State.ListingDone)
        return EndFind(FindOutcome::NotFound);
    const Listing& listing = Context.MatchListing;
    std::size_t start = 0;
    std::size_t offset = 0;
    if (Hit) {
        start = Hit->Record;
        offset = backward ? Hit->Offset : Hit->Offset + 1;
    } else {
        start = Navigator.FirstRecordInView(listing, Side, Geometry.YPos, Geometry.YUnit);
        offset = 0;
    }
    Search = std::make_unique<ListingSearch>(listing, Side, query, start, offset, backward);
    if (FindTimer == nullptr) {
        FindTimer = new QTimer(this);
        FindTimer->setInterval(0);
        connect(FindTimer, &QTimer::timeout, this, &TMatchWindow::FindSlice);
    }
    FindSlice();
}

void TMatchWindow::FindSlice() {
    if (!Search) return;
    switch (Search->Step(SliceRecords)) {
        case ListingSearch::State::Running:
            FindTimer->start();
            return;
        case ListingSearch::State::NotFound:
            ClearHit();
            return EndFind(FindOutcome::NotFound);
        case ListingSearch::State::Found:
            break;
    }
    const bool wrapped = Search->Wrapped();
    ShowHit(Search->Hit());
    EndFind(wrapped ? FindOutcome::FoundAfterWrap : FindOutcome::Found);
}

void TMatchWindow::CancelFind() {
    if (Search) EndFind(FindOutcome::Cancelled);
}

void TMatchWindow::EndFind(FindOutcome outcome) {
    Search.reset();
    if (FindTimer != nullptr) FindTimer->stop();
    emit FindDone(outcome);
}

void TMatchWindow::ClearHit() {
    if (!Hit) return;
    Hit.reset();
    viewport()->update();
}

// The hit's row comes into view under a row of context when it is not within a page of
// the top, and its columns when they are not; the other window shows the same rows.
void TMatchWindow::ShowHit(const SearchHit& hit) {
    Hit = hit;
    const QRect mark = HitRect(hit);
    const std::int64_t row = Geometry.YPos + mark.top() / Geometry.YUnit;
    const std::int64_t column = Geometry.XPos + (mark.left() - ListingLeft) / Geometry.XUnit;
    const std::int64_t columns = mark.width() / Geometry.XUnit;
    std::int64_t top = Geometry.YPos;
    std::int64_t left = Geometry.XPos;
    if (row < top || row >= top + std::max<std::int64_t>(1, Geometry.YPage)) top = row - 1;
    const std::int64_t width = viewport()->width() / Geometry.XUnit;
    if (column < left || column + columns > left + width) left = column - 4;
    ScrollTo(std::max<std::int64_t>(0, left), std::max<std::int64_t>(0, top));
    for (TMatchWindow* other : Followers()) other->ScrollTo(other->Geometry.XPos, Geometry.YPos);
    viewport()->update();
}

// Where the hit's characters stand in the viewport now: after the window's number columns
// and the characters before it on its row.
QRect TMatchWindow::HitRect(const SearchHit& hit) const {
    const Listing& listing = Context.MatchListing;
    const ListingRecord& record = listing.Line(hit.Record);
    const std::optional<NavigationTarget> target = TargetOf(listing, hit.Record, 0, Geometry.YUnit);
    const std::int64_t numberColumns =
        Side == MatchSide::Composite
            ? 2
            : ((Side == MatchSide::Old ? record.OldNumber : record.NewNumber) != NoLineNumber);
    const std::string_view text = TextFor(Side, record);
    const std::int64_t column =
        numberColumns * static_cast<std::int64_t>(NumberColumnWidth(listing.LargestLineNumber)) +
        ColumnsOf(text.substr(0, hit.Offset));
    const std::int64_t columns = ColumnsOf(text.substr(hit.Offset, hit.Length));
    return QRect(static_cast<int>(ListingLeft + (column - Geometry.XPos) * Geometry.XUnit),
                 static_cast<int>((target->TopRow - Geometry.YPos) * Geometry.YUnit),
                 static_cast<int>(columns * Geometry.XUnit), static_cast<int>(Geometry.YUnit));
}

}  // namespace zw
