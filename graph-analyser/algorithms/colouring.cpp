/*
 * Colours the vertices of a graph greedily and tests whether a graph is a tree. Both colourings
 * drive one Colourer, which keeps the colours given so far and logs each step; they differ in the
 * order in which vertices reach it, and that order can change how many colours are used. The Run*
 * routines take the listed arcs from the document, compute on them and then write the text report.
 * For a colouring a picture follows, its fills looked up by colour number in a palette as long as
 * the vertex count.
 */
#include "algorithms/colouring.h"

#include "algorithms/algorithm_host.h"
#include "algorithms/path_report.h"
#include "algorithms/text_pane.h"
#include "model/graph_document.h"
#include "model/random_source.h"

#include <algorithm>
#include <cstdint>

namespace tavmap {

namespace {

// Holds a partial colouring in which colour 0 means not coloured yet. Take moves the result out,
// so it has to be the last call.
class Colourer {
public:
    explicit Colourer(const ListedArcs &arcs) : arcs_(arcs)
    {
        result_.colour.assign(size_t(arcs.vertexCount()) + 1, 0);
    }

    void Give(int v, int colour)
    {
        result_.colour[v] = colour;
        result_.steps.push_back({v, colour});
        result_.count = std::max(result_.count, colour);
    }
    // The smallest colour none of v's coloured neighbours has.
    int Choose(int v) const
    {
        // Uncoloured neighbours mark only index 0, which the search below skips. Colours never
        // exceed n, so slot n + 1 stays clear and the loop ends inside the table. Neighbours
        // coloured 1, 2 and 4 give 3.
        std::vector<std::uint8_t> taken(size_t(arcs_.vertexCount()) + 2, 0);
        for (int u : arcs_.heads(v))
            taken[result_.colour[u]] = 1;
        int c = 1;
        while (taken[c])
            ++c;
        return c;
    }
    void ColourFree(int v) { Give(v, Choose(v)); }
    int colour(int v) const { return result_.colour[v]; }
    Colouring Take() { return std::move(result_); }

private:
    const ListedArcs &arcs_;
    Colouring result_;
};

int Degree(const ListedArcs &arcs, int v)
{
    return int(arcs.heads(v).size());
}

} // namespace

Colouring ColourBreadthFirst(const ListedArcs &arcs)
{
    const int n = arcs.vertexCount();
    Colourer c(arcs);
    if (n < 1)
        return c.Take();
    int b = 1;
    for (int v = 2; v <= n; ++v)
        if (Degree(arcs, v) > Degree(arcs, b))
            b = v;
    c.Give(b, 1);
    std::vector<int> queue{b};
    // The queue grows while it is walked, so it is indexed and x is a copy: push_back may move the
    // elements.
    for (size_t k = 0; k < queue.size(); ++k) {
        const int x = queue[k];
        for (int y : arcs.heads(x))
            if (c.colour(y) == 0) {
                c.ColourFree(y);
                queue.push_back(y);
            }
        // No neighbour can colour a lone vertex, so it takes 1 here, before the search below could
        // pick it again.
        if (Degree(arcs, x) == 0)
            c.Give(x, 1);
        // At the end of the queue the next component's vertex is queued still uncoloured and gets
        // its colour from a neighbour, which needs arcs listed both ways. For a separate pair 3-4,
        // vertex 3 is queued, 4 gets 1, then 4 gives 3 the colour 2.
        if (k + 1 == queue.size())
            for (int v = 1; v <= n; ++v)
                if (c.colour(v) == 0) {
                    queue.push_back(v);
                    break;
                }
    }
    return c.Take();
}

Colouring ColourByDegree(const ListedArcs &arcs)
{
    const int n = arcs.vertexCount();
    Colourer c(arcs);
    if (n < 1)
        return c.Take();
    std::vector<int> order(size_t(n) + 1);
    for (int i = 1; i <= n; ++i)
        order[i] = i;
    // Not stable: degrees 1, 1, 2 for vertices 1, 2, 3 give the order 3, 2, 1. Another sort may
    // order equal degrees differently and so change the colours.
    for (int i = 1; i < n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (Degree(arcs, order[i]) < Degree(arcs, order[j]))
                std::swap(order[i], order[j]);
    c.Give(order[1], 1);
    for (int i = 2; i <= n; ++i)
        c.ColourFree(order[i]);
    return c.Take();
}

std::vector<int> ColourPalette(int n, RandomSource &random)
{
    constexpr int fixed[] = {0x0000FF, 0x008000, 0xFF0000, 0x00FFFF, 0xFFFFFF, 0x000000};
    std::vector<int> palette(size_t(std::max(n, 0)) + 1, 0);
    // Random(m): 0..m - 1, 0 when m is 0. The sum is kept in 64 bits and cut to 24 bits of colour.
    auto randomBelow = [&random](long long m) -> long long { return m <= 0 ? 0 : random.Uniform(0, int(m - 1)); };
    for (int c = 1; c <= n; ++c) {
        if (c <= 6) {
            palette[c] = fixed[c - 1];
            continue;
        }
        // The bounds grow with c / n, so a colour depends on n too. At c = n the sum can reach 254
        // + 65280 + 16711679 + 65791 = 16843004, which the mask cuts to 65788. The last product
        // leaves the int range from c = 129, hence LL.
        const long long sum = randomBelow(c * 255LL / n) + randomBelow(c * 65281LL / n) +
                              randomBelow(c * 16711680LL / n) + 65791;
        palette[c] = int(sum & 0xFFFFFF);
    }
    return palette;
}

TreeVerdict TestTree(const ListedArcs &arcs)
{
    const int n = arcs.vertexCount();
    if (n < 1)
        return TreeVerdict::NotConnected;
    std::vector<int> parent(size_t(n) + 1, 0);
    // The root is its own parent, which marks it as reached.
    parent[1] = 1;
    int reached = 1;
    std::vector<int> queue{1};
    for (size_t k = 0; k < queue.size(); ++k) {
        const int u = queue[k];
        for (int w : arcs.heads(u)) {
            // The arc back to the parent is the tree arc seen from its other end. Another reached
            // vertex closes a cycle: in the triangle 1-2-3, vertex 2 meets 3, whose parent is
            // already 1.
            if (parent[w] != 0) {
                if (w != parent[u])
                    return TreeVerdict::NotTree;
                continue;
            }
            parent[w] = u;
            ++reached;
            queue.push_back(w);
        }
    }
    // A cycle outside vertex 1's component is not seen and ends here as NotConnected.
    return reached == n ? TreeVerdict::Tree : TreeVerdict::NotConnected;
}

namespace {

RandomSource &PaletteRandom(const TAllGraf &doc)
{
    if (RandomSource *r = doc.Services().random)
        return *r;
    // Static, so the returned reference stays valid and later calls continue one sequence.
    static SeededRandomSource clockSeeded;
    return clockSeeded;
}

SearchResult ReportColouring(TAllGraf &doc, TextPane &pane, AlgorithmHost &host, const Colouring &c)
{
    PathReportWriter out(doc, pane);
    out.Clear();
    QString steps = out.Text("solve_step") + QStringLiteral("<br>");
    for (auto [v, colour] : c.steps)
        steps += out.Text("Point__") + out.HtmlName(v) + out.Text("set_color") + QString::number(colour) +
                 QStringLiteral(";<br>");
    out.BoldLine(out.Dict("Hrom_number") + out.Ours(QString::number(c.count) + u'.'));
    doc.Report.AddLine(steps);
    host.ShowReport(doc);

    const int n = int(c.colour.size()) - 1;
    const std::vector<int> palette = ColourPalette(n, PaletteRandom(doc));
    // The arcs come from the document's rows, hence the range and loop checks; an arc listed both
    // ways is added once per direction.
    OwnPicture picture;
    for (int v = 1; v <= n; ++v)
        for (int w : doc.AdjList.row(v))
            if (w >= 1 && w <= n && w != v)
                picture.arcs.push_back({v, w, QString(), doc.Arc(v, w).Selected != 0});
    picture.fills.assign(size_t(n) + 1, std::nullopt);
    for (int v = 1; v <= n; ++v)
        if (c.colour[v] >= 1)
            picture.fills[v] = palette[c.colour[v]];
    host.ShowPicture(doc, picture);
    SearchResult result;
    result.distance = c.count;
    return result;
}

} // namespace

SearchResult RunColours(TAllGraf &doc, int, int, TextPane &pane, AlgorithmHost &host)
{
    return ReportColouring(doc, pane, host, ColourBreadthFirst(ListedArcs(doc)));
}

SearchResult RunColoursByDegree(TAllGraf &doc, int, int, TextPane &pane, AlgorithmHost &host)
{
    return ReportColouring(doc, pane, host, ColourByDegree(ListedArcs(doc)));
}

SearchResult RunTreeTest(TAllGraf &doc, int, int, TextPane &pane, AlgorithmHost &host)
{
    PathReportWriter out(doc, pane);
    out.Clear();
    const char *key = "graph_is_not_connectivity";
    switch (TestTree(ListedArcs(doc))) {
    case TreeVerdict::Tree:
        key = "Graf_is_tree";
        break;
    case TreeVerdict::NotTree:
        key = "Graf_is_not_tree";
        break;
    case TreeVerdict::NotConnected:
        break;
    }
    out.BoldLine(out.Dict(key));
    host.ShowReport(doc);
    SearchResult result;
    result.count = 0;
    return result;
}

} // namespace tavmap
