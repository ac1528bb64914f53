/*
 * Adds a Recent Comparisons submenu to whichever File popup holds Exit, again each time the frame
 * loads a menu, and refills it from the shared pair list whenever it opens. Items get number keys,
 * are grayed when a file is gone, and open their pair through the stored callback. Remove Missing
 * Pairs edits the shared list in place, and the next opening shows the result.
 */
#include "app/recent_menu.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <utility>

#include "app/frame_menus.h"
#include "app/frame_window.h"
#include "common/command_ids.h"

namespace zw {
namespace {

// Wide enough for two names with some of their folders; longer texts lose their middle.
constexpr int TextWidthInCharacters = 70;

// Paths are kept as local file-name bytes, so decodeName turns them into display text.
QString PathText(const std::string& path) { return QFile::decodeName(path.c_str()); }

bool BothThere(const RecentPair& pair) {
    return QFileInfo(PathText(pair.OldPath)).isFile() && QFileInfo(PathText(pair.NewPath)).isFile();
}

QString PairText(const QMenu& menu, const RecentPair& pair) {
    const QFontMetrics metrics(menu.font());
    // Each path gets half of 70 average characters; at 7 pixels a character that is 245 pixels
    // apiece.
    const int half = metrics.averageCharWidth() * TextWidthInCharacters / 2;
    const auto shortened = [&](const std::string& path) {
        return metrics.elidedText(PathText(path), Qt::ElideMiddle, half);
    };
    // An ampersand in a name is shown, not taken as a menu key.
    QString text = shortened(pair.OldPath) + QStringLiteral("  \u2194  ") + shortened(pair.NewPath);
    return text.replace(u'&', QStringLiteral("&&"));
}

}  // namespace

RecentMenu::RecentMenu(TMatchFrameWindow& frame, std::vector<RecentPair>& recent, Open open)
    : QObject(&frame), Frame(frame), Recent(recent), OpenPair(std::move(open)) {
    connect(&Frame, &TMatchFrameWindow::MenuLoaded, this, &RecentMenu::Attach);
    // Attaches at once to the menu already shown; the signal covers menus loaded later.
    Attach();
}

// Put into the File popup just above the separator before Exit.
void RecentMenu::Attach() {
    QAction* exit = FindMenuItem(*Frame.menuBar(), CM_EXIT);
    if (exit == nullptr) return;
    auto* popup = qobject_cast<QMenu*>(exit->parent());
    if (popup == nullptr) return;
    const QList<QAction*> items = popup->actions();
    const qsizetype at = items.indexOf(exit);
    // Inserting before the separator that precedes Exit puts the submenu above it; without one it
    // goes straight before Exit.
    QAction* before = at > 0 && items[at - 1]->isSeparator() ? items[at - 1] : exit;
    auto* menu = new QMenu(QStringLiteral("Recent Co&mparisons"), popup);
    popup->insertMenu(before, menu);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { Fill(*menu); });
    Fill(*menu);
}

void RecentMenu::Fill(QMenu& menu) {
    // Clearing first means refilling on every show leaves no duplicate items.
    menu.clear();
    bool anyMissing = false;
    int number = 1;
    for (const RecentPair& pair : Recent) {
        // Items 1 to 9 take their digit as access key, and item 10 takes 0 while showing "10".
        const QString key =
            number < 10 ? QStringLiteral("&%1 ").arg(number) : QStringLiteral("1&0 ");
        QAction* item = menu.addAction(key + PairText(menu, pair));
        ++number;
        item->setEnabled(BothThere(pair));
        anyMissing = anyMissing || !item->isEnabled();
        // The pair is captured by value, so the item opens the same files even if the list changes
        // before it is chosen.
        connect(item, &QAction::triggered, this, [this, pair] { OpenPair(pair); });
    }
    if (Recent.empty()) menu.addAction(QStringLiteral("(none)"))->setEnabled(false);
    menu.addSeparator();
    QAction* remove = menu.addAction(QStringLiteral("&Remove Missing Pairs"));
    remove->setData(CM_CLEARRECENT);
    remove->setEnabled(anyMissing);
    connect(remove, &QAction::triggered, this, [this] {
        // The open menu is not refilled here; the next aboutToShow rebuilds it from the shortened
        // list.
        std::erase_if(Recent, [](const RecentPair& pair) { return !BothThere(pair); });
    });
}

}  // namespace zw
