// The planarity test against a reference table (tests/data/planarity_reference.txt, written by
// make_planarity_reference.py beside it): every graph it calls not planar is not planar and the arcs
// it lists are arcs of the graph; every graph it calls planar is planar.
#include "algorithm_test_support.h"

#include "algorithms/cliques.h"

#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>

using namespace tavmap;
using namespace tavmap::testing;

TEST(PlanarityReference, VerdictsAgreeWithTheTable)
{
    QFile file(QStringLiteral(TEST_DATA_DIR "/planarity_reference.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&file);
    NullAlgorithmHost host;
    int graphs = 0, notPlanar = 0, planar = 0, probably = 0, nonPlanarInTable = 0;
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(u' ', Qt::SkipEmptyParts);
        if (fields.size() < 2)
            continue;
        ++graphs;
        const int n = fields[0].toInt();
        const bool truth = fields[1] == QStringLiteral("1");
        nonPlanarInTable += !truth;
        PathFixture g(false, false, n);
        for (qsizetype k = 2; k < fields.size(); ++k) {
            const QStringList ends = fields[k].split(u'-');
            g.doc->AddArc(ends[0].toInt(), ends[1].toInt(), false, 1);
        }
        SCOPED_TRACE(fields.join(u' ').toStdString());
        const Planarity result = TestPlanarity(ListedArcs(*g.doc), host);
        switch (result.verdict) {
        case Planarity::Verdict::NotPlanar:
            ++notPlanar;
            EXPECT_FALSE(truth);
            EXPECT_TRUE(result.arcs.size() == 9 || result.arcs.size() == 10);
            for (auto [u, w] : result.arcs)
                EXPECT_TRUE(g.doc->HasArc(u, w)) << u << "-" << w;
            break;
        case Planarity::Verdict::Planar:
            ++planar;
            EXPECT_TRUE(truth);
            break;
        case Planarity::Verdict::ProbablyPlanar:
            ++probably;
            break;
        default:
            ADD_FAILURE() << "unexpected verdict";
        }
    }
    EXPECT_EQ(graphs, 1552);
    // The table holds both kinds in numbers, and the test decides most of them.
    EXPECT_GT(nonPlanarInTable, 400);
    EXPECT_GT(notPlanar, 300);
    EXPECT_GT(planar, 500);
    RecordProperty("probably_planar", probably);
}
