/*
 * Lets a newly started copy pass its file name to the one already running, over a local socket.
 * ClaimOrHandOff() takes a lock, probes the socket and then either sends the name or makes the
 * server listen. On the listening side each client's bytes collect in buffers_ until the message
 * is complete, then the name moves to queue_ and serve() passes it to the receiver. The client
 * gets its answer byte only after the receiver has returned. The socket path is checked for a
 * private folder before connecting or listening.
 */
#include "framework/windows/single_instance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

namespace kest {

namespace {

constexpr qsizetype HeaderBytes = 4;
// A client that connects and never finishes its message is dropped after this long.
constexpr int StalledClientMs = 5000;
constexpr int ProbeTimeoutMs = 1000;

// Needs at least four bytes, which readFrom() checks first. Reading them as uchar keeps values
// from 0x80 up from being sign-extended.
quint32 ReadLength(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

// A socket name the hand-off may use: an absolute path whose folder is private.
bool InPrivateFolder(const QString &name)
{
    return !name.isEmpty() && QDir::isAbsolutePath(name) && IsPrivateFolder(QFileInfo(name).absolutePath());
}

} // namespace

bool IsPrivateFolder(const QString &path)
{
    if (path.isEmpty())
        return false;
    struct stat st {};
    // lstat: a link could be turned to another folder after the check.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    // The mode must match exactly: 0750 fails, and so does 0600.
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 0777) == 0700;
}

QString PrivateSocketPath(const QString &folder)
{
    if (!IsPrivateFolder(folder))
        return {};
    return QDir(folder).filePath(QStringLiteral("sqrruprev-%1").arg(::getuid()));
}

QString InstanceServerName()
{
    return PrivateSocketPath(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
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
    // Lowest byte first, as ReadLength() expects: a name of 261 bytes starts with 05 01 00 00.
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
    if (!InPrivateFolder(name))
        return false;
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

void InstanceServer::close()
{
    server_->close();
    // Clearing the receiver also ends a serve() loop that is still running, because the loop tests
    // receiver_ before each name.
    receiver_ = nullptr;
    auto waiting = std::move(queue_);
    queue_.clear();
    for (const Pending &pending : waiting)
        answer(pending.socket, HandOffRefused);
}

void InstanceServer::setReceiver(std::function<void(const QString &)> receiver)
{
    receiver_ = std::move(receiver);
    // Names that arrived before there was a receiver are routed now. When called from inside a
    // receiver, serve() returns at once and the outer loop goes on with the new receiver.
    serve();
}

void InstanceServer::acceptConnections()
{
    while (QLocalSocket *socket = server_->nextPendingConnection()) {
        // An entry in buffers_ means the message is still incomplete. The timer below relies on
        // this: once a name is queued its entry is gone, and the client may wait longer than
        // StalledClientMs.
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
        // Bytes may have arrived before readyRead was connected, and no signal would follow for
        // them.
        readFrom(socket);
    }
}

void InstanceServer::readFrom(QLocalSocket *socket)
{
    auto it = buffers_.find(socket);
    if (it == buffers_.end())
        return;
    QByteArray &buffer = *it;
    // Caps the buffer at 4100 bytes in all, whatever the client sends; anything beyond stays in
    // the socket and is caught below.
    buffer.append(socket->read(HeaderBytes + MaxHandOffBytes - buffer.size()));
    if (buffer.size() < HeaderBytes)
        return;
    const quint32 length = ReadLength(buffer);
    // A message must end exactly where its length says: with length 3, an eighth byte drops the
    // client.
    if (length > quint32(MaxHandOffBytes) || buffer.size() > HeaderBytes + qsizetype(length)
        || socket->bytesAvailable() > 0) {
        // Erased before abort(), whose disconnected signal removes the same key; buffer and it
        // must not be used after this.
        buffers_.erase(it);
        socket->abort();
        return;
    }
    if (buffer.size() < HeaderBytes + qsizetype(length))
        return;
    // Stateless makes a sequence cut off at the end an error instead of keeping it for a further
    // call. Decoding happens when the QString is built, so hasError() is asked only afterwards.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString name = decoder(QByteArrayView(buffer).sliced(HeaderBytes));
    buffers_.erase(it);
    if (decoder.hasError() || name.contains(QChar(0))) {
        socket->abort();
        return;
    }
    enqueue(socket, name);
}

void InstanceServer::enqueue(QLocalSocket *socket, const QString &name)
{
    // The name being routed has already left the queue, so 64 more can wait behind it.
    if (queue_.size() >= MaxQueuedHandOffs) {
        answer(socket, HandOffRefused);
        return;
    }
    queue_.push_back({socket, name});
    // Routed from the event loop, never inside a socket's own signal: the receiver may pump events
    // (a message box), and a socket that disconnects meanwhile is then deleted safely.
    QMetaObject::invokeMethod(this, &InstanceServer::serve, Qt::QueuedConnection);
}

void InstanceServer::serve()
{
    if (serving_)
        return;
    // The receiver may delete this server; after that no member may be touched, not even serving_.
    const QPointer<InstanceServer> alive(this);
    serving_ = true;
    while (!queue_.empty() && receiver_) {
        // Copied and removed before the call, since the receiver may cause names to be added or
        // call close(), which empties the queue.
        const Pending next = queue_.front();
        queue_.pop_front();
        // A copy: the receiver may replace or clear the server's own.
        const auto receiver = receiver_;
        receiver(next.name);
        if (!alive)
            return;
        answer(next.socket, HandOffAck);
    }
    serving_ = false;
}

void InstanceServer::answer(QLocalSocket *socket, char reply)
{
    // The socket is null or disconnected when the client gave up while its name waited; the name
    // has still been routed.
    if (!socket || socket->state() != QLocalSocket::ConnectedState)
        return;
    socket->write(&reply, 1);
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
    // The answer may already have come in during the wait for writing; waiting for new data would
    // then run into the timeout.
    if (!socket.bytesAvailable() && !socket.waitForReadyRead(timeoutMs))
        return false;
    char answer = 0;
    return socket.read(&answer, 1) == 1 && answer == HandOffAck;
}

} // namespace

// The timeout applies to connecting, writing and reading separately, so 5000 ms can add up to 15
// seconds.
bool HandOff(const QString &serverName, const QString &name, int timeoutMs)
{
    if (!InPrivateFolder(serverName))
        return false;
    QLocalSocket socket;
    socket.connectToServer(serverName);
    return socket.waitForConnected(timeoutMs) && SendOver(socket, name, timeoutMs);
}

StartRole ClaimOrHandOff(InstanceServer &server, const QString &serverName, const QString &name, int timeoutMs)
{
    if (!InPrivateFolder(serverName))
        return StartRole::NoServer;
    QLockFile lock(serverName + QStringLiteral(".lock"));
    lock.tryLock(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (socket.waitForConnected(ProbeTimeoutMs)) {
        // Released before sending, because the answer can take as long as the receiver does and
        // other starting copies would wait on the lock meanwhile.
        lock.unlock();
        // The running copy may be busy or gone by now; this copy ends either way.
        SendOver(socket, name, timeoutMs);
        return StartRole::HandedOff;
    }
    // The lock is held until the function returns, so the next copy to obtain it finds this socket
    // answering.
    return server.listen(serverName) ? StartRole::FirstCopy : StartRole::NoServer;
}

} // namespace kest
