#include "app/program_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVersionNumber>

#include "app/settings/settings_locator.h"

namespace zw {
namespace {

// The file of that name beside the program, else the installed one, else the one beside.
QString FindProgramFile(const QString& programDirectory, const QString& name) {
    const QString beside = programDirectory + name;
    if (QFileInfo(beside).isFile()) return beside;
    const QString installed =
        QDir::cleanPath(programDirectory + QStringLiteral("../share/zwilline/") + name);
    return QFileInfo(installed).isFile() ? installed : beside;
}

}  // namespace

ProgramFiles ProgramFilesIn(const QString& directory) {
    ProgramFiles files;
    files.ProgramDirectory = directory;
    if (!directory.isEmpty() && !directory.endsWith(u'/')) files.ProgramDirectory += u'/';
    const SettingsLookup lookup{.ProgramDirectory = QFile::encodeName(directory).toStdString()};
    files.SettingsPath = LocateSettingsFile(lookup);
    files.HelpPath = FindProgramFile(files.ProgramDirectory, QStringLiteral("zwilin.hlp"));
    files.FontPath = FindProgramFile(files.ProgramDirectory, QStringLiteral("zwilmono.ttf"));
    return files;
}

bool CanOpenForReading(const QString& path) {
    // QFile refuses to open a directory, which would otherwise pass for a file here.
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

QString MissingFileMessage(const QString& path) {
    return QStringLiteral("A required file, %1, is missing.  See README.DOC for details.")
        .arg(path);
}

bool QtRunTimeSupported(const char* runtimeVersion) {
    const QVersionNumber version = QVersionNumber::fromString(QString::fromLatin1(runtimeVersion));
    return QVersionNumber::compare(version, QVersionNumber(6, 2)) >= 0;
}

}  // namespace zw
