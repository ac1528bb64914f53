#include "tool_bar.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>

#include "toolbar/tool_bar_accessible.h"

namespace zw {
namespace {

const QColor LightGray(192, 192, 192);

int ScreenWidth(const QWidget* parent) {
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 0;
}

// A disabled button without a grey picture is shown through its face: each pixel ANDed
// with the face colour, so white turns light grey and the dark lines stay.
QImage MergedWithFace(const QPixmap& bitmap, QColor face) {
    QImage merged = bitmap.toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb mask = face.rgb();
    for (int y = 0; y < merged.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(merged.scanLine(y));
        for (int x = 0; x < merged.width(); ++x) line[x] &= mask;
    }
    return merged;
}

}  // namespace

TToolBar::TToolBar(QWidget* parent, int height)
    : QFrame(parent),
      ShadowPen(QGuiApplication::palette().color(QPalette::Dark), 1),
      FaceBrush(LightGray) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, FaceBrush.color());
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, ScreenWidth(parent), height);
    setAccessibleName(QStringLiteral("Toolbar"));
    QAccessible::installFactory(ToolBarAccessibleFactory);  // a second install is ignored
}

TToolBar::~TToolBar() = default;

void TToolBar::AddItem(std::unique_ptr<TToolItem> item) { Items.push_back(std::move(item)); }

TToolItem* TToolBar::ItemFor(int id) const {
    for (const auto& item : Items) {
        if (item->Id == id) return item.get();
    }
    return nullptr;
}

TToolItem* TToolBar::ItemAt(QPoint point) const {
    for (const auto& item : Items) {
        if (Contains(*item, point)) return item.get();
    }
    return nullptr;
}

bool TToolBar::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QFrame::event(event);
    ShowToolTip(*static_cast<QHelpEvent*>(event));
    return true;
}

// Hit testing here takes disabled buttons too: a grey button is where a user asks what it is.
void TToolBar::ShowToolTip(const QHelpEvent& event) {
    const QPoint offset = contentsRect().topLeft();
    for (const auto& item : Items) {
        if (!item->Rect.contains(event.pos() - offset) || item->ToolTip.isEmpty()) continue;
        QToolTip::showText(event.globalPos(), item->ToolTip, this, item->Rect.translated(offset));
        return;
    }
    QToolTip::hideText();
}

void TToolBar::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.translate(contentsRect().topLeft());
    DrawEdges(painter);
    for (const auto& item : Items) DrawItem(*item, painter);
}

// A white line along the top and a black one along the bottom, with a shadow above it: the
// strip stands out from the frame's menu above and the documents below.
void TToolBar::DrawEdges(QPainter& painter) const {
    const int width = contentsRect().width();
    const int height = contentsRect().height();
    painter.fillRect(QRect(0, height - 1, width, 1), Qt::black);
    painter.fillRect(QRect(0, 0, width, 1), Qt::white);
    painter.fillRect(QRect(0, height - 2, width, 1), ShadowPen.color());
}

void TToolBar::DrawItem(const TToolItem& item, QPainter& painter) const {
    painter.fillRect(item.Rect, FaceBrush);
    const QPixmap* bitmap = ChooseBitmap(item);
    if (!bitmap) return;
    // A picture covers the button; one drawn for the screen's ratio maps pixel for pixel.
    if (item.Enabled) {
        painter.drawPixmap(item.Rect, *bitmap);
    } else {
        painter.drawImage(item.Rect, MergedWithFace(*bitmap, FaceBrush.color()));
    }
}

// Redraws one button before returning, so the press feedback does not wait for the event loop.
void TToolBar::DrawNow(const TToolItem& item) {
    repaint(item.Rect.translated(contentsRect().topLeft()));
}

void TToolBar::Click(const TToolItem& item) {
    if (item.Enabled) PostCommand(item.Id);
}

void TToolBar::PostCommand(int id) {
    QMetaObject::invokeMethod(
        this, [this, id] { emit CommandIssued(id); }, Qt::QueuedConnection);
}

QPoint TToolBar::ClientPoint(const QMouseEvent& event) const {
    return event.position().toPoint() - contentsRect().topLeft();
}

// A press anywhere on the strip starts tracking, even on a gap or a disabled button; Qt's
// implicit grab then brings every move and the release here until the button goes up.
void TToolBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QFrame::mousePressEvent(event);
    Current = ItemAt(ClientPoint(*event));
    if (Current) {
        Current->Pressed = true;
        DrawNow(*Current);
    }
    Tracking = true;
}

// The pressed button pops up while the pointer is off it and goes down again when it returns.
void TToolBar::mouseMoveEvent(QMouseEvent* event) {
    if (!Tracking || !Current) return;
    const bool inside = Contains(*Current, ClientPoint(*event));
    if (inside != Current->Pressed) {
        Current->Pressed = inside;
        DrawNow(*Current);
    }
}

void TToolBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QFrame::mouseReleaseEvent(event);
    const QPoint point = ClientPoint(*event);
    for (const auto& item : Items) {
        if (!item->Pressed) continue;
        item->Pressed = false;
        DrawNow(*item);
        if (Contains(*item, point)) PostCommand(item->Id);
    }
    Tracking = false;
}

}  // namespace zw
