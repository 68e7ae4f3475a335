#pragma once
// One running copy per user: the first copy listens on a per-user local socket; a later copy hands its
// file name over (length-prefixed UTF-8), waits a bounded time for a one-byte acknowledgement and ends.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QLocalServer;
class QLocalSocket;

namespace kest {

// Longest file name a second copy may hand over, in UTF-8 bytes.
inline constexpr qsizetype MaxHandOffBytes = 4096;
// Byte the running copy answers with once it has routed a name.
inline constexpr char HandOffAck = 0x06;
// How long a second copy waits for the running copy (milliseconds).
inline constexpr int HandOffTimeoutMs = 5000;

// "sqrruprev-<uid>" in the user's runtime folder (private to the user), or bare when that folder is unknown.
QString InstanceServerName();

// Argument 1, then " " and every further argument; empty with fewer than two arguments. Argument 0
// (the program path) is never used, so a path the shell split at blanks comes back with single blanks.
QString JoinArguments(const QStringList &arguments);

// The hand-off message for a name: 4-byte little-endian length, then the UTF-8 bytes.
QByteArray EncodeHandOff(const QString &name);

// The listening side. Names that arrive before a receiver is set wait for it; each is acknowledged only
// after the receiver has returned. Oversized, truncated or undecodable messages are dropped silently.
class InstanceServer : public QObject {
    Q_OBJECT
public:
    explicit InstanceServer(QObject *parent = nullptr);
    ~InstanceServer() override;

    // Listens under the name; a socket left behind by a dead copy (nobody answers) is removed first.
    bool listen(const QString &name);
    bool isListening() const;
    void setReceiver(std::function<void(const QString &)> receiver);

private:
    struct Pending {
        QPointer<QLocalSocket> socket;
        QString name;
    };
    void acceptConnections();
    void readFrom(QLocalSocket *socket);
    void deliver(QLocalSocket *socket, const QString &name);

    QLocalServer *server_;
    std::function<void(const QString &)> receiver_;
    QHash<QLocalSocket *, QByteArray> buffers_;
    std::vector<Pending> waiting_;
};

// Sends the name to a copy listening under serverName; true when it acknowledged within the timeout.
bool HandOff(const QString &serverName, const QString &name, int timeoutMs = HandOffTimeoutMs);

enum class StartRole { FirstCopy, HandedOff, NoServer };

// Start-up decision, serialised by a per-user lock file so two copies started together do not both
// listen: hands the name to a live copy (HandedOff) or makes the server listen (FirstCopy). NoServer:
// nothing answers and listening failed; the copy then runs on its own.
StartRole ClaimOrHandOff(InstanceServer &server, const QString &serverName, const QString &name,
                         int timeoutMs = HandOffTimeoutMs);

} // namespace kest
