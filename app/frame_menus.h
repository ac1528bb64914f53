#pragma once

#include <QString>
#include <functional>

class QAction;
class QMdiArea;
class QMenu;
class QMenuBar;

namespace zw {

inline const QString kMainMenu = QStringLiteral("MainMenu");    // while no match window exists
inline const QString kMatchMenu = QStringLiteral("MatchMenu");  // while match windows exist
// The popup of "MatchMenu" that lists the match windows: "&Window".
inline constexpr int kMatchWindowList = 5;

// Builds a fresh copy of the named menu bar with every item in its initial state; each item
// issues its command identifier through onCommand. Unknown names give nullptr.
QMenuBar* LoadMenu(const QString& name, const std::function<void(int)>& onCommand);

// The item of the menu bar that issues id, or nullptr.
QAction* FindMenuItem(const QMenuBar& menu, int id);

// Appends client's list of child windows to popup each time popup opens: the active one
// checked, a choice activates that window.
void AttachWindowList(QMenu& popup, QMdiArea& client);

}  // namespace zw
