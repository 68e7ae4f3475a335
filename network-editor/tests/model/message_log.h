#pragma once
// The file tests' record of the messages the readers and writers return, in the order returned. No
// message seam is involved: a routine's messages reach the log only through its return value.

#include "model/failure.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace zelt::testing {

struct MessageLog {
    std::vector<Message> shown;

    // Records the messages and passes the outcome on.
    bool record(const Status &status)
    {
        shown.insert(shown.end(), status.messages.begin(), status.messages.end());
        return status.ok;
    }
    SaveResult record(const SaveStatus &status)
    {
        shown.insert(shown.end(), status.messages.begin(), status.messages.end());
        return status.result;
    }

    QStringList texts() const
    {
        QStringList t;
        for (const Message &m : shown)
            t << m.text;
        return t;
    }
};

} // namespace zelt::testing
