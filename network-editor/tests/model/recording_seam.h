#pragma once
// The core tests' message seam: records every box; confirmations take the queued answers, then Yes.
// Installed for its lifetime, the previous seam restored after.

#include "model/messages.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

namespace zelt::testing {

struct ShownMessage {
    MessageKind kind;
    QString caption;
    QString text;
};

class RecordingSeam : public MessageSeam {
public:
    using Box = ShownMessage;

    RecordingSeam() : previous_(SetMessageSeam(this)) {}
    ~RecordingSeam() override { SetMessageSeam(previous_); }
    RecordingSeam(const RecordingSeam &) = delete;
    RecordingSeam &operator=(const RecordingSeam &) = delete;

    int show(MessageKind kind, const QString &caption, const QString &text) override
    {
        shown.push_back({kind, caption, text});
        if (onShow)
            onShow();
        if (kind != MessageKind::Confirmation)
            return kAnswerOk;
        if (answers.empty())
            return kAnswerYes;
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    void beep() override { ++beeps; }

    QStringList texts() const
    {
        QStringList t;
        for (const auto &m : shown)
            t << m.text;
        return t;
    }

    std::vector<ShownMessage> shown;
    std::deque<int> answers;
    std::function<void()> onShow; // runs inside each box, as a modal loop would
    int beeps = 0;

private:
    MessageSeam *previous_;
};

} // namespace zelt::testing
