#pragma once
// One-line graph codes: graph6 (undirected), the program's own directed variant of graph6 (the full
// adjacency matrix after the vertex count, told apart only by its length) and sparse6. Vertex i of a
// code is the i-th present slot; a decoded graph fills slots 0..n-1. Decoding happens in full before
// the window's graph is touched, so every refusal leaves it as it was.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QString>

#include "framework/geometry.h"
#include "graph/graph_model.h"

namespace kest {

// Codes of the readers and of the notes writer (shown as string 400 + code).
inline constexpr int CodeNotUnderstood = 1;       // bad three-character count
inline constexpr int CodeNotesFull = 4;           // "нет номера больше"
inline constexpr int CodeBadData = 6;             // bad count or body character
inline constexpr int CodeNoVertices = 9;          // n = 0
inline constexpr int CodeTooShort = 24;           // too short, or a body length that fits no code
inline constexpr int CodeTooManyVertices = 106;   // n above the capacity
inline constexpr int CodeLoopDropped = 115;       // a diagonal bit of the directed variant

inline constexpr int NotesTextLimit = 64000;

struct DecodedGraph {
    int n = 0;
    bool directed = false;
    // Undirected: edges {a, b} with a < b. Directed: arcs a -> b (a != b).
    std::vector<std::pair<int, int>> pairs;
};

// Decodes one code (no line end, no surrounding blanks). Returns 0, CodeLoopDropped (the graph is
// complete without the loop) or a failure code (out is then meaningless).
int DecodeGraphCode(std::string_view text, int capacity, DecodedGraph &out);

// Replaces the graph by the decoded one: n isolated vertices on the circle of the view's half sizes,
// then the edges with weight 0 (arcs with their direction codes; the directed variant switches
// digraph mode on). Returns DecodeGraphCode's result; on a failure the graph is unchanged.
int ReadGraphCode(GraphModel &graph, std::string_view text, TRealPoint halfSizes);

// N(n) for 1 <= n <= 258047.
std::string EncodeVertexCount(int n);
// graph6 of the present vertices, or the directed variant when the graph is in digraph mode.
std::string EncodeGraph6(const GraphModel &graph);
// sparse6 (with the leading ":") of the present vertices.
std::string EncodeSparse6(const GraphModel &graph);

// Appends "label: code" to the notes (after "\r\n" when they are not empty). CodeNotesFull, notes
// unchanged, when code + notes + 100 would reach NotesTextLimit characters.
int AppendCodeToNotes(QString &notes, const QString &label, const QString &code);

// Commands 794 and 795: the graph's graph6 (directed variant in digraph mode) or sparse6 code
// appended to the notes with its label ("граф6 описание", "орграф6 описание", "редкий граф6
// описание"). 0 or CodeNotesFull.
int WriteCodeToNotes(const GraphModel &graph, QString &notes, bool sparse);

}  // namespace kest
