// The picture of the graph beside a plain QPainter pass that draws a straight line between the
// centres of every arc's ends and the same arrowheads, vertices and texts (geometry computed
// beforehand, pen and font set once per kind of item), in the same iteration: one full picture on
// one thread and on every core, its scene description, Load graph in the main window (offscreen)
// end to end, an algorithm run's repaint and a resize in the window, and the memory after opening.
//
// Graphs: `n` vertices on a 16-column grid 40 px apart, weights 1..100 shown; dense joins every
// vertex to every other (n (n - 1) arcs), sparse gives every vertex four arcs out.
#include "bench_app.h"
#include "bench_graphs.h"

#include "algorithms/dispatcher.h"
#include "model/app_paths.h"
#include "model/graph_document.h"
#include "model/render_scene.h"
#include "ui/create_graph_dialog.h"
#include "ui/graph_painter.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QFontMetrics>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <random>

namespace {

using namespace tavmap;
using namespace tavmap::bench;

constexpr int kCanvasWidth = 1000;
constexpr int kCanvasHeight = 800;

// Dense (second argument 0): every ordered pair; sparse (1): four arcs out of every vertex. A
// non-oriented graph joins each pair once.
std::unique_ptr<TAllGraf> PictureGraph(int n, bool dense, TAllGraf *into = nullptr, unsigned seed = 29,
                                       bool oriented = true)
{
    std::unique_ptr<TAllGraf> owned;
    if (!into) {
        owned = std::make_unique<TAllGraf>();
        into = owned.get();
    }
    TAllGraf &doc = *into;
    doc.NewGraph(oriented, true);
    for (int v = 1; v <= n; ++v)
        doc.AddVertex(20 + 40 * ((v - 1) % 16), 20 + 40 * ((v - 1) / 16), QString(), v, kDefaultVertexRadius);
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> weight(1, 100);
    std::uniform_int_distribution<int> other(1, n);
    for (int i = 1; i <= n; ++i) {
        if (dense) {
            for (int j = oriented ? 1 : i + 1; j <= n; ++j)
                if (i != j)
                    doc.AddArc(i, j, false, weight(rng));
            continue;
        }
        for (int k = 0; k < 4; ++k) {
            const int j = other(rng);
            if (j != i && !doc.HasArc(i, j) && !doc.HasArc(j, i))
                doc.AddArc(i, j, false, weight(rng));
        }
    }
    doc.CenterAllArcLabels();
    return owned;
}

// What the plain pass draws, computed once from the scene.
struct PlainPicture {
    struct Text {
        QPoint baseline;
        QString text;
    };
    std::vector<QLine> lines;
    std::vector<std::vector<QPoint>> polylines; // the traced curves, for the floor counter
    std::vector<std::array<QPoint, 3>> arrows;
    std::vector<Text> arcTexts;
    std::vector<QRect> ellipses;
    std::vector<Text> vertexTexts;
    QPen arcPen, vertexPen;
    QBrush vertexBrush;
    QFont font;
};

PlainPicture MakePlain(TAllGraf &doc, QSize size)
{
    PlainPicture plain;
    const RenderScene scene = DescribeRender(doc, size.width(), size.height());
    plain.font = ToFont(doc.NormalLabelStyle);
    const QFontMetrics metrics(plain.font);
    auto baseline = [&](QPoint centre, const QString &text) {
        return QPoint(centre.x() - metrics.horizontalAdvance(text) / 2,
                      centre.y() - metrics.height() / 2 + metrics.ascent());
    };
    plain.arcPen = QPen(ToColor(doc.NormalArcStyle.PenColor), std::max(1, doc.NormalArcStyle.PenWidth));
    plain.vertexPen = QPen(ToColor(doc.NormalPointStyle.PenColor), std::max(1, doc.NormalPointStyle.PenWidth));
    plain.vertexBrush = QBrush(ToColor(doc.NormalPointStyle.BrushColor));
    for (const ArcPicture &arc : scene.arcs) {
        plain.lines.emplace_back(arc.style.X1, arc.style.Y1, arc.style.X2, arc.style.Y2);
        plain.polylines.push_back(arc.polyline);
        if (arc.arrowHead)
            plain.arrows.push_back(*arc.arrowHead);
        if (!arc.text.isEmpty())
            plain.arcTexts.push_back({baseline(arc.textCentre, arc.text), arc.text});
    }
    for (const VertexPicture &vertex : scene.vertices) {
        plain.ellipses.push_back(vertex.bounds.adjusted(0, 0, -1, -1));
        plain.vertexTexts.push_back({baseline(vertex.centre, vertex.style.Caption), vertex.style.Caption});
    }
    return plain;
}

void DrawPlain(const PlainPicture &plain, QImage &picture)
{
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), Qt::white);
    painter.setPen(plain.arcPen);
    for (const QLine &line : plain.lines)
        painter.drawLine(line);
    painter.setBrush(plain.arcPen.color());
    painter.setPen(plain.arcPen.color());
    for (const auto &arrow : plain.arrows)
        painter.drawPolygon(arrow.data(), 3);
    painter.setFont(plain.font);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::white);
    painter.setPen(Qt::black);
    for (const auto &text : plain.arcTexts)
        painter.drawText(text.baseline, text.text);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setPen(plain.vertexPen);
    painter.setBrush(plain.vertexBrush);
    for (const QRect &ellipse : plain.ellipses)
        painter.drawEllipse(ellipse);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(plain.vertexBrush);
    painter.setPen(Qt::black);
    for (const auto &text : plain.vertexTexts)
        painter.drawText(text.baseline, text.text);
}

// The plain pass as the reference of a side-by-side benchmark.
struct PlainPass {
    PlainPass(TAllGraf &doc, QSize size) : plain(MakePlain(doc, size)), picture(size, QImage::Format_RGB32) {}
    void operator()() { DrawPlain(plain, picture); }
    PlainPicture plain;
    QImage picture;
};

// The floor under one thread's picture: QPainter alone drawing the traced curves in the arc pen.
double PolylinesOnlyMicroseconds(const PlainPicture &plain, QImage &picture)
{
    const auto t0 = std::chrono::steady_clock::now();
    QPainter painter(&picture);
    QPen pen = plain.arcPen;
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    for (const auto &line : plain.polylines)
        painter.drawPolyline(line.data(), int(line.size()));
    painter.end();
    return 1e6 * std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Third argument: 1 draws on one thread, 0 on every core. Each picture is drawn by a new canvas,
// its curves traced afresh. `polylines_only_us`: QPainter drawing the traced curves alone, once.
void BM_PictureRender(benchmark::State &state)
{
    App();
    const auto doc = PictureGraph(int(state.range(0)), state.range(1) == 0);
    QImage picture(kCanvasWidth, kCanvasHeight, QImage::Format_RGB32);
    const QImage noBackground;
    PlainPass plain(*doc, picture.size());
    SideBySide(
        state,
        [&] {
            GraphCanvas canvas(int(state.range(2)));
            GraphPainter(*doc, noBackground).Render(picture, &canvas);
        },
        plain);
    state.counters["polylines_only_us"] = PolylinesOnlyMicroseconds(plain.plain, picture);
}

// The same picture drawn again by the canvas that drew it into another picture (as after a resize
// or over an algorithm's own picture): the curves are kept, only the painting is timed.
void BM_PictureRepaint(benchmark::State &state)
{
    App();
    const auto doc = PictureGraph(int(state.range(0)), state.range(1) == 0);
    std::array<QImage, 2> pictures{QImage(kCanvasWidth, kCanvasHeight, QImage::Format_RGB32),
                                   QImage(kCanvasWidth, kCanvasHeight, QImage::Format_RGB32)};
    const QImage noBackground;
    PlainPass plain(*doc, pictures[0].size());
    GraphCanvas canvas(int(state.range(2)));
    GraphPainter(*doc, noBackground).Render(pictures[1], &canvas);
    size_t run = 0;
    SideBySide(state, [&] { GraphPainter(*doc, noBackground).Render(pictures[run++ % 2], &canvas); }, plain);
}

// An algorithm's own picture over the graph's, as a flow shows it: every arc captioned "flow/weight"
// (thousands of distinct texts), then the graph's picture again; drawn by one canvas on every core.
void BM_OwnPictureCaptions(benchmark::State &state)
{
    App();
    const auto doc = PictureGraph(int(state.range(0)), state.range(1) == 0);
    QImage picture(kCanvasWidth, kCanvasHeight, QImage::Format_RGB32);
    const QImage noBackground;
    PlainPass plain(*doc, picture.size());
    OwnPicture own;
    for (int i = 1; i <= doc->VertexCount; ++i)
        for (int j : doc->AdjList.row(i)) {
            const int weight = doc->Arc(i, j).Weight;
            own.arcs.push_back({i, j, QStringLiteral("%1/%2").arg((i * 7 + j) % (weight + 1)).arg(weight), false});
        }
    GraphCanvas canvas;
    GraphPainter(*doc, noBackground).Render(picture, &canvas);
    SideBySide(
        state,
        [&] {
            canvas.Draw(DescribeOwnPicture(*doc, own, picture.width(), picture.height()), noBackground, picture);
            GraphPainter(*doc, noBackground).Render(picture, &canvas);
        },
        plain);
}

void BM_SceneDescription(benchmark::State &state)
{
    App();
    const auto doc = PictureGraph(int(state.range(0)), state.range(1) == 0);
    PlainPass plain(*doc, QSize(kCanvasWidth, kCanvasHeight));
    SideBySide(
        state, [&] { benchmark::DoNotOptimize(DescribeGraph(*doc, kCanvasWidth, kCanvasHeight).arcs.size()); },
        plain);
}

// ---- the main window, offscreen, in a scratch settings folder

// The peak resident size of the process so far (VmHWM), in megabytes.
long PeakResidentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong() / 1024;
    return 0;
}

long ResidentMegabytes()
{
    long pages = 0, resident = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * sysconf(_SC_PAGESIZE) / (1024 * 1024);
}

// One window for the whole run, its first graph created by answering the start-up dialog.
struct BenchWindow {
    BenchWindow()
    {
        App();
        SetCurrentAppPaths(AppPaths::under(scratch.path()));
        form = std::make_unique<TForm1>();
        form->resize(kCanvasWidth + 100, kCanvasHeight + 150);
        std::function<void()> answer;
        answer = [&answer] {
            if (auto *dialog = qobject_cast<TCreateForm2 *>(QApplication::activeModalWidget())) {
                dialog->CheckBox1->setChecked(true);
                dialog->CheckBox2->setChecked(true);
                dialog->BitBtn2->click();
                return;
            }
            QTimer::singleShot(1, answer);
        };
        QTimer::singleShot(0, answer);
        form->show();
        while (!form->Document())
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // Saves a graph of the benchmark's kind to a file once; another seed gives other weights.
    QString GraphFile(int n, bool dense, unsigned seed = 29, bool oriented = true)
    {
        const QString file =
            scratch.filePath(QStringLiteral("graph_%1_%2_%3_%4.grf").arg(n).arg(dense).arg(seed).arg(oriented));
        if (!QFile::exists(file)) {
            TAllGraf doc;
            PictureGraph(n, dense, &doc, seed, oriented);
            doc.SaveToFile(file);
        }
        return file;
    }
    // File > Recent files, first entry: the window's own Load graph without the file dialog.
    void Load(const QString &file)
    {
        auto &recent = form->Document()->RecentFiles;
        recent.Add(file);
        const auto &names = recent.Names();
        form->OpenRecentFile(int(std::find(names.begin(), names.end(), file) - names.begin()));
        form->FlushDeferredCopy();
    }

    QTemporaryDir scratch;
    std::unique_ptr<TForm1> form;
};

BenchWindow &Window()
{
    static BenchWindow *window = new BenchWindow;
    return *window;
}

// Times `action` in the window beside the plain pass of its picture; the passes its canvas made.
template <class Action>
std::map<GraphCanvas::Pass, int> TimeInWindow(benchmark::State &state, BenchWindow &window, Action action)
{
    PlainPass plain(*window.form->Document(), window.form->Picture().size());
    std::map<GraphCanvas::Pass, int> passes;
    SideBySide(
        state,
        [&] {
            action();
            ++passes[window.form->Canvas().LastPass()];
        },
        plain);
    return passes;
}

// Two files of the same graph with other weights in turn, so that every load shows a new picture.
void BM_LoadGraph(benchmark::State &state)
{
    BenchWindow &window = Window();
    const int n = int(state.range(0));
    const bool dense = state.range(1) == 0;
    const std::array files{window.GraphFile(n, dense), window.GraphFile(n, dense, 31)};
    window.Load(files[1]);
    size_t run = 0;
    auto passes = TimeInWindow(state, window, [&] { window.Load(files[run++ % 2]); });
    // The window repaints after reading; the picture was drawn while reading.
    state.counters["repaints_drawing_nothing"] = passes[GraphCanvas::Pass::Nothing];
    const TAllGraf &doc = *window.form->Document();
    size_t arcs = 0;
    for (int i = 1; i <= doc.VertexCount; ++i)
        arcs += doc.AdjList.row(i).size();
    state.counters["arcs"] = double(arcs);
}

// An algorithm whose search takes well under a millisecond with everything the window does: the
// dispatch, its texts and the picture of its marks. Third argument: 0 the acyclicity test of the
// oriented graph (a few marks), 1 the minimal spanning tree of the graph without orientation (marks
// over the whole picture). Before each run, untimed, the marks of the last one are cleared and the
// picture shown without them, as after an edit.
void BM_AlgorithmRepaint(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    BenchWindow &window = Window();
    const bool tree = state.range(2) == 1;
    window.Load(window.GraphFile(int(state.range(0)), state.range(1) == 0, 29, !tree));
    PlainPass plain(*window.form->Document(), window.form->Picture().size());
    std::map<GraphCanvas::Pass, int> passes;
    double oursTotal = 0, referenceTotal = 0;
    for (auto _ : state) {
        window.form->Document()->ClearMarks();
        window.form->Repaint();
        window.form->FlushDeferredCopy();
        const auto t0 = Clock::now();
        window.form->RunAlgorithm(tree ? AlgorithmId::FindMinBasic : AlgorithmId::IsGrafAloop, 0, 0);
        window.form->FlushDeferredCopy();
        const auto t1 = Clock::now();
        plain();
        const auto t2 = Clock::now();
        ++passes[window.form->Canvas().LastPass()];
        const double ours = std::chrono::duration<double>(t1 - t0).count();
        oursTotal += ours;
        referenceTotal += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(ours);
    }
    const double runs = double(state.iterations());
    state.counters["ours_us"] = 1e6 * oursTotal / runs;
    state.counters["reference_us"] = 1e6 * referenceTotal / runs;
    state.counters["ratio"] = referenceTotal > 0 ? oursTotal / referenceTotal : 0;
    state.counters["full_passes"] = passes[GraphCanvas::Pass::Full];
    state.counters["tile_passes"] = passes[GraphCanvas::Pass::Tiles];
    state.counters["arcs_drawn_last"] = window.form->Canvas().LastDrawnArcs();
}

// The window made narrower and wider by turns, each time until its picture is shown again.
void BM_WindowResize(benchmark::State &state)
{
    BenchWindow &window = Window();
    window.Load(window.GraphFile(int(state.range(0)), state.range(1) == 0));
    const QSize size = window.form->size();
    size_t run = 0;
    auto passes = TimeInWindow(state, window, [&] {
        window.form->resize(size - QSize(int(1 + run++ % 2) * 20, 0));
        QCoreApplication::processEvents();
        window.form->FlushDeferredCopy();
    });
    window.form->resize(size);
    QCoreApplication::processEvents();
    state.counters["full_passes"] = passes[GraphCanvas::Pass::Full];
}

// Run it alone (--benchmark_filter=Memory): the process's resident size after Load graph, and its
// peak.
void BM_MemoryAfterOpen(benchmark::State &state)
{
    BenchWindow &window = Window();
    const QString file = window.GraphFile(int(state.range(0)), state.range(1) == 0);
    for (auto _ : state)
        window.Load(file);
    state.counters["rss_mb"] = double(ResidentMegabytes());
    state.counters["peak_rss_mb"] = double(PeakResidentMegabytes());
}

// A fixed number of iterations keeps the run short (a picture takes seconds at dense 255).
void Timed(benchmark::internal::Benchmark *b)
{
    b->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
}

void PictureSizes(benchmark::internal::Benchmark *b)
{
    b->Args({255, 1})->Args({100, 0})->Args({200, 0})->Args({255, 0});
    Timed(b);
}

// Every size, on one thread (third argument 1) and on every core (0).
void PictureThreads(benchmark::internal::Benchmark *b)
{
    for (int threads : {1, 0}) {
        b->Args({255, 1, threads});
        for (int n : {50, 100, 150, 200, 255})
            b->Args({n, 0, threads});
    }
    Timed(b);
}

void RepaintKinds(benchmark::internal::Benchmark *b)
{
    for (int tree : {0, 1})
        b->Args({255, 1, tree})->Args({100, 0, tree})->Args({200, 0, tree})->Args({255, 0, tree});
    Timed(b);
}

BENCHMARK(BM_PictureRender)->Apply(PictureThreads);
BENCHMARK(BM_PictureRepaint)->Apply(PictureThreads);
BENCHMARK(BM_OwnPictureCaptions)->Apply(PictureSizes);
BENCHMARK(BM_SceneDescription)->Apply(PictureSizes);
BENCHMARK(BM_LoadGraph)->Apply(PictureSizes);
BENCHMARK(BM_AlgorithmRepaint)->Apply(RepaintKinds);
BENCHMARK(BM_WindowResize)->Apply(PictureSizes);
BENCHMARK(BM_MemoryAfterOpen)->Args({255, 0})->Args({255, 1})->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
