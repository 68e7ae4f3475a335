#pragma once
// A stub stoppable procedure, shared by the procedure protocol tests and the result window tests.

#include "model/network.h"
#include "procedures/procedure_run.h"

#include <QString>

#include <functional>

namespace zelt::test {

// A stoppable search of `steps` steps that pumps before each step and ends at Stop. `onStep` runs
// at the start of each step (inside the run). Returns the steps done, or -1 when it did not start; the
// run's messages are added to `messages` when given.
inline int StubSearch(GrafWithPtr &g, const ResultSinkFactory &sinks, int steps, const std::function<void(int)> &onStep = {},
                      Messages *messages = nullptr)
{
    ResultRun run(g, QStringLiteral("/nets/stub.net"), sinks, RunKind::Stoppable);
    const auto keepMessages = [&] {
        if (messages)
            messages->insert(messages->end(), run.messages().begin(), run.messages().end());
    };
    if (!run.ok()) {
        keepMessages();
        return -1;
    }
    int done = 0;
    run.execute([&](ResultWriter &out) {
        out.BeginOutput(QStringLiteral("Заглушка"));
        for (int k = 1; k <= steps; ++k) {
            if (onStep)
                onStep(k);
            if (run.pumpAndCheckStop()) {
                out.AddLine(QStringLiteral("    Процедура прервана!"));
                return;
            }
            out.AddLine(QStringLiteral("    шаг ") + QString::number(k));
            ++done;
        }
    });
    keepMessages();
    return done;
}

} // namespace zelt::test
