/*
 * Checks how a finished result is turned into animation frames: what one frame should show, and
 * how a run of frames calls the writer, polls for a stop and handles the colours. The planning
 * tests look at single frames without changing the graph. The running test does change it, since
 * vertex colours are taken away and put back during the run, and it must end with them restored.
 */
#include <gtest/gtest.h>

#include "graph/animation_frames.h"
#include "graph/graph_builders.h"

using namespace kest;

namespace {

const TRealPoint Half{10, 10};

// The list runs 0-1, 1-2 and so on to 5-0; the remainder by 6 closes the cycle.
GraphModel hamiltonianHexagon()
{
    GraphModel g;
    MakeCircle(g, Half, 6, CircleComplete);
    g.resultKind = ResultHamiltonianCycle;
    g.resultList1 = std::vector<TEdgePair>{};
    for (int k = 0; k < 6; ++k)
        g.resultList1->push_back(TEdgePair{k, (k + 1) % 6});
    g.resultText = QStringLiteral("цикл");
    return g;
}

// The list pairs each vertex with its colour, so {2, 3} is vertex 2 in colour 3, and the colour
// array holds the same values.
GraphModel colouredTriangle()
{
    GraphModel g;
    MakeCircle(g, Half, 3, CircleCycle);
    g.resultKind = ResultColouring;
    g.resultList2 = std::vector<TEdgePair>{{0, 1}, {1, 2}, {2, 3}};
    for (int v = 0; v < 3; ++v)
        g.colour[static_cast<size_t>(v)] = v + 1;
    return g;
}

}  // namespace

TEST(AnimationFrames, HamiltonianCycleInEightFrames)
{
    const GraphModel g = hamiltonianHexagon();
    // Eight frames for six edges: frame 0 shows none, frames 1 to 6 add one each, and frame 7 is
    // the finished picture with the text.
    const AnimationFrame first = PlanAnimationFrame(g, 8, 0);
    EXPECT_FALSE(first.complete);
    EXPECT_TRUE(first.dottedPlainEdges);
    EXPECT_TRUE(first.allVertices);
    EXPECT_EQ(first.list, 1);
    EXPECT_EQ(first.entries, 0);
    EXPECT_FALSE(first.resultText);
    for (int k = 1; k < 7; ++k) {
        const AnimationFrame f = PlanAnimationFrame(g, 8, k);
        EXPECT_EQ(f.entries, std::min(k, 6));
        EXPECT_TRUE(f.allWeights);
        EXPECT_FALSE(f.resultText);
    }
    const AnimationFrame last = PlanAnimationFrame(g, 8, 7);
    EXPECT_EQ(last.entries, 6);
    EXPECT_FALSE(last.dottedPlainEdges);
    EXPECT_TRUE(last.resultText);
    EXPECT_TRUE(PlanAnimationFrame(g, 1, 0).complete);
}

TEST(AnimationFrames, ColoursAppearFrameByFrameAndComeBackAfterAStop)
{
    GraphModel g = colouredTriangle();
    const int count = g.highestIndex + 3;   // 5 frames
    std::vector<std::vector<int32_t>> seen;
    int written = 0;
    EXPECT_TRUE(RunAnimationFrames(
        g, count,
        [&](int) {
            // The colours are copied while the frame is being written, because the run changes
            // them in place.
            seen.emplace_back(g.colour.begin(), g.colour.begin() + 3);
            return true;
        },
        [] { return false; }, written));
    EXPECT_EQ(written, 5);
    const std::vector<std::vector<int32_t>> expected{{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {1, 2, 3}, {1, 2, 3}};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(PlanAnimationFrame(g, count, 4).complete);

    // Q after frame 2: frames 0..2 written, the colours whole again.
    int polls = 0;
    // The counter makes the third poll answer true. One poll follows each written frame, which
    // leaves three frames.
    EXPECT_FALSE(RunAnimationFrames(
        g, count, [](int) { return true; }, [&] { return polls++ == 2; }, written));
    EXPECT_EQ(written, 3);
    EXPECT_EQ(g.colour[0], 1);
    EXPECT_EQ(g.colour[1], 2);
    EXPECT_EQ(g.colour[2], 3);
    // A failed frame ends the loop at once.
    EXPECT_FALSE(RunAnimationFrames(
        g, count, [](int i) { return i < 1; }, [] { return false; }, written));
    EXPECT_EQ(written, 1);
}

TEST(AnimationFrames, EulerTrailFrames)
{
    GraphModel g;
    MakeCircle(g, Half, 4, CircleCycle);
    g.resultKind = ResultEulerCycle;
    g.resultList2 = std::vector<TEdgePair>{{0, 1}, {1, 2}, {2, 3}, {3, 0}};
    // Weights stay hidden while the trail grows and appear with the last frame, unlike the
    // Hamiltonian cycle, which shows them all along.
    const AnimationFrame mid = PlanAnimationFrame(g, 6, 2);
    EXPECT_EQ(mid.list, 2);
    EXPECT_TRUE(mid.plainWeightsHidden);
    EXPECT_FALSE(mid.entryWeights);
    EXPECT_FALSE(mid.allWeights);
    const AnimationFrame last = PlanAnimationFrame(g, 6, 5);
    EXPECT_EQ(last.entries, 4);
    EXPECT_TRUE(last.entryWeights);
}
