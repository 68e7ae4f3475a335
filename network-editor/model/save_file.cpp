#include "model/save_file.h"

#include <QSaveFile>

namespace zelt {

bool SaveFileBytes(const QString &fileName, const QByteArray &bytes)
{
    QSaveFile file(fileName);
    return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(bytes) == bytes.size() &&
           file.commit();
}

} // namespace zelt
