// Geometry of the Window menu's tilings and icon arrangement, and the tiling applied to windows.

#include "editor/window_arrangement.h"
#include "editor/zelt_form.h"
#include "fake_child.h"
#include "support/widget_harness.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

namespace zelt::test {
namespace {

// Checks the tiling and icon layouts first as plain calculations on sizes, then through the menu
// of a real frame. The frame test takes TileRects() as its reference, so the exact numbers are
// settled by the table here and the menu test shows that the windows really receive them.
TEST(TileRectsTest, EqualStripsFillTheArea)
{
    struct Case {
        QSize area;
        int count;
        // Horizontal stacks full-width strips from top to bottom; Vertical sets full-height strips
        // side by side.
        Qt::Orientation strips;
        std::vector<QRect> expected;
    };
    // A strip gets the whole quotient and the last one takes the remainder: 200 / 3 gives 66, 66
    // and 68, and 10 / 4 gives 2, 2, 2 and 4. No windows or an empty area give an empty list.
    const Case cases[] = {
        {{300, 200}, 1, Qt::Horizontal, {{0, 0, 300, 200}}},
        {{300, 200}, 2, Qt::Horizontal, {{0, 0, 300, 100}, {0, 100, 300, 100}}},
        {{300, 200}, 3, Qt::Horizontal, {{0, 0, 300, 66}, {0, 66, 300, 66}, {0, 132, 300, 68}}},
        {{300, 200}, 3, Qt::Vertical, {{0, 0, 100, 200}, {100, 0, 100, 200}, {200, 0, 100, 200}}},
        {{10, 200}, 4, Qt::Vertical, {{0, 0, 2, 200}, {2, 0, 2, 200}, {4, 0, 2, 200}, {6, 0, 4, 200}}},
        {{300, 200}, 0, Qt::Vertical, {}},
        {{0, 0}, 2, Qt::Vertical, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TileRects(c.area, c.count, c.strips), c.expected) << c.count << " in " << c.area.width();
}

TEST(TileRectsTest, MoreWindowsThanPixelsStayInsideTheArea)
{
    // Five strips in 3 pixels would have a quotient of 0, so strips must keep a width of 1 and may
    // share positions.
    const QRect area(0, 0, 3, 50);
    for (const QRect &rect : TileRects(area.size(), 5, Qt::Vertical)) {
        EXPECT_TRUE(area.contains(rect.topLeft()));
        EXPECT_GE(rect.width(), 1);
    }
}

TEST(IconPositionsTest, RowsFillFromTheBottomLeft)
{
    // 350 / 160 leaves room for 2 columns, and rows start at 400 - 30 = 370 and climb by 30. An
    // area narrower than one icon still gets one column.
    const std::vector<QPoint> positions = IconPositions({350, 400}, {160, 30}, 5);
    EXPECT_EQ(positions, (std::vector<QPoint>{{0, 370}, {160, 370}, {0, 340}, {160, 340}, {0, 310}}));
    EXPECT_EQ(IconPositions({100, 400}, {160, 30}, 2), (std::vector<QPoint>{{0, 370}, {0, 340}}));
    EXPECT_TRUE(IconPositions({100, 400}, {160, 30}, 0).empty());
}

TEST(WindowMenuTest, TilingsGiveTheVisibleWindowsEqualStrips)
{
    ScriptedMessages messages;
    ChildLog log;
    TZeltForm frame;
    frame.setFactory(WindowFactory::Network, [&log] {
        return new FakeChild({ChildKind::Network, QStringLiteral("net"), true, false, false, {}}, log);
    });
    frame.resize(800, 600);
    frame.show();
    for (int i = 0; i < 3; ++i)
        frame.OpenFile(QStringLiteral("%1.net").arg(i));
    const QSize area = frame.mdiArea()->viewport()->size();

    ASSERT_TRUE(TriggerMenuAction(&frame, QStringLiteral("Window > Tile Vertically")));
    // Creation order keeps window i paired with strip i, whichever window is active.
    const QList<QMdiSubWindow *> windows = frame.mdiArea()->subWindowList(QMdiArea::CreationOrder);
    std::vector<QRect> placed;
    for (QMdiSubWindow *window : windows)
        placed.push_back(window->geometry());
    EXPECT_EQ(placed, TileRects(area, 3, Qt::Vertical));

    ASSERT_TRUE(TriggerMenuAction(&frame, QStringLiteral("Window > Tile Horizontally")));
    placed.clear();
    for (QMdiSubWindow *window : windows)
        placed.push_back(window->geometry());
    EXPECT_EQ(placed, TileRects(area, 3, Qt::Horizontal));

    windows[0]->showMinimized();
    windows[2]->showMinimized();
    ASSERT_TRUE(TriggerMenuAction(&frame, QStringLiteral("Window > Arrange Icons")));
    EXPECT_EQ(windows[0]->y(), windows[2]->y());
    // QRect::bottom() is y + height - 1, so an icon resting on the lower edge ends at area height
    // - 1.
    EXPECT_EQ(windows[0]->geometry().bottom(), area.height() - 1);
    EXPECT_LT(windows[0]->x(), windows[2]->x());

    EXPECT_TRUE(TriggerMenuAction(&frame, QStringLiteral("Window > Cascade")));
    EXPECT_TRUE(messages.messages().empty());
}

} // namespace
} // namespace zelt::test
