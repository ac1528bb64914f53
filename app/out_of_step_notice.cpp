#include "app/out_of_step_notice.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStatusBar>

#include "app/frame_window.h"
#include "app/match_session.h"
#include "engine/listing_summary.h"

namespace zw {

QString OutOfStepText(std::int64_t anchored, std::int64_t classic) {
    const QLocale english(QLocale::English);
    return QStringLiteral(
               "The comparison may be out of step: anchored matching lists %1 changed lines "
               "instead of %2")
        .arg(english.toString(static_cast<qlonglong>(anchored)),
             english.toString(static_cast<qlonglong>(classic)));
}

OutOfStepNotice::OutOfStepNotice(TMatchFrameWindow& frame) {
    Bar = new QWidget(frame.statusBar());
    Bar->setObjectName(QStringLiteral("OutOfStepBar"));
    auto* row = new QHBoxLayout(Bar);
    row->setContentsMargins(0, 0, 0, 0);
    Text = new QLabel(Bar);
    Text->setObjectName(QStringLiteral("OutOfStepText"));
    Button = new QPushButton(QStringLiteral("Use anchored matching"), Bar);
    Button->setObjectName(QStringLiteral("OutOfStepButton"));
    row->addWidget(Text);
    row->addWidget(Button);
    frame.statusBar()->addPermanentWidget(Bar);
    Bar->hide();
    connect(&Counting, &OutOfStepCheck::OutOfStep, this, &OutOfStepNotice::Show);
    connect(Button, &QPushButton::clicked, this, [this] {
        Hide();
        emit SwitchRequested();
    });
    QMdiArea* client = frame.MdiClient();
    connect(client, &QMdiArea::subWindowActivated, this, [this, client](QMdiSubWindow* active) {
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
    if (!LooksOutOfStep(changed, 0)) return;
    Counting.Start(session.MatchEngine, options, session.OldPath, session.NewPath, changed);
}

void OutOfStepNotice::Show(qint64 anchored, qint64 classic) {
    if (Bar == nullptr) return;
    Text->setText(OutOfStepText(anchored, classic));
    Bar->show();
}

void OutOfStepNotice::Hide() {
    if (Bar != nullptr) Bar->hide();
}

}  // namespace zw
