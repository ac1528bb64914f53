#pragma once

#include <QBrush>
#include <QFrame>
#include <QPen>
#include <cstddef>
#include <memory>
#include <vector>

#include "toolbar/tool_item.h"

class QHelpEvent;
class QPainter;

namespace zw {

// The strip of picture buttons along the top of the frame. It draws each button from the
// picture that its flags choose, follows the mouse while the left button is held down, and
// issues a button's command when the button is clicked. It never takes the keyboard focus.
//
// The frame places it at (0, 0) of its client area as a plain child (not in a layout), adds
// the buttons, and whenever the session changes writes each button's Enabled and Alternate
// flags through ItemFor() and then calls repaint(), which draws the whole strip before
// returning.
//
// A button's tooltip shows while the pointer rests on it, enabled or not, and none over a gap.
class TToolBar : public QFrame {
    Q_OBJECT

public:
    // A strip as wide as the screen and `height` pixels high, one-pixel border included.
    TToolBar(QWidget* parent, int height);
    ~TToolBar() override;

    // Appends a button. Its position among the items is the order of drawing and of hit
    // testing, and the index that Item() takes.
    void AddItem(std::unique_ptr<TToolItem> item);
    TToolItem& Item(std::size_t position) { return *Items.at(position); }
    std::size_t ItemCount() const { return Items.size(); }
    // The button that issues command id, or nullptr when the strip has none.
    TToolItem* ItemFor(int id) const;

    // The first button, in order, that contains the point (client coordinates), or nullptr.
    TToolItem* ItemAt(QPoint point) const;

    // A left-button press on the strip is being followed, until the next release.
    bool IsTracking() const { return Tracking; }

    // Issues the button's command as a click on it does, from the event loop; a disabled
    // button does nothing. Assistive tools press buttons this way.
    void Click(const TToolItem& item);

signals:
    // A button was clicked. Emitted from the event loop after the release has been handled
    // and the button drawn released, never from inside the mouse handling.
    void CommandIssued(int id);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void DrawItem(const TToolItem& item, QPainter& painter) const;
    void DrawEdges(QPainter& painter) const;
    void DrawNow(const TToolItem& item);
    void PostCommand(int id);
    QPoint ClientPoint(const QMouseEvent& event) const;
    void ShowToolTip(const QHelpEvent& event);

    QPen ShadowPen;                // the line just above the strip's bottom edge
    QBrush FaceBrush;              // background of the strip and face of every button
    bool Tracking = false;         // a press is being followed; Qt keeps the mouse on the strip
    TToolItem* Current = nullptr;  // the button that the last press hit, if any
    std::vector<std::unique_ptr<TToolItem>> Items;  // the buttons, in the order added
};

}  // namespace zw
