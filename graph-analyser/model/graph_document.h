#pragma once
// The one graph document: up to 255 vertices with positions and name slots, the arcs between them
// with weights and label points, up to 1024 free text labels, the selection and path marks, the
// drawing styles, the naming table and the editing primitives and conversions the window, the files,
// the undo history and the algorithms work on. Indices of vertices and labels are 1-based.

#include "model/graph_limits.h"
#include "model/graph_tables.h"
#include "model/report.h"
#include "model/settings.h"
#include "model/styles.h"
#include "model/vertex_naming.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace tavmap {

class DocumentHost;
class LabelMeasurer;
class RandomSource;
class UiServices;
class CTranslateManager;
struct MatrixGrid;
class MouseHost;
struct MouseOutcome;
enum class MouseEvent : int;

// One vertex: centre in document pixels, radius, name slot in the naming table.
struct TVertexRec {
    int X = 0, Y = 0, Radius = 0, TitleSlot = 0;
    std::uint8_t Selected = 0;
    bool operator==(const TVertexRec &) const = default;
};

// One ordered pair (tail, head). It is an arc only while the head is listed in the tail's arc row;
// cells no longer listed keep their old content.
struct TArcCell {
    int LabelX = 0, LabelY = 0; // bend point of the curve, where weight and path arrow are drawn
    int Weight = 0;
    std::uint8_t Selected = 0;
    int ArrowMode = 0; // 1 when a found path runs along the arc
    bool operator==(const TArcCell &) const = default;
};

// The outside world of a document; none is owned. Missing entries fall back to a headless host,
// an estimating measurer, a clock-seeded generator and silent messages (input boxes answer with
// their default).
struct DocumentServices {
    DocumentHost *host = nullptr;
    UiServices *ui = nullptr;
    const CTranslateManager *translator = nullptr;
    const LabelMeasurer *measurer = nullptr;
    RandomSource *random = nullptr;
};

inline constexpr std::uint8_t kOriented = 2;
inline constexpr std::uint8_t kNonOriented = 0;

// Built-in styles of a new graph.
inline constexpr int kColorWhite = 16777215;
inline constexpr int kColorBlack = 0;
inline constexpr int kColorRed = 255;
inline constexpr int kColorBlue = 16711680;
inline constexpr int kColorGreen = 32768;

// How a .grafa reading ended.
enum class GraphFileLoad { Read, OtherVersion, Refused };

class TAllGraf {
public:
    explicit TAllGraf(DocumentServices services = {});
    ~TAllGraf();
    TAllGraf(const TAllGraf &) = delete;
    TAllGraf &operator=(const TAllGraf &) = delete;

    const DocumentServices &Services() const { return services_; }
    void SetServices(DocumentServices services) { services_ = services; }
    // The window and the message seam the services name, else a headless host and the program's
    // message seam.
    DocumentHost &Host() const;
    UiServices &Messages() const;

    // ---- construction and reset
    // Fresh built-in vertex and arc styles, the kind, and an empty graph (labels, naming, extent and
    // background stay). Switches map mode off for a weighted graph.
    void NewGraph(bool oriented, bool weighted);

    // ---- vertices
    // Appends vertex VertexCount + 1 holding `slot` (manual names are stored in the slot). False,
    // with nothing changed, at kMaxVertices vertices or for a slot outside 1..kMaxVertices.
    bool AddVertex(int x, int y, const QString &name, int slot, int radius);
    int FindFreeTitleSlot() const;          // lowest free slot, -1 when all are held
    int FindVertexByTitle(int slot) const;  // first vertex holding the slot, -1 if none
    // Removes v with its arcs; later vertices move down one place, arcs and their cells with them.
    void DeleteVertex(int v);
    // Removes every vertex and arc, freeing the slots (and manual names).
    void DeleteAllVertices();

    // ---- arcs
    bool HasArc(int i, int j) const;
    // Adds i -> j (and j -> i in a non-oriented graph unless mirrored) with its label point at the
    // midpoint; an arc that exists already only gets the weight.
    void AddArc(int i, int j, bool mirrored, int weight);
    void SetArcWeight(int i, int j, bool mirrored, int weight);
    void DeleteArc(int i, int j);
    void CenterArcLabel(int i, int j);
    void CenterAllArcLabels();

    // ---- text labels
    // False (nothing changes) when kMaxLabels labels exist.
    bool AddLabel(const QString &text, int x, int y);
    void DeleteLabel(int k);
    void ClearLabels();
    void MeasureLabel(int k);

    // ---- marks
    void ClearMarks();

    // ---- conversions
    void MakeOriented();
    void MakeWeighted();
    void MakeUnweighted();
    // Mirrors every arc. Refused with a message when not oriented; when opposite arcs have different
    // weights the matrix step's message and "Happend_error" are shown and the graph stays as it was.
    bool MakeNonOriented();

    // ---- background picture (the window keeps the picture, the document its name)
    void LoadBackground(const QString &file);
    void ClearBackground();

    // ---- matrix exchange (matrix text, grid)
    QStringList MatrixToMemo() const;
    // Rebuilds the graph from matrix text; random positions, names asked for manual naming.
    bool LoadFromMatrixText(const QStringList &lines);
    void MatrixToGrid(MatrixGrid &grid) const;
    bool LoadFromGrid(MatrixGrid &grid);
    // m is the wanted weight of t -> h at m.at(t, h).
    bool IsValidMatrix(const IntMatrix &m, int n) const;
    // Weight of i -> j as the matrix shows it: the weight, 0 when there is no arc.
    int MatrixWeight(int i, int j) const;

    // ---- .grafa files
    // Writes the graph, updating an existing file in place; false (and *error) when it failed, the
    // old file then unchanged.
    bool SaveToFile(const QString &file, QString *error = nullptr) const;
    // Reads a .grafa file. The file is checked before the document is touched: a hostile one is
    // refused with a message and changes nothing. A matrix the graph kind refuses leaves an empty
    // graph of the kind read.
    GraphFileLoad LoadFromFile(const QString &file);

    // ---- hit tests (document coordinates, hit_tests.cpp)
    int VertexAt(int x, int y) const;               // first vertex whose circle holds the point, 0 if none
    std::pair<int, int> ArcAt(int x, int y) const;  // (tail, head) of the arc under the point, (0, 0) if none
    int LabelAt(int x, int y, int selected) const;  // first label under the point (`selected` at its active size), 0 if none

    // ---- mouse editing (graph_document_mouse.cpp)
    // One mouse event at (x, y) in drawing-area pixels (the scroll offsets are added here). Edits
    // the document, asking the window through `host` and the message seam; says what to render.
    MouseOutcome HandleMouse(int x, int y, MouseEvent event, MouseHost &host);

    // ---- accessors
    CTitleGraf &Titles() { return *titles_; }
    const CTitleGraf &Titles() const { return *titles_; }
    // Uses a table owned elsewhere (the create-graph dialog's); the own table is released.
    void UseSharedTitles(CTitleGraf *shared);
    bool HasManualTitles() const { return titles_->GetTitleType() == TitleKind::Manual; }
    const TGrafPoint &GetNormalPointStyle() const { return NormalPointStyle; }
    const TDuga &GetNormalArcStyle() const { return NormalArcStyle; }
    int GetPointSize() const { return SizeGraf; }
    int GetScrollX() const { return ScrollX; }
    int GetScrollY() const { return ScrollY; }
    void SetScrollX(int x) { ScrollX = x; }
    void SetScrollY(int y) { ScrollY = y; }
    int GetExtentX() const { return ExtentX; }
    int GetExtentY() const { return ExtentY; }
    int GetCanvasWidth() const;
    int GetCanvasHeight() const;
    int GetDrawLeft() const;
    int GetDrawTop() const;
    TArcCell &Arc(int i, int j) { return Arcs[i * (kMaxVertices + 1) + j]; }
    const TArcCell &Arc(int i, int j) const { return Arcs[i * (kMaxVertices + 1) + j]; }
    QString VertexName(int v) const { return titles_->GetTitle(Vertices[v].TitleSlot); }

    // Shows the dictionary text of `key` as an error.
    void ShowError(const QString &key) const;
    QString Text(const QString &key) const;

    // ---- data (public: the window, files, undo and algorithms work on it directly)
    int ScrollX = 0, ScrollY = 0;
    int ExtentX = 0, ExtentY = 0;
    std::uint8_t Orient = kNonOriented;
    std::uint8_t Weighted = 0;
    int VertexCount = 0;
    std::vector<TVertexRec> Vertices;     // 1..kMaxVertices
    std::vector<TSeeText> Labels;         // 1..kMaxLabels
    int LabelCount = 0;
    std::vector<TArcCell> Arcs;           // through Arc(i, j)
    int SelectedVertex = 0;
    int SelectedArcFrom = 0, SelectedArcTo = 0;
    int FinishVertex = 0;
    int SelectedLabel = 0;
    std::uint8_t Grabbed = 0;
    TGrafPoint NormalPointStyle, ActivePointStyle;
    TDuga NormalArcStyle, ActiveArcStyle;
    std::uint8_t MouseMode = 0; // 0 constructor, 1 path search
    QString BackgroundFile;
    std::uint8_t MapMode = 0;
    int ZoomMap = 0;
    std::uint8_t FirstGraph = 0;
    std::uint8_t MatrixShown = 0;
    int CountRun = 0;
    TTitle NormalLabelStyle, ActiveLabelStyle;
    int SizeGraf = kDefaultVertexRadius;
    HTMLReportManager Report;          // the HTML text of the last algorithm run
    ::tavmap::RecentFiles RecentFiles; // at most six, newest first
    int LabelGrabDX = 0, LabelGrabDY = 0;
    int LastMouseX = 0, LastMouseY = 0;
    std::uint8_t ButtonDown = 0;
    bool DragMoved = false; // a drag moved something since the last press

    ArcRows AdjList;                      // arc rows with their counts
    std::vector<std::uint8_t> TitleSlotUsed; // 1..kMaxVertices
    IntMatrix TextMatrix;                 // (tail, head) when a matrix is applied
    IntMatrix WeightMatrix;               // scratch copy of arc weights
    std::vector<int> PathBuffer;          // vertices of the last found path; empty: none

private:
    void ResetStyles();
    // Frees a vertex's name slot (and its manual name); slots outside 1..kMaxVertices are ignored.
    void ReleaseTitleSlot(int slot);
    int RandomInRange(int lo, int hi) const;
    // The name of a new vertex in `slot` (an input box; Cancel gives "A").
    QString AskVertexName(int slot) const;

    DocumentServices services_;
    std::unique_ptr<CTitleGraf> ownTitles_;
    CTitleGraf *titles_ = nullptr;
};

} // namespace tavmap
