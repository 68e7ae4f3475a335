#pragma once
// The core operations on a network: initialising, adding points and edges, lookups and hit tests,
// edge attributes by code, counting, degrees, extents, copying, freeing and pasting whole networks,
// swapping point numbers, the Petri-net test and the pop-up hint texts.
//
// Point numbers out of range (0, above the count, From = To) are never an error: lookups give their
// empty result and setters do nothing. In an undirected network ("undirNet") setters write both nodes
// of an edge and getters read the node at the lower-numbered end.

#include "model/network.h"
#include "model/settings.h"

#include <array>

namespace zelt {

inline const QString kInternalErrorText = QStringLiteral("Внутрення ошибка в программе!");
// The refusal of procedures that need more than one point (or an edge).
inline const QString kTrivialNetworkText = QStringLiteral("Тривиальная сеть.");

// The pick-command flags of a network window.
inline constexpr int kPickCommandCount = 22;
using TCommandFlags = std::array<quint8, kPickCommandCount>;

// Edge attribute codes of GetEdgeIntAttr/SetEdgeIntAttr.
enum EdgeIntCode : int {
    kEdgeColour = 2,
    kEdgeHandleX = 5,
    kEdgeHandleY = 6,
    kEdgeSpare = 7,
    kEdgeShape = 9,
    kEdgePenStyle = 10,
};
// Edge value codes of GetEdgeValue/SetEdgeValue.
enum EdgeValueCode : int {
    kEdgeWeight = 0,
    kEdgeFlow = 1,
    kEdgeDecompositionValue = 2,
    kEdgeWorkValue = 3,
};

// Extremes of point coordinates; with no point they stay at their start values.
struct PointExtents {
    qint32 minX = 2147483647;
    qint32 minY = 2147483647;
    qint32 maxX = -2147483647;
    qint32 maxY = -2147483647;
};

// Degrees by point (index = point number). Undirected: both arrays hold the degree.
struct Degrees {
    std::array<int, kPointSlots> in{};
    std::array<int, kPointSlots> out{};
};

// Initialisation. InitGraph empties the network (its lists and snapshot are released), resets every
// point slot and takes the default visual options and show flags (the start values the options keep
// as defaultVisual and defaultShowFlags; readers and New then apply the options' load mode).
void InitGraph(GrafWithPtr &g);
void InitPointAttr(tPointRecAttr &p);
void InitEdgeAttr(TEdgeRecAttr &a);
// New-edge settings of the options; handle and spare are left as they are.
void InitNewEdgeAttr(TEdgeRecAttr &a, const OptionType &options);

// Adds point count + 1 at (x, y) with the options' new-point settings (the slot is reset first).
// Returns its number, or 0 (nothing changed) when the network already holds kMaxPoints points.
int AddPoint(GrafWithPtr &g, int x, int y, const OptionType &options);
// Adds edge From->To (and To->From in an undirected network) at the list heads with the options'
// new-edge settings, its handle in the middle of the visible line. Nothing when it exists or is invalid.
void AddEdge(GrafWithPtr &g, int from, int to, const OptionType &options);
void AppendEdge(GrafWithPtr &g, int from, int to, const OptionType &options);

// Offsets from the two centres to the ends of the visible line of an edge of the given kind; false
// (all offsets 0) when the two shapes overlap and no line is drawn.
bool CalcEdgeLineEnds(const GrafWithPtr &g, int from, int to, int &startDX, int &startDY, int &endDX,
                      int &endDY, int kind);

// Lookups.
bool EdgeExists(const GrafWithPtr &g, int from, int to);
// The node From->To in From's list, or nullptr.
sp *FindEdgeNode(GrafWithPtr &g, int from, int to);
const sp *FindEdgeNode(const GrafWithPtr &g, int from, int to);
// Lowest-numbered point i with |Xi - x| < d and |Yi - y| < d, d = max(radius, 2); 0 when none.
int FindPointAt(const GrafWithPtr &g, int x, int y);
// Lowest-numbered point within 10 pixels on both axes; 0 when none.
int FindPointNear(const GrafWithPtr &g, int x, int y);
// The first node (points 1..count, lists from the head) whose handle lies within 3 pixels on both
// axes; from = to = 0 when none.
void FindEdgeAtHandle(const GrafWithPtr &g, int &from, int &to, int x, int y);

SubGraphRef GetEdgeSubGraph(int from, int to, const GrafWithPtr &g);
QString GetEdgeName(int from, int to, const GrafWithPtr &g);
// A missing edge gives a record of zeros and empty texts.
TEdgeRecAttr GetEdgeAttr(int from, int to, const GrafWithPtr &g);
int GetEdgeIntAttr(int code, int from, int to, const GrafWithPtr &g);
double GetEdgeValue(int code, int from, int to, const GrafWithPtr &g);

void SetEdgeSubGraph(int from, int to, const SubGraphRef &sub, GrafWithPtr &g);
void SetEdgeName(int from, int to, const QString &name, GrafWithPtr &g);
void SetEdgeMark(GrafWithPtr &g, int from, int to, int value);
void SetEdgeIntAttr(int code, int from, int to, int value, GrafWithPtr &g);
void SetEdgeAttr(int from, int to, GrafWithPtr &g, const TEdgeRecAttr &attr);
// Codes 0..3; any other code writes the weight.
void SetEdgeValue(int code, int from, int to, double value, GrafWithPtr &g);
// weight := decomposition value for every node whose decomposition value is not -1.
void RestoreEdgeWeights(GrafWithPtr &g);

// Counting.
int CountAdjacent(const GrafWithPtr &g, int p);
// Undirected edges count once.
int CountEdges(const GrafWithPtr &g);
// Target of the n-th node (n from 1) of p's list; 0 when the list is shorter.
int NthNeighbour(const GrafWithPtr &g, int p, int n);
Degrees ComputeDegrees(const GrafWithPtr &g);
PointExtents CalcBoundingBox(const GrafWithPtr &g);
PointExtents CalcSelectionBoundingBox(const GrafWithPtr &g);
int MaxNameLength(const GrafWithPtr &g);

// Whole networks.
// Releases the undo snapshot, every node and every sub-network. Points, kind and texts stay.
void FreeGraph(GrafWithPtr &g);
// Releases every node and sub-network; the snapshot stays.
void DeleteAllEdges(GrafWithPtr &g);
// A copy of a list in source order; sub-networks are deep-copied (one copy per sub-network, so the
// two nodes of an undirected edge copied together keep sharing one). `owner`/`newOwner` let a copied
// sub-network that pointed up to the source point up to the copy instead.
AdjacencyList CopyAdjacencyList(const AdjacencyList &source, const GrafWithPtr *owner = nullptr,
                                GrafWithPtr *newOwner = nullptr);
// A deep copy of source into dest. The copy has no undo snapshot of its own.
void CopyGraph(const GrafWithPtr &source, GrafWithPtr &dest);
// Copies the run state a network shares with the one it is read into or copied from: source, sink,
// export and drag flags, busy flag, window size and snapshot kind.
void CopyRunState(const GrafWithPtr &source, GrafWithPtr &dest);
// Frees dest and gives it fresh copies of source's lists 1..source count (points are not copied).
void CopyEdgeLists(const GrafWithPtr &source, GrafWithPtr &dest);
// A new network holding a deep copy of source.
SubGraphRef CloneGraph(const GrafWithPtr &source);
bool CanPasteGraph(const GrafWithPtr &clip, const GrafWithPtr &g);
// Appends clip's points and edges after g's points, moved so that clip's top-left lands on (x, y).
// False when the counts together exceed kMaxPoints or the copy runs out of memory (g unchanged; the
// window shows kInternalErrorText for the latter). Does not set modified.
bool PasteGraph(GrafWithPtr &g, const GrafWithPtr &clip, int x, int y);
// Exchanges the numbers of points a and b (records, lists and every target).
void SwapPoints(GrafWithPtr &g, int a, int b);
void SwapTargetsInList(AdjacencyList &list, int a, int b);

// Predicates and texts.
bool IsPetriNet(const GrafWithPtr &g);
// The hint texts of a point or edge with the chosen lines, joined by "\n"; a non-empty text ends
// with "|".
QString GetPointHint(const GrafWithPtr &g, int n, const PopupChoices &ask);
QString GetEdgeHint(const GrafWithPtr &g, int from, int to, const PopupChoices &ask);
void AppendLineToHint(const QString &line, QString &text);

// Clearing.
void ClearResultMarks(TResultMarks &marks);
void ClearCommandState(TCommandFlags &flags);
// The number of selected points among 1..count.
int SelectedCount(const GrafWithPtr &g);

} // namespace zelt
