/*
 * Watches the two compared files by name and reports, by role, when either changes, vanishes or
 * appears again. Watch replaces any earlier pair, and Stop clears everything. Follow watches an
 * existing file directly and a missing file through its folder. File and folder notifications are
 * matched back to the slot they came for.
 */
#include "app/file_watch.h"

#include <QFileInfo>

namespace zw {
namespace {

// Slot 0 is always the Old file and slot 1 the New one, the order Watch fills them in.
FileRole RoleOf(std::size_t slot) { return slot == 0 ? FileRole::Old : FileRole::New; }

QString FolderOf(const QString& path) { return QFileInfo(path).absolutePath(); }

}  // namespace

FileWatch::FileWatch(QObject* parent) : QObject(parent) {
    connect(&Watcher, &QFileSystemWatcher::fileChanged, this, &FileWatch::PathChanged);
    connect(&Watcher, &QFileSystemWatcher::directoryChanged, this, &FileWatch::FolderChanged);
}

void FileWatch::Watch(const QString& oldPath, const QString& newPath) {
    Stop();
    Files = {Watched{oldPath}, Watched{newPath}};
    for (Watched& file : Files) Follow(file);
}

void FileWatch::Stop() {
    // Drops every watched file and folder, including folders left from missing files.
    const QStringList watched = Watcher.files() + Watcher.directories();
    if (!watched.isEmpty()) Watcher.removePaths(watched);
    Files = {};
}

// Watches the file by name: whatever file the name leads to now (after a rename over it,
// the new one), or its folder while there is none.
void FileWatch::Follow(Watched& file) {
    // An empty path is never watched.
    if (file.Path.isEmpty()) return;
    file.Missing = !QFileInfo::exists(file.Path);
    if (file.Missing) {
        Watcher.addPath(FolderOf(file.Path));
    } else {
        // The path is removed before it is added again, so the watch is set anew on whatever file
        // the name now leads to.
        Watcher.removePath(file.Path);
        Watcher.addPath(file.Path);
    }
}

void FileWatch::PathChanged(const QString& path) {
    for (std::size_t slot = 0; slot < Files.size(); ++slot) {
        Watched& file = Files[slot];
        // Missing files are left to FolderChanged, so they are not reported twice.
        if (file.Path != path || file.Missing) continue;
        Follow(file);
        // Follow has just refreshed Missing, so a file deleted or renamed away is reported as
        // vanished.
        emit FileChanged(RoleOf(slot), file.Missing);
    }
}

void FileWatch::FolderChanged(const QString& folder) {
    for (std::size_t slot = 0; slot < Files.size(); ++slot) {
        Watched& file = Files[slot];
        // Only a missing file whose own folder changed and that now exists again is handled; it is
        // reported as changed, not vanished.
        if (!file.Missing || FolderOf(file.Path) != folder || !QFileInfo::exists(file.Path)) {
            continue;
        }
        Follow(file);
        emit FileChanged(RoleOf(slot), false);
    }
}

}  // namespace zw
