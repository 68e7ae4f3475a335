/*
 * Keeps the graph being edited: vertices, arcs, free labels, title slots and display styles, with
 * window, message, measuring and random services that have fallbacks when none is supplied.
 * Vertices and labels are numbered from 1. An arc exists when the adjacency list names its head;
 * its weight, label point and marks sit in a separate cell table, so edits must keep the two in
 * step. A non-oriented edge is stored as two opposite arcs. Vertex numbers close up on deletion,
 * while a vertex keeps its title slot.
 */
#include "model/graph_document.h"

#include "model/document_host.h"
#include "model/label_measurer.h"
#include "model/matrix_text.h"
#include "model/random_source.h"
#include "model/ui_services.h"

#include <QFileInfo>

#include <algorithm>

namespace tavmap {

namespace {

// One instance serves every document without a host, so the matrix-visible flag it holds is shared
// between them.
NullDocumentHost &headlessHost()
{
    static NullDocumentHost host;
    return host;
}

} // namespace

DocumentHost &TAllGraf::Host() const
{
    return services_.host ? *services_.host : headlessHost();
}

UiServices &TAllGraf::Messages() const
{
    return services_.ui ? *services_.ui : Ui();
}

// The tables have one extra element because index 0 is unused. titles_ is set from ownTitles_, so
// ownTitles_ must stay declared before it in the class.
TAllGraf::TAllGraf(DocumentServices services)
    : Vertices(kMaxVertices + 1), Labels(kMaxLabels + 1), Arcs((kMaxVertices + 1) * (kMaxVertices + 1)),
      TitleSlotUsed(kMaxVertices + 1, 0), services_(services), ownTitles_(std::make_unique<CTitleGraf>()),
      titles_(ownTitles_.get())
{
    titles_->SetTitleType(TitleKind::Numbers);
    titles_->SetNumbers(1);
}

TAllGraf::~TAllGraf() = default;

// The shared list is not owned and must outlive its use here. Passing the current list returns
// early; otherwise handing in the document's own list would destroy it while titles_ still points
// to it.
void TAllGraf::UseSharedTitles(CTitleGraf *shared)
{
    if (!shared || shared == titles_)
        return;
    titles_ = shared;
    ownTitles_.reset();
}

int TAllGraf::GetCanvasWidth() const
{
    return std::max(ExtentX, Host().GetDrawWidth());
}

int TAllGraf::GetCanvasHeight() const
{
    return std::max(ExtentY, Host().GetDrawHeight());
}

int TAllGraf::GetDrawLeft() const
{
    return Host().GetDrawLeft();
}

int TAllGraf::GetDrawTop() const
{
    return Host().GetDrawTop();
}

void TAllGraf::ResetStyles()
{
    auto point = [](int brush, int pen, int font) {
        TGrafPoint p;
        p.BrushColor = brush;
        p.PenColor = pen;
        p.FontColor = font;
        p.PenWidth = 1;
        p.PenStyle = kPenSolid;
        return p;
    };
    auto arc = [](int pen, int font, std::uint8_t penStyle) {
        TDuga a;
        a.PenColor = pen;
        a.FontColor = font;
        a.PenWidth = 2;
        a.PenStyle = penStyle;
        return a;
    };
    NormalPointStyle = point(kColorWhite, kColorBlack, kColorBlue);
    ActivePointStyle = point(kColorRed, kColorBlack, kColorWhite);
    NormalArcStyle = arc(kColorBlack, kColorBlack, kPenSolid);
    ActiveArcStyle = arc(kColorGreen, kColorGreen, kPenDash);
}

// Starts an empty graph of the given kind. Free labels, canvas extents and the background are not
// touched here, so a caller wanting those reset does it separately.
void TAllGraf::NewGraph(bool oriented, bool weighted)
{
    ResetStyles();
    Host().ClearDrawing();
    Orient = oriented ? kOriented : kNonOriented;
    Weighted = weighted ? 1 : 0;
    if (weighted) {
        MapMode = 0;
        Host().SetMapMode(false);
    }
    VertexCount = 0;
    std::fill(Vertices.begin(), Vertices.end(), TVertexRec{});
    std::fill(Arcs.begin(), Arcs.end(), TArcCell{});
    std::fill(TitleSlotUsed.begin(), TitleSlotUsed.end(), 0);
    AdjList.clear();
    WeightMatrix.clear();
    TextMatrix.clear();
    PathBuffer.clear();
    // Zero lies outside the 1-based numbering, so nothing is selected; ClearMarks uses -1 for the
    // same purpose.
    SelectedVertex = SelectedArcFrom = SelectedArcTo = FinishVertex = SelectedLabel = 0;
    Grabbed = 0;
    ButtonDown = 0;
    MouseMode = 1;
}

// The slot's range is checked, but not whether it is free: take it from FindFreeTitleSlot, whose
// -1 for "none left" is refused here.
bool TAllGraf::AddVertex(int x, int y, const QString &name, int slot, int radius)
{
    if (VertexCount >= kMaxVertices || slot < 1 || slot > kMaxVertices)
        return false;
    const int v = ++VertexCount;
    Vertices[v] = TVertexRec{x, y, radius, slot, 0};
    AdjList.clearRow(v);
    // The extents only grow here: x = 790 with radius 20 gives 810, so an 800-pixel drawing area
    // gets an 810-pixel canvas.
    ExtentX = std::max<qint64>(ExtentX, qint64(x) + radius);
    ExtentY = std::max<qint64>(ExtentY, qint64(y) + radius);
    TitleSlotUsed[slot] = 1;
    // In the other title modes the name passed in is ignored.
    if (HasManualTitles())
        titles_->SetTitle(slot, name);
    return true;
}

int TAllGraf::FindFreeTitleSlot() const
{
    for (int s = 1; s <= kMaxVertices; ++s)
        if (!TitleSlotUsed[s])
            return s;
    return -1;
}

int TAllGraf::FindVertexByTitle(int slot) const
{
    for (int v = 1; v <= VertexCount; ++v)
        if (Vertices[v].TitleSlot == slot)
            return v;
    return -1;
}

void TAllGraf::ReleaseTitleSlot(int slot)
{
    if (slot < 1 || slot > kMaxVertices)
        return;
    TitleSlotUsed[slot] = 0;
    if (HasManualTitles())
        titles_->ClearTitle(slot);
}

// Later vertices move down by one. With four vertices and v = 2, vertices 3 and 4 become 2 and 3,
// cell (3, 4) moves to (2, 3), and head 4 in row 3 becomes head 3 in row 2.
void TAllGraf::DeleteVertex(int v)
{
    if (v < 1 || v > VertexCount)
        return;
    const int n = VertexCount;
    // The slot has to be read before the records shift, as Vertices[v] is overwritten below.
    ReleaseTitleSlot(Vertices[v].TitleSlot);

    // Rebuild rows and cells through copies, so no cell is overwritten before it has moved.
    const std::vector<TArcCell> oldArcs = Arcs;
    const ArcRows oldRows = AdjList;
    auto oldCell = [&](int i, int j) -> const TArcCell & { return oldArcs[i * (kMaxVertices + 1) + j]; };
    auto shifted = [v](int k) { return k > v ? k - 1 : k; };

    for (int i = 1; i <= n; ++i) {
        if (i == v)
            continue;
        const int ni = shifted(i);
        for (int j = 1; j <= kMaxVertices; ++j)
            if (j != v)
                Arc(ni, shifted(j)) = oldCell(i, j);
        // Shifting the columns left vacates the last one.
        Arc(ni, kMaxVertices) = TArcCell{};
        std::vector<int> heads;
        for (int head : oldRows.row(i))
            if (head != v)
                heads.push_back(shifted(head));
        AdjList.setRow(ni, heads);
    }
    // Row n has either moved to n - 1 or belonged to the deleted vertex, so its old contents must
    // go.
    for (int j = 1; j <= kMaxVertices; ++j)
        Arc(n, j) = TArcCell{};
    AdjList.clearRow(n);

    // The ranges overlap, which std::copy allows because the destination starts before the source.
    // For v = n the range is empty.
    std::copy(Vertices.begin() + v + 1, Vertices.begin() + n + 1, Vertices.begin() + v);
    Vertices[n] = TVertexRec{};
    VertexCount = n - 1;
}

void TAllGraf::DeleteAllVertices()
{
    for (int v = 1; v <= VertexCount; ++v) {
        ReleaseTitleSlot(Vertices[v].TitleSlot);
        Vertices[v] = TVertexRec{};
        AdjList.clearRow(v);
    }
    VertexCount = 0;
}

// The list decides, not the cell, since a removed arc's cell keeps its old contents.
bool TAllGraf::HasArc(int i, int j) const
{
    return i >= 1 && i <= VertexCount && AdjList.find(i, j) >= 0;
}

// In a non-oriented graph the call repeats itself once with the ends swapped; `mirrored` stops it
// there. AddArc(1, 2, false, 5) stores weight 5 in both (1, 2) and (2, 1). Loops and unknown
// vertices are ignored.
void TAllGraf::AddArc(int i, int j, bool mirrored, int weight)
{
    if (i < 1 || j < 1 || i > VertexCount || j > VertexCount || i == j)
        return;
    // An arc already present only gets the new weight; its label point and marks stay.
    if (AdjList.find(i, j) >= 0) {
        Arc(i, j).Weight = weight;
    } else if (AdjList.append(i, j)) {
        // DeleteArc and DeleteAllVertices leave cells behind, so a new arc starts from a blank one
        // instead of inheriting old marks.
        TArcCell &cell = Arc(i, j);
        cell = TArcCell{};
        cell.Weight = weight;
        CenterArcLabel(i, j);
    }
    if (Orient == kNonOriented && !mirrored)
        AddArc(j, i, true, weight);
}

// Writes the cell without consulting the list, so the arc should exist and both indices must be in
// range.
void TAllGraf::SetArcWeight(int i, int j, bool mirrored, int weight)
{
    Arc(i, j).Weight = weight;
    if (Orient == kNonOriented && !mirrored)
        Arc(j, i).Weight = weight;
}

void TAllGraf::DeleteArc(int i, int j)
{
    AdjList.remove(i, j);
    if (Orient == kNonOriented)
        AdjList.remove(j, i);
}

void TAllGraf::CenterArcLabel(int i, int j)
{
    TArcCell &cell = Arc(i, j);
    // The 64-bit sum cannot overflow for large coordinates. Halving drops the fraction: 10 and 21
    // give 15. Both directions of an edge get the same point.
    cell.LabelX = int((qint64(Vertices[i].X) + Vertices[j].X) / 2);
    cell.LabelY = int((qint64(Vertices[i].Y) + Vertices[j].Y) / 2);
}

void TAllGraf::CenterAllArcLabels()
{
    for (int i = 1; i <= VertexCount; ++i)
        for (int j : AdjList.row(i))
            CenterArcLabel(i, j);
}

bool TAllGraf::AddLabel(const QString &text, int x, int y)
{
    if (LabelCount >= kMaxLabels)
        return false;
    // The count goes up first because MeasureLabel ignores numbers above LabelCount.
    const int k = ++LabelCount;
    Labels[k] = TSeeText{};
    Labels[k].X = x;
    Labels[k].Y = y;
    Labels[k].Text.set(text);
    MeasureLabel(k);
    return true;
}

// Both the normal and the active style are measured, so the stored sizes go stale when the text or
// either style changes; call this again then.
void TAllGraf::MeasureLabel(int k)
{
    if (k < 1 || k > LabelCount)
        return;
    static const EstimatingLabelMeasurer estimate;
    const LabelMeasurer &m = services_.measurer ? *services_.measurer : estimate;
    TSeeText &label = Labels[k];
    const QSize normal = m.Measure(NormalLabelStyle, label.Text.text());
    const QSize active = m.Measure(ActiveLabelStyle, label.Text.text());
    label.Width = normal.width();
    label.Height = normal.height();
    label.ActiveWidth = active.width();
    label.ActiveHeight = active.height();
}

void TAllGraf::DeleteLabel(int k)
{
    if (k < 1 || k > LabelCount)
        return;
    std::move(Labels.begin() + k + 1, Labels.begin() + LabelCount + 1, Labels.begin() + k);
    Labels[LabelCount] = TSeeText{};
    --LabelCount;
}

void TAllGraf::ClearLabels()
{
    std::fill(Labels.begin(), Labels.begin() + LabelCount + 1, TSeeText{});
    LabelCount = 0;
}

void TAllGraf::ClearMarks()
{
    SelectedVertex = FinishVertex = SelectedLabel = -1;
    for (int v = 1; v <= VertexCount; ++v)
        Vertices[v].Selected = 0;
    for (int i = 1; i <= VertexCount; ++i)
        for (int j : AdjList.row(i)) {
            Arc(i, j).Selected = 0;
            Arc(i, j).ArrowMode = 0;
        }
    for (int k = 1; k <= LabelCount; ++k)
        Labels[k].Selected = 0;
}

// Edges are already stored as two opposite arcs, so no data has to change; each pair simply
// becomes two independent arcs.
void TAllGraf::MakeOriented()
{
    Orient = kOriented;
}

void TAllGraf::MakeWeighted()
{
    Weighted = 1;
}

void TAllGraf::MakeUnweighted()
{
    // A graph that is already unweighted keeps its cells and matrix as they are.
    if (Weighted) {
        for (int i = 1; i <= VertexCount; ++i)
            for (int j : AdjList.row(i)) {
                Arc(i, j).Weight = 1;
                WeightMatrix.at(i, j) = 1;
            }
    }
    Weighted = 0;
}

// Makes every arc two-way by going through the matrices: arc weights fill WeightMatrix, the lists
// fill TextMatrix, missing opposite entries are copied across, and ApplyTextMatrix turns the
// result back into arcs or refuses it.
bool TAllGraf::MakeNonOriented()
{
    if (Orient == kNonOriented) {
        ShowError(QStringLiteral("Graf_is_not_orint"));
        return false;
    }
    // A refused conversion must leave the oriented graph as it was.
    const std::vector<TArcCell> arcsBefore = Arcs;
    const ArcRows rowsBefore = AdjList;
    const IntMatrix textBefore = TextMatrix;
    const IntMatrix weightsBefore = WeightMatrix;

    Orient = kNonOriented;
    const int n = VertexCount;
    for (int i = 1; i <= n; ++i)
        for (int j : AdjList.row(i))
            WeightMatrix.at(i, j) = Weighted ? Arc(i, j).Weight : 1;
    FillTextMatrixFromLists(*this, n);
    // Only a missing opposite is filled in: 5 against 0 becomes 5 and 5, but 5 against 3 stays as
    // it is for ApplyTextMatrix to judge.
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            if (TextMatrix.at(i, j) > 0 && TextMatrix.at(j, i) <= 0)
                TextMatrix.at(j, i) = TextMatrix.at(i, j);
    if (ApplyTextMatrix(*this, n)) {
        CenterAllArcLabels();
        return true;
    }
    ShowError(QStringLiteral("Happend_error"));
    Orient = kOriented;
    Arcs = arcsBefore;
    AdjList = rowsBefore;
    TextMatrix = textBefore;
    WeightMatrix = weightsBefore;
    return false;
}

// The old picture is released first, so a missing or unreadable file leaves no background.
// BackgroundFile names a file only after the host has loaded it.
void TAllGraf::LoadBackground(const QString &file)
{
    DocumentHost &host = Host();
    host.ClearBackgroundPicture();
    BackgroundFile.clear();
    if (!file.isEmpty() && QFileInfo::exists(file) && host.LoadBackgroundPicture(file))
        BackgroundFile = file;
}

void TAllGraf::ClearBackground()
{
    Host().ClearBackgroundPicture();
    BackgroundFile.clear();
}

// A reversed range shrinks to its lower argument: (5, 2) draws from 5 to 5. Documents without
// their own source share one generator, so their draws come from a single sequence.
int TAllGraf::RandomInRange(int lo, int hi) const
{
    if (hi < lo)
        hi = lo;
    if (services_.random)
        return services_.random->Uniform(lo, hi);
    static SeededRandomSource clockSeeded;
    return clockSeeded.Uniform(lo, hi);
}

} // namespace tavmap
