// The firing rule shared by both simulations, the weighted pick and the automatic simulation's batches.

#include "model/petri_net.h"
#include "model/network_undo.h"
#include "model/petri_simulation.h"

#include "model_test_support.h"

#include <gtest/gtest.h>

namespace zelt::test {
namespace {

// Points with the given shapes and tokens (priorities of transitions), directed.
std::unique_ptr<GrafWithPtr> petri(std::initializer_list<std::pair<int, int>> shapesAndTokens)
{
    // Points are numbered from 1 in the order of the list, and the tests name them by these
    // numbers in their edges.
    auto g = MakeNet(true, {});
    int x = 50;
    for (const auto &[shape, tokens] : shapesAndTokens) {
        AddPoint(*g, x, 100, TestOptions());
        // After AddPoint the count is the number of the point just added, so it serves as the
        // index.
        g->points[size_t(g->count())].shape = quint16(shape);
        g->points[size_t(g->count())].tokens = quint16(tokens);
        x += 60;
    }
    return g;
}

constexpr int P = kShapeCircle;
constexpr int T = kShapeTransV;

TEST(PetriNet, FiringTable)
{
    struct Case {
        const char *what;
        int inputTokens;
        int outputTokens;
        bool selfLoopPlace; // the input place is also an output
        int inputAfter;
        int outputAfter;
    };
    // A full output place does not block the firing: with 3 and 10000 tokens the input still drops
    // to 2 while the output stays at 10000.
    const Case cases[] = {
        {"one token is taken", 1, 0, false, 0, 1},
        {"the output stops at the cap", 3, 10000, false, 2, 10000},
        {"below the cap it grows", 3, 9999, false, 2, 10000},
        {"an input-and-output place keeps its count", 4, 0, true, 4, 1},
    };
    for (const Case &c : cases) {
        // The net is the chain 1 -> 2 -> 3; the self-loop case adds 2 -> 1, so place 1 gets back
        // the token it gives.
        auto g = petri({{P, c.inputTokens}, {T, 1}, {P, c.outputTokens}});
        AddEdges(*g, {{1, 2}, {2, 3}});
        if (c.selfLoopPlace)
            AddEdges(*g, {{2, 1}});
        ASSERT_TRUE(IsTransitionEnabled(*g, 2)) << c.what;
        FireTransition(*g, 2);
        EXPECT_EQ(g->points[1].tokens, c.inputAfter) << c.what;
        EXPECT_EQ(g->points[3].tokens, c.outputAfter) << c.what;
    }
}

TEST(PetriNet, EnabledTransitions)
{
    // 2 needs place 1 (1 token); 4 needs place 3 (empty); 5 has no inputs.
    auto g = petri({{P, 1}, {T, 1}, {P, 0}, {T, 1}, {T, 1}});
    AddEdges(*g, {{1, 2}, {3, 4}, {5, 3}});
    EXPECT_EQ(FindEnabledTransitions(*g), (std::vector<int>{2, 5}));
    // This takes the only token of place 1. Transition 5 stays enabled because it has no input to
    // run dry.
    FireTransition(*g, 2);
    EXPECT_EQ(FindEnabledTransitions(*g), (std::vector<int>{5}));
}

TEST(PetriNet, PickWeighsByPriority)
{
    auto g = petri({{T, 3}, {T, 1}, {P, 0}});
    AddEdges(*g, {{1, 3}, {2, 3}});
    int bound = 0;
    // Neither transition has an input, so both are enabled, with priorities 3 and 1. The draws 0,
    // 1 and 2 fall to transition 1 and the draw 3 to transition 2.
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(PickTransitionToFire(*g, [&](int b) {
                      bound = b;
                      return r;
                  }),
                  r < 3 ? 1 : 2);
    // The callback receives the sum of the priorities, 3 + 1, and answers with a number below it.
    EXPECT_EQ(bound, 4);

    // With every priority at zero there is nothing to draw from, and the answer is 0, which is no
    // point's number.
    g->points[1].tokens = 0;
    g->points[2].tokens = 0;
    EXPECT_EQ(PickTransitionToFire(*g, [](int) { return 0; }), 0);
    // Here the priority is 1 but the input place is empty, so the result is 0 for the other
    // reason.
    auto none = petri({{P, 0}, {T, 1}});
    AddEdges(*none, {{1, 2}});
    EXPECT_EQ(PickTransitionToFire(*none, [](int) { return 0; }), 0);
}

TEST(PetriSimulation, BatchesRunOnACopyAndRestore)
{
    auto g = petri({{P, 3}, {T, 1}, {P, 0}});
    AddEdges(*g, {{1, 2}, {2, 3}});
    // Saved before the simulation is built, so that the check on undoSnapshot below shows the copy
    // does not carry it.
    SavePositionsForUndo(*g);
    PetriSimulation sim(*g);
    EXPECT_EQ(sim.places(), (std::vector<int>{1, 3}));
    EXPECT_EQ(sim.transitions(), (std::vector<int>{2}));
    EXPECT_FALSE(sim.network().undoSnapshot);
    int pumps = 0;
    // The batch ends early: after 3 firings nothing is enabled.
    EXPECT_EQ(sim.RunBatch(10, [](int) { return 0; }, [&pumps] { return ++pumps > 0; }), 3);
    // The pump runs once for each firing, so 3 firings out of the 10 asked for make 3 calls.
    EXPECT_EQ(pumps, 3);
    EXPECT_EQ(sim.firings(2), 3u);
    EXPECT_EQ(sim.network().points[3].tokens, 3);
    EXPECT_EQ(g->points[1].tokens, 3); // the network is not touched
    EXPECT_FALSE(sim.CanFire());
    // Restore brings back the starting tokens and clears the firing counts; the last batch needs
    // this, as nothing could fire before it.
    sim.Restore();
    EXPECT_EQ(sim.network().points[1].tokens, 3);
    EXPECT_EQ(sim.network().points[3].tokens, 0);
    EXPECT_EQ(sim.firings(2), 0u);
    // The pump's false answer ends a batch.
    EXPECT_EQ(sim.RunBatch(10, [](int) { return 0; }, [] { return false; }), 1);
}

} // namespace
} // namespace zelt::test
