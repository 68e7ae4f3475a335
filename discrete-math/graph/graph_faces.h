#pragma once
// Schlegel diagrams of polyhedral graphs: one face drawn as a regular polygon of side 1 and every
// other vertex at the average of its neighbours (a dense linear system in long double, solved by
// Gauss-Jordan elimination without row exchanges); the faces of such a drawing traced by turning
// walks; and the random search for a first peripheral cycle to start the tracing from.

#include <span>
#include <vector>

#include <QString>

#include "graph/builder_joins.h"
#include "graph/graph_model.h"
#include "graph/graph_run_host.h"

namespace kest {

inline constexpr int FaceCodeNotCycle = 2;       // "нельзя найти"
inline constexpr int FaceCodeBadData = 6;        // absent outer vertex, singular system
inline constexpr int FaceCodeLowDegree = 24;     // an inner vertex of degree below 2
inline constexpr int FaceCodeFewOuter = 105;     // fewer than 3 outer vertices
inline constexpr int FaceCodeDisconnected = 109; // "несвязный граф"
inline constexpr int FaceCodeDuplicate = 114;    // two vertices at one place (layout kept)
inline constexpr int PeripheralTryLimit = 1000;

// Row-major rows x columns; Gauss-Jordan on the left rows x rows block. False when a pivot is below
// 1e-16 in magnitude.
bool SolveLinearSystem(std::vector<long double> &matrix, int rows, int columns);

// Lays the whole graph out with outer (a cycle of slots, in order) as the outer face. Every refusal
// but 114 happens before any vertex moves.
int SchlegelLayout(GraphModel &graph, std::span<const int> outer);
// The reply of the Schlegel command: vertex names; a "/" group mark gives 1 "не понятно".
int SchlegelFromText(GraphModel &graph, const QString &text);

struct FaceList {
    std::vector<std::vector<int>> faces;   // newest first; face number = position + 1
    int current = -1;                      // position of the current face, -1 none
    int largest = 0;
    bool Empty() const { return faces.empty(); }
    void Clear() { *this = FaceList{}; }
    // Makes the next face (after the last the first) current and returns it.
    const std::vector<int> &Advance();
};

// A walk from walk[0], walk[1] that turns right (turn 1) or left (turn 0) at every vertex until it is
// back at walk[0]. False (walk discarded) when it gets stuck, exceeds maxSteps or the capacity.
bool FaceWalk(const GraphModel &graph, std::vector<int> &walk, int turn, int maxSteps);
// Adds the walk at the head unless a face of the same length with all these vertices exists.
void AddFace(FaceList &list, const std::vector<int> &walk);

// Finds a first peripheral cycle whose Schlegel layout has no crossings; the vertex positions are
// those of the last layout tried. Returns the cycle length, or minus 109 (not connected), 2 (a tree,
// or no cycle accepted within the tries or before the stop key).
int FindPeripheralCycle(GraphModel &graph, std::vector<int> &cycle, GraphRunHost &host,
                        const BuilderJoins &joins);

// Builds the face list from a first crossing-free layout (positions restored afterwards) and makes the
// first largest face current. 0 or the search's code (no face list then).
int TraceFaces(GraphModel &graph, FaceList &faces, GraphRunHost &host, const BuilderJoins &joins);

// The number of components left when the flagged slots are removed.
int ComponentsWithout(const GraphModel &graph, std::span<const uint8_t> removed);
// Shortens a cycle by its first chord; returns the new length (the old one without a chord).
int ShortcutChord(const GraphModel &graph, std::vector<int> &cycle);

}  // namespace kest
