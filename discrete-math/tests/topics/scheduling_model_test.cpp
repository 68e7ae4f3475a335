/*
 * Checks list scheduling of task graphs, the making of priority lists, the pasting of numeric task
 * graphs and the scheduling file format. Tasks and RandomDag build graphs whose arcs are
 * precedences, and Makespan turns a list of names into a finishing time or a negated error code.
 * UnitSteps and ExhaustiveList are slow literal versions of Schedule and CriticalPathList, and
 * random graphs hold the fast ones to the same results, ties included. Many tests also compare a
 * copy taken beforehand, because a refused call must leave graph and schedule as they were.
 */
#include <gtest/gtest.h>

#include <random>

#include <QTemporaryDir>

#include "framework/text_helpers.h"
#include "framework/vertex_names.h"
#include "graph/gra_file.h"
#include "topics/scheduling/grs_file.h"
#include "topics/scheduling/scheduling_model.h"

using namespace kest;

namespace {

const TRealBox View{-5, 5, -4, 4};

// Vertex v gets durations[v] as its weight label, the place TaskDuration reads from. Durations are
// not checked, so tests can plant zero or negative ones.
GraphModel Tasks(const std::vector<int> &durations, const std::vector<std::pair<int, int>> &arcs)
{
    GraphModel g(SchedulingCapacity);
    for (int v = 0; v < static_cast<int>(durations.size()); ++v) {
        g.AddVertex(v, {0, 0});
        InitVertexLabel(g.weightLabels[v], v, durations[v]);
    }
    for (const auto &[a, b] : arcs) {
        g.SetEdge(a, b, 0);
        // Direction 1 makes the edge an arc from a to b; direction 2, used further down, makes it
        // run both ways.
        g.SetDirection(a, b, 1);
    }
    g.options.digraph = true;
    return g;
}

GraphModel Example(int k)
{
    GraphModel g(SchedulingCapacity);
    BuildExample(g, k, View);
    return g;
}

std::vector<int> Names(const QString &text)
{
    std::vector<int> list;
    // The parser returns the last index in use, not a count, so the loop below includes it. Group
    // end markers are dropped, as Schedule is given task numbers alone.
    const int last = ParseVertexList(text, list, 255);
    std::vector<int> out;
    for (int k = 0; k <= last; ++k)
        if (list[k] != GroupEndMarker)
            out.push_back(list[k]);
    return out;
}

// Errors come back negated, so that one comparison can expect either a finishing time or a code.
int Makespan(const GraphModel &g, const QString &list, int m, bool respect = true)
{
    TaskSchedule s;
    const int code = Schedule(g, Names(list), m, respect, s);
    return code == 0 ? s.makespan : -code;
}

// The literal list-scheduling loop in unit time steps.
TaskSchedule UnitSteps(const GraphModel &g, const std::vector<int> &list, int m, bool respect)
{
    const int n = g.Capacity();
    // A start or finish of -1 means not yet, and a current of -1 means an idle processor.
    // Durations must be at least 1 and the arcs free of cycles: a task of length 0 would get an
    // until equal to the present t, which is not looked at again, and the loop would not end.
    std::vector<int> start(n, -1), finish(n, -1), current(m, -1), until(m, 0);
    TaskSchedule s;
    s.processors.resize(m);
    for (int t = 0;; ++t) {
        // Finished tasks are cleared before any are started, so a processor and the successors of
        // its task become available in the very step in which the task ends.
        for (int p = 0; p < m; ++p)
            if (current[p] >= 0 && until[p] == t) {
                finish[current[p]] = t;
                current[p] = -1;
            }
        bool open = false;
        // The list is read from its head at every step, so a task that was not ready earlier keeps
        // its priority over later ones.
        for (int task : list) {
            if (finish[task] >= 0)
                continue;
            open = true;
            bool ready = start[task] < 0;
            for (int i = 0; i <= g.highestIndex && ready && respect; ++i)
                if (g.present[i] && IsArc(g, i, task) && finish[i] < 0)
                    ready = false;
            if (!ready)
                continue;
            // The lowest idle processor takes the task. Schedule has to choose the same one, since
            // the records are compared processor by processor.
            for (int p = 0; p < m; ++p)
                if (current[p] < 0) {
                    current[p] = task;
                    until[p] = t + TaskDuration(g, task);
                    s.processors[p].push_back({task, t, until[p]});
                    start[task] = t;
                    break;
                }
        }
        // No task is open for the first time in the step where the last one finishes, so t is the
        // makespan.
        if (!open) {
            s.makespan = t;
            return s;
        }
    }
}

// The exhaustive search over every path from the sources, first path found winning ties.
void Extend(const GraphModel &g, std::vector<int> &path, int64_t total, int64_t &best, int &first)
{
    bool extended = false;
    for (int j = 0; j <= g.highestIndex; ++j) {
        if (g.present[j] && IsArc(g, path.back(), j)) {
            extended = true;
            path.push_back(j);
            Extend(g, path, total + TaskDuration(g, j), best, first);
            path.pop_back();
        }
    }
    // Only a path that cannot go further is weighed. The strict comparison keeps the first path
    // found, and as vertices are tried in rising order, the lower one wins a tie.
    if (!extended && total > best) {
        best = total;
        first = path.front();
    }
}

// Takes the graph by value because it consumes it: the source heading the longest path is named
// and deleted, which may turn its successors into sources for the next round.
QString ExhaustiveList(GraphModel g)
{
    QString text;
    while (true) {
        int64_t best = 0;
        int first = -1;
        for (int v = 0; v <= g.highestIndex; ++v) {
            bool source = g.present[v];
            for (int i = 0; i <= g.highestIndex && source; ++i)
                if (g.present[i] && IsArc(g, i, v))
                    source = false;
            if (source) {
                std::vector<int> path{v};
                Extend(g, path, TaskDuration(g, v), best, first);
            }
        }
        // Since best starts at 0, a path that sums to 0 or less sets no head. The list ends there,
        // even if such tasks are left.
        if (first < 0)
            return text;
        text += FormatVertexName(first);
        g.DeleteVertex(first);
    }
}

GraphModel RandomDag(std::mt19937 &rng)
{
    const int n = 1 + int(rng() % 12);
    std::vector<int> durations;
    for (int v = 0; v < n; ++v)
        durations.push_back(1 + int(rng() % 9));
    std::vector<int> rank(n);
    for (int v = 0; v < n; ++v)
        rank[v] = v;
    // Arcs run only from lower to higher rank, so no cycle can arise, while the shuffle still lets
    // arcs lead from a higher vertex number to a lower one.
    std::shuffle(rank.begin(), rank.end(), rng);
    std::vector<std::pair<int, int>> arcs;
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b)
            if (rank[a] < rank[b] && rng() % 4 == 0)
                arcs.emplace_back(a, b);
    return Tasks(durations, arcs);
}

}  // namespace

TEST(Scheduling, ExampleOneOnTwoProcessors)
{
    const GraphModel g = Example(0);
    EXPECT_EQ(PriorityText(g), QStringLiteral("BADCHGFE"));
    TaskSchedule s;
    ASSERT_EQ(Schedule(g, Names(PriorityText(g)), 2, true, s), 0);
    EXPECT_EQ(s.makespan, 32);
    // Each record is task, start, end. Processor 0 idles from 7 to 13, because after B no further
    // task is ready until E finishes at 13.
    const std::vector<ScheduleRecord> first{{1, 0, 7}, {5, 13, 19}, {2, 19, 24}, {3, 24, 27}, {7, 28, 32}};
    const std::vector<ScheduleRecord> second{{0, 0, 5}, {4, 5, 13}, {6, 19, 28}};
    EXPECT_EQ(s.processors[0], first);
    EXPECT_EQ(s.processors[1], second);

    EXPECT_EQ(Makespan(g, QStringLiteral("BADCHGFE"), 3), 27);
    // A list has to name each task exactly once: here E is missing, then E comes twice, then A
    // comes twice in place of E.
    EXPECT_EQ(Makespan(g, QStringLiteral("BADCHGF"), 2), -ScheduleCodeMismatch);
    EXPECT_EQ(Makespan(g, QStringLiteral("BADCHGFEE"), 2), -ScheduleCodeMismatch);
    EXPECT_EQ(Makespan(g, QStringLiteral("BADCHGFA"), 2), -ScheduleCodeMismatch);
    EXPECT_EQ(Makespan(g, QStringLiteral("BADCHGFE"), 21), -ScheduleCodeOutOfRange);

    GraphModel listed = g;
    ASSERT_EQ(CriticalPathList(listed), 0);
    EXPECT_EQ(PriorityText(listed), QStringLiteral("EFGCBAHD"));
    // The critical path list needs 27 on two processors, as short as the earlier list manages on
    // three.
    EXPECT_EQ(Makespan(listed, PriorityText(listed), 2), 27);
    // Making the list removes tasks as it goes, so it has to work on its own copy and change
    // nothing here but the priority text.
    EXPECT_EQ(listed.edges, g.edges);
    EXPECT_EQ(listed.present, g.present);

    GraphModel third = Example(2);
    ASSERT_EQ(CriticalPathList(third), 0);
    EXPECT_EQ(PriorityText(third), QStringLiteral("CAFBGDE"));
}

TEST(Scheduling, ClassicListSchedulingAnomaly)
{
    const std::vector<int> durations{3, 2, 2, 2, 4, 4, 4, 4, 9};
    const std::vector<std::pair<int, int>> arcs{{0, 8}, {3, 4}, {3, 5}, {3, 6}, {3, 7}};
    const QString list = QStringLiteral("ABCDEFGHI");
    const GraphModel g = Tasks(durations, arcs);
    EXPECT_EQ(Makespan(g, list, 3), 12);
    EXPECT_EQ(Makespan(g, list, 4), 15);
    std::vector<int> shorter = durations;
    for (int &d : shorter)
        --d;
    EXPECT_EQ(Makespan(Tasks(shorter, arcs), list, 3), 13);
    EXPECT_EQ(Makespan(Tasks(durations, {{0, 8}, {3, 4}, {3, 5}}), list, 3), 16);
    EXPECT_EQ(Makespan(g, QStringLiteral("ABDEFCIGH"), 3), 14);
}

TEST(Scheduling, InvalidGraphsAndListsAreRefused)
{
    GraphModel twoWay = Tasks({2, 3}, {{0, 1}});
    twoWay.SetDirection(0, 1, 2);
    const GraphModel cycle = Tasks({2, 3, 4}, {{0, 1}, {1, 2}, {2, 0}});
    for (const GraphModel &bad : {twoWay, cycle}) {
        GraphModel g = bad;
        g.priorityText = "keep";
        // The list is cut to the number of tasks, so it is complete in itself and the refusal
        // comes from the graph.
        EXPECT_EQ(Makespan(g, QStringLiteral("ABC").left(g.vertexCount), 2), -ScheduleCodeMismatch);
        EXPECT_EQ(CriticalPathList(g), ScheduleCodeMismatch);
        EXPECT_EQ(DecreasingTimeList(g), ScheduleCodeMismatch);
        EXPECT_EQ(g.priorityText, QByteArray("keep"));
    }
    // Without the digraph, tasks start in list order on idle processors.
    const GraphModel chain = Tasks({2, 3, 4}, {{0, 1}, {1, 2}});
    TaskSchedule s;
    ASSERT_EQ(Schedule(chain, Names(QStringLiteral("CBA")), 2, false, s), 0);
    EXPECT_EQ(s.processors[0], (std::vector<ScheduleRecord>{{2, 0, 4}}));
    EXPECT_EQ(s.processors[1], (std::vector<ScheduleRecord>{{1, 0, 3}, {0, 3, 5}}));
    // Once the arcs count, the chain runs one task at a time whatever the list says: 2 + 3 + 4 =
    // 9.
    EXPECT_EQ(Makespan(chain, QStringLiteral("CBA"), 2, true), 9);
}

TEST(Scheduling, EventJumpsAndTheLongestPathListMatchTheLiteralRoutines)
{
    std::mt19937 rng(2024);
    for (int round = 0; round < 300; ++round) {
        GraphModel g = RandomDag(rng);
        std::vector<int> list = g.ListPresentVertices();
        std::shuffle(list.begin(), list.end(), rng);
        const int m = 2 + int(rng() % 4);
        // About one round in five ignores the arcs, so that both modes are compared.
        const bool respect = rng() % 5 != 0;
        TaskSchedule fast;
        ASSERT_EQ(Schedule(g, list, m, respect, fast), 0);
        ASSERT_EQ(fast, UnitSteps(g, list, m, respect)) << round;
        const QString expected = ExhaustiveList(g);
        ASSERT_EQ(CriticalPathList(g), 0);
        ASSERT_EQ(PriorityText(g), expected) << round;
    }
}

TEST(Scheduling, ListsOfTasksWithoutDuration)
{
    // Durations of 0 or below (possible in a stored graph) are never listed first and end no loop.
    GraphModel g = Tasks({0, -3, 4}, {{0, 1}, {1, 2}});
    ASSERT_EQ(CriticalPathList(g), 0);
    // The chain as a whole sums to 0 - 3 + 4 = 1, which is above 0, so A heads the list in spite
    // of its duration; B follows with -3 + 4 = 1.
    EXPECT_EQ(PriorityText(g), QStringLiteral("ABC"));
    GraphModel lone = Tasks({0, -3}, {});
    ASSERT_EQ(CriticalPathList(lone), 0);
    EXPECT_EQ(PriorityText(lone), QString());
    EXPECT_EQ(Makespan(lone, QStringLiteral("AB"), 2), -ScheduleCodeMismatch);
}

TEST(Scheduling, DecreasingTimeList)
{
    SeedRandom(4);
    GraphModel g = Tasks({3, 9, 0, 5}, {{0, 1}});
    ASSERT_EQ(DecreasingTimeList(g), 0);
    // C has no duration and is left out, and the arc from A to B plays no part: B comes first
    // because 9 is the longest time.
    EXPECT_EQ(PriorityText(g), QStringLiteral("BDA"));
    GraphModel equal = Tasks({4, 4, 4, 4, 4}, {});
    QSet<QString> seen;
    for (int k = 0; k < 20; ++k) {
        ASSERT_EQ(DecreasingTimeList(equal), 0);
        seen.insert(PriorityText(equal));
    }
    // Equal durations are ordered at random, so 20 lists of five equal tasks must not all be the
    // same; the seed makes the outcome repeatable.
    EXPECT_GT(seen.size(), 1);
}

TEST(Scheduling, PasteOfANumericTaskGraph)
{
    GraphModel g(SchedulingCapacity);
    // The numbers are the task count, x and y for each task, the durations, the arc count and then
    // the arcs as pairs of tasks counted from 1, so the pair 1 2 becomes the arc from vertex 0 to
    // vertex 1.
    ASSERT_EQ(PasteTaskGraph(QStringLiteral("3  0 0  1 0  2 0  4 5 6  2  1 2  2 3"), g), 0);
    EXPECT_EQ(g.vertexCount, 3);
    EXPECT_EQ((std::vector<int>{TaskDuration(g, 0), TaskDuration(g, 1), TaskDuration(g, 2)}),
              (std::vector<int>{4, 5, 6}));
    EXPECT_TRUE(IsArc(g, 0, 1));
    EXPECT_TRUE(IsArc(g, 1, 2));
    EXPECT_FALSE(IsArc(g, 1, 0));
    EXPECT_EQ(g.CountEdges(), 2);
    EXPECT_EQ(PriorityText(g), QStringLiteral("ABC"));
    EXPECT_EQ(g.coordinates[2].x, 2);
    EXPECT_EQ(g.nameLabels[0].Text(), TextName);
    EXPECT_EQ(g.nameLabels[0].dx, 10);
    EXPECT_EQ(g.weightLabels[0].dx, -10);

    const GraphModel before = g;
    // A lone 53 is out of range and not short of data, so the limit on tasks is checked before the
    // coordinates are missed. An arc to a task that does not exist and an arc from a task to
    // itself are both mismatches.
    const struct {
        const char *text;
        int code;
    } cases[] = {
        {"0", ScheduleCodeNoData},
        {"", ScheduleCodeNoData},
        {"-2", ScheduleCodeNotPositive},
        {"2 0 0 1 1 5", ScheduleCodeVertexCount},
        {"2 0 0 1 1 5 0", ScheduleCodeNotPositive},
        {"2 0 0 1 1 5 40000", ScheduleCodeOutOfRange},
        {"2 0 0 1 1 5 5 1 1 3", ScheduleCodeMismatch},
        {"2 0 0 1 1 5 5 1 1 1", ScheduleCodeMismatch},
        {"2 0 0 1 1 5 5 -1", ScheduleCodeNotPositive},
        {"2 0 0 1 1 5 5 2 1 2", ScheduleCodeTooFew},
        {"53", ScheduleCodeOutOfRange},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(PasteTaskGraph(QString::fromLatin1(c.text), g), c.code) << c.text;
        EXPECT_EQ(g, before) << c.text;
    }
}

// Each limit the paste checks: the text at the limit is taken, the one past it is refused.
TEST(Scheduling, EachPasteLimitHoldsAtTheEdgeAndRefusesPastIt)
{
    // n tasks of the given duration in a row, and arcs arcs from task 1 to task 2.
    const auto tasks = [](int n, int duration, int arcs) {
        QString text = QString::number(n);
        for (int i = 0; i < n; ++i)
            text += QStringLiteral(" %1 0").arg(i);
        for (int i = 0; i < n; ++i)
            text += QStringLiteral(" %1").arg(i == 0 ? duration : 1);
        text += QStringLiteral(" %1").arg(arcs);
        // The same arc is repeated, which adds numbers to the text without making a cycle; the
        // paste accepts the repeats.
        for (int k = 0; k < arcs; ++k)
            text += QStringLiteral(" 1 2");
        return text;
    };
    // The most arcs whose numbers the paste reads: the task count, three numbers a task, the arc count.
    const int mostArcs = (PasteNumberLimit - 3 * SchedulingCapacity - 2) / 2;
    // A text holds 1 + 3 * 52 + 1 numbers besides two for each arc. One arc past mostArcs goes
    // over the number limit, so its numbers are not read and the text counts as too short.
    const struct {
        const char *what;
        QString text;
        int code;
    } rows[] = {
        {"52 tasks", tasks(SchedulingCapacity, 1, 0), 0},
        {"53 tasks", tasks(SchedulingCapacity + 1, 1, 0), ScheduleCodeOutOfRange},
        {"duration 32767", tasks(2, MaxDuration, 0), 0},
        {"duration 32768", tasks(2, MaxDuration + 1, 0), ScheduleCodeOutOfRange},
        {"an arc to the last task", QStringLiteral("2 0 0 1 1 5 5 1 1 2"), 0},
        {"an arc to task 0", QStringLiteral("2 0 0 1 1 5 5 1 0 2"), ScheduleCodeMismatch},
        {"as many arcs as the paste reads", tasks(SchedulingCapacity, 1, mostArcs), 0},
        {"one arc more", tasks(SchedulingCapacity, 1, mostArcs + 1), ScheduleCodeTooFew},
    };
    for (const auto &r : rows) {
        GraphModel g(SchedulingCapacity);
        EXPECT_EQ(PasteTaskGraph(r.text, g), r.code) << r.what;
    }
}

TEST(Scheduling, ApplyRules)
{
    GraphModel g = Tasks({2, 3}, {});
    SetPriorityText(g, QStringLiteral("AB"));
    TaskSchedule s;
    QString shown;
    ASSERT_EQ(ApplyPriorityList(g, QStringLiteral("b a"), 2, true, s, shown), 0);
    EXPECT_EQ(shown, QStringLiteral("BA"));
    EXPECT_EQ(PriorityText(g), QStringLiteral("BA"));
    EXPECT_TRUE(s.Exists());

    // The refusals below cover an empty list, a missing task, an unknown task and a task of
    // duration 0; the schedule and the stored list must come through all of them.
    const TaskSchedule kept = s;
    EXPECT_EQ(ApplyPriorityList(g, QString(), 2, true, s, shown), ScheduleCodeNotFound);
    EXPECT_EQ(ApplyPriorityList(g, QStringLiteral("A"), 2, true, s, shown), ScheduleCodeMismatch);
    EXPECT_EQ(ApplyPriorityList(g, QStringLiteral("A B C"), 2, true, s, shown), ScheduleCodeMismatch);
    GraphModel zero = Tasks({0, 3}, {});
    EXPECT_EQ(ApplyPriorityList(zero, QStringLiteral("AB"), 2, true, s, shown), ScheduleCodeMismatch);
    EXPECT_EQ(s, kept);
    EXPECT_EQ(PriorityText(g), QStringLiteral("BA"));

    // 52 tasks named with blanks between them: the text is too long, the names are kept.
    std::vector<int> durations(SchedulingCapacity, 1);
    GraphModel full = Tasks(durations, {});
    QString spaced;
    for (int v = 0; v < SchedulingCapacity; ++v)
        spaced += FormatVertexName(v).toLower() + QLatin1Char(' ');
    ASSERT_EQ(ApplyPriorityList(full, spaced, 20, true, s, shown), 0);
    // 52 unit tasks on 20 processors fill two steps of 20 and a third of 12.
    EXPECT_EQ(s.makespan, 3);
    std::vector<int> all(SchedulingCapacity);
    for (int v = 0; v < SchedulingCapacity; ++v)
        all[v] = v;
    EXPECT_EQ(shown, TaskNames(all));
    EXPECT_EQ(shown.size(), 104);
}

TEST(Scheduling, SchedulingFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.grs"));
    GraphModel g = Example(6);
    g.processorCount = 7;
    ASSERT_EQ(SaveGrsFile(path, g, GraDocument{}), 0);
    GraphModel read(SchedulingCapacity);
    GraDocument doc;
    ASSERT_EQ(LoadGrsFile(path, read, doc), 0);
    EXPECT_EQ(read.processorCount, 7);
    EXPECT_EQ(PriorityText(read), QStringLiteral("ABCDEFGHIJKLMNO"));
    EXPECT_EQ(read.edges, g.edges);
    EXPECT_TRUE(read.options.digraph);

    // A graph with slot 60 does not fit the window.
    GraphModel big;
    // Slot 60 is within a default graph but beyond the 52 slots of a scheduling graph, so the file
    // saves well and is refused on loading.
    big.AddVertex(60, {0, 0});
    const QString gra = dir.filePath(QStringLiteral("big.gra"));
    ASSERT_EQ(SaveGraFile(gra, KindGraph, big, GraDocument{}), 0);
    const GraphModel before = read;
    EXPECT_EQ(LoadGrsFile(gra, read, doc), GraCodeCannotOpen);
    EXPECT_EQ(read, before);

    // A processor word outside 2..20 reads as 2.
    g.processorCount = 25;
    // Saving accepts the 25; it is the reading that falls back to 2.
    ASSERT_EQ(SaveGrsFile(path, g, GraDocument{}), 0);
    ASSERT_EQ(LoadGrsFile(path, read, doc), 0);
    EXPECT_EQ(read.processorCount, 2);

    // A short stored text leaves nothing of the previous one behind.
    GraphModel small = Tasks({1, 2}, {});
    small.priorityLength = 2;
    small.priorityText = "BA";
    ASSERT_EQ(SaveGrsFile(path, small, GraDocument{}), 0);
    // The target starts out with the 15 names of its example, so characters surviving after BA
    // would show.
    GraphModel reread = Example(6);
    ASSERT_EQ(LoadGrsFile(path, reread, doc), 0);
    EXPECT_EQ(PriorityText(reread), QStringLiteral("BA"));
}
