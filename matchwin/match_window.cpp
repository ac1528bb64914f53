#include "matchwin/match_window.h"

#include <QFile>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>
#include <climits>

#include "engine/listing_writer.h"
#include "matchwin/cancel_dialog.h"
#include "matchwin/font_set.h"
#include "matchwin/listing_renderer.h"
#include "matchwin/marker_tip.h"
#include "matchwin/overview_strip.h"
#include "matchwin/row_description.h"
#include "matchwin/status_text.h"
#include "resources/pictures.h"

namespace zw {
namespace {

// How far below the top of the view the current row is looked for: past the row of context
// that navigation leaves above a difference, whose row may hold more than one record.
constexpr std::size_t DescribedRecords = 4;

int BarValue(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, INT_MAX));
}

// A long range is scaled onto the bar (see ThumbSpan); the bar's own steps are not used,
// its actions come back as scroll requests.
void SetBar(QScrollBar& bar, std::int64_t range, std::int64_t position, std::int64_t page) {
    bar.setRange(0, BarValue(BarMaximum(range)));
    bar.setPageStep(BarValue(std::max<std::int64_t>(1, ThumbOf(page, range))));
    bar.setValue(BarValue(ThumbOf(position, range)));
}

// Behind the characters of the hit of Find.
const QColor FoundMark(255, 200, 0);

QString FileName(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

}  // namespace

TMatchWindow::TMatchWindow(MatchContext context, MatchSide side, const QString& title,
                           QMdiArea& area)
    : Side(side), Context(context) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    setWindowTitle(title);
    setWindowIcon(QIcon(PicturePath(u"ZWILIN_ICON")));
    Frame = area.addSubWindow(this);
    Frame->setAttribute(Qt::WA_DeleteOnClose);
    Frame->installEventFilter(this);
    Frame->hide();
    // The overview strip stands in a margin between the viewport and the vertical bar.
    setViewportMargins(0, 0, OverviewStrip::StripWidth, 0);
    Overview = new OverviewStrip(Marks, this);
    createScrolling();
    SyncScrollBars();
}

MatchOutcome TMatchWindow::SetupWindow() {
    const MatchRunGuard::Pass running(Context.Guard);
    // Owned here, not by the dialog itself, so it is gone whichever way the pass ends.
    QPointer<TCancelDialog> dialog = new TCancelDialog(window(), Context.State);
    // Two windows run a pass each, the New window's first.
    if (Side != MatchSide::Composite) dialog->ShowPass(Side == MatchSide::New ? 1 : 2, 2);
    Context.State.ComparisonShown();
    EnumFontsCallBack(Context.State);
    Context.MatchListing.ReleaseListing();
    Context.State.ListingDone = false;
    // The rows and records of the last listing mean nothing in the next one.
    Selected.Clear();
    Hit.reset();
    if (Search) EndFind(FindOutcome::Cancelled);

    MatchProgress progress(Context.State, Context.Guard, dialog, ListingMeter(Context.MatchEngine));
    const std::int16_t result = MatchPass(progress);

    Context.State.ListingDone = true;
    if (dialog) {
        dialog->ShutDownWindow();
        delete dialog.data();
    }
    if (Context.Windows != nullptr) Context.Windows->Enter(Side, this);
    ReportView();
    return Outcome(result);
}

// Lays the listing out in the font the window draws with, so the rows it stores are the
// rows it paints.
std::int16_t TMatchWindow::MatchPass(ProgressCheck& progress) {
    const FontSet fonts(Context.Options, Context.State, viewport());
    MeasuringDevice device(fonts.RowHeight(), fonts.CharWidth());
    Listing& listing = Context.MatchListing;
    ListingWriter writer(Context.Options, device, listing, listing.Widths);
    const std::int16_t result = Context.MatchEngine.RunMatchPass(writer, progress);
    BuildRowIndexes();
    if (result >= 0 && !Geometry.RangeSet) SetRangeFromListing(fonts);
    return result;
}

MatchOutcome TMatchWindow::Outcome(std::int16_t result) const {
    MatchOutcome outcome;
    if (result == Cancelled || Context.State.MatchCancelled) {
        outcome.Kind = MatchOutcome::Result::Cancelled;
    } else if (result < 0) {
        outcome.Kind = MatchOutcome::Result::InputFailed;
        const Engine& engine = Context.MatchEngine;
        const LineSource* failed = engine.OldTable.Source;
        if (failed == nullptr || failed->ErrorText().empty()) failed = engine.NewTable.Source;
        if (failed != nullptr) {
            outcome.Path = FileName(failed->Path());
            outcome.Error = QString::fromStdString(failed->ErrorText());
        }
    } else {
        outcome.Identical = result == 1;
    }
    return outcome;
}

void TMatchWindow::SetRangeFromListing(const FontSet& fonts) {
    const std::int64_t top = Geometry.YPos;
    const std::int64_t left = Geometry.XPos;
    Geometry.ComputeRange(fonts.CharWidth(), fonts.RowHeight(), Rows.Count() * fonts.RowHeight(),
                          Context.MatchListing.Widths.LongestLine, Context.State.RescrollPending);
    Geometry.SetPageSteps(viewport()->width(), viewport()->height());
    SyncScrollBars();
    if (Geometry.YPos != top || Geometry.XPos != left) viewport()->update();
}

void TMatchWindow::BuildRowIndexes() {
    Rows.Build(Context.MatchListing, Side);
    Navigator.Build(Context.MatchListing, Side);
    Marks.Build(Context.MatchListing, Side);
    ChangeMarks.Clear();
    Columns.Clear();
    Summary = SummariseListing(Context.MatchListing);
    Overview->update();
    ReportView();
}

void TMatchWindow::SyncScrollBars() {
    SetBar(*horizontalScrollBar(), Geometry.XRange, Geometry.XPos, Geometry.XPage);
    SetBar(*verticalScrollBar(), Geometry.YRange, Geometry.YPos, Geometry.YPage);
    Overview->SetView(Geometry.YPos, VisibleRows());
    ReportView();
}

void TMatchWindow::ReportView() {
    const Listing& listing = Context.MatchListing;
    if (!Context.State.MatchShown() || !Context.State.ListingDone || !Rows.BuiltFor(listing)) {
        return;
    }
    const std::size_t first =
        Navigator.FirstRecordInView(listing, Side, Geometry.YPos, Geometry.YUnit);
    emit StatusChanged(StatusText(Summary, Summary.DifferenceAt(first), Context.Options));
    // A screen reader follows the view through the window's description.
    if (first < listing.Size()) {
        const std::size_t current = CurrentRecord(listing, Side, first, DescribedRecords);
        setAccessibleDescription(RowDescription(listing.Line(current), Side));
    }
}

void TMatchWindow::PlaceOverview() {
    const QRect view = viewport()->geometry();
    Overview->setGeometry(view.right() + 1, view.top(), OverviewStrip::StripWidth, view.height());
}

bool TMatchWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Frame && event->type() == QEvent::Close && Context.Guard.PassRunning()) {
        event->ignore();
        return true;
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

void TMatchWindow::paintEvent(QPaintEvent* event) {
    // Nothing to show until a pass has finished laying the listing out.
    if (!Context.State.MatchShown() || !Context.State.ListingDone) return;
    QPainter painter(viewport());
    const FontSet fonts(Context.Options, Context.State, viewport());
    if (!Rows.BuiltFor(Context.MatchListing)) BuildRowIndexes();
    if (!Geometry.RangeSet) SetRangeFromListing(fonts);
    PaintSelection(painter, Selected, Geometry.YPos, fonts.RowHeight(), event->rect(),
                   palette().color(QPalette::Highlight));
    if (Hit) painter.fillRect(HitRect(*Hit), FoundMark);
    const MarkSource marks{ChangeMarks, Summary};
    ListingRenderer(Context.MatchListing, Rows, Context.Options, Side, &marks, &Columns)
        .Paint(painter, fonts, Geometry.XPos, Geometry.YPos, event->rect());
    if (Summary.Differences() == 0) PaintIdenticalNotice(painter, fonts);
}

// One row below the listing's last row, where the view has room for it.
void TMatchWindow::PaintIdenticalNotice(QPainter& painter, const FontSet& fonts) const {
    const std::int64_t row = Rows.Count() + 1 - Geometry.YPos;
    const std::int64_t top = row * fonts.RowHeight();
    if (row < 0 || top >= viewport()->height()) return;
    painter.setFont(fonts.Font(ListingFont::Normal));
    painter.setPen(Qt::black);
    const QRect line(static_cast<int>(ListingLeft), static_cast<int>(top),
                     viewport()->width() - static_cast<int>(ListingLeft),
                     static_cast<int>(fonts.RowHeight()));
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                     IdenticalNotice(Summary, Context.Options) + u'.');
}

bool TMatchWindow::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QAbstractScrollArea::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString tip = MarkerTipAt(help->pos());
    if (tip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), tip, viewport());
    }
    return true;
}

// The tooltip of the marked line under a viewport pixel, or nothing.
QString TMatchWindow::MarkerTipAt(QPoint pixel) {
    const Listing& listing = Context.MatchListing;
    if (!Context.State.ListingDone || !Rows.BuiltFor(listing) || pixel.y() < 0) return {};
    const FontSet fonts(Context.Options, Context.State, viewport());
    const std::int64_t row = Geometry.YPos + pixel.y() / fonts.RowHeight();
    if (row >= Rows.Count()) return {};
    for (std::size_t i = Rows.FirstRecord(row); i < listing.Size(); ++i) {
        const ListingRecord& record = listing.Line(i);
        if (!Shows(Side, record.Kind)) continue;
        const QString tip = MarkerTip(listing, i, ChangeMarks.MarksOf(listing, Summary, i), Side);
        if (!tip.isEmpty() || (record.Flags & CompleteLine) != 0) return tip;
    }
    return {};
}

void TMatchWindow::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    PlaceOverview();
    Geometry.RangeSet = false;
    Context.State.RescrollPending = true;
    Geometry.SetPageSteps(viewport()->width(), viewport()->height());
    SyncScrollBars();
}

// The position lives in Geometry and changes only through scroll requests (see
// BarAction); the bars just show it.
void TMatchWindow::scrollContentsBy(int, int) {}

}  // namespace zw
