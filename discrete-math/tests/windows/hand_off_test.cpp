// Single-instance hand-off inside one process: a client thread plays the second copy while the test
// pumps the server's events for a bounded time.

#include "framework/windows/kest_frame.h"
#include "framework/windows/single_instance.h"
#include "support/scripted_interaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <future>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace kest {
namespace {

constexpr int BoundMs = 5000;

// Pumps events until the future is ready (bounded); returns its value.
template <typename T>
T Await(std::future<T> &result)
{
    QElapsedTimer timer;
    timer.start();
    while (result.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready && timer.elapsed() < BoundMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return result.get();
}

// Sends raw bytes as a client; returns what the server answered before closing (empty for nothing).
QByteArray SendRaw(const QString &name, const QByteArray &bytes)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(BoundMs))
        return "no connection";
    socket.write(bytes);
    socket.waitForBytesWritten(BoundMs);
    // A server that waits for the rest of a message never answers; one second settles it.
    socket.waitForReadyRead(1000);
    return socket.readAll();
}

QByteArray Header(quint32 n)
{
    QByteArray h;
    for (int shift = 0; shift < 32; shift += 8)
        h.append(char((n >> shift) & 0xFF));
    return h;
}

class HandOffTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        name = dir.filePath(QStringLiteral("sqrruprev-test"));
    }
    QTemporaryDir dir;
    QString name;
};

TEST_F(HandOffTest, NameIsDeliveredOnceThenAcknowledged)
{
    InstanceServer server;
    ASSERT_TRUE(server.listen(name));
    std::atomic<bool> clientDone{false};
    std::vector<QString> received;
    bool ackedBeforeRouting = false;
    server.setReceiver([&](const QString &n) {
        received.push_back(n);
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
    const QString longName = QStringLiteral("/home/пользователь/") + QString(1000, QLatin1Char('g')) + QStringLiteral(".gra");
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
        auto result = std::async(std::launch::async, [&] { return SendRaw(name, c.bytes); });
        EXPECT_TRUE(Await(result).isEmpty()) << c.what;
    }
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
    const QString tooLong(MaxHandOffBytes + 1, QLatin1Char('a'));
    auto result = std::async(std::launch::async, [&] { return HandOff(name, tooLong, BoundMs); });
    EXPECT_FALSE(Await(result));
    EXPECT_TRUE(received.empty());
}

TEST_F(HandOffTest, NamesBeforeTheFrameWaitForIt)
{
    InstanceServer server;
    ASSERT_TRUE(server.listen(name));
    auto result = std::async(std::launch::async, [&] { return HandOff(name, QStringLiteral("early.gra"), BoundMs); });
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 200)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_NE(result.wait_for(std::chrono::milliseconds(0)), std::future_status::ready) << "acknowledged too early";
    std::vector<QString> received;
    server.setReceiver([&](const QString &n) { received.push_back(n); });
    EXPECT_TRUE(Await(result));
    EXPECT_EQ(received, std::vector<QString>{QStringLiteral("early.gra")});
}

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
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(name));

    InstanceServer first;
    EXPECT_TRUE(first.listen(name));
    InstanceServer second;
    EXPECT_FALSE(second.listen(name)) << "a live copy's socket must not be taken over";
    EXPECT_TRUE(first.isListening());
}

TEST_F(HandOffTest, SecondStartHandsOffFirstStartListens)
{
    InstanceServer server;
    EXPECT_EQ(ClaimOrHandOff(server, name, QString(), BoundMs), StartRole::FirstCopy);
    std::vector<QString> received;
    server.setReceiver([&](const QString &n) { received.push_back(n); });
    auto result = std::async(std::launch::async, [&] {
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
    frame.EvOpenRequest(QStringLiteral("x"));
    EXPECT_FALSE(frame.isMinimized()) << "a one-character name still raises the frame";
    frame.EvOpenRequest(QString());
    frame.EvOpenRequest(QStringLiteral("x.gra"));
    EXPECT_EQ(routed, QStringList{QStringLiteral("x.gra")});
}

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

TEST(InstanceNameTest, IsPerUser)
{
    EXPECT_TRUE(InstanceServerName().endsWith(QStringLiteral("sqrruprev-%1").arg(::getuid())));
}

} // namespace
} // namespace kest
