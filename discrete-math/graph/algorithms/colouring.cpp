/*
 * Colours the vertices so that neighbours differ, either greedily or by a branching search with
 * pruning. ColourCommand prepares the graph, zeroes the colours and refreshes the degrees that the
 * greedy method sorts by. The greedy method fills one colour per pass over the vertices. The exact
 * one finds a large clique, fixes its members' colours and branches on the rest, copying each
 * better colouring into graph.colour. Both report through one int: a colour count, or a negative
 * value that ColourCommand turns into a stop or a failure code.
 */
#include "graph/algorithms/colouring.h"

#include <algorithm>

#include "framework/shared_helpers.h"

namespace kest {

namespace {

// The palette colour the drawing gives colour number c.
int colourPalette(int c)
{
    // Colour 1 gives 3, 22 gives 24 and 23 wraps to 0, so colour numbers 25 apart look the same.
    return (c + 2) % 25;
}

int neighboursWithin(const GraphModel &graph, int v, const std::vector<int> &set)
{
    int count = 0;
    for (int u : set)
        if (graph.IsAdjacent(u, v))
            ++count;
    return count;
}

// Sorts set by decreasing number of neighbours inside within, ties in slot order.
void sortByInnerDegree(const GraphModel &graph, std::vector<int> &set, const std::vector<int> &within)
{
    // The negated count lets an ascending sort put the largest first: slots 4, 1 and 7 with counts
    // 2, 2 and 3 come out as 7, 1, 4.
    std::vector<std::pair<int, int>> keyed;
    for (int v : set)
        keyed.push_back({-neighboursWithin(graph, v, within), v});
    std::sort(keyed.begin(), keyed.end());
    for (size_t k = 0; k < set.size(); ++k)
        set[k] = keyed[k].second;
}

// The exact method's search state: colours, saturations and per-slot counts of the neighbours
// without a colour (entry 0) and with colour c (entry c). Colours are given to every slot up to the
// highest one; absent slots have no neighbours.
class ExactSearch {
public:
    ExactSearch(GraphModel &graph, StepRun &run)
        : graph_(graph), run_(run), slots_(graph.highestIndex + 1), stride_(slots_ + 2),
          colour_(static_cast<size_t>(slots_), 0), coloured_(static_cast<size_t>(slots_), 0),
          saturation_(static_cast<size_t>(slots_), 0), counts_(static_cast<size_t>(slots_ * stride_), 0),
          neighbours_(static_cast<size_t>(slots_))
    {
        for (int v = 0; v < slots_; ++v)
            for (int u = 0; u < slots_; ++u)
                if (graph.IsPresent(u) && graph.IsPresent(v) && graph.IsAdjacent(u, v))
                    neighbours_[v].push_back(u);
        for (int v = 0; v < slots_; ++v)
            count(v, 0) = static_cast<int>(neighbours_[v].size());
    }

    int Run()
    {
        int steps = 0;
        const CliqueResult clique = CliqueSearch(graph_, graph_.ListPresentVertices(), 0, graph_.vertexCount, steps);
        lower_ = clique.size;
        // One more than the slots can ever need, so the first complete colouring is accepted.
        best_ = slots_ + 1;
        std::vector<int> members = clique.members;
        std::sort(members.begin(), members.end());
        // Clique members need different colours in any colouring, so fixing them as 1, 2, ...
        // loses no solution.
        for (size_t k = 0; k < members.size(); ++k) {
            coloured_[members[k]] = 1;
            assign(members[k], static_cast<int>(k) + 1);
        }
        const int size = static_cast<int>(members.size());
        search(size, size);
        return stopped_ ? -1 : best_;
    }

private:
    int &count(int v, int c) { return counts_[static_cast<size_t>(v * stride_ + c)]; }

    void assign(int v, int c)
    {
        colour_[v] = c;
        for (int u : neighbours_[v]) {
            // Saturation is the number of different colours among a vertex's neighbours, so the
            // test must come before the increment. A second neighbour of colour 3 raises count(u,
            // 3) to 2 and leaves the saturation alone.
            if (count(u, c) == 0)
                ++saturation_[u];
            ++count(u, c);
            --count(u, 0);
        }
    }

    // Undoes assign with the same v and c; the coloured_ flag is left to the caller in both.
    void remove(int v, int c)
    {
        for (int u : neighbours_[v]) {
            --count(u, c);
            if (count(u, c) == 0)
                --saturation_[u];
            ++count(u, 0);
        }
        colour_[v] = 0;
    }

    void search(int depth, int used)
    {
        // Once stopped_ is set, every pending call returns without trying more colours, and the
        // host is not asked again.
        if (stopped_ || (++nodes_ % ColourSearchPollNodes == 0 && (stopped_ = run_.StopRequested())))
            return;
        // Deeper nodes never use fewer colours, so a branch already at best_ cannot improve on it.
        // When best_ has come down to the clique size, it is optimal.
        if (used >= best_ || best_ <= lower_)
            return;
        if (depth >= slots_) {
            best_ = used;
            // Saved at once, because backtracking clears colour_ again.
            std::copy(colour_.begin(), colour_.end(), graph_.colour.begin());
            return;
        }
        // Takes the most saturated slot, then the one with more uncoloured neighbours, then the
        // lowest, so that dead ends show up early.
        int v = -1;
        for (int s = 0; s < slots_; ++s) {
            if (coloured_[s])
                continue;
            if (v < 0 || saturation_[s] > saturation_[v] ||
                (saturation_[s] == saturation_[v] && count(s, 0) > count(v, 0)))
                v = s;
        }
        coloured_[v] = 1;
        for (int c = 1; c <= used; ++c) {
            if (count(v, c) != 0)
                continue;
            assign(v, c);
            search(depth + 1, used);
            remove(v, c);
            // A colouring with no more than used colours is now known, so other choices for v
            // cannot beat it.
            if (best_ <= used || stopped_) {
                coloured_[v] = 0;
                return;
            }
        }
        // Unused colours are interchangeable, so trying one new colour is enough. With used 2 and
        // best_ 4 colour 3 is tried; with best_ 3 it could only tie.
        if (used + 1 < best_) {
            assign(v, used + 1);
            search(depth + 1, used + 1);
            remove(v, used + 1);
        }
        coloured_[v] = 0;
    }

    GraphModel &graph_;
    StepRun &run_;
    // slots_ and stride_ must stay declared ahead of the vectors: members are initialised in
    // declaration order, and the vector sizes come from these two.
    int slots_;
    int stride_;
    std::vector<int> colour_;
    std::vector<uint8_t> coloured_;
    std::vector<int> saturation_;
    std::vector<int> counts_;
    std::vector<std::vector<int>> neighbours_;
    int lower_ = 0;
    int best_ = 0;
    long long nodes_ = 0;
    bool stopped_ = false;
};

}  // namespace

AlgorithmOutcome ColourCommand(GraphModel &graph, GraphRunHost &host, bool welshPowell)
{
    graph.ClearResults(false);
    graph.options.digraph = false;
    StepRun run(graph, host);
    if (welshPowell) {
        graph.resultList2.emplace();
    } else {
        run.ShowProgress(0, 0);
        graph.options.stepByStep = false;
    }
    run.Begin();
    graph.UpdateDegrees();
    graph.colouringShown = true;
    for (int s = 0; s <= graph.highestIndex; ++s)
        graph.colour[s] = 0;
    const int colours = welshPowell ? WelshPowellColouring(graph, run) : ExactColouring(graph, run);
    if (colours < 0) {
        graph.colouringShown = false;
        // The exact search may have stored a colouring before it was stopped, so the colours are
        // wiped here too.
        for (int s = 0; s <= graph.highestIndex; ++s)
            graph.colour[s] = 0;
        return colours == -1 ? AlgorithmOutcome::Stopped() : AlgorithmOutcome::Failure(-colours);
    }
    graph.resultText = LoadString(872) + QStringLiteral(": ") + QString::number(colours);
    return {};
}

int WelshPowellColouring(GraphModel &graph, StepRun &run)
{
    std::vector<TSortItem> items;
    for (int s = 0; s <= graph.highestIndex; ++s)
        items.push_back({static_cast<int16_t>(s), 0, graph.degrees[s].first});
    SortByKeyRandomTies(items, true);
    if (!graph.resultList2)
        graph.resultList2.emplace();
    std::vector<TEdgePair> &list = *graph.resultList2;
    int opened = 0;
    for (bool met = true; met;) {
        met = false;
        const int c = ++opened;
        for (const TSortItem &item : items) {
            const int v = item.index;
            if (!graph.IsPresent(v) || graph.colour[v] != 0)
                continue;
            bool free = true;
            // Until met is set no vertex has colour c, so the first uncoloured vertex of a pass is
            // taken without looking at its neighbours.
            for (int u = 0; free && u <= graph.highestIndex; ++u)
                free = !(met && graph.IsPresent(u) && graph.IsAdjacent(u, v) && graph.colour[u] == c);
            if (!free)
                continue;
            met = true;
            graph.colour[v] = c;
            list.push_back({v, c});
            run.AcceptVertex(v, colourPalette(c));
        }
    }
    graph.SetResultKind(ResultColouring);
    // The last pass opened a colour and met nobody.
    return opened - 1;
}

int ExactColouring(GraphModel &graph, StepRun &run)
{
    std::vector<int> labels;
    if (graph.LabelComponents(labels) > 0)
        return -CodeDisconnected;
    return ExactSearch(graph, run).Run();
}

std::vector<int> GreedyClique(const GraphModel &graph, const std::vector<int> &candidates)
{
    std::vector<int> order = candidates;
    sortByInnerDegree(graph, order, candidates);
    std::vector<int> clique;
    for (int v : order)
        if (std::all_of(clique.begin(), clique.end(), [&](int u) { return graph.IsAdjacent(u, v); }))
            clique.push_back(v);
    return clique;
}

CliqueResult CliqueSearch(const GraphModel &graph, const std::vector<int> &candidates, int need, int limit, int &steps)
{
    // The counter is shared by the whole recursion. Past the limit a call returns -1, which the
    // caller turns into 0 and ignores, so the best clique found so far stands.
    if (++steps > CliqueStepLimit)
        return {-1, {}};
    if (static_cast<int>(candidates.size()) < need)
        return {0, {}};
    CliqueResult result{0, GreedyClique(graph, candidates)};
    result.size = static_cast<int>(result.members.size());
    if (result.size >= limit)
        return result;
    // The greedy members go first and are not reopened, since no clique among them can be larger
    // than they are together.
    std::vector<int> order = result.members;
    std::sort(order.begin(), order.end());
    std::vector<int> others;
    for (int v : candidates)
        if (std::find(order.begin(), order.end(), v) == order.end())
            others.push_back(v);
    sortByInnerDegree(graph, others, candidates);
    const size_t memberCount = order.size();
    order.insert(order.end(), others.begin(), others.end());
    int rest = static_cast<int>(others.size());
    for (size_t p = memberCount; p < order.size(); ++p) {
        // Each remaining vertex is counted as one possible gain: with size 3, rest 1 and need 5
        // the branch gives up.
        if (result.size + rest < need)
            return {0, {}};
        --rest;
        const int v = order[p];
        // Only neighbours earlier in the order are kept, so a clique is looked for from its last
        // member and not once per member.
        std::vector<int> before;
        for (size_t q = 0; q < p; ++q)
            if (graph.IsAdjacent(order[q], v))
                before.push_back(order[q]);
        const CliqueResult inner =
            before.empty() ? CliqueResult{-1, {}} : CliqueSearch(graph, before, result.size - 1, limit - 1, steps);
        if (inner.size + 1 > result.size) {
            result.members = inner.members;
            result.members.push_back(v);
            result.size = inner.size + 1;
        }
        if (result.size >= limit)
            break;
    }
    return result;
}

}  // namespace kest
