#pragma once

#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <memory>

#include "app/command_table.h"
#include "common/session_state.h"
#include "engine/settings.h"

class QLabel;
class QMdiArea;
class QMdiSubWindow;

namespace zw {

class FileChangeBar;
class FindBar;
class THelpWindow;
class TToolBar;

// The program's main window: menu bar, toolbar, and below it the MDI client in which the
// match windows live, with a status bar at the bottom. It keeps menu items and toolbar buttons
// enabled from the session state and routes every command by its identifier.
class TMatchFrameWindow : public QMainWindow {
    Q_OBJECT
public:
    // helpPath: the user guide that Help Contents and F1 show. showSplash: false leaves out
    // the two-second start-up picture (tests).
    TMatchFrameWindow(Settings& settings, SessionState& state, QString helpPath,
                      bool showSplash = true);
    ~TMatchFrameWindow() override;

    // Runs command id as menus, accelerators and the toolbar issue it: the focused window
    // and its parents answer first (see CommandTarget), then the frame's table.
    void Command(int id);

    // The frame's own commands; later parts bind their handlers here.
    CommandTable& Commands() { return CommandHandlers; }

    // Makes the named menu ("MainMenu" or "MatchMenu") current, a fresh copy in its initial
    // state; the MDI window list goes to the popup at windowListPosition.
    void SwitchMenu(const QString& name, int windowListPosition);

    // Enables menu items Close Both and Match Files and the toolbar buttons from the session
    // state and the current menu.
    void UpdateCommandStates();

    // Match windows report here: opening returns the new window's index (0 or 1); the last
    // one closing brings back the main menu.
    int MatchWindowOpened();
    void MatchWindowClosed();

    // Shows the active match window's status line; empty while no comparison is shown.
    void ShowStatus(const QString& text);
    QString StatusShown() const;

    QMdiArea* MdiClient() const { return Client; }
    // The bar above the match windows that tells of a compared file changed on disk.
    FileChangeBar* ChangeNotice() const { return ChangeBar; }
    // The bar of Find, below the match windows.
    FindBar* GetFindBar() const { return Finder; }
    TToolBar* GetToolBar() const { return ToolBar; }
    int WindowListPosition() const { return WindowListPos; }
    QPoint DesktopCentre() const { return Centre; }
    Settings& GetSettings() { return Options; }
    SessionState& GetSessionState() { return State; }

signals:
    // SwitchMenu made a fresh menu bar current.
    void MenuLoaded();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createGeometry();
    void createClient();
    void createMenus();
    void createSplash(bool showSplash);
    void createToolBar();
    void createCommands();
    void createStatusBar();
    void createFind();

    void LayoutClient();
    QWidget* FocusedWindow() const;
    void OpenHelp();
    void RunAbout();

    Settings& Options;
    SessionState& State;
    QString HelpPath;
    QPoint Centre;                       // desktop centre, for the splash picture
    QMdiArea* Client = nullptr;          // owned through the central widget
    TToolBar* ToolBar = nullptr;         // owned through the central widget
    FileChangeBar* ChangeBar = nullptr;  // owned through the central widget
    FindBar* Finder = nullptr;           // owned through the central widget
    QLabel* Status = nullptr;            // owned through the status bar
    int MatchWindowCount = 0;            // match windows alive
    int WindowListPos = 0;  // popup of the window list: 0 "MainMenu", kMatchWindowList "MatchMenu"
    QPointer<QMdiSubWindow> LastActivated;  // the child the match menu was last loaded for
    CommandTable CommandHandlers;
    std::unique_ptr<THelpWindow> Help;  // made on first use
};

}  // namespace zw
