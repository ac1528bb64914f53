/*
 * Builds the out-of-step bar in the frame's bottom toolbar area, hidden until the check reports.
 * ComparisonListed starts a background count after a classic listing. The check's OutOfStep signal
 * shows the bar. A new comparison, an emptied client area or the button hides it. InStep is not
 * connected, so it leaves the bar as it is.
 */
#include "app/out_of_step_notice.h"

#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolBar>

#include "app/frame_window.h"
#include "app/match_session.h"
#include "engine/listing_summary.h"

namespace zw {

QString OutOfStepText(std::int64_t anchored, std::int64_t classic) {
    // A fixed English locale groups digits with commas whatever the user's locale, so 17863 shows
    // as 17,863.
    const QLocale english(QLocale::English);
    return QStringLiteral(
               "The comparison may be out of step: anchored matching lists %1 changed lines "
               "instead of %2")
        .arg(english.toString(static_cast<qlonglong>(anchored)),
             english.toString(static_cast<qlonglong>(classic)));
}

OutOfStepNotice::OutOfStepNotice(TMatchFrameWindow& frame) {
    auto* bar = new QToolBar(&frame);
    bar->setObjectName(QStringLiteral("OutOfStepBar"));
    bar->setMovable(false);
    bar->setFloatable(false);
    // With its toggle action hidden, the bar cannot be switched on by the user, only by Show.
    bar->toggleViewAction()->setVisible(false);
    Text = new QLabel(bar);
    Text->setObjectName(QStringLiteral("OutOfStepText"));
    Text->setContentsMargins(6, 0, 12, 0);
    Button = new QPushButton(QStringLiteral("Use anchored matching"), bar);
    Button->setObjectName(QStringLiteral("OutOfStepButton"));
    bar->addWidget(Text);
    bar->addWidget(Button);
    frame.addToolBar(Qt::BottomToolBarArea, bar);
    bar->hide();
    Bar = bar;
    connect(&Counting, &OutOfStepCheck::OutOfStep, this, &OutOfStepNotice::Show);
    connect(Button, &QPushButton::clicked, this, [this] {
        Hide();
        emit SwitchRequested();
    });
    QMdiArea* client = frame.MdiClient();
    Client = client;
    connect(client, &QMdiArea::subWindowActivated, this, [this, client](QMdiSubWindow* active) {
        // A null active window with no windows left means the last one closed; null alone also
        // occurs when focus leaves the area.
        if (active == nullptr && client->subWindowList().isEmpty()) ComparisonStarting();
    });
}

OutOfStepNotice::~OutOfStepNotice() { Counting.Cancel(); }

void OutOfStepNotice::ComparisonStarting() {
    Counting.Cancel();
    Hide();
}

// Only a classic listing that differs is checked: the anchored one cannot mark fewer
// lines than none.
void OutOfStepNotice::ComparisonListed(const MatchSession& session, const Settings& options) {
    if (options.Anchored != 0) return;
    const ListingSummary summary = SummariseListing(session.MatchListing);
    const std::int64_t changed = summary.Deleted + summary.Added;
    // LooksOutOfStep(changed, 0) holds only when changed is at least 100, so smaller listings
    // never start a count.
    if (!LooksOutOfStep(changed, 0)) return;
    Counting.Start(session.MatchEngine, options, session.OldPath, session.NewPath, changed);
}

// The bar takes its height from the client area; match windows that reached the bottom of
// the area are shortened to stay whole in it.
void OutOfStepNotice::Show(qint64 anchored, qint64 classic) {
    // The QPointers become null once the frame deletes the bar or the client.
    if (Bar == nullptr || Client == nullptr) return;
    Text->setText(OutOfStepText(anchored, classic));
    Bar->show();
    // Activating the layout now shrinks the viewport by the bar's height before it is measured
    // below.
    Bar->parentWidget()->layout()->activate();
    const int bottom = Client->viewport()->height();
    for (QMdiSubWindow* window : Client->subWindowList()) {
        const QRect place = window->geometry();
        // Only windows that pass the new bottom and start in the upper half are cut: with bottom
        // 600, a window at top 0 becomes 600 tall, one at top 350 is left.
        if (place.bottom() >= bottom && place.top() < bottom / 2) {
            window->resize(place.width(), bottom - place.top());
        }
    }
}

void OutOfStepNotice::Hide() {
    if (Bar != nullptr) Bar->hide();
}

}  // namespace zw
