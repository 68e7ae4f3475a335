#pragma once
// One running copy per user: the first copy listens on a local socket in a folder private to the user
// (owned by the user, mode 0700); a later copy hands its file name over (length-prefixed UTF-8), waits a
// bounded time for a one-byte answer and ends. Without such a folder there is no hand-off: every copy
// runs on its own rather than talk to a socket that another user could have put in its place.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

class QLocalServer;
class QLocalSocket;

namespace kest {

// Longest file name a second copy may hand over, in UTF-8 bytes.
inline constexpr qsizetype MaxHandOffBytes = 4096;
// Names that may wait while one is being routed (or before the frame exists); a further one is
// answered with HandOffRefused and dropped.
inline constexpr std::size_t MaxQueuedHandOffs = 64;
// Byte the running copy answers with once it has routed a name.
inline constexpr char HandOffAck = 0x06;
// Byte the running copy answers with when its queue is full and the name is dropped.
inline constexpr char HandOffRefused = 0x15;
// How long a second copy waits for the running copy (milliseconds).
inline constexpr int HandOffTimeoutMs = 5000;

// True when path is a folder itself (not a link to one) owned by this process's user with mode 0700.
bool IsPrivateFolder(const QString &path);
// "sqrruprev-<uid>" in folder when that folder is private; empty otherwise.
QString PrivateSocketPath(const QString &folder);
// The socket of this user's running copy, in the user's runtime folder; empty when that folder is
// unknown or not private (no hand-off then).
QString InstanceServerName();

// Argument 1, then " " and every further argument; empty with fewer than two arguments. Argument 0
// (the program path) is never used, so a path the shell split at blanks comes back with single blanks.
QString JoinArguments(const QStringList &arguments);

// The hand-off message for a name: 4-byte little-endian length, then the UTF-8 bytes.
QByteArray EncodeHandOff(const QString &name);

// The listening side. Complete names join a queue and go to the receiver one at a time: a name that
// arrives while the receiver runs (a message box it shows pumps events) waits until it has returned.
// Each name is acknowledged after the receiver has returned for it. Oversized, truncated or
// undecodable messages are dropped silently.
class InstanceServer : public QObject {
    Q_OBJECT
public:
    explicit InstanceServer(QObject *parent = nullptr);
    ~InstanceServer() override;

    // Listens under the name, which must lie in a private folder; a socket left behind by a dead copy
    // (nobody answers) is removed first.
    bool listen(const QString &name);
    bool isListening() const;
    // Stops listening, forgets the receiver and refuses the names still waiting.
    void close();
    void setReceiver(std::function<void(const QString &)> receiver);
    std::size_t queuedCount() const { return queue_.size(); }

private:
    struct Pending {
        QPointer<QLocalSocket> socket;
        QString name;
    };
    void acceptConnections();
    void readFrom(QLocalSocket *socket);
    void enqueue(QLocalSocket *socket, const QString &name);
    // Routes the waiting names in order; does nothing while already routing one.
    void serve();
    static void answer(QLocalSocket *socket, char reply);

    QLocalServer *server_;
    std::function<void(const QString &)> receiver_;
    QHash<QLocalSocket *, QByteArray> buffers_;
    std::deque<Pending> queue_;
    bool serving_ = false;
};

// Sends the name to a copy listening under serverName (in a private folder); true when it acknowledged
// within the timeout.
bool HandOff(const QString &serverName, const QString &name, int timeoutMs = HandOffTimeoutMs);

enum class StartRole { FirstCopy, HandedOff, NoServer };

// Start-up decision, serialised by a per-user lock file so two copies started together do not both
// listen: hands the name to a live copy (HandedOff) or makes the server listen (FirstCopy). NoServer:
// the name is empty or not in a private folder, or nothing answers and listening failed; the copy then
// runs on its own.
StartRole ClaimOrHandOff(InstanceServer &server, const QString &serverName, const QString &name,
                         int timeoutMs = HandOffTimeoutMs);

} // namespace kest
