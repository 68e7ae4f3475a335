#pragma once
// The graph of a graph window (also the majority digraph of the elections window and the task digraph
// of the scheduling window): vertex slots with coordinates, two labels, degrees and colours; the edge
// matrix with weights below and directions above the diagonal; the result of the last algorithm and the
// best tour; options, generator and scheduling fields; and the restore copy of an untangling.
//
// Slot numbers handed to the primitives are trusted (checked by debug asserts); data entering from
// files, the clipboard or dialogs is checked by its reader before it reaches the model.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <QByteArray>
#include <QString>

#include "framework/geometry.h"
#include "framework/shared_helpers.h"

namespace kest {

inline constexpr int GraphWindowCapacity = 286;   // vertex slots of a graph window
inline constexpr int ElectionsCapacity = 12;      // vertex slots of the elections window's digraph
inline constexpr int LabelTextChars = 20;
inline constexpr int ResultTextChars = 255;
inline constexpr int32_t NoTourWeight = 2147483647;

// Icon kinds and text kinds of a name label's style (style = icon + 8 x text).
enum IconKind { IconNone = 0, IconFilledCircle = 1, IconRing = 2, IconFilledSquare = 3, IconOpenSquare = 4 };
enum TextKind { TextNone = 0, TextName = 1, TextOwn = 2, TextDegree = 3 };

// Result kinds of the algorithms.
enum ResultKind {
    ResultNone = -1,
    ResultNearestNeighbourTour = 0,
    ResultSortedEdgeTour = 1,
    ResultKruskalTree = 2,
    ResultPrimTree = 3,
    ResultDijkstraTree = 4,
    ResultHamiltonianCycle = 5,
    ResultHamiltonianPath = 6,
    ResultBestTour = 7,
    ResultEulerCycle = 8,
    ResultEulerPath = 9,
    ResultColouring = 10,
};

// A vertex's text label: the name label carries icon and text kinds in style; the weight label
// carries the vertex's value there. Box and offsets are in pixels relative to the vertex's device
// point (dy counts downwards).
struct VertexLabel {
    QString text;          // at most LabelTextChars characters
    int16_t number = 0;
    int16_t style = 0;
    int16_t boxX = 0;
    int16_t boxY = 0;
    int16_t boxWidth = 0;
    int16_t boxHeight = 0;
    int16_t dx = 0;
    int16_t dy = 0;

    // Remainder and quotient truncated toward zero, as the stored styles have always been read.
    int Icon() const { return style % 8; }
    int Text() const { return style / 8; }
    bool operator==(const VertexLabel &) const = default;
};

// Text "P" + number, the number, and value in the style field; box and offsets are left as they are.
void InitVertexLabel(VertexLabel &label, int number, int value);

struct TDegreePair {
    int16_t first = 0;    // degree, or out-degree in digraph mode
    int16_t second = 0;   // in-degree in digraph mode
    bool operator==(const TDegreePair &) const = default;
};

struct TEdgePair {
    int32_t a = 0;
    int32_t b = 0;
    bool operator==(const TEdgePair &) const = default;
};
// A result list: present or absent; its pairs in order (the count is the vector's size).
using EdgePairList = std::optional<std::vector<TEdgePair>>;

// Square n x n int16 matrix, row-major. For lo < hi: [hi][lo] is the weight of {lo, hi} (-1 none),
// [lo][hi] the direction code relative to lo -> hi (0 none, 1 lo -> hi, -1 hi -> lo, 2 both).
class EdgeMatrix {
public:
    explicit EdgeMatrix(int n = 0);
    int Size() const { return n_; }
    int16_t At(int r, int c) const { return cells_[static_cast<size_t>(r) * n_ + c]; }
    int16_t &At(int r, int c) { return cells_[static_cast<size_t>(r) * n_ + c]; }
    std::span<const int16_t> Cells() const { return cells_; }

    // -1 below the diagonal, 0 on and above it.
    void Clear();
    int16_t GetEdge(int a, int b) const;
    // w = -1 removes the edge; the direction entry stays.
    void SetEdge(int a, int b, int16_t w);
    bool IsAdjacent(int a, int b) const { return a != b && GetEdge(a, b) >= 0; }
    // Code of the ordered pair a -> b: 1 arc a -> b, -1 arc b -> a, 2 both, 0 none.
    int GetDirection(int a, int b) const;
    // Stores code for a -> b (so SetDirection(a, b, 1) is always an arc a -> b).
    void SetDirection(int a, int b, int code);
    void DeleteEdge(int a, int b)
    {
        SetEdge(a, b, -1);
        SetDirection(a, b, 0);
    }
    bool operator==(const EdgeMatrix &) const = default;

private:
    int n_ = 0;
    std::vector<int16_t> cells_;
};

// Components of the present slots 0..last joined by the matrix's edges: labels[i] = component number
// (from 0, in order of each component's lowest slot), -1 for absent slots and slots above last.
// Returns the number of components minus 1 (-1 when no slot is present). labels needs present.size()
// entries.
int LabelComponents(const EdgeMatrix &matrix, std::span<const uint8_t> present, int last, std::span<int> labels);

// Option bytes of a graph window (the command id each toggles).
struct GraphOptions {
    bool digraph = false;                 // 704
    bool showEdgeWeights = false;         // 705
    bool showVertexValues = false;        // 765 (stored inverted in the file)
    bool minimumTree = true;              // 706 (off: maximum-weight tree)
    bool stepByStep = false;              // 707
    bool numbersForColourings = false;    // 708
    bool numberFromZero = true;           // 763
    bool solutionOnly = true;             // 764
    bool connectedFromDegrees = false;    // 780
    bool eraseMode = false;               // 650
    bool highlightDragged = true;         // no command
    bool arcsOnlyReversed = false;        // set by the scheduling window
    bool schedulingMarker = false;        // set by the scheduling window
    bool operator==(const GraphOptions &) const = default;
};

// The restore copy of a random planar graph waiting to be untangled.
struct GraphRestoreCopy {
    std::vector<TRealPoint> coordinates;
    EdgeMatrix matrix;
    int16_t highestIndex = -1;
    std::vector<TSortItem> edgeList;
    bool operator==(const GraphRestoreCopy &) const = default;
};

class GraphModel {
public:
    // capacity: the number of vertex slots (GraphWindowCapacity, ElectionsCapacity ...), 1..286.
    explicit GraphModel(int capacity = GraphWindowCapacity);

    int Capacity() const { return n_; }
    int CapacityIndex() const { return n_ - 1; }
    int32_t PairCount() const { return n_ * (n_ - 1) / 2; }
    bool IsSlot(int v) const { return v >= 0 && v < n_; }
    bool IsPresent(int v) const { return IsSlot(v) && present[static_cast<size_t>(v)] != 0; }

    // --- slots (n entries each) ------------------------------------------------------------------
    std::vector<TRealPoint> coordinates;
    std::vector<VertexLabel> nameLabels;
    std::vector<VertexLabel> weightLabels;
    std::vector<uint8_t> present;
    std::vector<TDegreePair> degrees;
    std::vector<int32_t> colour;
    std::vector<int32_t> order;

    // --- counters --------------------------------------------------------------------------------
    int16_t vertexCount = 0;
    int16_t highestIndex = -1;
    int16_t maxOutDegree = 0;
    int16_t maxInDegree = 0;
    int16_t source = -1;
    int16_t sink = -1;

    EdgeMatrix edges;

    // --- result state ----------------------------------------------------------------------------
    EdgePairList resultList1;
    EdgePairList resultList2;
    int32_t resultKind = ResultNone;
    int32_t frameCount = 1;
    int32_t exportAnimationMode = 0;   // 0 a single picture, 2 frameCount frames
    QString resultText;                // at most ResultTextChars characters
    int32_t bestTourWeight = NoTourWeight;
    std::vector<int32_t> bestTour;     // n + 1 entries
    bool plainEdgesDotted = false;
    bool colouringShown = false;
    bool distancesShown = false;
    bool weightsShownByResult = false;
    bool showNamesAlways = false;
    bool distanceGraphBuilt = false;
    bool lastTreeWasPrim = false;
    int16_t trailFirst = -1;           // first and last vertex of the Euler trail in resultList2
    int16_t trailLast = -1;

    // --- restore copy ----------------------------------------------------------------------------
    std::optional<GraphRestoreCopy> restoreCopy;
    bool untangleActive = false;

    GraphOptions options;

    // --- generator settings ----------------------------------------------------------------------
    int16_t gridRows = 4;
    int16_t gridColumns = 5;
    int16_t generatorSize = 9;
    int32_t randomWeightLow = 10;
    int32_t randomWeightHigh = 50;
    int32_t distanceScale = 20000;
    long double rotationAngle = 30.0L;
    long double arrowheadPosition = 0.333L;
    TRealPoint rotationCentre{0, 0};
    int16_t defaultIconKind = IconFilledCircle;
    int16_t defaultTextKind = TextNone;

    // --- scheduling fields kept in every graph file -----------------------------------------------
    QByteArray priorityText;           // 3n bytes
    int32_t priorityLength = 0;        // 3n
    int16_t processorCount = 2;

    // --- edges -----------------------------------------------------------------------------------
    int16_t GetEdge(int a, int b) const;
    void SetEdge(int a, int b, int16_t w);
    bool IsAdjacent(int a, int b) const;
    int GetDirection(int a, int b) const;
    void SetDirection(int a, int b, int code);
    void ClearEdges() { edges.Clear(); }
    void DeleteEdge(int a, int b);

    // --- vertices --------------------------------------------------------------------------------
    // Marks v present at p and updates the counters; the slot keeps its labels.
    void AddVertex(int v, TRealPoint p);
    void DeleteVertex(int v);
    // Largest present slot, or -1.
    int16_t ScanHighestIndex() const;
    int FindFreeSlot() const;
    // The present slots in increasing order.
    std::vector<int> ListPresentVertices() const;
    bool IsBadVertexNumber(int slot) const;

    // --- counting and structure ------------------------------------------------------------------
    void UpdateDegrees();
    int CountEdges() const;
    bool IsTree() const;
    // Components of the present slots 0..highestIndex into labels (resized to n).
    int LabelComponents(std::vector<int> &labels) const;
    int BfsDepth(int root) const;
    int FirstNeighbour(int v) const;
    // Every pair i < j <= highestIndex with an edge: index j, companion i, key the weight (0 with
    // zeroWeights). Absent slots are not skipped.
    std::vector<TSortItem> ListEdges(bool zeroWeights) const;
    bool IsComplete();

    // --- labels ----------------------------------------------------------------------------------
    // icon / text < 0 keep the old kind; icon >= 0 also clears the colouring display and the result text.
    void SetLabelStyle(int icon, int text);
    void SetLabelOffsets(std::vector<VertexLabel> &labels, int16_t value);

    // --- results ---------------------------------------------------------------------------------
    void ClearResults(bool resetTour);
    void SetResultKind(int32_t kind);
    void ClearResultDisplay();
    // resultText, CR LF, the names of tour[0..vertexCount-1] without separators, CR LF CR LF.
    QString TourText(std::span<const int32_t> tour) const;
    void ResetBestTour();

    // --- whole graph -----------------------------------------------------------------------------
    // The graph part of clearing a document: no edges, labels re-initialised (names with the default
    // style; values 0 with offsets -10), coordinates (0, 0), no vertex, digraph mode and edge weights
    // off, no best tour, result display cleared.
    void ClearGraph();
    // One vertex in slot 0 at p (command 714 after the document was cleared).
    void NewSinglePoint(TRealPoint p);

    // --- restore copy ----------------------------------------------------------------------------
    void SaveForRestore();
    void RestoreSaved();

    bool operator==(const GraphModel &) const = default;

private:
    int n_;
};

// count times, swaps values[r1] and values[r2], r1 and r2 drawn from the program's random source.
void ShuffleValues(std::span<int32_t> values);

}  // namespace kest
