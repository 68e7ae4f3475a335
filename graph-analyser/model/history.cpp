#include "model/history.h"

namespace tavmap {

CStateDump::CStateDump()
    : Vertices(kMaxVertices + 1), Labels(kMaxLabels + 1), Arcs((kMaxVertices + 1) * (kMaxVertices + 1))
{
}

bool CStateDump::Equals(const CStateDump &o) const
{
    return Orient == o.Orient && Weighted == o.Weighted && VertexCount == o.VertexCount
        && LabelCount == o.LabelCount && SelectedVertex == o.SelectedVertex
        && SelectedArcFrom == o.SelectedArcFrom && SelectedArcTo == o.SelectedArcTo
        && FinishVertex == o.FinishVertex && SelectedLabel == o.SelectedLabel
        && BackgroundFile == o.BackgroundFile && MapMode == o.MapMode && ZoomMap == o.ZoomMap
        && FirstGraph == o.FirstGraph && MatrixShown == o.MatrixShown && CountRun == o.CountRun
        && SizeGraf == o.SizeGraf && NormalLabelStyle.Equals(o.NormalLabelStyle)
        && ActiveLabelStyle.Equals(o.ActiveLabelStyle) && Titles.Equals(o.Titles)
        && Vertices == o.Vertices && Labels == o.Labels && AdjList == o.AdjList && Arcs == o.Arcs;
}

std::unique_ptr<CStateDump> CaptureState(const TAllGraf &doc)
{
    auto s = std::make_unique<CStateDump>();
    s->Orient = doc.Orient;
    s->Weighted = doc.Weighted;
    s->VertexCount = doc.VertexCount;
    s->Vertices = doc.Vertices;
    s->LabelCount = doc.LabelCount;
    for (int k = 1; k <= doc.LabelCount; ++k)
        CopyTextLabel(s->Labels[k], doc.Labels[k]);
    s->Arcs = doc.Arcs;
    s->SelectedVertex = doc.SelectedVertex;
    s->SelectedArcFrom = doc.SelectedArcFrom;
    s->SelectedArcTo = doc.SelectedArcTo;
    s->FinishVertex = doc.FinishVertex;
    s->SelectedLabel = doc.SelectedLabel;
    s->BackgroundFile = doc.BackgroundFile;
    s->MapMode = doc.MapMode;
    s->ZoomMap = doc.ZoomMap;
    s->FirstGraph = doc.FirstGraph;
    s->MatrixShown = doc.MatrixShown;
    s->CountRun = doc.CountRun;
    s->NormalLabelStyle.Assign(doc.NormalLabelStyle);
    s->ActiveLabelStyle.Assign(doc.ActiveLabelStyle);
    s->Titles.Assign(doc.Titles());
    s->SizeGraf = doc.SizeGraf;
    s->AdjList = doc.AdjList;
    return s;
}

void RestoreState(TAllGraf &doc, const CStateDump &s)
{
    doc.Orient = s.Orient;
    doc.Weighted = s.Weighted;
    doc.VertexCount = s.VertexCount;
    doc.Vertices = s.Vertices;
    for (int k = 1; k <= kMaxLabels; ++k)
        CopyTextLabel(doc.Labels[k], s.Labels[k]);
    doc.LabelCount = s.LabelCount;
    doc.Arcs = s.Arcs;
    doc.SelectedVertex = s.SelectedVertex;
    doc.SelectedArcFrom = s.SelectedArcFrom;
    doc.SelectedArcTo = s.SelectedArcTo;
    doc.FinishVertex = s.FinishVertex;
    doc.SelectedLabel = s.SelectedLabel;
    doc.BackgroundFile = s.BackgroundFile;
    doc.MapMode = s.MapMode;
    doc.ZoomMap = s.ZoomMap;
    doc.FirstGraph = s.FirstGraph;
    doc.MatrixShown = s.MatrixShown;
    doc.CountRun = s.CountRun;
    doc.NormalLabelStyle.Assign(s.NormalLabelStyle);
    doc.ActiveLabelStyle.Assign(s.ActiveLabelStyle);
    doc.Titles().Assign(s.Titles);
    doc.SizeGraf = s.SizeGraf;
    doc.AdjList = s.AdjList;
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
    if (int(states_.size()) >= kCapacity)
        states_.erase(states_.begin());
    states_.push_back(std::move(state));
}

void CHistoryManager::AddState(std::unique_ptr<CStateDump> state)
{
    if (index_ < int(states_.size()) - 1)
        states_.resize(size_t(index_ + 1));
    append(std::move(state));
    index_ = int(states_.size());
}

void CHistoryManager::AddCurrentState(std::unique_ptr<CStateDump> state)
{
    append(std::move(state));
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
