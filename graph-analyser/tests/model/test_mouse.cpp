/*
 * Sends mouse events one at a time through a fixture and checks the returned outcome together with
 * the document, scroll bars, snapshots and prompts. State carries over between events: a left
 * press sets the selection and the grab, moves drag the grabbed object or pan, and the release
 * ends the drag. Right presses and deletion then act on that selection, so the order of the calls
 * matters. Events carry drawing-area points, and the document position is that point plus the
 * scroll offset. Drags are recorded after the change, while drawing an arc records the state
 * before it.
 */
#include "mouse_test_support.h"
#include "geometry_test_support.h"
#include "model/encoding.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

using namespace tavmap;
using namespace tavmap::testing;

namespace {

// The two refusals of a typed weight: kBadNumber for text that is not a number, kBadWeight for a
// number outside 1 to 50000.
const QString kBadNumber = QStringLiteral("Введено не корректное число");
const QString kBadWeight = QStringLiteral("Вес дуги должен быть от 1 до 50000!");
const QString kMatrixCaption = QStringLiteral("Матрица смежности:");

using E = MouseEvent;

// ---- left button: picking, panning, dragging

TEST(MouseLeft, PressOnEmptySpaceThenMovingPansTwiceTheDistance)
{
    MouseFixture f;
    // The extent must exceed the canvas and the bars must be updated before scrolling, otherwise
    // there is no range in which to set 100.
    f.doc->ExtentX = 2000;
    f.doc->ExtentY = 1500;
    f.window.UpdateScrollBars();
    f.window.SetScrollX(100);
    f.window.SetScrollY(100);

    EXPECT_TRUE(f.send(E::LeftPress, 300, 300).render);
    EXPECT_EQ(f.doc->Grabbed, 0);
    EXPECT_EQ(f.doc->ButtonDown, 1);
    EXPECT_TRUE(f.send(E::Move, 290, 300).render);
    EXPECT_EQ(f.window.scrollX, 120) << "10 px to the left scrolls 20 px to the right";
    EXPECT_EQ(f.doc->ScrollX, 120);
    EXPECT_EQ(f.window.scrollY, 100);
    // The pointer goes 60 px down, which asks for 100 - 2 * 60 = -20, so the bar stops at 0.
    f.send(E::Move, 290, 360);
    EXPECT_EQ(f.window.scrollY, 0) << "limited by the bar";
    f.send(E::LeftRelease, 290, 360);
    EXPECT_EQ(f.window.snapshots, 0) << "panning changes no document";
    EXPECT_FALSE(f.send(E::Move, 200, 200).render) << "moving without a button renders nothing";
}

TEST(MouseLeft, PressPicksVertexThenArcThenLabel)
{
    MouseFixture f;
    f.vertexAt(100, 100);
    f.vertexAt(300, 100);
    f.doc->AddArc(1, 2, false, 4);
    // Set to 1 beforehand so that the later check for 0 shows the press resetting it.
    f.doc->Arc(1, 2).ArrowMode = 1;
    ASSERT_TRUE(f.doc->AddLabel(QStringLiteral("note"), 400, 400));
    // Sizes are set by hand to give a known hit area of 40 by 15 from the corner at (400, 400).
    f.doc->Labels[1].Width = f.doc->Labels[1].ActiveWidth = 40;
    f.doc->Labels[1].Height = f.doc->Labels[1].ActiveHeight = 15;

    f.send(E::LeftPress, 102, 98);
    EXPECT_EQ(f.doc->SelectedVertex, 1);
    EXPECT_EQ(f.doc->Vertices[1].Selected, 1);
    EXPECT_EQ(f.doc->Grabbed, 1);
    f.send(E::LeftRelease, 102, 98);

    // One pixel from (200, 100), the midpoint between the two vertices, where a straight arc has
    // its label point.
    f.send(E::LeftPress, 200, 101);
    EXPECT_EQ(f.doc->SelectedVertex, 0);
    EXPECT_EQ(f.doc->Vertices[1].Selected, 0) << "marks cleared first";
    EXPECT_EQ(f.doc->SelectedArcFrom, 1);
    EXPECT_EQ(f.doc->SelectedArcTo, 2);
    EXPECT_EQ(f.doc->Arc(1, 2).Selected, 1);
    EXPECT_EQ(f.doc->Arc(1, 2).ArrowMode, 0);
    f.send(E::LeftRelease, 200, 101);

    f.send(E::LeftPress, 402, 403);
    EXPECT_EQ(f.doc->SelectedArcFrom, 0);
    EXPECT_EQ(f.doc->SelectedLabel, 1);
    // The grab offset is the label's corner minus the pointer: 400 - 402 = -2 and 400 - 403 = -3.
    // Adding it to later pointer positions keeps the label from jumping to the cursor.
    EXPECT_EQ(f.doc->LabelGrabDX, -2);
    EXPECT_EQ(f.doc->LabelGrabDY, -3);
    f.send(E::LeftRelease, 402, 403);

    // The label selected before the press is hit with its active size.
    f.doc->Labels[1].Width = 10;
    // The press at X 450 is 50 px right of the corner: inside the active width of 100 but outside
    // the normal width of 10, so the result tells which size was used.
    f.doc->Labels[1].ActiveWidth = 100;
    f.send(E::LeftPress, 450, 403);
    EXPECT_EQ(f.doc->SelectedLabel, 1);
    f.send(E::LeftRelease, 450, 403);
    // Dropping the selection makes the next press at the same point use the normal width, and it
    // misses.
    f.doc->ClearMarks();
    f.send(E::LeftPress, 450, 403);
    EXPECT_EQ(f.doc->SelectedLabel, 0) << "unselected: its normal size";
    EXPECT_EQ(f.doc->Grabbed, 0);
}

TEST(MouseLeft, DraggedVertexStopsAtTheEdgesAndGrowsTheCanvas)
{
    MouseFixture f;
    f.vertexAt(100, 100);
    f.send(E::LeftPress, 100, 100);
    f.send(E::Move, 3, 4);
    EXPECT_EQ(f.doc->Vertices[1].X, 10) << "stops at its radius";
    EXPECT_EQ(f.doc->Vertices[1].Y, 10);

    // The vertex's right edge is at 800 + 10 = 810, which becomes the extent. On a canvas 800 wide
    // that leaves a scroll range of 10, and the view moves to its end.
    f.send(E::Move, 800, 100);
    EXPECT_EQ(f.doc->Vertices[1].X, 800);
    EXPECT_EQ(f.doc->ExtentX, 810) << "beyond the canvas the extent grows";
    EXPECT_EQ(f.window.maxX, 10) << "bars updated";
    EXPECT_EQ(f.window.scrollX, 10) << "scrolled to keep the vertex visible";
    f.send(E::LeftRelease, 800, 100);
}

TEST(MouseLeft, DraggedVertexStaysInsideWhatFilesAccept)
{
    MouseFixture f;
    f.vertexAt(100, 100);
    f.doc->ScrollX = 9700;
    f.doc->ScrollY = 9700;
    // The scroll offset is added to the pointer, so subtracting 9700 here aims at document point
    // (100, 100), where the vertex is.
    f.send(E::LeftPress, 100 - 9700, 100 - 9700);
    ASSERT_EQ(f.doc->SelectedVertex, 1);
    // Asks for 500 + 9700 = 10200 on both axes. The centre has to stop one radius, 10, short of
    // kMaxCoordinate so that the whole circle fits.
    f.send(E::Move, 500, 500);
    EXPECT_EQ(f.doc->Vertices[1].X, kMaxCoordinate - 10);
    EXPECT_EQ(f.doc->Vertices[1].Y, kMaxCoordinate - 10);
    EXPECT_EQ(f.doc->ExtentX, kMaxCoordinate);
    f.send(E::LeftRelease, 500, 500);

    // The limit matters because of loading: the file is read into a second document, which must
    // accept the extreme position and return it unchanged.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("far.grafa"));
    ASSERT_TRUE(f.doc->SaveToFile(file));
    MouseFixture g;
    EXPECT_EQ(g.doc->LoadFromFile(file), GraphFileLoad::Read);
    EXPECT_EQ(g.doc->Vertices[1].X, kMaxCoordinate - 10);
}

TEST(MouseLeft, DraggingAVertexStraightensItsArcsBothWays)
{
    MouseFixture f;
    f.vertexAt(100, 100);
    f.vertexAt(300, 100);
    f.vertexAt(100, 300);
    f.doc->AddArc(1, 2, false, 1);
    f.doc->AddArc(3, 1, false, 1);
    f.doc->AddArc(2, 3, false, 1);
    // Bends all three arcs first, so that an arc which was straightened can be told from one left
    // alone.
    for (auto [i, j] : {std::pair{1, 2}, std::pair{3, 1}, std::pair{2, 3}})
        f.doc->Arc(i, j).LabelY = 500;

    f.send(E::LeftPress, 100, 100);
    // Vertex 1 is now at (200, 200), and each arc touching it gets its label point at the
    // midpoint. For 1 to 2 that is ((200 + 300) / 2, (200 + 100) / 2) = (250, 150); for 3 to 1 it
    // is (150, 250).
    f.send(E::Move, 200, 200);
    EXPECT_EQ(f.doc->Arc(1, 2).LabelX, 250);
    EXPECT_EQ(f.doc->Arc(1, 2).LabelY, 150);
    EXPECT_EQ(f.doc->Arc(3, 1).LabelX, 150);
    EXPECT_EQ(f.doc->Arc(3, 1).LabelY, 250);
    EXPECT_EQ(f.doc->Arc(2, 3).LabelY, 500) << "arcs away from the vertex keep their bend";
}

TEST(MouseLeft, DraggingTheLabelPointOfAnEdgeBendsBothArcs)
{
    MouseFixture f(false, true);
    f.vertexAt(100, 100);
    f.vertexAt(300, 100);
    f.doc->AddArc(1, 2, false, 6);
    // Both arcs of the edge have their label point here, so the press could hit either; the one
    // from vertex 2 is expected.
    f.send(E::LeftPress, 200, 100);
    EXPECT_EQ(f.doc->SelectedArcFrom, 2) << "the arc from the higher-numbered end";
    f.send(E::Move, 210, 40);
    // A non-oriented edge is stored as two arcs, and bending only the selected one would give its
    // two directions different shapes.
    for (auto [i, j] : {std::pair{1, 2}, std::pair{2, 1}}) {
        EXPECT_EQ(f.doc->Arc(i, j).LabelX, 210);
        EXPECT_EQ(f.doc->Arc(i, j).LabelY, 40);
    }
    EXPECT_EQ(f.window.scrollX, 0) << "bending never scrolls";
}

TEST(MouseLeft, DraggedLabelMovesByItsGrabPointAndStaysInsideFileBounds)
{
    MouseFixture f;
    ASSERT_TRUE(f.doc->AddLabel(QStringLiteral("note"), 100, 100));
    f.doc->Labels[1].ActiveWidth = 50;
    f.doc->Labels[1].ActiveHeight = 20;
    f.doc->Labels[1].Width = 40;
    f.doc->Labels[1].Height = 15;
    // Grabs the label 10 px right of and 5 px below its corner, so each move puts the corner at
    // the pointer minus (10, 5).
    f.send(E::LeftPress, 110, 105);
    f.send(E::Move, 780, 300);
    EXPECT_EQ(f.doc->Labels[1].X, 770);
    EXPECT_EQ(f.doc->Labels[1].Y, 295);
    // 780 + 50 = 830, which is 30 beyond the 800 px canvas, hence the scroll of 30 below.
    EXPECT_EQ(f.doc->ExtentX, 830) << "pointer plus the active width";
    EXPECT_EQ(f.window.scrollX, 30);
    // Back to scroll 0, so that the pointer at (5, 2) would put the corner at (-5, -3) and both
    // coordinates have to be limited to 0.
    f.window.SetScrollX(0);
    f.send(E::Move, 5, 2);
    EXPECT_EQ(f.doc->Labels[1].X, 0) << "a corner left of 0 could not be read back";
    EXPECT_EQ(f.doc->Labels[1].Y, 0);
}

TEST(MouseLeft, ReleaseAfterMovementTakesOneSnapshotOfTheMovedState)
{
    MouseFixture f;
    f.vertexAt(100, 100);
    f.send(E::LeftPress, 100, 100);
    f.send(E::LeftRelease, 100, 100);
    EXPECT_EQ(f.window.snapshots, 0) << "no movement, no snapshot";

    f.send(E::LeftPress, 100, 100);
    // Two moves in one drag must give a single history entry, taken on release. It holds the final
    // position (160, 130), not the one in between.
    f.send(E::Move, 150, 120);
    f.send(E::Move, 160, 130);
    EXPECT_EQ(f.window.snapshots, 0) << "moves take none";
    f.send(E::LeftRelease, 160, 130);
    ASSERT_EQ(f.window.snapshots, 1);
    const CStateDump *last = f.window.history.At(f.window.history.Count() - 1);
    EXPECT_EQ(last->Vertices[1].X, 160);
    EXPECT_EQ(last->Vertices[1].Y, 130);
    EXPECT_FALSE(f.doc->DragMoved);
    EXPECT_EQ(f.doc->Grabbed, 0);
    EXPECT_EQ(f.doc->ButtonDown, 0);
}

TEST(MouseLeft, StaleSelectionWhileGrabbedMovesNothing)
{
    MouseFixture f;
    f.vertexAt(100, 100);
    f.send(E::LeftPress, 100, 100);
    f.doc->ClearMarks(); // an algorithm ran meanwhile: SelectedVertex is -1
    f.send(E::Move, 200, 200);
    EXPECT_EQ(f.doc->Vertices[1].X, 100);
    EXPECT_FALSE(f.doc->DragMoved);
    // Only one vertex exists, so index 7 is out of range. A move while something is still grabbed
    // has to check the selection again before using it.
    f.doc->SelectedVertex = 7; // restored from a snapshot with more vertices
    f.send(E::Move, 200, 200);
    EXPECT_FALSE(f.doc->DragMoved);
    EXPECT_TRUE(f.send(static_cast<MouseEvent>(3), 1, 1).render) << "unknown codes only render";
}

// ---- add-text mode

TEST(MouseAddText, CancelAndEmptyKeepTheModeATextEndsIt)
{
    MouseFixture f;
    f.window.addingText = true;
    f.doc->ScrollX = 50;
    // One answer for each of the three presses: a cancelled box, an empty text and a real one. The
    // first two both keep the mode and add nothing, but only the cancelled one skips rendering.
    f.ui.inputAnswers = {std::nullopt, QString(), QStringLiteral("Привет 中")};

    const MouseOutcome cancelled = f.send(E::LeftPress, 10, 20);
    EXPECT_FALSE(cancelled.render);
    EXPECT_TRUE(f.window.addingText);
    EXPECT_EQ(f.doc->LabelCount, 0);
    EXPECT_EQ(f.ui.prompts, QStringList{QStringLiteral("Текст подсказки")});

    EXPECT_TRUE(f.send(E::LeftPress, 10, 20).render);
    EXPECT_TRUE(f.window.addingText);
    EXPECT_EQ(f.doc->LabelCount, 0);
    EXPECT_EQ(f.window.snapshots, 0);

    const MouseOutcome added = f.send(E::LeftPress, 10, 20);
    EXPECT_TRUE(added.render);
    EXPECT_FALSE(added.aboutProgram);
    EXPECT_FALSE(f.window.addingText);
    EXPECT_EQ(f.window.snapshots, 1);
    ASSERT_EQ(f.doc->LabelCount, 1);
    EXPECT_EQ(f.doc->Labels[1].Text.text(), QStringLiteral("Привет ?")) << "what a file can store";
    // The label's corner is in document coordinates: pointer 10 plus scroll 50.
    EXPECT_EQ(f.doc->Labels[1].X, 60);
    EXPECT_EQ(f.doc->Labels[1].Y, 20);

    f.window.addingText = true;
    // With this scroll the pointer at 30 asks for kMaxCoordinate + 30, and the corner is limited
    // to kMaxCoordinate.
    f.doc->ScrollX = kMaxCoordinate;
    f.ui.inputAnswers = {QStringLiteral("far")};
    f.send(E::LeftPress, 30, 20);
    EXPECT_EQ(f.doc->Labels[2].X, kMaxCoordinate) << "a corner a file could not hold";

    f.window.addingText = true;
    // The \r and the \n each become a blank, which gives two between the syllables, and the
    // leading blank is kept. The text is 308 characters long before it is cut to kMaxEnteredText.
    f.ui.inputAnswers = {QStringLiteral(" Ли\r\nпа ") + QString(300, u'x')};
    f.send(E::LeftPress, 30, 20);
    ASSERT_EQ(f.doc->LabelCount, 3);
    EXPECT_EQ(f.doc->Labels[3].Text.text(), (QStringLiteral(" Ли  па ") + QString(300, u'x')).left(kMaxEnteredText))
        << "line breaks as blanks, at most the dialogs' length";
}

TEST(MouseAddText, AboutProgramPleaseAddsTheLabelAndRaisesTheFlag)
{
    MouseFixture f;
    f.window.addingText = true;
    f.ui.inputAnswers = {QStringLiteral("AboutProgramPlease")};
    const MouseOutcome out = f.send(E::LeftPress, 30, 40);
    // The text works as an ordinary label as well: it is added and drawn, and the flag only comes
    // on top of that. The next event's outcome no longer carries it.
    EXPECT_TRUE(out.render);
    EXPECT_TRUE(out.aboutProgram);
    EXPECT_EQ(f.doc->LabelCount, 1);
    EXPECT_FALSE(f.send(E::LeftRelease, 30, 40).aboutProgram) << "only until the next rendering";

    const QStringList lines = AboutProgramLines();
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], QStringLiteral("print Hello World;"));
    EXPECT_EQ(lines[1], QStringLiteral("Kordemarilustov developer information:"));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral(" Development environment - ")));
    EXPECT_EQ(lines[3], QStringLiteral(" Count code line - 6291"));
    EXPECT_EQ(lines[5], QStringLiteral(" % comment ~ 12 %"));
}

// ---- right button in constructor mode: drawing arcs

TEST(MapWeight, DistanceOverTenTimesTheScaleKeptInRange)
{
    struct Case {
        double distance;
        int zoom;
        int weight;
    };
    // The weight is distance * zoom / 10, rounded and then limited to 1 to 50000. Halves go to the
    // even neighbour: 25 at scale 1 is 2.5 and gives 2, while 35 gives 3.5 and so 4. The cases
    // with the extreme int scales would overflow if multiplied or rounded as int, so the limit has
    // to be applied before the result is converted.
    for (const Case c : {Case{123, 10, 123}, Case{3, 10, 3}, Case{0, 10, 1}, Case{20, 50000, 50000}, Case{25, 1, 2},
                         Case{35, 1, 4}, Case{100, 0, 1}, Case{100, -5, 1}, Case{14143, std::numeric_limits<int>::max(), 50000},
                         Case{14143, std::numeric_limits<int>::min(), 1}})
        EXPECT_EQ(MapWeight(c.distance, c.zoom), c.weight) << c.distance << " px, scale " << c.zoom;
}

TEST(MouseRight, MapModeMeasuresTheDrawnArc)
{
    struct Case {
        int secondX;
        int zoom;
        int weight;
    };
    // The vertices are 123, 3, 0 and 20 px apart. Coinciding vertices still give weight 1, and 20
    // * 50000 / 10 = 100000 is cut to 50000.
    for (const Case c : {Case{223, 10, 123}, Case{103, 10, 3}, Case{100, 10, 1}, Case{120, 50000, 50000}}) {
        MouseFixture f(true, true);
        f.doc->MapMode = 1;
        f.doc->ZoomMap = c.zoom;
        f.vertexAt(100, 100);
        f.vertexAt(c.secondX, 100);
        // Vertex 2 may lie under vertex 1: select it directly and aim at vertex 1's centre.
        f.doc->SelectedVertex = 2;
        // The arc runs from the selected vertex to the one under the pointer, so this draws 2 to 1
        // and not 1 to 2.
        EXPECT_TRUE(f.send(E::RightPressConstructor, 100, 100).render);
        ASSERT_TRUE(f.doc->HasArc(2, 1)) << c.secondX;
        EXPECT_EQ(f.doc->Arc(2, 1).Weight, c.weight) << c.secondX << " scale " << c.zoom;
        EXPECT_TRUE(f.ui.prompts.isEmpty()) << "nothing asked in map mode";
        EXPECT_EQ(f.window.snapshots, 1);
    }
}

TEST(MouseRight, TypedWeightOutsideTheRangeOrNotANumberIsRefused)
{
    struct Case {
        const char *typed;
        QString error;
    };
    // The first three parse as numbers but miss the range on either side; the last two do not
    // parse, and an empty answer counts as not a number.
    for (const Case &c : {Case{"0", kBadWeight}, Case{"50001", kBadWeight}, Case{"-3", kBadWeight},
                          Case{"12a", kBadNumber}, Case{"", kBadNumber}}) {
        MouseFixture f(true, true);
        f.vertexAt(100, 100);
        f.vertexAt(300, 100);
        f.send(E::LeftPress, 100, 100);
        f.ui.inputAnswers = {QString::fromUtf8(c.typed)};
        const MouseOutcome out = f.send(E::RightPressConstructor, 300, 100);
        EXPECT_FALSE(out.render) << c.typed;
        EXPECT_EQ(f.ui.errors, QStringList{c.error}) << c.typed;
        EXPECT_EQ(f.ui.prompts, QStringList{QStringLiteral("Введите вес дуги:")});
        EXPECT_FALSE(f.doc->HasArc(1, 2)) << c.typed;
        // A refusal comes before any change, so there is no undo step, no matrix refresh and no
        // new arc. Since vertex 1 stays selected, the user can try again at once.
        EXPECT_EQ(f.window.snapshots, 0);
        EXPECT_EQ(f.area.matrixRefreshes, 0);
        EXPECT_EQ(f.doc->SelectedVertex, 1) << "the selection stays";
    }
}

TEST(MouseRight, TypedWeightAddsTheArcAfterOneSnapshot)
{
    MouseFixture f(false, true);
    f.window.addingText = true;
    f.vertexAt(100, 100);
    f.vertexAt(300, 100);
    f.doc->SelectedVertex = 1;
    f.ui.inputAnswers = {QStringLiteral("77")};
    EXPECT_TRUE(f.send(E::RightPressConstructor, 300, 100).render);
    EXPECT_FALSE(f.window.addingText) << "add-text mode ends";
    EXPECT_EQ(f.doc->Arc(1, 2).Weight, 77);
    EXPECT_EQ(f.doc->Arc(2, 1).Weight, 77) << "non-oriented: both arcs";
    EXPECT_EQ(f.window.snapshots, 1);
    ASSERT_EQ(f.window.history.Count(), 1);
    // AdjList has no row for vertex 1 yet, which shows the snapshot was taken before the arc was
    // added. Restoring it therefore undoes the arc.
    EXPECT_EQ(f.window.history.At(0)->AdjList.count(1), 0) << "the snapshot holds the state before";
    EXPECT_EQ(f.area.matrixRefreshes, 1);
    EXPECT_EQ(f.window.captions, QStringList{kMatrixCaption});
}

TEST(MouseRight, ExistingArcIsReweightedStraightenedAndListedOnce)
{
    for (const bool oriented : {true, false}) {
        MouseFixture f(oriented, true);
        f.vertexAt(100, 100);
        f.vertexAt(300, 100);
        f.doc->AddArc(1, 2, false, 5);
        // Bend, selection mark and arrow mode are all given values other than those expected
        // afterwards, so each reset can be seen.
        f.doc->Arc(1, 2).LabelY = 30;
        f.doc->Arc(1, 2).Selected = 1;
        f.doc->Arc(1, 2).ArrowMode = 1;
        f.doc->SelectedVertex = 1;
        f.ui.inputAnswers = {QStringLiteral("9")};
        f.send(E::RightPressConstructor, 300, 100);
        // The existing arc is changed in place; adding it again would list vertex 2 twice in this
        // row.
        EXPECT_EQ(f.row(1), std::vector<int>{2});
        EXPECT_EQ(f.doc->Arc(1, 2).Weight, 9);
        // Y is 100 again because the label point returns to the midpoint between (100, 100) and
        // (300, 100).
        EXPECT_EQ(f.doc->Arc(1, 2).LabelY, 100);
        EXPECT_EQ(f.doc->Arc(1, 2).Selected, 0);
        EXPECT_EQ(f.doc->Arc(1, 2).ArrowMode, 0);
        if (!oriented) {
            EXPECT_EQ(f.row(2), std::vector<int>{1});
            EXPECT_EQ(f.doc->Arc(2, 1).Weight, 9);
        }
    }
}

TEST(MouseRight, WithoutATargetOrASelectionOnlyTheMatrixIsRefreshed)
{
    struct Case {
        const char *what;
        int selected;
        QPoint at;
    };
    // Both 0 and -1 mean that no vertex is selected: 0 follows a press that picked none, -1
    // follows ClearMarks. Neither may be used as an arc's tail.
    for (const Case &c : {Case{"the selected vertex itself", 1, QPoint(100, 100)},
                          Case{"no selection", 0, QPoint(300, 100)}, Case{"cleared marks", -1, QPoint(300, 100)},
                          Case{"empty space", 1, QPoint(500, 500)}}) {
        MouseFixture f(true, false);
        f.vertexAt(100, 100);
        f.vertexAt(300, 100);
        f.doc->SelectedVertex = c.selected;
        EXPECT_TRUE(f.send(E::RightPressConstructor, c.at.x(), c.at.y()).render) << c.what;
        // count gives 0 or 1 for each vertex, so a sum of 0 means that neither has a row of
        // outgoing arcs.
        EXPECT_EQ(f.doc->AdjList.count(1) + f.doc->AdjList.count(2), 0) << c.what;
        EXPECT_EQ(f.window.snapshots, 0) << c.what;
        EXPECT_EQ(f.area.matrixRefreshes, 1) << c.what;
        EXPECT_EQ(f.window.captions, QStringList{kMatrixCaption}) << c.what;
    }
}

TEST(MouseRight, UnweightedGraphDrawsWeightOne)
{
    MouseFixture f(true, false);
    f.vertexAt(100, 100);
    f.vertexAt(300, 100);
    // Selects through real events this time. The selection outlives the release, so the right
    // press draws from vertex 2 to vertex 1.
    f.send(E::LeftPress, 300, 100);
    f.send(E::LeftRelease, 300, 100);
    f.send(E::RightPressConstructor, 100, 100);
    EXPECT_TRUE(f.doc->HasArc(2, 1));
    EXPECT_EQ(f.doc->Arc(2, 1).Weight, 1);
    EXPECT_TRUE(f.ui.prompts.isEmpty());
}

// ---- delete object

TEST(MouseDelete, DeletesTheSelectedVertexArcOrLabelAfterOneSnapshot)
{
    // Deletion carries no pointer position and acts on whatever the previous press selected, hence
    // the press and release before each one. It clears the selection, so a repeated delete cannot
    // hit another object that took over the number.
    MouseFixture f(false, true);
    f.vertexAt(100, 100);
    f.vertexAt(300, 100);
    f.vertexAt(500, 100);
    f.doc->AddArc(1, 2, false, 3);
    ASSERT_TRUE(f.doc->AddLabel(QStringLiteral("note"), 400, 400));
    f.doc->Labels[1].Width = f.doc->Labels[1].ActiveWidth = 40;
    f.doc->Labels[1].Height = f.doc->Labels[1].ActiveHeight = 15;

    f.send(E::LeftPress, 500, 100);
    f.send(E::LeftRelease, 500, 100);
    f.send(E::DeleteObject);
    EXPECT_EQ(f.doc->VertexCount, 2);
    EXPECT_EQ(f.doc->SelectedVertex, 0);
    EXPECT_EQ(f.window.snapshots, 1);

    // Vertex 3 is gone but the edge between 1 and 2 remains; its midpoint is at (200, 100).
    f.send(E::LeftPress, 200, 100);
    f.send(E::LeftRelease, 200, 100);
    f.send(E::DeleteObject);
    EXPECT_FALSE(f.doc->HasArc(1, 2));
    EXPECT_FALSE(f.doc->HasArc(2, 1)) << "both arcs of the edge";
    EXPECT_EQ(f.doc->SelectedArcFrom, 0);
    EXPECT_EQ(f.window.snapshots, 2);

    f.send(E::LeftPress, 401, 401);
    f.send(E::LeftRelease, 401, 401);
    f.send(E::DeleteObject);
    EXPECT_EQ(f.doc->LabelCount, 0);
    EXPECT_EQ(f.window.snapshots, 3);

    EXPECT_TRUE(f.send(E::DeleteObject).render);
    EXPECT_EQ(f.window.snapshots, 3) << "nothing selected, nothing deleted, no snapshot";
    // The refresh happens on all four deletions, even the last one that found nothing, whereas
    // snapshots stay at three.
    EXPECT_EQ(f.area.matrixRefreshes, 4);
    EXPECT_EQ(f.window.captions.last(), kMatrixCaption);
}

// ---- right button in path-search mode

TEST(MousePathSearch, PopupsAndFinishVertex)
{
    MouseFixture f;
    f.vertexAt(100, 100);
    f.vertexAt(300, 100);
    f.window.addingText = true;

    // Vertex 2 is under the pointer, but without a selected start vertex there is no path to
    // offer, so the free-space menu is chosen.
    MouseOutcome out = f.send(E::RightPressPathSearch, 300, 100);
    EXPECT_EQ(out.popup, MousePopup::FreeSpaceMenu) << "no start vertex yet";
    EXPECT_FALSE(out.render);
    EXPECT_FALSE(f.window.addingText);

    f.window.addingText = false;
    f.send(E::LeftPress, 100, 100);
    f.send(E::LeftRelease, 100, 100);
    // With this scroll, pointer X 260 means document X 300, which is vertex 2. The popup position
    // stays in drawing-area coordinates, without the scroll added.
    f.doc->ScrollX = 40;
    out = f.send(E::RightPressPathSearch, 260, 100);
    EXPECT_EQ(out.popup, MousePopup::PathMenu);
    EXPECT_EQ(out.popupAt, QPoint(260, 100)) << "drawing-area point; the window subtracts 4";
    EXPECT_TRUE(out.render);
    EXPECT_EQ(f.doc->FinishVertex, 2);

    // 60 + 40 = 100 hits vertex 1, which is already the start. It is still stored as the finish
    // vertex, but no menu opens.
    out = f.send(E::RightPressPathSearch, 60, 100);
    EXPECT_EQ(out.popup, MousePopup::None) << "the start vertex itself";
    EXPECT_TRUE(out.render);
    EXPECT_EQ(f.doc->FinishVertex, 1);

    // Document point (440, 400) is empty, so the finish vertex from the previous press is reset to
    // -1 and cannot be used by a later search.
    out = f.send(E::RightPressPathSearch, 400, 400);
    EXPECT_EQ(out.popup, MousePopup::FreeSpaceMenu);
    EXPECT_FALSE(out.render);
    EXPECT_EQ(f.doc->FinishVertex, -1);
    EXPECT_EQ(f.window.snapshots, 0);
}

} // namespace
