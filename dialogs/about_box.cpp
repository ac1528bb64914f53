#include "dialogs/about_box.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace zw {

namespace {

// Lays controls out in dialog units, which scale with the dialog's font: a horizontal unit is
// a quarter of the average character width, a vertical unit an eighth of the character height.
class DialogUnits {
public:
    explicit DialogUnits(const QFontMetrics& metrics)
        : charWidth_(metrics.horizontalAdvance(
                         QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
                     52.0),
          charHeight_(metrics.height()) {}

    QRect Rect(int x, int y, int width, int height) const {
        return QRect(X(x), Y(y), X(width), Y(height));
    }
    QSize Size(int width, int height) const { return QSize(X(width), Y(height)); }

private:
    int X(int units) const { return qRound(units * charWidth_ / 4.0); }
    int Y(int units) const { return qRound(units * charHeight_ / 8.0); }

    double charWidth_;
    int charHeight_;
};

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
    label->setGeometry(QRect(units.Rect(10, 10, 18, 20).topLeft(), picture.size()));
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
