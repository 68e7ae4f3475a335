// Modal dialogs and boxes open in front of every stays-on-top tool dialog of the program, not only in
// front of those of the window that asks: the ballots dialog of an elections window and the list dialog
// of a scheduling window both stay on top, and a graph window's export settings must not open under them.

#include "framework/windows/dialogs.h"
#include "framework/windows/interaction.h"
#include "framework/windows/plot_menus.h"
#include "graph/windows/gra_win.h"
#include "support/command_helpers.h"
#include "support/scripted_interaction.h"
#include "support/window_test_helpers.h"
#include "topics/windows/grs_win.h"
#include "topics/windows/vot_win.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <functional>

namespace kest {
namespace {

class ModalStackingTest : public OwnConfigTest {
protected:
    ModalStackingTest() : OwnConfigTest(9) {}

    // Runs the graph window's SVG export up to its settings dialog: whether that dialog stays on top.
    bool svgSettingsStayOnTop(TGraWin &graph)
    {
        bool onTop = false;
        seam.answerSave(dir.filePath(QStringLiteral("picture.svg")));
        seam.answerDialog([&](TDlg &d) {
            onTop = d.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            d.reject();
        });
        EXPECT_TRUE(test::FireCommand(graph, Cmd::ExportSVG));
        return onTop;
    }

    test::ScriptedInteraction seam;
};

TEST_F(ModalStackingTest, DialogsOfAnyWindowComeInFrontOfEveryStayOnTopToolDialog)
{
    TGraWin graph(U("Безымянный1.gra"));
    graph.Create();
    graph.show();
    TVotWin elections(U("Безымянный1.vot"));
    elections.Create();
    TGrSWin scheduling(U("Безымянный1.grs"));
    scheduling.Create();
    Pump();
    TVotDlg *ballots = elections.ballotDialog();
    TGrSDlg *list = scheduling.listDialog();
    ASSERT_TRUE(ballots->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    ASSERT_TRUE(list->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // Each tool dialog alone, both, and neither.
    const struct {
        const char *what;
        bool ballotsShown;
        bool listShown;
    } cases[] = {{"ballots", true, false}, {"list", false, true}, {"both", true, true}, {"neither", false, false}};
    for (const auto &c : cases) {
        ballots->setVisible(c.ballotsShown);
        list->setVisible(c.listShown);
        Pump();
        const bool expected = c.ballotsShown || c.listShown;
        EXPECT_EQ(BoxStaysOnTop(&graph), expected) << c.what;
        EXPECT_EQ(svgSettingsStayOnTop(graph), expected) << c.what;
        // A box, a file chooser or a printer dialog of the graph window is placed by the same rule, and
        // stays the graph window's own.
        QDialog box(BoxOwner(&graph));
        PlaceBox(box, &graph);
        EXPECT_EQ(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint), expected) << c.what;
        EXPECT_EQ(box.parentWidget(), &graph) << c.what;
        const std::unique_ptr<TMsgDlg> failure =
            MakeMessageBox(&graph, BoxKind::Failure, U("хмм ..."), U("неполный граф"));
        EXPECT_EQ(failure->windowFlags().testFlag(Qt::WindowStaysOnTopHint), expected) << c.what;
        EXPECT_EQ(failure->windowModality(), Qt::ApplicationModal) << c.what;
    }
    EXPECT_TRUE(seam.failureTexts().empty());
    scheduling.Destroy();
    elections.Destroy();
    graph.Destroy();
}

}  // namespace
}  // namespace kest
