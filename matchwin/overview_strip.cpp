/*
 * A fixed-width widget that paints the marks OverviewMarks gives for the widget's current height,
 * plus a frame around the rows in view. It turns left-button presses and drags into RowRequested
 * signals. The marks object is held by reference and must outlive the strip. SetView repaints only
 * when top or visible changes.
 */
#include "matchwin/overview_strip.h"

#include <QMouseEvent>
#include <QPainter>

#include "matchwin/overview_marks.h"
#include "matchwin/overview_renderer.h"

namespace zw {

OverviewStrip::OverviewStrip(OverviewMarks& marks, QWidget* parent)
    : QWidget(parent), marks_(marks) {
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setFixedWidth(StripWidth);
}

void OverviewStrip::SetView(Row top, Row visible) {
    if (top == top_ && visible == visible_) return;
    top_ = top;
    visible_ = visible;
    update();
}

void OverviewStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const OverviewPicture picture{marks_.PixelMarks(height()), marks_.Rows(), top_, visible_};
    OverviewRenderer().Paint(painter, rect(), picture);
}

void OverviewStrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    // Forgets the last request so that a press always emits, even on the row where a previous drag
    // ended.
    lastRequest_ = -1;
    RequestRowAt(event->position().toPoint().y());
}

void OverviewStrip::mouseMoveEvent(QMouseEvent* event) {
    if ((event->buttons() & Qt::LeftButton) != 0) RequestRowAt(event->position().toPoint().y());
}

void OverviewStrip::RequestRowAt(int y) {
    if (marks_.Rows() == 0) return;
    // The y is mapped through the strip's own height, the same scale the marks are painted with.
    const Row row = OverviewScale{marks_.Rows(), height()}.RowAt(y);
    // During a drag, a signal is sent only when the pointer reaches a different row.
    if (row == lastRequest_) return;
    lastRequest_ = row;
    emit RowRequested(row);
}

}  // namespace zw
