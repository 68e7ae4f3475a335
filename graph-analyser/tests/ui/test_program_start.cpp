// The built program, started as a user starts it.

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>

namespace {

// The ignored-signal mask /proc shows for a running process; none once it has ended.
std::optional<qulonglong> ignoredSignals(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("SigIgn:")) {
            bool ok = false;
            const qulonglong mask = QString::fromLatin1(line.mid(7)).trimmed().toULongLong(&ok, 16);
            if (ok)
                return mask;
        }
    return std::nullopt;
}

// A save past the file-size limit must fail like any other write, not end the program: the running
// program ignores SIGXFSZ (bit SIGXFSZ - 1 of the mask), set first thing in main.
TEST(ProgramStart, IgnoresTheFileSizeSignal)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(TAVMAP_EXE), {});
    ASSERT_TRUE(program.waitForStarted(20000)) << program.errorString().toStdString();

    // The mask is set once main runs: wait for it, but not past the program's end.
    const qulonglong bit = 1ULL << (SIGXFSZ - 1);
    std::optional<qulonglong> mask;
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired() && program.state() == QProcess::Running) {
        mask = ignoredSignals(program.processId());
        if (mask && (*mask & bit))
            break;
        QThread::msleep(20);
    }
    const bool running = program.state() == QProcess::Running;
    program.kill();
    program.waitForFinished(20000);
    EXPECT_TRUE(running) << program.readAllStandardError().toStdString();
    ASSERT_TRUE(mask.has_value());
    EXPECT_TRUE(*mask & bit) << std::hex << *mask;
}

} // namespace
