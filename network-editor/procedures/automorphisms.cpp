/*
 * Splits the points into classes with equal invariants, then searches the permutations inside
 * those classes and passes each one that keeps every edge, the identity excepted, to an observer.
 * In FindAutomorphismGroup the observer turns a mapping into text lines, and the number of lines
 * it returns flows back into the pacer, which can end the search. AutomorphismSearch sorts the
 * arcs by placement level and runs one of two enumerations over a shared mapping, so levelArcs has
 * to come before the first holds test.
 */
#include "procedures/automorphisms.h"

#include "model/network_ops.h"
#include "model/number_text.h"
#include "model/reachability.h"
#include "procedures/procedure_run.h"
#include "procedures/result_output.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace zelt {

namespace {

// Degrees of the neighbours counted by degree: histogram[v][d] = neighbours of v of degree d.
using DegreeHistograms = std::vector<std::array<quint16, kPointSlots>>;

// An automorphism cannot change these values, so points that differ in one of them never map onto
// each other. Agreement alone proves nothing, which is why the search still tests the edges.
struct Invariants {
    Degrees degrees;
    TEccentricities eccentricities{};
    DegreeHistograms out;
    DegreeHistograms in; // "dirNet" only
};

// The degrees must be ready before the loop, which uses them as histogram indices. A point with
// neighbours of degree 2, 2 and 3 gets a count of 2 in slot 2 and of 1 in slot 3.
Invariants calcInvariants(const GrafWithPtr &g)
{
    const int n = g.count();
    Invariants inv;
    inv.degrees = ComputeDegrees(g);
    inv.eccentricities = CalcEccentricities(g);
    inv.out.assign(static_cast<size_t>(n + 1), {});
    inv.in.assign(static_cast<size_t>(n + 1), {});
    for (int v = 1; v <= n; ++v) {
        for (const sp &node : g.lists[v]) {
            const int t = node.target;
            ++inv.out[v][inv.degrees.in[t]];
            if (g.isDirected())
                ++inv.in[t][inv.degrees.in[v]];
        }
    }
    return inv;
}

// Each test is an equality, so a class can be built by comparing candidates with its lowest point
// alone.
bool sameClass(const GrafWithPtr &g, const Invariants &inv, int p, int q)
{
    const bool directed = g.isDirected();
    return inv.degrees.in[p] == inv.degrees.in[q] && inv.eccentricities[p] == inv.eccentricities[q]
           && inv.out[p] == inv.out[q]
           && (!directed || (inv.degrees.out[p] == inv.degrees.out[q] && inv.in[p] == inv.in[q]));
}

// One class's turn through its permutations in plain-changes order: one exchange of neighbours per
// step, back to the identity after m! steps, the same order in every turn.
class PlainChanges {
public:
    explicit PlainChanges(int m)
        : m_(m), perm_(static_cast<size_t>(m + 1)), c_(static_cast<size_t>(m + 1), 1),
          o_(static_cast<size_t>(m + 1), 1)
    {
        std::iota(perm_.begin(), perm_.end(), 0);
        // A sentinel: the limit for j = m is 1, which c_[m] never reaches, so the carry loop in
        // advance() ends at m at the latest.
        c_[m] = 0;
    }

    // The next permutation; false when it is the identity again.
    bool advance()
    {
        int s = 0;
        int j = 1;
        // A counter at its limit carries to the next one, like a digit, and reverses its
        // direction. For m = 3 the steps give 213, 231, 321, 312 and 132, and the sixth returns
        // false.
        while (c_[j] == m_ - j + 1) {
            o_[j] = !o_[j];
            c_[j] = 1;
            // The element of this counter now rests at the left end, so the exchange among the
            // others lies one place further right.
            if (o_[j])
                ++s;
            ++j;
        }
        if (j < m_) {
            s += o_[j] ? c_[j] : (m_ - j - c_[j] + 1);
            std::swap(perm_[s], perm_[s + 1]);
            ++c_[j];
            return true;
        }
        // The directions in o_ need no reset. Counter j sweeps (m - j)! times per turn, an even
        // number except for j = m - 1, whose single exchange is the same in both directions.
        std::iota(perm_.begin(), perm_.end(), 0);
        return false;
    }

    // Position (from 1) of the member that the member at position k maps to.
    int operator[](int k) const { return perm_[k]; }

private:
    int m_;
    std::vector<int> perm_;
    std::vector<int> c_;
    std::vector<quint8> o_;
};

// Good for a single run, because positions and results build up in the members. It keeps g and the
// observer by reference, so both must outlive it.
class AutomorphismSearch {
public:
    AutomorphismSearch(const GrafWithPtr &g, const SearchControl &control, const MappingObserver &observer)
        : g_(g), n_(g.count()), groups_(CalcAutomorphismGroups(g)), edges_(static_cast<size_t>((n_ + 1) * (n_ + 1)), 0),
          mapping_(static_cast<size_t>(n_ + 1)), pacer_(control, kAutomorphismStepsPerPump), observer_(observer)
    {
        Q_ASSERT(g.isUndirected() || g.isDirected());
        std::iota(mapping_.begin(), mapping_.end(), 0);
        for (int v = 1; v <= n_; ++v)
            for (const sp &node : g.lists[v])
                edges_[index(v, node.target)] = 1;
    }

    AutomorphismResult run(AutomorphismOrder order)
    {
        // Without groups only the identity is possible, and lastNumber stays 1.
        if (!groups_.empty()) {
            if (order == AutomorphismOrder::Sorted)
                runSorted();
            else
                runUnsorted();
        }
        result_.stopped = pacer_.stopped();
        return result_;
    }

private:
    size_t index(int a, int b) const { return static_cast<size_t>(a) * static_cast<size_t>(n_ + 1) + b; }

    // The arcs whose later-placed end has placement level L go to arcsAt_[L]; arcs between fixed
    // points (level 0) always hold.
    void levelArcs(const std::vector<int> &level, int levels)
    {
        arcsAt_.assign(static_cast<size_t>(levels + 1), {});
        for (int v = 1; v <= n_; ++v)
            for (const sp &node : g_.lists[v]) {
                // An arc can be tested once both ends have their images, hence the larger level:
                // with ends at levels 1 and 3 it waits for level 3.
                const int l = std::max(level[v], level[node.target]);
                if (l > 0)
                    arcsAt_[l].emplace_back(v, node.target);
            }
    }

    // Testing that arcs land on arcs is enough: the mapping is one to one, so the finite set of
    // arcs then maps onto itself and no missing arc can become a present one.
    bool holds(int level) const
    {
        for (const auto &[a, b] : arcsAt_[level])
            if (!edges_[index(mapping_[a], mapping_[b])])
                return false;
        return true;
    }

    void report()
    {
        // The identity takes number 1 unreported. Without an observer the finds are still counted
        // but add no lines.
        ++result_.lastNumber;
        if (observer_)
            pacer_.addLines(static_cast<quint64>(observer_(mapping_, result_.lastNumber)));
    }

    // Lexicographic order: group 1 first, each position taking the unused images in increasing order.
    void runSorted()
    {
        std::vector<int> level(static_cast<size_t>(n_ + 1), 0);
        for (const std::vector<int> &members : groups_)
            for (size_t k = 0; k < members.size(); ++k) {
                positions_.push_back({&members, static_cast<int>(k)});
                // The position is already in the list, so its level is its index plus 1, the value
                // place() passes to holds().
                level[members[k]] = static_cast<int>(positions_.size());
            }
        levelArcs(level, static_cast<int>(positions_.size()));
        used_.assign(static_cast<size_t>(n_ + 1), 0);
        place(0, 0);
    }

    // In the path 1-2-3 the only group is {1, 3}. Images 1 and 3 leave moved at 0 and are dropped
    // as the identity; images 3 and 1 keep both edges and are reported with moved = 2.
    void place(size_t pos, int moved)
    {
        if (pos == positions_.size()) {
            if (moved > 0)
                report();
            return;
        }
        const std::vector<int> &members = *positions_[pos].members;
        const int v = members[positions_[pos].k];
        for (const int image : members) {
            if (used_[image])
                continue;
            if (pacer_.step())
                return;
            mapping_[v] = image;
            used_[image] = 1;
            if (holds(static_cast<int>(pos + 1)))
                place(pos + 1, moved + (image != v ? 1 : 0));
            // Undone after a stop as well, so each depth leaves used_ and mapping_ as it found
            // them.
            used_[image] = 0;
            mapping_[v] = v;
            if (pacer_.stopped())
                return;
        }
    }

    // The odometer in plain-changes order. When groups 1..L lose an edge, group L turns on at once
    // with the later groups at identity: every mapping it skips loses that edge too.
    void runUnsorted()
    {
        const int groupCount = static_cast<int>(groups_.size());
        std::vector<int> level(static_cast<size_t>(n_ + 1), 0);
        std::vector<PlainChanges> turns;
        for (int gi = 0; gi < groupCount; ++gi) {
            turns.emplace_back(static_cast<int>(groups_[gi].size()));
            for (const int v : groups_[gi])
                level[v] = gi + 1;
        }
        levelArcs(level, groupCount);
        int gi = groupCount;
        // At the top of each pass the levels below gi hold and the groups after gi stand at
        // identity. A group that wraps hands over to the one before it, and the search ends when
        // group 1 wraps.
        while (gi > 0) {
            if (pacer_.step())
                return;
            const std::vector<int> &members = groups_[gi - 1];
            const bool moved = turns[gi - 1].advance();
            // The permutation counts positions from 1, members from 0. With members {4, 7, 9} and
            // permutation 2, 3, 1, point 4 maps to 7, 7 to 9 and 9 to 4. After a wrap this puts
            // the identity back.
            for (size_t k = 0; k < members.size(); ++k)
                mapping_[members[k]] = members[turns[gi - 1][static_cast<int>(k) + 1] - 1];
            if (!moved) {
                --gi;
                continue;
            }
            // Groups before gi did not move, so their levels still hold. Later levels need the
            // test because their arcs may end in group gi.
            int broken = gi;
            while (broken <= groupCount && holds(broken))
                ++broken;
            if (broken <= groupCount) {
                // If group 1 of three moves and level 2 fails, group 2 turns next, and group 3
                // waits until level 2 holds.
                gi = broken;
                continue;
            }
            report();
            gi = groupCount;
        }
    }

    struct Position {
        // Points into groups_, which must not change while positions_ is in use.
        const std::vector<int> *members;
        int k;
    };

    const GrafWithPtr &g_;
    // Must stay declared ahead of edges_ and mapping_: members are initialised in declaration
    // order, and both sizes come from n_.
    int n_;
    std::vector<std::vector<int>> groups_;
    std::vector<quint8> edges_;
    std::vector<int> mapping_;
    std::vector<std::vector<std::pair<int, int>>> arcsAt_;
    std::vector<Position> positions_;
    std::vector<quint8> used_;
    SearchPacer pacer_;
    const MappingObserver &observer_;
    AutomorphismResult result_;
};

} // namespace

std::vector<std::vector<int>> CalcAutomorphismGroups(const GrafWithPtr &g)
{
    const int n = g.count();
    // A network of neither kind gets no groups, since the flag blocks every comparison.
    const bool comparable = g.isUndirected() || g.isDirected();
    const Invariants inv = calcInvariants(g);
    std::vector<int> classOf(static_cast<size_t>(n + 1), 0);
    std::vector<std::vector<int>> groups;
    for (int p = 1; p <= n; ++p) {
        if (classOf[p])
            continue;
        std::vector<int> members{p};
        classOf[p] = 1;
        for (int q = p + 1; q <= n && comparable; ++q)
            if (!classOf[q] && sameClass(g, inv, p, q)) {
                classOf[q] = 1;
                members.push_back(q);
            }
        if (members.size() >= 2)
            groups.push_back(std::move(members));
    }
    return groups;
}

// Groups of 3 and 2 points give 3! * 2! = 12, the identity included; no groups give 1.
BigNatural CountClassMappings(const std::vector<std::vector<int>> &groups)
{
    BigNatural count(1);
    for (const std::vector<int> &members : groups)
        for (quint32 k = 2; k <= members.size(); ++k)
            count.multiplyBy(k);
    return count;
}

AutomorphismResult CalcAutomorphisms(const GrafWithPtr &g, AutomorphismOrder order, const SearchControl &control,
                                     const MappingObserver &onFound)
{
    return AutomorphismSearch(g, control, onFound).run(order);
}

QStringList AutomorphismLines(const std::vector<int> &mapping, int n, quint64 number)
{
    QStringList entries;
    for (int v = 1; v <= n; ++v)
        entries << PadLeft(QString::number(mapping[v]), 3) + (v < n ? u',' : u')');
    const QString continuation(10, u' ');
    QStringList lines = JoinEntries(entries, kMappingEntriesPerLine, continuation);
    // With n = 0 there are no entries, yet the next step needs a first line to rewrite.
    if (lines.isEmpty())
        lines << continuation;
    lines[0] = kIndent + PadLeft(QString::number(number), 3) + QStringLiteral("  (") + lines[0].mid(continuation.size());
    return lines;
}

ProcedureAnswer<AutomorphismResult> FindAutomorphismGroup(GrafWithPtr &g, const QString &fileName,
                                                          const ResultSinkFactory &sinks, AutomorphismOrder order,
                                                          quint64 lineLimit)
{
    AutomorphismResult result;
    ResultRun run(g, fileName, sinks, RunKind::Stoppable);
    // A refused run answers with the default result: lastNumber 1, not stopped.
    if (!run.ok())
        return run.answer(result);
    run.execute([&](ResultWriter &out) {
        out.BeginOutput(kAutomorphismTitle);
        out.AddNetHeader(g);
        const int n = g.count();
        result = CalcAutomorphisms(g, order, RunSearchControl(run, lineLimit),
                                   [&](const std::vector<int> &mapping, quint64 number) {
                                       const QStringList lines = AutomorphismLines(mapping, n, number);
                                       out.AddLines(lines);
                                       // Reaches the pacer through report(), so the listing counts
                                       // towards the line limit.
                                       return static_cast<int>(lines.size());
                                   });
        // Tested first, because a search cut short before its first find has not shown that the
        // group is trivial.
        if (result.stopped)
            out.AddLine(kAutomorphismStoppedLine);
        else if (result.lastNumber == 1)
            out.AddLine(kTrivialGroupLine);
        out.AddFooter();
    });
    return run.answer(result);
}

} // namespace zelt
