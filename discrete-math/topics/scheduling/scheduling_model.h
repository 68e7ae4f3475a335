#pragma once
// The scheduling topic without its window: tasks are the present vertices of a digraph (a task's
// duration is the value in its weight label), an arc a -> b lets b start only after a has finished.
// List scheduling on 2..20 identical processors, the validity test of a priority list, the
// critical-path and decreasing-time lists, the built-in examples, the numeric task-graph paste and
// the list dialog's apply rule. The priority text is the graph model's scheduling field.

#include <cstdint>
#include <span>
#include <vector>

#include <QString>

#include "framework/shared_helpers.h"
#include "graph/graph_model.h"

namespace kest {

inline constexpr int SchedulingCapacity = 52;          // task slots, highest index 51
inline constexpr int MinProcessors = 2;
inline constexpr int MaxProcessors = 20;
inline constexpr int MaxDuration = 32767;
inline constexpr int ApplyTextChars = 255;             // what the list edit holds
inline constexpr int ExampleCount = 7;
inline constexpr int PasteNumberLimit = 2 * SchedulingCapacity * (SchedulingCapacity - 1) + 2 * SchedulingCapacity + 4;

// Failure codes (string 400 + code).
inline constexpr int ScheduleCodeNotFound = 2;       // empty list
inline constexpr int ScheduleCodeMismatch = 6;       // invalid list or task graph
inline constexpr int ScheduleCodeNoData = 9;
inline constexpr int ScheduleCodeNotPositive = 14;
inline constexpr int ScheduleCodeOutOfRange = 17;
inline constexpr int ScheduleCodeVertexCount = 101;
inline constexpr int ScheduleCodeTooFew = 105;

struct ScheduleRecord {
    int32_t task = -1;
    int32_t start = 0;
    int32_t end = 0;
    bool operator==(const ScheduleRecord &) const = default;
};

// One row of runs per processor and the makespan. Empty rows: no schedule.
struct TaskSchedule {
    std::vector<std::vector<ScheduleRecord>> processors;
    int32_t makespan = 0;
    bool Exists() const { return !processors.empty(); }
    bool operator==(const TaskSchedule &) const = default;
};

int TaskDuration(const GraphModel &graph, int task);
// An edge between a and b directed a -> b (one way or both).
bool IsArc(const GraphModel &graph, int a, int b);
bool HasCycle(const GraphModel &graph);
// True when the task graph has a two-way arc or a cycle, or (with a list) when the list is not every
// present task exactly once.
bool CheckPriorityList(const GraphModel &graph, const std::vector<int> *list);

// List scheduling: whenever a processor is idle it takes the first unstarted task of the list that is
// ready (all its predecessors finished, when respectDigraph). Time jumps from one end to the next.
// 6 (out untouched) for an invalid list or a task without positive duration, 17 for a processor count
// outside 2..20.
int Schedule(const GraphModel &graph, const std::vector<int> &list, int processors, bool respectDigraph,
             TaskSchedule &out);

// The priority text: the stored bytes up to the first NUL, at most priorityLength - 1 characters.
QString PriorityText(const GraphModel &graph);
void SetPriorityText(GraphModel &graph, const QString &text);
// The names of the tasks one after another.
QString TaskNames(std::span<const int> tasks);

// Repeatedly takes the first task of a longest path (the lowest source whose longest total is the
// largest and above 0) and removes it. Writes the priority text; 6 (text untouched) for an invalid graph.
int CriticalPathList(GraphModel &graph);
// Tasks of positive duration by decreasing duration, equal durations in random order.
int DecreasingTimeList(GraphModel &graph);

// Replaces the graph by example k (0..6) laid out in the view box, left to right by the depth of each
// task, with its priority text; digraph mode and vertex values on, results reset.
void BuildExample(GraphModel &graph, int k, const TRealBox &view);
void LoadRandomExample(GraphModel &graph, const TRealBox &view);

// The numeric task graph of the clipboard: n, n positions, n durations, m, m arcs (tasks from 1).
// Returns a code with the graph unchanged, or 0 with the graph replaced (all names as priority text,
// name labels shown beside the points).
int PasteTaskGraph(const QString &text, GraphModel &graph);

// The list dialog's apply: parses the edit text (names and ranges), checks it and schedules. On 0 out
// holds the schedule and shown the priority text the dialog shows (also stored in the graph); on a
// code nothing changes.
int ApplyPriorityList(GraphModel &graph, const QString &editText, int processors, bool respectDigraph,
                      TaskSchedule &out, QString &shown);

}  // namespace kest
