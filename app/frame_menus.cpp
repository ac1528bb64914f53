/*
 * Describes the two menu bars as static tables of popups and items and builds Qt menu bars from
 * them. Each item's action keeps its command identifier as data, which FindMenuItem matches, and
 * passes it to onCommand when triggered. The list of child windows is not in the tables:
 * AttachWindowList appends it to a popup afresh each time that popup opens.
 */
#include "app/frame_menus.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <vector>

#include "common/command_ids.h"
#include "common/command_keys.h"

namespace zw {
namespace {

// One menu entry; a Grayed entry starts disabled.
struct ItemDef {
    int Id;            // 0: a separator
    const char* Text;  // without the key: AddItem appends the command's key after a tab
    bool Grayed;
};

struct PopupDef {
    const char* Title;
    std::vector<ItemDef> Items;
};

// Shared by every separator entry; AddItem looks only at its Id.
constexpr ItemDef kSeparator{0, "", false};

// Built once, on the first call, and kept for the program's life; Close Both and Match Files start
// grayed here.
const std::vector<PopupDef>& MainMenuDef() {
    static const std::vector<PopupDef> def{
        {"&File",
         {{CM_OPENOLD, "Open &Old...", false},
          {CM_OPENNEW, "Open &New...", false},
          {CM_CLOSEBOTH, "&Close Both", true},
          kSeparator,
          {CM_EXIT, "E&xit", false}}},
        {"&Action", {{CM_MATCHFILES, "&Match Files", true}}},
        {"&Options", {{CM_CONFIGURE, "&Configure...", false}}},
        {"&Help", {{CM_HELPCONTENTS, "&Contents...", false}, {CM_ABOUT, "&About...", false}}},
    };
    return def;
}

// The popups' order counts: Window is the sixth, index 5, which is kMatchWindowList, where the
// frame attaches the window list.
const std::vector<PopupDef>& MatchMenuDef() {
    static const std::vector<PopupDef> def{
        {"&File",
         {{CM_OPENOLD, "Open &Old...", false},
          {CM_OPENNEW, "Open &New...", false},
          {CM_CLOSEBOTH, "&Close Both", false},
          {CM_RELOAD, "&Reload", false},
          kSeparator,
          {CM_SAVELISTING, "Save Listing &As...", false},
          {CM_PRINT, "&Print...", false},
          {CM_PRINTPREVIEW, "Print Pre&view...", false},
          kSeparator,
          {CM_EXIT, "E&xit", false}}},
        {"&Edit",
         {{CM_COPY, "&Copy", false},
          {CM_COPYNUMBERED, "Copy &With Line Numbers", false},
          {CM_SELECTALL, "Select &All", false},
          kSeparator,
          {CM_FIND, "&Find...", false},
          {CM_FINDNEXT, "Find &Next", false},
          {CM_FINDPREV, "Find &Previous", false},
          {CM_GOTOLINE, "&Go to Line...", false}}},
        {"&Action", {{CM_MATCHFILES, "Match Files", false}}},
        {"&View",
         {{CM_NEXTDIFF, "&Next Difference", false},
          {CM_PREVDIFF, "&Prev Difference", false},
          {CM_FIRSTDIFF, "&First Difference", false},
          {CM_LASTDIFF, "&Last Difference", false},
          kSeparator,
          {CM_NEXTMATCH, "Next Match", false},
          {CM_PREVMATCH, "Prev Match", false}}},
        {"&Options", {{CM_CONFIGURE, "Configure...", false}}},
        {"&Window",
         {{CM_TILECHILDREN, "Tile &Vertical", false},
          {CM_TILEHORIZONTAL, "Tile &Horizontal", false},
          {CM_CASCADECHILDREN, "&Cascade", false},
          {CM_ARRANGEICONS, "Arrange &Icons", false},
          {CM_CLOSECHILDREN, "C&lose All", false}}},
        {"&Help", {{CM_HELPCONTENTS, "&Contents", false}, {CM_ABOUT, "&About", false}}},
    };
    return def;
}

void AddItem(QMenu& popup, const ItemDef& item, const std::function<void(int)>& onCommand) {
    if (item.Id == 0) {
        popup.addSeparator();
        return;
    }
    QString text = QString::fromLatin1(item.Text);
    const std::string_view key = KeyOf(item.Id);
    // Menus write a key's parts joined by '-' ("Ctrl-N"), as they always have.
    if (!key.empty()) {
        // For example "Open &New..." with the key "Ctrl+N" becomes "Open &New...\tCtrl-N".
        text += u'\t' + QString::fromLatin1(key.data(), qsizetype(key.size())).replace(u'+', u'-');
    }
    QAction* action = popup.addAction(text);
    // This identifier is what FindMenuItem matches when looking an item up.
    action->setData(item.Id);
    action->setEnabled(!item.Grayed);
    const int id = item.Id;
    // onCommand is captured by copy, so the action keeps its own callback after the caller's
    // std::function is gone; with the action as context the connection ends when the action is
    // deleted.
    QObject::connect(action, &QAction::triggered, action, [onCommand, id] { onCommand(id); });
}

// Marks the entries of a window list, so the next opening can take them away again.
constexpr const char* kWindowListEntry = "zwWindowListEntry";

void RebuildWindowList(QMenu& popup, QMdiArea& client) {
    for (QAction* action : popup.actions()) {
        // Removes the entries, separator included, added by the previous opening; the table's own
        // items carry no such property and stay.
        if (action->property(kWindowListEntry).toBool()) delete action;
    }
    const QList<QMdiSubWindow*> windows = client.subWindowList();
    // With no child windows nothing is added, not even the separator.
    if (windows.isEmpty()) return;
    popup.addSeparator()->setProperty(kWindowListEntry, true);
    int number = 1;
    for (QMdiSubWindow* window : windows) {
        // Entries are numbered from 1 with the number as mnemonic: the second window titled
        // "a.txt" reads "&2 a.txt".
        const QString text = QStringLiteral("&%1 %2").arg(number++).arg(window->windowTitle());
        QAction* action = popup.addAction(text);
        action->setProperty(kWindowListEntry, true);
        action->setCheckable(true);
        action->setChecked(window == client.currentSubWindow());
        QObject::connect(action, &QAction::triggered, &client,
                         [&client, target = QPointer<QMdiSubWindow>(window)] {
                             if (target) client.setActiveSubWindow(target);
                         });
    }
}

}  // namespace

QMenuBar* LoadMenu(const QString& name, const std::function<void(int)>& onCommand) {
    // Only the two known names give a table; any other name gives nullptr.
    const std::vector<PopupDef>* def = name == kMainMenu    ? &MainMenuDef()
                                       : name == kMatchMenu ? &MatchMenuDef()
                                                            : nullptr;
    if (def == nullptr) return nullptr;
    // The bar has no parent, so it belongs to the caller; the frame hands it to setMenuBar.
    auto* bar = new QMenuBar;
    for (const PopupDef& popupDef : *def) {
        QMenu* popup = bar->addMenu(QString::fromLatin1(popupDef.Title));
        for (const ItemDef& item : popupDef.Items) AddItem(*popup, item, onCommand);
    }
    return bar;
}

QAction* FindMenuItem(const QMenuBar& menu, int id) {
    for (const QAction* popupAction : menu.actions()) {
        // Top-level actions without a popup are skipped; only items one level down are searched,
        // and the first match wins.
        const QMenu* popup = popupAction->menu();
        if (popup == nullptr) continue;
        for (QAction* action : popup->actions()) {
            if (!action->isSeparator() && action->data().toInt() == id) return action;
        }
    }
    return nullptr;
}

void AttachWindowList(QMenu& popup, QMdiArea& client) {
    // With the client as context the connection ends when the client is destroyed; rebuilding on
    // every opening keeps the list current with windows opened, closed or retitled since.
    QObject::connect(&popup, &QMenu::aboutToShow, &client,
                     [&popup, &client] { RebuildWindowList(popup, client); });
}

}  // namespace zw
