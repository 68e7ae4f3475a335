/*
 * Runs the squared rectangle commands against a FakeWindow, which records what they did: errors,
 * clears, redraws, the fitted view, the notes and the graph. Many cases paste the 33 by 32
 * rectangle first, because that one call sets up the graph, the toggles and the decoded rectangle
 * that later steps change or rebuild. In the network a segment of the drawing is a vertex and a
 * square is an edge.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "framework/document_codec.h"
#include "graph/squared_rectangles.h"
#include "squared_rectangle_window.h"

using namespace kest;
using kest::squares_test::FakeWindow;

namespace {

bool near(long double a, long double b)
{
    return std::fabs(a - b) < 1e-9L;
}

// Five groups, one for each horizontal segment with squares below it, plus the bottom edge give
// the 6 vertices. The first group adds up to the width, 18 + 15 = 33.
const QString Rectangle33 = QStringLiteral("(18,15)(7,8)(14,4)(10,1)(9)");

// ASSERT_TRUE guards the dereferences below, but it returns from this helper alone; the calling
// test carries on.
void expectView(const FakeWindow &w, TRealPoint centre, TRealPoint half)
{
    ASSERT_TRUE(w.view);
    EXPECT_TRUE(near(w.view->centre.x, centre.x) && near(w.view->centre.y, centre.y));
    EXPECT_TRUE(near(w.view->halfSizes.x, half.x) && near(w.view->halfSizes.y, half.y));
}

}  // namespace

TEST(SquaredRectangleCommandsTest, PasteBuildsTheNetworkShowsItsWeightsAndFitsTheRectangle)
{
    FakeWindow w;
    w.clipboard = Rectangle33;
    PasteBouwkamp(w);
    EXPECT_EQ(w.questions, 1);
    EXPECT_TRUE(w.errors.empty());
    EXPECT_TRUE(w.toggles.squaredRectangleMode);
    EXPECT_TRUE(w.graph.options.showEdgeWeights);
    EXPECT_EQ(w.graph.vertexCount, 6);
    EXPECT_EQ(w.graph.CountEdges(), 9);
    for (int v = 0; v < 6; ++v) {
        EXPECT_EQ(w.graph.nameLabels[v].Icon(), IconFilledCircle);
        EXPECT_EQ(w.graph.nameLabels[v].Text(), TextNone);
    }
    // Half of 33 by 32, enlarged by a tenth: 16.5 x 1.1 = 18.15 and 16 x 1.1 = 17.6.
    expectView(w, {16.5L, 16}, {18.15L, 17.6L});
    EXPECT_TRUE(w.notes.isEmpty());
    EXPECT_FALSE(w.modified);
    EXPECT_EQ(w.redraws, 1);
    // The vertical code starts at the right edge, where 15 + 8 + 9 = 32 is the height.
    EXPECT_EQ(w.rectangle.VerticalCode(), "(15,8,9)(7,1)(10)(18,4)(14)");
}

TEST(SquaredRectangleCommandsTest, AFailedPasteLeavesARandomCycle)
{
    // In the first text 15 became 16, so the top row is 34 wide and the squares cover 1087, which
    // no whole height gives.
    for (const auto &[text, code] : std::vector<std::pair<QString, int>>{
             {QStringLiteral("(18,16)(7,8)(14,4)(10,1)(9)"), 6},
             {QStringLiteral("18,15)(7,8)"), 1},
             {QStringLiteral("hello"), 6},
             {QString(), 9}}) {
        SCOPED_TRACE(text.toStdString());
        FakeWindow w;
        w.clipboard = Rectangle33;
        // A good paste comes first, so the checks below show that the failed one switches the mode
        // off and empties both codes.
        PasteBouwkamp(w);
        w.clipboard = text;
        w.errors.clear();
        PasteBouwkamp(w);
        EXPECT_EQ(w.errors, std::vector<int>{code});
        const int n = w.graph.vertexCount;
        EXPECT_TRUE(n == 5 || n == 7 || n == 9) << n;
        EXPECT_EQ(w.graph.CountEdges(), n);
        EXPECT_FALSE(w.toggles.squaredRectangleMode);
        EXPECT_TRUE(w.rectangle.HorizontalCode().empty());
        EXPECT_TRUE(w.rectangle.VerticalCode().empty());
        // The cycle's view: radius 0.8 x 4 about the origin.
        ASSERT_TRUE(w.view);
        EXPECT_TRUE(near(w.view->centre.x, 0) || std::fabs(w.view->centre.x) < 1);
        EXPECT_FALSE(w.modified);
    }
}

TEST(SquaredRectangleCommandsTest, PasteStopsOnCancelAndOnAClipboardFailure)
{
    FakeWindow w;
    w.clipboard = Rectangle33;
    // With the save question refused, the paste must end before it clears anything.
    w.answerSave = false;
    PasteBouwkamp(w);
    EXPECT_EQ(w.clears, 0);
    EXPECT_EQ(w.notes, "old notes");
    w.answerSave = true;
    w.clipboardCode = 3;
    PasteBouwkamp(w);
    EXPECT_EQ(w.errors, std::vector<int>{3});
    EXPECT_EQ(w.clears, 0);
    EXPECT_FALSE(w.view);
}

TEST(SquaredRectangleCommandsTest, BothCodesGoIntoTheNotes)
{
    BouwkampCode code;
    std::vector<int32_t> values;
    // Width, height, then the sizes in code order: 11 values for order 9. The assignment fills the
    // vector and yields it as the argument.
    ASSERT_EQ(code.Build(values = {33, 32, 18, 15, 7, 8, 14, 4, 10, 1, 9}, 9), 0);
    EXPECT_EQ(NotesWithBouwkampCodes({}, code),
              QStringLiteral("гор.: (18,15)(7,8)(14,4)(10,1)(9)\r\nверт.: (15,8,9)(7,1)(10)(18,4)(14)"));
    EXPECT_EQ(NotesWithBouwkampCodes(QStringLiteral("x"), code),
              QStringLiteral("x\r\nгор.: (18,15)(7,8)(14,4)(10,1)(9)\r\nверт.: (15,8,9)(7,1)(10)(18,4)(14)"));
    // Twice the horizontal code (27 characters) + the notes + 100 must stay below 64000.
    const qsizetype room = NotesMaxChars - 100 - 2 * 27;
    EXPECT_TRUE(NotesWithBouwkampCodes(QString(room - 1, QLatin1Char('a')), code));
    EXPECT_FALSE(NotesWithBouwkampCodes(QString(room, QLatin1Char('a')), code));
}

TEST(SquaredRectangleCommandsTest, VerticalSegmentsRebuildAndRestoreTheNetwork)
{
    FakeWindow w;
    w.clipboard = Rectangle33;
    PasteBouwkamp(w);
    // Forgets the view set by the paste, so the fit checked below must come from the toggle.
    w.view.reset();
    EXPECT_TRUE(ToggleVerticalSegments(w));
    EXPECT_TRUE(w.toggles.verticalSegments);
    EXPECT_TRUE(w.toggles.squaredRectangleMode);
    EXPECT_EQ(w.graph.vertexCount, 6);
    // With vertical segments a vertex takes its x from its segment, so the right edge stands at
    // 33.
    EXPECT_TRUE(near(w.graph.coordinates[2].x, 33));
    expectView(w, {16.5L, 16}, {18.15L, 17.6L});

    // Restore after an edit brings the network of the current segments back.
    w.graph.DeleteEdge(2, 3);
    w.graph.DeleteVertex(5);
    EXPECT_TRUE(RestoreNetwork(w));
    EXPECT_EQ(w.graph.vertexCount, 6);
    EXPECT_EQ(w.graph.CountEdges(), 9);
    // This segment lies 9 left of the right edge, 33 - 9 = 24, which shows that the restore
    // follows the vertical setting.
    EXPECT_TRUE(near(w.graph.coordinates[5].x, 24));
    EXPECT_TRUE(ToggleVerticalSegments(w));
    EXPECT_TRUE(near(w.graph.coordinates[0].x, 16.5L));   // the top edge
    EXPECT_TRUE(near(w.graph.coordinates[0].y, 32));
}

TEST(SquaredRectangleCommandsTest, RebuildsDoNothingWhileSquaresAreHiddenOrTheModeIsOff)
{
    FakeWindow w;
    w.clipboard = Rectangle33;
    PasteBouwkamp(w);
    // The missing vertex is a marker: a rebuild would bring the count back from 5 to 6.
    w.graph.DeleteVertex(0);
    const int clears = w.clears;
    w.toggles.hideSquares = true;
    EXPECT_FALSE(RestoreNetwork(w));
    EXPECT_FALSE(ToggleVerticalSegments(w));
    EXPECT_TRUE(w.toggles.verticalSegments);   // the option flips all the same
    w.toggles.hideSquares = false;
    w.toggles.squaredRectangleMode = false;
    EXPECT_FALSE(RestoreNetwork(w));
    EXPECT_EQ(w.clears, clears);
    EXPECT_EQ(w.graph.vertexCount, 5);
}

TEST(SquaredRectangleCommandsTest, FitShowsTheGraphWhenTheSquaresAreHidden)
{
    FakeWindow w;
    w.clipboard = Rectangle33;
    PasteBouwkamp(w);
    w.toggles.hideSquares = true;
    const TFitBox box = FitViewBox(w.graph, w.toggles, w.rectangle);
    const TFitBox graphBox = FitGraphBox(w.graph);
    EXPECT_TRUE(near(box.halfSizes.x, graphBox.halfSizes.x) && near(box.halfSizes.y, graphBox.halfSizes.y));
}

TEST(SquaredRectangleCommandsTest, ApplyingACode)
{
    FakeWindow w;
    QString text;
    const std::vector<int32_t> entry{69, 61, 36, 33, 5, 28, 25, 9, 2, 7, 16};
    EXPECT_TRUE(ApplyBouwkampCode(w, 9, entry, text));
    EXPECT_EQ(text, "(36,33)(5,28)(25,9,2)(7)(16)");
    EXPECT_TRUE(w.toggles.squaredRectangleMode);
    EXPECT_TRUE(w.graph.options.showEdgeWeights);
    expectView(w, {34.5L, 30.5L}, {37.95L, 33.55L});

    // A failing entry keeps the graph it had and shows 6.
    const int vertices = w.graph.vertexCount;
    std::vector<int32_t> bad = entry;
    // Index 3 is the second square of the top row, after width, height and 36. Now 36 + 34 = 70 no
    // longer matches the width 69.
    bad[3] = 34;
    EXPECT_FALSE(ApplyBouwkampCode(w, 9, bad, text));
    EXPECT_EQ(text, "?");
    EXPECT_EQ(w.errors, std::vector<int>{6});
    EXPECT_EQ(w.graph.vertexCount, vertices);
    // An order the values do not hold is refused the same way.
    EXPECT_FALSE(ApplyBouwkampCode(w, 12, entry, text));
}

TEST(SquaredRectangleCommandsTest, OpeningTheLibraryClearsTheDocument)
{
    FakeWindow w;
    w.toggles.hideSquares = true;
    w.answerSave = false;
    EXPECT_FALSE(PrepareSquaredRectangleLibrary(w));
    EXPECT_EQ(w.clears, 0);
    w.answerSave = true;
    EXPECT_TRUE(PrepareSquaredRectangleLibrary(w));
    EXPECT_TRUE(w.notes.isEmpty());
    EXPECT_TRUE(w.toggles.squaredRectangleMode);
    EXPECT_FALSE(w.toggles.hideSquares);   // the mode was off
    w.toggles.hideSquares = true;
    EXPECT_TRUE(PrepareSquaredRectangleLibrary(w));
    EXPECT_TRUE(w.toggles.hideSquares);    // the mode was on
}

TEST(SquaredRectangleCommandsTest, DisplayOptionsInTheGraphFileBytes)
{
    GraphToggleState toggles;
    toggles.squareNumbers = true;
    toggles.hideGraph = true;   // not kept in files
    // The bytes stand for hideSquares, squareNumbers and verticalSegments, in that order.
    EXPECT_EQ(SquaredRectangleOptionBytes(toggles), (std::array<uint8_t, 3>{0, 1, 0}));
    GraphToggleState read;
    // The 7 shows that a nonzero byte other than 1 also reads as true.
    ApplySquaredRectangleOptionBytes({7, 0, 1}, read);
    EXPECT_TRUE(read.hideSquares);
    EXPECT_FALSE(read.squareNumbers);
    EXPECT_TRUE(read.verticalSegments);
    EXPECT_FALSE(read.hideGraph);
}
