#pragma once
// A row of a reader's table of limits: the bytes of a file, a change made to them, and the code the reader
// gives (0: the file opens).

#include <QByteArray>

#include <functional>

namespace kest::test {

struct LimitRow {
    const char *what;
    QByteArray bytes;
    std::function<void(QByteArray &)> change;
    int code;
};

inline void Unchanged(QByteArray &) {}

} // namespace kest::test
