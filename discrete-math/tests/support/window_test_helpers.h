#pragma once
// Small helpers of the window tests: UTF-8 literals as QString, and letting queued events run.

#include <QCoreApplication>
#include <QString>

namespace kest {

inline QString U(const char *text)
{
    return QString::fromUtf8(text);
}

// Runs pending events a few rounds, so posted paints, layouts and deferred deletes happen.
inline void Pump()
{
    for (int i = 0; i < 30; ++i)
        QCoreApplication::processEvents();
}

}  // namespace kest
