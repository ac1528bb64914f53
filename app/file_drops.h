#pragma once

#include <QObject>
#include <QPoint>
#include <QStringList>
#include <QUrl>

namespace zw {

class CommandDialogs;
class TFileCommands;
class TMatchFrameWindow;

// Files dropped on the frame. Two files are compared, the first as Old; one file dropped
// on a match window becomes that window's side (in the composite window the left half is
// Old and the right half New), and anywhere else the New file when an Old file is open, or
// else the Old file. Folders, links to other machines and more than two files are refused
// with a message that names them.
class FileDrops : public QObject {
    Q_OBJECT
public:
    FileDrops(TMatchFrameWindow& frame, TFileCommands& commands, CommandDialogs& dialogs);

    // What a drop of urls at pos (frame coordinates) does; false when it is refused.
    bool Drop(const QList<QUrl>& urls, QPoint pos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString Refusal(const QList<QUrl>& urls) const;

    TMatchFrameWindow& Frame;
    TFileCommands& Commands;
    CommandDialogs& Dialogs;
};

}  // namespace zw
