/*
 * Drives a graph document and its history through edits, undos and redos, and checks the document
 * after each step. An edit stores the state from before the change, and undo and redo hand back a
 * stored state that is then restored into the document. The later tests look at capture and
 * comparison directly: what a snapshot holds and when two of them count as equal.
 */
#include "doc_test_support.h"

#include "model/history.h"

#include <gtest/gtest.h>

using namespace tavmap;
using namespace tavmap::testing;

namespace {

// Drives the history the way the main window does: capture before each edit, the live state at the
// first undo, restore what undo and redo hand back.
struct Editor {
    DocFixture f;
    CHistoryManager history;

    // The state after the edit is not in the history yet; it gets there with the next edit or with
    // the first undo.
    void edit(int x)
    {
        history.AddState(CaptureState(*f.doc));
        f.doc->AddVertex(x, 10, QString(), f.doc->FindFreeTitleSlot(), 10);
    }
    void noOpEdit() { history.AddState(CaptureState(*f.doc)); }
    bool undo()
    {
        // With nothing to redo, the document may hold an edit that no capture has, and without
        // storing it here redo could not come back to it. In the middle of a row of undos it is
        // already stored.
        if (!history.CanRedo())
            history.AddCurrentState(CaptureState(*f.doc));
        // Null means there is no older state; the document is then left as it is.
        const CStateDump *s = history.Undo();
        if (s)
            RestoreState(*f.doc, *s);
        return s != nullptr;
    }
    bool redo()
    {
        const CStateDump *s = history.Redo();
        if (s)
            RestoreState(*f.doc, *s);
        return s != nullptr;
    }
    int count() const { return f.doc->VertexCount; }
};

TEST(History, UndoAndRedoWalkTheStates)
{
    Editor e; // A: no vertices
    e.edit(10); // B: 1
    e.edit(20); // C: 2
    EXPECT_TRUE(e.undo());
    EXPECT_EQ(e.count(), 1);
    EXPECT_TRUE(e.undo());
    EXPECT_EQ(e.count(), 0);
    EXPECT_FALSE(e.history.CanUndo());
    EXPECT_FALSE(e.undo());
    EXPECT_EQ(e.count(), 0);
    EXPECT_TRUE(e.redo());
    EXPECT_EQ(e.count(), 1);
    EXPECT_TRUE(e.redo());
    EXPECT_EQ(e.count(), 2);
    EXPECT_FALSE(e.history.CanRedo());
    EXPECT_FALSE(e.redo());
    EXPECT_EQ(e.f.doc->Vertices[2].X, 20);
}

TEST(History, EditAfterUndoDropsTheTail)
{
    Editor e;
    e.edit(10);
    e.edit(20);
    e.undo(); // B
    e.edit(30);
    EXPECT_FALSE(e.history.CanRedo());
    // The undo had stored C behind A and B. The new edit captures B, which equals the state the
    // history stands on, so B is not doubled and C is dropped.
    EXPECT_EQ(e.history.Count(), 2); // A, B
    e.undo();
    EXPECT_EQ(e.count(), 1);
    EXPECT_EQ(e.f.doc->Vertices[1].X, 10);
    e.redo();
    EXPECT_EQ(e.count(), 2);
    EXPECT_EQ(e.f.doc->Vertices[2].X, 30) << "C is gone, the new edit took its place";
}

TEST(History, AnEqualCaptureCostsNoLevel)
{
    Editor e;
    // Five captures with 0 to 4 vertices; the live document has 5.
    for (int k = 0; k < 5; ++k)
        e.edit(10 * k);
    e.noOpEdit(); // the live state: new, so it is stored and the oldest goes
    ASSERT_EQ(e.history.Count(), CHistoryManager::kCapacity);
    const CStateDump *oldest = e.history.At(0);
    e.noOpEdit(); // nothing changed since
    EXPECT_EQ(e.history.Count(), CHistoryManager::kCapacity);
    // Pointers are compared, so the very same stored object must still be first.
    EXPECT_EQ(e.history.At(0), oldest) << "a command that changed nothing must not cost the oldest state";
    int undos = 0;
    while (e.undo())
        ++undos;
    // The stored states have 1 to 5 vertices, and the live one equals the last, so four steps lead
    // from 5 down to 1.
    EXPECT_EQ(undos, 4);
    EXPECT_EQ(e.count(), 1);
}

TEST(History, SixEditsKeepFive)
{
    Editor e;
    for (int k = 1; k <= 6; ++k)
        e.edit(10 * k);
    EXPECT_EQ(e.history.Count(), CHistoryManager::kCapacity);
    // The captures had 0 to 5 vertices, one more than fits.
    EXPECT_EQ(e.history.At(0)->VertexCount, 1) << "the state before the first edit is gone";
    int undos = 0;
    while (e.undo())
        ++undos;
    EXPECT_EQ(undos, 4); // the live state took the oldest place at the first undo
    // Adding the live state with 6 vertices pushed out the one with 1, leaving 2 to 6.
    EXPECT_EQ(e.count(), 2);
}

TEST(History, SnapshotCarriesLabelsNamesAndRowsButNotTheStyles)
{
    DocFixture f;
    TAllGraf &d = *f.doc;
    d.Titles().SetTitleType(TitleKind::Manual);
    d.AddVertex(10, 10, QStringLiteral("Омск"), 1, 10);
    d.AddVertex(50, 10, QStringLiteral("Тара"), 2, 10);
    d.AddArc(1, 2, false, 8);
    d.AddLabel(QStringLiteral("река"), 5, 5);
    d.ZoomMap = 10;
    d.BackgroundFile = QStringLiteral("map.bmp");
    const auto snap = CaptureState(d);

    d.DeleteVertex(1);
    d.ClearLabels();
    d.ZoomMap = 25;
    d.BackgroundFile.clear();
    d.NormalPointStyle.BrushColor = 77;
    EXPECT_FALSE(CaptureState(d)->Equals(*snap));

    RestoreState(d, *snap);
    EXPECT_TRUE(CaptureState(d)->Equals(*snap));
    EXPECT_EQ(d.VertexCount, 2);
    EXPECT_EQ(d.VertexName(1), QStringLiteral("Омск"));
    EXPECT_EQ(d.Labels[1].Text.text(), QStringLiteral("река"));
    EXPECT_EQ(d.Arc(1, 2).Weight, 8);
    // The adjacency row of vertex 1 has to come back together with the arc.
    EXPECT_EQ(d.AdjList.row(1).size(), 1u);
    EXPECT_EQ(d.ZoomMap, 10);
    EXPECT_EQ(d.BackgroundFile, QStringLiteral("map.bmp"));
    EXPECT_EQ(d.NormalPointStyle.BrushColor, 77) << "vertex styles are not in the snapshot";
    EXPECT_EQ(d.FindFreeTitleSlot(), 3) << "restored vertices hold their slots again";
}

TEST(History, RetypedLabelTextCountsAsAChange)
{
    DocFixture f;
    TAllGraf &d = *f.doc;
    d.AddLabel(QStringLiteral("same"), 0, 0);
    const auto snap = CaptureState(d);
    EXPECT_TRUE(CaptureState(d)->Equals(*snap));
    // The characters are the same, yet setting them again must make the captures differ, so equal
    // text alone does not make labels equal.
    d.Labels[1].Text.set(QStringLiteral("same"));
    EXPECT_FALSE(CaptureState(d)->Equals(*snap));
}

} // namespace
