/*
 * Turns a graph into text: a short message with counts and a degree distribution, or a full
 * numeric listing. Degrees are tallied in a histogram shifted by an offset, so that negative
 * differences still get an index, and the resulting pieces are folded into lines at commas. The
 * listing walks the pairs of present vertices once, writing edges directly while two number runs
 * gather weights and directions for the end.
 */
#include "graph/graph_reports.h"

#include <algorithm>

#include "framework/string_table.h"

namespace kest {

namespace {

const QString CrLf = QStringLiteral("\r\n");
inline constexpr int EdgesTextId = 802;        // "ребра"
inline constexpr int VerticesTextId = 803;     // "вершины"
inline constexpr int ComponentsTextId = 810;   // "компоненты"
inline constexpr int DistributionTextId = 815;
inline constexpr int WeightsTextId = 852;      // "веса"
inline constexpr int DirectionsTextId = 886;   // "направления"
inline constexpr int NotesFullCode = 4;        // "нет номера больше"
inline constexpr int DistributionLimit = 500;
inline constexpr int LineLimit = 40;
inline constexpr int DescriptionLimit = 490000;
inline constexpr int NotesLimit = 63900;

// Expects pieces that each end in a comma and a blank. The search starts at index 40, so a folded
// line has at most 41 characters with its comma, and resuming at comma + 2 skips the blank.
QString breakLines(QString t)
{
    QString out;
    while (t.size() > LineLimit) {
        const qsizetype comma = t.lastIndexOf(QLatin1Char(','), LineLimit);
        if (comma < 0)
            break;
        // True when only the closing blank follows the comma: with 41 characters and the comma at
        // 39, 41 - 40 = 1 is left, so the final comma is dropped too.
        const bool fewLeft = t.size() - (comma + 1) < 2;
        out += t.left(fewLeft ? comma : comma + 1) + CrLf;
        t = t.mid(comma + 2);
    }
    if (t.size() > 3)
        out += t.left(t.size() - 2);
    return out;
}

// Collected numbers: "v " each, a line end after every perLine-th; cut behind the last non-zero one.
class NumberRun {
public:
    explicit NumberRun(int perLine) : perLine_(perLine) {}
    void Add(int value, int edgeNumber)
    {
        text_ += QString::number(value) + QLatin1Char(' ');
        if (value > 0 || (!positiveOnly && value != 0)) {
            lastEnd_ = text_.size();
            lastEdge_ = edgeNumber;
        }
        if (++count_ % perLine_ == 0)
            text_ += CrLf;
    }
    bool positiveOnly = true;
    // The leading number is the edge of the last counted value, which lets trailing zeros be cut:
    // weights 5 0 3 0 give 3 and then "5 0 3 ". Without a counted value it is 0 before an empty
    // line.
    QString Text() const { return QString::number(lastEdge_) + CrLf + text_.left(lastEnd_) + CrLf; }

private:
    int perLine_;
    int count_ = 0;
    QString text_;
    qsizetype lastEnd_ = 0;
    int lastEdge_ = 0;
};

}  // namespace

int CountDegrees(GraphModel &graph, std::vector<int> &histogram, int offset)
{
    graph.UpdateDegrees();
    int largest = offset - 1;
    histogram.assign(static_cast<size_t>(2 * graph.Capacity() + offset + 2), 0);
    for (int v : graph.ListPresentVertices()) {
        const TDegreePair &d = graph.degrees[static_cast<size_t>(v)];
        // With offset 3, a digraph vertex with degrees 1 and 3 lands at index 1 - 3 + 3 = 1; the
        // reader subtracts the offset again to show -2.
        const int value = (graph.options.digraph ? d.first - d.second : d.first) + offset;
        if (value < 0 || static_cast<size_t>(value) >= histogram.size())
            continue;
        ++histogram[static_cast<size_t>(value)];
        largest = std::max(largest, value);
    }
    return largest;
}

QString DegreeDistributionText(GraphModel &graph)
{
    graph.UpdateDegrees();
    // No difference is below minus the largest in-degree, so this offset keeps the indexes at 0 or
    // above. It is read before CountDegrees does its own update, hence the update above.
    const int offset = graph.options.digraph ? graph.maxInDegree : 0;
    std::vector<int> histogram;
    const int top = CountDegrees(graph, histogram, offset);
    QString t;
    for (int value = top; value >= 0 && t.size() < DistributionLimit; --value)
        if (histogram[static_cast<size_t>(value)] > 0)
            t += QStringLiteral("%1(%2), ").arg(value - offset).arg(histogram[static_cast<size_t>(value)]);
    return breakLines(t);
}

QString NetworkDataText(GraphModel &graph)
{
    std::vector<int> labels;
    const int components = graph.LabelComponents(labels) + 1;
    QString t = LoadString(VerticesTextId) + QStringLiteral(": %1").arg(graph.vertexCount) + CrLf;
    t += LoadString(EdgesTextId) + QStringLiteral(": %1").arg(graph.ListEdges(false).size()) + CrLf;
    t += LoadString(ComponentsTextId) + QStringLiteral(": %1").arg(components) + CrLf;
    t += LoadString(DistributionTextId) + QStringLiteral(": ");
    return t + DegreeDistributionText(graph);
}

QString GraphDescriptionText(const GraphModel &graph, const TCoordinateFormat &format, bool &tooManyEdges)
{
    const std::vector<int> present = graph.ListPresentVertices();
    QString t = LoadString(VerticesTextId) + QStringLiteral(": %1").arg(present.size()) + CrLf;
    for (int v : present)
        t += FormatVertexCoordinates(graph, v, false, false, false, format) + CrLf;
    const int edgeCount = graph.CountEdges();
    tooManyEdges = edgeCount > DescribedEdgeLimit;
    t += CrLf + LoadString(EdgesTextId) + QStringLiteral(": %1").arg(edgeCount) + CrLf;
    const int base = graph.options.numberFromZero ? 0 : 1;
    NumberRun weights(10);
    NumberRun directions(15);
    directions.positiveOnly = false;
    int edge = 0;
    // The numbers written are ranks among the present vertices, not slots: with slots 0, 2 and 5
    // present and counting from 1, the edge between 2 and 5 reads "2 3".
    for (size_t jr = 0; jr < present.size(); ++jr)
        for (size_t ir = jr + 1; ir < present.size(); ++ir) {
            const int j = present[jr];
            const int i = present[ir];
            if (!graph.IsAdjacent(i, j))
                continue;
            ++edge;
            t += QStringLiteral("%1 %2").arg(static_cast<int>(jr) + base).arg(static_cast<int>(ir) + base) + CrLf;
            // Past the limit both lists are replaced by a single 0 below, so collecting stops
            // while the edge lines go on.
            if (edge <= DescribedEdgeLimit) {
                weights.Add(graph.GetEdge(i, j), edge);
                directions.Add(graph.GetDirection(j, i), edge);
            }
        }
    t += CrLf + LoadString(WeightsTextId) + QStringLiteral(": ");
    if (!graph.options.showEdgeWeights || tooManyEdges)
        t += QStringLiteral("0") + CrLf;
    else if (const QString w = weights.Text(); t.size() + w.size() < DescriptionLimit)
        t += w;
    t += CrLf + LoadString(DirectionsTextId) + QStringLiteral(": ");
    if (!graph.options.digraph || tooManyEdges)
        t += QStringLiteral("0") + CrLf;
    else if (const QString d = directions.Text(); t.size() + d.size() < DescriptionLimit)
        t += d;
    return t;
}

void AppendDescriptionToNotes(QString &notes, const QString &description, bool tooManyEdges)
{
    if (!notes.isEmpty())
        notes += CrLf;
    // The lower bound matters because QString::left returns the whole string for a negative
    // length, so notes already over the limit would receive the full description.
    QString text = description.left(std::max<qsizetype>(0, NotesLimit - notes.size()));
    if (tooManyEdges)
        text += CrLf + FailureText(NotesFullCode);
    notes += text;
}

}  // namespace kest
