/*
 * Builds the About box from fixed rectangles in dialog units, which DialogUnits turns into pixels
 * for the box's current font. Each helper adds one child (icon, line or OK button) to the box, and
 * the two texts are the only children allowed to grow past their template area, up to their size
 * hint.
 */
#include "dialogs/about_box.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "layout/dialog_units.h"

namespace zw {

namespace {

// A label placed in its template area, widened when the font needs more room for its text.
void PlaceLabel(QLabel* label, QRect area) {
    area.setWidth(qMax(area.width(), label->sizeHint().width()));
    area.setHeight(qMax(area.height(), label->sizeHint().height()));
    label->setGeometry(area);
}

void AddIcon(QDialog* box, const DialogUnits& units, const QString& icon) {
    QPixmap picture(icon);
    if (picture.isNull()) return;
    auto* label = new QLabel(box);
    label->setPixmap(picture);
    // Shown at the picture's own pixel size, not scaled to dialog units; only its top-left corner
    // follows the font.
    label->setGeometry(QRect(units.Point(10, 10), picture.size()));
}

// The black line, one unit high, across the whole box.
void AddLine(QDialog* box, const DialogUnits& units) {
    auto* line = new QWidget(box);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, Qt::black);
    line->setPalette(palette);
    line->setAutoFillBackground(true);
    line->setGeometry(units.Rect(0, 74, 170, 1));
}

void AddOkButton(QDialog* box, const DialogUnits& units) {
    auto* ok = new QPushButton(QStringLiteral("OK"), box);
    // As the default button it is what Enter presses, which ends the box through accept.
    ok->setDefault(true);
    ok->setGeometry(units.Rect(73, 149, 24, 14));
    QObject::connect(ok, &QPushButton::clicked, box, &QDialog::accept);
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent, const QString& icon)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("About Zwilline"));
    DialogUnits units(fontMetrics());
    // Fixed in dialog units, so the box scales with the font but cannot be resized.
    setFixedSize(units.Size(170, 169));
    AddIcon(this, units, icon);
    PlaceLabel(new QLabel(QStringLiteral("Zwilline (tm)"), this), units.Rect(42, 13, 52, 8));
    PlaceLabel(new QLabel(QStringLiteral("Version 1.01b"), this), units.Rect(42, 27, 52, 8));
    AddLine(this, units);
    AddOkButton(this, units);
}

void RunAboutBox(QWidget* parent) {
    TAboutBox box(parent);
    box.exec();
}

}  // namespace zw
