/*
 * Builds the progress box's label, bar and Cancel button from dialog units of its own font, and
 * keeps the shared CancelDialogClosed flag in step with the box. Cancel's reject and
 * ShutDownWindow's accept both end in the overridden done(), which sets the flag before QDialog
 * closes the box. ShowPass, ShowKeyPass and ShowShare only rewrite the caption or move the bar.
 */
#include "matchwin/cancel_dialog.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "layout/dialog_units.h"

namespace zw {

namespace {
constexpr int BarSteps = 1000;
}  // namespace

TCancelDialog::TCancelDialog(QWidget* owner, SessionState& state)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      State(state) {
    // The flag lives in shared state, so it is cleared here for this box before anything can close
    // it.
    State.CancelDialogClosed = false;
    setModal(false);
    setWindowTitle(QString());
    createControls();
    placeOverOwner(owner);
}

void TCancelDialog::createControls() {
    const DialogUnits units(fontMetrics());
    setFixedSize(units.Size(127, 53));
    Caption = new QLabel(tr("Matching Files"), this);
    Caption->setAlignment(Qt::AlignCenter);
    // Half a character height is added to the label's bottom edge.
    Caption->setGeometry(units.Rect(2, 8, 129, 8).adjusted(0, 0, 0, units.CharHeight() / 2));
    Bar = new QProgressBar(this);
    Bar->setRange(0, BarSteps);
    Bar->setTextVisible(false);
    Bar->setGeometry(units.Rect(8, 22, 111, 8));
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setGeometry(units.Rect(46, 36, 36, 14));
    cancel->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TCancelDialog::placeOverOwner(QWidget* owner) {
    if (owner == nullptr) return;
    const DialogUnits units(fontMetrics());
    move(owner->mapToGlobal(units.Point(56, 42)));
}

void TCancelDialog::ShowPass(int pass, int passes) {
    if (passes < 2) return;
    Caption->setText(tr("Matching Files (%1 of %2)").arg(pass).arg(passes));
}

void TCancelDialog::ShowKeyPass() { Caption->setText(tr("Reading Files")); }

// In steps of a thousandth, as a QProgressBar's int range cannot hold the line counts or the
// sizes of two large files.
void TCancelDialog::ShowShare(std::int64_t done, std::int64_t total) {
    // done 3 of total 4 gives 3000 / 4 = 750 of 1000 steps; a total of zero or less leaves the bar
    // empty.
    Bar->setValue(total > 0 ? static_cast<int>(done * BarSteps / total) : 0);
}

void TCancelDialog::ShutDownWindow() {
    // Once the flag is set the box is already closed, so it is not closed a second time.
    if (!State.CancelDialogClosed) done(QDialog::Accepted);
}

void TCancelDialog::done(int result) {
    State.CancelDialogClosed = true;
    QDialog::done(result);
}

}  // namespace zw
