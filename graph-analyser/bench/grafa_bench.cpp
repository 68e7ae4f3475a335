// Saving and opening .grafa files of seeded random graphs: fresh saves, saves over an existing file
// (the INI layer updates it in place), opens, and the INI layer alone (parsing and the bytes).
#include "bench_graphs.h"

#include "model/ini_file.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace tavmap;
using namespace tavmap::bench;

// One benchmark's graph and the path it is saved to. Members are initialised in declared order, so
// dir must stay above file, whose path is built from it. The folder and the files in it go when
// the case is destroyed.
struct FileCase {
    std::unique_ptr<TAllGraf> doc;
    QTemporaryDir dir;
    QString file;
    explicit FileCase(const benchmark::State &state)
        : doc(RandomGraph(int(state.range(0)), state.range(1) == 0 ? Density::Dense : Density::Sparse)),
          file(dir.filePath(QStringLiteral("graph.grafa")))
    {
    }
};

// SkipWithError marks the run as failed but does not leave the calling function, so the statements
// after a failed check still run.
void Check(benchmark::State &state, bool ok, const char *what)
{
    if (!ok)
        state.SkipWithError(what);
}

void BM_GrafaSaveNew(benchmark::State &state)
{
    FileCase c(state);
    for (auto _ : state) {
        // Removing the last save is kept out of the measured time; without it, every iteration
        // after the first would save over an existing file.
        state.PauseTiming();
        QFile::remove(c.file);
        state.ResumeTiming();
        Check(state, c.doc->SaveToFile(c.file), "save failed");
    }
    state.counters["bytes"] = double(QFile(c.file).size());
}

void BM_GrafaSaveOverExisting(benchmark::State &state)
{
    FileCase c(state);
    // An untimed save first, so that the first measured iteration already finds a file to update.
    Check(state, c.doc->SaveToFile(c.file), "first save failed");
    for (auto _ : state)
        Check(state, c.doc->SaveToFile(c.file), "save failed");
}

void BM_GrafaOpen(benchmark::State &state)
{
    FileCase c(state);
    Check(state, c.doc->SaveToFile(c.file), "save failed");
    TAllGraf opened;
    for (auto _ : state)
        Check(state, opened.LoadFromFile(c.file) == GraphFileLoad::Read, "open failed");
    // Counted from the document that was read, not the one saved, so the counter shows what the
    // last load brought in.
    long long arcs = 0;
    for (int v = 1; v <= opened.VertexCount; ++v)
        arcs += opened.AdjList.count(v);
    state.counters["arcs"] = double(arcs);
}

// Saving over the graph's own file against saving to a new one, interleaved: ratio = over / new.
void BM_GrafaSaveOverVsNew(benchmark::State &state)
{
    FileCase c(state);
    const QString fresh = c.dir.filePath(QStringLiteral("fresh.grafa"));
    Check(state, c.doc->SaveToFile(c.file), "first save failed");
    SideBySide(
        state, [&] { c.doc->SaveToFile(c.file); },
        [&] {
            // SideBySide times the whole lambda, so the removal counts towards the reference time
            // and the ratio.
            QFile::remove(fresh);
            c.doc->SaveToFile(fresh);
        });
}

// The INI layer alone on the file's bytes: parsing, and every key read back.
void BM_IniParseAndReadAll(benchmark::State &state)
{
    FileCase c(state);
    Check(state, c.doc->SaveToFile(c.file), "save failed");
    QFile f(c.file);
    Check(state, f.open(QIODevice::ReadOnly), "open failed");
    const QByteArray bytes = f.readAll();
    // A first parse, outside the loop, lists the keys once; the loop then times parsing and
    // lookups without the listing.
    const IniFile probe = IniFile::fromBytes(bytes);
    const QStringList sections = {QStringLiteral("Main"), QStringLiteral("Matrix"), QStringLiteral("GrafPosition"),
                                  QStringLiteral("Labels"), QStringLiteral("GrafTitle")};
    std::vector<std::pair<QString, QStringList>> keys;
    for (const QString &s : sections)
        keys.emplace_back(s, probe.keys(s));
    for (auto _ : state) {
        const IniFile ini = IniFile::fromBytes(bytes);
        long long sum = 0;
        for (const auto &[section, names] : keys)
            for (const QString &key : names)
                sum += ini.readInteger(section, key, 0);
        // Using the sum keeps the compiler from dropping the reads as dead code.
        benchmark::DoNotOptimize(sum);
    }
}

// Sizes gives eight runs, four vertex counts by two densities; its second argument 0 selects Dense
// in FileCase, so {50, 0} is 50 vertices with about half of the 2450 ordered pairs as arcs.
BENCHMARK(BM_GrafaSaveNew)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrafaSaveOverExisting)->Apply(Sizes)->Unit(benchmark::kMillisecond);
// Manual time is needed here because SideBySide reports only the first save through
// SetIterationTime; otherwise the time shown would cover both saves.
BENCHMARK(BM_GrafaSaveOverVsNew)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrafaOpen)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IniParseAndReadAll)->Apply(Sizes)->Unit(benchmark::kMillisecond);

} // namespace
