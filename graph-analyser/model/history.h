#pragma once
// Undo and redo: whole snapshots of the document (not edit records), at most five kept.

#include "model/graph_document.h"

#include <memory>
#include <vector>

namespace tavmap {

// One snapshot of everything an edit can change: kind, vertices, labels, arcs with their rows,
// selection, background name, map mode and scale, run flags, label styles, naming and vertex size.
// Not held: vertex and arc styles, pictures, scroll and extent, mouse state, report, recent files.
class CStateDump {
public:
    CStateDump();

    // Equal when every held field is; names and label texts compare by their stamps, so a
    // regenerated name differs even with the same text.
    bool Equals(const CStateDump &other) const;

    std::uint8_t Orient = 0, Weighted = 0;
    int VertexCount = 0;
    std::vector<TVertexRec> Vertices;
    std::vector<TSeeText> Labels; // the first LabelCount copied, the rest empty
    int LabelCount = 0;
    std::vector<TArcCell> Arcs;
    int SelectedVertex = 0, SelectedArcFrom = 0, SelectedArcTo = 0, FinishVertex = 0, SelectedLabel = 0;
    QString BackgroundFile;
    std::uint8_t MapMode = 0;
    int ZoomMap = 0;
    std::uint8_t FirstGraph = 0, MatrixShown = 0;
    int CountRun = 0;
    TTitle NormalLabelStyle, ActiveLabelStyle;
    CTitleGraf Titles;
    int SizeGraf = 0;
    ArcRows AdjList;
};

// A new snapshot of the document; the caller owns it until it hands it to the history.
std::unique_ptr<CStateDump> CaptureState(const TAllGraf &doc);
// Copies every held field back into the document (the naming through CTitleGraf::Assign). Filling
// the matrix window and repainting are the caller's.
void RestoreState(TAllGraf &doc, const CStateDump &state);

class CHistoryManager {
public:
    static constexpr int kCapacity = 5;

    // The push before an edit: drops what was undone, skips a snapshot equal to the last one, and
    // only when appending drops the oldest beyond the capacity. Takes ownership.
    void AddState(std::unique_ptr<CStateDump> state);
    // The push of the live state at the first undo after edits. Takes ownership.
    void AddCurrentState(std::unique_ptr<CStateDump> state);

    bool CanUndo() const { return index_ > 0; }
    bool CanRedo() const { return index_ < int(states_.size()) - 1; }
    // The snapshot to restore, or null; it stays owned by the history.
    const CStateDump *Undo();
    const CStateDump *Redo();

    int Count() const { return int(states_.size()); }
    int Index() const { return index_; }
    const CStateDump *At(int k) const { return states_[size_t(k)].get(); }

private:
    // Appends unless equal to the last snapshot; trims the oldest only when appending.
    void append(std::unique_ptr<CStateDump> state);

    std::vector<std::unique_ptr<CStateDump>> states_; // oldest first
    int index_ = -1; // == Count(): the live document is newer than every snapshot
};

} // namespace tavmap
