#include "matchwin/cancel_dialog.h"

#include <QLabel>
#include <QPushButton>

#include "layout/dialog_units.h"

namespace zw {

TCancelDialog::TCancelDialog(QWidget* owner, SessionState& state)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      State(state) {
    State.CancelDialogClosed = false;
    setModal(false);
    setWindowTitle(QString());
    createControls();
    placeOverOwner(owner);
}

void TCancelDialog::createControls() {
    const DialogUnits units(fontMetrics());
    setFixedSize(units.Size(127, 53));
    auto* caption = new QLabel(tr("Matching Files"), this);
    caption->setAlignment(Qt::AlignCenter);
    caption->setGeometry(units.Rect(2, 8, 129, 8).adjusted(0, 0, 0, units.CharHeight() / 2));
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

void TCancelDialog::ShutDownWindow() {
    if (!State.CancelDialogClosed) done(QDialog::Accepted);
}

void TCancelDialog::done(int result) {
    State.CancelDialogClosed = true;
    QDialog::done(result);
}

}  // namespace zw
