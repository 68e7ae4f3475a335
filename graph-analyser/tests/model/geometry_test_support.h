#pragma once
// Readable points in test failures.

#include <QPoint>

#include <ostream>

inline void PrintTo(const QPoint &p, std::ostream *os)
{
    *os << '(' << p.x() << ", " << p.y() << ')';
}
