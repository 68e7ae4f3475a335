#include "model/hit_tests.h"

#include "model/graph_document.h"

namespace tavmap {

TDuga PlaceArc(const TAllGraf &doc, int i, int j, const TDuga &style)
{
    TDuga arc = style;
    const TVertexRec &tail = doc.Vertices[i];
    const TVertexRec &head = doc.Vertices[j];
    const TArcCell &cell = doc.Arc(i, j);
    arc.SetArc(tail.X, tail.Y, head.X, head.Y, cell.LabelX, cell.LabelY, head.Radius, cell.Weight, doc.Orient,
               doc.Weighted);
    return arc;
}

int TAllGraf::VertexAt(int x, int y) const
{
    TGrafPoint probe = NormalPointStyle;
    for (int v = 1; v <= VertexCount; ++v) {
        probe.SetPoint(Vertices[v].X, Vertices[v].Y, QString(), Vertices[v].Radius);
        if (probe.Contains(x, y))
            return v;
    }
    return 0;
}

std::pair<int, int> TAllGraf::ArcAt(int x, int y) const
{
    // Within a row the first hit counts; a later row's hit replaces it, so of the two arcs of a
    // non-oriented edge the one from the higher-numbered end is picked.
    std::pair<int, int> hit{0, 0};
    for (int i = 1; i <= VertexCount; ++i)
        for (int j : AdjList.row(i))
            if (PlaceArc(*this, i, j, NormalArcStyle).Contains(x, y)) {
                hit = {i, j};
                break;
            }
    return hit;
}

int TAllGraf::LabelAt(int x, int y, int selected) const
{
    for (int k = 1; k <= LabelCount; ++k) {
        const TSeeText &label = Labels[k];
        const qint64 w = k == selected ? label.ActiveWidth : label.Width;
        const qint64 h = k == selected ? label.ActiveHeight : label.Height;
        if (label.X <= x && x <= label.X + w && label.Y <= y && y <= label.Y + h)
            return k;
    }
    return 0;
}

} // namespace tavmap
