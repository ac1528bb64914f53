#pragma once

#include <QString>
#include <string>

namespace zw {

// The files the program uses: its settings, and the help and font files that come with it.
struct ProgramFiles {
    QString ProgramDirectory;  // ends with '/'; empty means the current directory
    std::string SettingsPath;  // the user's options, where LocateSettingsFile puts them; in
                               // local file-name bytes, as the settings code takes paths
    QString HelpPath;          // "zwilin.hlp": the user guide
    QString FontPath;          // "zwilmono.ttf": the listing font
};

// The program's files for a program in directory (given with or without its final '/').
// Each of the help and font files is taken from beside the program (a build folder) when it
// is there, else from "../share/zwilline/" next to the program's directory (an installed
// program in <prefix>/bin); when it is in neither, the path beside the program is given.
ProgramFiles ProgramFilesIn(const QString& directory);

// True when path names a regular file that can be opened for reading. A directory of that
// name does not count.
bool CanOpenForReading(const QString& path);

// The message for a required file that is missing; it holds the whole path.
QString MissingFileMessage(const QString& path);

// The oldest Qt run-time the program supports, and the gate on it.
inline const QString kQtTooOldMessage = QStringLiteral("This program requires Qt 6.2 or later.");
bool QtRunTimeSupported(const char* runtimeVersion);

}  // namespace zw
