#pragma once
// Writing a whole file without losing the old one, and the process setting that lets a write past
// the file-size limit fail instead of ending the program.

#include <QByteArray>
#include <QString>

namespace tavmap {

// Writes the bytes through QSaveFile, unbuffered, every write checked: on failure the old file
// stays, no temporary file is left and *error holds the reason.
bool SaveBytes(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// Ignores SIGXFSZ for the whole process, so a write past the file-size limit (ulimit -f) fails with
// "File too large" like any other write error.
void IgnoreFileSizeSignal();

} // namespace tavmap
