#pragma once
// An hourglass for the lifetime of the object, while a long step (a read, a write, a search) runs.

#include <QApplication>

namespace zelt {

class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace zelt
