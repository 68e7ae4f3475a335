#pragma once
// Shared by the network file tests: the log of returned messages, fresh settings per test, and small
// network builders.

#include "message_log.h"
#include "model/binary_network_file.h"
#include "model/network_ops.h"
#include "model/settings.h"
#include "test_settings.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace zelt::testing {

// Each file test starts from the program's start settings and logs the messages its routines return.
class FileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSettings().ResetToStartValues();
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override { TestSettings().ResetToStartValues(); }

    QString path(const QString &name) const { return dir.filePath(name); }

    static void writeFile(const QString &fileName, const QByteArray &bytes)
    {
        QFile f(fileName);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    static QByteArray readFile(const QString &fileName)
    {
        QFile f(fileName);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    MessageLog log;
    QTemporaryDir dir;
};

// A network of `count` default points (point i at (10 i, 20 i), named "P<i>") joined by the given edges.
inline std::unique_ptr<GrafWithPtr> MakeNetwork(bool directed, int count,
                                                std::initializer_list<std::pair<int, int>> edges = {})
{
    auto g = std::make_unique<GrafWithPtr>();
    InitGraph(*g);
    if (directed) {
        g->header.kindName = kDirectedKindName;
        g->header.kindCode = kDirectedKindCode;
    }
    for (int i = 1; i <= count; ++i) {
        AddPoint(*g, 10 * i, 20 * i, TestOptions());
        g->points[i].name = QStringLiteral("P%1").arg(i);
    }
    for (const auto &[from, to] : edges)
        AddEdge(*g, from, to, TestOptions());
    return g;
}

// A damaged file either loads silently within the limits, or is refused with one message and leaves
// no points. `load(bytes, g)` reads it.
template <typename Load>
void ExpectLoadedOrRefusedCleanly(MessageLog &log, const QByteArray &bytes, Load load)
{
    log.shown.clear();
    GrafWithPtr back;
    if (load(bytes, back)) {
        EXPECT_TRUE(log.shown.empty());
        EXPECT_LE(back.count(), kMaxPoints);
    } else {
        EXPECT_EQ(log.shown.size(), 1u);
        EXPECT_EQ(back.count(), 0);
    }
}

// Two points and one edge, decomposed one level deeper than any reader accepts: the writers refuse it.
inline std::unique_ptr<GrafWithPtr> MakeTooDeepNetwork()
{
    auto g = MakeNetwork(false, 2, {{1, 2}});
    GrafWithPtr *level = g.get();
    for (int i = 0; i <= kMaxDecompositionDepth; ++i) {
        auto sub = std::shared_ptr<GrafWithPtr>(MakeNetwork(false, 2, {{1, 2}}).release());
        SetEdgeSubGraph(1, 2, sub, *level);
        level = sub.get();
    }
    return g;
}

// A network holding `networks` networks in all: a directed top level of 99 points whose first
// `networks` - 1 arcs each carry an empty sub-network.
inline std::unique_ptr<GrafWithPtr> MakeManyNetworks(int networks)
{
    auto g = MakeNetwork(true, kMaxPoints);
    int made = 1;
    for (int i = 1; i <= kMaxPoints && made < networks; ++i) {
        for (int j = 1; j <= kMaxPoints && made < networks; ++j) {
            if (i == j)
                continue;
            AddEdge(*g, i, j, TestOptions());
            SetEdgeSubGraph(i, j, std::shared_ptr<GrafWithPtr>(MakeNetwork(false, 0).release()), *g);
            ++made;
        }
    }
    return g;
}

// A file of `size` bytes that holds nothing (the file system need not store it).
inline void MakeSparseFile(const QString &fileName, qint64 size)
{
    QFile f(fileName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(size));
}

// An empty record of 64 bytes with the given tag.
inline QByteArray Record64(int tag)
{
    QByteArray r(64, '\0');
    r[0] = static_cast<char>(tag);
    return r;
}

inline void PutWord(QByteArray &r, int at, int value)
{
    r[at] = static_cast<char>(value & 0xFF);
    r[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// Damaged copies of a good file, always the same for one seed: bytes changed, records cut off or
// repeated.
inline std::vector<QByteArray> DamagedCopies(const QByteArray &good, int count, unsigned seed)
{
    std::mt19937 random(seed);
    auto below = [&random](qsizetype n) {
        return static_cast<qsizetype>(std::uniform_int_distribution<qsizetype>(0, std::max<qsizetype>(n, 1) - 1)(random));
    };
    std::vector<QByteArray> copies;
    for (int i = 0; i < count; ++i) {
        QByteArray b = good;
        switch (i % 3) {
        case 0:
            for (int k = 0; k < 1 + i % 4; ++k)
                b[below(b.size())] = static_cast<char>(below(256));
            break;
        case 1:
            b.truncate(below(b.size()));
            break;
        default: {
            const qsizetype from = below(b.size());
            b.insert(below(b.size()), b.mid(from, 64));
            break;
        }
        }
        copies.push_back(b);
    }
    return copies;
}

} // namespace zelt::testing
