/*
 * Undo works on whole snapshots: one shared field list copies the document into a snapshot, copies
 * it back and compares two of them. The manager keeps the snapshots in a vector with a cursor.
 * AddState leaves the cursor past the end, AddCurrentState puts it on the last snapshot, and Undo
 * and Redo move it by one and hand out the snapshot there for RestoreState.
 */
#include "model/history.h"

namespace tavmap {

CStateDump::CStateDump()
    : Vertices(kMaxVertices + 1), Labels(kMaxLabels + 1), Arcs((kMaxVertices + 1) * (kMaxVertices + 1))
{
}

namespace {

// Calls visit(a.F, b.F) for every field F a snapshot holds besides the labels and the naming; the
// document and the snapshot name these fields alike, so one list serves capture, restore and compare.
template <class A, class B, class Visit>
void visitHeldFields(A &a, B &b, Visit visit)
{
    visit(a.Orient, b.Orient);
    visit(a.Weighted, b.Weighted);
    visit(a.VertexCount, b.VertexCount);
    visit(a.Vertices, b.Vertices);
    visit(a.LabelCount, b.LabelCount);
    visit(a.Arcs, b.Arcs);
    visit(a.SelectedVertex, b.SelectedVertex);
    visit(a.SelectedArcFrom, b.SelectedArcFrom);
    visit(a.SelectedArcTo, b.SelectedArcTo);
    visit(a.FinishVertex, b.FinishVertex);
    visit(a.SelectedLabel, b.SelectedLabel);
    visit(a.BackgroundFile, b.BackgroundFile);
    visit(a.MapMode, b.MapMode);
    visit(a.ZoomMap, b.ZoomMap);
    visit(a.FirstGraph, b.FirstGraph);
    visit(a.MatrixShown, b.MatrixShown);
    visit(a.CountRun, b.CountRun);
    visit(a.NormalLabelStyle, b.NormalLabelStyle);
    visit(a.ActiveLabelStyle, b.ActiveLabelStyle);
    visit(a.SizeGraf, b.SizeGraf);
    visit(a.AdjList, b.AdjList);
}

} // namespace

bool CStateDump::Equals(const CStateDump &o) const
{
    bool same = true;
    // Once one field differs, the && skips the remaining comparisons, though the visit still runs
    // through the list.
    visitHeldFields(*this, o, [&same](const auto &a, const auto &b) { same = same && a == b; });
    return same && Titles.Equals(o.Titles) && Labels == o.Labels;
}

std::unique_ptr<CStateDump> CaptureState(const TAllGraf &doc)
{
    auto s = std::make_unique<CStateDump>();
    visitHeldFields(*s, doc, [](auto &held, const auto &live) { held = live; });
    for (int k = 1; k <= doc.LabelCount; ++k)
        CopyTextLabel(s->Labels[k], doc.Labels[k]);
    s->Titles.Assign(doc.Titles());
    return s;
}

void RestoreState(TAllGraf &doc, const CStateDump &s)
{
    // The snapshot comes first here, the reverse of the live-to-held copy in CaptureState.
    visitHeldFields(s, doc, [](const auto &held, auto &live) { live = held; });
    // Runs over every slot, not just LabelCount, so labels added since the snapshot are
    // overwritten by its empty ones.
    for (int k = 1; k <= kMaxLabels; ++k)
        CopyTextLabel(doc.Labels[k], s.Labels[k]);
    doc.Titles().Assign(s.Titles);
    // The held slots follow the restored vertices.
    std::fill(doc.TitleSlotUsed.begin(), doc.TitleSlotUsed.end(), 0);
    for (int v = 1; v <= doc.VertexCount; ++v)
        if (const int slot = doc.Vertices[v].TitleSlot; slot >= 1 && slot <= kMaxVertices)
            doc.TitleSlotUsed[slot] = 1;
}

void CHistoryManager::append(std::unique_ptr<CStateDump> state)
{
    if (!states_.empty() && states_.back()->Equals(*state))
        return; // an edit that changed nothing costs no undo level
    // Dropping the oldest shifts every position down by one, so both callers set index_ from the
    // size afterwards.
    if (int(states_.size()) >= kCapacity)
        states_.erase(states_.begin());
    states_.push_back(std::move(state));
}

void CHistoryManager::AddState(std::unique_ptr<CStateDump> state)
{
    // After undoing to index 1 of 4 snapshots, 2 and 3 are dropped here; with index_ equal to the
    // size nothing is.
    if (index_ < int(states_.size()) - 1)
        states_.resize(size_t(index_ + 1));
    append(std::move(state));
    index_ = int(states_.size());
}

void CHistoryManager::AddCurrentState(std::unique_ptr<CStateDump> state)
{
    append(std::move(state));
    // With A and B held and live state C, this gives index 2, so the next Undo returns B.
    index_ = int(states_.size()) - 1;
}

const CStateDump *CHistoryManager::Undo()
{
    if (!CanUndo())
        return nullptr;
    --index_;
    return states_[size_t(index_)].get();
}

const CStateDump *CHistoryManager::Redo()
{
    if (!CanRedo())
        return nullptr;
    ++index_;
    return states_[size_t(index_)].get();
}

} // namespace tavmap
