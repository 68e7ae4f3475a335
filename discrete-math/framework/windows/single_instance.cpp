#include "framework/windows/single_instance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTimer>

#include <unistd.h>

namespace kest {

namespace {

constexpr qsizetype HeaderBytes = 4;
// A client that connects and never finishes its message is dropped after this long.
constexpr int StalledClientMs = 5000;
constexpr int ProbeTimeoutMs = 1000;
// Names that may wait for the frame at start-up; later ones are dropped.
constexpr std::size_t MaxWaitingNames = 16;

quint32 ReadLength(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

} // namespace

QString InstanceServerName()
{
    const QString base = QStringLiteral("sqrruprev-%1").arg(::getuid());
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty() || !QDir(runtime).exists())
        return base;
    return QDir(runtime).filePath(base);
}

QString JoinArguments(const QStringList &arguments)
{
    if (arguments.size() < 2)
        return {};
    return arguments.mid(1).join(QLatin1Char(' '));
}

QByteArray EncodeHandOff(const QString &name)
{
    const QByteArray utf8 = name.toUtf8();
    const auto n = quint32(utf8.size());
    QByteArray message;
    message.reserve(HeaderBytes + utf8.size());
    for (int shift = 0; shift < 32; shift += 8)
        message.append(char((n >> shift) & 0xFF));
    message.append(utf8);
    return message;
}

InstanceServer::InstanceServer(QObject *parent) : QObject(parent), server_(new QLocalServer(this))
{
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &InstanceServer::acceptConnections);
}

InstanceServer::~InstanceServer() = default;

bool InstanceServer::listen(const QString &name)
{
    // Only a socket nobody answers on is taken over (listening with access options would replace
    // even a live one).
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(ProbeTimeoutMs))
        return false;
    QLocalServer::removeServer(name);
    return server_->listen(name);
}

bool InstanceServer::isListening() const
{
    return server_->isListening();
}

void InstanceServer::setReceiver(std::function<void(const QString &)> receiver)
{
    receiver_ = std::move(receiver);
    if (!receiver_)
        return;
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto &pending : waiting)
        deliver(pending.socket, pending.name);
}

void InstanceServer::acceptConnections()
{
    while (QLocalSocket *socket = server_->nextPendingConnection()) {
        buffers_.insert(socket, {});
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            buffers_.remove(socket);
            socket->deleteLater();
        });
        QTimer::singleShot(StalledClientMs, socket, [this, socket] {
            if (buffers_.contains(socket))
                socket->abort();
        });
        readFrom(socket);
    }
}

void InstanceServer::readFrom(QLocalSocket *socket)
{
    auto it = buffers_.find(socket);
    if (it == buffers_.end())
        return;
    QByteArray &buffer = *it;
    buffer.append(socket->read(HeaderBytes + MaxHandOffBytes - buffer.size()));
    if (buffer.size() < HeaderBytes)
        return;
    const quint32 length = ReadLength(buffer);
    if (length > quint32(MaxHandOffBytes) || buffer.size() > HeaderBytes + qsizetype(length)
        || socket->bytesAvailable() > 0) {
        buffers_.erase(it);
        socket->abort();
        return;
    }
    if (buffer.size() < HeaderBytes + qsizetype(length))
        return;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString name = decoder(QByteArrayView(buffer).sliced(HeaderBytes));
    buffers_.erase(it);
    if (decoder.hasError() || name.contains(QChar(0))) {
        socket->abort();
        return;
    }
    if (!receiver_) {
        if (waiting_.size() < MaxWaitingNames)
            waiting_.push_back({socket, name});
        else
            socket->abort();
        return;
    }
    deliver(socket, name);
}

void InstanceServer::deliver(QLocalSocket *socket, const QString &name)
{
    receiver_(name);
    if (!socket || socket->state() != QLocalSocket::ConnectedState)
        return;
    socket->write(&HandOffAck, 1);
    socket->flush();
    socket->disconnectFromServer();
}

namespace {

bool SendOver(QLocalSocket &socket, const QString &name, int timeoutMs)
{
    // The running copy would drop an oversized name anyway.
    const QByteArray message = EncodeHandOff(name);
    if (message.size() > HeaderBytes + MaxHandOffBytes)
        return false;
    socket.write(message);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    if (!socket.bytesAvailable() && !socket.waitForReadyRead(timeoutMs))
        return false;
    char answer = 0;
    return socket.read(&answer, 1) == 1 && answer == HandOffAck;
}

QString LockFilePath(const QString &serverName)
{
    const QString file = serverName + QStringLiteral(".lock");
    return QDir::isAbsolutePath(file) ? file : QDir(QDir::tempPath()).filePath(file);
}

} // namespace

bool HandOff(const QString &serverName, const QString &name, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverName);
    return socket.waitForConnected(timeoutMs) && SendOver(socket, name, timeoutMs);
}

StartRole ClaimOrHandOff(InstanceServer &server, const QString &serverName, const QString &name, int timeoutMs)
{
    QLockFile lock(LockFilePath(serverName));
    lock.tryLock(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (socket.waitForConnected(ProbeTimeoutMs)) {
        lock.unlock();
        // The running copy may be busy or gone by now; this copy ends either way.
        SendOver(socket, name, timeoutMs);
        return StartRole::HandedOff;
    }
    return server.listen(serverName) ? StartRole::FirstCopy : StartRole::NoServer;
}

} // namespace kest
