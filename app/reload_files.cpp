// Reload and Go to Line, and the bar that tells of a compared file changed on disk.
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

#include "app/command_dialogs.h"
#include "app/file_change_bar.h"
#include "app/file_commands.h"
#include "app/frame_window.h"
#include "app/match_session.h"

namespace zw {

// Nothing is kept of the shown comparison but the line at the top of the active window:
// the files are opened afresh, so whatever an editor did to them, their present text is
// compared.
void TFileCommands::Reload() {
    if (Busy() || !State.OldOpen() || !State.NewOpen()) return;
    const Running running(*this);
    TMatchWindow* active = ActiveMatchWindow();
    const std::optional<FileLine> top = active != nullptr ? active->TopLine() : std::nullopt;
    if (!CloseChildren()) return;
    State.ComparisonDiscarded();
    Frame.ChangeNotice()->hide();
    if (!Reopen(OldSide()) || !Reopen(NewSide())) return;
    RunMatchFiles();
    active = ActiveMatchWindow();
    if (top && active != nullptr) active->ShowLine(*top);
}

void TFileCommands::GoToLine() {
    TMatchWindow* active = ActiveMatchWindow();
    if (Busy() || active == nullptr || !State.MatchShown()) return;
    const Running running(*this);
    const auto lines = [](const LineTable& table) {
        return static_cast<LineNumber>(std::max(table.LineCount, 0));
    };
    const std::optional<FileLine> line =
        Dialogs.AskLine(lines(Session.MatchEngine.OldTable), lines(Session.MatchEngine.NewTable),
                        active->Side == MatchSide::Old ? FileRole::Old : FileRole::New);
    if (!line || active->ShowLine(*line)) return;
    Dialogs.Tell(QStringLiteral("Line %1 of the %2 file is beyond the listing.")
                     .arg(line->Number)
                     .arg(line->Role == FileRole::Old ? u"Old" : u"New"));
}

TMatchWindow* TFileCommands::ActiveMatchWindow() const {
    const QMdiSubWindow* current = Frame.MdiClient()->currentSubWindow();
    return current != nullptr ? qobject_cast<TMatchWindow*>(current->widget()) : nullptr;
}

// Only while the comparison of the watched files is shown: a change to a file that is no
// longer compared concerns no one.
void TFileCommands::TellFileChanged(FileRole role, bool vanished) {
    if (!State.MatchShown()) return;
    const bool old = role == FileRole::Old;
    const QString path = QFile::decodeName((old ? Session.OldPath : Session.NewPath).c_str());
    const QString text = vanished ? QStringLiteral("The %1 file %2 is no longer on disk.")
                                  : QStringLiteral("The %1 file %2 has changed on disk.");
    Frame.ChangeNotice()->Tell(text.arg(old ? u"Old" : u"New", path), !vanished);
}

}  // namespace zw
