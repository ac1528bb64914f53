#include "emblem.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>
#include <array>

namespace zw::maker {
namespace {

const QColor OldInk(128, 0, 0);
const QColor NewInk(0, 128, 0);
const QColor Fold(192, 192, 192);
const QColor PageShadow(128, 128, 128);

constexpr int PageWidth = 19;
constexpr int PageHeight = 24;
constexpr int Ear = 5;

// Where each line of text ends, as a share of the full line: ragged like real text.
constexpr std::array<double, 9> LineLengths{1.0, 0.85, 1.0, 0.55, 0.9, 1.0, 0.7, 0.95, 0.4};

// The outline runs through the middle of its pixels, as a one-pixel pen covers them, so that
// the shape keeps its pixels when the drawing is scaled and smoothed.
void DrawPageShape(QPainter& painter, QRect page) {
    const double l = page.left() + 0.5, t = page.top() + 0.5;
    const double r = page.right() + 0.5, b = page.bottom() + 0.5;
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawPolygon(QPolygonF({{l, t}, {r - Ear, t}, {r, t + Ear}, {r, b}, {l, b}}));
    painter.setBrush(Fold);
    painter.drawPolygon(QPolygonF({{r - Ear, t}, {r - Ear, t + Ear}, {r, t + Ear}}));
}

void DrawPageText(QPainter& painter, QRect page, QColor ink) {
    const int left = page.left() + 3;
    const int full = page.width() - 6;
    int row = 0;
    for (int y = page.top() + 3; y < page.bottom() - 1; y += 2, ++row) {
        // Lines beside the folded corner stop short of it.
        const int room = y <= page.top() + Ear + 1 ? full - Ear - 1 : full;
        const int length = static_cast<int>(room * LineLengths[row % LineLengths.size()] + 0.5);
        painter.fillRect(QRect(left, y, length, 1), ink);
    }
}

void DrawPage(QPainter& painter, QRect page, QColor ink) {
    painter.fillRect(QRect(page.left() + 2, page.bottom() + 1, page.width() - 1, 1), PageShadow);
    painter.fillRect(QRect(page.right() + 1, page.top() + 2, 1, page.height() - 1), PageShadow);
    DrawPageShape(painter, page);
    DrawPageText(painter, page, ink);
}

// The largest bold face that fits the name into the given width.
QFont NameFont(const QString& name, int width) {
    QFont font("DejaVu Sans");
    font.setBold(true);
    for (int pixels = 40; pixels > 8; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).horizontalAdvance(name) <= width) break;
    }
    return font;
}

}  // namespace

QImage DrawIcon() { return DrawIconAt(IconSize); }

QImage DrawIconAt(int size) {
    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    if (size != IconSize) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(double(size) / IconSize, double(size) / IconSize);
    }
    DrawPage(painter, QRect(2, 1, PageWidth, PageHeight), OldInk);
    DrawPage(painter, QRect(10, 6, PageWidth, PageHeight), NewInk);
    return icon;
}

QImage DrawSplash() {
    QImage splash(SplashWidth, SplashHeight, QImage::Format_RGB32);
    splash.fill(Qt::white);
    QPainter painter(&splash);
    const QRect emblem(8, (SplashHeight - 2 * IconSize) / 2, 2 * IconSize, 2 * IconSize);
    painter.drawImage(emblem, DrawIcon());

    const QString name = "Zwilline";
    const QRect text(emblem.right() + 10, 0, SplashWidth - emblem.right() - 18, SplashHeight);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(NameFont(name, text.width()));
    painter.setPen(Qt::black);
    QRect drawn = painter.boundingRect(text, Qt::AlignCenter, name);
    painter.drawText(text, Qt::AlignCenter, name);

    // A rule under the name in the two inks of the listing: removed, then added.
    const int ruleY = drawn.bottom() + 2;
    const int half = drawn.width() / 2;
    painter.fillRect(QRect(drawn.left(), ruleY, half, 2), OldInk);
    painter.fillRect(QRect(drawn.left() + half, ruleY, drawn.width() - half, 2), NewInk);
    return splash;
}

}  // namespace zw::maker
