// The real program, started as the user starts it.

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>

namespace {

// The ignored-signal mask /proc shows for a process; nullopt once it has ended.
std::optional<qulonglong> IgnoredSignals(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("SigIgn:")) {
            bool ok = false;
            const qulonglong mask = QString::fromLatin1(line.mid(7)).trimmed().toULongLong(&ok, 16);
            return ok ? std::optional<qulonglong>(mask) : std::nullopt;
        }
    return std::nullopt;
}

// A save past the file-size limit must fail like any other write, not end the program: the running
// program ignores SIGXFSZ (bit SIGXFSZ - 1 of the ignored-signal mask its /proc status shows).
TEST(ProgramStart, TheRunningProgramIgnoresTheFileSizeSignal)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    QProcess program;
    program.setProcessEnvironment(env);
    program.setStandardOutputFile(QProcess::nullDevice());
    program.setStandardErrorFile(QProcess::nullDevice());
    program.start(QStringLiteral(ZELT_EXE), {});
    ASSERT_TRUE(program.waitForStarted(20000));

    // The program ignores the signal first thing; the mask is read until it shows or the program has
    // had 20 seconds, and the program must still be running then.
    const qulonglong bit = 1ULL << (SIGXFSZ - 1);
    std::optional<qulonglong> mask;
    for (int k = 0; k < 1000; ++k) {
        mask = IgnoredSignals(program.processId());
        if (!mask || (*mask & bit) || program.state() != QProcess::Running)
            break;
        QThread::msleep(20);
    }
    EXPECT_EQ(program.state(), QProcess::Running);
    ASSERT_TRUE(mask.has_value());
    EXPECT_TRUE(*mask & bit) << std::hex << *mask;

    program.kill();
    program.waitForFinished(20000);
}

} // namespace
