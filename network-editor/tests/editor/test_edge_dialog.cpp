// The edge attributes dialog driven through its controls.

#include "dialog_test_support.h"
#include "editor/colours.h"
#include "editor/comma_text.h"
#include "editor/edge_attributes_dialog.h"
#include "model/network_ops.h"
#include "support/widget_harness.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace zelt::test {
namespace {

// Runs the real dialog modally on the arc from A (1) to B (2) while a script acts as the user. The
// two arcs differ in name, weight and colour, so a mix-up of directions shows in any of these
// fields. A test may change an arc before calling run().
class EdgeDialogTest : public ::testing::Test {
protected:
    EdgeDialogTest()
    {
        InitEdgeAttr(forward);
        forward.name = QStringLiteral("Road");
        forward.weight = 4.0;
        forward.colour = 0xFF0000;
        InitEdgeAttr(backward);
        backward.name = QStringLiteral("Back road");
        backward.weight = 6.0;
        backward.colour = 0x00FF00;
    }

    // Loads the dialog afresh from the current value of forward, performs work while the dialog is
    // open and returns its result code. Without a reverse arc the Reverse button stays hidden. The
    // dialog object is the same for all runs of a test, so state that setData() does not replace
    // carries over.
    int run(std::function<void()> work, std::optional<TEdgeRecAttr> reverse = std::nullopt)
    {
        dialog.setData(1, 2, QStringLiteral("A"), QStringLiteral("B"), forward, reverse);
        // The script is handed over before Execute(), which does not return until the dialog
        // closes; work is held by reference and is still alive for that whole time.
        script.setWork([&](QDialog &) { work(); });
        return dialog.Execute();
    }

    ScriptedMessages messages;
    DialogScript script;
    TEdgeFormDlg dialog;
    TEdgeRecAttr forward;
    TEdgeRecAttr backward;
};

TEST(EdgeWeightTest, WeightsFromZeroToTheNoPathValueAreAccepted)
{
    // Zero and 1.0E38 are the two accepted ends, and 1.7E38 is already too large. Blanks around a
    // number are ignored, while an empty text is refused and not read as zero.
    ExpectWeights(ParseEdgeWeight, {
        {"0", 0.0},          {"1.0E38", 1.0E38},   {" 3.5 ", 3.5},       {"-1", std::nullopt},
        {"x", std::nullopt}, {"2E38", std::nullopt}, {"1.7E38", std::nullopt}, {"", std::nullopt},
    });
}

TEST_F(EdgeDialogTest, OpensWithTheArcsValues)
{
    // A description is stored as comma text, one item a line. The comma inside "x, y" checks that
    // the line comes back as one and is not split in two.
    forward.description = ToCommaText({QStringLiteral("x, y")});
    forward.shape = 6;
    run([&] {
        EXPECT_EQ(dialog.fromLabel()->text(), QStringLiteral("A (1)"));
        EXPECT_EQ(dialog.toLabel()->text(), QStringLiteral("B (2)"));
        EXPECT_EQ(dialog.weightEdit()->text(), QStringLiteral("4"));
        EXPECT_EQ(dialog.nameEdit()->text(), QStringLiteral("Road"));
        EXPECT_EQ(dialog.descriptionMemo()->toPlainText(), QStringLiteral("x, y"));
        EXPECT_EQ(dialog.checkedKind(), 6);
        EXPECT_FALSE(dialog.reverseButton()->isVisible());
    });
}

TEST_F(EdgeDialogTest, RefusedWeightsKeepTheDialogOpenAndLimitsAreAccepted)
{
    for (const QString &good : {QStringLiteral("0"), QStringLiteral("1.0E38")}) {
        // The list is emptied for each limit, so the count of three below belongs to this round
        // alone.
        messages.clear();
        const int result = run([&] {
            for (const QString &bad : {QStringLiteral("-1"), QStringLiteral("x"), QStringLiteral("2E38")}) {
                TypeInto(dialog.weightEdit(), bad);
                dialog.okButton()->click();
                EXPECT_TRUE(dialog.isVisible()) << bad.toStdString();
                // The refused text is left selected, so the next typing replaces it.
                EXPECT_EQ(dialog.weightEdit()->selectedText(), bad);
            }
            TypeInto(dialog.weightEdit(), good);
            dialog.okButton()->click();
        });
        EXPECT_EQ(result, QDialog::Accepted);
        EXPECT_EQ(dialog.attributes().weight, good == QStringLiteral("0") ? 0.0 : 1.0E38);
        // One message for each of the three refused weights; the accepted one adds none.
        EXPECT_EQ(messages.texts(), QStringList(3, kBadWeightText));
    }
}

TEST_F(EdgeDialogTest, WideLinesAreSolidOnly)
{
    forward.penStyle = 2;
    run([&] {
        EXPECT_EQ(dialog.styleBox()->currentIndex(), 2);
        EXPECT_TRUE(dialog.styleBox()->isEnabled());
        // A width above 1 forces the style to Solid and locks the box, whatever style the arc had.
        dialog.widthSpin()->setValue(3);
        EXPECT_EQ(dialog.styleBox()->currentText(), QStringLiteral("Solid"));
        EXPECT_FALSE(dialog.styleBox()->isEnabled());
        dialog.widthSpin()->setValue(1);
        EXPECT_TRUE(dialog.styleBox()->isEnabled());
        // Going back to width 1 unlocks the box but does not bring back style 2, so the arc is
        // saved with style 0.
        EXPECT_EQ(dialog.styleBox()->currentText(), QStringLiteral("Solid"));
        dialog.okButton()->click();
    });
    EXPECT_EQ(dialog.attributes().width, 1);
    EXPECT_EQ(dialog.attributes().penStyle, 0);
}

TEST_F(EdgeDialogTest, WidthsAboveFiveShowAsOneAndSolid)
{
    // A width of 7 is outside what the dialog shows, so the controls fall back to 1 and Solid
    // although the arc holds 7 and 3.
    forward.width = 7;
    forward.penStyle = 3;
    run([&] {
        EXPECT_EQ(dialog.widthSpin()->value(), 1);
        EXPECT_EQ(dialog.styleBox()->currentIndex(), 0);
        dialog.okButton()->click();
    });
    // Nothing the user did not touch is rewritten.
    EXPECT_EQ(dialog.attributes().width, 7);
    EXPECT_EQ(dialog.attributes().penStyle, 3);
}

TEST_F(EdgeDialogTest, KindWithoutAButtonIsKeptUnlessAnotherIsClicked)
{
    // This run leaves button 5 checked in the shared dialog, which the next run relies on.
    forward.shape = 5;
    run([&] { dialog.okButton()->click(); });
    forward.shape = 2;
    run([&] {
        // Shape 2 has no button, so the check left by the previous run stays. It is not taken for
        // a choice: OK returns shape 2.
        EXPECT_EQ(dialog.checkedKind(), 5);
        dialog.okButton()->click();
    });
    EXPECT_EQ(dialog.attributes().shape, 2);
    run([&] {
        // Button 5 is already checked, yet the click counts as a choice. Button indices are not
        // shape numbers: this one stores shape 7.
        dialog.kindButton(5)->click(); // "Rectangle Up"
        dialog.okButton()->click();
    });
    EXPECT_EQ(dialog.attributes().shape, 7);
    forward.shape = 12;
    run([&] { EXPECT_EQ(dialog.checkedKind(), 0); });
}

TEST_F(EdgeDialogTest, ReverseEdgeKeepsTheEditsOfBothArcs)
{
    const int result = run(
        [&] {
            // A failed ASSERT leaves this lambda and not the test, so the checks after run() are
            // still reached.
            ASSERT_TRUE(dialog.reverseButton()->isVisible());
            dialog.nameEdit()->setText(QStringLiteral("there"));
            TypeInto(dialog.weightEdit(), QStringLiteral("5"));
            dialog.descriptionMemo()->setPlainText(QStringLiteral("forward note"));
            // Reverse puts the edits of the shown arc aside and loads the other arc, without
            // closing the dialog.
            dialog.reverseButton()->click();
            EXPECT_EQ(dialog.fromLabel()->text(), QStringLiteral("B (2)"));
            EXPECT_EQ(dialog.toLabel()->text(), QStringLiteral("A (1)"));
            EXPECT_EQ(dialog.nameEdit()->text(), QStringLiteral("Back road"));
            EXPECT_EQ(dialog.weightEdit()->text(), QStringLiteral("6"));
            EXPECT_EQ(dialog.oldColourSwatch()->colour(), Colour(0x00FF00));
            // The backward arc has no description, so text here would be the forward note left
            // over from before the switch.
            EXPECT_TRUE(dialog.descriptionMemo()->toPlainText().isEmpty());
            dialog.nameEdit()->setText(QStringLiteral("back again"));
            TypeInto(dialog.weightEdit(), QStringLiteral("7"));
            dialog.okButton()->click();
        },
        backward);
    ASSERT_EQ(result, QDialog::Accepted);
    // After one Reverse the dialog speaks for the arc shown last: from(), to() and attributes()
    // describe 2 to 1, and reverseAttributes() holds the edits made to 1 to 2.
    EXPECT_EQ(dialog.from(), 2);
    EXPECT_EQ(dialog.to(), 1);
    EXPECT_EQ(dialog.attributes().name, QStringLiteral("back again"));
    EXPECT_EQ(dialog.attributes().weight, 7.0);
    ASSERT_TRUE(dialog.reverseAttributes().has_value());
    EXPECT_EQ(dialog.reverseAttributes()->name, QStringLiteral("there"));
    EXPECT_EQ(dialog.reverseAttributes()->weight, 5.0);
    EXPECT_EQ(FromCommaText(dialog.reverseAttributes()->description), QStringList{QStringLiteral("forward note")});
}

TEST_F(EdgeDialogTest, ReverseWaitsForAValidWeight)
{
    run(
        [&] {
            TypeInto(dialog.weightEdit(), QStringLiteral("-3"));
            // Reverse checks the weight as OK does and stays on the same arc when it is refused.
            dialog.reverseButton()->click();
            EXPECT_EQ(dialog.fromLabel()->text(), QStringLiteral("A (1)"));
            dialog.cancelButton()->click();
        },
        backward);
    // Cancel does not check the weight, so the bad -3 still in the field brings no second message.
    EXPECT_EQ(messages.texts(), QStringList{kBadWeightText});
}

TEST_F(EdgeDialogTest, ColourComesFromTheColourDialog)
{
    script.colour = QColor(255, 255, 0);
    run([&] {
        dialog.colourButton()->click();
        dialog.okButton()->click();
    });
    EXPECT_EQ(dialog.attributes().colour, FromQColor(QColor(255, 255, 0)));

    // An empty colour stands for a cancelled colour dialog. The run reloads forward, so the arc's
    // own colour is expected and not the yellow picked before.
    script.colour.reset();
    run([&] {
        dialog.colourButton()->click();
        dialog.okButton()->click();
    });
    EXPECT_EQ(dialog.attributes().colour, Colour(0xFF0000));
}

TEST_F(EdgeDialogTest, CancelAndHelp)
{
    HelpTopics help;
    const int result = run([&] {
        // Help leaves the dialog open, so Cancel can still be clicked and decides the result.
        dialog.helpButton()->click();
        dialog.cancelButton()->click();
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(help.topics, QStringList{QStringLiteral("Ystanovutq_atrubytw_rebra")});
}

} // namespace
} // namespace zelt::test
