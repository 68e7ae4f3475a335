#pragma once
// Network windows driven offscreen inside a real frame: the message boxes, the Save As dialog, the
// KrackPlot prompt, the font and print dialogs are scripted; files live in a temporary folder.

#include "editor/network_window.h"
#include "editor/network_window_seams.h"
#include "editor/program_settings.h"
#include "editor/zelt_form.h"
#include "model/binary_network_file.h"
#include "model/network_ops.h"
#include "support/widget_harness.h"
#include "window_test_files.h"

#include <QByteArray>
#include <QFile>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <utility>
#include <vector>

namespace zelt::test {

struct EdgeSpec {
    int from;
    int to;
    double weight = 1.0;
};

// Points 1..n on a row 60 pixels apart, then the edges.
inline void BuildNetwork(GrafWithPtr &g, int n, const std::vector<EdgeSpec> &edges, bool directed = false)
{
    InitGraph(g);
    if (directed) {
        g.header.kindName = kDirectedKindName;
        g.header.kindCode = kDirectedKindCode;
    }
    for (int i = 1; i <= n; ++i)
        AddPoint(g, 40 + 60 * i, 80 + 20 * (i % 2), GlobalOptions());
    for (const EdgeSpec &e : edges) {
        AddEdge(g, e.from, e.to, GlobalOptions());
        SetEdgeValue(kEdgeWeight, e.from, e.to, e.weight, g);
    }
}

class NetworkWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ResetWindowSeams();
        WindowSeams().chooseSaveFile = [this](QWidget *, const QString &) {
            ++saveDialogs;
            return TakeScriptedName(saveNames);
        };
        WindowSeams().krackPlotPrompt = [](QWidget *) {
            return KrackPlotOptionsPrompt([] { return std::optional<KrackPlotSaveOptions>(KrackPlotSaveOptions{}); });
        };
        WindowSeams().chooseFont = [this](QWidget *, const QFont &) { return nextFont; };
        RegisterNetworkWindow(frame);
    }
    void TearDown() override { ResetWindowSeams(); }

    QString path(const QString &name) const { return dir.filePath(name); }

    // A network file written by the binary writer.
    QString writeNet(const QString &name, int n, const std::vector<EdgeSpec> &edges, bool directed = false)
    {
        GrafWithPtr g;
        BuildNetwork(g, n, edges, directed);
        const QString file = path(name);
        EXPECT_EQ(ShowStatus(SaveNetFile(g, file)), SaveResult::Written);
        return file;
    }

    TMDIChild *lastWindow() const
    {
        const QList<QWidget *> children = frame.childWindows();
        return children.isEmpty() ? nullptr : dynamic_cast<TMDIChild *>(children.last());
    }
    TMDIChild *open(const QString &file)
    {
        frame.OpenFile(file);
        return lastWindow();
    }
    TMDIChild *newWindow()
    {
        frame.FileNewItemClick();
        return lastWindow();
    }
    // Asks the window's sub-window to close; true when it closed.
    static bool closeWindow(TMDIChild *window) { return window->parentWidget()->close(); }

    ScriptedMessages messages;
    QTemporaryDir dir;
    TZeltForm frame;
    std::deque<QString> saveNames;
    int saveDialogs = 0;
    std::optional<QFont> nextFont;
};

// Editing windows: the global options come back after each test, and networks are built in new
// windows ready for clicks.
class EditingWindowTest : public NetworkWindowTest {
protected:
    void SetUp() override
    {
        NetworkWindowTest::SetUp();
        savedOptions = GlobalOptions();
    }
    void TearDown() override
    {
        GlobalOptions() = savedOptions;
        NetworkWindowTest::TearDown();
    }

    // A new window holding points 1..n (point i at (40 + 60 i, 80 or 100)) and the edges, drawn,
    // unmodified and enabled; with namePoints set the points are named "P1".."Pn" first.
    TMDIChild *window(int n, const std::vector<EdgeSpec> &edges = {}, bool directed = false)
    {
        TMDIChild *w = newWindow();
        EXPECT_NE(w, nullptr);
        BuildNetwork(w->currentNetwork(), n, edges, directed);
        w->currentNetwork().header.name = QStringLiteral("NoName");
        if (namePoints)
            for (int i = 1; i <= n; ++i)
                w->currentNetwork().points[i].name = QStringLiteral("P%1").arg(i);
        w->ExecuteCommand(20);
        w->setModified(false);
        w->DefEnableItem();
        return w;
    }
    static QPoint at(TMDIChild *w, int p)
    {
        const tPointRecAttr &point = w->currentNetwork().points[p];
        return {point.x, point.y};
    }
    static int activeFlags(TMDIChild *w)
    {
        int count = 0;
        for (int flag = 0; flag < kPickCommandCount; ++flag)
            count += w->commandFlag(flag) ? 1 : 0;
        return count;
    }

    bool namePoints = false;
    OptionType savedOptions;
};

} // namespace zelt::test
