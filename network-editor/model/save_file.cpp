#include "model/save_file.h"

#include <QSaveFile>

#include <csignal>

namespace zelt {

bool SaveFileBytes(const QString &fileName, const QByteArray &bytes)
{
    return ReplaceFileBytes(fileName, bytes).isEmpty();
}

QString ReplaceFileBytes(const QString &fileName, const QByteArray &bytes)
{
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(bytes) == bytes.size() && file.commit())
        return QString();
    // A short write without an error of its own still fails.
    return file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("запись не удалась");
}

void IgnoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace zelt
