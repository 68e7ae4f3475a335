// Single-instance hand-off inside one process: a client thread plays the second copy while the test
// pumps the server's events for a bounded time.

#include "framework/windows/kest_frame.h"
#include "framework/windows/single_instance.h"
#include "support/scripted_interaction.h"
#include "windows/hand_off_flood.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <future>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace kest {
namespace {

// Bounds one exchange between client and server; the flood has a longer bound because its thousand
// clients are connected and answered within a single wait.
constexpr int BoundMs = 5000;
constexpr int FloodBoundMs = 60000;
// A user id that is not the test's own.
constexpr uid_t ForeignUid = 65534;

// Pumps events until the future is ready (bounded); returns its value.
template <typename T>
T Await(std::future<T> &result, int boundMs = BoundMs)
{
    // The server under test does its work in this thread's event loop, so blocking on the future
    // straight away would leave the client thread waiting for an answer that nobody sends.
    QElapsedTimer timer;
    timer.start();
    // A zero wait only asks whether the thread has finished, so control goes straight back to
    // pumping, in slices of about 20 ms.
    while (result.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready && timer.elapsed() < boundMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // If the bound ran out first, get still waits for the thread, so callers pass work that ends
    // by itself, such as a HandOff with its own time limit.
    return result.get();
}

// A raw listening socket at path (no Qt), to see whether anybody connects to it.
int RawListener(const QString &path)
{
    // Non-blocking, so that WasContacted can ask for a client and return at once when there is
    // none.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    // Equality is refused too, because the zeroed address must keep a terminating zero: with a
    // sun_path of 108 bytes, a path of 107 fits and one of 108 does not.
    if (std::size_t(encoded.size()) >= sizeof(address.sun_path)) {
        ::close(fd);
        return -1;
    }
    std::memcpy(address.sun_path, encoded.constData(), std::size_t(encoded.size()));
    // Listening is enough for the kernel to complete a connect without an accept. A contact made
    // earlier in a test therefore stays in the backlog until WasContacted looks.
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// True when a client is waiting on the raw listener.
bool WasContacted(int listener)
{
    // Takes one waiting client off the backlog, so a second call reports the next client and not
    // the same one.
    const int client = ::accept(listener, nullptr, nullptr);
    if (client < 0)
        return false;
    ::close(client);
    return true;
}

// Sets XDG_RUNTIME_DIR for the life of the object.
class RuntimeFolderScope {
public:
    explicit RuntimeFolderScope(const QString &folder)
        : had_(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")), old_(qgetenv("XDG_RUNTIME_DIR"))
    {
        // The initialisers have saved the old value by now; the environment is process-wide, so
        // scopes must end in reverse order to restore it properly.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
    }
    ~RuntimeFolderScope()
    {
        // An unset variable and an empty one both read as an empty array, so the separate flag
        // decides between restoring and removing.
        if (had_)
            qputenv("XDG_RUNTIME_DIR", old_);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }

private:
    bool had_;
    QByteArray old_;
};

// Sends raw bytes as a client; returns what the server answered before closing (empty for nothing).
QByteArray SendRaw(const QString &name, const QByteArray &bytes)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    // The failure text is deliberately not empty: a test that expects silence from the server must
    // not pass because the client never reached it.
    if (!socket.waitForConnected(BoundMs))
        return "no connection";
    socket.write(bytes);
    socket.waitForBytesWritten(BoundMs);
    // A server that waits for the rest of a message never answers; one second settles it.
    socket.waitForReadyRead(1000);
    return socket.readAll();
}

// Builds the four-byte length prefix of a message, lowest byte first: Header(10) gives 0A 00 00
// 00. The value is not checked against the bytes that follow, which lets tests declare a wrong
// length.
QByteArray Header(quint32 n)
{
    QByteArray h;
    for (int shift = 0; shift < 32; shift += 8)
        h.append(char((n >> shift) & 0xFF));
    return h;
}

// Gives each test a fresh temporary folder, so socket files from different tests cannot collide.
// The folder belongs to the user and has mode 0700, which the server requires before it listens.
class HandOffTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // A full path, not a bare name: the raw socket code needs the exact file, and Qt would
        // otherwise put the socket in the shared temporary folder.
        name = dir.filePath(QStringLiteral("sqrruprev-test"));
    }
    QTemporaryDir dir;
    QString name;
};

// Checks the order of delivery and answer as well as the count: the client may return from HandOff
// only after the receiver has had the name.
TEST_F(HandOffTest, NameIsDeliveredOnceThenAcknowledged)
{
    InstanceServer server;
    ASSERT_TRUE(server.listen(name));
    std::atomic<bool> clientDone{false};
    std::vector<QString> received;
    bool ackedBeforeRouting = false;
    server.setReceiver([&](const QString &n) {
        received.push_back(n);
        // clientDone is raised once HandOff has returned, so seeing it here would mean the answer
        // went out before the name was routed. It is atomic because the client thread writes it
        // while this thread reads it.
        ackedBeforeRouting = ackedBeforeRouting || clientDone.load();
    });
    auto result = std::async(std::launch::async, [&] {
        const bool ok = HandOff(name, QStringLiteral("x.gra"), BoundMs);
        clientDone = true;
        return ok;
    });
    EXPECT_TRUE(Await(result));
    EXPECT_EQ(received, std::vector<QString>{QStringLiteral("x.gra")});
    EXPECT_FALSE(ackedBeforeRouting);
}

TEST_F(HandOffTest, LongUnicodeNameAndEmptyNameArriveWhole)
{
    InstanceServer server;
    ASSERT_TRUE(server.listen(name));
    std::vector<QString> received;
    server.setReceiver([&](const QString &n) { received.push_back(n); });
    // The text has 1023 characters but takes 1035 bytes in UTF-8, since the 12 Cyrillic letters
    // need two each. A length counted in characters would cut the end off, and 1035 also needs
    // more than one byte of the header.
    const QString longName = QStringLiteral("/home/пользователь/") + QString(1000, QLatin1Char('g')) + QStringLiteral(".gra");
    // Each hand-off is awaited before the next begins, which fixes the order in received. The
    // empty name is a real message and must reach the receiver too.
    for (const QString &sent : {longName, QString()}) {
        auto result = std::async(std::launch::async, [&] { return HandOff(name, sent, BoundMs); });
        EXPECT_TRUE(Await(result));
    }
    EXPECT_EQ(received, (std::vector<QString>{longName, QString()}));
}

TEST_F(HandOffTest, BrokenMessagesDeliverNothing)
{
    InstanceServer server;
    ASSERT_TRUE(server.listen(name));
    std::vector<QString> received;
    server.setReceiver([&](const QString &n) { received.push_back(n); });
    struct Case {
        const char *what;
        QByteArray bytes;
    };
    // The first two rows break the limit, and 0xFFFFFFFF would also read as -1 in a signed 32-bit
    // length. The next two disagree with their header: 10 declared with 3 sent, then 3 declared
    // with 5 sent. Rows with a zero byte give QByteArray an explicit size, as it would otherwise
    // stop at that zero.
    const std::vector<Case> cases = {
        {"length above the limit", Header(MaxHandOffBytes + 1) + QByteArray(MaxHandOffBytes + 1, 'a')},
        {"huge length", Header(0xFFFFFFFFu) + QByteArray("x.gra")},
        {"shorter than its length", Header(10) + QByteArray("x.g")},
        {"longer than its length", Header(3) + QByteArray("x.gra")},
        {"not UTF-8", Header(4) + QByteArray("\xFF\xFEgr", 4)},
        {"NUL inside", Header(5) + QByteArray("x\0gra", 5)},
        {"half a header", QByteArray("\x05\x00", 2)},
    };
    for (const Case &c : cases) {
        // The lambda refers to the loop's case, which stays valid because Await finishes the
        // thread within the same turn. An incomplete message costs about a second here, the time
        // SendRaw waits for an answer.
        auto result = std::async(std::launch::async, [&] { return SendRaw(name, c.bytes); });
        EXPECT_TRUE(Await(result).isEmpty()) << c.what;
    }
    // Checked once after the whole table, so a name delivered late by an earlier case is caught as
    // well.
    EXPECT_TRUE(received.empty());
    // The server still serves a good request afterwards.
    auto good = std::async(std::launch::async, [&] { return HandOff(name, QStringLiteral("y.vot"), BoundMs); });
    EXPECT_TRUE(Await(good));
    EXPECT_EQ(received, std::vector<QString>{QStringLiteral("y.vot")});
}

TEST_F(HandOffTest, OversizedNameIsNotSent)
{
    InstanceServer server;
    ASSERT_TRUE(server.listen(name));
    std::vector<QString> received;
    server.setReceiver([&](const QString &n) { received.push_back(n); });
    // ASCII letters take one byte each, so this is exactly one byte over the limit. Here the
    // sender has to refuse; the broken-message table covers the receiving side with the same size.
    const QString tooLong(MaxHandOffBytes + 1, QLatin1Char('a'));
    auto result = std::async(std::launch::async, [&] { return HandOff(name, tooLong, BoundMs); });
    EXPECT_FALSE(Await(result));
    EXPECT_TRUE(received.empty());
}

// Covers the time between listening and having a window: a name that arrives with no receiver set
// is held, and its client stays unanswered until setReceiver supplies one.
TEST_F(HandOffTest, NamesBeforeTheFrameWaitForIt)
{
    InstanceServer server;
    ASSERT_TRUE(server.listen(name));
    auto result = std::async(std::launch::async, [&] { return HandOff(name, QStringLiteral("early.gra"), BoundMs); });
    QElapsedTimer timer;
    timer.start();
    // Pumps for the full 200 ms without looking at the future, giving the server time to accept
    // and read the message. Without this the next check could pass merely because nothing had been
    // processed.
    while (timer.elapsed() < 200)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_NE(result.wait_for(std::chrono::milliseconds(0)), std::future_status::ready) << "acknowledged too early";
    std::vector<QString> received;
    server.setReceiver([&](const QString &n) { received.push_back(n); });
    EXPECT_TRUE(Await(result));
    EXPECT_EQ(received, std::vector<QString>{QStringLiteral("early.gra")});
}

// Both halves concern a socket file that already exists; what decides is whether somebody listens
// behind it, not the presence of the file.
TEST_F(HandOffTest, StaleSocketIsTakenOverLiveOneIsNot)
{
    // A socket file nobody listens on, as a crashed copy leaves it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(name);
    ASSERT_LT(std::size_t(path.size()), sizeof(address.sun_path));
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    // Bind creates the file and close does not remove it. Since listen was never called, a connect
    // to it is refused, just as after a crash.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(name));

    InstanceServer first;
    EXPECT_TRUE(first.listen(name));
    InstanceServer second;
    EXPECT_FALSE(second.listen(name)) << "a live copy's socket must not be taken over";
    // The failed attempt must also leave the first server working, not just return false.
    EXPECT_TRUE(first.isListening());
}

// A message box shown for one name pumps events; names arriving meanwhile wait in a bounded queue
// instead of opening boxes inside it, and the ones beyond the queue are answered and dropped.
TEST_F(HandOffTest, FloodIsServedOneAtATimeWithABoundedQueue)
{
    InstanceServer server;
    ASSERT_TRUE(server.listen(name));
    constexpr int Flood = 1000;
    // One name is with the receiver while the queue fills behind it, hence the 1. If the queue
    // held 10, for example, 11 names would be served and 989 of the 1000 dropped.
    const int served = 1 + int(MaxQueuedHandOffs);
    const int dropped = Flood - served;
    // Atomic because the flood thread counts answers while the receiver on this thread waits for
    // them. The plain counters below are touched by this thread alone.
    std::atomic<int> answered{0};
    int received = 0;
    int depth = 0;
    int maxDepth = 0;
    std::size_t maxQueued = 0;
    server.setReceiver([&](const QString &) {
        ++received;
        // Depth rises on entry and falls on exit, so a name delivered from inside the pumping
        // below would take the maximum to 2.
        maxDepth = std::max(maxDepth, ++depth);
        // The first box stays open until every name beyond the queue has had its answer.
        QElapsedTimer timer;
        timer.start();
        // The body runs at least once for each name, so every delivery gives the server a chance
        // to nest. Only the first one stays: names in the queue are answered after they are
        // routed, so the answers counted meanwhile are refusals, and reaching the dropped count
        // means the flood has been sorted. The timer ends the wait if some answers do not come.
        do {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            maxQueued = std::max(maxQueued, server.queuedCount());
        } while (received == 1 && answered.load() < dropped && timer.elapsed() < FloodBoundMs);
        --depth;
    });
    auto result = std::async(std::launch::async, [&] {
        // Passing the full count as the number of answers to wait for keeps the clients reading
        // until the queued names are acknowledged too, not just until the refusals are in.
        return test::FloodHandOffs(name, Flood, QStringLiteral("flood.gra"), Flood, answered, FloodBoundMs);
    });
    // The receiver runs inside this call's pumping, so its long first turn counts against the same
    // bound.
    const test::FloodAnswers answers = Await(result, FloodBoundMs);
    EXPECT_EQ(maxDepth, 1);
    // Equality proves two things: the queue was filled completely and it did not grow past its
    // limit.
    EXPECT_EQ(maxQueued, MaxQueuedHandOffs);
    EXPECT_EQ(received, served);
    EXPECT_EQ(answers.acked, served);
    EXPECT_EQ(answers.refused, dropped);
    // Every client must have connected and got one of the two answers; being dropped still means
    // being told so.
    EXPECT_EQ(answers.silent + answers.failed, 0);
    // Still serving.
    std::vector<QString> after;
    // The new receiver replaces the blocking one, so the last name is recorded without entering
    // the waiting loop.
    server.setReceiver([&](const QString &n) { after.push_back(n); });
    auto good = std::async(std::launch::async, [&] { return HandOff(name, QStringLiteral("y.vot"), BoundMs); });
    EXPECT_TRUE(Await(good));
    EXPECT_EQ(after, std::vector<QString>{QStringLiteral("y.vot")});
}

// Closing with a name still in the queue must release its client with a failure, empty the queue
// and stop listening.
TEST_F(HandOffTest, ClosedServerRefusesWhatWaitsAndListensNoMore)
{
    InstanceServer server;
    ASSERT_TRUE(server.listen(name));
    // No receiver yet: the name waits.
    auto result = std::async(std::launch::async, [&] { return HandOff(name, QStringLiteral("w.gra"), BoundMs); });
    QElapsedTimer timer;
    timer.start();
    // Waits for the name to be queued before closing. Closing earlier would test a client that
    // could not connect, not one that was waiting.
    while (server.queuedCount() == 0 && timer.elapsed() < BoundMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(server.queuedCount(), 1u);
    server.close();
    EXPECT_FALSE(Await(result));
    EXPECT_FALSE(server.isListening());
    EXPECT_EQ(server.queuedCount(), 0u);
}

// The first claim finds nobody listening and makes its server the listener. The second finds that
// listener, passes its name on and reports that it has handed off.
TEST_F(HandOffTest, SecondStartHandsOffFirstStartListens)
{
    InstanceServer server;
    EXPECT_EQ(ClaimOrHandOff(server, name, QString(), BoundMs), StartRole::FirstCopy);
    std::vector<QString> received;
    server.setReceiver([&](const QString &n) { received.push_back(n); });
    auto result = std::async(std::launch::async, [&] {
        // Created inside the client thread, since Qt objects belong to the thread that makes them.
        // The claim runs there because this thread has to pump the first server.
        InstanceServer other;
        return ClaimOrHandOff(other, name, QStringLiteral("z.bnz"), BoundMs);
    });
    EXPECT_EQ(Await(result), StartRole::HandedOff);
    EXPECT_EQ(received, std::vector<QString>{QStringLiteral("z.bnz")});
}

TEST(KestFrameTest, OpenRequestsRaiseAndRouteLongerNames)
{
    // No topic is registered here: routing "x.gra" shows "not available" through the seam.
    test::ScriptedInteraction seam;
    TKestFrame frame;
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Kestrov"));
    QStringList routed;
    QObject::connect(&frame, &TKestFrame::openRequested, [&](const QString &path) { routed << path; });
    frame.show();
    frame.showMinimized();
    // Raising and routing are separate: "x" restores the minimised frame but emits no
    // openRequested, and the empty name emits none either. Only "x.gra" appears in the list.
    frame.EvOpenRequest(QStringLiteral("x"));
    EXPECT_FALSE(frame.isMinimized()) << "a one-character name still raises the frame";
    frame.EvOpenRequest(QString());
    frame.EvOpenRequest(QStringLiteral("x.gra"));
    EXPECT_EQ(routed, QStringList{QStringLiteral("x.gra")});
}

// The first argument is the program and is dropped; the rest are joined with single spaces.
// "C:\My" and "Files\g.gra" become "C:\My Files\g.gra", while an empty list or the program alone
// gives an empty name.
TEST(JoinArgumentsTest, RebuildsTheNameTheShellSplit)
{
    struct Case {
        QStringList arguments;
        QString joined;
    };
    const std::vector<Case> cases = {
        {{}, {}},
        {{QStringLiteral("kestvru")}, {}},
        {{QStringLiteral("kestvru"), QStringLiteral("x.gra")}, QStringLiteral("x.gra")},
        {{QStringLiteral("kestvru"), QStringLiteral("C:\\My"), QStringLiteral("Files\\g.gra")},
         QStringLiteral("C:\\My Files\\g.gra")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(JoinArguments(c.arguments), c.joined) << c.arguments.join(QLatin1Char('|')).toStdString();
}

TEST(InstanceNameTest, IsPerUserInThePrivateRuntimeFolder)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    // The temporary folder has mode 0700, so it qualifies as a runtime folder. The scope puts the
    // variable back when the test ends, even after a failed check.
    const RuntimeFolderScope scope(runtime.path());
    EXPECT_EQ(InstanceServerName(), QDir(runtime.path()).filePath(QStringLiteral("sqrruprev-%1").arg(::getuid())));
}

// What the folder of the socket may be: the user's own, mode 0700, and a folder itself.
TEST(PrivateFolderTest, OnlyAnOwnFolderOfMode0700IsAccepted)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    // Changing a folder's owner needs root, so the foreign rows are skipped for an ordinary user.
    const bool root = ::geteuid() == 0;
    struct Case {
        const char *what;
        mode_t mode;       // 0: not made as a folder (see make)
        bool foreign;      // owned by another user
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"own 0700", 0700, false, true},
        {"own 0755", 0755, false, false},
        {"own 0770", 0770, false, false},
        {"own 0701", 0701, false, false},
        {"own 0600", 0600, false, false},
        {"own 1777 like the shared temporary folder", 01777, false, false},
        {"foreign 0700", 0700, true, false},
        {"foreign 0755", 0755, true, false},
    };
    for (const Case &c : cases) {
        if (c.foreign && !root)
            continue;   // only root can give a folder away
        // The row's text also names its folder, with spaces turned into underscores: "own 0700"
        // becomes own_0700, which the link check below uses as its target.
        const QString folder = base.filePath(QString::fromLatin1(c.what).replace(QLatin1Char(' '), QLatin1Char('_')));
        const QByteArray encoded = QFile::encodeName(folder);
        ASSERT_EQ(::mkdir(encoded.constData(), 0700), 0) << c.what;
        // Mkdir filters its mode through the umask, so the exact mode is set separately; with
        // umask 022, a requested 0770 would become 0750 and test another case.
        ASSERT_EQ(::chmod(encoded.constData(), c.mode), 0) << c.what;
        if (c.foreign) {
            ASSERT_EQ(::chown(encoded.constData(), ForeignUid, ForeignUid), 0) << c.what;
        }
        EXPECT_EQ(IsPrivateFolder(folder), c.accepted) << c.what;
        // PrivateSocketPath must agree with IsPrivateFolder: it gives a path for an accepted
        // folder and an empty string for a refused one.
        EXPECT_EQ(PrivateSocketPath(folder).isEmpty(), !c.accepted) << c.what;
    }

    // A link to a private folder, a plain file, a missing path and no path at all.
    const QString target = base.filePath(QStringLiteral("own_0700"));
    const QString link = base.filePath(QStringLiteral("link"));
    // The target itself is accepted above, so a refusal here can come only from the path being a
    // link.
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_FALSE(IsPrivateFolder(link));
    const QString file = base.filePath(QStringLiteral("file"));
    QFile plain(file);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // Gives the file the owner and mode of an accepted folder, leaving its type as the one reason
    // to refuse it.
    ASSERT_TRUE(plain.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    EXPECT_FALSE(IsPrivateFolder(file));
    EXPECT_FALSE(IsPrivateFolder(base.filePath(QStringLiteral("missing"))));
    EXPECT_FALSE(IsPrivateFolder(QString()));
}

// A listener that another user (or an open folder) provides is never talked to: the copy runs alone.
TEST(PrivateFolderTest, ListenerInAForeignOrOpenFolderIsNeverContacted)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    struct Case {
        const char *what;
        mode_t mode;
        bool foreign;
    };
    std::vector<Case> cases = {{"own_0755", 0755, false}, {"own_1777", 01777, false}};
    if (::geteuid() == 0)
        cases.push_back({"foreign_0700", 0700, true});
    for (const Case &c : cases) {
        const QString folder = base.filePath(QString::fromLatin1(c.what));
        const QByteArray encoded = QFile::encodeName(folder);
        ASSERT_EQ(::mkdir(encoded.constData(), 0700), 0) << c.what;
        // Uses the name InstanceServerName builds for this user, so the listener sits exactly
        // where a copy that accepted this folder would connect.
        const QString path = QDir(folder).filePath(QStringLiteral("sqrruprev-%1").arg(::getuid()));
        // Bound while the folder is still the user's own with mode 0700; mode and owner change
        // afterwards, with the listener already in place.
        const int listener = RawListener(path);
        ASSERT_GE(listener, 0) << c.what;
        ASSERT_EQ(::chmod(encoded.constData(), c.mode), 0) << c.what;
        if (c.foreign) {
            ASSERT_EQ(::chown(encoded.constData(), ForeignUid, ForeignUid), 0) << c.what;
        }

        {
            // Qt may fall back to a folder of its own; whatever it gives must be private, never this one.
            const RuntimeFolderScope scope(folder);
            const QString chosen = InstanceServerName();
            EXPECT_FALSE(chosen.startsWith(folder)) << c.what;
            // An empty name is a valid outcome, meaning that no private folder was found.
            if (!chosen.isEmpty()) {
                EXPECT_TRUE(IsPrivateFolder(QFileInfo(chosen).absolutePath())) << c.what;
            }
        }
        EXPECT_FALSE(HandOff(path, QStringLiteral("/home/victim/secret.gra"), 500)) << c.what;
        InstanceServer server;
        // NoServer differs from both other roles: the copy neither listens nor has passed its name
        // on, so it must open the file itself.
        EXPECT_EQ(ClaimOrHandOff(server, path, QStringLiteral("/home/victim/secret.gra"), 500), StartRole::NoServer)
            << c.what;
        EXPECT_FALSE(server.isListening()) << c.what;
        EXPECT_FALSE(server.listen(path)) << c.what;
        // Checked after all the calls above, so a connection made by any one of them would still
        // be waiting in the backlog.
        EXPECT_FALSE(WasContacted(listener)) << c.what;
        ::close(listener);
    }
    // No runtime folder at all: no hand-off either.
    InstanceServer server;
    EXPECT_EQ(ClaimOrHandOff(server, QString(), QStringLiteral("x.gra"), 500), StartRole::NoServer);
    // A bare name has no folder whose owner and mode could be checked, so it is treated like an
    // empty one.
    EXPECT_EQ(ClaimOrHandOff(server, QStringLiteral("sqrruprev-0"), QStringLiteral("x.gra"), 500), StartRole::NoServer);
}

} // namespace
} // namespace kest
