#include "matchwin/cancel_dialog.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace zw {
namespace {

// The box is laid out in dialog units: a quarter of the average character width across,
// an eighth of the character height down.
struct DialogUnits {
    explicit DialogUnits(const QFontMetrics& metrics)
        : X(metrics.averageCharWidth()), Y(metrics.height()) {}
    QRect Rect(int x, int y, int width, int height) const {
        return QRect(x * X / 4, y * Y / 8, width * X / 4, height * Y / 8);
    }
    int X;
    int Y;
};

}  // namespace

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
    setFixedSize(units.Rect(0, 0, 127, 53).size());
    auto* caption = new QLabel(tr("Matching Files"), this);
    caption->setAlignment(Qt::AlignCenter);
    caption->setGeometry(units.Rect(2, 8, 129, 8).adjusted(0, 0, 0, units.Y / 2));
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setGeometry(units.Rect(46, 36, 36, 14));
    cancel->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TCancelDialog::placeOverOwner(QWidget* owner) {
    if (owner == nullptr) return;
    const DialogUnits units(fontMetrics());
    move(owner->mapToGlobal(units.Rect(56, 42, 0, 0).topLeft()));
}

void TCancelDialog::ShutDownWindow() {
    if (!State.CancelDialogClosed) done(QDialog::Accepted);
}

void TCancelDialog::done(int result) {
    State.CancelDialogClosed = true;
    QDialog::done(result);
}

}  // namespace zw
