#pragma once
// A lower bound on the lightest path that leaves a point a, passes every point of a set S once and
// ends at a point b, for tour searches too large for a completion table. Such a path is a spanning
// tree of S (its lines, each as light as the lighter of its two arcs) plus an arc from a into S and
// an arc from S into b, each point of S touched twice. Penalties p on the points of S keep that true
// for weights raised by p at both ends of a line and lowered by 2 p(s) in all, so the lightest such
// tree under any penalties bounds every path from below (the Held-Karp bound); a few subgradient
// steps per call move the penalties towards the bound wanted, starting where the last call left them.
// Where some arc is lighter one way than the other, the assignment bound comes first: each of a and
// the points of S takes one arc out to a point of S or b, each point of S and b one arc in, and the
// lightest such choice (Hungarian method) bounds every path from below too.
// Where every path that passes a point s goes straight on to a point t (t's only arc in, s's only arc
// out), the caller may join them: a tree then always holds the line s - t, as every path does.
// Each bound is lowered by the worst rounding of its own sums and, when every weight is a multiple of
// one grain whose sums are exact, raised to the next multiple of the grain.

#include "procedures/search/least_assignment.h"
#include "procedures/search/tour_net.h"

#include <array>
#include <limits>
#include <vector>

namespace zelt {

class PathBound {
public:
    explicit PathBound(const TourNet &net);

    // False when some weight is not finite or too large for the bound's sums: then it bounds nothing.
    bool usable() const { return usable_; }

    // Every path that passes s goes on straight to t: the tree bound keeps the line s - t whenever
    // both are inner points.
    void join(int s, int t);

    // A lower bound on the weight of every path a -> (each point of `inner` once) -> b along the
    // arcs; infinity when no such path can exist. The subgradient steps end once the bound reaches
    // `wanted` (a caller's cut point; infinity: no steps).
    double lowerBound(int a, const std::vector<int> &inner, int b, double wanted);

    // The two bounds apart (for the tests).
    double treeBound(int a, const std::vector<int> &inner, int b, double wanted);
    double assignmentBound(int a, const std::vector<int> &inner, int b);

private:
    static constexpr double kNone = std::numeric_limits<double>::infinity();

    double line(int i, int j) const { return line_[size_t(i) * kPointSlots + size_t(j)]; }
    double arc(int i, int j) const { return arc_[size_t(i) * kPointSlots + size_t(j)]; }
    double roundUp(double bound) const;

    std::vector<double> line_; // the lighter arc between two points, either way
    std::vector<double> arc_;  // the lightest arc from one point to another
    double grain_ = 0.0;       // every path weight is a whole multiple of it (0: not known)
    bool usable_ = false;
    bool symmetric_ = true;    // every arc as light as the lightest arc back
    bool started_ = false;     // the penalties have had their first, longer run of steps
    std::array<double, kPointSlots> penalty_{};
    std::array<double, kPointSlots> key_{};
    std::array<int, kPointSlots> parent_{};
    std::array<int, kPointSlots> degree_{};
    std::array<quint8, kPointSlots> inTree_{};
    std::array<int, kPointSlots> joined_{}; // the point joined to each point (0: none)
    std::array<quint32, kPointSlots> innerStamp_{};
    quint32 stamp_ = 0; // marks the inner points of the current call in innerStamp_
    std::vector<int> rows_;    // the points of the assignment's rows and columns (index 0 unused)
    std::vector<int> columns_;
    LeastAssignment assignment_;
};

} // namespace zelt
