/*
 * Keeps a graph in fixed vertex slots and one square matrix, answers structural questions about
 * it, and resets the state that algorithm results leave behind. AddVertex and DeleteVertex keep
 * the present flags, vertexCount and highestIndex in step, and the edge and component scans stop
 * at highestIndex. Degrees are a snapshot: changing an edge does not touch them until
 * UpdateDegrees runs. Edge access goes through EdgeMatrix, which orders the two indices so that
 * either order reaches the same cells. Both construction and RestoreSaved start from ClearGraph.
 */
#include "graph/graph_model.h"

#include <algorithm>
#include <cassert>
#include <deque>

#include "framework/text_helpers.h"
#include "framework/vertex_names.h"

namespace kest {

// Sets dx and dy back to 0, so a caller that wants another offset must write it afterwards, as
// ClearGraph does for the weight labels.
void InitVertexLabel(VertexLabel &label, int number, int value)
{
    label.text = QStringLiteral("P") + QString::number(number);
    label.number = static_cast<int16_t>(number);
    label.style = static_cast<int16_t>(value);
    label.dx = 0;
    label.dy = 0;
}

// --- EdgeMatrix ----------------------------------------------------------------------------------

EdgeMatrix::EdgeMatrix(int n) : n_(std::max(n, 0)), cells_(static_cast<size_t>(n_) * n_, 0)
{
    Clear();
}

void EdgeMatrix::Clear()
{
    for (int r = 0; r < n_; ++r)
        for (int c = 0; c < n_; ++c)
            At(r, c) = c < r ? -1 : 0;
}

// The larger index picks the row. For a == b this reads the diagonal, which Clear sets to 0 and
// which therefore passes a ">= 0" test; the searches below exclude a vertex from its own
// neighbours for that reason.
int16_t EdgeMatrix::GetEdge(int a, int b) const
{
    assert(a >= 0 && a < n_ && b >= 0 && b < n_);
    return a > b ? At(a, b) : At(b, a);
}

void EdgeMatrix::SetEdge(int a, int b, int16_t w)
{
    // Equal indices are excluded because the diagonal belongs to the direction half, and a weight
    // must not land there.
    assert(a >= 0 && a < n_ && b >= 0 && b < n_ && a != b);
    if (a > b)
        At(a, b) = w;
    else
        At(b, a) = w;
}

int EdgeMatrix::GetDirection(int a, int b) const
{
    assert(a >= 0 && a < n_ && b >= 0 && b < n_);
    if (a <= b)
        return At(a, b);
    // The cell describes b -> a, so a one-way code changes sign while 2 reads the same from both
    // ends. SetDirection(5, 2, 1) writes -1 to [2][5]; GetDirection(2, 5) then gives -1 and
    // GetDirection(5, 2) gives 1.
    const int stored = At(b, a);
    return stored == 2 ? 2 : -stored;
}

void EdgeMatrix::SetDirection(int a, int b, int code)
{
    assert(a >= 0 && a < n_ && b >= 0 && b < n_);
    if (a <= b)
        At(a, b) = static_cast<int16_t>(code);
    else
        At(b, a) = static_cast<int16_t>(code < 2 ? -code : code);
}

int LabelComponents(const EdgeMatrix &matrix, std::span<const uint8_t> present, int last, std::span<int> labels)
{
    std::fill(labels.begin(), labels.end(), -1);
    // Keeps both loops inside present; with last = -1 no label is set and the result is -1.
    last = std::min<int>(last, static_cast<int>(present.size()) - 1);
    int component = -1;
    for (int start = 0; start <= last; ++start) {
        if (!present[start] || labels[start] >= 0)
            continue;
        ++component;
        labels[start] = component;
        std::vector<int> queue{start};
        // The queue grows while it is walked, so its size is read again on each pass. A vertex is
        // labelled as it is pushed, which lets it enter only once. Edge directions play no part.
        for (size_t k = 0; k < queue.size(); ++k) {
            const int u = queue[k];
            for (int v = 0; v <= last; ++v) {
                if (present[v] && labels[v] < 0 && v != u && matrix.GetEdge(u, v) >= 0) {
                    labels[v] = component;
                    queue.push_back(v);
                }
            }
        }
    }
    return component;
}

// --- GraphModel ----------------------------------------------------------------------------------

GraphModel::GraphModel(int capacity) : edges(std::clamp(capacity, 1, GraphWindowCapacity)), n_(edges.Size())
{
    // edges is declared before n_, so the matrix already has its clamped size when n_ is taken
    // from it; the slot arrays must all follow that size.
    const auto n = static_cast<size_t>(n_);
    coordinates.resize(n);
    nameLabels.resize(n);
    weightLabels.resize(n);
    present.assign(n, 0);
    degrees.resize(n);
    colour.assign(n, 4);
    order.assign(n, 0);
    // One entry more than there are slots: ResetBestTour closes the tour at index vertexCount,
    // which equals n when every slot is used.
    bestTour.assign(n + 1, 0);
    priorityLength = 3 * n_;
    priorityText = QByteArray(priorityLength, '\0');
    ClearGraph();
    ResetBestTour();
}

int16_t GraphModel::GetEdge(int a, int b) const
{
    return edges.GetEdge(a, b);
}

void GraphModel::SetEdge(int a, int b, int16_t w)
{
    edges.SetEdge(a, b, w);
}

bool GraphModel::IsAdjacent(int a, int b) const
{
    return edges.IsAdjacent(a, b);
}

int GraphModel::GetDirection(int a, int b) const
{
    return edges.GetDirection(a, b);
}

void GraphModel::SetDirection(int a, int b, int code)
{
    edges.SetDirection(a, b, code);
}

void GraphModel::DeleteEdge(int a, int b)
{
    edges.DeleteEdge(a, b);
}

void GraphModel::AddVertex(int v, TRealPoint p)
{
    assert(IsSlot(v));
    coordinates[v] = p;
    // Adding a slot that is already present only moves it; counting it again would break
    // vertexCount.
    if (!present[v]) {
        present[v] = 1;
        ++vertexCount;
    }
    highestIndex = std::max<int16_t>(highestIndex, static_cast<int16_t>(v));
}

void GraphModel::DeleteVertex(int v)
{
    assert(IsSlot(v));
    const bool was = present[v] != 0;
    present[v] = 0;
    for (int i = 0; i <= highestIndex; ++i)
        if (i != v)
            edges.DeleteEdge(i, v);
    // The scan must follow the clearing of the flag, or the deleted slot could still be found.
    // Deleting 7 from slots 0, 3 and 7 lowers the index to 3.
    highestIndex = ScanHighestIndex();
    if (was)
        --vertexCount;
}

int16_t GraphModel::ScanHighestIndex() const
{
    for (int i = n_ - 1; i >= 0; --i)
        if (present[i])
            return static_cast<int16_t>(i);
    return -1;
}

int GraphModel::FindFreeSlot() const
{
    for (int i = 0; i < n_; ++i)
        if (!present[i])
            return i;
    return -1;
}

std::vector<int> GraphModel::ListPresentVertices() const
{
    std::vector<int> out;
    for (int i = 0; i < n_; ++i)
        if (present[i])
            out.push_back(i);
    return out;
}

bool GraphModel::IsBadVertexNumber(int slot) const
{
    return slot < 0 || slot >= vertexCount || !IsPresent(slot);
}

void GraphModel::UpdateDegrees()
{
    for (int i = 0; i <= highestIndex; ++i)
        degrees[i] = {};
    for (int i = 1; i <= highestIndex; ++i) {
        for (int j = 0; j < i; ++j) {
            if (edges.GetEdge(i, j) < 0)
                continue;
            if (!options.digraph) {
                ++degrees[i].first;
                ++degrees[j].first;
                continue;
            }
            // The code is read from the lower slot j towards i: 1 counts as out of j and into i,
            // -1 the reverse, 2 both. An edge with code 0 adds to no degree in digraph mode.
            const int c = edges.GetDirection(j, i);
            if (c == 1 || c == 2) {
                ++degrees[j].first;
                ++degrees[i].second;
            }
            if (c == -1 || c == 2) {
                ++degrees[i].first;
                ++degrees[j].second;
            }
        }
    }
    source = sink = -1;
    maxOutDegree = maxInDegree = 0;
    for (int i = 0; i <= highestIndex; ++i) {
        if (!present[i])
            continue;
        maxOutDegree = std::max(maxOutDegree, degrees[i].first);
        maxInDegree = std::max(maxInDegree, degrees[i].second);
        if (!options.digraph)
            continue;
        // Isolated vertices are neither source nor sink, and where several vertices qualify the
        // highest slot is kept.
        if (degrees[i].first == 0 && degrees[i].second > 0)
            sink = static_cast<int16_t>(i);
        if (degrees[i].second == 0 && degrees[i].first > 0)
            source = static_cast<int16_t>(i);
    }
}

int GraphModel::CountEdges() const
{
    int count = 0;
    for (int i = 1; i <= highestIndex; ++i)
        for (int j = 0; j < i; ++j)
            if (present[i] && present[j] && edges.GetEdge(i, j) >= 0)
                ++count;
    return count;
}

int GraphModel::LabelComponents(std::vector<int> &labels) const
{
    labels.assign(static_cast<size_t>(n_), -1);
    return kest::LabelComponents(edges, present, highestIndex, labels);
}

// One component with one edge fewer than vertices leaves no room for a cycle. A single vertex
// passes (0 + 1 == 1), an empty graph does not (0 + 1 != 0).
bool GraphModel::IsTree() const
{
    std::vector<int> labels;
    return CountEdges() + 1 == vertexCount && LabelComponents(labels) == 0;
}

// Breadth-first levels from root, following only outgoing arcs in digraph mode. The path 0-1-2 has
// depth 2 from 0 and 1 from 1; the result is -1 when some present vertex is not reached.
int GraphModel::BfsDepth(int root) const
{
    assert(IsSlot(root));
    std::vector<int> level(static_cast<size_t>(n_), -1);
    std::deque<int> queue{root};
    level[root] = 0;
    int deepest = 0;
    while (!queue.empty()) {
        const int u = queue.front();
        queue.pop_front();
        for (int v = 0; v <= highestIndex; ++v) {
            if (!present[v] || level[v] >= 0 || v == u || edges.GetEdge(u, v) < 0)
                continue;
            if (options.digraph) {
                const int c = edges.GetDirection(u, v);
                if (c != 1 && c != 2)
                    continue;
            }
            level[v] = level[u] + 1;
            deepest = std::max(deepest, level[v]);
            queue.push_back(v);
        }
    }
    for (int v = 0; v <= highestIndex; ++v)
        if (present[v] && level[v] < 0)
            return -1;
    return deepest;
}

int GraphModel::FirstNeighbour(int v) const
{
    assert(IsSlot(v));
    for (int i = 0; i < n_; ++i) {
        if (i == v || !present[i] || edges.GetEdge(v, i) < 0)
            continue;
        // Only an arc that runs solely into v is passed over; an edge with code 0 still counts
        // here, while BfsDepth requires 1 or 2.
        if (options.digraph && edges.GetDirection(v, i) == -1)
            continue;
        return i;
    }
    return -1;
}

std::vector<TSortItem> GraphModel::ListEdges(bool zeroWeights) const
{
    std::vector<TSortItem> items;
    for (int i = 0; i <= highestIndex; ++i)
        for (int j = i + 1; j <= highestIndex; ++j)
            if (const int16_t w = edges.GetEdge(j, i); w >= 0)
                items.push_back({static_cast<int16_t>(j), static_cast<int16_t>(i), zeroWeights ? int16_t{0} : w});
    return items;
}

bool GraphModel::IsComplete()
{
    // Overwrites the stored degrees. In digraph mode first is the out-degree, so the test then
    // asks for arcs both ways between the vertices.
    UpdateDegrees();
    for (int i = 0; i <= highestIndex; ++i)
        if (degrees[i].first + 1 < vertexCount)
            return false;
    return true;
}

void GraphModel::SetLabelStyle(int icon, int text)
{
    if (icon >= 0) {
        colouringShown = false;
        resultText.clear();
    }
    for (VertexLabel &label : nameLabels) {
        // Splitting the old style lets one kind change alone: style 9 is icon 1 with text 1, and a
        // new icon 2 gives 2 + 8 * 1 = 10.
        const int newIcon = icon >= 0 ? icon : label.Icon();
        const int newText = text >= 0 ? text : label.Text();
        label.style = static_cast<int16_t>(newIcon + 8 * newText);
    }
    if (icon >= 0)
        defaultIconKind = static_cast<int16_t>(icon);
    if (text >= 0)
        defaultTextKind = static_cast<int16_t>(text);
}

void GraphModel::SetLabelOffsets(std::vector<VertexLabel> &labels, int16_t value)
{
    for (VertexLabel &label : labels)
        label.dx = label.dy = value;
}

void GraphModel::ResetBestTour()
{
    bestTourWeight = NoTourWeight;
    std::fill(bestTour.begin(), bestTour.end(), 0);
    for (int i = 0; i < vertexCount; ++i)
        bestTour[i] = i;
    // The identity tour 0, 1, 2... returns to slot 0, so three vertices give 0, 1, 2, 0.
    bestTour[std::max<int>(vertexCount, 0)] = 0;
}

void GraphModel::ClearResults(bool resetTour)
{
    resultList1.reset();
    resultList2.reset();
    SetResultKind(ResultNone);
    ClearResultDisplay();
    if (resetTour)
        ResetBestTour();
}

void GraphModel::SetResultKind(int32_t kind)
{
    // The frame count is taken from the graph as it is now, so the graph must be final before the
    // kind is set. With highestIndex 4 a tour gets 7 frames and a tree 6; an Euler trail over 5
    // edges gets 7.
    resultKind = kind;
    switch (kind) {
    case ResultEulerCycle:
    case ResultEulerPath:
        frameCount = CountEdges() + 2;
        break;
    case ResultNearestNeighbourTour:
    case ResultSortedEdgeTour:
    case ResultHamiltonianCycle:
    case ResultBestTour:
    case ResultColouring:
        frameCount = highestIndex + 3;
        break;
    case ResultKruskalTree:
    case ResultPrimTree:
    case ResultDijkstraTree:
    case ResultHamiltonianPath:
        frameCount = highestIndex + 2;
        break;
    default:
        frameCount = 1;
    }
    exportAnimationMode = kind < 0 ? 0 : 2;
}

void GraphModel::ClearResultDisplay()
{
    colouringShown = false;
    distancesShown = false;
    // These edges belong to the result being dropped, so they go with it; the flag keeps ordinary
    // edges from being cleared.
    if (distanceGraphBuilt) {
        ClearEdges();
        distanceGraphBuilt = false;
    }
    resultText.clear();
    // Switches the weights and values off only if a result had switched them on, so the user's own
    // setting survives.
    if (weightsShownByResult) {
        options.showEdgeWeights = false;
        options.showVertexValues = false;
        weightsShownByResult = false;
    }
}

QString GraphModel::TourText(std::span<const int32_t> tour) const
{
    QString text = resultText + QStringLiteral("\r\n");
    for (int i = 0; i < vertexCount && i < static_cast<int>(tour.size()); ++i)
        text += FormatVertexName(tour[i]);
    text += QStringLiteral("\r\n\r\n");
    return text;
}

// Leaves restoreCopy alone, which RestoreSaved depends on, and label styles come from the defaults
// last chosen in SetLabelStyle.
void GraphModel::ClearGraph()
{
    ClearEdges();
    const int16_t style = static_cast<int16_t>(defaultIconKind + 8 * defaultTextKind);
    for (int i = 0; i < n_; ++i) {
        InitVertexLabel(nameLabels[i], i, style);
        InitVertexLabel(weightLabels[i], i, 0);
        weightLabels[i].dx = weightLabels[i].dy = -10;
        coordinates[i] = {0, 0};
        present[i] = 0;
    }
    options.digraph = false;
    options.showEdgeWeights = false;
    highestIndex = -1;
    vertexCount = 0;
    bestTourWeight = NoTourWeight;
    ClearResultDisplay();
}

void GraphModel::NewSinglePoint(TRealPoint p)
{
    ClearResults(true);
    AddVertex(0, p);
}

// The present flags are not saved, so slots 0..highestIndex must all be in use at this point:
// RestoreSaved marks every one of them present.
void GraphModel::SaveForRestore()
{
    untangleActive = true;
    if (!restoreCopy)
        restoreCopy.emplace();
    restoreCopy->coordinates = coordinates;
    restoreCopy->matrix = edges;
    restoreCopy->highestIndex = highestIndex;
    restoreCopy->edgeList = ListEdges(false);
}

void GraphModel::RestoreSaved()
{
    if (!restoreCopy)
        return;
    // Has to come before the copying, since it wipes coordinates, edges and counters. It also
    // turns digraph mode off and resets the labels, which the copy does not hold.
    ClearGraph();
    untangleActive = true;
    coordinates = restoreCopy->coordinates;
    edges = restoreCopy->matrix;
    highestIndex = restoreCopy->highestIndex;
    vertexCount = static_cast<int16_t>(highestIndex + 1);
    for (int i = 0; i <= highestIndex; ++i)
        present[i] = 1;
    restoreCopy->edgeList = ListEdges(false);
}

// Swapping only moves entries, so a permutation stays a permutation; an empty span draws no random
// numbers.
void ShuffleValues(std::span<int32_t> values)
{
    const auto count = static_cast<int32_t>(values.size());
    for (int32_t k = 0; k < count; ++k) {
        const int32_t r1 = RandomMod(count);
        const int32_t r2 = RandomMod(count);
        std::swap(values[r1], values[r2]);
    }
}

}  // namespace kest
