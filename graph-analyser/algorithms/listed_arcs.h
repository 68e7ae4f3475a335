#pragma once
// The arcs of a document exactly as its arc rows list them, copied for one algorithm run: rows in
// list order with their weights, and a weight table. Cells of removed arcs keep their old weight in
// the document; here they do not exist.

#include <span>
#include <vector>

namespace tavmap {

class TAllGraf;

class ListedArcs {
public:
    explicit ListedArcs(const TAllGraf &doc);

    int vertexCount() const { return n_; }
    // Heads of the arcs leaving v (1..n) in list order, and their weights in the same order.
    std::span<const int> heads(int v) const
    {
        return {heads_.data() + offsets_[v], size_t(offsets_[v + 1] - offsets_[v])};
    }
    std::span<const int> weights(int v) const
    {
        return {weights_.data() + offsets_[v], size_t(offsets_[v + 1] - offsets_[v])};
    }
    // Calls visit(head, weight) for each arc leaving v, in list order.
    template <class Visit>
    void forEachArc(int v, Visit visit) const
    {
        for (int a = offsets_[v]; a < offsets_[v + 1]; ++a)
            visit(heads_[size_t(a)], weights_[size_t(a)]);
    }
    // Weight of the listed arc u -> v, 0 when u -> v is not listed.
    int weight(int u, int v) const { return table_[u * (n_ + 1) + v]; }

private:
    int n_ = 0;
    std::vector<int> offsets_; // n + 2 entries; row v is [offsets_[v], offsets_[v + 1])
    std::vector<int> heads_;
    std::vector<int> weights_;
    std::vector<int> table_; // (n + 1)^2
};

} // namespace tavmap
