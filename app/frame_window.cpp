#include "app/frame_window.h"

#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>
#include <utility>

#include "app/command_ids.h"
#include "app/command_target.h"
#include "app/frame_geometry.h"
#include "app/frame_menus.h"
#include "app/help_window.h"
#include "app/mdi_arrange.h"
#include "toolbar/tool_bar.h"

namespace zw {
namespace {

// Toolbar button positions whose enabled state depends on the session.
constexpr int kMatchFilesButton = 3;

// Whether toolbar button index is enabled: every button but Match Files while match windows
// are shown, else the file buttons up to the furthest step the session has reached.
bool ButtonEnabled(int index, bool matchMenuCurrent, const SessionState& state) {
    if (matchMenuCurrent) return index != kMatchFilesButton;
    if (state.MatchReady) return index < 4;
    if (state.OldOpen || state.NewOpen) return index < 3;
    return index < 2;
}

void EnableMenuItem(const QMenuBar* menu, int id, bool enabled) {
    if (menu == nullptr) return;
    if (QAction* item = FindMenuItem(*menu, id)) item->setEnabled(enabled);
}

}  // namespace

TMatchFrameWindow::TMatchFrameWindow(Settings& settings, SessionState& state, QString helpPath,
                                     bool showSplash)
    : Options(settings), State(state), HelpPath(std::move(helpPath)) {
    State.FrameAlive = true;
    createGeometry();
    createClient();
    createMenus();
    createSplash(showSplash);
    createToolBar();
    createCommands();
}

TMatchFrameWindow::~TMatchFrameWindow() {
    Help.reset();
    State.FrameAlive = false;
}

void TMatchFrameWindow::createGeometry() {
    setObjectName(QStringLiteral("TMatchFrameWindow"));
    setWindowTitle(QStringLiteral("Zwilline"));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/ZWILIN_ICON.png")));
    const QRect desktop = QGuiApplication::primaryScreen()->geometry();
    const QRect frame = InitialFrameRect(desktop);
    move(frame.topLeft());
    resize(frame.size());
    Centre = DesktopCentreOf(desktop);
}

void TMatchFrameWindow::createClient() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Client = new QMdiArea(central);
    layout->addWidget(Client);
    setCentralWidget(central);
    connect(Client, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        // Qt re-activates the current child whenever the frame regains focus; only a change
        // of child loads the match menu afresh.
        if (window == nullptr || window == LastActivated) return;
        LastActivated = window;
        SwitchMenu(kMatchMenu, 4);
    });
}

void TMatchFrameWindow::createMenus() { SwitchMenu(kMainMenu, 0); }

void TMatchFrameWindow::createSplash(bool showSplash) {
    if (!showSplash) return;
}

void TMatchFrameWindow::createToolBar() {
    ToolBar = new TToolBar(centralWidget());
    ToolBar->setFixedHeight(kToolBarHeight);
    static_cast<QVBoxLayout*>(centralWidget()->layout())->insertWidget(0, ToolBar);
    UpdateCommandStates();
}

void TMatchFrameWindow::createCommands() {
    // Bound by the file and match commands; until then they do nothing.
    for (int id : {CM_OPENOLD, CM_OPENNEW, CM_CLOSEBOTH, CM_MATCHFILES, CM_CONFIGURE}) {
        CommandHandlers.Bind(id, [] {});
    }
    CommandHandlers.Bind(CM_HELPCONTENTS, [this] { OpenHelp(); });
    CommandHandlers.Bind(CM_ABOUT, [this] { RunAbout(); });
    CommandHandlers.Bind(CM_TILECHILDREN, [this] { TileSubWindows(*Client, Qt::Vertical); });
    CommandHandlers.Bind(CM_TILEHORIZONTAL, [this] { TileSubWindows(*Client, Qt::Horizontal); });
    CommandHandlers.Bind(CM_CASCADECHILDREN, [this] { Client->cascadeSubWindows(); });
    CommandHandlers.Bind(CM_ARRANGEICONS, [this] { ArrangeIcons(*Client); });
    CommandHandlers.Bind(CM_CLOSECHILDREN, [this] { Client->closeAllSubWindows(); });
    CommandHandlers.Bind(CM_EXIT, [this] { close(); });
}

void TMatchFrameWindow::Command(int id) {
    for (QWidget* window = FocusedWindow(); window != nullptr && window != this;
         window = window->parentWidget()) {
        auto* target = dynamic_cast<CommandTarget*>(window);
        if (target != nullptr && target->HandleCommand(id)) return;
    }
    CommandHandlers.Dispatch(id);
}

// The window holding the keyboard focus; while the frame is not the active window (or in
// tests), the MDI client's current child stands for it.
QWidget* TMatchFrameWindow::FocusedWindow() const {
    QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && focus->window() == this) return focus;
    QMdiSubWindow* current = Client->currentSubWindow();
    return current != nullptr ? current->widget() : nullptr;
}

void TMatchFrameWindow::SwitchMenu(const QString& name, int windowListPosition) {
    QMenuBar* menu = LoadMenu(name, [this](int id) { Command(id); });
    if (menu == nullptr) return;
    WindowListPos = windowListPosition;
    const QList<QAction*> popups = menu->actions();
    if (windowListPosition < popups.size()) {
        AttachWindowList(*popups[windowListPosition]->menu(), *Client);
    }
    setMenuBar(menu);  // deletes the previous menu bar
    UpdateCommandStates();
}

void TMatchFrameWindow::UpdateCommandStates() {
    const bool matchMenuCurrent = WindowListPos != 0;
    if (ToolBar != nullptr) {
        for (int i = 0; i < ToolBar->Count(); ++i) {
            ToolBar->SetEnabled(i, ButtonEnabled(i, matchMenuCurrent, State));
        }
        ToolBar->SetAlternate(0, State.OldOpen);
        ToolBar->SetAlternate(1, State.NewOpen);
        ToolBar->update();
    }
    EnableMenuItem(menuBar(), CM_CLOSEBOTH, State.OldOpen || State.NewOpen);
    EnableMenuItem(menuBar(), CM_MATCHFILES, State.MatchReady);
}

int TMatchFrameWindow::MatchWindowOpened() { return MatchWindowCount++; }

void TMatchFrameWindow::MatchWindowClosed() {
    if (--MatchWindowCount != 0) return;
    LastActivated = nullptr;
    SwitchMenu(kMainMenu, 0);
    if (State.OldOpen && State.NewOpen) {
        State.MatchShown = false;
        State.MatchReady = true;
        UpdateCommandStates();
    }
}

void TMatchFrameWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && !event->modifiers().testFlag(Qt::ShiftModifier)) {
        OpenHelp();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TMatchFrameWindow::OpenHelp() {
    if (!Help) Help = std::make_unique<THelpWindow>(HelpPath);
    Help->ShowIndex();
}

void TMatchFrameWindow::RunAbout() {}

}  // namespace zw
