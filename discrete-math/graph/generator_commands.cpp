/*
 * Runs the menu commands that create or change a graph, together with the input checks and
 * builders behind them. RunGeneratorCommand picks a helper, which asks for permission and input
 * through the callbacks of GeneratorServices, checks the input, clears the document and builds.
 * That order matters: a cancelled dialog or refused input leaves the graph as it was. The caller
 * learns from the GeneratorOutcome what to do next; a default one means nothing happened, and a
 * nonzero code is a failure to show. The built-in graphs are constant tables that go through one
 * common builder.
 */
#include "graph/generator_commands.h"

#include <algorithm>
#include <cmath>

#include "framework/plot_inputs.h"
#include "framework/string_table.h"
#include "framework/text_helpers.h"
#include "framework/view_mapping.h"
#include "graph/graph_builders.h"
#include "graph/graph_generators.h"

namespace kest {

namespace {

// --- the built-in graphs -------------------------------------------------------------------------

constexpr TablePoint DesarguesPoints[] = {
    {-0.54871L, 0.84987L}, {-1.35773L, 1.43765L}, {-2.35773L, 1.43765L}, {-3.16675L, 0.84987L}, {-3.47576L, -0.10119L},
    {-3.16675L, -1.05225L}, {-2.35773L, -1.64003L}, {-1.35773L, -1.64003L},
    {-0.54871L, -1.05225L}, {-0.2397L, -0.10119L},
    {-1.21631L, 0.36483L}, {-1.61273L, 0.65284L}, {-2.10273L, 0.65284L}, {-2.49915L, 0.36483L}, {-2.65057L, -0.10119L},
    {-2.49915L, -0.56721L}, {-2.10273L, -0.85522L}, {-1.61273L, -0.85522L},
    {-1.21631L, -0.56721L}, {-1.06489L, -0.10119L},
};
// Edge entries are indices into the point table above, counted from 0. Here 0 to 9 form the outer
// ring, i is joined to i + 10, and the inner vertices are joined in steps of 3, as in 11, 14, 17,
// 10.
constexpr TableEdge DesarguesEdges[] = {
    {0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 9}, {9, 0}, {0, 10}, {1, 11},
    {2, 12}, {3, 13}, {4, 14}, {5, 15}, {6, 16}, {7, 17}, {8, 18}, {9, 19}, {11, 14}, {14, 17}, {17, 10}, {10, 13},
    {13, 16}, {16, 19}, {19, 12}, {12, 15}, {15, 18}, {18, 11},
};
constexpr TablePoint K33Points[] = {
    {0L, 0L}, {1L, 0L}, {2L, 0L}, {0L, 1L}, {1L, 1L},
    {2L, 1L},
};
// Vertices 0 to 2 are the lower row and 3 to 5 the upper one; each lower vertex is joined to each
// upper one, which makes nine edges.
constexpr TableEdge K33Edges[] = {
    {0, 3}, {0, 4}, {0, 5}, {1, 3}, {1, 4}, {1, 5}, {2, 3}, {2, 4}, {2, 5},
};
constexpr TablePoint HoltPoints[] = {
    {3.74324L, 0L}, {3.64234L, 0.86325L}, {3.34508L, 1.67996L}, {2.86749L, 2.40611L}, {2.23531L, 3.00254L},
    {1.48262L, 3.43711L}, {0.65001L, 3.68637L}, {-0.21765L, 3.73691L}, {-1.07357L, 3.58599L}, {-1.87162L, 3.24174L},
    {-2.56877L, 2.72274L}, {-3.12743L, 2.05695L}, {-3.5175L, 1.28026L}, {-3.71793L, 0.43456L}, {-3.71793L, -0.43456L},
    {-3.5175L, -1.28026L}, {-3.12743L, -2.05695L}, {-2.56877L, -2.72274L},
    {-1.87162L, -3.24174L}, {-1.07357L, -3.58599L},
    {-0.21765L, -3.73691L}, {0.65001L, -3.68637L}, {1.48262L, -3.43711L}, {2.23531L, -3.00254L}, {2.86749L, -2.40611L},
    {3.34508L, -1.67996L}, {3.64234L, -0.86325L},
};
// The 27 points lie on one circle in slot order, so the pairs of neighbouring numbers, closed by
// {0, 26}, draw the rim and the others are chords.
constexpr TableEdge HoltEdges[] = {
    {0, 1}, {0, 13}, {0, 20}, {0, 26}, {1, 2}, {1, 5}, {1, 15}, {2, 3}, {2, 9}, {2, 25}, {3, 4}, {3, 16},
    {3, 23}, {4, 5}, {4, 8}, {4, 18}, {5, 6}, {5, 12}, {6, 7}, {6, 19}, {6, 26}, {7, 8}, {7, 11}, {7, 21},
    {8, 9}, {8, 15}, {9, 10}, {9, 22}, {10, 11}, {10, 14}, {10, 24}, {11, 12}, {11, 18}, {12, 13}, {12, 25}, {13, 14},
    {13, 17}, {14, 15}, {14, 21}, {15, 16}, {16, 17}, {16, 20},
    {17, 18}, {17, 24}, {18, 19}, {19, 20}, {19, 23}, {20, 21},
    {21, 22}, {22, 23}, {22, 26}, {23, 24}, {24, 25}, {25, 26},
};
constexpr TablePoint GoldnerHararyPoints[] = {
    {-20L, 0L}, {20L, 0L}, {0L, 35L}, {0L, 30L}, {-4L, 20L},
    {0L, 20L}, {4L, 20L}, {-7L, 10L}, {0L, 10L}, {7L, 10L},
    {0L, 5L},
};
constexpr TableEdge GoldnerHararyEdges[] = {
    {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 7}, {0, 8}, {0, 10}, {1, 2}, {1, 3}, {1, 5}, {1, 6},
    {1, 8}, {1, 9}, {1, 10}, {2, 3}, {3, 5}, {5, 8}, {8, 10}, {4, 5}, {5, 6}, {7, 8}, {8, 9}, {3, 4},
    {3, 6}, {5, 7}, {5, 9},
};
constexpr TablePoint GroetzschPoints[] = {
    {-0.91619L, -1.5559L}, {-0.65333L, -0.74688L}, {-1.60439L, -1.0559L}, {-1.60439L, -2.0559L}, {-0.65333L, -2.36492L},
    {-0.06554L, -1.5559L}, {-0.49035L, -0.24529L}, {-2.03106L, -0.7459L}, {-2.03106L, -2.3659L}, {-0.49035L, -2.86651L},
    {0.46186L, -1.5559L},
};
// Vertex 0 is the hub joined to 1 to 5, and 6 to 10 form the outer ring. Each of 1 to 5 is joined
// to two vertices of that ring.
constexpr TableEdge GroetzschEdges[] = {
    {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {6, 7}, {7, 8}, {8, 9}, {9, 10}, {10, 6}, {1, 7}, {1, 10},
    {2, 6}, {2, 8}, {3, 7}, {3, 9}, {4, 8}, {4, 10}, {5, 6}, {5, 9},
};
constexpr TablePoint HeawoodPoints[] = {
    {-0.68566L, 0.79822L}, {-1.68566L, 0.79822L}, {-2.58663L, 0.36434L}, {-3.21012L, -0.41749L}, {-3.43264L, -1.39242L},
    {-3.21012L, -2.36735L}, {-2.58663L, -3.14918L}, {-1.68566L, -3.58307L},
    {-0.68566L, -3.58307L}, {0.21531L, -3.14918L},
    {0.8388L, -2.36735L}, {1.06132L, -1.39242L}, {0.8388L, -0.41749L}, {0.21531L, 0.36434L},
};
// The first fourteen edges are the ring; the rest join each even vertex to the one five places on,
// so 10 goes to 15 mod 14 = 1.
constexpr TableEdge HeawoodEdges[] = {
    {0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 9}, {9, 10}, {10, 11}, {11, 12},
    {12, 13}, {13, 0}, {0, 5}, {2, 7}, {4, 9}, {6, 11}, {8, 13}, {10, 1}, {12, 3},
};
constexpr TablePoint UsaPoints[] = {
    {-1.22857L, 1.11429L}, {0.38476L, -0.77143L}, {0.0146L, -0.47714L}, {-0.77778L, -0.75429L}, {-1.11429L, -0.72857L},
    {-0.54984L, -0.12L}, {1.04825L, 0.68571L}, {1.02349L, 0.24571L}, {1.08603L, -1.16545L}, {0.66349L, -0.77143L},
    {-1.17714L, -1L}, {-0.11111L, 0.5L}, {-0.86921L, 0.92L}, {0.13397L, 0.29429L}, {0.35619L, 0.28571L},
    {-0.33333L, -0.27143L}, {0.55556L, -0.07143L}, {-0.11111L, -1L}, {1.17714L, 0.82857L}, {0.93905L, 0.07143L},
    {1.22286L, 1.18286L}, {0.33333L, 0.61429L}, {-0.11111L, 1L}, {-0.00825L, -0.06857L}, {0.11111L, -0.77143L},
    {-0.58984L, 1L}, {0.82857L, -0.39143L}, {-0.35619L, 0.97143L}, {-0.28762L, 0.11429L}, {1.14984L, 1.01143L},
    {1.03302L, 0.47429L}, {-0.55556L, -0.84286L}, {-1.00063L, -0.17429L}, {0.87429L, 0.80286L}, {0.52762L, 0.45714L},
    {-0.32063L, -0.65714L}, {-1.22857L, 0.37143L}, {0.74286L, 0.53714L}, {1.20571L, 0.64L}, {0.86349L, -0.59714L},
    {-0.33333L, 0.61429L}, {0.3854L, -0.36857L}, {-0.33333L, -1L}, {-0.76635L, 0.04286L}, {0.92127L, -0.15714L},
    {0.93206L, 1L}, {-1.17143L, 0.91714L}, {0.11111L, 0.88571L}, {0.72063L, 0.21429L}, {-0.55556L, 0.5L},
};
// The indices follow the order of UsCodes, so {1, 8} joins AL and FL. Slots 0 (AK) and 10 (HI)
// occur in no edge and stay isolated vertices.
constexpr TableEdge UsaEdges[] = {
    {1, 8}, {1, 9}, {1, 24}, {1, 41}, {2, 17}, {2, 23}, {2, 24}, {2, 35}, {2, 41}, {2, 42}, {3, 4}, {3, 31},
    {3, 32}, {3, 43}, {4, 32}, {4, 36}, {5, 15}, {5, 28}, {5, 31}, {5, 35}, {5, 43}, {5, 49}, {6, 18}, {6, 33},
    {6, 38}, {7, 19}, {7, 30}, {7, 37}, {8, 9}, {9, 26}, {9, 39}, {9, 41}, {11, 13}, {11, 22}, {11, 23}, {11, 28},
    {11, 40}, {11, 47}, {12, 25}, {12, 32}, {12, 36}, {12, 43},
    {12, 46}, {12, 49}, {13, 14}, {13, 16}, {13, 23}, {13, 47},
    {14, 16}, {14, 21}, {14, 34}, {15, 23}, {15, 28}, {15, 35},
    {16, 23}, {16, 34}, {16, 41}, {16, 44}, {16, 48}, {17, 24},
    {17, 42}, {18, 29}, {18, 33}, {18, 38}, {18, 45}, {19, 37},
    {19, 44}, {19, 48}, {20, 29}, {21, 34}, {21, 47}, {22, 27},
    {22, 40}, {22, 47}, {23, 28}, {23, 35}, {23, 41}, {24, 41},
    {25, 27}, {25, 40}, {25, 49}, {26, 39}, {26, 41}, {26, 44},
    {27, 40}, {28, 40}, {28, 49}, {29, 45}, {30, 33}, {30, 37},
    {31, 35}, {31, 42}, {32, 36}, {32, 43}, {33, 37}, {33, 45},
    {34, 37}, {34, 48}, {35, 42}, {36, 46}, {37, 48}, {40, 49}, {41, 44}, {43, 49}, {44, 48},
};

// Entry i names the vertex built from UsaPoints[i]; the points, the edges and this list have to be
// reordered together.
constexpr const char *UsCodes[] = {"AK", "AL", "AR", "AZ", "CA", "CO", "CT", "DE", "FL", "GA", "HI", "IA", "ID",
                                   "IL", "IN", "KS", "KY", "LA", "MA", "MD", "ME", "MI", "MN", "MO", "MS", "MT",
                                   "NC", "ND", "NE", "NH", "NJ", "NM", "NV", "NY", "OH", "OK", "OR", "PA", "RI",
                                   "SC", "SD", "TN", "TX", "UT", "VA", "VT", "WA", "WI", "WV", "WY"};

// --- helpers -------------------------------------------------------------------------------------

bool mayDiscard(const GeneratorServices &s)
{
    // Without a callback nobody is asked and the graph may be replaced.
    return !s.mayDiscard || s.mayDiscard();
}

void clearDocument(GraphModel &graph, const GeneratorServices &s)
{
    // The callback takes over the whole clearing; the graph alone is cleared when none is given.
    if (s.clearDocument)
        s.clearDocument();
    else
        graph.ClearGraph();
}

TRealBox viewBox(const GeneratorServices &s)
{
    return s.viewBox ? s.viewBox() : TRealBox{-5, 5, -5, 5};
}

TRealPoint halfSizesOf(const TRealBox &box)
{
    return {(box.b - box.a) / 2, (box.d - box.c) / 2};
}

std::optional<QString> ask(const GeneratorServices &s, int caption, int prompt, const QString &proposal, int maxChars)
{
    // A missing dialog callback looks the same to the callers as a cancelled dialog, so the
    // command ends without a change.
    if (!s.askText)
        return std::nullopt;
    return s.askText({LoadString(caption), LoadString(prompt), proposal, maxChars});
}

// A graph that replaced the one before: a new untitled, unmodified document, fitted and repainted.
GeneratorOutcome replaced(bool fit = true)
{
    GeneratorOutcome out;
    out.untitled = true;
    out.modified = false;
    out.fit = fit;
    out.menuChecks = true;
    out.redraw = GraphRedraw::Whole;
    return out;
}

GeneratorOutcome failed(int code)
{
    GeneratorOutcome out;
    out.code = code;
    return out;
}

int randomWeight(const GraphModel &graph)
{
    // Both limits can occur: with low 3 and high 7 the draw is from 0 to 4, giving 3 to 7. The
    // high limit must not lie below the low one.
    return graph.randomWeightLow + RandomMod(graph.randomWeightHigh - graph.randomWeightLow + 1);
}

// The move tool after an untangling graph was made or restored: changing the tool ends an untangling,
// so the untangling is started again behind it.
void selectMoveTool(GraphModel &graph, const GeneratorServices &s, GeneratorOutcome &out)
{
    out.tool = ToolMove;
    if (s.setTool)
        s.setTool(ToolMove);
    // Set after the tool change, which would otherwise end the untangling again; a graph without a
    // stored copy is not put into that state.
    graph.untangleActive = graph.restoreCopy.has_value();
}

GeneratorOutcome circleCommand(int id, GraphModel &graph, const GeneratorServices &s)
{
    if (!mayDiscard(s))
        return {};
    // The salesman command also arrives here and falls through to the complete graph, since a tour
    // needs an edge between each two vertices.
    const int kind = id == CmdCirclePoints ? CirclePoints
                     : id == CmdCircleCycle ? CircleCycle
                     : id == CmdCirculant   ? CircleCirculant
                                            : CircleComplete;
    QString countText = QString::number(graph.generatorSize);
    QString jumpText = QStringLiteral("2,3");
    if (kind == CircleCirculant) {
        if (!s.askTwo)
            return {};
        const auto reply = s.askTwo({QStringLiteral("CIRCULANT"), QStringLiteral("циркулянт"), LoadString(803),
                                     QStringLiteral("шаги"), countText, jumpText, 20});
        if (!reply)
            return {};
        // The pair is unpacked into the two texts, so both branches go on to the same parser; for
        // the other kinds jumpText keeps its proposal.
        std::tie(countText, jumpText) = *reply;
    } else {
        const std::optional<QString> reply = ask(s, 807, 803, countText, 20);
        if (!reply)
            return {};
        countText = *reply;
    }
    int count = 0;
    std::vector<int> jumps;
    if (const int code = ParseCircleInput(kind, countText, jumpText, graph.Capacity(), count, jumps))
        return failed(code);
    // The salesman limit is an extra bound on top of the capacity and has to be tested before the
    // document is cleared.
    if (id == CmdSalesmanInstance && count > MaxSalesmanVertices)
        return failed(CodeOutOfRange);
    clearDocument(graph, s);
    MakeCircle(graph, halfSizesOf(viewBox(s)), count, kind, jumps);
    graph.ClearResults(true);
    return replaced();
}

std::optional<std::pair<QString, QString>> askGrid(const GraphModel &graph, const GeneratorServices &s)
{
    if (!s.askTwo)
        return std::nullopt;
    return s.askTwo({QStringLiteral("CITYMAP"), QStringLiteral("прямоуг. множество"), QStringLiteral("строки"),
                     QStringLiteral("столбцы"), QString::number(graph.gridRows), QString::number(graph.gridColumns),
                     20});
}

GeneratorOutcome gridCommand(int id, GraphModel &graph, const GeneratorServices &s)
{
    if (!mayDiscard(s))
        return {};
    const auto reply = askGrid(graph, s);
    if (!reply)
        return {};
    int rows = 0;
    int columns = 0;
    if (const int code = ParseGridInput(reply->first, reply->second, graph.Capacity(), rows, columns))
        return failed(code);
    clearDocument(graph, s);
    // Of the commands handled here just CmdGrid passes true; the edges of the knight graph are
    // added separately below.
    MakeGrid(graph, viewBox(s), rows, columns, id == CmdGrid);
    if (id == CmdKnightMoves) {
        JoinKnightMoves(graph, rows, columns);
        // JoinKnightMoves sets edges without touching the degrees, so they are brought up to date
        // here.
        graph.UpdateDegrees();
        graph.ClearResults(true);
        return replaced();
    }
    if (s.vertexWeights) {
        // The loop relies on the new grid filling slots 0 to vertexCount - 1 without gaps.
        for (int i = 0; i < graph.vertexCount; ++i)
            InitVertexLabel(graph.weightLabels[i], i, randomWeight(graph));
        graph.SetLabelOffsets(graph.weightLabels, -10);
    }
    graph.ClearResults(true);
    return replaced(false);
}

GeneratorOutcome prismCommand(int id, GraphModel &graph, const GeneratorServices &s)
{
    if (!mayDiscard(s))
        return {};
    int k = 0;
    // Jump 1 gives the plain prism and 0 tells MakePrism to close the two rings crosswise; the
    // Petersen branch overwrites it with the parsed value.
    int jump = id == CmdPrism ? 1 : 0;
    if (id == CmdPetersen) {
        if (!s.askTwo)
            return {};
        const auto reply = s.askTwo({QStringLiteral("TWOINPUT"), LoadString(814), LoadString(803), LoadString(813),
                                     QStringLiteral("5"), QStringLiteral("2"), 6});
        if (!reply)
            return {};
        if (const int code = ParsePetersenInput(reply->first, reply->second, graph.Capacity(), k, jump))
            return failed(code);
    } else {
        const QString proposal = id == CmdPrism ? QString::number(graph.generatorSize) : QStringLiteral("8");
        const std::optional<QString> reply = ask(s, 812, 803, proposal, 6);
        if (!reply)
            return {};
        if (const int code = ParsePrismInput(*reply, graph.Capacity(), k))
            return failed(code);
    }
    clearDocument(graph, s);
    MakePrism(graph, halfSizesOf(viewBox(s)), k, jump);
    return replaced();
}

GeneratorOutcome tableCommand(int id, GraphModel &graph, const GeneratorServices &s)
{
    if (!mayDiscard(s))
        return {};
    clearDocument(graph, s);
    // The optional is read without a test, so id must be one that BuiltInGraphOf knows; the
    // dispatcher checks that before calling.
    BuildFromTable(graph, *BuiltInGraphOf(id));
    // The names are written after the build because BuildFromTable clears the graph first.
    if (id == CmdUsa) {
        const std::span<const char *const> codes = UsStateCodes();
        for (size_t i = 0; i < codes.size(); ++i)
            graph.nameLabels[i].text = QString::fromLatin1(codes[i]);
    }
    return replaced();
}

// The edits of the current graph (715-717, 713, 801): a new untitled, unmodified document.
GeneratorOutcome editCommand(int id, GraphModel &graph)
{
    switch (id) {
    case CmdRandomWeights:
        RandomEdgeWeights(graph);
        break;
    case CmdRandomDirections:
        RandomEdgeDirections(graph);
        break;
    case CmdRandomEdges:
        RandomEdges(graph);
        break;
    case CmdComplement:
        ComplementGraph(graph);
        break;
    default:
        CompleteGraph(graph);
    }
    // The edits keep the coordinates, so the view is not fitted again.
    return replaced(false);
}

GeneratorOutcome distanceCommand(GraphModel &graph, const GeneratorServices &s)
{
    if (!mayDiscard(s))
        return {};
    // Measured before the dialog opens: without edges, or with all edges of length near 0, there
    // is nothing to scale and the user is not asked.
    const long double longest = LongestEdgeLength(graph);
    if (longest < Tolerance)
        return failed(FailureNoData);
    const std::optional<QString> reply = ask(s, InputCaptionId, 876, QString::number(graph.distanceScale), 29);
    if (!reply)
        return {};
    if (const int code = ApplyDistanceWeights(graph, *reply, longest))
        return failed(code);
    GeneratorOutcome out = replaced(false);
    // Unlike the other commands that go through replaced, this one reports the document as
    // modified.
    out.modified = true;
    return out;
}

GeneratorOutcome salesmanCommand(GraphModel &graph, GraphRunHost &host, const GeneratorServices &s)
{
    GeneratorOutcome out = circleCommand(CmdSalesmanInstance, graph, s);
    // A cancelled circle command returns code 0 with untitled unset, so both have to be tested
    // before weights are drawn.
    if (out.code != 0 || !out.untitled)
        return out;
    RandomSalesmanWeights(graph, host);
    // Drawing the weights runs a tour search on the graph; its result is removed so the new
    // instance starts without a solution.
    graph.ClearResults(true);
    graph.options.showEdgeWeights = true;
    out.tool = ToolText;
    if (s.setTool)
        s.setTool(ToolText);
    return out;
}

}  // namespace

// --- inputs --------------------------------------------------------------------------------------

int ParseGridInput(const QString &rowsText, const QString &columnsText, int capacity, int &rows, int &columns)
{
    const std::optional<int32_t> r = ParseDialogInt(rowsText);
    const std::optional<int32_t> c = ParseDialogInt(columnsText);
    // The product is formed in 64 bits: 65536 by 65536 would wrap to 0 in 32 bits and pass the
    // test. rows and columns are written on success alone.
    if (!r || !c || *r <= 0 || *c <= 0 || static_cast<long long>(*r) * *c > capacity)
        return CodeOutOfRange;
    rows = *r;
    columns = *c;
    return 0;
}

QString RandomTreeProposal(const GraphModel &graph)
{
    // With more than two vertices the present count is proposed, otherwise a random number from 5
    // to 12.
    return QString::number(graph.vertexCount > 2 ? graph.vertexCount : 5 + RandomMod(8));
}

int ParseTreeCount(const QString &text, int capacityIndex, int &count)
{
    const std::optional<int32_t> v = ParseDialogInt(text);
    // The upper bound is the capacity index that the caller passes, and a tree needs at least two
    // vertices.
    if (!v || *v < 2 || *v > capacityIndex)
        return CodeNotPositive;
    count = *v;
    return 0;
}

int ParsePrismInput(const QString &text, int capacity, int &k)
{
    const std::optional<int32_t> v = ParseDialogInt(text);
    // A prism takes two slots for each of its k positions, so 2 * k must fit; with capacity 100, k
    // may be 3 to 50.
    if (!v || *v < 3 || 2LL * *v > capacity)
        return CodeOutOfRange;
    k = *v;
    return 0;
}

int ParsePetersenInput(const QString &kText, const QString &jumpText, int capacity, int &k, int &jump)
{
    const std::optional<int32_t> kv = ParseDialogInt(kText);
    const std::optional<int32_t> jv = ParseDialogInt(jumpText);
    if (!kv || !jv || *kv < 3 || 2LL * *kv > capacity || *jv < 1)
        return FailureIncompatible;
    k = *kv;
    // Steps of jump and of k - jump join the same inner vertices, so the value is reduced to at
    // most half of k. For k = 5 a jump of 8 becomes 3 and then 2.
    jump = *jv % k;
    if (2 * jump > k)
        jump = k - jump;
    return 0;
}

// --- builders ------------------------------------------------------------------------------------

void MakePrism(GraphModel &graph, TRealPoint halfSizes, int k, int jump)
{
    // Slots 0 to k - 1 become the outer ring and k to 2k - 1 the inner one, with a spoke from i to
    // k + i. The caller must keep 2 * k within the capacity and jump below k, because k + d is
    // used as a slot without wrapping.
    graph.ClearGraph();
    const long double r = 0.84L * std::min(halfSizes.x, halfSizes.y);
    // The inner ring grows with k to leave room for its vertices: k = 10 of capacity 100 gives
    // 0.575. As 2 * k is at most the capacity, the factor stays at or below 0.875 and the ring
    // stays inside.
    const long double inner = 0.75L * k / graph.Capacity() + 0.5L;
    for (int i = 0; i < k; ++i) {
        TRealPoint p;
        PolarToPoint(r, 2 * GeoPi * i / k, p);
        graph.AddVertex(i, p);
        graph.AddVertex(k + i, {p.x * inner, p.y * inner});
        graph.SetEdge(i, k + i, 0);
    }
    const int d = jump == 0 ? 1 : jump;
    const auto join = [&graph](int a, int b) {
        if (a != b)
            graph.SetEdge(a, b, 0);
    };
    // The edges that start at vertex 0 of each ring are left out here, because they decide between
    // the closed and the twisted form below. The outer ring is joined in steps of 1, the inner one
    // in steps of d.
    for (int i = 1; i < k; ++i) {
        join(i, (i + 1) % k);
        join(k + i, k + (d + i) % k);
    }
    if (jump > 0) {
        join(0, 1);
        join(k, k + d);
    } else {
        // The crosswise closing turns both rings into one. With k = 8 the round is 1 to 7, 0, 9 to
        // 15, 8 and back to 1, sixteen vertices with each spoke joining opposite ones.
        join(0, k + 1);
        join(k, 1);
    }
    // Remembered as the size that the circle and prism dialogs propose next time.
    graph.generatorSize = static_cast<int16_t>(k);
    graph.UpdateDegrees();
    graph.ClearResults(true);
}

void JoinKnightMoves(GraphModel &graph, int rows, int columns)
{
    // Slots are numbered row by row, which must agree with the numbering of the grid the edges are
    // added to.
    const auto slot = [columns](int i, int j) { return j + i * columns; };
    for (int i = 1; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            const int v = slot(i, j);
            // Each cell looks at the rows above it, so a pair is joined once, from its lower cell.
            // With 8 columns the cell in row 2, column 3 is slot 19 and is joined to 9, 2, 13 and
            // 4; the tests on i and j drop moves that leave the board.
            if (j > 1)
                graph.SetEdge(v, slot(i - 1, j - 2), 0);
            if (j > 0 && i > 1)
                graph.SetEdge(v, slot(i - 2, j - 1), 0);
            if (j + 2 < columns)
                graph.SetEdge(v, slot(i - 1, j + 2), 0);
            if (j + 1 < columns && i > 1)
                graph.SetEdge(v, slot(i - 2, j + 1), 0);
        }
    }
}

std::optional<BuiltInGraph> BuiltInGraphOf(int id)
{
    // This switch is also what IsGeneratorCommand and the dispatcher ask, so a further built-in
    // graph needs its tables and one case here. The returned spans refer to the constant tables
    // and stay valid.
    switch (id) {
    case CmdUsa:
        return BuiltInGraph{UsaPoints, UsaEdges};
    case CmdDesargues:
        return BuiltInGraph{DesarguesPoints, DesarguesEdges};
    case CmdThreeHouses:
        return BuiltInGraph{K33Points, K33Edges};
    case CmdHolt:
        return BuiltInGraph{HoltPoints, HoltEdges};
    case CmdGoldnerHarary:
        return BuiltInGraph{GoldnerHararyPoints, GoldnerHararyEdges};
    case CmdGroetzsch:
        return BuiltInGraph{GroetzschPoints, GroetzschEdges};
    case CmdHeawood:
        return BuiltInGraph{HeawoodPoints, HeawoodEdges};
    default:
        return std::nullopt;
    }
}

void BuildFromTable(GraphModel &graph, const BuiltInGraph &table)
{
    graph.ClearGraph();
    graph.ClearResults(true);
    // A table larger than the capacity is cut off, and the loop below then drops the edges to the
    // vertices that were left out.
    const int count = std::min<int>(static_cast<int>(table.points.size()), graph.Capacity());
    for (int i = 0; i < count; ++i)
        graph.AddVertex(i, {table.points[i].x, table.points[i].y});
    for (const TableEdge &e : table.edges)
        if (e.a < count && e.b < count && e.a != e.b)
            graph.SetEdge(e.a, e.b, 0);
    graph.UpdateDegrees();
}

std::span<const char *const> UsStateCodes()
{
    return UsCodes;
}

// --- edits ---------------------------------------------------------------------------------------

void RandomEdgeWeights(GraphModel &graph)
{
    graph.options.showEdgeWeights = true;
    // Pairs are visited with i above j, so each edge is met once. A negative entry means no edge,
    // while 0 is the weight of an existing edge; the later loops over pairs rely on the same rule.
    for (int i = 1; i <= graph.highestIndex; ++i)
        for (int j = 0; j < i; ++j)
            if (graph.GetEdge(i, j) >= 0)
                graph.SetEdge(i, j, static_cast<int16_t>(randomWeight(graph)));
    graph.ClearResults(true);
}

void RandomEdgeDirections(GraphModel &graph)
{
    graph.options.digraph = true;
    for (int i = 1; i <= graph.highestIndex; ++i)
        for (int j = 0; j < i; ++j)
            if (graph.GetEdge(i, j) >= 0)
                graph.SetDirection(i, j, RandomDraw() % 2 == 1 ? 1 : -1);
    graph.UpdateDegrees();
    graph.ClearResults(true);
}

void RandomEdges(GraphModel &graph)
{
    graph.ClearEdges();
    const std::vector<int> present = graph.ListPresentVertices();
    const auto count = static_cast<int32_t>(present.size());
    // Draws are made from the list of present vertices, so gaps in the slots get no edges; count
    // guards the RandomMod calls for an empty graph.
    for (int k = 0; k < 2 * graph.highestIndex && count > 0; ++k) {
        const int p = present[static_cast<size_t>(RandomMod(count))];
        const int q = present[static_cast<size_t>(RandomMod(count))];
        // Equal pairs and pairs in rising order are dropped. Ten vertices in slots 0 to 9 give 18
        // draws, of which 45 in 100 pass on average, so about 8 edges, fewer when a pair repeats.
        if (q < p)
            graph.SetEdge(p, q, 0);
    }
    graph.UpdateDegrees();
    graph.ClearResults(true);
}

namespace {

// Complement or complete graph over the present slots.
void rejoinPresent(GraphModel &graph, bool complement)
{
    GraphOptions &o = graph.options;
    // The rebuilt edges have no direction and weight 0, so the options that would show directions,
    // weights and values are switched off.
    o.digraph = false;
    o.showEdgeWeights = false;
    o.showVertexValues = false;
    for (int i = 1; i <= graph.highestIndex; ++i) {
        for (int j = 0; j < i; ++j) {
            // Done before the presence test, so no direction is left behind in unused slots
            // either.
            graph.SetDirection(i, j, 0);
            if (!graph.IsPresent(i) || !graph.IsPresent(j))
                continue;
            // For the complement an existing edge becomes -1 and a missing one 0: the path 0-1-2
            // turns into the single edge 0-2. Former weights are lost, so a second complement
            // brings back the edges but not their weights.
            graph.SetEdge(i, j, complement && graph.GetEdge(i, j) >= 0 ? int16_t{-1} : int16_t{0});
        }
    }
    graph.UpdateDegrees();
    graph.ClearResults(true);
}

}  // namespace

void ComplementGraph(GraphModel &graph)
{
    rejoinPresent(graph, true);
}

void CompleteGraph(GraphModel &graph)
{
    rejoinPresent(graph, false);
}

long double LongestEdgeLength(const GraphModel &graph)
{
    // Stays 0 for a graph without edges, which the callers refuse by comparing with Tolerance.
    long double longest = 0;
    for (int i = 1; i <= graph.highestIndex; ++i)
        for (int j = 0; j < i; ++j)
            if (graph.GetEdge(i, j) >= 0)
                longest = std::max(longest, PointDistance(graph.coordinates[i], graph.coordinates[j]));
    return longest;
}

int ApplyDistanceWeights(GraphModel &graph, const QString &scaleText, long double longest)
{
    const std::optional<int32_t> scale = ParseDialogInt(scaleText);
    // The negated comparison also refuses a length that is not a number. All checks stand before
    // the first assignment, so refused input changes neither scale nor options.
    if (!scale || *scale < 2 || *scale > 32767 || !(longest >= Tolerance))
        return CodeOutOfRange;
    graph.distanceScale = *scale;
    graph.options.digraph = false;
    graph.options.showEdgeWeights = true;
    for (int i = 1; i <= graph.highestIndex; ++i) {
        for (int j = 0; j < i; ++j) {
            if (graph.GetEdge(i, j) < 0)
                continue;
            // The longest edge gets the scale itself and the others a proportional part, cut to a
            // whole number: scale 100, longest 8 and length 3 give 37.5 and so 37. The cap keeps
            // the value within 16 bits if a caller passes too small a longest length.
            const long double w = PointDistance(graph.coordinates[i], graph.coordinates[j]) * *scale / longest;
            graph.SetEdge(i, j, static_cast<int16_t>(std::min<long double>(std::trunc(w), 32767)));
        }
    }
    graph.UpdateDegrees();
    graph.ClearResults(true);
    return 0;
}

void RotateGraph(GraphModel &graph, TRealPoint centre)
{
    // With no slot above 0 in use there is no edge to turn, and the coordinates stay as they are.
    if (graph.highestIndex < 1)
        return;
    // The angle is kept in degrees and converted here. The coordinates are changed in place, so
    // repeated calls add up: three turns by 30 amount to 90 degrees.
    const long double a = graph.rotationAngle * GeoPi / 180;
    const long double c = std::cos(a);
    const long double s = std::sin(a);
    for (int i = 0; i <= graph.highestIndex; ++i)
        RotatePointAbout(centre, c, s, graph.coordinates[i]);
}

QString RotationAngleText(const GraphModel &graph)
{
    return FormatFixed(graph.rotationAngle, 4, 2);
}

int ApplyRotationAngle(GraphModel &graph, const QString &text)
{
    // Parsed into a local value, so a text that is refused leaves the old angle in force.
    long double angle = 0;
    if (const int code = ParseReal(text, angle))
        return code;
    graph.rotationAngle = angle;
    return 0;
}

void RandomSalesmanWeights(GraphModel &graph, GraphRunHost &host)
{
    // The goal is an instance on which the sorted-edge tour is not the best one known: weights are
    // redrawn until one of 511 random tours is lighter than it. The graph should be complete with
    // generatorSize vertices, as left by circleCommand.
    const int n = graph.vertexCount;
    const int a = graph.generatorSize;
    if (n < 3 || a > MaxSalesmanVertices)
        return;
    host.ShowPrompt(PromptRunning, 0, 0);
    // Step mode is switched off for the tour searches in the loop and put back at the end, so each
    // way out of the loop has to pass the restoring lines.
    const bool stepping = graph.options.stepByStep;
    graph.options.stepByStep = false;
    std::vector<int32_t> order(static_cast<size_t>(n) + 1);
    for (;;) {
        // Weights run from 5 to a * a + 4, hence the size a * a + 5. For a = 5 ten edges take
        // different values from 25, so an unused one is always left and the redraw loop ends.
        std::vector<uint8_t> used(static_cast<size_t>(a) * a + 5, 0);
        for (int i = 1; i <= graph.highestIndex; ++i) {
            for (int j = 0; j < i; ++j) {
                if (graph.GetEdge(i, j) < 0)
                    continue;
                int w = 0;
                do
                    w = 5 + RandomMod(a * a);
                while (used[w]);
                used[w] = 1;
                graph.SetEdge(i, j, static_cast<int16_t>(w));
            }
        }
        int32_t bestRandom = NoTourWeight;
        for (int t = 0; t < 511; ++t) {
            for (int i = 0; i < n; ++i)
                order[i] = i;
            ShuffleValues(std::span<int32_t>(order).first(static_cast<size_t>(n)));
            // The first vertex is repeated at the end to close the tour, which is why order has n
            // + 1 entries; the shuffle covers the first n.
            order[n] = order[0];
            bestRandom = std::min(bestRandom, TourWeight(graph, order, n));
        }
        // The result of the previous round is cleared before the next search, whose weight is then
        // read from bestTourWeight.
        graph.ClearResults(true);
        SortedEdgeTour(graph, host);
        const int32_t greedy = graph.bestTourWeight;
        // Three vertices allow a single round tour, so a random one can never be lighter and the
        // loop would not end. Above 16 vertices the first weights are accepted whatever the
        // comparison says. The stop request is asked last, when another round would follow.
        if (bestRandom < greedy || n == 3 || n > 16 || host.PollStop())
            break;
    }
    graph.options.stepByStep = stepping;
    host.RestoreCaption();
}

// --- the dispatcher ------------------------------------------------------------------------------

bool IsGeneratorCommand(int id)
{
    // The list must agree with the cases of RunGeneratorCommand: an id handled there but missing
    // here would not be recognised as a generator command.
    switch (id) {
    case CmdCirclePoints:
    case CmdCircleCycle:
    case CmdCircleComplete:
    case CmdCirculant:
    case CmdGrid:
    case CmdGridPoints:
    case CmdKruskalGrid:
    case CmdRandomTree:
    case CmdRandomPlanar:
    case CmdRestorePlanar:
    case CmdSalesmanInstance:
    case CmdPrism:
    case CmdMoebius:
    case CmdPetersen:
    case CmdKnightMoves:
    case CmdRandomWeights:
    case CmdRandomDirections:
    case CmdRandomEdges:
    case CmdComplement:
    case CmdComplete:
    case CmdDistanceWeights:
    case CmdRotate:
    case CmdRotationAngle:
        return true;
    default:
        return BuiltInGraphOf(id).has_value();
    }
}

GeneratorOutcome RunGeneratorCommand(int id, GraphModel &graph, GraphRunHost &host, const GeneratorServices &s)
{
    switch (id) {
    case CmdCirclePoints:
    case CmdCircleCycle:
    case CmdCircleComplete:
    case CmdCirculant:
        return circleCommand(id, graph, s);
    case CmdGrid:
    case CmdGridPoints:
    case CmdKnightMoves:
        return gridCommand(id, graph, s);
    case CmdKruskalGrid: {
        if (!mayDiscard(s))
            return {};
        // This command asks for no sizes but uses the stored ones; they are copied before the
        // document is cleared, which may reset them.
        const int rows = graph.gridRows;
        const int columns = graph.gridColumns;
        // Sizes read from a file are checked before the graph goes (rows of 0 or less: random sizes).
        if (rows > 0 && (columns <= 0 || rows * columns > graph.Capacity()))
            return failed(CodeOutOfRange);
        clearDocument(graph, s);
        MakeGrid(graph, viewBox(s), rows, columns, true);
        graph.ClearResults(true);
        // Called after the document is cleared, since it also switches the display of edge weights
        // on.
        RandomEdgeWeights(graph);
        return replaced();
    }
    case CmdRandomTree: {
        if (!mayDiscard(s))
            return {};
        const std::optional<QString> reply = ask(s, InputCaptionId, 803, RandomTreeProposal(graph), 29);
        if (!reply)
            return {};
        int count = 0;
        if (const int code = ParseTreeCount(*reply, graph.CapacityIndex(), count))
            return failed(code);
        // The digraph option is carried across the clearing, so the new tree is directed or not as
        // the user had set it.
        const bool digraph = graph.options.digraph;
        clearDocument(graph, s);
        graph.options.digraph = digraph;
        MakeRandomTree(graph, halfSizesOf(viewBox(s)), count);
        graph.ClearResults(true);
        graph.UpdateDegrees();
        return replaced();
    }
    case CmdRandomPlanar: {
        if (!mayDiscard(s))
            return {};
        const std::optional<QString> reply =
            ask(s, 883, 803, QString::number(std::max<int>(graph.vertexCount, 12)), 10);
        if (!reply)
            return {};
        int n = 0;
        if (const int code = ParsePlanarCount(*reply, graph.Capacity(), n))
            return failed(code);
        clearDocument(graph, s);
        MakeRandomPlanar(graph, n);
        graph.ClearResults(true);
        GeneratorOutcome out = replaced();
        // Called after the build, because the untangling state is taken from the stored copy the
        // graph then has.
        selectMoveTool(graph, s, out);
        return out;
    }
    case CmdRestorePlanar: {
        // Without a stored copy there is nothing to restore, and the user is not asked about
        // discarding.
        if (!graph.restoreCopy || !mayDiscard(s))
            return {};
        graph.RestoreSaved();
        graph.UpdateDegrees();
        graph.ClearResults(true);
        // Not built with replaced(), so the untitled and modified fields keep their defaults: the
        // document is the same one in an earlier state.
        GeneratorOutcome out;
        out.fit = true;
        out.menuChecks = true;
        out.redraw = GraphRedraw::Whole;
        selectMoveTool(graph, s, out);
        return out;
    }
    case CmdSalesmanInstance:
        return salesmanCommand(graph, host, s);
    case CmdPrism:
    case CmdMoebius:
    case CmdPetersen:
        return prismCommand(id, graph, s);
    case CmdRandomWeights:
    case CmdRandomDirections:
    case CmdRandomEdges:
    case CmdComplement:
    case CmdComplete:
        // The question is put here because editCommand changes the graph without asking.
        if (!mayDiscard(s))
            return {};
        return editCommand(id, graph);
    case CmdDistanceWeights:
        return distanceCommand(graph, s);
    case CmdRotate: {
        GeneratorOutcome out;
        // Rotating asks no permission, as nothing is discarded. The same limit as in RotateGraph
        // avoids a repaint when nothing moved.
        if (graph.highestIndex >= 1) {
            RotateGraph(graph, s.viewCentre);
            out.redraw = GraphRedraw::Whole;
        }
        return out;
    }
    case CmdRotationAngle: {
        const std::optional<QString> reply = ask(s, 805, 806, RotationAngleText(graph), 30);
        if (!reply)
            return {};
        // failed() serves as carrier of the code here; a parsed angle gives code 0, which is a
        // plain success without a repaint.
        return failed(ApplyRotationAngle(graph, *reply));
    }
    default:
        // The built-in graphs have no cases of their own and are found through their table; an id
        // unknown there does nothing.
        if (BuiltInGraphOf(id))
            return tableCommand(id, graph, s);
        return {};
    }
}

}  // namespace kest
