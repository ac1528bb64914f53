#pragma once

#include <QList>
#include <QLocalServer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QLocalSocket;

namespace zw {

// Keeps the program to one copy per user, display and installed program. The first copy
// listens on a local socket; a later copy finds it there, hands over its command-line
// arguments and ends once the running copy has dealt with them, so that a caller such as a
// version control tool does not remove a temporary file it named before the running copy
// has opened it.
//
// The running copy answers a hand-over at once with one byte, and closes the connection
// once it has dealt with the arguments (which may take a dialog's answer). A copy that does
// not answer within AnswerTimeoutMs (it is stopped or hangs) keeps its socket; the later
// copy then runs by itself.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    static constexpr int AnswerTimeoutMs = 5000;

    enum class Role {
        Running,     // this copy listens: later copies hand their arguments to it
        HandedOver,  // the running copy took the arguments: this one must end
        Alone,       // the running copy did not answer: this one runs without listening
    };

    // name: the socket's name or full path (see DefaultInstanceName).
    explicit SingleInstance(QString name);

    // Becomes the running copy, or hands the arguments to the copy already running.
    Role HandOverOrListen(const QStringList& arguments);
    // Lets the later copies whose arguments have been dealt with end.
    void ReleaseHandOvers();

signals:
    // A later copy started with these arguments; the running copy should come to the front.
    void Activated(const QStringList& arguments);

private:
    enum class Answer { NoCopy, Taken, Silent };
    Answer HandOver(const QStringList& arguments);
    bool Listen();
    void AcceptConnections();
    void ReadArguments(QLocalSocket* socket);

    QString Name;
    QLocalServer Server;
    QList<QPointer<QLocalSocket>> Waiting;  // later copies waiting for their arguments' turn
};

// The socket in the user's private run-time directory, named with the user's id, the
// display the windows go to and a short hash of the program file's canonical path, so that
// copies on other displays, and other installed copies of the program, run apart. Needs
// the QGuiApplication.
QString DefaultInstanceName();

}  // namespace zw
