#pragma once

#include <QWidget>
#include <cstdint>

#include "engine/listing_geometry.h"

namespace zw {

class OverviewMarks;

// The narrow strip beside a match window's vertical scroll bar: the whole listing of the
// window scaled to the strip's height, drawn by OverviewRenderer. A click or a drag with
// the left button asks for the row under the pointer to be centred in the window.
class OverviewStrip : public QWidget {
    Q_OBJECT
public:
    static constexpr int StripWidth = 12;  // pixels

    OverviewStrip(OverviewMarks& marks, QWidget* parent);

    // The rows in view, framed on the strip.
    void SetView(Row top, Row visible);
    QSize sizeHint() const override { return {StripWidth, 0}; }

signals:
    void RowRequested(qint64 row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void RequestRowAt(int y);

    OverviewMarks& marks_;
    Row top_ = 0;
    Row visible_ = 0;
    Row lastRequest_ = -1;  // the row asked for last: a drag asks again only when it changes
};

}  // namespace zw
