// Windows opened by a network window's command (result windows, the Gantt chart, the simulation
// window, the report window) belong to that network window: closing one of them as the active
// window gives the activation back to it, whatever other networks are open.

#include "dialog_test_support.h"
#include "network_window_fixture.h"

#include "editor/gantt_window.h"
#include "editor/path_options_dialogs.h"
#include "editor/petri_simulation_window.h"
#include "editor/report_window.h"
#include "editor/result_window.h"

#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include <functional>
#include <typeinfo>

namespace zelt::test {
namespace {

const std::vector<EdgeSpec> kFourJobs = {{1, 2, 3.0}, {1, 3, 2.0}, {2, 4, 4.0}, {3, 4, 1.0}};

class ChildActivationTest : public NetworkWindowTest {
protected:
    void SetUp() override
    {
        NetworkWindowTest::SetUp();
        frame.show();
        PumpEvents();
    }

    // Three networks of the same shape; the middle one is made active.
    TMDIChild *openThree(const std::vector<EdgeSpec> &edges, bool directed)
    {
        std::vector<TMDIChild *> windows;
        for (const char *name : {"first.net", "middle.net", "last.net"})
            windows.push_back(open(writeNet(QString::fromLatin1(name), 4, edges, directed)));
        activate(windows[1]);
        return windows[1];
    }
    void activate(QWidget *child)
    {
        frame.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(child->parentWidget()));
        PumpEvents();
    }
    // The windows other than network windows, in creation order.
    QList<QWidget *> openedWindows() const
    {
        QList<QWidget *> opened;
        for (QWidget *child : frame.childWindows())
            if (!dynamic_cast<TMDIChild *>(child))
                opened.append(child);
        return opened;
    }
    // The network window whose report Property > Report > Show Report opens now.
    TMDIChild *reportedNetwork()
    {
        TMDIChild *reported = nullptr;
        WindowSeams().showReport = [&reported](TMDIChild &w) { reported = &w; };
        EXPECT_TRUE(TriggerMenuAction(&frame, QStringLiteral("Property > Report > Show Report")));
        ResetWindowSeams();
        return reported;
    }
};

TEST_F(ChildActivationTest, ClosingAWindowANetworkOpenedActivatesThatNetworkAgain)
{
    DialogScript script([](QDialog &dialog) {
        auto &options = dynamic_cast<TfmCrPathOptions &>(dialog);
        options.ChBoxShowGanttChart->setChecked(true);
        options.OKBtn->click();
    });
    struct Case {
        const char *name;
        std::vector<EdgeSpec> edges;
        bool directed;
        std::function<void(TMDIChild &)> prepare;
        const char *command;
        std::vector<const std::type_info *> opened;
    };
    const Case cases[] = {
        {"critical path", kFourJobs, true, {}, "Property > NetWork > Critical Path",
         {&typeid(TResultForm), &typeid(TGanttForm)}},
        {"spanning tree", kFourJobs, false, {}, "Property > NetWork > Min. Spanning Tree", {&typeid(TResultForm)}},
        {"simulation", {{1, 2}, {2, 3}}, true,
         [](TMDIChild &w) { w.currentNetwork().points[2].shape = 2; },
         "Property > Simulation > Ordinary Petri Net Simulation (Auto mode)", {&typeid(TShowSimulForm)}},
        {"report", kFourJobs, false, {}, "Property > Report > Show Report", {&typeid(TReportForm)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TMDIChild *owner = openThree(c.edges, c.directed);
        if (c.prepare)
            c.prepare(*owner);
        owner->DefEnableItem();
        ASSERT_TRUE(TriggerMenuAction(&frame, QString::fromLatin1(c.command)));
        PumpEvents();
        QList<QWidget *> opened = openedWindows();
        ASSERT_EQ(opened.size(), qsizetype(c.opened.size()));
        for (size_t k = 0; k < c.opened.size(); ++k)
            EXPECT_EQ(typeid(*opened[qsizetype(k)]), *c.opened[k]) << k;

        // The last opened window is active; each closes in turn and hands the activation back.
        while (!opened.isEmpty()) {
            QWidget *window = opened.takeLast();
            ASSERT_EQ(frame.activeChild(), window);
            ASSERT_TRUE(CloseChildWindow(window));
            PumpEvents();
            EXPECT_EQ(frame.activeChild(), owner);
            EXPECT_EQ(ActiveNetWindow(), owner);
            if (!opened.isEmpty())
                activate(opened.last());
        }
        EXPECT_EQ(reportedNetwork(), owner);

        for (QWidget *child : frame.childWindows())
            ASSERT_TRUE(CloseChildWindow(child));
        PumpEvents();
    }
}

TEST_F(ChildActivationTest, AWindowClosedInTheBackgroundOrAfterItsNetworkLeavesTheActivationAlone)
{
    DialogScript script([](QDialog &dialog) {
        auto &options = dynamic_cast<TfmCrPathOptions &>(dialog);
        options.ChBoxShowGanttChart->setChecked(true);
        options.OKBtn->click();
    });
    TMDIChild *owner = openThree(kFourJobs, true);
    ASSERT_TRUE(TriggerMenuAction(&frame, QStringLiteral("Property > NetWork > Critical Path")));
    PumpEvents();
    const QList<QWidget *> opened = openedWindows();
    ASSERT_EQ(opened.size(), 2);

    // The Gantt chart closes while another network is active: that network stays active.
    TMDIChild *first = dynamic_cast<TMDIChild *>(frame.childWindows().first());
    activate(first);
    ASSERT_TRUE(CloseChildWindow(opened[1]));
    PumpEvents();
    EXPECT_EQ(frame.activeChild(), first);

    // The network closes before its result window: closing the result window then activates
    // whatever the document area picks, and nothing breaks.
    ASSERT_TRUE(closeWindow(owner));
    PumpEvents();
    activate(opened[0]);
    ASSERT_TRUE(CloseChildWindow(opened[0]));
    PumpEvents();
    EXPECT_EQ(frame.childWindows().size(), 2);
    EXPECT_NE(frame.activeChild(), nullptr);
}

} // namespace
} // namespace zelt::test
