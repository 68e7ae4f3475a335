#pragma once
// What a graph algorithm hands back to its window: a failure code to show (the window shows
// FailureText(code) and the graph is as it was, unless the routine says otherwise), whether Q ended
// the run, and the text to append to the window's text window.

#include <QString>

#include "framework/string_table.h"
#include "graph/graph_model.h"

namespace kest {

// Failure codes of the graph algorithms (shown with entry 400 + code).
inline constexpr int CodeIncompleteGraph = 108;      // "неполный граф"
inline constexpr int CodeDisconnected = 109;         // "несвязный граф"
inline constexpr int CodeIncompatibleDegrees = 110;  // "несовместимые валентности"
inline constexpr int CodeSourceFound = 112;          // "источник обнаружен"
inline constexpr int CodeSinkFound = 113;            // "сток обнаружен"
inline constexpr int CodeNoCycle = 116;              // "цикл не существует"
inline constexpr int CodeNoPath = 117;               // "путь не существует"

// Colour items the step drawing names (DrawStepVertex with -item).
inline constexpr int StepHighlightItem = -10;   // highlighted vertex
inline constexpr int StepDistancePalette = 4;   // Dijkstra's reached vertices

struct AlgorithmOutcome {
    int code = 0;          // 0 done (or stopped); else the failure code
    bool stopped = false;  // Q ended the run before a result
    QString textWindow;    // appended to the window's text window when not empty

    static AlgorithmOutcome Failure(int c) { return AlgorithmOutcome{c, false, {}}; }
    static AlgorithmOutcome Stopped() { return AlgorithmOutcome{0, true, {}}; }
    bool Failed() const { return code != 0; }
    QString Message() const { return code != 0 ? FailureText(code) : QString(); }
};

// The start or root of a run as the result texts name it: the vertex's own label text when its text
// kind is "own text", else its alphabet name.
QString ResultVertexName(const GraphModel &graph, int v);

}  // namespace kest
