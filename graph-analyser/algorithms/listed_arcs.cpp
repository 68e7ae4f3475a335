#include "algorithms/listed_arcs.h"

#include "model/graph_document.h"

#include <algorithm>

namespace tavmap {

ListedArcs::ListedArcs(const TAllGraf &doc)
    : n_(std::clamp(doc.VertexCount, 0, kMaxVertices)), offsets_(size_t(n_) + 2, 0),
      table_(size_t(n_ + 1) * (n_ + 1), 0)
{
    for (int v = 1; v <= n_; ++v) {
        offsets_[v] = int(heads_.size());
        for (int w : doc.AdjList.row(v)) {
            // Rows only ever hold vertices of the graph; a head outside it is skipped, not followed.
            if (w < 1 || w > n_ || w == v)
                continue;
            const int weight = doc.Arc(v, w).Weight;
            heads_.push_back(w);
            weights_.push_back(weight);
            table_[v * (n_ + 1) + w] = weight;
        }
    }
    offsets_[n_ + 1] = int(heads_.size());
}

} // namespace tavmap
