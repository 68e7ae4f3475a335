/*
 * Converts a squared rectangle into a weighted directed graph and carries out the window commands
 * around it through a host interface. A code is first built into the host's rectangle; the
 * document is then cleared, the segments become vertices and the squares arcs, and the view is
 * fitted to the squares or the graph. The mode and hide-squares toggles decide which view is used
 * and whether a rebuild happens.
 */
#include "graph/squared_rectangles.h"

#include <limits>

#include "framework/document_codec.h"
#include "framework/geometry.h"
#include "framework/string_table.h"

namespace kest {

namespace {

constexpr int HorizontalCodeTextId = 170;   // "гор."
constexpr int VerticalCodeTextId = 171;     // "верт."

void fitAndRedraw(SquaredRectangleHost &host)
{
    host.SetViewBox(FitViewBox(host.Graph(), host.Toggles(), host.Rectangle()));
    host.Graph().ClearResults(true);
    host.RedrawWhole();
}

// Builds a construction and its network shown with weights and plain icons: 0 or the failure code.
int buildShown(SquaredRectangleHost &host, std::span<const int32_t> values, int count)
{
    if (const int code = host.Rectangle().Build(values, count))
        return code;
    BuildNetworkGraph(host);
    GraphModel &graph = host.Graph();
    graph.options.showEdgeWeights = true;
    graph.SetLabelStyle(IconFilledCircle, TextNone);
    return 0;
}

}  // namespace

std::array<uint8_t, 3> SquaredRectangleOptionBytes(const GraphToggleState &toggles)
{
    // The position of each byte is the stored layout, so this order and the one in
    // ApplySquaredRectangleOptionBytes must change together.
    return {toggles.hideSquares, toggles.squareNumbers, toggles.verticalSegments};
}

void ApplySquaredRectangleOptionBytes(const std::array<uint8_t, 3> &bytes, GraphToggleState &toggles)
{
    toggles.hideSquares = bytes[0] != 0;
    toggles.squareNumbers = bytes[1] != 0;
    toggles.verticalSegments = bytes[2] != 0;
}

TFitBox FitViewBox(const GraphModel &graph, const GraphToggleState &toggles, const BouwkampCode &rectangle)
{
    if (toggles.squaredRectangleMode && !toggles.hideSquares)
        return FitSquaredRectangleBox(rectangle.Width(), rectangle.Height());
    return FitGraphBox(graph);
}

int GraphFromSegments(GraphModel &graph, const BouwkampCode &rectangle, bool vertical)
{
    graph.ClearGraph();
    graph.ClearResults(true);
    const std::vector<BouwkampSegment> &segments = vertical ? rectangle.Vertical() : rectangle.Horizontal();
    if (static_cast<int>(segments.size()) > graph.Capacity())
        return BouwkampCodeMismatch;
    const auto point = [&](int32_t index) {
        const BouwkampPoint p = rectangle.Points()[static_cast<size_t>(index)];
        return TRealPoint{static_cast<long double>(p.x), static_cast<long double>(p.y)};
    };
    for (size_t i = 0; i < segments.size(); ++i) {
        TRealPoint mid;
        MidPoint(mid, point(segments[i].first), point(segments[i].last));
        // Vertex numbers equal segment indexes, which lets the squares' segment fields serve
        // directly as arc ends below. A segment from (0, 0) to (4, 0) puts its vertex at (2, 0).
        graph.AddVertex(static_cast<int>(i), mid);
    }
    for (const BouwkampSquare &square : rectangle.Squares()) {
        // Edge weights are 16-bit; a larger size would not survive the cast, so its square gets no
        // arc.
        if (square.size > std::numeric_limits<int16_t>::max())
            continue;
        const int from = vertical ? square.rightSegment : square.upper;
        const int to = vertical ? square.leftSegment : square.lower;
        if (from == to || !graph.IsSlot(from) || !graph.IsSlot(to))
            continue;
        graph.SetEdge(from, to, static_cast<int16_t>(square.size));
        graph.SetDirection(from, to, 1);
    }
    graph.UpdateDegrees();
    return 0;
}

void BuildNetworkGraph(SquaredRectangleHost &host)
{
    // Clearing has to come first because it switches the mode off, and it must leave the host's
    // rectangle intact, since the network is read from it right afterwards.
    host.ClearDocument();
    GraphToggleState &toggles = host.Toggles();
    GraphFromSegments(host.Graph(), host.Rectangle(), toggles.verticalSegments);
    toggles.squaredRectangleMode = true;
}

void PasteBouwkamp(SquaredRectangleHost &host)
{
    if (!host.QuerySaveChanges())
        return;
    QString text;
    if (const int code = host.ClipboardText(text)) {
        host.ShowError(code);
        return;
    }
    std::vector<int32_t> values;
    const int count = ParseBouwkamp(text.toStdString(), values);
    // The parser reports failure as a negated code, so -6 becomes 6; otherwise the result is the
    // number of squares.
    int code = count < 0 ? -count : 0;
    if (code == 0) {
        // The parser leaves room for values[1] in both forms; the sizes follow.
        code = buildShown(host, values, count);
    }
    if (code) {
        // The earlier graph is given up for a plain cycle. With the mode off, the fitting below
        // goes by the graph and not by the rectangle.
        host.ClearDocument();
        MakeCircle(host.Graph(), host.ViewHalfSizes(), 0, CircleCycle);
        host.Toggles().squaredRectangleMode = false;
        host.Rectangle().ClearCodes();
        host.ShowError(code);
    }
    fitAndRedraw(host);
    // Must stay last, because setting the view marks the document as modified.
    host.SetModified(false);
}

bool ApplyBouwkampCode(SquaredRectangleHost &host, int order, std::span<const int32_t> values, QString &text)
{
    // A failed build returns before the document is cleared, so the graph shown so far stays.
    if (const int code = buildShown(host, values, order)) {
        host.ShowError(code);
        text = QStringLiteral("?");
        return false;
    }
    text = QString::fromStdString(host.Rectangle().HorizontalCode());
    host.SetViewBox(FitViewBox(host.Graph(), host.Toggles(), host.Rectangle()));
    return true;
}

bool RestoreNetwork(SquaredRectangleHost &host)
{
    const GraphToggleState &toggles = host.Toggles();
    if (!toggles.squaredRectangleMode || toggles.hideSquares || host.Rectangle().Empty())
        return false;
    BuildNetworkGraph(host);
    fitAndRedraw(host);
    return true;
}

bool ToggleVerticalSegments(SquaredRectangleHost &host)
{
    // The option stays flipped even when no rebuild follows; the next network built then uses it.
    host.Toggles().verticalSegments = !host.Toggles().verticalSegments;
    return RestoreNetwork(host);
}

bool PrepareSquaredRectangleLibrary(SquaredRectangleHost &host)
{
    if (!host.QuerySaveChanges())
        return false;
    // Read before clearing, which switches the mode off; a user already in the mode keeps the
    // hide-squares choice.
    const bool wasOn = host.Toggles().squaredRectangleMode;
    host.ClearDocument();
    GraphToggleState &toggles = host.Toggles();
    if (!wasOn)
        toggles.hideSquares = false;
    toggles.squaredRectangleMode = true;
    return true;
}

std::optional<QString> NotesWithBouwkampCodes(const QString &notes, const BouwkampCode &rectangle)
{
    const QString horizontal = QString::fromStdString(rectangle.HorizontalCode());
    // Estimates both codes at the horizontal one's length and allows 100 characters for headings
    // and breaks: a code of 50 with notes of 200 counts as 100 + 200 + 100 = 400.
    if (2 * horizontal.size() + notes.size() + 100 >= NotesMaxChars)
        return std::nullopt;
    QString text = notes;
    if (!text.isEmpty())
        text += QStringLiteral("\r\n");
    text += LoadString(HorizontalCodeTextId) + QStringLiteral(": ") + horizontal + QStringLiteral("\r\n") +
            LoadString(VerticalCodeTextId) + QStringLiteral(": ") + QString::fromStdString(rectangle.VerticalCode());
    return text;
}

}  // namespace kest
