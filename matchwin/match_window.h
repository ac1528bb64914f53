#pragma once

#include <QAbstractScrollArea>
#include <QString>
#include <cstdint>

#include "app/session_state.h"
#include "engine/engine.h"
#include "engine/listing.h"
#include "engine/settings.h"
#include "matchwin/listing_rows.h"
#include "matchwin/match_geometry.h"
#include "matchwin/match_run.h"

class QMdiArea;
class QMdiSubWindow;

namespace zw {

class FontSet;

// The process-wide things a match window works with, all owned at the application level.
struct MatchContext {
    Engine& MatchEngine;
    Listing& MatchListing;
    Settings& Options;
    SessionState& State;
    MatchRunGuard& Guard;
};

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
class TMatchWindow : public QAbstractScrollArea {
    Q_OBJECT
public:
    TMatchWindow(MatchContext context, MatchSide side, const QString& title, QMdiArea& area);

    // Runs the match pass behind the cancel dialog (owned by the MDI area's window), lays
    // out the listing and sets the scroll range from it.
    MatchOutcome SetupWindow();

    QMdiSubWindow* SubWindow() const { return Frame; }
    const MatchGeometry& Scroller() const { return Geometry; }

    const MatchSide Side;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    std::int16_t MatchPass(ProgressCheck& progress);
    MatchOutcome Outcome(std::int16_t result) const;
    void SetRangeFromListing(const FontSet& fonts);
    void SyncScrollBars();

    MatchContext Context;
    QMdiSubWindow* Frame = nullptr;  // owns this window
    MatchGeometry Geometry;
    ListingRows Rows;
    bool SyncingBars = false;  // the bars are being set from Geometry, not by the user
};

}  // namespace zw
