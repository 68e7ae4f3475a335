/*
 * Builds the folder and file paths the program works with and keeps one process-wide set of them.
 * The factories create nothing on disk; here a folder is made only through makeFolderFor. The set
 * in use sits in one optional behind currentPaths(): the first read fills it with the standard
 * paths unless a set was stored before.
 */
#include "model/app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <optional>

namespace tavmap {

namespace {
constexpr const char *kProgramFolder = "tavmap";

std::optional<AppPaths> &currentPaths()
{
    static std::optional<AppPaths> paths;
    return paths;
}
} // namespace

AppPaths::AppPaths(QString configDir, QString cacheDir, QString localDir)
    : configDir_(std::move(configDir)), cacheDir_(std::move(cacheDir)), localDir_(std::move(localDir))
{
}

QString AppPaths::executableDir()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Without an application object, the link to the running binary is resolved and its last
    // component cut off: /opt/t/bin/prog gives /opt/t/bin.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
}

AppPaths AppPaths::standard()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    const QString exe = executableDir();
    QString local = exe + QStringLiteral("/local");
    const QString installed = QDir::cleanPath(exe + QStringLiteral("/../share/tavmap/local"));
    if (!QFileInfo(local).isDir() && QFileInfo(installed).isDir())
        local = installed;
    return AppPaths(config + u'/' + QLatin1String(kProgramFolder), cache + u'/' + QLatin1String(kProgramFolder),
                    local);
}

AppPaths AppPaths::under(const QString &root)
{
    return AppPaths(root + QStringLiteral("/config"), root + QStringLiteral("/cache"), root + QStringLiteral("/local"));
}

QString AppPaths::settingsFile() const
{
    return configDir_ + QStringLiteral("/setting.ini");
}

QString AppPaths::reportFile() const
{
    return cacheDir_ + QStringLiteral("/reportTemp.html");
}

QString AppPaths::helpFile() const
{
    // absolutePath() of a folder's own path is its parent, so /a/local leads to /a/help.pdf.
    const QString program = QFileInfo(localDir_).absolutePath() + QStringLiteral("/help.pdf");
    const QString installed = QDir::cleanPath(executableDir() + QStringLiteral("/../share/tavmap/help.pdf"));
    return !QFileInfo::exists(program) && QFileInfo::exists(installed) ? installed : program;
}

bool AppPaths::makeFolderFor(const QString &filePath)
{
    // mkpath makes missing parents too and also succeeds when the folder already exists.
    return QDir().mkpath(QFileInfo(filePath).absolutePath());
}

const AppPaths &CurrentAppPaths()
{
    auto &paths = currentPaths();
    if (!paths)
        paths = AppPaths::standard();
    return *paths;
}

void SetCurrentAppPaths(const AppPaths &paths)
{
    // Assigning to a filled optional replaces its value in place, so a reference got earlier from
    // CurrentAppPaths() now shows the new paths.
    currentPaths() = paths;
}

} // namespace tavmap
