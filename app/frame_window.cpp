#include "app/frame_window.h"

#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <utility>

#include "app/file_change_bar.h"
#include "app/find_bar.h"
#include "app/find_commands.h"
#include "app/frame_geometry.h"
#include "app/frame_menus.h"
#include "app/help_window.h"
#include "app/mdi_arrange.h"
#include "common/command_ids.h"
#include "common/command_target.h"
#include "dialogs/about_box.h"
#include "dialogs/splash_window.h"
#include "toolbar/button_table.h"
#include "toolbar/tool_bar.h"

namespace zw {
namespace {

// Whether the toolbar button of command id is enabled: nothing while commands are held,
// every button but Match Files while match windows are shown, else the file buttons up to
// the furthest step the session has reached.
bool ButtonEnabled(int id, bool matchMenuCurrent, const SessionState& state) {
    if (state.CommandsHeld()) return false;
    if (matchMenuCurrent) return id != CM_MATCHFILES;
    switch (id) {
        case CM_OPENOLD:
        case CM_OPENNEW:
            return true;
        case CM_CLOSEBOTH:
            return state.OldOpen() || state.NewOpen();
        case CM_MATCHFILES:
            return state.MatchReady();
        default:
            return false;
    }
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
    State.SetListener([this] { UpdateCommandStates(); });
    createGeometry();
    createClient();
    createMenus();
    createSplash(showSplash);
    createToolBar();
    createCommands();
    createStatusBar();
    createFind();
}

TMatchFrameWindow::~TMatchFrameWindow() {
    Help.reset();
    State.SetListener({});
    State.FrameAlive = false;
}

void TMatchFrameWindow::createGeometry() {
    setObjectName(QStringLiteral("TMatchFrameWindow"));
    setWindowTitle(QStringLiteral("Zwilline"));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/ZWILIN_ICON.png")));
    // The screen the program starts on, without the desktop's panels.
    const QRect desktop = screen()->availableGeometry();
    const QRect frame = InitialFrameRect(desktop);
    move(frame.topLeft());
    resize(frame.size());
    Centre = DesktopCentreOf(desktop);
}

void TMatchFrameWindow::createClient() {
    auto* central = new QWidget(this);
    Client = new QMdiArea(central);
    setCentralWidget(central);
    central->installEventFilter(this);
    ChangeBar = new FileChangeBar(central);
    ChangeBar->installEventFilter(this);
    connect(ChangeBar, &FileChangeBar::ReloadRequested, this, [this] { Command(CM_RELOAD); });
    connect(Client, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        // Qt re-activates the current child whenever the frame regains focus; only a change
        // of child loads the match menu afresh.
        if (window == nullptr || window == LastActivated) return;
        LastActivated = window;
        SwitchMenu(kMatchMenu, kMatchWindowList);
    });
}

bool TMatchFrameWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((watched == centralWidget() && type == QEvent::Resize) ||
        ((watched == ChangeBar || watched == Finder) &&
         (type == QEvent::Show || type == QEvent::Hide))) {
        LayoutClient();
    }
    return QMainWindow::eventFilter(watched, event);
}

// The toolbar keeps the top of the client area, the change bar (when shown) lies below it,
// the find bar (when shown) keeps the bottom, and the MDI client fills the rest.
void TMatchFrameWindow::LayoutClient() {
    QRect area = centralWidget()->rect();
    if (ToolBar != nullptr) area.setTop(area.top() + ToolBarHeight);
    if (ChangeBar != nullptr && !ChangeBar->isHidden()) {
        const int height = ChangeBar->sizeHint().height();
        ChangeBar->setGeometry(area.left(), area.top(), area.width(), height);
        area.setTop(area.top() + height);
    }
    if (Finder != nullptr && !Finder->isHidden()) {
        const int height = Finder->sizeHint().height();
        area.setBottom(area.bottom() - height);
        Finder->setGeometry(area.left(), area.bottom() + 1, area.width(), height);
    }
    Client->setGeometry(area);
}

void TMatchFrameWindow::createMenus() { SwitchMenu(kMainMenu, 0); }

// The splash holds the program for two seconds before the frame is shown; tests skip the wait.
void TMatchFrameWindow::createSplash(bool showSplash) {
    ShowSplash(Centre, this, showSplash ? kSplashTime : std::chrono::milliseconds(0));
}

void TMatchFrameWindow::createToolBar() {
    ToolBar = new TToolBar(centralWidget(), ToolBarHeight);
    AddStandardButtons(*ToolBar);
    connect(ToolBar, &TToolBar::CommandIssued, this, &TMatchFrameWindow::Command);
    LayoutClient();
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
    CommandHandlers.Bind(CM_CASCADECHILDREN, [this] { CascadeSubWindows(*Client); });
    CommandHandlers.Bind(CM_ARRANGEICONS, [this] { ArrangeIcons(*Client); });
    CommandHandlers.Bind(CM_CLOSECHILDREN, [this] { Client->closeAllSubWindows(); });
    CommandHandlers.Bind(CM_EXIT, [this] { close(); });
}

// A label rather than the bar's message, which menu items' status tips would wipe out.
void TMatchFrameWindow::createStatusBar() {
    Status = new QLabel(this);
    Status->setObjectName(QStringLiteral("StatusText"));
    statusBar()->addWidget(Status, 1);
}

void TMatchFrameWindow::createFind() {
    Finder = new FindBar(centralWidget());
    Finder->installEventFilter(this);
    new FindCommands(*this, *Finder);  // owned by this window
}

void TMatchFrameWindow::ShowStatus(const QString& text) { Status->setText(text); }

QString TMatchFrameWindow::StatusShown() const { return Status->text(); }

void TMatchFrameWindow::Command(int id) {
    for (QWidget* window = FocusedWindow(); window != nullptr && window != this;
         window = window->parentWidget()) {
        auto* target = dynamic_cast<CommandTarget*>(window);
        if (target != nullptr && target->HandleCommand(id)) return;
    }
    CommandHandlers.Dispatch(id);
}

// The window holding the keyboard focus. A child that takes no focus leaves it on its MDI
// frame, which stands for the child; while the frame is not the active window (or in tests),
// the MDI client's current child does.
QWidget* TMatchFrameWindow::FocusedWindow() const {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || focus->window() != this) {
        QMdiSubWindow* current = Client->currentSubWindow();
        return current != nullptr ? current->widget() : nullptr;
    }
    if (auto* child = qobject_cast<QMdiSubWindow*>(focus)) return child->widget();
    return focus;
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
    emit MenuLoaded();
}

void TMatchFrameWindow::UpdateCommandStates() {
    const bool matchMenuCurrent = WindowListPos != 0;
    if (ToolBar != nullptr) {
        for (const ToolButton& button : ToolButtons) {
            TToolItem* item = ToolBar->ItemFor(button.Command);
            item->Enabled = ButtonEnabled(button.Command, matchMenuCurrent, State);
            if (button.Command == CM_OPENOLD) item->Alternate = State.OldOpen();
            if (button.Command == CM_OPENNEW) item->Alternate = State.NewOpen();
        }
        ToolBar->repaint();
    }
    menuBar()->setEnabled(!State.CommandsHeld());
    EnableMenuItem(menuBar(), CM_CLOSEBOTH, State.OldOpen() || State.NewOpen());
    EnableMenuItem(menuBar(), CM_MATCHFILES, State.MatchReady());
}

int TMatchFrameWindow::MatchWindowOpened() { return MatchWindowCount++; }

void TMatchFrameWindow::MatchWindowClosed() {
    if (--MatchWindowCount != 0) return;
    LastActivated = nullptr;
    ShowStatus(QString());
    ChangeBar->hide();
    Finder->hide();
    SwitchMenu(kMainMenu, 0);
    if (State.OldOpen() && State.NewOpen()) State.ComparisonDiscarded();
}

namespace {

// The desktop's keys for child windows: Ctrl+F4 closes the active one as its close box does,
// Ctrl+F6 and Ctrl+Shift+F6 step through them (the client itself steps on Ctrl+Tab).
void (QMdiArea::*ChildWindowAction(const QKeyEvent& key))() {
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (key.key() == Qt::Key_F4 && modifiers == Qt::ControlModifier) {
        return &QMdiArea::closeActiveSubWindow;
    }
    if (key.key() != Qt::Key_F6) return nullptr;
    if (modifiers == Qt::ControlModifier) return &QMdiArea::activateNextSubWindow;
    if (modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
        return &QMdiArea::activatePreviousSubWindow;
    }
    return nullptr;
}

}  // namespace

// Every child window's system menu binds Ctrl+F4 to its own Close, so with two children the
// shortcut is ambiguous and does nothing; taking the child-window keys before the shortcuts
// are looked at makes them act on the active child.
bool TMatchFrameWindow::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride &&
        ChildWindowAction(*static_cast<QKeyEvent*>(event)) != nullptr) {
        event->accept();
        return true;
    }
    return QMainWindow::event(event);
}

void TMatchFrameWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && !event->modifiers().testFlag(Qt::ShiftModifier)) {
        OpenHelp();
        return;
    }
    if (const auto action = ChildWindowAction(*event)) {
        (Client->*action)();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TMatchFrameWindow::OpenHelp() {
    if (!Help) Help = std::make_unique<THelpWindow>(HelpPath);
    Help->ShowIndex(frameGeometry());
}

void TMatchFrameWindow::RunAbout() { RunAboutBox(this); }

}  // namespace zw
