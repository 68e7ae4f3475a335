/*
 * Finds the window's optional data files by fixed name, trying a list of folders in order. The
 * slot number ties a name to its path, so both arrays share one order.
 */
#include "graph/graph_data_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace kest {

const std::array<QString, GraphDataFileCount> &GraphDataFileNames()
{
    // Built once on first use; slot runs on through the loops, giving 4 + 5 + 5 + 3 = 17 names.
    static const std::array<QString, GraphDataFileCount> names = [] {
        std::array<QString, GraphDataFileCount> n{"ksgpol18.g6", "ksgpol20.g6", "ksgsnr26.g6", "ksgsnr28.g6"};
        int slot = 4;
        for (int order = 13; order <= 17; ++order)
            n[slot++] = QStringLiteral("ksgspr%1.bou").arg(order);
        for (int order = 25; order <= 29; ++order)
            n[slot++] = QStringLiteral("ksgsps%1.bou").arg(order);
        for (int order = 27; order <= 29; ++order)
            n[slot++] = QStringLiteral("ksgcps%1.bou").arg(order);
        return n;
    }();
    return names;
}

QStringList GraphDataFolders()
{
    QStringList folders{QDir::currentPath()};
    // The program folder is known only once an application object exists; a folder already listed
    // is not searched twice.
    if (QCoreApplication::instance() && !folders.contains(QCoreApplication::applicationDirPath()))
        folders << QCoreApplication::applicationDirPath();
    for (const QString &dir : QStandardPaths::standardLocations(QStandardPaths::AppDataLocation))
        if (!folders.contains(dir))
            folders << dir;
    return folders;
}

QString ProbeDataFile(const QString &fileName, const QStringList &folders)
{
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(fileName);
        QFile file(path);
        // Opening the file is the real test of readability, and isFile rules out a folder of the
        // same name. An unreadable copy does not end the search.
        if (QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly))
            return QFileInfo(path).absoluteFilePath();
    }
    return {};
}

std::array<QString, GraphDataFileCount> ProbeGraphDataFiles(const QStringList &folders)
{
    std::array<QString, GraphDataFileCount> paths;
    for (int slot = 0; slot < GraphDataFileCount; ++slot)
        paths[slot] = ProbeDataFile(GraphDataFileNames()[slot], folders);
    return paths;
}

}  // namespace kest
