/*
 * Builds task graphs, derives priority lists from them and runs list scheduling. BuildExample and
 * PasteTaskGraph fill the graph model, CriticalPathList and DecreasingTimeList write a list into
 * its priority text, and ApplyPriorityList parses edited text, calls Schedule and stores the text
 * and processor count once that succeeds. TaskDuration and IsArc are the shared readings of labels
 * and edges, and CheckPriorityList guards both list makers and Schedule. Functions that return a
 * code test their input before they change the caller's graph.
 */
#include "topics/scheduling/scheduling_model.h"

#include <algorithm>
#include <array>
#include <limits>

#include "framework/text_helpers.h"
#include "framework/vertex_names.h"
#include "graph/graph_builders.h"

namespace kest {

namespace {

constexpr int16_t NameStyle = IconFilledCircle + 8 * TextName;
constexpr int16_t NameOffset = 10;
constexpr int16_t ValueOffset = -10;

// Longest total duration of a path starting at each present task (0 for absent slots). The graph
// must be acyclic.
std::vector<int64_t> longestFrom(const GraphModel &g)
{
    std::vector<int64_t> longest(static_cast<size_t>(g.Capacity()), 0);
    std::vector<uint8_t> settled(static_cast<size_t>(g.Capacity()), 0);
    // Slots in reverse topological order: repeatedly settle a task whose successors are all settled.
    bool progress = true;
    // Passes repeat until one settles nothing, so slot order does not matter. With a cycle the
    // loop would still end, but the tasks on it would keep the value 0.
    while (progress) {
        progress = false;
        for (int v = 0; v <= g.highestIndex; ++v) {
            if (!g.present[v] || settled[v])
                continue;
            int64_t best = 0;
            bool ready = true;
            for (int j = 0; j <= g.highestIndex && ready; ++j) {
                if (j == v || !g.present[j] || !IsArc(g, v, j))
                    continue;
                if (!settled[j])
                    ready = false;
                else
                    best = std::max(best, longest[j]);
            }
            if (ready) {
                // In the first built-in example F has successors C (8) and G (13) and gets 6 + 13
                // = 19; its predecessor E then gets 8 + 19 = 27.
                longest[v] = TaskDuration(g, v) + best;
                settled[v] = 1;
                progress = true;
            }
        }
    }
    return longest;
}

bool hasPredecessor(const GraphModel &g, int v)
{
    for (int i = 0; i <= g.highestIndex; ++i)
        if (i != v && g.present[i] && IsArc(g, i, v))
            return true;
    return false;
}

// Shared last step of BuildExample and PasteTaskGraph. It runs after the arcs are set and turns
// digraph mode on first, so UpdateDegrees works on the final graph.
void finishTaskGraph(GraphModel &graph)
{
    graph.options.digraph = true;
    graph.options.showVertexValues = true;
    graph.UpdateDegrees();
    graph.ClearResults(true);
}

// durations[v] belongs to slot v and its size is the task count. Arc letters are slots counted
// from 'A', so they must stay below that count.
struct Example {
    std::vector<int> durations;
    std::vector<std::pair<char, char>> arcs;
    const char *list;
};

const std::array<Example, ExampleCount> &examples()
{
    static const std::array<Example, ExampleCount> table{{
        {{5, 7, 5, 3, 8, 6, 9, 4}, {{'E', 'F'}, {'F', 'C'}, {'C', 'D'}, {'F', 'G'}, {'G', 'H'}}, "BADCHGFE"},
        {{7, 6, 7, 2, 13, 6, 1, 5, 8},
         {{'A', 'B'}, {'B', 'C'}, {'D', 'E'}, {'E', 'F'}, {'G', 'H'}, {'H', 'I'}, {'B', 'F'}, {'G', 'E'}},
         "EIACBFHDG"},
        {{11, 12, 12, 9, 8, 10, 12},
         {{'A', 'B'}, {'C', 'D'}, {'D', 'E'}, {'F', 'G'}, {'C', 'B'}, {'B', 'E'}, {'G', 'E'}},
         "ABCDEFG"},
        {{12, 13, 20, 9, 15, 7, 10},
         {{'A', 'B'}, {'B', 'C'}, {'D', 'E'}, {'F', 'G'}, {'E', 'C'}, {'F', 'E'}, {'G', 'C'}},
         "ACGBDEF"},
        {{8, 6, 3, 5, 2, 9, 7}, {{'A', 'B'}, {'B', 'C'}, {'D', 'E'}, {'E', 'F'}, {'D', 'B'}, {'E', 'C'}}, "ABCDEFG"},
        {{8, 12, 6, 9, 10, 10, 3, 7},
         {{'A', 'B'}, {'B', 'C'}, {'D', 'B'}, {'B', 'E'}, {'F', 'E'}, {'G', 'H'}},
         "ADGFBHCE"},
        {{7, 5, 5, 4, 1, 6, 6, 7, 4, 4, 3, 8, 5, 3, 2},
         {{'A', 'C'}, {'B', 'C'}, {'C', 'D'}, {'D', 'E'}, {'E', 'F'}, {'G', 'H'}, {'H', 'I'}, {'I', 'J'},
          {'J', 'K'}, {'L', 'M'}, {'M', 'N'}, {'N', 'O'}, {'C', 'H'}, {'J', 'E'}, {'H', 'M'}, {'I', 'N'},
          {'J', 'O'}},
         "ABCDEFGHIJKLMNO"},
    }};
    return table;
}

}  // namespace

// The duration is kept in the style field of the weight label, so writing that field changes the
// schedule. The index is not checked here: task must be a valid slot.
int TaskDuration(const GraphModel &graph, int task)
{
    return graph.weightLabels[task].style;
}

bool IsArc(const GraphModel &graph, int a, int b)
{
    if (a == b || graph.GetEdge(a, b) < 0)
        return false;
    // Code 1 is one-way from a to b and code 2 is two-way. An edge must exist before its direction
    // is asked for.
    const int code = graph.GetDirection(a, b);
    return code == 1 || code == 2;
}

// Removes tasks without open predecessors one by one and lowers the in-degree of their successors.
// An acyclic graph can be emptied this way, a cyclic one cannot.
bool HasCycle(const GraphModel &g)
{
    std::vector<int> inDegree(static_cast<size_t>(g.Capacity()), 0);
    int left = 0;
    for (int v = 0; v <= g.highestIndex; ++v) {
        if (!g.present[v])
            continue;
        ++left;
        for (int i = 0; i <= g.highestIndex; ++i)
            if (g.present[i] && IsArc(g, i, v))
                ++inDegree[v];
    }
    std::vector<uint8_t> taken(static_cast<size_t>(g.Capacity()), 0);
    while (left > 0) {
        int v = 0;
        while (v <= g.highestIndex && (!g.present[v] || taken[v] || inDegree[v] != 0))
            ++v;
        // Each task still left waits for another one that is left, which only a cycle can cause.
        if (v > g.highestIndex)
            return true;
        taken[v] = 1;
        for (int j = 0; j <= g.highestIndex; ++j)
            if (g.present[j] && !taken[j] && IsArc(g, v, j))
                --inDegree[j];
        --left;
    }
    return false;
}

bool CheckPriorityList(const GraphModel &g, const std::vector<int> *list)
{
    // Two-way edges are refused on their own, ahead of the cycle test. Starting j at i + 1 looks
    // at each pair once.
    for (int i = 0; i <= g.highestIndex; ++i)
        for (int j = i + 1; j <= g.highestIndex; ++j)
            if (g.present[i] && g.present[j] && g.GetEdge(i, j) >= 0 && g.GetDirection(i, j) == 2)
                return true;
    if (HasCycle(g))
        return true;
    if (!list)
        return false;
    // A shorter list must miss a task. A longer one must repeat a task or name an absent slot, and
    // the loop below finds that.
    if (static_cast<int>(list->size()) < g.vertexCount)
        return true;
    std::vector<uint8_t> unlisted(g.present.begin(), g.present.end());
    for (int v : *list) {
        // unlisted starts as the present flags, so an absent slot and a second mention both read 0
        // here. IsSlot comes first because v is used as an index.
        if (!g.IsSlot(v) || !unlisted[v])
            return true;
        unlisted[v] = 0;
    }
    return false;
}

// Simulates time from one run end to the next: finished processors are freed, then idle ones,
// lowest index first, take startable tasks in list order. With arcs respected and two processors,
// the first example's list BADCHGFE starts B and A at 0, E at 5, F at 13, C and G at 19, D at 24
// and H at 28, for a makespan of 32.
int Schedule(const GraphModel &g, const std::vector<int> &list, int m, bool respectDigraph, TaskSchedule &out)
{
    if (m < MinProcessors || m > MaxProcessors)
        return ScheduleCodeOutOfRange;
    if (CheckPriorityList(g, &list))
        return ScheduleCodeMismatch;
    // With durations of at least 1 each run ends after it starts, so the clock below moves forward
    // on every jump.
    for (int v : list)
        if (TaskDuration(g, v) < 1)
            return ScheduleCodeMismatch;

    const auto slotCount = static_cast<size_t>(g.Capacity());
    std::vector<int32_t> start(slotCount, -1);
    std::vector<int32_t> finish(slotCount, -1);
    std::vector<int> current(static_cast<size_t>(m), -1);
    std::vector<int32_t> busyUntil(static_cast<size_t>(m), 0);
    TaskSchedule result;
    result.processors.resize(static_cast<size_t>(m));

    // Startable means not yet started and no predecessor still without a finish time. When arcs
    // are ignored this test is skipped and the start check at the call does its job.
    const auto ready = [&](int task) {
        if (start[task] >= 0)
            return false;
        for (int i = 0; i <= g.highestIndex; ++i)
            if (g.present[i] && i != task && finish[i] < 0 && IsArc(g, i, task))
                return false;
        return true;
    };
    int32_t t = 0;
    while (true) {
        // Finished runs are closed before new ones are handed out, so a task ending at t frees
        // both its processor and its successors for a start at the same t.
        for (int p = 0; p < m; ++p) {
            if (current[p] >= 0 && busyUntil[p] == t) {
                finish[current[p]] = t;
                current[p] = -1;
            }
        }
        bool unfinished = false;
        // One scan per time is enough: durations are positive, so a task started now cannot finish
        // now and make an earlier list entry ready.
        for (int task : list) {
            if (finish[task] >= 0)
                continue;
            unfinished = true;
            if (start[task] >= 0 || (respectDigraph && !ready(task)))
                continue;
            const auto idle = std::find(current.begin(), current.end(), -1);
            if (idle == current.end())
                continue;
            const auto p = static_cast<size_t>(idle - current.begin());
            const int32_t end = t + TaskDuration(g, task);
            current[p] = task;
            busyUntil[p] = end;
            result.processors[p].push_back({task, t, end});
            start[task] = t;
        }
        if (!unfinished) {
            result.makespan = t;
            break;
        }
        // Nothing changes until the next processor finishes.
        int32_t next = std::numeric_limits<int32_t>::max();
        // Only busy processors count, since busyUntil of an idle one still holds its old end time.
        for (int p = 0; p < m; ++p)
            if (current[p] >= 0)
                next = std::min(next, busyUntil[p]);
        if (next == std::numeric_limits<int32_t>::max())
            return ScheduleCodeMismatch;   // a valid list never leaves every processor idle
        t = next;
    }
    // The result is built aside and moved out last, so every failure return leaves out as it was.
    out = std::move(result);
    return 0;
}

QString PriorityText(const GraphModel &graph)
{
    // The last of the priorityLength bytes is kept for the NUL, hence the - 1. The max covers a
    // length of 0.
    QByteArray bytes = graph.priorityText.left(std::max(graph.priorityLength - 1, 0));
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    return QString::fromLatin1(bytes);
}

void SetPriorityText(GraphModel &graph, const QString &text)
{
    QByteArray bytes = text.toLatin1().left(std::max(graph.priorityLength - 1, 0));
    // Pads to the full field length with NULs, so nothing of a longer previous text remains and
    // PriorityText finds its end.
    bytes.append(QByteArray(graph.priorityLength - bytes.size(), '\0'));
    graph.priorityText = bytes;
}

QString TaskNames(std::span<const int> tasks)
{
    QString text;
    for (int v : tasks)
        text += FormatVertexName(v);
    return text;
}

// In the first example the longest totals are E 27, F 19, G 13, C 8, B 7, A 5, H 4 and D 3. A task
// can be taken only once its predecessors are gone, and the list becomes EFGCBAHD.
int CriticalPathList(GraphModel &graph)
{
    if (CheckPriorityList(graph, nullptr))
        return ScheduleCodeMismatch;
    // Tasks are deleted from a copy, so the caller's graph keeps its vertices and arcs.
    GraphModel work = graph;
    std::vector<int> listed;
    while (true) {
        const std::vector<int64_t> longest = longestFrom(work);
        int first = -1;
        // The strict comparison keeps the lowest slot on a tie. Starting from 0 leaves out sources
        // whose total is 0, and the outer loop ends when no others remain.
        for (int v = 0; v <= work.highestIndex; ++v)
            if (work.present[v] && !hasPredecessor(work, v) && longest[v] > (first < 0 ? 0 : longest[first]))
                first = v;
        if (first < 0)
            break;
        listed.push_back(first);
        work.DeleteVertex(first);
    }
    SetPriorityText(graph, TaskNames(listed));
    graph.options.digraph = true;
    graph.UpdateDegrees();
    return 0;
}

int DecreasingTimeList(GraphModel &graph)
{
    if (CheckPriorityList(graph, nullptr))
        return ScheduleCodeMismatch;
    std::vector<TSortItem> items;
    // Tasks without a positive duration are left out, so with such tasks the written text is not a
    // complete list and Schedule would refuse it.
    for (int v = 0; v <= graph.highestIndex; ++v)
        if (graph.present[v] && TaskDuration(graph, v) > 0)
            items.push_back({static_cast<int16_t>(v), 0, static_cast<int16_t>(TaskDuration(graph, v))});
    SortByKeyRandomTies(items, true);
    std::vector<int> tasks;
    for (const TSortItem &item : items)
        tasks.push_back(item.index);
    SetPriorityText(graph, TaskNames(tasks));
    return 0;
}

void BuildExample(GraphModel &graph, int k, const TRealBox &view)
{
    // An index outside the table is clamped to the nearest example instead of failing.
    const Example &e = examples()[static_cast<size_t>(std::clamp(k, 0, ExampleCount - 1))];
    const int n = static_cast<int>(e.durations.size());
    graph.ClearGraph();
    for (int v = 0; v < n; ++v)
        graph.AddVertex(v, {0, 0});
    for (const auto &[a, b] : e.arcs) {
        graph.SetEdge(a - 'A', b - 'A', 0);
        graph.SetDirection(a - 'A', b - 'A', 1);
    }
    // Column = the number of arcs on the longest chain into the task; rows in slot order.
    std::vector<int> depth(static_cast<size_t>(n), 0);
    // Arcs may come in any order. A chain among n tasks has at most n - 1 arcs, so n rounds settle
    // every depth; in the first example E, F, C and D get 0, 1, 2 and 3.
    for (int round = 0; round < n; ++round)
        for (const auto &[a, b] : e.arcs)
            depth[b - 'A'] = std::max(depth[b - 'A'], depth[a - 'A'] + 1);
    const int columns = *std::max_element(depth.begin(), depth.end()) + 1;
    std::vector<int> rowsIn(static_cast<size_t>(columns), 0);
    std::vector<int> row(static_cast<size_t>(n), 0);
    for (int v = 0; v < n; ++v)
        row[v] = rowsIn[depth[v]]++;
    const int rows = *std::max_element(rowsIn.begin(), rowsIn.end());
    const long double width = view.b - view.a;
    const long double height = view.d - view.c;
    for (int v = 0; v < n; ++v) {
        // The + 1 terms keep a margin on each side: 4 columns in a width of 100 stand at 20, 40,
        // 60 and 80. Rows count down from view.d.
        graph.coordinates[v] = {view.a + (depth[v] + 1) * width / (columns + 1),
                                view.d - (row[v] + 1) * height / (rows + 1)};
        graph.nameLabels[v].style = NameStyle;
        graph.nameLabels[v].dx = graph.nameLabels[v].dy = NameOffset;
        InitVertexLabel(graph.weightLabels[v], v, e.durations[v]);
        graph.weightLabels[v].dx = graph.weightLabels[v].dy = ValueOffset;
    }
    SetPriorityText(graph, QString::fromLatin1(e.list));
    finishTaskGraph(graph);
}

void LoadRandomExample(GraphModel &graph, const TRealBox &view)
{
    BuildExample(graph, RandomMod(ExampleCount), view);
}

// Number positions follow from n: for n = 2 the coordinates are at 1 to 4, the durations at 5 and
// 6, m at 7 and the arcs from 8. Lengths are tested before the values they cover are read.
int PasteTaskGraph(const QString &text, GraphModel &graph)
{
    std::vector<long double> v(PasteNumberLimit);
    const int count = ParseReals(text, v);
    const auto at = [&](long long k) { return RoundToInt(v[static_cast<size_t>(k)]); };
    if (count < 1)
        return ScheduleCodeNoData;
    const int n = at(0);
    if (n < 0)
        return ScheduleCodeNotPositive;
    if (n < 1)
        return ScheduleCodeNoData;
    if (n > graph.Capacity())
        return ScheduleCodeOutOfRange;
    if (count < 3 * n + 1)
        return ScheduleCodeVertexCount;
    // The loop does not stop at a bad duration, so with several the last one decides the code.
    int code = 0;
    for (int i = 0; i < n; ++i) {
        const int d = at(2 * n + 1 + i);
        if (d < 1)
            code = ScheduleCodeNotPositive;
        else if (d > MaxDuration)
            code = ScheduleCodeOutOfRange;
    }
    if (code != 0)
        return code;
    // A text that ends before m reads as m = 0 and is then refused by the length test below, which
    // also counts m itself.
    const int m = count > 3 * n + 1 ? at(3 * n + 1) : 0;
    if (m < 0)
        return ScheduleCodeNotPositive;
    // 64-bit arithmetic keeps a huge pasted m from overflowing and slipping past the test.
    if (count < 3LL * n + 2LL * m + 2)
        return ScheduleCodeTooFew;
    std::vector<std::pair<int, int>> arcs;
    for (int k = 0; k < m; ++k) {
        const int a = at(3 * n + 2 + 2 * k);
        const int b = at(3 * n + 3 + 2 * k);
        if (a < 1 || a > n || b < 1 || b > n || a == b)
            return ScheduleCodeMismatch;
        arcs.emplace_back(a - 1, b - 1);
    }

    // First change to the graph, after the last failure return. The circle positions are replaced
    // by the pasted ones in the loop below.
    MakeCircle(graph, {1, 1}, n, CirclePoints);
    std::vector<int> all;
    for (int i = 0; i < n; ++i) {
        graph.coordinates[i] = {v[static_cast<size_t>(1 + 2 * i)], v[static_cast<size_t>(2 + 2 * i)]};
        InitVertexLabel(graph.weightLabels[i], i, at(2 * n + 1 + i));
        all.push_back(i);
    }
    for (const auto &[a, b] : arcs) {
        graph.SetEdge(a, b, 0);
        graph.SetDirection(a, b, 1);
    }
    graph.SetLabelOffsets(graph.nameLabels, NameOffset);
    graph.SetLabelOffsets(graph.weightLabels, ValueOffset);
    graph.SetLabelStyle(-1, TextName);
    SetPriorityText(graph, TaskNames(all));
    finishTaskGraph(graph);
    return 0;
}

int ApplyPriorityList(GraphModel &graph, const QString &editText, int processors, bool respectDigraph,
                      TaskSchedule &out, QString &shown)
{
    const QString text = editText.left(ApplyTextChars);
    std::vector<int> parsed;
    // last is an index, not a count, so the loop includes it. Group end markers are dropped
    // because they name no task.
    const int last = ParseVertexList(text, parsed, ApplyTextChars);
    std::vector<int> list;
    for (int k = 0; k <= last; ++k)
        if (parsed[static_cast<size_t>(k)] != GroupEndMarker)
            list.push_back(parsed[static_cast<size_t>(k)]);
    if (list.empty())
        return ScheduleCodeNotFound;
    // The presence test must come first, because TaskDuration reads the label of v without
    // checking it.
    for (int v : list)
        if (!graph.IsPresent(v) || TaskDuration(graph, v) < 1)
            return ScheduleCodeMismatch;
    TaskSchedule schedule;
    const int code = Schedule(graph, list, processors, respectDigraph, schedule);
    if (code != 0)
        return code;
    // Keeps the user's own spelling, so "b a d" is stored as "BAD". Only a text too long for the
    // field is replaced by the plain task names.
    QString normal = text.toUpper();
    normal.remove(QLatin1Char(' '));
    normal.remove(QLatin1Char('\t'));
    if (normal.size() > graph.priorityLength - 1)
        normal = TaskNames(list);
    SetPriorityText(graph, normal);
    graph.processorCount = static_cast<int16_t>(processors);
    out = std::move(schedule);
    shown = normal;
    return 0;
}

}  // namespace kest
