#pragma once
// Shared by the procedure tests: a line-buffer result sink and its factory, a fixed clock and small
// network builders. Procedures show no boxes: their messages come back in their answers.

#include "model/network.h"
#include "model/network_ops.h"
#include "procedures/result_output.h"
#include "procedures/result_sink.h"
#include "../model/test_settings.h"

#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QStringList>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <vector>

#include <ostream>

// Readable QString output in failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace zelt::test {

// A result window as a list of lines.
class BufferSink : public QObject, public ResultSink {
public:
    QObject *lifetimeObject() override { return this; }
    void setNetwork(const QString &fileName, const QString &name) override
    {
        netFileName = fileName;
        netName = name;
    }
    void clearText() override { lines.clear(); }
    void appendLine(const QString &line) override
    {
        if (failAppends)
            throw std::bad_alloc(); // the text area cannot grow
        lines << line;
    }
    void setModified(bool m) override { modified = m; }
    bool isModified() const override { return modified; }
    void setButtons(ResultButtons b) override { buttons.push_back(b); }

    QString netFileName;
    QString netName;
    QStringList lines;
    bool modified = false;
    bool failAppends = false;
    std::vector<ResultButtons> buttons;
};

// Makes BufferSinks and keeps them; can be told to fail.
class SinkPool {
public:
    ResultSinkFactory factory()
    {
        return [this]() -> ResultSink * {
            if (failCreate)
                return nullptr;
            sinks.push_back(std::make_unique<BufferSink>());
            return sinks.back().get();
        };
    }
    BufferSink &last() { return *sinks.back(); }

    bool failCreate = false;
    std::vector<std::unique_ptr<BufferSink>> sinks;
};

// A fixed clock (17 Dec 2026, 09:05:03) and the Russian locale for the short date, for one scope.
class FixedClock {
public:
    FixedClock() : previous_(SetResultClock([] { return QDateTime(QDate(2026, 12, 17), QTime(9, 5, 3)); }))
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    }
    ~FixedClock()
    {
        SetResultClock(previous_);
        QLocale::setDefault(QLocale::c());
    }

private:
    ResultClock previous_;
};

// A network of n points (placed on a row) of the given kind, named "net".
inline std::unique_ptr<GrafWithPtr> MakeNetwork(bool directed, int n)
{
    auto g = std::make_unique<GrafWithPtr>();
    InitGraph(*g);
    g->header.name = QStringLiteral("net");
    if (directed) {
        g->header.kindName = kDirectedKindName;
        g->header.kindCode = kDirectedKindCode;
    }
    for (int i = 0; i < n; ++i)
        AddPoint(*g, 50 + 60 * i, 50 + 30 * (i % 3), TestOptions());
    return g;
}

struct WeightedEdge {
    int from;
    int to;
    double weight;
};

inline void AddWeightedEdges(GrafWithPtr &g, std::initializer_list<WeightedEdge> edges)
{
    for (const WeightedEdge &e : edges) {
        AddEdge(g, e.from, e.to, TestOptions());
        SetEdgeValue(kEdgeWeight, e.from, e.to, e.weight, g);
    }
}

inline void AddWeightedEdges(GrafWithPtr &g, const std::vector<WeightedEdge> &edges)
{
    for (const WeightedEdge &e : edges) {
        AddEdge(g, e.from, e.to, TestOptions());
        SetEdgeValue(kEdgeWeight, e.from, e.to, e.weight, g);
    }
}

inline void AddEdges(GrafWithPtr &g, std::initializer_list<std::pair<int, int>> edges)
{
    for (const auto &[from, to] : edges)
        AddEdge(g, from, to, TestOptions());
}

// The edge list of marks as pairs, up to the first source 0.
inline std::vector<std::pair<int, int>> MarkedEdges(const TResultMarks &marks)
{
    std::vector<std::pair<int, int>> edges;
    for (int k = 1; k <= kMaxPoints && marks.edgeSources[k] != 0; ++k)
        edges.emplace_back(marks.edgeSources[k], marks.edgeTargets[k]);
    return edges;
}

} // namespace zelt::test
