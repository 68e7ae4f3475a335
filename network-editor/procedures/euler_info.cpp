/*
 * Tests whether a network has an Eulerian cycle or path, builds one, and separately tabulates the
 * points and edges. CalcEulerianWalk settles existence from connectivity and degrees before
 * walkFrom is called, because the walk itself does not check that it used up every edge.
 * FindEulerianPath opens a window only when there is no refusal. The walk strikes off edges in
 * local flags, leaving the network unchanged; the result marks carry the red points that explain a
 * refusal by degrees.
 */
#include "procedures/euler_info.h"

#include "model/network_ops.h"
#include "model/number_text.h"
#include "model/point_sets.h"
#include "model/reachability.h"
#include "procedures/procedure_run.h"
#include "procedures/quick_metrics.h"
#include "procedures/result_output.h"

#include <array>

namespace zelt {

namespace {

const QString kStoppedSuffix = QStringLiteral("\r\nПроцедура прервана! ");

// Hierholzer's walk over run-local edge flags: an undirected edge is used up from both ends at once.
std::vector<int> walkFrom(const GrafWithPtr &g, int start)
{
    const int n = g.count();
    const bool directed = g.isDirected();
    // Runs parallel to the adjacency lists: entry k of a point is 1 while the edge in position k
    // of its list has not been walked.
    std::array<std::vector<quint8>, kPointSlots> unused;
    std::array<std::vector<int>, kPointSlots> twin; // index of the reverse node in the target's list
    for (int v = 1; v <= n; ++v) {
        unused[v].assign(g.lists[v].size(), 1);
        if (directed)
            continue;
        // An undirected edge stands in the lists of both ends, so the position of its other entry
        // is found once here. With lists 1: {2, 3} and 2: {3, 1}, the edge 1-2 has twin[1][0] = 1.
        // Without a reverse entry the value is -1 and nothing is struck at the other end.
        for (const sp &node : g.lists[v]) {
            const AdjacencyList &back = g.lists[node.target];
            int k = 0;
            while (k < static_cast<int>(back.size()) && back[k].target != v)
                ++k;
            twin[v].push_back(k < static_cast<int>(back.size()) ? k : -1);
        }
    }
    Degrees degrees = ComputeDegrees(g);
    // Another name for the local degree record: counting edges down here changes only this copy.
    std::array<int, kPointSlots> &left = degrees.out;
    // A cursor moves forward only, since a walked edge never becomes free again; each list is
    // therefore scanned once over the whole walk, however often its point is revisited.
    std::array<size_t, kPointSlots> cursor{};

    TPointStack walk;
    std::vector<int> result;
    walk.Push(start);
    while (!walk.IsEmpty()) {
        const int b = walk.Top();
        while (cursor[b] < unused[b].size() && !unused[b][cursor[b]])
            ++cursor[b];
        // A point with no edge left goes to the result, and the walk resumes from the point below
        // it, which may still start a detour. Points thus come out last first. On the triangle
        // 1-2-3 the stack grows to 1, 2, 3, 1, the pops give 1, 3, 2, 1, and the reversal returns
        // 1, 2, 3, 1.
        if (left[b] <= 0 || cursor[b] == unused[b].size()) {
            walk.Pop();
            result.push_back(b);
            continue;
        }
        const size_t k = cursor[b];
        const int c = g.lists[b][k].target;
        unused[b][k] = 0;
        --left[b];
        // The edge also counts as one of the far end's, so both its count and its entry there must
        // go, or the edge would be walked back.
        if (!directed) {
            --left[c];
            if (twin[b][k] >= 0)
                unused[c][static_cast<size_t>(twin[b][k])] = 0;
        }
        walk.Push(c);
    }
    // The result stack is read from its top.
    return {result.rbegin(), result.rend()};
}

void paintRed(TResultMarks &marks, int v)
{
    marks.pointColours[v] = static_cast<qint32>(BasicColors16[kRedClass]);
    marks.pointClasses[v] = static_cast<quint16>(kRedClass);
}

} // namespace

QString EulerKindWord(EulerMode mode) { return mode == EulerMode::Cycle ? QStringLiteral("Цикл") : QStringLiteral("Путь"); }

EulerResult CalcEulerianWalk(const GrafWithPtr &g, EulerMode mode, TResultMarks &marks)
{
    Q_ASSERT(g.isUndirected() || g.isDirected());
    ClearResultMarks(marks);
    EulerResult result;
    const QString kind = EulerKindWord(mode);
    // Checked before the degrees, as even degrees prove nothing across separate components. This
    // refusal colours no points.
    if (CountComponents(g).count >= 2) {
        result.refusal = QStringLiteral("Не существует Эйлеров ") + kind + QStringLiteral("\r\nГраф не является связным.")
                         + kStoppedSuffix;
        return result;
    }

    const int n = g.count();
    const Degrees degrees = ComputeDegrees(g);
    int odd = 0;
    int pathStart = 0;
    bool pathShape = false;
    if (g.isUndirected()) {
        for (int v = 1; v <= n; ++v)
            if (degrees.in[v] % 2 != 0) {
                paintRed(marks, v);
                ++odd;
                // With exactly two odd points the path runs between them, and it starts at the
                // higher-numbered one: odd points 2 and 5 give start 5.
                pathStart = v;
            }
        pathShape = odd == 2;
    } else {
        int starts = 0;
        int ends = 0;
        for (int v = 1; v <= n; ++v) {
            if (degrees.in[v] == degrees.out[v])
                continue;
            paintRed(marks, v);
            ++odd;
            // A directed path has one more arc out than in at its start and one more in than out
            // at its end. For arcs 1→2 and 2→3 these are 1 and 3. Points with a larger difference
            // count in odd but in neither of the two, so they fail the shape test.
            if (degrees.out[v] == degrees.in[v] + 1) {
                ++starts;
                pathStart = v;
            } else if (degrees.in[v] == degrees.out[v] + 1) {
                ++ends;
            }
        }
        pathShape = odd == 2 && starts == 1 && ends == 1;
    }
    // The two modes exclude each other: a network whose degrees allow a cycle has no odd points
    // and is refused as a path.
    const bool exists = mode == EulerMode::Cycle ? odd == 0 : pathShape;
    if (!exists) {
        result.refusal = QStringLiteral("Эйлеров ") + kind + QStringLiteral(" не существует.") + kStoppedSuffix;
        return result;
    }

    // The two ends of a valid path were coloured during the count and must not stay red.
    ClearResultMarks(marks);
    result.start = mode == EulerMode::Cycle ? 1 : pathStart;
    // A network without points passes the cycle test, but point 1 does not exist there; the walk
    // then stays empty.
    if (g.isPoint(result.start))
        result.walk = walkFrom(g, result.start);
    return result;
}

QStringList EulerianWalkLines(EulerMode mode, const EulerResult &result)
{
    QStringList entries;
    for (const int v : result.walk)
        entries << PadLeft(QString::number(v), 3) + u' ';
    QStringList lines{QString(), kIndent + QStringLiteral("Источник = ") + QString::number(result.start), QString(),
                      kIndent + QStringLiteral("Эйлеров ") + EulerKindWord(mode) + u':'};
    lines << JoinEntries(entries, kWalkPointsPerLine);
    return lines;
}

ProcedureAnswer<EulerResult> FindEulerianPath(GrafWithPtr &g, TResultMarks &marks, const QString &fileName,
                                              const ResultSinkFactory &sinks, EulerMode mode)
{
    EulerResult result = CalcEulerianWalk(g, mode, marks);
    if (result.refusal) {
        // Built before the result is moved into the answer, because the text is read from that
        // result.
        const Messages refusal{{MessageKind::Warning, *result.refusal}};
        return {std::move(result), refusal};
    }
    ResultRun run(g, fileName, sinks, RunKind::Short);
    if (!run.ok())
        return run.answer(std::move(result));
    run.execute([&](ResultWriter &out) {
        out.BeginOutput(QStringLiteral("Эйлеров ") + EulerKindWord(mode));
        out.AddNetHeader(g);
        out.AddLines(EulerianWalkLines(mode, result));
        out.AddFooter();
    });
    return run.answer(std::move(result));
}

QStringList GraphInfoLines(const GrafWithPtr &g)
{
    const int n = g.count();
    // Digits of the highest point number, so that the pairs in the edge table line up.
    const int width = n <= 9 ? 1 : (n <= 99 ? 2 : 3);
    // A shape number outside the table takes the last name instead of reading past the end.
    const auto shapeName = [](const auto &names, int shape) {
        return names[shape >= 0 && shape < static_cast<int>(names.size()) ? shape : names.size() - 1];
    };
    QStringList lines{QString(), kIndent + PadLeft(QStringLiteral("Информация о вершинах"), 28),
                      kIndent + PadRight(QStringLiteral("Вершина"), 8) + PadRight(QStringLiteral("Имя"), 21)
                          + PadRight(QStringLiteral("Тип"), 12) + PadRight(QStringLiteral("Значение"), 14)};
    for (int v = 1; v <= n; ++v) {
        const tPointRecAttr &p = g.points[v];
        lines << kIndent + PadRight(QString::number(v), 8) + PadRight(p.name, 21)
                     + PadRight(shapeName(PointShapeNames, p.shape), 12) + PadRight(RealToStr(2, p.weight), 14);
    }
    lines << QString() << kIndent + QStringLiteral("Информация о ребрах")
          << kIndent + PadRight(QStringLiteral("Ребро"), 10) + PadRight(QStringLiteral("Имя"), 21)
                 + PadRight(QStringLiteral("Тип"), 12) + PadRight(QStringLiteral("Вес"), 14)
                 + PadRight(QStringLiteral("Поток"), 14);
    const bool directed = g.isDirected();
    for (int i = 1; i <= n; ++i) {
        // An undirected edge is listed once, from its lower-numbered end. In a directed network
        // both orders are tried, so opposite arcs between two points get a row each.
        for (int j = directed ? 1 : i + 1; j <= n; ++j) {
            if (i == j || !EdgeExists(g, i, j))
                continue;
            const TEdgeRecAttr a = GetEdgeAttr(i, j, g);
            const QString pair = u'(' + PadLeft(QString::number(i), width) + u',' + PadLeft(QString::number(j), width) + u')';
            lines << kIndent + PadRight(pair, 10) + PadRight(a.name, 21) + PadRight(shapeName(EdgeShapeNames, a.shape), 12)
                         + PadRight(RealToStr(2, a.weight), 14) + RealToStr(2, a.flow);
        }
    }
    return lines;
}

Messages ShowGraphInfo(GrafWithPtr &g, const QString &fileName, const ResultSinkFactory &sinks)
{
    ResultRun run(g, fileName, sinks, RunKind::Short);
    if (!run.ok())
        return run.messages();
    run.execute([&](ResultWriter &out) {
        out.BeginOutput(kGraphInfoTitle);
        out.AddNetHeader(g);
        out.AddLines(GraphInfoLines(g));
        out.AddFooter();
    });
    return run.messages();
}

} // namespace zelt
