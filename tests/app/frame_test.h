#pragma once

#include <QApplication>
#include <QObject>
#include <QSize>
#include <QTest>
#include <functional>
#include <memory>
#include <string>

#include "app/file_commands.h"
#include "app/frame_window.h"
#include "app/match_session.h"
#include "common/session_state.h"
#include "engine/settings.h"
#include "tests/app/scripted_dialogs.h"
#include "tests/engine/engine_fixture.h"

namespace zw::test {

// The frame window of a window test with its file commands, over scripted dialogs and
// temporary files. A test class derives from it, calls OpenFrame() in init() and
// CloseFrame() in cleanup(), which also checks that no window is left behind.
class FrameTest : public QObject {
protected:
    // size: the frame's size, left to the frame when not valid; quit: what ending the
    // program does.
    void OpenFrame(QSize size = {}, std::function<void()> quit = {}) {
        Files = std::make_unique<TempFiles>();
        Options = Settings();
        State = SessionState();
        Session = std::make_unique<MatchSession>(Options, std::move(quit));
        Dialogs = std::make_unique<ScriptedDialogs>();
        Frame = std::make_unique<TMatchFrameWindow>(Options, State, QString(), false);
        if (size.isValid()) Frame->resize(size);
        Frame->show();
        Commands = std::make_unique<TFileCommands>(*Frame, Options, State, *Session, *Dialogs);
    }

    void CloseFrame() {
        Commands.reset();
        Frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(QApplication::topLevelWidgets(), QWidgetList());
        Session.reset();
        Files.reset();
    }

    // Opens the two texts as the Old and New files and matches them.
    void Compare(const std::string& oldBytes, const std::string& newBytes) {
        Dialogs->Paths = {Files->Write("old.txt", oldBytes), Files->Write("new.txt", newBytes)};
        Commands->OpenOld();
        Commands->OpenNew();
        Commands->MatchFiles();
        QVERIFY(State.MatchShown());
    }

    std::unique_ptr<TempFiles> Files;
    Settings Options;
    SessionState State;
    std::unique_ptr<MatchSession> Session;
    std::unique_ptr<ScriptedDialogs> Dialogs;
    std::unique_ptr<TMatchFrameWindow> Frame;
    std::unique_ptr<TFileCommands> Commands;
};

}  // namespace zw::test
