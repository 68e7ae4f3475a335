#pragma once
// File helpers shared by the window fixtures: whole-file reads and writes, and the queue of names
// that scripted save dialogs answer from.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <deque>

namespace zelt::test {

// The file's bytes; empty when it cannot be read.
inline QByteArray ReadFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The next queued name, as a save dialog would answer; an empty queue answers Cancel (empty name).
inline QString TakeScriptedName(std::deque<QString> &names)
{
    if (names.empty())
        return QString();
    const QString name = names.front();
    names.pop_front();
    return name;
}

} // namespace zelt::test
