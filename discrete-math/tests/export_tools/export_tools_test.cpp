// The exported files in the real tools: the PiCTeX frames compiled by plain TeX and LaTeX, the EPS
// rendered by Ghostscript, the SVG checked by xmllint and rendered by rsvg-convert. One test plot window
// with dotted and solid grids, pi numbers, arrows, shadings, hatches and hostile texts, as shown and
// zoomed in. A missing tool fails its test by name (scripts/install-deps.sh installs them all).

#include "framework/string_table.h"
#include "support/command_helpers.h"
#include "support/scripted_interaction.h"
#include "windows/bas_test_window.h"
#include "windows/plot_test_window.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kest {
namespace {

using test::FireCommand;
using test::TTestPlotWin;

// Holds characters that have a meaning of their own in TeX (percent, ampersand, dollar,
// underscore, caret, tilde, braces, backslash), in XML (angle brackets, ampersand, quotes) and in
// PostScript strings (parentheses, backslash), so a writer that leaves one unescaped upsets its
// tool.
const QString Specials = QStringLiteral("50% & $5 <a> \"q\" (b) \\c {d} _^~");
// Put unescaped between the parentheses of a PostScript string, this text would end the string at
// its first character and then run print, which makes Ghostscript write INJECTED to its output.
// The EPS test looks for that word.
const QString Injected = QStringLiteral(") show (INJECTED) print (");
// Ё lies outside the unbroken run of Cyrillic letters from А to я in Unicode, and the dash is not
// ASCII, so both test more than plain letters do.
const QString Cyrillic = QStringLiteral("Привет, Ёлка – ок");
// The two ends mirror each other, so the segment's middle is the world origin, the point where the
// EPS test looks for red.
constexpr TRealPoint RedFrom{-3, -2};
constexpr TRealPoint RedTo{3, 2};

struct ToolRun {
    // Stays -1 unless the tool ran to a normal end, so a tool that did not start, ran too long or
    // crashed fails a comparison with 0.
    int exitCode = -1;
    QString output;
};

// Runs a tool in a folder with arguments (no shell); the output joins stdout and stderr.
ToolRun RunTool(const QString &tool, const QStringList &arguments, const QString &folder)
{
    QProcess p;
    p.setWorkingDirectory(folder);
    // Ghostscript's bbox device reports on stderr, and the EPS test reads that report from the
    // joined output.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStandardPaths::findExecutable(tool), arguments);
    // Allows 10 seconds for the start and two minutes for the run. After a timeout the QProcess
    // destructor kills the tool, so none is left running.
    if (!p.waitForStarted(10000) || !p.waitForFinished(120000))
        return {};
    // The exit code means nothing after a crash, hence the check of the exit status first.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAll())};
}

// A macro and not a function, because FAIL() returns from the function it stands in: here that is
// the test itself, while in a helper the test would go on. The name must be a string literal, as
// it is joined to the message at compile time.
#define REQUIRE_TOOL(name)                                                                                  \
    do {                                                                                                    \
        if (QStandardPaths::findExecutable(QStringLiteral(name)).isEmpty())                                 \
            FAIL() << name " is not installed: run scripts/install-deps.sh";                                \
    } while (false)

// What the test picture adds to the plot core's axes and grid in each format.
void DrawSample(TTestPlotWin &w, QPainter &dc, int)
{
    const std::array<TRealPoint, 5> pentagon{TRealPoint{-4, -1}, {-3, -3}, {-1, -3}, {-0.5, -1}, {-2, 0.5}};
    // The PiCTeX branch draws its own two texts and returns, so the four OutputText calls at the
    // end run for EPS, for SVG and when none of the three writers is open.
    if (TPicTeXWriter *t = w.TeXWriter()) {
        t->Line(RedFrom, RedTo, 0);
        // Its ends lie ten times as far out as the rest of the sample, so the line leaves the
        // picture even before zooming in.
        t->Line({-40, -1}, {40, 3}, 0);
        t->Line({-4, 1}, {4, 1}, 2);
        t->Line({-4, 0.5}, {4, 2.5}, 2);
        t->ShadePolygon(pentagon, true, 5);
        t->Arrow({1, 0}, {4, -3}, 0.5, false);
        t->Arrow({0, 1}, {-4, 3}, 0.5, true);
        t->Point({1, 1}, 3, true);
        t->FilledSquare({-1, 1});
        // The plot symbol is set ahead of the line it is meant for; sizes 8 and 9 are each
        // followed by a line.
        t->SetPlotSymbol(8);
        t->Line({1, -4}, {3, -1}, 0);
        t->SetPlotSymbol(9);
        t->Line({1, -1}, {3, -4}, 0);
        t->SetPlotSymbol(5);
        t->ShadeRect(20, 20, 40, 30, 2);
        w.OutputText(dc, 60, 40, Specials, Qt::black, 1, 1, -1, std::nullopt, false);
        w.OutputText(dc, 60, 60, Specials, Qt::black, 1, 0, 1, std::nullopt, true);
        return;
    }
    if (TEPSWriter *e = w.EPSWriter()) {
        // Pure red and 4 wide, so that the rendered EPS has pixels that pass the colour limits of
        // the test.
        e->Segment(RedFrom, RedTo, Rgb(255, 0, 0), 4, 0);
        e->Polygon(pentagon, false, Rgb(0, 0, 255), 1, Rgb(0, 0, 0), true);
        e->Circle({2, -2}, 1, 1, 5, 0, true);
        e->Circle({-2, 2}, 0.5, 1, -1, 3, false);
        e->Rect({1, 2}, {3, 3}, false, Rgb(0, 200, 0), 2, Rgb(0, 0, 0), 0.3L, false);
        // One line for each style from 0 to 4, stacked 0.3 apart: y runs -4, -3.7, -3.4, -3.1,
        // -2.8.
        for (int style = 0; style <= 4; ++style)
            e->Segment({-4, -4 + 0.3L * style}, {-1, -4 + 0.3L * style}, Rgb(0, 0, 0), 1, style);
    }
    if (TSVGWriter *s = w.SVGWriter()) {
        // The width argument packs two numbers into one word, 3 in the upper and 2 in the lower 16
        // bits, which makes 196610; the next call passes a plain 1, with an upper half of 0.
        s->WorldLine(RedFrom, RedTo, (3u << 16) | 2u, 0);
        s->WorldLine({-40, -1}, {40, 3}, 1, 2);
        s->WorldPolygon(pentagon, false, Rgb(0, 0, 255), 1, Rgb(0, 0, 0), 3);
        s->Circle(300, 200, 20, 1, 5, 2);
        s->Rect(250, 30, 60, 40, false, Rgb(0, 200, 0), 2, 0, 5, 5, 4);
        s->Cross(100, 250, 5, Rgb(0, 0, 0), true);
    }
    // Slot 1 is the Symbol face of the numbers; slot 4 an ordinary one.
    w.OutputText(dc, 60, 40, Specials, Qt::black, 4, 1, -1, QColor(Qt::yellow), false);
    w.OutputText(dc, 60, 80, Injected, Qt::black, 4, 1, -1, std::nullopt, false);
    w.OutputText(dc, 60, 120, Cyrillic, Qt::black, 4, 1, -1, std::nullopt, false);
    // In the Symbol face the letter p has the shape of the Greek pi.
    w.OutputText(dc, 60, 160, QStringLiteral("p"), Qt::black, 1, 1, -1, std::nullopt, false);
}

// Gives each test a fresh window and folder. A test queues its answers in seam, fires an export
// command and then runs tools on the file that lands in dir.
class ExportToolsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        w = std::make_unique<TTestPlotWin>();
        test::ShowActive(*w);
        TGridSettings &g = w->view.grid;
        g.axesOn = true;
        g.arrowsOn = true;
        g.labelsOn = true;
        g.dotsOn = true;
        g.numberFlags = 3;
        g.piNumbers = {true, false};
        // 16 | 15 is 31, so the lowest five flags are all set.
        g.gridFlags = 16 | 15;
        w->view.style.opaqueLabels = true;
        // The special characters also go through the axis label, a second way for text to reach
        // the writers besides DrawSample.
        w->view.grid.axisLabels = {Specials, QStringLiteral("y"), QStringLiteral("z")};
        w->printSpecs.frame = true;
        w->UpdateMapping();
        w->view.UpdateMarkSizes();
        w->picture = DrawSample;
    }
    void TearDown() override
    {
        w->Destroy();
        w.reset();
    }
    QString path(const QString &name) const { return dir.filePath(name); }
    // ASSERT_TRUE returns only from this helper. The test is marked as failed but its body goes
    // on, and the same holds for zoomIn, exportTeX and SetUp's own checks.
    void write(const QString &name, const QByteArray &text)
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // An unreadable file gives an empty array, which fails the comparisons with an expected text.
    QByteArray read(const QString &name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The views the tools see: as shown and zoomed in far enough that lines leave the picture.
    void zoomIn() { ASSERT_TRUE(w->view.SetViewBox(0.3L, 0.2L, 0.05L, 0.04L, true)); w->UpdateMapping(); }
    // The answers are queued before the command fires, because the export asks for them while it
    // runs. Kind 3 with 3 frames selects radio button FirstRadioId + 3, enters "3" in field 214
    // and ticks the first check box; with one frame that field and box are left alone.
    void exportTeX(const QString &name, int kind, int frames = 1)
    {
        seam.answerSave(path(name + QStringLiteral(".tex")));
        std::map<int, QString> texts;
        std::map<int, bool> checks{{FirstRadioId + kind, true}};
        if (frames > 1) {
            texts[214] = QString::number(frames);
            checks[FirstCheckId] = true;
        }
        seam.answerDialog(texts, IdOk, checks);
        FireCommand(*w, Cmd::ExportTeX);
        ASSERT_TRUE(seam.failureTexts().empty());
    }
    // nonstopmode keeps TeX from waiting for input at an error, and halt-on-error makes it stop
    // there with a failing exit code. The end of the output is shown because that is where the
    // error then stands.
    void expectCompiles(const QString &engine, const QString &wrapper, const QString &what)
    {
        const ToolRun run = RunTool(engine, {QStringLiteral("-halt-on-error"), QStringLiteral("-interaction=nonstopmode"),
                                         wrapper},
                                dir.path());
        EXPECT_EQ(run.exitCode, 0) << qPrintable(what) << "\n" << qPrintable(run.output.right(3000));
        EXPECT_FALSE(run.output.contains(QStringLiteral("Undefined control sequence"))) << qPrintable(what);
        EXPECT_FALSE(run.output.contains(QStringLiteral("Dimension too large"))) << qPrintable(what);
    }

    QTemporaryDir dir;
    test::ScriptedInteraction seam;
    std::unique_ptr<TTestPlotWin> w;
};

// Pairs an export kind with an engine and a small document that loads the frame. What the document
// must provide depends on the kind: kind 0 leaves the picture in box 1, which the wrapper has to
// print.
struct TeXKind {
    int kind;
    const char *engine;
    const char *wrapper;   // %1: the frame file without extension
};
// Kind 1 loads PiCTeX itself: its document does not.
const std::array<TeXKind, 5> TeXKinds{{
    {0, "tex", "\\input pictex\n\\input %1\n\\box1\n\\bye\n"},
    {1, "latex", "\\documentclass{article}\n\\begin{document}\n\\input{%1}\n\\end{document}\n"},
    {2, "tex", "\\input %1\n\\bye\n"},
    {3, "tex", "\\input pictex\n\\input %1\n\\bye\n"},
    {3, "latex", "\\documentclass{article}\n\\usepackage{pictex}\n\\begin{document}\n\\input{%1}\n\\end{document}\n"},
}};

TEST_F(ExportToolsTest, EveryTeXKindCompilesAsShownAndZoomedIn)
{
    REQUIRE_TOOL("tex");
    REQUIRE_TOOL("latex");
    // The unzoomed round comes first because zoomIn changes the window for good; nothing sets the
    // view back within a test.
    for (const bool zoomed : {false, true}) {
        if (zoomed)
            zoomIn();
        for (std::size_t k = 0; k < TeXKinds.size(); ++k) {
            const TeXKind &c = TeXKinds[k];
            // Named by the row and not by the kind, since kind 3 stands twice: its rows give k3
            // and k4, and k3z and k4z when zoomed, so no export overwrites another.
            const QString name = QStringLiteral("k%1%2").arg(k).arg(zoomed ? "z" : "");
            exportTeX(name, c.kind);
            // The leading w keeps the wrapper from replacing the frame file it loads.
            const QString wrapper = QStringLiteral("w") + name + QStringLiteral(".tex");
            write(wrapper, QString::fromLatin1(c.wrapper).arg(name).toUtf8());
            expectCompiles(QLatin1String(c.engine), wrapper, name);
        }
    }
}

TEST_F(ExportToolsTest, ATeXAnimationListsItsFramesAndEachFrameCompiles)
{
    REQUIRE_TOOL("latex");
    w->exportSettings.animationKind = 2;
    exportTeX(QStringLiteral("anim"), 3, 3);
    // Three frames need two \newframe lines between them, and the line ends are CR LF. The list is
    // compared as text and not compiled; only the frames go through LaTeX, each in its own
    // document.
    EXPECT_EQ(read(QStringLiteral("animANIM.tex")),
              QByteArray("\\begin{animateinline}[poster=first,controls]{1}\r\n\\input{anim0}\r\n\\newframe\r\n"
                         "\\input{anim1}\r\n\\newframe\r\n\\input{anim2}\r\n\\end{animateinline}\r\n"));
    for (int i = 0; i < 3; ++i) {
        const QString wrapper = QStringLiteral("wanim%1.tex").arg(i);
        write(wrapper, QStringLiteral("\\documentclass{article}\n\\usepackage{pictex}\n\\begin{document}\n"
                                      "\\input{anim%1}\n\\end{document}\n")
                           .arg(i)
                           .toUtf8());
        expectCompiles(QStringLiteral("latex"), wrapper, wrapper);
    }
}

TEST_F(ExportToolsTest, GhostscriptRendersTheEPSInsideItsBox)
{
    REQUIRE_TOOL("gs");
    for (const bool zoomed : {false, true}) {
        if (zoomed)
            zoomIn();
        const QString name = zoomed ? QStringLiteral("z") : QStringLiteral("p");
        seam.answerSave(path(name + QStringLiteral(".eps")));
        FireCommand(*w, Cmd::ExportEPS);
        ASSERT_TRUE(seam.failureTexts().empty());
        const QString eps = name + QStringLiteral(".eps");
        const QByteArray text = read(eps);
        ASSERT_TRUE(text.contains("%%BoundingBox: 0 0 300 225")) << text.left(200).constData();

        // The bbox device makes no image but measures where ink falls, which shows lines or texts
        // that stick out of the declared box.
        const ToolRun box = RunTool(QStringLiteral("gs"), {QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"),
                                                       QStringLiteral("-dNOPAUSE"), QStringLiteral("-dEPSCrop"),
                                                       QStringLiteral("-sDEVICE=bbox"), eps},
                                dir.path());
        ASSERT_EQ(box.exitCode, 0) << qPrintable(box.output);
        // The ink's exact box (the whole-point one is rounded outwards; the device measures in 1/100 pt).
        constexpr double Slack = 0.01;
        // Takes what follows the marker up to the line end and splits it at spaces, giving left,
        // bottom, right and top in that order.
        const QStringList bbox = box.output.section(QStringLiteral("%%HiResBoundingBox:"), 1, 1)
                                     .section(QLatin1Char('\n'), 0, 0)
                                     .split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ASSERT_EQ(bbox.size(), 4) << qPrintable(box.output);
        EXPECT_GE(bbox[0].toDouble(), -Slack) << qPrintable(box.output);
        EXPECT_GE(bbox[1].toDouble(), -Slack) << qPrintable(box.output);
        EXPECT_LE(bbox[2].toDouble(), 300 + Slack) << qPrintable(box.output);
        EXPECT_LE(bbox[3].toDouble(), 225 + Slack) << qPrintable(box.output);

        const QString png = name + QStringLiteral(".png");
        // At 72 dots per inch one pixel is one point, so the positions below can be worked out in
        // the picture's points.
        const ToolRun render = RunTool(QStringLiteral("gs"), {QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"),
                                                          QStringLiteral("-dNOPAUSE"), QStringLiteral("-dEPSCrop"),
                                                          QStringLiteral("-r72"), QStringLiteral("-sDEVICE=png16m"),
                                                          QStringLiteral("-sOutputFile=") + png, eps},
                                   dir.path());
        ASSERT_EQ(render.exitCode, 0) << qPrintable(render.output);
        EXPECT_FALSE(render.output.contains(QStringLiteral("INJECTED")));
        // The colour check belongs to the view as shown; the zoomed file is checked for its box
        // and for rendering only.
        if (zoomed)
            continue;
        // The red segment's middle, in the picture's points: the world origin.
        QImage image(path(png));
        ASSERT_FALSE(image.isNull());
        // Points per world unit: with half sizes 5 and 3.75 both scales are 30. A window starting
        // at -5 and -3.75 then puts the origin at x 150 and, counted from the top of 225 rows, at
        // y 112.
        const long double sx = 300.0L / (2 * w->view.halfSize.x);
        const long double sy = 225.0L / (2 * w->view.halfSize.y);
        const int x = int((0 - w->view.worldWindow.a) * sx + 0.5L);
        // Image rows count downwards while world y grows upwards, hence the subtraction from the
        // height.
        const int y = image.height() - int((0 - w->view.worldWindow.c) * sy + 0.5L);
        bool red = false;
        // Searches 7 by 7 pixels around the point to allow for rounding, stops at the first red
        // one and clamps positions to the image.
        for (int dx = -3; dx <= 3 && !red; ++dx)
            for (int dy = -3; dy <= 3 && !red; ++dy) {
                const QColor c = image.pixelColor(std::clamp(x + dx, 0, image.width() - 1),
                                                  std::clamp(y + dy, 0, image.height() - 1));
                red = c.red() > 200 && c.green() < 80 && c.blue() < 80;
            }
        EXPECT_TRUE(red) << x << "," << y;
    }
}

TEST_F(ExportToolsTest, TheSVGIsValidXMLAndRenders)
{
    REQUIRE_TOOL("xmllint");
    REQUIRE_TOOL("rsvg-convert");
    for (const bool zoomed : {false, true}) {
        if (zoomed)
            zoomIn();
        const QString name = zoomed ? QStringLiteral("z") : QStringLiteral("p");
        seam.answerSave(path(name + QStringLiteral(".svg")));
        // The SVG export also asks a dialog, which is accepted with its preset values; the EPS
        // export above needs only the file name.
        seam.answerDialog({}, IdOk);
        FireCommand(*w, Cmd::ExportSVG);
        ASSERT_TRUE(seam.failureTexts().empty());
        const QString svg = name + QStringLiteral(".svg");
        // xmllint prints nothing but errors with --noout, and its exit code tells whether the file
        // is well-formed.
        const ToolRun lint = RunTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), svg}, dir.path());
        EXPECT_EQ(lint.exitCode, 0) << qPrintable(lint.output);
        const ToolRun render = RunTool(QStringLiteral("rsvg-convert"),
                                   {QStringLiteral("-o"), name + QStringLiteral(".png"), svg}, dir.path());
        EXPECT_EQ(render.exitCode, 0) << qPrintable(render.output);
        // The picture shows: its background covers the whole client area.
        const QImage image(path(name + QStringLiteral(".png")));
        ASSERT_FALSE(image.isNull());
        // Parts that an SVG leaves unpainted come out transparent in the PNG, so full opacity near
        // the bottom left and at the top middle shows that the background was drawn.
        EXPECT_EQ(image.pixelColor(5, image.height() - 5).alpha(), 255);
        EXPECT_EQ(image.pixelColor(image.width() / 2, 5).alpha(), 255);
        EXPECT_FALSE(read(svg).contains("<script"));
    }
}

// A metafile of a drawing window (shapes, a bitmap, Cyrillic free texts) read by an independent EMF
// converter; the SVG it makes is well-formed, renders, and holds the texts.
TEST(EmfTools, AnIndependentReaderConvertsOurMetafile)
{
    REQUIRE_TOOL("emf2svg-conv");
    REQUIRE_TOOL("xmllint");
    REQUIRE_TOOL("rsvg-convert");
    test::TTestBasWin w;
    w.Create();
    w.UpdateMapping();
    w.shapes = true;
    TTextItem t;
    t.text = QStringLiteral("Ёлка");
    t.x0 = t.x1 = 1;
    t.y0 = t.y1 = 1;
    // A face that has Cyrillic letters, which the text above needs.
    t.font.setFace(QStringLiteral("DejaVu Sans"));
    t.sizeCode = 12;
    w.texts.push_back(t);
    QTemporaryDir dir;
    ASSERT_TRUE(w.WriteEMF(dir.filePath(QStringLiteral("w.emf"))));
    const ToolRun convert = RunTool(QStringLiteral("emf2svg-conv"),
                                    {QStringLiteral("-i"), QStringLiteral("w.emf"), QStringLiteral("-o"), QStringLiteral("w.svg")},
                                    dir.path());
    // Stops here on failure, since the steps below read the w.svg that this one writes.
    ASSERT_EQ(convert.exitCode, 0) << convert.output.toStdString();
    const ToolRun lint = RunTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("w.svg")}, dir.path());
    EXPECT_EQ(lint.exitCode, 0) << lint.output.toStdString();
    const ToolRun render = RunTool(QStringLiteral("rsvg-convert"), {QStringLiteral("-o"), QStringLiteral("w.png"), QStringLiteral("w.svg")},
                                   dir.path());
    EXPECT_EQ(render.exitCode, 0) << render.output.toStdString();
    QFile svg(dir.filePath(QStringLiteral("w.svg")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(svg.readAll());
    // This text comes from the test window itself, the next one from the item added above, so both
    // ways into the metafile are covered.
    EXPECT_TRUE(text.contains(QStringLiteral("Привет, граф")));
    EXPECT_TRUE(text.contains(QStringLiteral("Ёлка")));
    w.Destroy();
}

} // namespace
} // namespace kest
