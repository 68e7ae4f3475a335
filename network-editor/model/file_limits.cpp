/*
 * Reads a whole file into memory under a byte cap and builds the Russian texts that tell the user
 * a cap was broken.
 */
#include "model/file_limits.h"

#include <QFile>

namespace zelt {

QString FileTooLargeMessage(const QString &fileName, const QString &limit)
{
    return QStringLiteral("Файл слишком велик\r\n") + fileName + QStringLiteral("\r\nБольше ") + limit +
           QStringLiteral("\r\nПроцедура открытия прервана");
}

// The division drops any remainder, so only limits that are whole multiples of kMiB are shown
// exactly.
QString MegabytesText(qint64 bytes) { return QString::number(bytes / kMiB) + QStringLiteral(" МБ"); }

std::optional<QByteArray> ReadFileWithin(const QString &fileName, qint64 limit, bool &tooLarge, QString *error)
{
    // Cleared first, so an old value in the caller's flag cannot make an open or read failure look
    // like an oversized file.
    tooLarge = false;
    QFile file(fileName);
    const auto failed = [&file, error]() -> std::optional<QByteArray> {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    };
    if (!file.open(QIODevice::ReadOnly))
        return failed();
    if (file.size() > limit) {
        tooLarge = true;
        return std::nullopt;
    }
    // A file that grows while it is read is cut at one byte beyond the limit and refused.
    QByteArray bytes = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError)
        return failed();
    if (bytes.size() > limit) {
        tooLarge = true;
        return std::nullopt;
    }
    return bytes;
}

} // namespace zelt
