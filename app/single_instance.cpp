#include "app/single_instance.h"

#include <unistd.h>

#include <QDataStream>
#include <QEventLoop>
#include <QLocalSocket>
#include <QStandardPaths>
#include <utility>

namespace zw {
namespace {

constexpr int kConnectTimeoutMs = 1000;

}  // namespace

SingleInstance::SingleInstance(QString name) : Name(std::move(name)) {
    Server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&Server, &QLocalServer::newConnection, this, &SingleInstance::AcceptConnections);
}

bool SingleInstance::HandOverOrListen(const QStringList& arguments) {
    if (HandOver(arguments)) return true;
    if (Listen()) return false;
    // Another copy may have started listening in between; else the name is a stale socket
    // left by a copy that crashed.
    if (HandOver(arguments)) return true;
    QLocalServer::removeServer(Name);
    Listen();
    return false;
}

bool SingleInstance::HandOver(const QStringList& arguments) {
    QLocalSocket socket;
    socket.connectToServer(Name);
    if (!socket.waitForConnected(kConnectTimeoutMs)) return false;
    QDataStream out(&socket);
    out << arguments;
    socket.flush();
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(kConnectTimeoutMs)) {
    }
    // The running copy closes the connection once it has dealt with the arguments. Events
    // are served meanwhile, so a running copy in this same process can answer too.
    QEventLoop untilReleased;
    connect(&socket, &QLocalSocket::disconnected, &untilReleased, &QEventLoop::quit);
    if (socket.state() == QLocalSocket::ConnectedState) untilReleased.exec();
    return true;
}

bool SingleInstance::Listen() { return Server.listen(Name); }

void SingleInstance::AcceptConnections() {
    while (QLocalSocket* socket = Server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadArguments(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (socket->bytesAvailable() > 0) ReadArguments(socket);
    }
}

void SingleInstance::ReadArguments(QLocalSocket* socket) {
    QDataStream in(socket);
    in.startTransaction();
    QStringList arguments;
    in >> arguments;
    // The list may arrive in pieces; wait for the rest.
    if (!in.commitTransaction()) return;
    socket->disconnect(this);
    Waiting.append(socket);
    emit Activated(arguments);
}

void SingleInstance::ReleaseHandOvers() {
    for (const QPointer<QLocalSocket>& socket : std::exchange(Waiting, {})) {
        if (socket) socket->disconnectFromServer();
    }
}

QString DefaultInstanceName() {
    const QString directory = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString name = QStringLiteral("zwilline-%1").arg(getuid());
    return directory.isEmpty() ? name : directory + u'/' + name;
}

}  // namespace zw
