#pragma once
// Shared by the tests of the structure and search procedures: the text after the network header
// with each footer folded into one "<footer>" line, a sink that presses Stop when it is given a
// chosen line, brute-force helpers over permutations, and the searches' fixture.

#include "procedures_test_support.h"

#include "model/procedure_guard.h"

#include <QCoreApplication>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace zelt::test {

inline const QString kFooterMark = QStringLiteral("<footer>");

// The lines after the header's separator and empty line; the four footer lines become kFooterMark.
inline QStringList ResultBody(const BufferSink &sink)
{
    const qsizetype start = sink.lines.indexOf(kSeparatorLine);
    QStringList body;
    const QStringList footer = FooterLines(ResultNow());
    for (qsizetype k = start + 2; k < sink.lines.size(); ++k) {
        if (sink.lines.mid(k, footer.size()) == footer) {
            body << kFooterMark;
            k += footer.size() - 1;
        } else {
            body << sink.lines[k];
        }
    }
    return body;
}

// Presses Stop (the central flag) right after it receives `trigger`.
class StoppingSink : public BufferSink {
public:
    explicit StoppingSink(QString trigger) : trigger_(std::move(trigger)) {}
    void appendLine(const QString &line) override
    {
        BufferSink::appendLine(line);
        if (line == trigger_)
            ProcedureGuard::instance().requestStop();
    }

private:
    QString trigger_;
};

// Makes StoppingSinks and keeps them.
class StoppingSinkPool {
public:
    explicit StoppingSinkPool(QString trigger) : trigger_(std::move(trigger)) {}
    ResultSinkFactory factory()
    {
        return [this]() -> ResultSink * {
            sinks.push_back(std::make_unique<StoppingSink>(trigger_));
            return sinks.back().get();
        };
    }
    BufferSink &last() { return *sinks.back(); }
    std::vector<std::unique_ptr<StoppingSink>> sinks;

private:
    QString trigger_;
};

// A random network of n points: each pair gets an edge with probability p (both directions tried
// for a directed network), edges added in a shuffled order so that list orders vary.
inline std::unique_ptr<GrafWithPtr> RandomNetwork(std::mt19937 &rng, bool directed, int n, double p)
{
    auto g = MakeNetwork(directed, n);
    std::vector<std::pair<int, int>> pairs;
    std::bernoulli_distribution edge(p);
    for (int i = 1; i <= n; ++i)
        for (int j = directed ? 1 : i + 1; j <= n; ++j)
            if (i != j && edge(rng))
                pairs.emplace_back(i, j);
    std::shuffle(pairs.begin(), pairs.end(), rng);
    for (const auto &[i, j] : pairs)
        AddEdge(*g, i, j, TestOptions());
    return g;
}

// Calls f for every permutation of 1..n (as a vector indexed from 0).
template <typename F>
void ForEachPermutation(int n, F f)
{
    std::vector<int> perm(static_cast<size_t>(n));
    std::iota(perm.begin(), perm.end(), 1);
    do {
        f(perm);
    } while (std::next_permutation(perm.begin(), perm.end()));
}

// The searches' fixture: an application object (the searches pump its events), a fixed clock for
// the footers, the sink pool, and the central Stop flag cleared after each test.
class SearchProcedureTest : public ::testing::Test {
protected:
    SearchProcedureTest() : app_(argc_, argv_) {}
    ~SearchProcedureTest() override { ProcedureGuard::instance().clearStop(); }

    // No procedure left running, no Stop pending and the network free again.
    void expectIdle(const GrafWithPtr &g)
    {
        EXPECT_FALSE(ProcedureRunning());
        EXPECT_FALSE(StopRequested());
        EXPECT_EQ(g.busy, 0);
    }

    int argc_ = 1;
    char name_[24] = "zelt_procedures_tests";
    char *argv_[2] = {name_, nullptr};
    QCoreApplication app_;
    FixedClock clock;
    SinkPool pool;
};

} // namespace zelt::test
