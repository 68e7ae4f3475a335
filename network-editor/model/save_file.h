#pragma once
// Replacing a file whole: the bytes go to a QSaveFile opened unbuffered, so a write that fails (a full
// disk, say) is seen at once and the old file stays as it was.

#include <QByteArray>
#include <QString>

namespace zelt {

// true when every byte was written and the file committed; false leaves the old file untouched.
bool SaveFileBytes(const QString &fileName, const QByteArray &bytes);

} // namespace zelt
