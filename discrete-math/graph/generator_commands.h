#pragma once
// The "&Новый" generators and the "&Редактор" edits of the graph window without the window: the
// window hands over the command id, its graph, its run host and the services below (its dialogs, the
// save question, its document clearing and view), then does what the outcome says: shows the code,
// makes the document untitled, sets the modified flag, selects a tool, fits the view, refreshes the
// menu checks and repaints.

#include <functional>
#include <optional>
#include <span>
#include <utility>

#include <QString>

#include "graph/algorithms/salesman.h"
#include "graph/graph_commands.h"
#include "graph/graph_run_host.h"

namespace kest {

// Command ids.
inline constexpr int CmdCirclePoints = 797;
inline constexpr int CmdCircleCycle = 796;
inline constexpr int CmdCircleComplete = 709;
inline constexpr int CmdCirculant = 799;
inline constexpr int CmdGrid = 710;
inline constexpr int CmdGridPoints = 798;
inline constexpr int CmdKruskalGrid = 711;
inline constexpr int CmdRandomTree = 781;
inline constexpr int CmdRandomPlanar = 845;
inline constexpr int CmdRestorePlanar = 849;
inline constexpr int CmdSalesmanInstance = 712;
inline constexpr int CmdPrism = 784;
inline constexpr int CmdMoebius = 785;
inline constexpr int CmdPetersen = 782;
inline constexpr int CmdKnightMoves = 787;
inline constexpr int CmdUsa = 789;
inline constexpr int CmdDesargues = 862;
inline constexpr int CmdThreeHouses = 788;
inline constexpr int CmdHolt = 911;
inline constexpr int CmdGoldnerHarary = 910;
inline constexpr int CmdGroetzsch = 860;
inline constexpr int CmdHeawood = 861;
inline constexpr int CmdRandomWeights = 715;
inline constexpr int CmdRandomDirections = 716;
inline constexpr int CmdRandomEdges = 717;
inline constexpr int CmdComplement = 713;
inline constexpr int CmdComplete = 801;
inline constexpr int CmdDistanceWeights = 802;
inline constexpr int CmdRotate = 700;
inline constexpr int CmdRotationAngle = 701;

// The largest salesman instance whose distinct weights 5..n^2 + 4 fit a 16-bit weight.
inline constexpr int MaxSalesmanVertices = 181;

// A two-field dialog: the generic dialog of the given template ("CIRCULANT", "CITYMAP") or the
// two-value input "TWOINPUT".
struct TwoTextQuestion {
    QString templateName;
    QString caption;
    QString firstPrompt;
    QString secondPrompt;
    QString firstText;
    QString secondText;
    int maxChars = 20;
};
using AskTwoTexts = std::function<std::optional<std::pair<QString, QString>>(const TwoTextQuestion &)>;

struct GeneratorServices {
    AskText askText;                       // the one-line input (nothing: Cancel)
    AskTwoTexts askTwo;                    // the two-field dialogs (nothing: Cancel)
    std::function<bool()> mayDiscard;      // the save question; false ends the command
    // The window's document clearing (graph, free texts, notes, squared rectangles, view half-width
    // 5); none: the graph alone is cleared.
    std::function<void()> clearDocument;
    // The world window after clearing; none: -5..5 both ways.
    std::function<TRealBox()> viewBox;
    // The window's tool change (SetTool with its menu checks and repaint); the outcome's tool says
    // which was selected.
    std::function<void(int)> setTool;
    TRealPoint viewCentre{0, 0};           // the rotation's centre (command 700)
    bool vertexWeights = false;            // the scheduling window's random vertex values
};

struct GeneratorOutcome {
    int code = 0;                          // failure code to show; the graph is as it was
    bool untitled = false;                 // the graph file name becomes the untitled name
    std::optional<bool> modified;          // the document's modified flag becomes this
    bool fit = false;                      // fit the view to the graph (current view not kept)
    int tool = 0;                          // the tool selected through setTool, 0 none
    bool menuChecks = false;
    GraphRedraw redraw = GraphRedraw::None;
};

bool IsGeneratorCommand(int id);
GeneratorOutcome RunGeneratorCommand(int id, GraphModel &graph, GraphRunHost &host, const GeneratorServices &services);

// --- the pieces, for the window's own uses and the tests -------------------------------------------

// The typed rows and columns of "CITYMAP": 17 unless both are positive and rows x columns fits.
int ParseGridInput(const QString &rowsText, const QString &columnsText, int capacity, int &rows, int &columns);
// 781: the proposal and the typed count (14 below 2 or above the highest slot index).
QString RandomTreeProposal(const GraphModel &graph);
int ParseTreeCount(const QString &text, int capacityIndex, int &count);
// 784 and 785: 17 when k is below 3 or 2k exceeds the capacity.
int ParsePrismInput(const QString &text, int capacity, int &k);
// 782: 6 when k is below 3, 2k exceeds the capacity or the jump is below 1; the jump is reduced
// modulo k and replaced by k - jump when twice it exceeds k (0: the Moebius ladder).
int ParsePetersenInput(const QString &kText, const QString &jumpText, int capacity, int &k, int &jump);

// 2k vertices on two circles (radius 0.84 x the smaller half size), spokes, the outer cycle and the
// inner jumps; jump 0 crosses the first rung pair into a Moebius ladder.
void MakePrism(GraphModel &graph, TRealPoint halfSizes, int k, int jump);
// Knight moves on the grid that MakeGrid laid out (rows x columns, no edges yet).
void JoinKnightMoves(GraphModel &graph, int rows, int columns);

// The built-in graphs by command id (789, 862, 788, 911, 910, 860, 861).
struct TablePoint {
    long double x;
    long double y;
};
struct TableEdge {
    int a;
    int b;
};
struct BuiltInGraph {
    std::span<const TablePoint> points;
    std::span<const TableEdge> edges;
};
std::optional<BuiltInGraph> BuiltInGraphOf(int id);
// The vertices at the table's points, its edges of weight 0, degrees counted, results reset.
void BuildFromTable(GraphModel &graph, const BuiltInGraph &table);
// The two-letter codes of the US states in the order of the US graph's vertices.
std::span<const char *const> UsStateCodes();

// The edits (the results are reset by each).
void RandomEdgeWeights(GraphModel &graph);
void RandomEdgeDirections(GraphModel &graph);
void RandomEdges(GraphModel &graph);
// Complement and complete graph over the present slots only; directions 0; digraph mode, edge
// weights and vertex values off.
void ComplementGraph(GraphModel &graph);
void CompleteGraph(GraphModel &graph);
// 802: the longest edge's length (0 without edges) and the weights from a typed scale (17 outside
// 2..32767): each edge weighs its length x scale / longest, truncated.
long double LongestEdgeLength(const GraphModel &graph);
int ApplyDistanceWeights(GraphModel &graph, const QString &scaleText, long double longest);
// 700: every slot 0..highestIndex about centre by the rotation angle (when highestIndex >= 1).
void RotateGraph(GraphModel &graph, TRealPoint centre);
// 701: the angle as shown and as typed (a text that is no number reads 0, as the dialog always has).
QString RotationAngleText(const GraphModel &graph);
int ApplyRotationAngle(GraphModel &graph, const QString &text);
// 712 after its circle: distinct weights and passes of 511 random tours against the sorted-edge
// tour until a random tour wins, Q is pressed, or after one pass for n = 3 and n > 16.
void RandomSalesmanWeights(GraphModel &graph, GraphRunHost &host);

}  // namespace kest
