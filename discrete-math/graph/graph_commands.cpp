/*
 * Holds the decisions behind the graph window's commands, working on plain state passed in by the
 * caller. Settings travel through numbered array slots: SaveGraphSettings writes them and
 * ApplyGraphSettings reads the same slots back, replacing values it cannot accept. EnableStateOf
 * takes a snapshot of the graph for GraphCommandEnabled to judge. Option toggles may change the
 * tool as well, and do so through SetGraphTool so that its side effects on the graph also happen.
 * The parsers report a code and leave storing a rejected value out.
 */
#include "graph/graph_commands.h"

#include <cmath>
#include <limits>

#include "framework/plot_inputs.h"

namespace kest {

namespace {

// Where the graph window's arrays live in the kind settings.
constexpr size_t WordsArray = 1;   // A[0..20]
constexpr size_t WidthsArray = 2;  // B[0..5]
constexpr size_t RealsArray = 0;   // R[0..1]

// Both bounds are allowed. A value outside is replaced, not clamped: an icon size of 65 becomes 3,
// not 64.
int32_t within(int32_t v, int32_t low, int32_t high, int32_t otherwise)
{
    return v >= low && v <= high ? v : otherwise;
}

bool positiveFinite(long double v)
{
    return std::isfinite(v) && v > 0;
}

}  // namespace

// The slot numbers are the stored format, so a slot changed here must change in ApplyGraphSettings
// too. Words 17, 19 and 20 carry nothing and stay 0 from the fill.
void SaveGraphSettings(const ViewMapping &view, const GraphWindowSettings &window, TKindSettings &settings)
{
    const TGridSettings &g = view.grid;
    const TPlotStyle &s = view.style;
    auto &a = settings.A[WordsArray];
    a.fill(0);
    a[0] = window.tool;
    a[1] = window.iconSize;
    a[2] = g.axesOn;
    a[3] = g.marksOn;
    a[4] = window.decimals;
    a[5] = s.replaceMinus;
    a[6] = s.minusChar;
    a[7] = g.arrowsOn;
    a[8] = g.labelsOn;
    a[9] = g.dotsOn;
    a[10] = g.markSize;
    a[11] = g.numberDigits[0];
    a[12] = g.numberDigits[1];
    a[13] = g.gridFlags;
    a[14] = g.numberFlags;
    a[15] = g.labelFrequency[0];
    a[16] = g.labelFrequency[1];
    a[18] = window.paletteShown ? 1 : 0;
    auto &b = settings.A[WidthsArray];
    b.fill(0);
    b[0] = s.gridWidthScreen;
    b[1] = s.gridWidthPrint;
    // The axis widths go print first, the reverse of the grid widths above; the reader follows the
    // same order.
    b[2] = s.axisWidthPrint;
    b[3] = s.axisWidthScreen;
    b[4] = g.piChar;
    b[5] = g.arrowsHighlighted;
    settings.R[RealsArray][0] = view.zoomFactor;
    settings.R[RealsArray][1] = view.moveStep;
}

void ApplyGraphSettings(const TKindSettings &settings, ViewMapping &view, GraphWindowSettings &window)
{
    TGridSettings &g = view.grid;
    TPlotStyle &s = view.style;
    const auto &a = settings.A[WordsArray];
    const int32_t tool = a[0];
    // 121 lies inside the range but is no tool mode, so it also falls back to ToolBuild.
    window.tool = static_cast<int16_t>(tool >= ToolBuild && tool <= ToolArrows && tool != 121 ? tool : ToolBuild);
    window.iconSize = static_cast<int16_t>(within(a[1], 1, MaxIconSize, 3));
    g.axesOn = a[2] != 0;
    g.marksOn = a[3] != 0;
    window.decimals = static_cast<int16_t>(within(a[4], 0, 19, 5));
    s.replaceMinus = a[5] != 0;
    s.minusChar = static_cast<int16_t>(within(a[6], 33, 255, 150));
    g.arrowsOn = a[7] != 0;
    g.labelsOn = a[8] != 0;
    g.dotsOn = a[9] != 0;
    g.markSize = static_cast<int16_t>(within(a[10], 1, 100, 10));
    // Digits 10..19 are 0..9 decimals followed by the suffix character.
    g.numberDigits = {static_cast<int16_t>(within(a[11], 0, 19, 1)), static_cast<int16_t>(within(a[12], 0, 19, 1))};
    // Values above 0xFFFF are replaced as well, since the cast would silently drop their high
    // bits.
    g.gridFlags = static_cast<uint16_t>(a[13] < 0 || a[13] > 0xFFFF ? 15 : a[13]);
    g.numberFlags = static_cast<uint16_t>(within(a[14], 0, 7, 0));
    g.labelFrequency = {static_cast<int16_t>(within(a[15], 1, 20, 1)), static_cast<int16_t>(within(a[16], 1, 20, 1))};
    window.paletteShown = a[18] > 0;
    const auto &b = settings.A[WidthsArray];
    // The upper limit keeps the narrowing cast exact: 40000 takes the fallback instead of turning
    // negative.
    const auto width = [](int32_t v, int16_t otherwise) {
        return static_cast<int16_t>(v <= 0 || v > std::numeric_limits<int16_t>::max() ? otherwise : v);
    };
    s.gridWidthScreen = width(b[0], 1);
    s.gridWidthPrint = width(b[1], 2);
    s.axisWidthPrint = width(b[2], 2);
    s.axisWidthScreen = width(b[3], 1);
    g.piChar = static_cast<int16_t>(within(b[4], 33, 255, 227));
    g.arrowsHighlighted = b[5] != 0;
    // A bad real has no fixed default, unlike the words: the view keeps the factor it already had.
    // Infinity, NaN, zero and negative values all count as bad.
    if (positiveFinite(settings.R[RealsArray][0]))
        view.zoomFactor = settings.R[RealsArray][0];
    if (positiveFinite(settings.R[RealsArray][1]))
        view.moveStep = settings.R[RealsArray][1];
}

// Fills just what the graph itself knows. Clipboard, catalogue, face and squared-rectangle fields
// keep their defaults, which disable the commands that depend on them until the caller sets them.
GraphEnableState EnableStateOf(const GraphModel &graph)
{
    GraphEnableState s;
    s.vertexCount = graph.vertexCount;
    s.digraph = graph.options.digraph;
    s.restoreCopy = graph.restoreCopy.has_value();
    s.bestTourWeight = graph.bestTourWeight;
    return s;
}

// An empty result differs from false: it means there is no rule here, so the caller must not take
// it as disabled.
std::optional<bool> GraphCommandEnabled(int id, const GraphEnableState &s)
{
    switch (id) {
    case 820:
    case 825:
        // The three thresholds need more than 1, 10 and 100 records, so a catalogue of exactly 10
        // enables 820 and 825 but not 821 and 826.
        return s.catalogueRecords > 1;
    case 821:
    case 826:
        return s.catalogueRecords > 10;
    case 822:
    case 827:
        return s.catalogueRecords > 100;
    case 823:
        return s.catalogueCode >= 0;
    case 824:
        return s.faceCount > 0;
    case 817:
        return s.catalogueFiles[0];
    case 818:
        return s.catalogueFiles[1];
    case 869:
        return s.catalogueFiles[2];
    case 870:
        return s.catalogueFiles[3];
    case 751:
    case 762:
    case 750:
    case 752:
    case 863:
    case 793:
    case 833:
        return s.clipboardHasText;
    case 703:
        return s.vertexCount > 0;
    case 722:
    case 801:
    case 802:
    case 794:
        // One vertex is not enough for 794: its graph6 code would be a single character, which
        // DecodeGraphCode refuses as too short.
        return s.vertexCount > 1;
    case 721:
    case 731:
        return s.vertexCount > 2;
    case 795:
        // EncodeSparse6 looks at adjacency alone and would lose arc directions, hence no digraphs.
        return s.vertexCount >= 2 && !s.digraph;
    case 841:
    case 836:
        return s.squaredRectangleMode;
    case 849:
        return s.restoreCopy;
    case 734:
    case 800:
        // NoTourWeight marks that no tour is known, so a smaller weight means there is one.
        return s.bestTourWeight < NoTourWeight;
    default:
        return std::nullopt;
    }
}

// Choosing the current tool again returns early and leaves a running untangling alone. Leaving the
// arrows tool does not undo digraph mode or bring the edge weights back.
bool SetGraphTool(GraphModel &graph, int &tool, int newTool, bool &backgroundChanged)
{
    backgroundChanged = false;
    if (tool == newTool)
        return false;
    graph.untangleActive = false;
    // Compares against the old tool, so it has to come before the assignment.
    backgroundChanged = (tool == ToolArrows) != (newTool == ToolArrows);
    tool = newTool;
    if (newTool == ToolArrows) {
        graph.options.digraph = true;
        graph.options.showEdgeWeights = false;
        graph.UpdateDegrees();
    }
    return true;
}

// The flag flips even when the answer is None; that answer only says the change is not visible
// now. The background flag from SetGraphTool can be ignored because the cases that call it repaint
// everything.
GraphRedraw ToggleGraphOption(int id, GraphModel &graph, GraphToggleState &state)
{
    GraphOptions &o = graph.options;
    bool ignored = false;
    switch (id) {
    case 705:
    case 765: {
        bool &flag = id == 705 ? o.showEdgeWeights : o.showVertexValues;
        flag = !flag;
        // Switching the display on also selects the text tool; switching it off leaves the tool as
        // it is.
        if (flag)
            SetGraphTool(graph, state.tool, ToolText, ignored);
        return GraphRedraw::Whole;
    }
    case 704:
        o.digraph = !o.digraph;
        // Leaving digraph mode selects ToolBuild whichever tool was active, so the arrows tool
        // cannot stay on without it.
        if (!o.digraph)
            SetGraphTool(graph, state.tool, ToolBuild, ignored);
        graph.UpdateDegrees();
        return GraphRedraw::Whole;
    case 706:
        o.minimumTree = !o.minimumTree;
        return GraphRedraw::None;
    case 707:
        o.stepByStep = !o.stepByStep;
        return GraphRedraw::None;
    case 708:
        o.numbersForColourings = !o.numbersForColourings;
        return graph.colouringShown ? GraphRedraw::Whole : GraphRedraw::None;
    case 763:
        o.numberFromZero = !o.numberFromZero;
        return GraphRedraw::None;
    case 650:
        o.eraseMode = !o.eraseMode;
        return GraphRedraw::None;
    case 842:
        state.welshPowell = !state.welshPowell;
        return GraphRedraw::None;
    case 780:
        o.connectedFromDegrees = !o.connectedFromDegrees;
        return GraphRedraw::Whole;
    case 764:
        o.solutionOnly = !o.solutionOnly;
        return graph.resultList1 ? GraphRedraw::Whole : GraphRedraw::None;
    case 834:
        state.hideGraph = !state.hideGraph;
        return state.squaredRectangleMode ? GraphRedraw::Whole : GraphRedraw::None;
    case 835:
        state.hideSquares = !state.hideSquares;
        return state.squaredRectangleMode ? GraphRedraw::Whole : GraphRedraw::None;
    case 837:
        state.squareNumbers = !state.squareNumbers;
        // Numbers belong to the squares, so hidden squares leave nothing to repaint.
        return state.squaredRectangleMode && !state.hideSquares ? GraphRedraw::Whole : GraphRedraw::None;
    default:
        return GraphRedraw::None;
    }
}

int ParseIconSize(const QString &text, int16_t &size)
{
    const std::optional<int32_t> v = ParseDialogInt(text);
    // Tested first so that 0 or -3 gets its own code; text that gives no number joins the sizes
    // above 64 as out of range.
    if (v && *v <= 0)
        return CodeNotPositive;
    if (!v || *v > MaxIconSize)
        return CodeOutOfRange;
    size = static_cast<int16_t>(*v);
    return 0;
}

int ParsePrintThickness(const QString &text, int16_t &thickness)
{
    bool changed = false;
    return ApplyShortInput(thickness, text, false, changed);
}

int ParseWeightRange(const QString &minText, const QString &maxText, int32_t &low, int32_t &high)
{
    const std::optional<int32_t> lo = ParseDialogInt(minText);
    const std::optional<int32_t> hi = ParseDialogInt(maxText);
    // Equal bounds pass, so 5 to 5 is a valid range. Both outputs are written only after every
    // test, so a refusal leaves them unchanged.
    if (!lo || !hi || *lo <= 0 || *hi < *lo || *hi > std::numeric_limits<int16_t>::max())
        return CodeOutOfRange;
    low = *lo;
    high = *hi;
    return 0;
}

}  // namespace kest
