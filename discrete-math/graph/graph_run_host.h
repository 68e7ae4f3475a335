#pragma once
// How a graph algorithm talks to the window it runs in: the step-by-step display (a dotted picture,
// each chosen edge drawn and waited on), the stop key, and the progress prompts of the caption.
// The graph window implements GraphRunHost over its key poll (which also keeps the window busy:
// no edits, no second run, no closing during a run); ScriptedRunHost serves the tests.

#include <deque>
#include <vector>

#include <QString>

#include "graph/graph_model.h"

namespace kest {

enum class StepKey { Next, Quit };   // Space; Q (or any accelerator key)

// Caption prompt types.
inline constexpr int PromptRunning = 1;    // "нажмите Q, чтобы выйти"
inline constexpr int PromptStepWait = 10;  // "пробел для продвижения, Q для выхода"

class GraphRunHost {
public:
    virtual ~GraphRunHost() = default;
    // Repaints the whole picture at once; called with the graph's plainEdgesDotted set.
    virtual void ShowDottedPicture() = 0;
    // Step drawing over the current picture, shown at once: an edge with the result pen, its weight,
    // a vertex in a palette colour (a negative index -k means the window's colour item k).
    virtual void DrawStepEdge(int a, int b) = 0;
    virtual void DrawStepWeight(int a, int b) = 0;
    virtual void DrawStepVertex(int v, int paletteIndex) = 0;
    // Waits (blocking on events, never spinning) for Space or Q.
    virtual StepKey WaitStep() = 0;
    // True when Q (or an accelerator key) was pressed since the last call; never waits.
    virtual bool PollStop() = 0;
    // Sets the caption to a progress prompt (type, number and count as the prompt shows them).
    virtual void ShowPrompt(int type, int number, int count) = 0;
    // Puts the document's caption back.
    virtual void RestoreCaption() = 0;
    // The pen of the following step edges: a palette colour (the Euler sub-walks change it).
    virtual void SetStepPen(int paletteIndex) { (void)paletteIndex; }
    // Draws the graph's result text at once (a running search that found something better).
    virtual void ShowResultText() {}
};

// The step-by-step protocol of the graph algorithms. With the graph's step option on, Begin repaints
// the picture with the plain edges dotted, shows the waiting prompt and waits; every AcceptEdge then
// draws the edge and its weight and waits again. Q ends the stepping for the rest of the run (the
// option is switched off). The caption is restored when the run object goes, however the run ends.
class StepRun {
public:
    StepRun(GraphModel &graph, GraphRunHost &host) : graph_(graph), host_(host) {}
    ~StepRun();
    StepRun(const StepRun &) = delete;
    StepRun &operator=(const StepRun &) = delete;

    // vertex >= 0 is drawn in paletteIndex before the first wait.
    void Begin(int vertex = -1, int paletteIndex = 0);
    // markIndex >= 0 also draws both ends in that palette colour before the wait.
    void AcceptEdge(int a, int b, int markIndex = -1);
    // Draws a vertex and waits (a step that chose a vertex, not an edge).
    void AcceptVertex(int v, int paletteIndex);
    bool Stepping() const { return graph_.options.stepByStep; }
    // A running computation's prompt and stop test.
    void ShowProgress(int number, int count);
    bool StopRequested() { return host_.PollStop(); }

private:
    void wait();
    GraphModel &graph_;
    GraphRunHost &host_;
    bool captionChanged_ = false;
};

// A host that shows nothing and waits for nothing (a step wait quits, no stop is asked).
class SilentRunHost : public GraphRunHost {
public:
    void ShowDottedPicture() override {}
    void DrawStepEdge(int, int) override {}
    void DrawStepWeight(int, int) override {}
    void DrawStepVertex(int, int) override {}
    StepKey WaitStep() override { return StepKey::Quit; }
    bool PollStop() override { return false; }
    void ShowPrompt(int, int, int) override {}
    void RestoreCaption() override {}
};

// A host that answers from a script and records what it was asked to do, one line per call:
// "dotted" (with the dotted flag seen: "dotted 1"), "edge a b", "weight a b", "vertex v i", "wait",
// "prompt t n c", "restore", "pen i", "text <result text>" (with a graph; "text" without one).
class ScriptedRunHost : public GraphRunHost {
public:
    explicit ScriptedRunHost(const GraphModel *graph = nullptr) : graph_(graph) {}
    void ShowDottedPicture() override;
    void DrawStepEdge(int a, int b) override;
    void DrawStepWeight(int a, int b) override;
    void DrawStepVertex(int v, int paletteIndex) override;
    StepKey WaitStep() override;
    bool PollStop() override;
    void ShowPrompt(int type, int number, int count) override;
    void RestoreCaption() override;
    void SetStepPen(int paletteIndex) override;
    void ShowResultText() override;

    std::deque<StepKey> keys;   // answers of WaitStep in order; Quit once they run out
    int stopAtPoll = -1;        // PollStop answers true from this call on (counting from 0); -1 never
    int polls = 0;
    std::vector<QString> log;

private:
    const GraphModel *graph_;
};

}  // namespace kest
