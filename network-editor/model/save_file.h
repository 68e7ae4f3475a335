#pragma once
// Replacing a file whole: the bytes go to a QSaveFile opened unbuffered, so a write that fails (a full
// disk, say) is seen at once and the old file stays as it was.

#include <QByteArray>
#include <QString>

namespace zelt {

// true when every byte was written and the file committed; false leaves the old file untouched.
bool SaveFileBytes(const QString &fileName, const QByteArray &bytes);
// The same, with the reason of a failure ("" when written).
QString ReplaceFileBytes(const QString &fileName, const QByteArray &bytes);

// Makes a write past the file-size limit (ulimit -f) fail with an error instead of ending the process,
// so a save there fails like any other and the other open documents stay. Called once at start.
void IgnoreFileSizeSignal();

} // namespace zelt
