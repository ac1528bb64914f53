#include "app/single_instance.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>
#include <utility>

namespace zw {
namespace {

constexpr int kConnectTimeoutMs = 1000;
constexpr char kReceipt = 'R';  // the running copy's answer: it has the arguments

// Runs the event loop until the socket has something to read or is closed, or the time is
// up. Events are served meanwhile, so a running copy in this same process can answer too.
void WaitForSocket(QLocalSocket& socket, int timeoutMs) {
    if (socket.bytesAvailable() > 0 || socket.state() != QLocalSocket::ConnectedState) return;
    QEventLoop loop;
    QObject::connect(&socket, &QLocalSocket::readyRead, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QLocalSocket::disconnected, &loop, &QEventLoop::quit);
    QTimer timer;
    if (timeoutMs >= 0) {
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        timer.start(timeoutMs);
    }
    loop.exec();
}

// Letters, digits, '.', '-' and '_' of text, anything else as '_', at most 32 characters.
QString FileNamePart(const QString& text) {
    QString part = text.left(32);
    for (QChar& c : part) {
        const bool safe = (c.isLetterOrNumber() && c.unicode() < 128) || c == u'.' || c == u'-';
        if (!safe) c = u'_';
    }
    return part;
}

// The platform and its display: copies on two displays, or an offscreen copy under test,
// do not meet.
QString DisplayTag() {
    const QString platform = QGuiApplication::platformName();
    const char* variable = platform.startsWith(u"wayland") ? "WAYLAND_DISPLAY" : "DISPLAY";
    return FileNamePart(platform + u'-' + qEnvironmentVariable(variable));
}

QString ProgramTag() {
    const QFileInfo program(QCoreApplication::applicationFilePath());
    const QByteArray path = program.canonicalFilePath().toUtf8();
    return QString::fromLatin1(
        QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(8));
}

}  // namespace

SingleInstance::SingleInstance(QString name) : Name(std::move(name)) {
    Server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&Server, &QLocalServer::newConnection, this, &SingleInstance::AcceptConnections);
}

SingleInstance::Role SingleInstance::HandOverOrListen(const QStringList& arguments) {
    const auto roleFor = [](Answer answer) {
        return answer == Answer::Taken ? Role::HandedOver : Role::Alone;
    };
    if (const Answer answer = HandOver(arguments); answer != Answer::NoCopy) return roleFor(answer);
    if (Listen()) return Role::Running;
    // Another copy may have started listening in between; else the name is a stale socket
    // left by a copy that crashed.
    if (const Answer answer = HandOver(arguments); answer != Answer::NoCopy) return roleFor(answer);
    QLocalServer::removeServer(Name);
    Listen();
    return Role::Running;
}

SingleInstance::Answer SingleInstance::HandOver(const QStringList& arguments) {
    QLocalSocket socket;
    socket.connectToServer(Name);
    if (!socket.waitForConnected(kConnectTimeoutMs)) return Answer::NoCopy;
    QDataStream out(&socket);
    out << arguments;
    socket.flush();
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(kConnectTimeoutMs)) {
    }
    WaitForSocket(socket, AnswerTimeoutMs);
    char receipt = 0;
    if (!socket.getChar(&receipt) || receipt != kReceipt) return Answer::Silent;
    // The running copy closes the connection once it has dealt with the arguments.
    while (socket.state() == QLocalSocket::ConnectedState) {
        socket.readAll();
        WaitForSocket(socket, -1);
    }
    return Answer::Taken;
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
    socket->putChar(kReceipt);
    socket->flush();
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
    const QString name =
        QStringLiteral("zwilline-%1-%2-%3").arg(getuid()).arg(DisplayTag(), ProgramTag());
    return directory.isEmpty() ? name : directory + u'/' + name;
}

}  // namespace zw
