// What the user waits for after Floyd-Warshall or Ford-Bellman in the window (offscreen): the search
// writing the results box and the report, reportTemp.html written (in a scratch folder), the report
// shown in the results browser and painted.
// BM_RichTextReport shows the same page the plain rich-text way, for comparison (seconds at 255).
// BM_CliqueReportDisplay does the same for the list of all maximal cliques of a non-oriented random
// graph with half of all pairs joined (a report of tens of megabytes at 255), with the growth of
// the resident memory it leaves.
#include "bench_app.h"
#include "bench_graphs.h"

#include "algorithms/algorithm_host.h"
#include "algorithms/cliques.h"
#include "algorithms/report_display.h"
#include "algorithms/shortest_paths.h"
#include "model/app_paths.h"
#include "ui/report_browser.h"
#include "ui/text_pane_widget.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <chrono>
#include <fstream>

namespace {

using namespace tavmap;
using namespace tavmap::bench;

class BrowserHost : public NullAlgorithmHost {
public:
    explicit BrowserHost(ReportBrowser &browser) : browser_(browser) {}
    // As the main window shows a report.
    void ShowReport(const TAllGraf &doc) override
    {
        WriteReportFile(doc);
        browser_.ShowReport(doc.Report.Text);
    }

private:
    ReportBrowser &browser_;
};

using Search = SearchResult (*)(TAllGraf &, int, int, TextPane &, AlgorithmHost &);

template <Search search>
void BM_ReportDisplay(benchmark::State &state)
{
    App();
    QTemporaryDir scratch;
    SetCurrentAppPaths(AppPaths::under(scratch.path()));
    const int n = int(state.range(0));
    const auto doc = RandomGraph(n, state.range(1) == 0 ? Density::Dense : Density::Sparse);
    QPlainTextEdit box;
    TextPaneWidget pane(box);
    ReportBrowser browser;
    browser.resize(900, 300);
    browser.show();
    box.resize(900, 300);
    box.show();
    BrowserHost host(browser);
    for (auto _ : state) {
        search(*doc, 1, n, pane, host);
        browser.viewport()->repaint();
        box.viewport()->repaint();
        QCoreApplication::processEvents();
    }
    SetCurrentAppPaths(AppPaths::standard());
    state.counters["drawn_tables"] = browser.DrawnTables();
    state.counters["report_chars"] = double(doc->Report.Text.size());
}

void BM_RichTextReport(benchmark::State &state)
{
    App();
    const auto doc = RandomGraph(int(state.range(0)), Density::Dense);
    StringTextPane pane;
    NullAlgorithmHost none;
    FindPathFloyd(*doc, 1, 2, pane, none);
    QTextBrowser browser;
    browser.resize(900, 300);
    browser.show();
    for (auto _ : state) {
        browser.setHtml(doc->Report.Text);
        browser.viewport()->repaint();
        QCoreApplication::processEvents();
    }
}

// Resident memory in bytes (Linux).
double ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    double pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4096;
}

void BM_CliqueReportDisplay(benchmark::State &state)
{
    App();
    QTemporaryDir scratch;
    SetCurrentAppPaths(AppPaths::under(scratch.path()));
    const int n = int(state.range(0));
    const auto doc = RandomGraph(n, Density::Dense, false, 29);
    QPlainTextEdit box;
    TextPaneWidget pane(box);
    ReportBrowser browser;
    browser.resize(900, 300);
    browser.show();
    // The window's part: the report file written, the page shown and painted.
    class TimedHost : public BrowserHost {
    public:
        using BrowserHost::BrowserHost;
        void ShowReport(const TAllGraf &doc) override
        {
            const auto t0 = std::chrono::steady_clock::now();
            BrowserHost::ShowReport(doc);
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        }
        double seconds = 0;
    } host(browser);
    const double before = ResidentBytes();
    double paint = 0;
    for (auto _ : state) {
        RunMaxClique(*doc, 1, n, pane, host);
        const auto t0 = std::chrono::steady_clock::now();
        browser.viewport()->repaint();
        QCoreApplication::processEvents();
        paint += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["show_report_ms"] = 1e3 * host.seconds / double(state.iterations());
    state.counters["paint_ms"] = 1e3 * paint / double(state.iterations());
    SetCurrentAppPaths(AppPaths::standard());
    state.counters["drawn_tables"] = browser.DrawnTables();
    state.counters["report_mb"] = double(doc->Report.Text.size()) / 1e6;
    state.counters["rss_growth_mb"] = (ResidentBytes() - before) / 1e6;
}

BENCHMARK_TEMPLATE(BM_ReportDisplay, FindPathFloyd)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_ReportDisplay, FindPathFordBellman)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RichTextReport)->Arg(50)->Arg(255)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CliqueReportDisplay)->Arg(150)->Arg(255)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
