/*
 * Exposes the drawn buttons of a TToolBar to Qt accessibility. The factory wraps a TToolBar in
 * ToolBarAccessible, which reports one child per item and builds a ToolButtonAccessible for each
 * position on first request, registering it with QAccessible and keeping its id until the strip's
 * interface is destroyed. Each button interface reads its item through the bar by position on
 * every call, so flags the frame writes show up without any notification. The Press action goes
 * through TToolBar::Click, as a mouse click would.
 */
#include "toolbar/tool_bar_accessible.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <vector>

#include "toolbar/tool_bar.h"

namespace zw {
namespace {

// One button, found by its position on the strip; it lives as long as the strip's interface.
class ToolButtonAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ToolButtonAccessible(TToolBar& bar, std::size_t position) : Bar(&bar), Position(position) {}

    // QPointer turns null once the strip is deleted, so a button outliving it reports invalid
    // instead of reading a freed bar.
    bool isValid() const override { return Bar != nullptr && Position < Bar->ItemCount(); }
    // The button is drawn, not a widget, so there is no QObject behind it.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        const QAccessibleInterface* strip = parent();
        return strip != nullptr ? strip->window() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(Bar.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::Button; }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) return Item().Name;
        if (kind == QAccessible::Description) return Item().ToolTip;
        return {};
    }
    QRect rect() const override {
        // Item rectangles are offset by the contents rectangle's top-left, then mapped to the
        // screen: a Rect at (10, 0) with contents starting at (1, 1) becomes (11, 1) before
        // mapToGlobal.
        const QRect local = Item().Rect.translated(Bar->contentsRect().topLeft());
        return QRect(Bar->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.disabled = !Item().Enabled;
        state.pressed = Item().Pressed;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction()) Bar->Click(Item());
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    const TToolItem& Item() const { return Bar->Item(Position); }

    QPointer<TToolBar> Bar;
    std::size_t Position;
};

class ToolBarAccessible : public QAccessibleWidget {
public:
    explicit ToolBarAccessible(TToolBar& bar) : QAccessibleWidget(&bar, QAccessible::ToolBar) {}
    ~ToolBarAccessible() override {
        // Only registered ids are kept, so each button interface is freed here exactly once.
        for (QAccessible::Id id : Children) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return static_cast<int>(Bar().ItemCount()); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        // Created on first use and registered, so the same button always gets the same one.
        for (auto position = Children.size(); position <= std::size_t(index); ++position) {
            Children.push_back(QAccessible::registerAccessibleInterface(
                new ToolButtonAccessible(Bar(), position)));
        }
        return QAccessible::accessibleInterface(Children[std::size_t(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < childCount(); ++i) {
            // Matches by pointer; calling child(i) creates any interface not yet made.
            if (this->child(i) == child) return i;
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i) {
            // Both sides are screen coordinates, and the first button in strip order that contains
            // the point wins.
            if (child(i)->rect().contains(x, y)) return child(i);
        }
        return nullptr;
    }

private:
    TToolBar& Bar() const { return *static_cast<TToolBar*>(widget()); }

    mutable std::vector<QAccessible::Id> Children;  // by position on the strip
};

}  // namespace

QAccessibleInterface* ToolBarAccessibleFactory(const QString&, QObject* object) {
    auto* bar = qobject_cast<TToolBar*>(object);
    return bar != nullptr ? new ToolBarAccessible(*bar) : nullptr;
}

}  // namespace zw
