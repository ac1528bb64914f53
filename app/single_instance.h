#pragma once

#include <QList>
#include <QLocalServer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QLocalSocket;

namespace zw {

// Keeps the program to one copy per user. The first copy listens on a local socket; a later
// copy finds it there, hands over its command-line arguments and ends once the running copy
// has dealt with them, so that a caller such as a version control tool does not remove a
// temporary file it named before the running copy has opened it.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // name: the socket's name or full path; one per user (see DefaultInstanceName).
    explicit SingleInstance(QString name);

    // Becomes the running copy, or hands arguments to the copy already running. True when
    // another copy took them: this one must then end.
    bool HandOverOrListen(const QStringList& arguments);
    // Lets the later copies whose arguments have been dealt with end.
    void ReleaseHandOvers();

signals:
    // A later copy started with these arguments; the running copy should come to the front.
    void Activated(const QStringList& arguments);

private:
    bool HandOver(const QStringList& arguments);
    bool Listen();
    void AcceptConnections();
    void ReadArguments(QLocalSocket* socket);

    QString Name;
    QLocalServer Server;
    QList<QPointer<QLocalSocket>> Waiting;  // later copies waiting for their arguments' turn
};

// The socket in the user's private run-time directory, named with the user's id.
QString DefaultInstanceName();

}  // namespace zw
