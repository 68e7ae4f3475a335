#pragma once
// Network windows driven offscreen inside a real frame: the message boxes, the Save As dialog, the
// KrackPlot prompt, the font and print dialogs are scripted; files live in a temporary folder.

#include "editor/network_window.h"
#include "editor/network_window_seams.h"
#include "editor/zelt_form.h"
#include "model/binary_network_file.h"
#include "model/network_ops.h"
#include "model/settings.h"
#include "support/widget_harness.h"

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
    g.self = &g;
    if (directed) {
        g.header.kindName = kDirectedKindName;
        g.header.kindCode = kDirectedKindCode;
    }
    for (int i = 1; i <= n; ++i)
        AddPoint(g, 40 + 60 * i, 80 + 20 * (i % 2));
    for (const EdgeSpec &e : edges) {
        AddEdge(g, e.from, e.to);
        SetEdgeValue(kEdgeWeight, e.from, e.to, e.weight, g);
    }
}

inline QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class NetworkWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ResetWindowSeams();
        WindowSeams().chooseSaveFile = [this](QWidget *, const QString &) {
            ++saveDialogs;
            if (saveNames.empty())
                return QString();
            const QString name = saveNames.front();
            saveNames.pop_front();
            return name;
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
        EXPECT_EQ(SaveNetFile(g, file), SaveResult::Written);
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

} // namespace zelt::test
