#pragma once
// A document wired to a scripted main window for the mouse machine: scroll bars, add-text mode,
// undo history and the matrix window are recorded.

#include "doc_test_support.h"

#include "model/history.h"
#include "model/mouse_editing.h"

#include <algorithm>

namespace tavmap::testing {

// Counts matrix refreshes.
class RecordingDocumentHost final : public NullDocumentHost {
public:
    using NullDocumentHost::NullDocumentHost;
    void RefreshMatrix() override { ++matrixRefreshes; }
    int matrixRefreshes = 0;
};

// The main window's side as the program behaves: bars clamp to their maxima, snapshots go into a
// real history.
class FakeMouseHost final : public MouseHost {
public:
    FakeMouseHost(TAllGraf &doc, const DocumentHost &area) : doc_(doc), area_(area) {}

    bool IsAddingText() const override { return addingText; }
    void EndAddText() override
    {
        addingText = false;
        ++endAddTextCalls;
    }
    int GetScrollX() const override { return scrollX; }
    int GetScrollY() const override { return scrollY; }
    void SetScrollX(int x) override
    {
        scrollX = std::clamp(x, 0, maxX);
        doc_.SetScrollX(scrollX);
    }
    void SetScrollY(int y) override
    {
        scrollY = std::clamp(y, 0, maxY);
        doc_.SetScrollY(scrollY);
    }
    void UpdateScrollBars() override
    {
        maxX = std::max(0, doc_.GetExtentX() - area_.GetDrawWidth());
        maxY = std::max(0, doc_.GetExtentY() - area_.GetDrawHeight());
    }
    void SaveUndoState() override
    {
        history.AddState(CaptureState(doc_));
        ++snapshots;
    }
    void SetMatrixCaption(const QString &text) override { captions.append(text); }

    bool addingText = false;
    int endAddTextCalls = 0;
    int scrollX = 0, scrollY = 0, maxX = 0, maxY = 0;
    CHistoryManager history;
    int snapshots = 0;
    QStringList captions;

private:
    TAllGraf &doc_;
    const DocumentHost &area_;
};

// A document on an 800 x 600 drawing area with the scripted window.
struct MouseFixture : DocFixture {
    RecordingDocumentHost area{800, 600};
    FakeMouseHost window{*doc, area};

    explicit MouseFixture(bool oriented = true, bool weighted = true) : DocFixture(oriented, weighted)
    {
        doc->SetServices(DocumentServices{&area, &ui, nullptr, nullptr, &random});
    }
    MouseOutcome send(MouseEvent event, int x = 0, int y = 0) { return doc->HandleMouse(x, y, event, window); }
    // Adds a vertex of radius 10 at (x, y).
    void vertexAt(int x, int y) { doc->AddVertex(x, y, QString(), doc->FindFreeTitleSlot(), 10); }
};

} // namespace tavmap::testing
