#pragma once
// The setting of a graph window test: a settings folder of its own, the random source seeded with 7,
// the scripted seam, and an unmodified graph window of 800 x 500 made before the test and closed after
// it. Base is ::testing::Test or a parameterised test.

#include "graph/windows/gra_win.h"
#include "support/scripted_interaction.h"
#include "support/window_test_helpers.h"

#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

namespace kest::test {

// A triangle 0-1-2 with weights 3, 4, 5, names shown, weights shown, fitted.
inline void MakeTriangle(TGraWin &w)
{
    GraphModel &g = w.graph;
    g.ClearGraph();
    g.ClearResults(true);
    g.AddVertex(0, {0, 0});
    g.AddVertex(1, {2, 0});
    g.AddVertex(2, {1, 1.5L});
    g.SetEdge(0, 1, 3);
    g.SetEdge(1, 2, 4);
    g.SetEdge(0, 2, 5);
    g.SetLabelStyle(IconFilledCircle, TextName);
    g.options.showEdgeWeights = true;
    w.FitToWindow();
    w.RedrawWhole();
    Pump();
}

template <typename Base = ::testing::Test>
class GraphWindowFixture : public Base {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        keptConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        SeedRandom(7);
        w = std::make_unique<TGraWin>(U("Безымянный1.gra"));
        w->versionWord = DocumentVersion;
        w->Create();
        w->resize(800, 500);
        Pump();
        w->UpdateMapping();
        w->ClearModified();
    }
    void TearDown() override
    {
        w->ClearModified();
        w->close();
        Pump();
        w.reset();
        qputenv("XDG_CONFIG_HOME", keptConfig);
    }

    QTemporaryDir dir;
    QByteArray keptConfig;
    ScriptedInteraction seam;
    std::unique_ptr<TGraWin> w;
};

}  // namespace kest::test
