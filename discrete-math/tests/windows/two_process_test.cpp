// Two real starts of the program: the second hands its file over and ends with exit code 0 while the
// first keeps running.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "windows/hand_off_flood.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>

#include <unistd.h>

namespace {

constexpr int StartBoundMs = 20000;

// A first copy in a private runtime folder, which keeps the test away from a copy the developer may be
// running; stopped when the test ends.
class FirstCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(runtime.isValid());
        env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The program's settings stay in the test's folder too.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), runtime.filePath(QStringLiteral("config")));
        socketPath = QDir(runtime.path()).filePath(QStringLiteral("sqrruprev-%1").arg(::getuid()));
        first.setProcessEnvironment(env);
        first.start(QStringLiteral(KESTVRU_EXE), {});
        ASSERT_TRUE(first.waitForStarted(StartBoundMs));
        QElapsedTimer timer;
        timer.start();
        while (!QFile::exists(socketPath) && timer.elapsed() < StartBoundMs && first.state() == QProcess::Running)
            first.waitForFinished(50);
        ASSERT_TRUE(QFile::exists(socketPath)) << first.readAllStandardError().toStdString();
    }
    void TearDown() override
    {
        first.kill();
        first.waitForFinished(StartBoundMs);
    }

    QTemporaryDir runtime;
    QProcessEnvironment env;
    QString socketPath;
    QProcess first;
};

TEST_F(FirstCopy, SecondCopyHandsOffAndExitsZero)
{

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(QStringLiteral(KESTVRU_EXE), {QStringLiteral("x.gra")});
    const bool ended = second.waitForFinished(StartBoundMs);
    if (!ended)
        second.kill();
    EXPECT_TRUE(ended) << "the second copy kept running";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
}

// A save past the file-size limit must fail like any other write, not end the program: the running copy
// ignores SIGXFSZ (bit SIGXFSZ - 1 of the ignored-signal mask its /proc status shows).
TEST_F(FirstCopy, IgnoresTheFileSizeSignal)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(first.processId()));
    ASSERT_TRUE(status.open(QIODevice::ReadOnly));
    QString mask;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("SigIgn:"))
            mask = QString::fromLatin1(line.mid(7)).trimmed();
    bool ok = false;
    const qulonglong ignored = mask.toULongLong(&ok, 16);
    ASSERT_TRUE(ok) << mask.toStdString();
    EXPECT_TRUE(ignored & (1ULL << (SIGXFSZ - 1))) << mask.toStdString();
}

// Every name opens a box here (a graph6 file: "not available", or the file cannot be read); the first box
// stays open, the queue fills and the rest are refused, and the program keeps running.
TEST_F(FirstCopy, ThousandHandOffsInARowLeaveItRunning)
{
    constexpr int Flood = 1000;
    const int dropped = Flood - 1 - int(kest::MaxQueuedHandOffs);
    std::atomic<int> answered{0};
    const kest::test::FloodAnswers answers =
        kest::test::FloodHandOffs(socketPath, Flood, QStringLiteral("/nonexistent/flood.g6"), dropped, answered,
                                  60000);
    EXPECT_EQ(answers.failed, 0);
    EXPECT_EQ(answers.refused, dropped);
    first.waitForFinished(500);
    EXPECT_EQ(first.state(), QProcess::Running) << first.readAllStandardError().toStdString();
}

} // namespace
