#pragma once
// The frames of an exported result: frame i of a shows the graph and the first i entries of the
// result list, the last frame the whole result. The plan says what a frame draws; the loop runs a
// format's frame writer over the frames, stops on the stop key, and leaves a colouring whole.

#include <functional>

#include "graph/graph_model.h"

namespace kest {

// Pen of the result edges of a frame: palette colour index 0, width 3, solid.
inline constexpr int AnimationPenColour = 0;
inline constexpr int AnimationPenWidth = 3;

struct AnimationFrame {
    bool complete = false;          // the ordinary picture with the result text, nothing else below
    bool dottedPlainEdges = false;  // plain edges dotted, "solution only" off for them
    bool plainWeightsHidden = false;// Euler results: the plain edges drawn without weights
    bool allVertices = false;       // every vertex (not for a colouring)
    bool allWeights = false;        // tour and tree kinds before the last frame
    int list = 0;                   // 1 or 2: the result list the entries come from; 0 none
    int entries = 0;                // the first entries of the list drawn
    bool colourEntries = false;     // entries are (vertex, colour) and colour their vertex
    bool entryWeights = false;      // the weights of the drawn result edges
    bool resultText = false;        // the result text (last frame)
};

// What frame i of count draws for the graph's result.
AnimationFrame PlanAnimationFrame(const GraphModel &graph, int count, int i);

// Sets the colour of every slot up to highestIndex to 0, then applies the first entries of result
// list 2 (vertex, colour); entries < 0 applies the whole list.
void ApplyColouringEntries(GraphModel &graph, int entries);

// Writes frames 0..count-1 with writeFrame while each succeeds; stopRequested is asked after every
// frame and ends the loop with failure. A colouring exported in several frames starts uncoloured and
// gets its colours back from result list 2 however the loop ends. written: the frames written.
bool RunAnimationFrames(GraphModel &graph, int count, const std::function<bool(int)> &writeFrame,
                        const std::function<bool()> &stopRequested, int &written);

}  // namespace kest
