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
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    // A write the file-size limit or a full disk cuts short reports no error; the next one names it.
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0)
            return file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("запись не удалась");
        written += n;
    }
    if (!file.commit())
        return file.errorString();
    return QString();
}

void IgnoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace zelt
