/*
 * Computes each point's degree, clustering and mean path length, lists them as text and colours
 * the points by one chosen measure. CalcSmallWorldProperties asks SmallWorldRefusal first, then
 * computes the values once and uses the same SmallWorldValues for the listing and the colouring.
 * With a window, the text is written before colours and weights are applied; hidden, only the
 * colours and weights are produced. The calculation and listing functions do not repeat the
 * refusal check, so a direct caller has to make it. Points are numbered from 1, and index 0 of the
 * vectors stays unused.
 */
#include "procedures/small_world.h"

#include "model/network_ops.h"
#include "model/number_text.h"
#include "model/point_sets.h"
#include "model/reachability.h"
#include "procedures/procedure_run.h"
#include "procedures/result_output.h"
#include "procedures/shortest_paths.h"

#include <algorithm>

namespace zelt {

namespace {

// Heads the point column as well, so its length is part of that column's width in SmallWorldLines.
const QString kPointWord = QStringLiteral("Вершина");

QString pointTitle(const GrafWithPtr &g, int v)
{
    return g.points[size_t(v)].name + QStringLiteral(" (") + QString::number(v) + u')';
}

// The largest and smallest value, each with the first point reaching it.
struct Extremes {
    double largest = 0.0;
    double smallest = 0.0;
    // Point 0 means that no value has been taken yet, which lets the first value seen become both
    // extremes whatever its size.
    int largestPoint = 0;
    int smallestPoint = 0;
};

template <typename T>
Extremes extremes(const std::vector<T> &values, int n)
{
    Extremes e;
    for (int v = 1; v <= n; ++v) {
        const double x = double(values[size_t(v)]);
        // The strict comparison keeps the lowest-numbered point on a tie: for the values 2, 5, 5
        // the largest is reported at point 2.
        if (e.largestPoint == 0 || x > e.largest) {
            e.largest = x;
            e.largestPoint = v;
        }
        if (e.smallestPoint == 0 || x < e.smallest) {
            e.smallest = x;
            e.smallestPoint = v;
        }
    }
    return e;
}

} // namespace

// The order decides which message is shown: two points without an edge are refused as not
// connected, not as trivial.
std::optional<QString> SmallWorldRefusal(const GrafWithPtr &g)
{
    if (g.header.kindCode != kUndirectedKindCode)
        return QStringLiteral("Только для неориентированных графов!");
    if (CountComponents(g).count > 1)
        return QStringLiteral("Только для связных графов!");
    if (g.count() < 3)
        return QStringLiteral("Тривиальный граф.");
    return std::nullopt;
}

SmallWorldValues CalcSmallWorldValues(const GrafWithPtr &g)
{
    const int n = g.count();
    SmallWorldValues values;
    values.degree.assign(size_t(n + 1), 0);
    values.clustering.assign(size_t(n + 1), 0.0);
    values.meanDistance.assign(size_t(n + 1), 0.0);
    const Degrees degrees = ComputeDegrees(g);
    for (int v = 1; v <= n; ++v) {
        values.degree[size_t(v)] = degrees.in[size_t(v)];
        // The set holds the point itself together with its neighbours, so the edges from the point
        // to its neighbours are counted below too.
        TMySet s(kMaxPoints);
        s.Include(v);
        for (int w = 1; w <= n; ++w)
            if (w != v && EdgeExists(g, v, w))
                s.Include(w);
        int edges = 0;
        // Starting b above a counts each undirected edge once. Membership is tested before
        // EdgeExists, so edges are looked up only for pairs inside the set.
        for (int a = 1; a <= n; ++a)
            for (int b = a + 1; b <= n; ++b)
                if (s.Contains(a) && s.Contains(b) && EdgeExists(g, a, b))
                    ++edges;
        const int k = s.Count();
        // Edges found divided by the k(k-1)/2 possible pairs. On the path 1-2-3, point 2 has k = 3
        // and 2 edges, giving 2/3, while point 1 has k = 2 and 1 edge, giving 1. An isolated point
        // has k = 1 and takes 0, which avoids dividing by zero.
        values.clustering[size_t(v)] = k > 1 ? double(edges) / (double(k) * (k - 1) / 2.0) : 0.0;
        const TPointDistances d = CalcDistancesFromPoint(g, v);
        // An unreachable point would add kNoPathDistance (1.0E38) and swamp the mean, so the
        // network has to be connected here.
        double sum = 0.0;
        for (int w = 1; w <= n; ++w)
            if (w != v)
                sum += d[size_t(w)];
        values.meanDistance[size_t(v)] = n > 1 ? sum / double(n - 1) : 0.0;
        // The averages hold plain sums until the loop ends and are divided by n afterwards.
        values.averageClustering += values.clustering[size_t(v)];
        values.averageDistance += values.meanDistance[size_t(v)];
    }
    if (n > 0) {
        values.averageClustering /= n;
        values.averageDistance /= n;
    }
    return values;
}

QStringList SmallWorldLines(const GrafWithPtr &g, const SmallWorldValues &values, int decimals)
{
    const int n = g.count();
    // The point column is as wide as the heading word plus this padding. The seven letters of the
    // word leave room for the brackets, the space and a number of up to four digits after the
    // longest name. The widths 7, 12 and 28 below equal the lengths of the other three headings,
    // so changing a heading means changing its width.
    const QString pad(MaxNameLength(g), u' ');
    QStringList lines{kIndent + QStringLiteral("Коэффициент кластеризации C(p) и средняя длина пути L(p)"),
                      kIndent + kIndent + kPointWord + pad + kIndent + QStringLiteral("Степень") + kIndent
                          + QStringLiteral("Коэф. Класт.") + kIndent + QStringLiteral("Средняя длина пути          ")};
    for (int v = 1; v <= n; ++v)
        lines << kIndent + kIndent + PadRight(pointTitle(g, v), int(kPointWord.size() + pad.size())) + kIndent
                     + PadLeft(QString::number(values.degree[size_t(v)]), 7) + kIndent
                     + PadRight(RealToStr(decimals, values.clustering[size_t(v)]), 12) + kIndent
                     + PadRight(RealToStr(decimals, values.meanDistance[size_t(v)]), 28);
    lines << QString()
          << kIndent + QStringLiteral("Средн. коэф. клстеризации    C = ") + RealToStr(decimals, values.averageClustering)
          << kIndent + QStringLiteral("Средняя длина пути           L = ") + RealToStr(decimals, values.averageDistance)
          << QString();
    const auto extremeLine = [&](const QString &label, const QString &value, int point) {
        return kIndent + label + PadRight(value, 12) + kIndent + kPointWord + QStringLiteral(": ") + pointTitle(g, point);
    };
    const Extremes distance = extremes(values.meanDistance, n);
    const Extremes clustering = extremes(values.clustering, n);
    // Degrees pass through double in extremes and are cast back to int for printing, which loses
    // nothing for whole numbers.
    const Extremes degree = extremes(values.degree, n);
    lines << extremeLine(QStringLiteral("Макс. средних длин путей       = "), RealToStr(decimals, distance.largest),
                         distance.largestPoint)
          << extremeLine(QStringLiteral("Мин.  средняя длин путей       = "), RealToStr(decimals, distance.smallest),
                         distance.smallestPoint)
          << QString()
          << extremeLine(QStringLiteral("Макс. коэф. кластеризации      = "), RealToStr(decimals, clustering.largest),
                         clustering.largestPoint)
          << extremeLine(QStringLiteral("Мин.  коэф. кластеризации      = "), RealToStr(decimals, clustering.smallest),
                         clustering.smallestPoint)
          << QString()
          << extremeLine(QStringLiteral("Макс. Степень                  = "), QString::number(int(degree.largest)),
                         degree.largestPoint)
          << extremeLine(QStringLiteral("Мин.  Степень                  = "), QString::number(int(degree.smallest)),
                         degree.smallestPoint);
    return lines;
}

ProcedureAnswer<bool> CalcSmallWorldProperties(GrafWithPtr &g, TResultMarks &marks, const QString &fileName,
                                               const ResultSinkFactory &sinks, const SmallWorldOptions &options)
{
    if (const std::optional<QString> refusal = SmallWorldRefusal(g))
        return RefusedAnswer(*refusal);
    // Stays empty when the result is hidden; the test on it further down chooses between the two
    // ways of finishing. If the window cannot be made, the function returns before marks or
    // weights are touched.
    std::optional<ResultRun> run;
    if (!options.hideResult) {
        run.emplace(g, fileName, sinks, RunKind::Short);
        if (!run->ok())
            return run->answer(false);
    }
    ClearResultMarks(marks);
    const int n = g.count();
    const SmallWorldValues values = CalcSmallWorldValues(g);
    // Shared by the hidden and the windowed path. It copies the chosen measure into one vector of
    // doubles, so weights, extremes and colours all work from the same numbers.
    const auto apply = [&] {
        std::vector<double> measure(size_t(n + 1), 0.0);
        for (int v = 1; v <= n; ++v) {
            switch (options.measure) {
            case SmallWorldMeasure::MeanDistance: measure[size_t(v)] = values.meanDistance[size_t(v)]; break;
            case SmallWorldMeasure::Clustering: measure[size_t(v)] = values.clustering[size_t(v)]; break;
            case SmallWorldMeasure::Degree: measure[size_t(v)] = values.degree[size_t(v)]; break;
            }
        }
        // Overwrites the existing point weights. The colouring below reads the measure vector and
        // not the weights, so it comes out the same with or without this step.
        if (options.assignWeights) {
            for (int v = 1; v <= n; ++v)
                g.points[size_t(v)].weight = measure[size_t(v)];
            g.header.modified = 1;
        }
        const Extremes e = extremes(measure, n);
        const double range = e.largest - e.smallest;
        const BandColours &bands = options.colours;
        for (int v = 1; v <= n; ++v) {
            const double x = measure[size_t(v)];
            Colour colour = bands.middle;
            // A short mean distance marks a central point, so the top band lies at the low end
            // here. With values from 1.0 to 3.0 and both percentages at 25, points up to 1.5 get
            // the top colour and points from 2.5 get the bottom one. The top test comes first and
            // wins where the bands overlap; with a range of 0 every point is top.
            if (options.measure == SmallWorldMeasure::MeanDistance) {
                if (range == 0.0 || x <= e.smallest + range * bands.topPercent / 100.0)
                    colour = bands.top;
                else if (x >= e.largest - range * bands.bottomPercent / 100.0)
                    colour = bands.bottom;
            } else {
                // The degree's range times a percentage is taken in whole numbers.
                const bool whole = options.measure == SmallWorldMeasure::Degree;
                const int wholeRange = int(range);
                // For clustering and degree, high values are central, so the top band hangs from
                // the largest value. Degrees from 1 to 6 with 30 percent give 5 * 30 / 100 = 1.5,
                // so points of degree 5 and 6 are top.
                const double topBand = whole ? double(wholeRange * bands.topPercent) / 100.0 : range * bands.topPercent / 100.0;
                const double bottomBand =
                    whole ? double(wholeRange * bands.bottomPercent) / 100.0 : range * bands.bottomPercent / 100.0;
                if ((!whole && range == 0.0) || x >= e.largest - topBand)
                    colour = bands.top;
                else if (x <= e.smallest + bottomBand)
                    colour = bands.bottom;
            }
            marks.pointColours[size_t(v)] = qint32(colour);
        }
    };
    if (!run) {
        apply();
        return {true, {}};
    }
    run->execute([&](ResultWriter &out) {
        out.BeginOutput(kSmallWorldTitle);
        out.AddNetHeader(g);
        out.AddLines(SmallWorldLines(g, values, options.decimals));
        // Comes after the header and the lines, so both are written while the network still has
        // its former weights.
        apply();
        out.AddFooter();
    });
    return run->answer(true);
}

} // namespace zelt
