// The point attributes dialog driven through its controls.

#include "dialog_test_support.h"
#include "editor/colours.h"
#include "editor/comma_text.h"
#include "editor/edge_attributes_dialog.h"
#include "editor/point_attributes_dialog.h"
#include "editor/point_images.h"
#include "editor/zelt_form.h"
#include "model/network_ops.h"
#include "support/widget_harness.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include <gtest/gtest.h>

namespace zelt::test {
namespace {

// Works the dialog's controls while it is shown and then checks the record it hands back. run()
// loads `point` and `network` into the dialog, installs the test's actions and returns the
// dialog's result, so changes to either record must be made before the call. A test that reopens
// saved values first copies dialog.point() back into `point`. The messages and script members
// catch the message boxes and colour dialogs that would otherwise wait for a user. Two tests stand
// outside the fixture: one for parsing weights, one for the shared dialog instances.
class PointDialogTest : public ::testing::Test {
protected:
    PointDialogTest()
    {
        // The defaults go in first, and the fields below then replace some of them.
        InitPointAttr(point);
        point.name = QStringLiteral("Alpha");
        point.weight = 2.5;
        point.x = 35;
        point.y = 120;
        point.colour = 0x0000FF;
        // This radius belongs to the network's options, which the dialog shows as long as the
        // point has none of its own.
        network.radius = 12;
    }

    // Fills the dialog and runs it; `work` acts while it is shown.
    int run(std::function<void()> work, bool simulation = false)
    {
        dialog.setData(point, network, 4, simulation);
        // The wrapper holds `work` by reference, which is good only until run() returns, so each
        // run installs its own.
        script.setWork([&](QDialog &) { work(); });
        return dialog.Execute();
    }

    // Members are destroyed in reverse order, so the messages and the script are there before the
    // dialog and outlive it.
    ScriptedMessages messages;
    DialogScript script;
    TPointFormDlg dialog;
    tPointRecAttr point;
    TVisualPointOptions network;
};

TEST(PointWeightTest, NumbersWithinTheMagnitudeAreAccepted)
{
    // The limit itself belongs to the range: 1E38 passes and 2E38 does not, with either sign.
    // 1e400 does not fit a double and is refused instead of becoming infinity. Spaces around a
    // number are allowed, but an empty text is not read as 0.
    ExpectWeights(ParsePointWeight, {
        {"-5", -5.0},       {" 12.5 ", 12.5},  {"1E38", 1.0E38},    {"-1.0E38", -1.0E38}, {"0", 0.0},
        {"abc", std::nullopt}, {"2E38", std::nullopt}, {"-2E38", std::nullopt}, {"", std::nullopt},
        {"1e400", std::nullopt},
    });
}

TEST_F(PointDialogTest, OpensWithThePointsValues)
{
    // This shape makes the spin box's caption speak of priority, while the value still comes from
    // the tokens field.
    point.shape = kShapeTransH;
    point.tokens = 7;
    // The lines are packed into one comma-separated string. The comma inside the second line shows
    // that it is quoted and does not split the line in two.
    point.description = ToCommaText({QStringLiteral("first line"), QStringLiteral("second, with comma")});
    run([&] {
        EXPECT_EQ(dialog.weightEdit()->text(), QStringLiteral("2.5"));
        // Loading a value must not count as an edit by the user.
        EXPECT_FALSE(dialog.weightEdit()->isModified());
        EXPECT_EQ(dialog.nameEdit()->text(), QStringLiteral("Alpha"));
        EXPECT_EQ(dialog.numberLabel()->text(), QStringLiteral("4"));
        EXPECT_TRUE(dialog.shapeButton(kShapeTransH)->isChecked());
        EXPECT_EQ(dialog.tokensLabel()->text(), kPriorityCaption);
        EXPECT_EQ(dialog.tokensSpin()->value(), 7);
        EXPECT_EQ(dialog.descriptionMemo()->toPlainText(), QStringLiteral("first line\nsecond, with comma"));
        // Without own options the network's radius shows, and the custom controls are off.
        EXPECT_FALSE(dialog.customOptionsBox()->isChecked());
        EXPECT_EQ(dialog.radiusSpin()->value(), 12);
        EXPECT_FALSE(dialog.radiusSpin()->isEnabled());
        EXPECT_EQ(dialog.currentImageIndex(), -1);
    });
}

TEST_F(PointDialogTest, OkStoresTheEditedRecord)
{
    // This is the answer the scripted colour dialog will give, so it is set before the button is
    // clicked.
    script.colour = QColor(0, 128, 0);
    const int result = run([&] {
        dialog.nameEdit()->setText(QStringLiteral("Beta"));
        TypeInto(dialog.weightEdit(), QStringLiteral("-5"));
        dialog.shapeButton(kShapeDiamond)->click();
        dialog.tokensSpin()->setValue(9);
        dialog.colourButton()->click();
        // The empty line and the quotation marks are the hard cases for the packed description:
        // both must come back unchanged.
        dialog.descriptionMemo()->setPlainText(QStringLiteral("a\n\nb \"c\""));
        dialog.okButton()->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(script.colourDialogs, 1);
    const tPointRecAttr &edited = dialog.point();
    EXPECT_EQ(edited.name, QStringLiteral("Beta"));
    EXPECT_EQ(edited.weight, -5.0);
    EXPECT_EQ(edited.shape, kShapeDiamond);
    EXPECT_EQ(edited.tokens, 9);
    EXPECT_EQ(edited.colour, FromQColor(QColor(0, 128, 0)));
    // The old swatch goes on showing the colour the point was loaded with, even after a new one is
    // picked.
    EXPECT_EQ(dialog.oldColourSwatch()->colour(), Colour(0x0000FF));
    EXPECT_EQ(FromCommaText(edited.description),
              (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b \"c\"")}));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(PointDialogTest, RefusedWeightsKeepTheDialogOpen)
{
    // One text is no number at all, the other is a number beyond the limit; both lead to the same
    // message.
    for (const QString &bad : {QStringLiteral("abc"), QStringLiteral("2E38")}) {
        messages.clear();
        const int result = run([&] {
            TypeInto(dialog.weightEdit(), bad);
            dialog.okButton()->click();
            EXPECT_TRUE(dialog.isVisible()) << bad.toStdString();
            // The refused OK has not accepted the dialog, so its result is still the starting one.
            // The same run then goes on to a good weight.
            EXPECT_EQ(dialog.result(), QDialog::Rejected);
            // The bad text is left selected, so the next typing replaces it.
            EXPECT_EQ(dialog.weightEdit()->selectedText(), bad);
            TypeInto(dialog.weightEdit(), QStringLiteral("7"));
            dialog.okButton()->click();
        });
        EXPECT_EQ(result, QDialog::Accepted);
        EXPECT_EQ(dialog.point().weight, 7.0);
        EXPECT_EQ(messages.texts(), QStringList{kBadWeightText});
    }
}

TEST_F(PointDialogTest, CancelChangesNothingAndIsRemembered)
{
    const int result = run([&] {
        // The weight is bad on purpose: Cancel must close the dialog without checking it or
        // showing a message.
        TypeInto(dialog.weightEdit(), QStringLiteral("abc"));
        dialog.cancelButton()->click();
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_TRUE(dialog.cancelled());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(PointDialogTest, EscapeCountsAsCancel)
{
    // Escape reaches the dialog without a click on the Cancel button, yet must set the same flag.
    const int result = run([&] { PressKey(&dialog, Qt::Key_Escape); });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_TRUE(dialog.cancelled());
}

TEST_F(PointDialogTest, LeavingTheWeightEditChecksItUnlessGoingToCancel)
{
    run([&] {
        // Focus moves only take effect in the active window, so the dialog is activated before the
        // edit gets the focus.
        QApplication::setActiveWindow(&dialog);
        dialog.weightEdit()->setFocus(Qt::OtherFocusReason);
        TypeInto(dialog.weightEdit(), QStringLiteral("abc"));
        // Going to Cancel is the one exit here that skips the check, so the bad text raises no
        // message.
        dialog.cancelButton()->setFocus(Qt::MouseFocusReason);
        EXPECT_TRUE(messages.texts().isEmpty());

        dialog.weightEdit()->setFocus(Qt::OtherFocusReason);
        // Going to any other control is checked: the message appears once and the focus returns to
        // the weight edit.
        dialog.nameEdit()->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(messages.texts(), QStringList{kBadWeightText});
        EXPECT_EQ(QApplication::focusWidget(), dialog.weightEdit());

        TypeInto(dialog.weightEdit(), QStringLiteral("3.25"));
        dialog.nameEdit()->setFocus(Qt::TabFocusReason);
        // A weight that passes the check clears the modified flag.
        EXPECT_FALSE(dialog.weightEdit()->isModified());
        dialog.okButton()->click();
    });
    EXPECT_EQ(dialog.point().weight, 3.25);
    EXPECT_EQ(messages.texts().size(), 1);
}

TEST_F(PointDialogTest, ShapeButtonsRelabelTheTokensSpin)
{
    run([&] {
        dialog.shapeButton(kShapeTransH)->click();
        // The caption is spelled out here and compared with the constant below, so a changed
        // wording of kPriorityCaption fails the test.
        EXPECT_EQ(dialog.tokensLabel()->text(), QStringLiteral("Приоритет : "));
        dialog.shapeButton(kShapeTransV)->click();
        EXPECT_EQ(dialog.tokensLabel()->text(), kPriorityCaption);
        dialog.shapeButton(kShapeTriangleUp)->click();
        EXPECT_EQ(dialog.tokensLabel()->text(), QStringLiteral("Фишки : "));
        dialog.okButton()->click();
    });
    EXPECT_EQ(dialog.point().shape, kShapeTriangleUp);
}

TEST_F(PointDialogTest, RoundSquareIsOffDuringManualSimulation)
{
    run([&] { EXPECT_FALSE(dialog.shapeButton(kShapeRoundSquare)->isEnabled()); }, true);
    // The second run uses the same dialog, which shows that the button comes back when simulation
    // is off.
    run([&] { EXPECT_TRUE(dialog.shapeButton(kShapeRoundSquare)->isEnabled()); }, false);
}

TEST_F(PointDialogTest, ShowNumberClearsAndDisablesFill)
{
    // Without own options the custom controls are disabled and the clicks below would do nothing.
    point.ownOptions = 1;
    // Fill is available only while the border is shown and the number is not, so this is the state
    // in which it can start ticked.
    point.visual.showNumber = 0;
    point.visual.showBorder = 1;
    point.visual.fillByColour = 1;
    run([&] {
        ASSERT_TRUE(dialog.fillBox()->isEnabled());
        ASSERT_TRUE(dialog.fillBox()->isChecked());
        dialog.showNumberBox()->click();
        EXPECT_FALSE(dialog.fillBox()->isChecked());
        EXPECT_FALSE(dialog.fillBox()->isEnabled());
        // Hiding the number again makes fill available but does not tick it, which is why the
        // stored value ends as 0.
        dialog.showNumberBox()->click();
        EXPECT_TRUE(dialog.fillBox()->isEnabled());
        dialog.okButton()->click();
    });
    EXPECT_EQ(dialog.point().visual.showNumber, 0);
    EXPECT_EQ(dialog.point().visual.fillByColour, 0);
}

TEST_F(PointDialogTest, UncheckingShowBorderClearsFillAndDoubleBorder)
{
    point.ownOptions = 1;
    point.visual.showNumber = 0;
    point.visual.fillByColour = 1;
    point.visual.doubleBorder = 1;
    run([&] {
        ASSERT_TRUE(dialog.doubleBorderBox()->isChecked());
        // The border starts shown by the defaults of InitPointAttr, so this click hides it. Fill
        // and double border depend on it and are both cleared and disabled.
        dialog.showBorderBox()->click();
        EXPECT_FALSE(dialog.fillBox()->isChecked());
        EXPECT_FALSE(dialog.doubleBorderBox()->isChecked());
        EXPECT_FALSE(dialog.fillBox()->isEnabled());
        EXPECT_FALSE(dialog.doubleBorderBox()->isEnabled());
        // Showing the border again enables the two boxes but leaves them unticked, so only
        // showBorder is stored as 1.
        dialog.showBorderBox()->click();
        EXPECT_TRUE(dialog.doubleBorderBox()->isEnabled());
        EXPECT_TRUE(dialog.fillBox()->isEnabled());
        dialog.okButton()->click();
    });
    const TVisualPointOptions &own = dialog.point().visual;
    EXPECT_EQ(own.showBorder, 1);
    EXPECT_EQ(own.fillByColour, 0);
    EXPECT_EQ(own.doubleBorder, 0);
}

TEST_F(PointDialogTest, CustomOptionsStartFromTheNetworksAndCanBeTurnedOff)
{
    run([&] {
        dialog.customOptionsBox()->click();
        EXPECT_TRUE(dialog.radiusSpin()->isEnabled());
        dialog.radiusSpin()->setValue(18);
        dialog.okButton()->click();
    });
    EXPECT_EQ(dialog.point().ownOptions, 1);
    EXPECT_EQ(dialog.point().visual.radius, 18);

    // The stored record becomes the input of the next run, as when a user reopens a saved point.
    point = dialog.point();
    run([&] {
        EXPECT_TRUE(dialog.customOptionsBox()->isChecked());
        EXPECT_EQ(dialog.radiusSpin()->value(), 18);
        dialog.customOptionsBox()->click();
        EXPECT_FALSE(dialog.radiusSpin()->isEnabled());
        dialog.okButton()->click();
    });
    EXPECT_EQ(dialog.point().ownOptions, 0);
}

TEST_F(PointDialogTest, ImageSpinStaysWithinTheListAndUseImageOffGives255)
{
    const int count = PointImages().count();
    // The test ends on index count - 2, which is a valid image only if there are at least two.
    ASSERT_GE(count, 2);
    point.ownOptions = 1;
    run([&] {
        dialog.useImageBox()->click();
        // Ticking the box alone picks no image; -1 stands for none until the first step up.
        EXPECT_EQ(dialog.currentImageIndex(), -1);
        dialog.imageUpButton()->click();
        EXPECT_EQ(dialog.currentImageIndex(), 0);
        // Stepping down stops at 0 and does not go back to -1.
        dialog.imageDownButton()->click();
        EXPECT_EQ(dialog.currentImageIndex(), 0);
        // More clicks than there are images must stop at the last one. With 5 images, 8 clicks
        // from index 0 end at 4, and one step down stores 3.
        for (int i = 0; i < count + 3; ++i)
            dialog.imageUpButton()->click();
        EXPECT_EQ(dialog.currentImageIndex(), count - 1);
        dialog.imageDownButton()->click();
        dialog.okButton()->click();
    });
    EXPECT_EQ(dialog.point().visual.useImage, 1);
    EXPECT_EQ(dialog.point().visual.imageIndex, count - 2);

    point = dialog.point();
    run([&] {
        EXPECT_TRUE(dialog.useImageBox()->isChecked());
        EXPECT_EQ(dialog.currentImageIndex(), count - 2);
        EXPECT_FALSE(dialog.imagePreview()->pixmap().isNull());
        dialog.useImageBox()->click();
        EXPECT_EQ(dialog.currentImageIndex(), -1);
        dialog.okButton()->click();
    });
    EXPECT_EQ(dialog.point().visual.useImage, 0);
    // No image is -1 in the dialog but 255 in the stored record.
    EXPECT_EQ(dialog.point().visual.imageIndex, 255);
}

TEST_F(PointDialogTest, HelpButtonOpensThePointPage)
{
    // This object collects the topics asked for, so it must exist before the button is clicked.
    HelpTopics help;
    run([&] { dialog.helpButton()->click(); });
    EXPECT_EQ(help.topics, QStringList{QStringLiteral("Ystanovutq_atrubytw")});
}

TEST_F(PointDialogTest, NameLimitIsRaisedByTheWindow)
{
    // The limit has to be raised before run() loads the name, so that all 70 characters fit and
    // come back.
    dialog.setNameLimit(80);
    point.name = QString(70, QLatin1Char('n'));
    run([&] { dialog.okButton()->click(); });
    EXPECT_EQ(dialog.point().name.size(), 70);
}

TEST(AttributeDialogInstanceTest, AreMadeOnceReusedAndOwnedByTheFrame)
{
    // The frame must exist before the first call of PointFormDlg or EdgeFormDlg, since both
    // dialogs become its children. Qt deletes children with their parent, so the pointers below
    // are good only while the frame lives.
    TZeltForm frame;
    TPointFormDlg *point = &PointFormDlg();
    EXPECT_EQ(&PointFormDlg(), point);
    EXPECT_EQ(point->parentWidget(), &frame);
    EXPECT_EQ(point->windowTitle(), QStringLiteral("Point Attributes"));
    TEdgeFormDlg *edge = &EdgeFormDlg();
    EXPECT_EQ(&EdgeFormDlg(), edge);
    EXPECT_EQ(edge->parentWidget(), &frame);
    EXPECT_EQ(edge->windowTitle(), QStringLiteral("Edge Attributes"));
}

} // namespace
} // namespace zelt::test
