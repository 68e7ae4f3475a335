// Two real starts of the program: the second hands its file over and ends with exit code 0 while the
// first keeps running.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

constexpr int StartBoundMs = 20000;

TEST(TwoProcessTest, SecondCopyHandsOffAndExitsZero)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    // A private runtime folder keeps the test away from a copy the developer may be running.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString socketPath = QDir(runtime.path()).filePath(QStringLiteral("sqrruprev-%1").arg(::getuid()));

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(QStringLiteral(KESTVRU_EXE), {});
    ASSERT_TRUE(first.waitForStarted(StartBoundMs));
    QElapsedTimer timer;
    timer.start();
    while (!QFile::exists(socketPath) && timer.elapsed() < StartBoundMs && first.state() == QProcess::Running)
        first.waitForFinished(50);
    ASSERT_TRUE(QFile::exists(socketPath)) << first.readAllStandardError().toStdString();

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

    first.kill();
    first.waitForFinished(StartBoundMs);
}

} // namespace
