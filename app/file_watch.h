#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <array>

#include "engine/line_table.h"

namespace zw {

// Watches the two compared files and tells when one of them changes on disk. An editor
// that saves by writing a new file and renaming it over the old one is followed to the new
// file; a file that is gone is reported once, and reported changed again when a file of
// that name comes back.
class FileWatch : public QObject {
    Q_OBJECT
public:
    explicit FileWatch(QObject* parent = nullptr);

    // Watches these two files from now on, instead of any watched before.
    void Watch(const QString& oldPath, const QString& newPath);
    void Stop();

signals:
    // The file of role was written, replaced or (vanished) removed.
    void FileChanged(FileRole role, bool vanished);

private:
    struct Watched {
        QString Path;
        bool Missing = false;  // gone from disk: its folder is watched for its return
    };
    void PathChanged(const QString& path);
    void FolderChanged(const QString& folder);
    void Follow(Watched& file);

    QFileSystemWatcher Watcher;
    std::array<Watched, 2> Files;  // Old, New
};

}  // namespace zw
