#pragma once
// The in-memory network records: one network (GrafWithPtr) with its header, 99 numbered point slots,
// adjacency lists of edge nodes, visual options and fonts; the result marks a procedure hands back,
// the square real matrix, and the program-wide name and colour tables.
//
// Points are numbered 1..count (count <= kMaxPoints); 0 means "no point". Index 0 of every per-point
// array is unused. Colours are 0x00BBGGRR.

#include <QString>
#include <QtGlobal>

#include <array>
#include <memory>
#include <vector>

namespace zelt {

using Colour = quint32;

inline constexpr int kMaxPoints = 99;
inline constexpr int kPointSlots = kMaxPoints + 1; // per-point arrays, index 0 unused
inline constexpr int kShowFlagCount = 7;
inline constexpr int kPopupChoiceCount = 10;
inline constexpr int kMaxPointRadius = 20;
// Ranges of stored attributes, checked by the file readers.
inline constexpr int kMaxNumberSize = 15;
inline constexpr int kMaxTokens = 60000;
inline constexpr int kPointShapeCount = 8;
inline constexpr int kMaxEdgeKind = 10;
inline constexpr int kMaxEdgeLabel = 9;
inline constexpr int kMaxEdgeWidth = 4;
inline constexpr int kPenStyleCount = 5;
// The largest weight (in magnitude) or flow a network keeps: the dialogs refuse more, the writer clamps.
inline constexpr double kMaxWeight = 1.0E38;

// Kind codes (index into NetKindNames); only these two are ever created.
inline constexpr quint16 kUndirectedKindCode = 2;
inline constexpr quint16 kDirectedKindCode = 3;
inline const QString kUndirectedKindName = QStringLiteral("undirNet");
inline const QString kDirectedKindName = QStringLiteral("dirNet");
inline const QString kDefaultElementName = QStringLiteral("No Name");

// Point shapes (index into PointShapeNames); shapes 2 and 3 are Petri-net transitions.
enum PointShape : quint16 {
    kShapeCircle = 0,
    kShapeSquare = 1,
    kShapeTransV = 2,
    kShapeTransH = 3,
    kShapeDiamond = 4,
    kShapeRoundSquare = 5,
    kShapeTriangleUp = 6,
    kShapeTriangleDown = 7,
};

inline bool IsTransitionShape(int shape) { return shape == kShapeTransV || shape == kShapeTransH; }

// Index of each show flag of a network, in the stored order.
enum ShowFlagIndex : int {
    kShowEdgeMarks = 0, // edge label anchors ("EdgeLabel")
    kShowEdgeWeight = 1,
    kShowEdgeFlow = 2,
    kShowPointName = 3,
    kShowEdgeName = 4,
    kShowPointTokens = 5,
    kShowPointWeight = 6,
};
using ShowFlags = std::array<quint8, kShowFlagCount>;

// A font as a value: family kept verbatim, size in points, colour and four style flags.
// An empty family means "not set".
struct FontRecord {
    QString family;
    int size = 0;
    Colour colour = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    bool isSet() const { return !family.isEmpty(); }
    bool operator==(const FontRecord &) const = default;
};

// How points are drawn (the network's block, or a point's own block).
struct TVisualPointOptions {
    quint16 radius = 10; // half size in pixels, at most kMaxPointRadius
    quint16 numberSize = 8;
    quint8 showBorder = 1;
    quint8 doubleBorder = 0;
    quint8 borderByColour = 0;
    quint8 showNumber = 1;
    quint8 fillByColour = 0;
    Colour borderColour = 0;
    quint8 useImage = 0;
    quint8 imageIndex = 0; // 255 = none

    bool operator==(const TVisualPointOptions &) const = default;
};

// The start-up default block (radius 10, number size 8, border and number shown).
inline constexpr TVisualPointOptions kDefaultVisualOptions{};

// One point slot.
struct tPointRecAttr {
    Colour colour = 0;
    quint16 reserved = 0; // kept by the binary file, never interpreted
    quint16 shape = kShapeCircle;
    QString name = kDefaultElementName;
    quint16 tokens = 1; // tokens of a place, priority of a transition
    double weight = 1.0;
    qint32 x = 0;
    qint32 y = 0;
    qint32 z = 0; // kept by the XML file only
    quint8 selected = 0;
    qint32 labelPosition = 0; // index into LabelPositionNames
    quint8 ownOptions = 0;    // 1: drawn with `visual` instead of the network's options
    TVisualPointOptions visual;
    QString description;

    bool operator==(const tPointRecAttr &) const = default;
};
using tPointAttr = std::array<tPointRecAttr, kPointSlots>;

struct GrafWithPtr;
// An edge decomposition. The two nodes of an undirected edge refer to the same sub-network; the
// shared reference frees it exactly once, whichever node goes last.
using SubGraphRef = std::shared_ptr<GrafWithPtr>;

// Attributes of one edge.
struct TEdgeRecAttr {
    double weight = 1.0;
    double flow = 0.0;
    qint32 handleX = 0;
    qint32 handleY = 0;
    Colour colour = 0;
    qint32 spare = 0;
    QString name = kDefaultElementName;
    qint32 shape = 0;    // edge kind, index into EdgeShapeNames
    qint32 penStyle = 0; // index into LineStyleNames, used with width 1 only
    quint8 width = 1;
    quint8 labelPosition = 8; // "Center"
    QString description;
    SubGraphRef subGraph;
};

// One adjacency node: the edge From->target in the list of From.
struct sp {
    quint8 target = 0;
    TEdgeRecAttr attr;
    double work = 0.0;               // scratch value of the procedures (value code 3)
    double decompositionValue = -1.0; // value computed for a decomposed edge (code 2); -1 = not computed
    qint32 mark = 0;                 // Eulerian search mark
};

// An adjacency list, most recent edge first (element 0 is the head).
using AdjacencyList = std::vector<sp>;

// The network header.
struct graf {
    QString name;
    quint8 count = 0; // points 1..count
    QString kindName = kUndirectedKindName;
    quint16 kindCode = kUndirectedKindCode;
    quint8 modified = 0;
};

// One network. Owns its lists, through them its sub-networks, and its undo snapshot. It is neither
// copied nor moved implicitly (sub-networks point up to it): use CopyGraph.
struct GrafWithPtr {
    GrafWithPtr();
    ~GrafWithPtr();
    GrafWithPtr(const GrafWithPtr &) = delete;
    GrafWithPtr &operator=(const GrafWithPtr &) = delete;

    graf header;
    std::array<AdjacencyList, kPointSlots> lists; // list of point i, index 0 unused
    tPointAttr points;
    TVisualPointOptions visual;
    ShowFlags showFlags{};
    quint16 source = 0;
    quint16 sink = 0;
    quint8 busy = 0; // 1 while a procedure runs on this network
    quint16 windowWidth = 0;
    quint16 windowHeight = 0;
    quint8 snapshotKind = 0;          // in an undo snapshot: 0 point records only, 1 whole network
    GrafWithPtr *parent = nullptr;    // the level above, for an edge sub-network (not owned)
    QString description;
    QString macros;
    quint8 selectionActive = 0; // points are selected, or a rubber band is being drawn
    FontRecord graphFont;
    FontRecord tableFont;
    FontRecord macroFont;
    FontRecord descriptionFont;
    std::unique_ptr<GrafWithPtr> undoSnapshot;

    int count() const { return header.count; }
    bool isUndirected() const { return header.kindName == kUndirectedKindName; }
    bool isDirected() const { return header.kindName == kDirectedKindName; }
    // True for 1..count.
    bool isPoint(int n) const { return n >= 1 && n <= header.count; }
    // The radius a point is drawn with: its own when it has own options, else the network's.
    int pointRadius(int n) const;
};

// A procedure's answer for drawing; index = point number, edges k = 1.. until a source 0.
struct TResultMarks {
    std::array<qint32, kPointSlots> pointColours{};
    std::array<quint16, kPointSlots> pointClasses{};
    std::array<quint16, kPointSlots> edgeSources{};
    std::array<quint16, kPointSlots> edgeTargets{};
};

// A square matrix of (count + 1) x (count + 1) reals; row and column 0 unused.
class RealMatrixTMP {
public:
    explicit RealMatrixTMP(int count, double value = 0.0)
        : size_(count + 1), cells_(static_cast<size_t>(size_) * size_, value)
    {
    }
    int count() const { return size_ - 1; }
    double &operator()(int i, int j) { return cells_[static_cast<size_t>(i) * size_ + j]; }
    double operator()(int i, int j) const { return cells_[static_cast<size_t>(i) * size_ + j]; }

private:
    int size_;
    std::vector<double> cells_;
};

// Name tables (index = stored code).
inline const std::array<QString, 6> NetKindNames = {
    QStringLiteral("undirGraph"), QStringLiteral("dirGraph"), QStringLiteral("undirNet"),
    QStringLiteral("dirNet"),     QStringLiteral("Lattice"),  QStringLiteral("Automata")};
inline const std::array<QString, 9> PointShapeNames = {
    QStringLiteral("Circle"),  QStringLiteral("Square"), QStringLiteral("Trans.V"),
    QStringLiteral("Trans.H"), QStringLiteral("Diamond"), QStringLiteral("Rnd.Sqr"),
    QStringLiteral("Trn.Up"),  QStringLiteral("Trn.Down"), QStringLiteral("Unknown")};
inline const std::array<QString, 13> EdgeShapeNames = {
    QStringLiteral("Line"),      QStringLiteral("El. 1"),    QStringLiteral("El. 2"),
    QStringLiteral("Tr. 1"),     QStringLiteral("Tr. 2"),    QStringLiteral("V-H-V"),
    QStringLiteral("H-V-H"),     QStringLiteral("Rect.Up"),  QStringLiteral("Rect.Left"),
    QStringLiteral("Rect.Down"), QStringLiteral("Rect.Right"), QStringLiteral("Unknown"),
    QStringLiteral("Unknown")};
inline const std::array<QString, 10> LabelPositionNames = {
    QStringLiteral("North"),      QStringLiteral("West-North"), QStringLiteral("West"),
    QStringLiteral("West-South"), QStringLiteral("South"),      QStringLiteral("East-South"),
    QStringLiteral("East"),       QStringLiteral("East-North"), QStringLiteral("Center"),
    QStringLiteral("Default")};
inline const std::array<QString, 6> LineStyleNames = {
    QStringLiteral("Solid"),        QStringLiteral("Dash"),         QStringLiteral("Dot"),
    QStringLiteral("Dash-Dot"),     QStringLiteral("Dash-Dot-Dot"), QStringLiteral("Unknown")};
inline const std::array<QString, 3> TimeUnitNames = {QStringLiteral("День"), QStringLiteral("Неделя"),
                                                     QStringLiteral("Месяц")};
// Rows: caption kinds; columns: average distance, clustering coefficient, degree.
extern const std::array<std::array<QString, 3>, 6> SmallWorldModeNames;

// Colour classes of colourings (class k is entry k - 1) and the basic 16 colours.
inline constexpr std::array<Colour, 16> ColorClassPalette = {
    0x0000FF, 0xFF0000, 0xC0C0C0, 0x00FF00, 0x808080, 0xFFFF00, 0x800000, 0x008080,
    0x008000, 0x00FFFF, 0x800080, 0x000080, 0xFF00FF, 0x808000, 0x000000, 0xFFFFFF};
inline constexpr std::array<Colour, 16> BasicColors16 = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

} // namespace zelt
