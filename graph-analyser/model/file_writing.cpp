#include "model/file_writing.h"

#include <QSaveFile>

#include <csignal>

namespace tavmap {

bool SaveBytes(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    auto fail = [&file, error](const QString &reason) {
        if (error)
            *error = reason;
        file.cancelWriting();
        return false;
    };
    // Unbuffered: a buffered QSaveFile loses a write error at commit and reports a cut file as saved.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file.errorString());
    // A short write sets no error of its own (the file-size limit or a full disk cut it); writing the
    // rest again then fails with the system's reason.
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 step = file.write(bytes.constData() + written, bytes.size() - written);
        if (step <= 0)
            return fail(file.error() != QFileDevice::NoError ? file.errorString()
                                                             : QStringLiteral("the file could not be written in full"));
        written += step;
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

void IgnoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace tavmap
