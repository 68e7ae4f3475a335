// The colour window: which palette entry a click picks, the RGB dialog and what reaches the owner.

#include "framework/string_table.h"
#include "framework/windows/col_win.h"
#include "support/scripted_interaction.h"

#include <QTest>

#include <gtest/gtest.h>

namespace kest {
namespace {

// Clicks a colour picker bound to an owner window and checks what comes back. A click at a cell
// position goes to the picker's central widget. A picked entry is written into the owner's item
// through the pointer given to editItem and announced with ColorChanged. RGB values applied in the
// dialog land in the owner's palette under that entry. The item must be bound and the window sized
// before the grid steps are read, because the click positions are built from those steps.
class OwnerWin : public TPreWin {
public:
    OwnerWin() : TPreWin(nullptr, QStringLiteral("owner")) {}
    void ColorChanged(int notify) override { notices.push_back(notify); }
    std::vector<int> notices;
};

constexpr int Notify = 7;
constexpr int Item = 2;

class ColourWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The starting entry 19 is none of the entries the tests pick, so a click that does
        // nothing differs from one that works.
        owner.colorItems[Item].index = 19;
        colours = std::make_unique<TColWin>(&owner, 84);
        colours->editItem(84, &owner.colorItems[Item].index, Notify);
        colours->show();
        // Adds the difference between the wanted and the present central widget to the window
        // size, so that the widget itself, not the window around it, becomes 160 by 280.
        colours->resize(colours->size() + (QSize(160, 280) - colours->centralWidget()->size()));
        QCoreApplication::processEvents();
        sx = colours->gridStepX();
        sy = colours->gridStepY();
    }
    // The centre of a cell; row 0 begins two steps down. With steps of 20, cell(3, 4) is the point
    // (70, 130), and row -1 still gives a point above the grid.
    QPoint cell(int column, int row) const { return {column * sx + sx / 2, (row + 2) * sy + sy / 2}; }
    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(colours->centralWidget(), button, Qt::NoModifier, at);
    }
    TEditRGBDlg &rgb() { return *colours->rgbDialog(); }

    test::ScriptedInteraction seam;
    OwnerWin owner;
    // Declared after owner, so it is destroyed first, while the window it points to still exists.
    std::unique_ptr<TColWin> colours;
    int sx = 0;
    int sy = 0;
};

TEST_F(ColourWindowTest, ClickTablePicksEntries)
{
    ASSERT_EQ(sx, 20);
    ASSERT_EQ(sy, 20);
    struct Case {
        int column, row, entry; // entry -1: nothing happens
    };
    // From row 1 on, the entry is (row - 1) * 6 + column, so column 3 of row 4 gives 3 * 6 + 3 =
    // 21. In row 0 column 1 gives entry 0 and column 2 nothing.
    const Case cases[] = {{1, 1, 1},  {6, 1, 6},  {1, 10, 55}, {6, 10, 60}, {3, 4, 21}, {1, 0, 0},
                          {2, 0, -1}, {0, 3, -1}, {7, 3, -1},  {3, 11, -1}, {3, -1, -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << "," << c.row);
        owner.colorItems[Item].index = 19;
        owner.notices.clear();
        click(cell(c.column, c.row));
        if (c.entry < 0) {
            EXPECT_EQ(owner.colorItems[Item].index, 19);
            EXPECT_TRUE(owner.notices.empty());
        } else {
            EXPECT_EQ(owner.colorItems[Item].index, c.entry);
            EXPECT_EQ(owner.notices, std::vector<int>{Notify});
        }
    }
}

TEST_F(ColourWindowTest, BlackBoxHidesTheRgbDialogOtherEntriesShowIt)
{
    click(cell(1, 1 + 0) + QPoint(4 * sx, 0)); // entry 5
    ASSERT_TRUE(rgb().isVisible());
    EXPECT_EQ(rgb().controlText(FirstEditId), QStringLiteral("0"));
    EXPECT_EQ(rgb().controlText(FirstEditId + 1), QStringLiteral("191"));
    EXPECT_EQ(rgb().controlText(FirstEditId + 2), QStringLiteral("63"));
    click(cell(1, 0));
    EXPECT_EQ(owner.colorItems[Item].index, 0);
    EXPECT_FALSE(rgb().isVisible());

    // The right button on the edited box opens the dialog, except for black and white.
    click(QPoint(3 * sx + 2, sy + 2), Qt::RightButton);
    EXPECT_FALSE(rgb().isVisible());
    click(cell(2, 2));
    // The left click has already shown the dialog, so it is hidden here to prove that the right
    // click opens it.
    rgb().hide();
    click(QPoint(3 * sx + 2, sy + 2), Qt::RightButton);
    EXPECT_TRUE(rgb().isVisible());
}

TEST_F(ColourWindowTest, AppliedRgbReachesTheOwnersPalette)
{
    click(cell(3, 4)); // entry 21
    owner.notices.clear();
    rgb().setControlText(FirstEditId, QStringLiteral("255"));
    rgb().setControlText(FirstEditId + 1, QStringLiteral("128"));
    rgb().setControlText(FirstEditId + 2, QStringLiteral("0"));
    rgb().press(TEditRGBDlg::ApplyButtonId);
    EXPECT_EQ(owner.palette[21], Rgb(255, 128, 0));
    EXPECT_EQ(owner.PaletteColor(owner.colorItems[Item].index), QColor(255, 128, 0));
    EXPECT_EQ(owner.notices, std::vector<int>{Notify});
    EXPECT_TRUE(rgb().isVisible());
    EXPECT_TRUE(seam.boxes.empty());

    // The picker shows the new colour in the edited box.
    const QImage shown = colours->centralWidget()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(4 * sx, sy + sy / 2), QColor(255, 128, 0));
    EXPECT_EQ(shown.pixelColor(cell(3, 4)), QColor(255, 128, 0));

    rgb().press(TEditRGBDlg::CloseButtonId);
    EXPECT_FALSE(rgb().isVisible());
}

TEST_F(ColourWindowTest, OutOfRangeRgbShows17AndKeepsTheDialog)
{
    click(cell(3, 4));
    const ColorRef before = owner.palette[21];
    owner.notices.clear();
    // The nearest values outside 0 to 255 on either side. The boxes are cleared in each round, so
    // exactly one failure is expected per value.
    for (const char *bad : {"256", "-1"}) {
        seam.boxes.clear();
        rgb().setControlText(FirstEditId, QString::fromLatin1(bad));
        rgb().press(TEditRGBDlg::ApplyButtonId);
        ASSERT_EQ(seam.failureTexts().size(), 1u);
        EXPECT_EQ(seam.failureTexts()[0], FailureText(17));
        EXPECT_TRUE(rgb().isVisible());
        EXPECT_EQ(owner.palette[21], before);
    }
    EXPECT_TRUE(owner.notices.empty());
    rgb().press(IdOk);
    EXPECT_TRUE(rgb().isVisible());
}

TEST_F(ColourWindowTest, CloseCommandHidesWindowAndDialog)
{
    click(cell(2, 2));
    ASSERT_TRUE(rgb().isVisible());
    EXPECT_TRUE(colours->triggerCommand(Cmd::Close));
    EXPECT_FALSE(colours->isVisible());
    EXPECT_FALSE(rgb().isVisible());
    EXPECT_EQ(colours->windowTitle(), QStringLiteral("цвета"));
}

} // namespace
} // namespace kest
