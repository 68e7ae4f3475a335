// The new-element palette: what its controls set, its first position, and where it sends its
// selection commands.

#include "dialog_test_support.h"
#include "editor/colours.h"
#include "editor/network_window.h"
#include "editor/new_element_palette.h"
#include "editor/program_settings.h"
#include "editor/zelt_form.h"
#include "fake_child.h"
#include "support/widget_harness.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QToolButton>

#include <gtest/gtest.h>

namespace zelt::test {
namespace {

// A real network window that writes down the commands it is sent.
class RecordingNetWindow : public TMDIChild {
public:
    // Keeps a reference, so the caller's vector must outlive the window.
    explicit RecordingNetWindow(std::vector<int> &commands) : commands_(commands) {}
    void ExecuteCommand(int code) override
    {
        // Written down before the command is carried out, so a command that sends another one is
        // still listed first. The real handling follows, which keeps the window's behaviour
        // unchanged.
        commands_.push_back(code);
        TMDIChild::ExecuteCommand(code);
    }

private:
    std::vector<int> &commands_;
};

class PaletteTest : public ::testing::Test {
protected:
    // The palette writes straight into the program's shared options, so each test starts from the
    // start values and leaves them behind.
    void SetUp() override { Settings().ResetToStartValues(); }
    void TearDown() override { Settings().ResetToStartValues(); }

    ScriptedMessages messages;
};

TEST_F(PaletteTest, IsAToolWindowOnTopCaptionedOptions)
{
    TFormOptionsPallete palette;
    EXPECT_EQ(palette.windowTitle(), QStringLiteral("Options"));
    EXPECT_TRUE(palette.windowFlags().testFlag(Qt::Tool));
    EXPECT_TRUE(palette.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(palette.pointNameEdit()->text(), QStringLiteral("No Name"));
    EXPECT_EQ(palette.edgeNameEdit()->text(), QStringLiteral("No Name"));
    EXPECT_EQ(palette.styleBox()->currentText(), QStringLiteral("Solid"));
    // A new palette colours points until another target button is clicked; the apply button test
    // below relies on this for its first command.
    EXPECT_EQ(palette.colourTarget(), kColourPointsCommand);
    EXPECT_EQ(palette.pointShapeButton(0)->toolTip(), QStringLiteral("Circle"));
    EXPECT_EQ(palette.applyColourButton()->toolTip(), QStringLiteral("Apply current color to selection"));
}

TEST_F(PaletteTest, ButtonsSetTheNewElementOptions)
{
    TFormOptionsPallete palette;
    palette.pointShapeButton(kShapeDiamond)->click();
    palette.edgeKindButton(7)->click(); // "Down rectangle"
    palette.pointNameEdit()->setText(QStringLiteral("Town"));
    palette.edgeNameEdit()->setText(QStringLiteral("Road"));
    palette.styleBox()->setCurrentIndex(3);
    palette.colourTargetButton(kColourAllCommand)->click();
    const OptionType &options = GlobalOptions();
    EXPECT_EQ(options.newPointShape, kShapeDiamond);
    // The button's index isn't the shape's number: button 7 stands for edge shape 9.
    EXPECT_EQ(options.newEdgeShape, 9);
    EXPECT_EQ(options.newPointName, QStringLiteral("Town"));
    EXPECT_EQ(options.newEdgeName, QStringLiteral("Road"));
    EXPECT_EQ(options.newEdgePenStyle, 3);
    EXPECT_EQ(palette.colourTarget(), kColourAllCommand);
}

TEST_F(PaletteTest, WideLinesAreSolidOnly)
{
    TFormOptionsPallete palette;
    // A style other than Solid is chosen first, so that the forced change below can be seen.
    palette.styleBox()->setCurrentIndex(2);
    palette.widthSpin()->setValue(3);
    EXPECT_EQ(palette.styleBox()->currentText(), QStringLiteral("Solid"));
    EXPECT_FALSE(palette.styleBox()->isEnabled());
    EXPECT_EQ(GlobalOptions().newEdgeWidth, 3);
    // The stored pen style must follow the box back to 0, or new wide edges would keep style 2.
    EXPECT_EQ(GlobalOptions().newEdgePenStyle, 0);
    palette.widthSpin()->setValue(1);
    EXPECT_TRUE(palette.styleBox()->isEnabled());
    // Going back to width 1 enables the box again but doesn't restore the earlier style 2.
    EXPECT_EQ(palette.styleBox()->currentText(), QStringLiteral("Solid"));
    EXPECT_EQ(GlobalOptions().newEdgeWidth, 1);
}

TEST_F(PaletteTest, ColourButtonSetsTheCurrentAndDrawingColour)
{
    TFormOptionsPallete palette;
    DialogScript script;
    script.colour = QColor(0, 128, 0);
    palette.getColourButton()->click();
    EXPECT_EQ(GlobalOptions().currentColour, FromQColor(QColor(0, 128, 0)));
    EXPECT_EQ(Settings().foregroundColor, GlobalOptions().currentColour);
    EXPECT_EQ(palette.colourShape()->colour(), GlobalOptions().currentColour);

    // With no colour to give, the script answers like a cancelled colour dialog, and the colour
    // chosen before has to stay.
    script.colour.reset();
    palette.getColourButton()->click();
    EXPECT_EQ(GlobalOptions().currentColour, FromQColor(QColor(0, 128, 0)));
    // Two dialogs were opened, so the unchanged colour comes from the cancel and not from a click
    // that did nothing.
    EXPECT_EQ(script.colourDialogs, 2);
}

TEST_F(PaletteTest, MovesToTheBottomOfTheScreenOnlyWhenFirstShown)
{
    TFormOptionsPallete palette;
    // This position must be overridden by the first show, while the same move before the second
    // show must last.
    palette.move(100, 100);
    palette.show();
    const int screenHeight = palette.screen()->geometry().height();
    // Measured with the window frame included. On a screen 1080 pixels high, a palette 200 high
    // would have its top at 880 less the gap.
    EXPECT_EQ(palette.frameGeometry().top(), screenHeight - palette.frameGeometry().height() - kPaletteBottomGap);
    palette.hide();
    palette.move(100, 100);
    palette.show();
    EXPECT_EQ(palette.frameGeometry().top(), 100);
}

TEST_F(PaletteTest, ShowHideAndColourFollowTheOptions)
{
    TZeltForm frame;
    EXPECT_FALSE(IsNewElementPaletteVisible());
    ShowNewElementPalette(true);
    EXPECT_TRUE(IsNewElementPaletteVisible());
    // The shared palette is a child of the main frame, so the frame has to exist before the
    // palette is asked for.
    EXPECT_EQ(NewElementPalette().parentWidget(), &frame);
    GlobalOptions().currentColour = 0x00FFFF;
    // The option was written directly and not through the palette's button, so the swatch has to
    // be told to read it again.
    SyncPaletteColour();
    EXPECT_EQ(NewElementPalette().colourShape()->colour(), Colour(0x00FFFF));
    ShowNewElementPalette(false);
    EXPECT_FALSE(IsNewElementPaletteVisible());
}

TEST_F(PaletteTest, ApplyButtonsActOnlyOnTheActiveNetworkWindow)
{
    // Both records are declared before the frame, so they are still there when the frame and its
    // windows are destroyed.
    std::vector<int> commands;
    ChildLog log;
    TZeltForm frame;
    frame.setFactory(WindowFactory::Network, [&commands]() -> QWidget * { return new RecordingNetWindow(commands); });
    frame.setFactory(WindowFactory::Report, [&log]() -> QWidget * {
        return new FakeChild({ChildKind::Report, QStringLiteral("report"), true, false, false, {}}, log);
    });
    TFormOptionsPallete &palette = NewElementPalette();

    frame.FileNewItemClick();
    ASSERT_NE(ActiveNetWindow(), nullptr);
    ASSERT_EQ(frame.activeChild(), ActiveNetWindow());
    // Drops whatever was recorded while the window was opened, so that only the palette's commands
    // are compared.
    commands.clear();
    palette.applyColourButton()->click();
    palette.colourTargetButton(kColourEdgesCommand)->click();
    palette.applyColourButton()->click();
    palette.colourTargetButton(kColourAllCommand)->click();
    palette.applyColourButton()->click();
    palette.applyShapeButton()->click();
    // The colour command depends on the target: 29 for points, which is the first choice, 31 for
    // edges and 32 for all. The shape button sends 30 whatever the target is.
    EXPECT_EQ(commands, (std::vector<int>{29, 31, 32, 30}));

    // In front of a report window the last network window is not the active child: nothing.
    frame.OpenFile(QStringLiteral("notes.txt"));
    ASSERT_NE(frame.activeChild(), ActiveNetWindow());
    commands.clear();
    palette.applyColourButton()->click();
    palette.applyShapeButton()->click();
    EXPECT_TRUE(commands.empty());
    // The report window in front must not receive the commands in the network window's place.
    EXPECT_TRUE(log.commands.empty());
}

} // namespace
} // namespace zelt::test
