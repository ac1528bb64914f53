// TMatchWindow: scrolling, the keyboard, keeping the Old and New windows in step, and the
// difference and match navigation.

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <utility>

#include "common/command_ids.h"
#include "matchwin/key_table.h"
#include "matchwin/match_window.h"
#include "matchwin/overview_strip.h"

namespace zw {
namespace {

// How often a drag beyond the client area scrolls.
constexpr int AutoScrollInterval = 50;  // milliseconds

const std::array<std::pair<int, NavigationCommand>, 6> NavigationCommands{{
    {CM_NEXTDIFF, NavigationCommand::NextDifference},
    {CM_FIRSTDIFF, NavigationCommand::FirstDifference},
    {CM_LASTDIFF, NavigationCommand::LastDifference},
    {CM_NEXTMATCH, NavigationCommand::NextMatch},
    {CM_PREVDIFF, NavigationCommand::PrevDifference},
    {CM_PREVMATCH, NavigationCommand::PrevMatch},
}};

// The request a scroll bar action stands for. The bars do not track, so a thumb move
// arrives here only when it is let go (or from the wheel over the bar itself).
std::optional<ScrollCode> CodeOf(int action) {
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            return ScrollCode::LineUp;
        case QAbstractSlider::SliderSingleStepAdd:
            return ScrollCode::LineDown;
        case QAbstractSlider::SliderPageStepSub:
            return ScrollCode::PageUp;
        case QAbstractSlider::SliderPageStepAdd:
            return ScrollCode::PageDown;
        case QAbstractSlider::SliderToMinimum:
            return ScrollCode::Top;
        case QAbstractSlider::SliderToMaximum:
            return ScrollCode::Bottom;
        case QAbstractSlider::SliderMove:
            return ScrollCode::ThumbPosition;
        default:
            return std::nullopt;
    }
}

}  // namespace

void TMatchWindow::createScrolling() {
    for (ScrollAxis axis : {ScrollAxis::Horizontal, ScrollAxis::Vertical}) {
        QScrollBar& bar = Bar(axis);
        bar.setTracking(false);  // dragging moves the thumb; the view follows when it is let go
        connect(&bar, &QAbstractSlider::actionTriggered, this,
                [this, axis](int action) { BarAction(axis, action); });
        connect(&bar, &QAbstractSlider::sliderMoved, this, [this, axis](int thumb) {
            Scroll({axis, ScrollCode::ThumbTrack, thumb});
        });
    }
    connect(Overview, &OverviewStrip::RowRequested, this, &TMatchWindow::CentreRow);
    AutoScrollTimer = new QTimer(this);
    AutoScrollTimer->setInterval(AutoScrollInterval);
    connect(AutoScrollTimer, &QTimer::timeout, this, &TMatchWindow::AutoScroll);
}

QScrollBar& TMatchWindow::Bar(ScrollAxis axis) const {
    return *(axis == ScrollAxis::Horizontal ? horizontalScrollBar() : verticalScrollBar());
}

void TMatchWindow::BarAction(ScrollAxis axis, int action) {
    if (const std::optional<ScrollCode> code = CodeOf(action)) {
        Scroll({axis, *code, Bar(axis).sliderPosition()});
    }
}

void TMatchWindow::Scroll(const ScrollRequest& request) {
    ReceiveScroll(request);
    for (TMatchWindow* other : Followers()) other->ReceiveScroll(request);
}

void TMatchWindow::ReceiveScroll(const ScrollRequest& request) {
    if (request.Code == ScrollCode::ThumbTrack) {
        Bar(request.Axis).setSliderPosition(static_cast<int>(request.Thumb));
        return;
    }
    if (ApplyScroll(Geometry, request)) viewport()->update();
    SyncScrollBars();
}

void TMatchWindow::ScrollTo(std::int64_t x, std::int64_t y) {
    if (Geometry.ScrollTo(x, y)) viewport()->update();
    SyncScrollBars();
}

// In two-window mode the other window shows the same rows; the composite window is alone.
std::vector<TMatchWindow*> TMatchWindow::Followers() const {
    std::vector<TMatchWindow*> followers;
    if (Context.Options.Composite != 0 || Context.Windows == nullptr) return followers;
    for (QWidget* window : Context.Windows->Others(this)) {
        if (auto* match = qobject_cast<TMatchWindow*>(window)) followers.push_back(match);
    }
    return followers;
}

bool TMatchWindow::HandleCommand(int id) {
    if (HandleSelectionCommand(id)) return true;
    for (const auto& [command, navigation] : NavigationCommands) {
        if (command != id) continue;
        Navigate(navigation);
        return true;
    }
    return false;
}

void TMatchWindow::Navigate(NavigationCommand command) {
    if (!Context.State.MatchShown() || !Context.State.ListingDone) return;
    const std::optional<NavigationTarget> target =
        Navigator.Find(Context.MatchListing, Side, command, Geometry.YPos, Geometry.YUnit);
    if (!target) return;
    ScrollTo(0, target->TopRow);
    for (TMatchWindow* other : Followers()) other->ShowListingLine(target->Index, target->Context);
}

void TMatchWindow::ShowListingLine(std::size_t index, std::int64_t context) {
    const std::optional<NavigationTarget> target =
        TargetOf(Context.MatchListing, index, context, Geometry.YUnit);
    if (!target) return;
    ScrollTo(Context.MatchListing.Line(index).PenX / Geometry.XUnit, target->TopRow);
}

std::optional<FileLine> TMatchWindow::TopLine() {
    if (!Context.State.MatchShown() || !Context.State.ListingDone) return std::nullopt;
    const Listing& listing = Context.MatchListing;
    return FirstLineFrom(listing, Side,
                         Navigator.FirstRecordInView(listing, Side, Geometry.YPos, Geometry.YUnit));
}

bool TMatchWindow::ShowLine(FileLine line) {
    if (!Context.State.MatchShown() || !Context.State.ListingDone) return false;
    const std::optional<std::size_t> index = FindLine(Context.MatchListing, line);
    if (!index) return false;
    const std::optional<NavigationTarget> target =
        TargetOf(Context.MatchListing, *index, 0, Geometry.YUnit);
    ScrollTo(0, target->TopRow);
    for (TMatchWindow* other : Followers()) other->ShowListingLine(*index, 0);
    return true;
}

void TMatchWindow::keyPressEvent(QKeyEvent* event) {
    const KeyAction action = ActionForKey(event->key(), event->modifiers());
    for (const ScrollRequest& request : action.Scrolls) Scroll(request);
    if (action.Command != 0) emit CommandIssued(action.Command);
    // Shift+F1 is the window's to swallow; other keys go on to the frame.
    if (action == KeyAction{} && event->key() != Qt::Key_F1) {
        event->ignore();
        return;
    }
    event->accept();
}

void TMatchWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
    DragPointer = event->position().toPoint();
    SelectAt(DragPointer.y(), event->modifiers().testFlag(Qt::ShiftModifier));
    AutoScrollTimer->start();
}

// A drag with the left button extends the selection to the row under the pointer.
void TMatchWindow::mouseMoveEvent(QMouseEvent* event) {
    if (!AutoScrollTimer->isActive()) return;
    DragPointer = event->position().toPoint();
    SelectAt(DragPointer.y(), true);
}

void TMatchWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) AutoScrollTimer->stop();
}

// While the left button is held with the pointer beyond the client area, the view creeps
// toward the pointer, faster the further away it is, and the selection follows the pointer.
// The other window does not follow the scrolling.
void TMatchWindow::AutoScroll() {
    const std::int64_t dx =
        AutoScrollDelta(DragPointer.x(), viewport()->width(), Geometry.XLine, Geometry.XPage);
    const std::int64_t dy =
        AutoScrollDelta(DragPointer.y(), viewport()->height(), Geometry.YLine, Geometry.YPage);
    if (dx == 0 && dy == 0) return;
    ScrollTo(Geometry.XPos + dx, Geometry.YPos + dy);
    SelectAt(DragPointer.y(), true);
}

// The wheel scrolls by lines, as the arrow keys do, whatever the scale of the bar, and the
// other window follows.
void TMatchWindow::wheelEvent(QWheelEvent* event) {
    constexpr int notch = QWheelEvent::DefaultDeltasPerStep;
    WheelTurn += event->angleDelta();
    const QPoint notches(WheelTurn.x() / notch, WheelTurn.y() / notch);
    WheelTurn -= notches * notch;
    const int lines = QApplication::wheelScrollLines();
    ScrollLines(ScrollAxis::Vertical, -notches.y() * lines);
    ScrollLines(ScrollAxis::Horizontal, -notches.x() * lines);
    event->accept();
}

void TMatchWindow::ScrollLines(ScrollAxis axis, int lines) {
    const ScrollRequest step{axis, lines < 0 ? ScrollCode::LineUp : ScrollCode::LineDown, 0};
    for (int i = 0; i < std::abs(lines); ++i) Scroll(step);
}

// Rows the client area has room for, a row cut off at the bottom included.
Row TMatchWindow::VisibleRows() const {
    return (viewport()->height() + Geometry.YUnit - 1) / Geometry.YUnit;
}

// A row picked on the overview strip goes to the middle of the view. The request takes the
// scroll bar's path, so the other window follows; a thumb place is finer than a pixel of
// any strip, so scaling the row onto the bar loses nothing that was asked for.
void TMatchWindow::CentreRow(Row row) {
    const Row top = std::clamp<Row>(row - VisibleRows() / 2, 0, Geometry.YRange);
    Scroll({ScrollAxis::Vertical, ScrollCode::ThumbPosition, ThumbOf(top, Geometry.YRange)});
}

}  // namespace zw
