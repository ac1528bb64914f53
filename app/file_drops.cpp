/*
 * Turns drags and drops on the frame into file commands. An event filter on the frame accepts
 * drags that carry URLs and passes each drop to Drop. Drop checks the URLs with Refusal, then
 * sends two files to TFileCommands::CompareFiles, or one file to OpenDropped with a role taken
 * from the window under the cursor. A refused drop is reported through CommandDialogs::Tell.
 */
#include "app/file_drops.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>

#include "app/command_dialogs.h"
#include "app/file_commands.h"
#include "app/frame_window.h"
#include "matchwin/match_window.h"

namespace zw {
namespace {

// Converts the local path to the file system's encoding so it can be held as a std::string.
std::string PathOf(const QUrl& url) { return QFile::encodeName(url.toLocalFile()).toStdString(); }

// The match window under pos, if any.
TMatchWindow* WindowAt(QWidget& frame, QPoint pos) {
    // Walks up from the deepest widget at pos, so a drop on any child of a match window finds that
    // window.
    for (QWidget* widget = frame.childAt(pos); widget != nullptr; widget = widget->parentWidget()) {
        if (auto* window = qobject_cast<TMatchWindow*>(widget)) return window;
    }
    return nullptr;
}

}  // namespace

FileDrops::FileDrops(TMatchFrameWindow& frame, TFileCommands& commands, CommandDialogs& dialogs)
    : QObject(&frame), Frame(frame), Commands(commands), Dialogs(dialogs) {
    Frame.setAcceptDrops(true);
    Frame.installEventFilter(this);
}

bool FileDrops::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &Frame) return QObject::eventFilter(watched, event);
    // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both. The event is consumed
    // either way, but only drags carrying URLs are accepted.
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        auto* move = static_cast<QDragMoveEvent*>(event);
        if (move->mimeData()->hasUrls()) move->acceptProposedAction();
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        // The drop is accepted only when Drop did not refuse it.
        if (Drop(drop->mimeData()->urls(), drop->position().toPoint()))
            drop->acceptProposedAction();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

bool FileDrops::Drop(const QList<QUrl>& urls, QPoint pos) {
    if (const QString refusal = Refusal(urls); !refusal.isEmpty()) {
        Dialogs.Tell(refusal);
        return false;
    }
    // Refusal allows only one or two URLs, so urls[0] exists past this point; with two, the first
    // is Old and the second New, with no labels.
    if (urls.size() == 2) {
        Commands.CompareFiles({PathOf(urls[0]), PathOf(urls[1]), {}, {}});
        return true;
    }
    // Off any match window, the drop fills the New side when an Old file is open, else the Old
    // side.
    FileRole role = Frame.GetSessionState().OldOpen() ? FileRole::New : FileRole::Old;
    if (TMatchWindow* window = WindowAt(Frame, pos)) {
        // Measured in the window's own coordinates: with a width of 800, x = 399 is the left half
        // and x = 400 is not.
        const bool leftHalf = window->mapFrom(&Frame, pos).x() < window->width() / 2;
        // An Old window, or the left half of the composite window, gives Old; a New window or the
        // composite's right half gives New.
        role = window->Side == MatchSide::Old || (window->Side == MatchSide::Composite && leftHalf)
                   ? FileRole::Old
                   : FileRole::New;
    }
    Commands.OpenDropped(role, PathOf(urls[0]));
    return true;
}

// The message for a drop that cannot be compared; empty when it can.
QString FileDrops::Refusal(const QList<QUrl>& urls) const {
    // For example, three URLs give "Drop one or two files: 3 were dropped."
    if (urls.isEmpty() || urls.size() > 2) {
        return QStringLiteral("Drop one or two files: %1 were dropped.").arg(urls.size());
    }
    // The first URL that fails a check decides the message.
    for (const QUrl& url : urls) {
        if (!url.isLocalFile()) {
            return QStringLiteral("%1 is not a file on this computer.").arg(url.toDisplayString());
        }
        if (QFileInfo(url.toLocalFile()).isDir()) {
            return QStringLiteral("%1 is a folder; Zwilline compares files.")
                .arg(url.toLocalFile());
        }
    }
    return {};
}

}  // namespace zw
