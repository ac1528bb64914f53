#pragma once

#include <QAbstractScrollArea>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "common/command_target.h"
#include "common/session_state.h"
#include "engine/engine.h"
#include "engine/listing.h"
#include "engine/listing_marks.h"
#include "engine/listing_summary.h"
#include "engine/settings.h"
#include "matchwin/column_checkpoints.h"
#include "matchwin/listing_lines.h"
#include "matchwin/listing_navigator.h"
#include "matchwin/listing_rows.h"
#include "matchwin/listing_search.h"
#include "matchwin/match_geometry.h"
#include "matchwin/match_run.h"
#include "matchwin/match_window_table.h"
#include "matchwin/overview_marks.h"
#include "matchwin/row_selection.h"
#include "matchwin/row_text.h"
#include "matchwin/scroll_requests.h"

class QMdiArea;
class QMdiSubWindow;
class QPainter;
class QScrollBar;
class QTimer;

namespace zw {

class FontSet;
class OverviewStrip;

// The process-wide things a match window works with, all owned at the application level.
struct MatchContext {
    Engine& MatchEngine;
    Listing& MatchListing;
    Settings& Options;
    SessionState& State;
    MatchRunGuard& Guard;
    MatchWindowTable* Windows = nullptr;  // the windows kept in step; none: this one is alone
};

// How a search of Find ended.
enum class FindOutcome { Found, FoundAfterWrap, NotFound, Cancelled };

// How a match window's set-up ended.
struct MatchOutcome {
    enum class Result { Completed, Cancelled, InputFailed };
    Result Kind = Result::Completed;
    bool Identical = false;  // Completed: the pass listed no difference
    QString Path;            // InputFailed: the file that could not be read as keyed
    QString Error;           // InputFailed: what went wrong with it
};

// An MDI child that shows the shared listing, one side of it or both. The creator makes
// the window (it starts hidden in its own sub-window of the MDI area), runs SetupWindow,
// and shows SubWindow() when the pass completed or closes it otherwise. While any match
// pass runs, match windows refuse to close: one of them may be the window whose set-up is
// running. The frame counts windows off through QObject::destroyed.
//
// In two-window mode every scroll request and every navigation result is passed on to
// the other window of the comparison (through MatchContext::Windows), so both show the
// same rows; a request passed on is acted on there and never passed back.
class TMatchWindow : public QAbstractScrollArea, public CommandTarget {
    Q_OBJECT
public:
    TMatchWindow(MatchContext context, MatchSide side, const QString& title, QMdiArea& area);

    // Runs the match pass behind the cancel dialog (owned by the MDI area's window), lays
    // out the listing and sets the scroll range from it.
    MatchOutcome SetupWindow();

    QMdiSubWindow* SubWindow() const { return Frame; }
    const MatchGeometry& Scroller() const { return Geometry; }

    // Answers the navigation commands (a command that finds nothing does nothing) and the
    // selection commands: Select All, Copy and Copy With Line Numbers.
    bool HandleCommand(int id) override;
    // Scrolls as a scroll bar or a key asks, and has the other window do the same.
    void Scroll(const ScrollRequest& request);
    // Requests passed on from the other window.
    void ReceiveScroll(const ScrollRequest& request);
    // Scrolls to the first column, with listing record `index` `context` rows below the top.
    // An index beyond the listing does nothing.
    void ShowListingLine(std::size_t index, std::int64_t context);
    // The line of a file shown at the top of the view (see FirstLineFrom); nothing before
    // the listing is laid out or below its last line.
    std::optional<FileLine> TopLine();
    // Brings the row of line (or of the next line listed) to the top at the first column,
    // the other window with it. False when the listing holds no such line.
    bool ShowLine(FileLine line);
    // Emits StatusChanged for the rows now in view, once the listing is laid out.
    void ReportView();

    // The rows selected by the mouse or Select All, the same in both windows of a
    // comparison. A new listing clears it.
    const RowSelection& Selection() const { return Selected; }
    // Shows selection, passed on from the other window.
    void ReceiveSelection(const RowSelection& selection);

    // Starts Find after the current hit (before it when backward) or, with none, from the
    // top of the view; the search runs in slices between events and FindDone tells how it
    // ended. A hit is marked and brought into view, the other window following. A search
    // still running is abandoned.
    void StartFind(const SearchQuery& query, bool backward);
    void CancelFind();
    bool FindRunning() const { return Search != nullptr; }
    // The hit marked now; cleared by ClearHit and by a new listing.
    const std::optional<SearchHit>& CurrentHit() const { return Hit; }
    void ClearHit();

    const MatchSide Side;

signals:
    // A command for the frame: Help Contents, from F1 pressed in this window.
    void CommandIssued(int id);
    // The status line for the view: the difference at or below the top row and the totals,
    // or that the files are identical.
    void StatusChanged(const QString& text);
    // A search begun by StartFind has ended.
    void FindDone(FindOutcome outcome);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    std::int16_t MatchPass(ProgressCheck& progress);
    MatchOutcome Outcome(std::int16_t result) const;
    void SetRangeFromListing(const FontSet& fonts);
    void BuildRowIndexes();
    void SyncScrollBars();
    void PlaceOverview();
    void PaintIdenticalNotice(QPainter& painter, const FontSet& fonts) const;
    QString MarkerTipAt(QPoint pixel);

    // Scrolling and navigation (match_window_scrolling.cpp).
    void createScrolling();
    QScrollBar& Bar(ScrollAxis axis) const;
    void BarAction(ScrollAxis axis, int action);
    void ScrollTo(std::int64_t x, std::int64_t y);
    std::vector<TMatchWindow*> Followers() const;
    void Navigate(NavigationCommand command);
    void AutoScroll();
    void ScrollLines(ScrollAxis axis, int lines);
    Row VisibleRows() const;
    void CentreRow(Row row);

    // Selection and copying (match_window_selection.cpp).
    bool HandleSelectionCommand(int id);
    Row RowAt(int y) const;
    void SelectAt(int y, bool extend);
    void Select(const RowSelection& selection);
    void CopySelection(RowTextForm form) const;

    // Find (match_window_find.cpp).
    void FindSlice();
    void EndFind(FindOutcome outcome);
    void ShowHit(const SearchHit& hit);
    QRect HitRect(const SearchHit& hit) const;

    MatchContext Context;
    QMdiSubWindow* Frame = nullptr;  // owns this window
    MatchGeometry Geometry;
    ListingRows Rows;
    ListingNavigator Navigator;
    ListingSummary Summary;  // of the listing the row indexes were built for
    OverviewMarks Marks;
    ListingMarks ChangeMarks;   // within-line marks of the rows painted so far
    ColumnCheckpoints Columns;  // of the long lines painted so far
    RowSelection Selected;
    std::unique_ptr<ListingSearch> Search;  // the search of Find running, if any
    QTimer* FindTimer = nullptr;            // runs its next slice
    std::optional<SearchHit> Hit;           // the hit of Find marked
    OverviewStrip* Overview = nullptr;      // beside the vertical scroll bar
    QTimer* AutoScrollTimer = nullptr;      // runs while the left button is held
    QPoint DragPointer;                     // where the pointer was last seen during the drag
    QPoint WheelTurn;                       // wheel turn not yet scrolled: less than a notch
};

}  // namespace zw
