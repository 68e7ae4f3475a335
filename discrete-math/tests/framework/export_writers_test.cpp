// The export writers without a window: frame names, escapes, the PiCTeX, EPS and SVG texts against
// golden lines, and the bitmap file layout.

#include "framework/export/bmp_writer.h"
#include "framework/export/eps_writer.h"
#include "framework/export/export_settings.h"
#include "framework/export/pictex_writer.h"
#include "framework/export/svg_writer.h"
#include "standard_mapping.h"

#include <QBuffer>
#include <QtEndian>

#include <gtest/gtest.h>

#include <clocale>
#include <functional>

namespace kest {
namespace {

// A sink over a buffer; text() gives what was written.
struct BufferSink {
    // The sink is built from the buffer while it is still closed, so the buffer has to be opened
    // here, before any test writes through the sink.
    BufferSink() { buffer.open(QIODevice::WriteOnly); }
    QString text() const { return QString::fromUtf8(buffer.data()); }
    // Splits on CRLF and drops empty parts, so blank lines and a missing final line end go
    // unnoticed. Tests that care about exact line ends compare text() instead.
    QStringList lines() const { return text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts); }
    // Must stay declared before sink: members are initialised in declaration order, and the sink
    // is constructed from this buffer.
    QBuffer buffer;
    TExportSink sink{buffer};
};

// A square client (401 x 401): the default view is -5..5 both ways, 0.025 world units per pixel.
ViewMapping Square()
{
    ViewMapping m;
    m.SetClient(401, 401);
    // The client size has to be set before the mapping is recomputed. Ten world units over the 400
    // steps between 401 pixels give 10 / 400 = 0.025.
    m.UpdateMapping();
    return m;
}

// Builds the expected text with CRLF after every line, the last one included, so the result can be
// compared with a writer's whole output. An empty list gives an empty string.
QString Joined(std::initializer_list<const char *> lines)
{
    QString out;
    for (const char *l : lines)
        out += QString::fromUtf8(l) + QStringLiteral("\r\n");
    return out;
}

// The index counts from zero and is padded to the number of digits in the count, not in the
// largest index: ten frames end at index 9 but still use two digits ("base00"), while nine frames
// use one. A single frame gets no number at all.
TEST(ExportFrameNames, FollowTheCountAndTheIndex)
{
    struct Case {
        int32_t count;
        int32_t index;
        const char *name;
    };
    for (const Case &c : {Case{1, 0, "base"}, Case{9, 8, "base8"}, Case{10, 0, "base00"}, Case{12, 11, "base11"},
                          Case{100, 7, "base007"}, Case{100000, 5, "base000005"}}) {
        for (const char *ext : {".tex", ".eps", ".svg", ".bmp"})
            EXPECT_EQ(FrameFileName(QStringLiteral("base"), c.count, c.index, QLatin1String(ext)),
                      QLatin1String(c.name) + QLatin1String(ext));
    }
}

TEST(ExportSink, RemembersTheFirstFailedWrite)
{
    // This buffer is never opened, so the device refuses the write and a single Line is enough to
    // turn ok() false.
    QBuffer closed;
    TExportSink sink(closed);
    sink.Line(QStringLiteral("x"));
    EXPECT_FALSE(sink.ok());
    BufferSink good;
    good.sink.Line(QStringLiteral("a"));
    good.sink.Text(QStringLiteral("b"));
    EXPECT_TRUE(good.sink.ok());
    // Line ends its text with CRLF and Text adds nothing, which is why only the "a" is followed by
    // a line end.
    EXPECT_EQ(good.buffer.data(), QByteArray("a\r\nb"));
}

// ---------------------------------------------------------------- escapes

TEST(ExportEscapes, TeXTextPrintsAsWritten)
{
    // Characters with a one-character TeX escape get a backslash; the backslash, braces, tilde and
    // caret need a boxed symbol instead. Escaping the backslash is what makes a label such as
    // \input{f} print as text rather than read a file. Tabs and newlines are dropped, not replaced
    // by a space, and Cyrillic letters pass through unchanged.
    const std::vector<std::pair<QString, QString>> cases{
        {QStringLiteral("50% & $5"), QStringLiteral("50\\% \\& \\$5")},
        {QStringLiteral("#1 a_b"), QStringLiteral("\\#1 a\\_b")},
        {QStringLiteral("{x}"), QStringLiteral("\\hbox{$\\{$}x\\hbox{$\\}$}")},
        {QStringLiteral("\\input{f}"), QStringLiteral("\\hbox{$\\backslash$}input\\hbox{$\\{$}f\\hbox{$\\}$}")},
        {QStringLiteral("\\write18{rm}"), QStringLiteral("\\hbox{$\\backslash$}write18\\hbox{$\\{$}rm\\hbox{$\\}$}")},
        {QStringLiteral("a~b^c"), QStringLiteral("a\\hbox{$\\sim$}b\\hbox{\\char94}c")},
        {QStringLiteral("tab\there\nline"), QStringLiteral("tabhereline")},
        {QStringLiteral("Привет"), QStringLiteral("Привет")},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(TeXEscape(in), out) << qPrintable(in);
}

TEST(ExportEscapes, PostScriptStringsCannotEndEarly)
{
    // An unescaped parenthesis could close the string and turn the rest of a label into PostScript
    // operators. Other characters become one byte each in Windows-1251, written as three octal
    // digits: П is 0xCF, octal 317, and р is 0xF0, octal 360. A character without a place in that
    // code page becomes a question mark.
    const std::vector<std::pair<QString, QByteArray>> cases{
        {QStringLiteral(") show (INJECTED) print ("), "\\) show \\(INJECTED\\) print \\("},
        {QStringLiteral("a\\b"), "a\\\\b"},
        {QStringLiteral("line\nbreak"), "line\\012break"},
        {QStringLiteral("Пр"), "\\317\\360"},
        {QStringLiteral("日"), "?"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(PostScriptString(in), out) << qPrintable(in);
    // A line break would end a PostScript comment and leave the rest of the text as code, so here
    // breaks are removed rather than written as \012; parentheses are escaped as in strings.
    EXPECT_EQ(CommentText(QStringLiteral("a\r\n(b)")), QByteArray("a\\(b\\)"));
}

TEST(ExportEscapes, XMLTextStaysXML)
{
    EXPECT_EQ(EscapeXML(QStringLiteral("<a href=\"x\">&'")), QStringLiteral("&lt;a href=&quot;x&quot;&gt;&amp;&apos;"));
    // XML 1.0 forbids most control characters even in escaped form, so U+0001 has to be removed.
    // The tab is one of the few that are allowed and stays.
    EXPECT_EQ(EscapeXML(QStringLiteral("a\x01\tb")), QStringLiteral("a\tb"));
    EXPECT_EQ(EscapeXML(QStringLiteral("Ё")), QStringLiteral("Ё"));
    // Unlike EscapeXML, which keeps Ё as it is, SVGEncodeText writes characters beyond ASCII as
    // decimal references (П is U+041F, so 1055), which leaves the output independent of the file's
    // encoding. U+0098 becomes a question mark, and markup characters keep their named entities.
    const std::vector<std::pair<QString, QString>> refs{
        {QStringLiteral("Привет"), QStringLiteral("&#1055;&#1088;&#1080;&#1074;&#1077;&#1090;")},
        {QStringLiteral("Ё"), QStringLiteral("&#1025;")},
        {QStringLiteral("–"), QStringLiteral("&#8211;")},
        {QStringLiteral("π"), QStringLiteral("&#960;")},
        {QString(QChar(0x98)), QStringLiteral("?")},
        {QStringLiteral("<script>"), QStringLiteral("&lt;script&gt;")},
    };
    for (const auto &[in, out] : refs)
        EXPECT_EQ(SVGEncodeText(in), out) << qPrintable(in);
}

// ---------------------------------------------------------------- PiCTeX

TEST(PicTeXWriter, ProloguesAndEpiloguesByKindAndFrames)
{
    const ViewMapping view = Square();
    // The phantom dots at the four corners of the view make TeX reserve the full picture area even
    // when nothing is drawn near the edges. At 0.8 cm per unit the ten-unit view comes out 8 cm
    // wide.
    const QString tail1 = Joined({"\\beginpicture", "\\setcoordinatesystem units <0.80000cm,0.80000cm>",
                                  "\\put {\\phantom{.}} at -5.00000 -5.00000", "\\put {\\phantom{.}} at -5.00000 5.00000",
                                  "\\put {\\phantom{.}} at 5.00000 -5.00000", "\\put {\\phantom{.}} at 5.00000 5.00000",
                                  "\\setlinear", "\\setshadesymbol <z,z,z,z> ({\\fiverm .})"});
    // The same text as for one frame except for the corner order: this one walks round the
    // rectangle, the other goes up the left side and then up the right.
    const QString tail3 = Joined({"\\beginpicture", "\\setcoordinatesystem units <0.80000cm,0.80000cm>",
                                  "\\put {\\phantom{.}} at -5.00000 -5.00000", "\\put {\\phantom{.}} at 5.00000 -5.00000",
                                  "\\put {\\phantom{.}} at 5.00000 5.00000", "\\put {\\phantom{.}} at -5.00000 5.00000",
                                  "\\setlinear", "\\setshadesymbol <z,z,z,z> ({\\fiverm .})"});
    // Indexed by texKind. Kind 0 opens a \vbox that the epilogue has to close, kind 1 loads PiCTeX
    // between its prepictex and postpictex helpers, kind 2 loads it alone, and kind 3 adds
    // nothing.
    const std::array<QString, 4> heads{
        Joined({"\\font\\fiverm = cmr5", "\\setbox1=\\vbox{"}),
        Joined({"\\font\\fiverm = cmr5", "\\input prepictex", "\\input pictex", "\\input postpictex"}),
        Joined({"\\input pictex"}), QString()};
    for (int kind = 0; kind < 4; ++kind) {
        for (const int frames : {1, 3}) {
            TExportSettings s;
            s.texKind = kind;
            s.frameCount[TExportSettings::TeX] = frames;
            s.active[TExportSettings::TeX] = true;
            // The head that depends on the kind is written only for a single frame. With three
            // frames the prologue is the same for all four kinds.
            EXPECT_EQ(TPicTeXWriter::Prologue(view, s, 1, 5), (frames == 1 ? heads[std::size_t(kind)] + tail1 : tail3))
                << kind << " " << frames;
            BufferSink out;
            TPicTeXWriter(out.sink, view, s, 5, false).Epilogue();
            // The extra brace closes the \vbox{ that the prologue opened, so it must appear under
            // the same condition: kind 0 with one frame. Changing one side alone would unbalance
            // the braces.
            EXPECT_EQ(out.text(), kind == 0 && frames == 1 ? QStringLiteral("\\endpicture}\r\n")
                                                           : QStringLiteral("\\endpicture\r\n"));
        }
    }
}

TEST(PicTeXWriter, LinesAreRulesOrPlotsInsideThePicture)
{
    const ViewMapping view = Square();
    TExportSettings s;
    struct Case {
        const char *what;
        TRealPoint a, b;
        int dots;
        QStringList lines;
    };
    // A segment of 0.0025 units is a tenth of the 0.025-unit pixel and is skipped. A horizontal
    // line that runs past the edge is dropped whole, while a sloping one is clipped: (0,0)-(10,10)
    // stops at (5,5). A dotted line has to restore \setsolid, or the lines after it would be
    // dotted too.
    const std::vector<Case> cases{
        {"a tenth of a pixel", {0, 0}, {0.0025L, 0}, 0, {}},
        {"horizontal", {-1, 1}, {2, 1}, 0, {QStringLiteral("\\putrule from -1.00000 1.00000 to 2.00000 1.00000")}},
        {"horizontal leaving", {-1, 1}, {7, 1}, 0, {}},
        {"diagonal", {0, 0}, {1, 2}, 0, {QStringLiteral("\\plot 0.00000 0.00000 1.00000 2.00000 /")}},
        {"diagonal leaving", {0, 0}, {10, 10}, 0, {QStringLiteral("\\plot 0.00000 0.00000 5.00000 5.00000 /")}},
        {"far outside", {20, 0}, {30, 10}, 0, {}},
        {"dotted", {0, 0}, {1, 2}, 2,
         {QStringLiteral("\\setdots <2pt>"), QStringLiteral("\\plot 0.00000 0.00000 1.00000 2.00000 /"),
          QStringLiteral("\\setsolid")}},
    };
    for (const Case &c : cases) {
        BufferSink out;
        TPicTeXWriter(out.sink, view, s, 5, false).Line(c.a, c.b, c.dots);
        EXPECT_EQ(out.lines(), c.lines) << c.what;
    }
    // Marks and arrow heads outside the picture are dropped.
    BufferSink out;
    TPicTeXWriter w(out.sink, view, s, 5, false);
    w.Point({6, 0}, 3, true);
    w.Arrow({1, 0}, {6, 0}, 0.5L, false);
    // A mark inside the picture comes last to show that the writer still works after the dropped
    // ones; its circle is the only output expected.
    w.Point({1, 1}, 3, true);
    EXPECT_EQ(out.lines(), QStringList{QStringLiteral("\\put {$\\scriptstyle\\circ$} at 1.00000 1.00000")});
}

TEST(PicTeXWriter, PlotSymbolsLoadTheirFonts)
{
    const ViewMapping view = Square();
    TExportSettings s;
    BufferSink out;
    TPicTeXWriter w(out.sink, view, s, 5, false);
    // Each size loads its own Computer Modern font before the plot symbol that uses it, since TeX
    // would stop at an undefined \ninerm.
    w.SetPlotSymbol(9);
    w.SetPlotSymbol(8);
    EXPECT_EQ(out.lines(), (QStringList{QStringLiteral("\\font\\ninerm=cmr9"), QStringLiteral("\\setplotsymbol ({\\ninerm .})"),
                                        QStringLiteral("\\font\\eightrm=cmr8"),
                                        QStringLiteral("\\setplotsymbol ({\\eightrm .})")}));
}

TEST(PicTeXWriter, ShadingDensitiesAndPolygons)
{
    const ViewMapping view = Square();
    TExportSettings s;
    // Two different codes lead to the same grid; the comparison uses the whole text, so nothing
    // else may be written.
    for (const int code : {2, 25}) {
        BufferSink out;
        EXPECT_TRUE(TPicTeXWriter(out.sink, view, s, 5, false).ShadeDensity(code));
        EXPECT_EQ(out.text(), QStringLiteral("\\setshadegrid span <1.7600000pt>\r\n")) << code;
    }
    {
        BufferSink out;
        // An unsupported density returns false and writes nothing, so the caller can tell that no
        // shading was set up.
        EXPECT_FALSE(TPicTeXWriter(out.sink, view, s, 5, false).ShadeDensity(1));
        EXPECT_TRUE(out.text().isEmpty());
    }
    {
        // A convex pentagon: one command, its nodes in x order.
        const std::array<TRealPoint, 5> pentagon{TRealPoint{0, 0}, {2, -1}, {4, 0}, {3, 2}, {1, 2}};
        BufferSink out;
        // Each \vshade row is x, lower y, upper y, with a row at every vertex. Where only one side
        // has a vertex the other is interpolated: at x = 1 the lower edge from (0,0) to (2,-1)
        // gives -0.5, and at x = 3 the edge from (2,-1) to (4,0) gives -0.5 again. The slash on
        // the last row ends the command.
        EXPECT_TRUE(TPicTeXWriter(out.sink, view, s, 5, false).ShadePolygon(pentagon, true, 0));
        EXPECT_EQ(out.lines(), (QStringList{QStringLiteral("\\setshadegrid span <0.2pt>"), QStringLiteral("\\vshade"),
                                            QStringLiteral("0.000000 0.000000 0.000000"),
                                            QStringLiteral("1.000000 -0.500000 2.000000"),
                                            QStringLiteral("2.000000 -1.000000 2.000000"),
                                            QStringLiteral("3.000000 -0.500000 2.000000"),
                                            QStringLiteral("4.000000 0.000000 0.000000 /")}));
    }
    {
        // Not x-monotone (a "C" open to the right): nothing.
        const std::array<TRealPoint, 8> c{TRealPoint{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 2}, {3, 2}, {3, 3}, {0, 3}};
        BufferSink out;
        // The vertical line x = 2 crosses this shape at y = 0, 1, 2 and 3, which makes two
        // separate strips, and one \vshade row can describe only one. The refusal must come before
        // any output, or half a command would stay in the file.
        EXPECT_FALSE(TPicTeXWriter(out.sink, view, s, 5, false).ShadePolygon(c, true, 0));
        EXPECT_TRUE(out.text().isEmpty());
        // Every horizontal line meets it once: shaded along y it qualifies.
        BufferSink across;
        EXPECT_TRUE(TPicTeXWriter(across.sink, view, s, 5, false).ShadePolygon(c, false, 0));
        EXPECT_EQ(across.lines().value(1), QStringLiteral("\\hshade"));
    }
    {
        // A filled arrow head is shaded in vertical strips; one too narrow for them in horizontal ones.
        BufferSink arrow;
        TPicTeXWriter(arrow.sink, view, s, 5, false).Arrow({1, 0}, {2, 1}, 0.5L, true);
        EXPECT_TRUE(arrow.lines().contains(QStringLiteral("\\vshade")));
        const std::array<TRealPoint, 3> needle{TRealPoint{1, 0}, {1, 2}, {1, 1}};
        BufferSink upright;
        TPicTeXWriter w(upright.sink, view, s, 5, false);
        // All three points have x = 1, so there is no width to cut into vertical strips. The same
        // writer then accepts the shape along y, which shows that a refusal does not spoil the
        // next attempt.
        EXPECT_FALSE(w.ShadePolygon(needle, true, 0));
        EXPECT_TRUE(w.ShadePolygon(needle, false, 0));
        EXPECT_TRUE(upright.lines().contains(QStringLiteral("\\hshade")));
    }
    {
        const std::array<TRealPoint, 3> triangle{TRealPoint{0, 0}, {0, 2}, {1, 1}};
        BufferSink out;
        // The strips run from the vertical edge at x = 0: a single point at y = 0, widest at y = 1
        // where they reach x = 1, and a point again at y = 2.
        EXPECT_TRUE(TPicTeXWriter(out.sink, view, s, 5, false).ShadePolygon(triangle, false, 0));
        EXPECT_TRUE(out.lines().contains(QStringLiteral("\\hshade")));
    }
}

TEST(PicTeXWriter, TextsAreEscapedUnlessReady)
{
    const ViewMapping view = Square();
    TExportSettings s;
    BufferSink out;
    TPicTeXWriter w(out.sink, view, s, 5, false);
    // Placement (0, 0) leaves the brackets empty, which PiCTeX takes as centred, while (-1, 1)
    // below becomes [rb].
    w.PutText(QStringLiteral("50% & $5"), TPicTeXWriter::Placement(0, 0), {1, 2}, false);
    // With both flags set the text is taken as finished TeX: it goes between dollar signs and its
    // backslash is kept. Escaping it would print \pi literally instead of the Greek letter.
    w.PutText(QStringLiteral("3\\pi/4"), TPicTeXWriter::Placement(-1, 1), {0, 0}, true, true);
    EXPECT_EQ(out.lines(), (QStringList{QStringLiteral("\\put {50\\% \\& \\$5} [] at 1.00000 2.00000"),
                                        QStringLiteral("\\put {$3\\pi/4$} [rb] at 0.00000 0.00000")}));
}

TEST(PicTeXWriter, PolylinesArcsAndMultiputs)
{
    const ViewMapping view = Square();
    TExportSettings s;
    s.active[TExportSettings::TeX] = true;
    BufferSink out;
    // The fourth argument is the number of decimals; here it is 2, so coordinates read 0.00
    // instead of the 0.00000 seen in the other tests.
    TPicTeXWriter w(out.sink, view, s, 2, false);
    const std::array<TRealPoint, 3> points{TRealPoint{0, 0}, {1, 1}, {2, 0}};
    w.Polyline(points);
    // This call adds nothing to the expected output below: the line after the closing slash of the
    // first polyline is already the arc.
    w.PatternPolyline(points, QStringLiteral("100"), 2);
    w.CircularArc({1, 0}, {0, 0}, 90);
    // The three calls make up one command and have to come in this order: the first opens
    // \multiput, each point adds a coordinate line, and the last writes the slash without which
    // TeX would go on reading coordinates.
    w.MultiputBegin(4);
    w.MultiputPoint({1, 1});
    w.MultiputEnd();
    EXPECT_EQ(out.lines(), (QStringList{QStringLiteral("\\plot "), QStringLiteral("0.00 0.00"),
                                        QStringLiteral("1.00 1.00"), QStringLiteral("2.00 0.00"), QStringLiteral("/"),
                                        QStringLiteral("\\circulararc 90.00 degrees from 1.00 0.00 center at 0.00 0.00"),
                                        QStringLiteral("\\multiput {$\\bullet$} at"), QStringLiteral("1.00 1.00"),
                                        QStringLiteral("/")}));
    // One number per pattern character: each 1 gives -1, and within the run of zeros only the
    // middle one gives 1.
    EXPECT_EQ(PatternRuns(QStringLiteral("10001")), (std::vector<int>{-1, 0, 1, 0, -1}));
}

// ---------------------------------------------------------------- EPS

TEST(EPSWriter, PageBoxDashesAndColours)
{
    ViewMapping view;
    view.SetClient(801, 601);
    view.UpdateMapping();
    TExportSettings s;
    // Writes the prologue and epilogue into the settings and returns the page data that a
    // TEPSWriter needs. At 96 pixels to the inch and 72 points to the inch, 801 x 601 pixels come
    // to the 600 x 450 box checked below.
    const TEPSPage page = EPSPrologue(s, view, 1, 96, QStringLiteral("g (1).gra"), QStringLiteral("1 января"));
    EXPECT_TRUE(s.epsPrologue.startsWith(QStringLiteral("%!PS-Adobe-3.0 EPSF-3.0\r\n%%BoundingBox: 0 0 600 450\r\n")));
    EXPECT_TRUE(s.epsPrologue.contains(QStringLiteral("%%Title: (g \\(1\\).gra)\r\n")));
    EXPECT_TRUE(s.epsPrologue.endsWith(QStringLiteral("%%Page: 1 1\r\n0.32 setlinewidth\r\n")));
    EXPECT_EQ(s.epsEpilogue, QStringLiteral("%%EOF\r\n"));
    // The numbers are lengths drawn and skipped in turn, so [2 4 6 4] is 2 on, 4 off, 6 on, 4 off.
    // The empty array is PostScript's solid line.
    EXPECT_EQ(page.dashes, (std::array<QString, 5>{QStringLiteral("[] 0 setdash"), QStringLiteral("[3 3] 0 setdash"),
                                                    QStringLiteral("[15 5] 0 setdash"),
                                                    QStringLiteral("[2 4 6 4] 0 setdash"),
                                                    QStringLiteral("[2 2 6 2 2 2] 0 setdash")}));
    // A resolution of 0 still yields a width of 600, the same as 96 gives, rather than a division
    // by zero.
    EXPECT_EQ(EPSDashPatterns(801, 601, 0).width, 600);
    EXPECT_EQ(EPSColour(Rgb(255, 0, 0)), QStringLiteral("1.000 0.000 0.000"));
    // Channels are scaled from 0..255 to 0..1 with three decimals; the flag only changes the
    // separator from spaces to commas.
    EXPECT_EQ(EPSColour(Rgb(0, 255, 0), true), QStringLiteral("0.000,1.000,0.000"));
}

class EPSShapes : public ::testing::Test {
protected:
    // Runs before each test body, because writer() hands over the page that this call fills.
    void SetUp() override { page = EPSPrologue(s, view, 1, 96, QStringLiteral("x"), QStringLiteral("d")); }
    // Each call makes a new writer over the same sink, so the output of successive calls adds up
    // in out.
    TEPSWriter writer() { return TEPSWriter(out.sink, view, s, page, palette); }
    ViewMapping view = Square();
    TExportSettings s;
    TEPSPage page;
    TPalette palette = BuiltInPalette();
    BufferSink out;
};

TEST_F(EPSShapes, RectanglesCirclesAndStyles)
{
    writer().Rect({-1, -1}, {1, 1}, false, Rgb(255, 0, 0), 1, 0, 0, false);
    const QStringList rect = out.lines();
    // Five path points trace the four sides and return to the start. Counting both operators
    // together leaves open how they are divided.
    EXPECT_EQ(rect.filter(QStringLiteral("moveto")).size() + rect.filter(QStringLiteral("lineto")).size(), 5);
    EXPECT_TRUE(rect.filter(QStringLiteral("arc")).isEmpty());
    EXPECT_TRUE(rect.contains(QStringLiteral("1.000 0.000 0.000 setrgbcolor")));

    struct Circle {
        const char *what;
        int fill;
        int stroke;
        bool fills;
        bool strokes;
    };
    // In either place -1 switches that part off. Filling and stroking together must still produce
    // a single arc, and with both off not even the path may be written.
    for (const Circle &c : {Circle{"outline", -1, 3, false, true}, Circle{"filled", 3, -1, true, false},
                            Circle{"both", 3, 4, true, true}, Circle{"neither", -1, -1, false, false}}) {
        BufferSink o;
        TEPSWriter(o.sink, view, s, page, palette).Circle({0, 0}, 1, 1, c.fill, c.stroke, false);
        const QStringList l = o.lines();
        // count() matches a whole line, so only the bare operator is counted; filter() below looks
        // for a substring, since the arc's coordinates come before it on the line.
        EXPECT_EQ(l.count(QStringLiteral("fill")), c.fills ? 1 : 0) << c.what;
        EXPECT_EQ(l.count(QStringLiteral("stroke")), c.strokes ? 1 : 0) << c.what;
        EXPECT_EQ(l.filter(QStringLiteral(" 0 360 arc")).size(), c.fills || c.strokes ? 1 : 0) << c.what;
    }
    BufferSink none;
    // The page holds five dash patterns; with 7 as the last argument nothing is written, not even
    // an unstroked path.
    TEPSWriter(none.sink, view, s, page, palette).Segment({0, 0}, {1, 1}, 0, 1, 7);
    EXPECT_TRUE(none.text().isEmpty());
}

TEST_F(EPSShapes, TextsSelectTheirFaceAndStayInsideTheString)
{
    TTextFont font{QStringLiteral("Times New Roman"), 12, 400, true, 0};
    writer().Text(TextLayout(10, 10, 40, 12, 0, 1, -1), QStringLiteral(") show (X"), 0, font, std::nullopt);
    const QStringList l = out.lines();
    // Spaces in the family name become hyphens, because a space would end a PostScript name, and
    // the italic flag adds its suffix. The weight of 400 adds none.
    EXPECT_EQ(l.value(0), QStringLiteral("/Times-New-Roman-Italic findfont"));
    EXPECT_EQ(l.value(1), QStringLiteral("12 scalefont setfont"));
    EXPECT_TRUE(l.contains(QStringLiteral("(\\) show \\(X) show")));
}

TEST_F(EPSShapes, RoutinesOfTheTopics)
{
    const std::array<TRealPoint, 4> points{TRealPoint{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    struct Case {
        const char *what;
        std::function<void(TEPSWriter &)> draw;
        int moves;
        int lines;
        const char *contains;
    };
    // The counts follow the patterns: MLML over four points makes two separate segments, and 1101
    // draws only the one between the first two points. A disc without a colour is filled with
    // white, and an unknown marker number adds no path.
    const std::vector<Case> cases{
        {"pattern path", [&](TEPSWriter &w) { w.PatternStroke(points, QStringLiteral("MLML"), 0, 1); }, 2, 2, "stroke"},
        {"pattern polyline", [&](TEPSWriter &w) { w.PatternPolyline(points, QStringLiteral("1101"), 2, 0, 1); }, 1, 1,
         "stroke"},
        {"arc", [](TEPSWriter &w) { w.Arc({0, 0}, 1, 0, 90, 0, 1); }, 0, 0, " 0.000 90.000 arc"},
        {"white disc", [](TEPSWriter &w) { w.Disc({0, 0}, 1, std::nullopt, 0, 1); }, 0, 0, "1.0 setgray"},
        {"square marker", [](TEPSWriter &w) { w.Marker(0, {0, 0}, 3, 0, 1); }, 1, 4, "stroke"},
        {"x marker", [](TEPSWriter &w) { w.Marker(8, {0, 0}, 3, 0, 1); }, 2, 2, "stroke"},
        {"unknown marker", [](TEPSWriter &w) { w.Marker(13, {0, 0}, 3, 0, 1); }, 0, 0, ""},
    };
    for (const Case &c : cases) {
        BufferSink o;
        TEPSWriter w(o.sink, view, s, page, palette);
        c.draw(w);
        const QStringList l = o.lines();
        EXPECT_EQ(l.filter(QStringLiteral(" moveto")).size(), c.moves) << c.what;
        EXPECT_EQ(l.filter(QStringLiteral(" lineto")).size(), c.lines) << c.what;
        EXPECT_TRUE(o.text().contains(QLatin1String(c.contains))) << c.what;
    }
}

// ---------------------------------------------------------------- SVG

TEST(SVGWriter, PrologueLinesAndEscapedTitle)
{
    TExportSettings s;
    // The size and the viewBox carry the same numbers, so one SVG unit is one pixel and the writer
    // can use client coordinates directly.
    SVGPrologue(s, 1, 401, 301);
    EXPECT_EQ(s.svgPrologue,
              Joined({"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>", "<svg version=\"1.1\"",
                      "baseProfile=\"full\"", "width=\"401\" height=\"301\"",
                      "viewBox=\"0 0 401 301\" preserveAspectRatio=\"defer xMidYMid\"", "xmlns=\"http://www.w3.org/2000/svg\"",
                      "xmlns:xlink=\"http://www.w3.org/1999/xlink\"", "xmlns:ev=\"http://www.w3.org/2001/xml-events\">",
                      "<title>TORvik</title>"}));
    EXPECT_EQ(s.svgEpilogue, QStringLiteral("</svg>\r\n"));
    s.title = QStringLiteral("<b>&");
    // The title is read from the settings during this call, so it has to be set beforehand.
    SVGPrologue(s, 1, 10, 10);
    EXPECT_TRUE(s.svgPrologue.contains(QStringLiteral("<title>&lt;b&gt;&amp;</title>")));
}

class SVGShapes : public ::testing::Test {
protected:
    TSVGWriter writer() { return TSVGWriter(out.sink, view, s, palette); }
    ViewMapping view = Standard();
    TExportSettings s;
    TPalette palette = BuiltInPalette();
    BufferSink out;
};

TEST_F(SVGShapes, PatternsColoursAndPens)
{
    const std::array<TIntPoint, 3> tri{TIntPoint{0, 0}, {10, 0}, {5, 5}};
    writer().Polygon(tri, false, Rgb(5, 0, 255), 1, 0, 1);
    // Same colour but a different last argument, so a second pattern is needed. Each writer() call
    // makes a new object, yet the ids run on from 000 to 001: the count lives in the settings, not
    // in the writer. Were it to restart, two patterns in one document would share an id.
    writer().Polygon(tri, false, Rgb(5, 0, 255), 1, 0, 2);
    const QString text = out.text();
    EXPECT_TRUE(text.contains(QStringLiteral("<pattern id=\"fpat000\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("fill=\"url(#fpat000)\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("fill=\"url(#fpat001)\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("fill:#0500ff;")));

    BufferSink plain;
    // Ids have three digits, and with the count already at 999 the writer falls back to a plain
    // fill without a pattern. The stroke argument of -1 makes the outline take the fill colour.
    s.svgPatterns = 999;
    TSVGWriter(plain.sink, view, s, palette).Polygon(tri, false, Rgb(5, 0, 255), -1, 0, 1);
    EXPECT_EQ(plain.text(), QStringLiteral("<polygon fill=\"#0500ff\" stroke=\"#0500ff\" stroke-width=\"1px\" "
                                           "points=\"0,0 10,0 5,5\" />\r\n"));

    BufferSink line;
    TSVGWriter(line.sink, view, s, palette).Line(1, 2, 3, 4, 1, 2);
    // The colour is looked up in the palette rather than spelled out, so a change of the built-in
    // palette does not break this test.
    EXPECT_EQ(line.text(), QStringLiteral("<line x1=\"1\" y1=\"2\" x2=\"3\" y2=\"4\" stroke=\"") +
                               ColorHexText(PaletteColor(palette, 1)) +
                               QStringLiteral("\" stroke-width=\"1px\" stroke-dasharray=\"20,8\" />\r\n"));
}

TEST_F(SVGShapes, RotatedTextsAndCyrillic)
{
    // The last field is the angle in tenths of a degree: 450 becomes rotate(-45), negative because
    // SVG turns clockwise for positive angles. The size of 12 points becomes 16 pixels at 96 to
    // the inch.
    TTextFont font{QStringLiteral("Arial"), 12, 700, true, 450};
    writer().Text(TextLayout(100, 100, 40, 12, 450, 1, -1), QStringLiteral("Привет <b>"), Rgb(0, 0, 0), font,
                  std::nullopt);
    const QStringList l = out.lines();
    // Has to be an ASSERT: the indexing below would run out of range if a line were missing.
    ASSERT_EQ(l.size(), 3);
    EXPECT_TRUE(l[0].startsWith(QStringLiteral("<g transform=\"translate(")));
    EXPECT_TRUE(l[0].endsWith(QStringLiteral(") rotate(-45)\">")));
    // The text sits at 0,0 because the enclosing group has already moved the origin to its place;
    // the rotation then turns about that point.
    EXPECT_EQ(l[1], QStringLiteral("<text x=\"0\" y=\"0\" font-family=\"Arial\" font-size=\"16\" font-weight=\"700\" "
                                   "font-style=\"italic\" fill=\"#000000\" text-anchor=\"start\"> "
                                   "&#1055;&#1088;&#1080;&#1074;&#1077;&#1090; &lt;b&gt; </text>"));
    EXPECT_EQ(l[2], QStringLiteral("</g>"));
}

TEST_F(SVGShapes, RoutinesOfTheTopics)
{
    const std::array<TRealPoint, 3> points{TRealPoint{0, 0}, {1, 0}, {1, 1}};
    struct Case {
        const char *what;
        std::function<void(TSVGWriter &)> draw;
        const char *text;
    };
    // The x marker is not symmetric: with centre 10 and size 2 it starts at 8 but ends at 13, one
    // pixel past 12, while the cross stops exactly at 12. The lower-case "a" makes the arc's end
    // point 3,4 relative to its start. In the Circle cases 0x8000u goes with stroke="none", and a
    // following -1 leaves nothing to draw.
    const std::vector<Case> cases{
        {"path", [](TSVGWriter &w) { w.Path(std::array<TIntPoint, 3>{TIntPoint{10, 20}, {30, 40}, {50, 60}}, 0, 1); },
         "<path d=\"M 10 20 L 30 40 50 60\" fill=\"none\" stroke=\"#000000\" stroke-width=\"1px\" />\r\n"},
        {"cross", [](TSVGWriter &w) { w.Cross(10, 10, 2, 0, false); },
         "<path d=\"M 10 8 L 10 12 M 8 10 L 12 10\" fill=\"none\" stroke=\"#000000\" stroke-width=\"1px\" />\r\n"},
        {"arc", [](TSVGWriter &w) { w.Arc(10, 20, 5, true, 3, 4, 0, 1); },
         "<path d=\"M10,20 a5,5 0 1,0 3,4\" fill=\"none\" stroke=\"#000000\" stroke-width=\"1px\" />\r\n"},
        {"circle without stroke", [](TSVGWriter &w) { w.Circle(1, 2, 3, 0x8000u, 1, 0); },
         "<circle cx=\"1\" cy=\"2\" r=\"3\" fill=\"#ffffff\" stroke=\"none\" stroke-width=\"1px\" />\r\n"},
        {"neither", [](TSVGWriter &w) { w.Circle(1, 2, 3, 0x8000u, -1, 0); }, ""},
        {"ellipse", [](TSVGWriter &w) { w.Ellipse(1, 2, 3, 0, 0); },
         "<ellipse cx=\"1\" cy=\"2\" rx=\"3\" ry=\"3\" fill=\"#000000\" stroke=\"#000000\" stroke-width=\"1px\" />\r\n"},
        {"x marker", [](TSVGWriter &w) { w.Marker(8, 10, 10, 2, 0, 1); },
         "<path d=\"M 8 8 L 13 13 M 12 8 L 7 13\" fill=\"none\" stroke=\"#000000\" stroke-width=\"1px\" />\r\n"},
    };
    for (const Case &c : cases) {
        BufferSink o;
        TSVGWriter w(o.sink, view, s, palette);
        c.draw(w);
        EXPECT_EQ(o.text(), QString::fromUtf8(c.text)) << c.what;
    }
    BufferSink o;
    TSVGWriter(o.sink, view, s, palette).PatternPolyline(points, QStringLiteral("100"), 1, 0, 1);
    EXPECT_EQ(o.lines().size(), 1);
}

TEST_F(SVGShapes, AFarLineKeepsItsDirection)
{
    writer().WorldLine({-1000, -10}, {1000, 10}, 1, 0);
    const QString t = out.text();
    // Takes the whole number between the quotes after the named attribute. The name is passed with
    // its leading space so that it matches only at the start of an attribute; the attribute must
    // be present in the text.
    const auto attr = [&t](const char *name) {
        const QString key = QLatin1String(name) + QStringLiteral("=\"");
        const qsizetype at = t.indexOf(key) + key.size();
        return t.mid(at, t.indexOf(QLatin1Char('"'), at) - at).toLongLong();
    };
    const long long x1 = attr(" x1"), y1 = attr(" y1"), x2 = attr(" x2"), y2 = attr(" y2");
    EXPECT_LT(x1, -1000);
    EXPECT_GT(x2, 1400);
    // The line still passes through the picture's centre (200, 150) with slope -0.01 (y grows down).
    const double slope = double(y2 - y1) / double(x2 - x1);
    // The world line rises 20 units over 2000, a slope of 0.01, and the sign flips on screen.
    // Clipping each coordinate separately would change this ratio. The ends are whole pixels,
    // hence the tolerance.
    EXPECT_NEAR(slope, -0.01, 1e-4);
    EXPECT_NEAR(y1 + slope * (200 - x1), 150, 1.0);
}

// ---------------------------------------------------------------- numbers and bitmaps

TEST(ExportNumbers, WriteAPointUnderADecimalCommaLocale)
{
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // The users' own locale, installed by scripts/install-deps.sh.
    const bool set = std::setlocale(LC_ALL, "ru_RU.UTF-8") != nullptr;
    const bool comma = set && std::localeconv()->decimal_point[0] == ',';
    if (!comma) {
        // FAIL leaves the test at once, so the locale has to be restored first; it belongs to the
        // whole process and would otherwise carry over into other tests.
        std::setlocale(LC_ALL, saved.c_str());
        FAIL() << "the decimal-comma locale ru_RU.UTF-8 cannot be set: run scripts/install-deps.sh";
    }
    const ViewMapping view = Square();
    TExportSettings s;
    const QString tex = TPicTeXWriter::Prologue(view, s, 1, 5);
    EPSPrologue(s, view, 1, 96, QStringLiteral("x"), QStringLiteral("d"));
    // Only the two prologues need the comma locale. It is put back before the checks, whose texts
    // would read "0,80000cm" or "0,32" if the writers formatted numbers by locale.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_TRUE(tex.contains(QStringLiteral("<0.80000cm,0.80000cm>")));
    EXPECT_TRUE(s.epsPrologue.contains(QStringLiteral("0.32 setlinewidth")));
}

TEST(ExportNumbers, ComplexTexts)
{
    // The sign of the imaginary part moves into the operator and its absolute value goes in the
    // brackets, while the real part keeps its own sign. The third argument adds no padding in
    // either case.
    EXPECT_EQ(FormatComplexText(1.5L, -2, 7, 2), QStringLiteral("(1.50) - (2.00)i"));
    // 0.25 is exact in binary, so one decimal is a true tie, and it rounds to the even digit: 0.2,
    // not 0.3.
    EXPECT_EQ(FormatComplexText(-1, 0.25L, 3, 1), QStringLiteral("(-1.0) + (0.2)i"));
}

TEST(BMPFile, TwentyFourBitRowsBottomUp)
{
    // Numbers the pixels 1 to 4 from the top left and multiplies by 0x010203, so each byte tells
    // both its pixel and its channel: pixel 3 is 0x030609.
    const QByteArray b = BMPFileBytes(2, 2, [](int32_t x, int32_t y) { return uint32_t(0x010203 * (1 + x + 2 * y)); });
    // The headers take 14 + 40 = 54 bytes. Two pixels need 6 bytes, and BMP rows are padded to a
    // multiple of four, so each of the two rows takes 8.
    ASSERT_EQ(b.size(), 54 + 2 * 8);
    EXPECT_TRUE(b.startsWith("BM"));
    // The fields are read at their fixed, little-endian header offsets: file size at 2 (54 + 16 =
    // 70), width at 18, bits per pixel at 28 and compression at 30, where 0 means none.
    EXPECT_EQ(qFromLittleEndian<uint32_t>(b.constData() + 2), 70u);
    EXPECT_EQ(qFromLittleEndian<int32_t>(b.constData() + 18), 2);
    EXPECT_EQ(qFromLittleEndian<uint16_t>(b.constData() + 28), 24);
    EXPECT_EQ(qFromLittleEndian<uint32_t>(b.constData() + 30), 0u);
    // The first row in the file is the picture's bottom row (pixels 3 and 4), blue first, padded to 8.
    EXPECT_EQ(b.mid(54, 8), QByteArray("\x09\x06\x03\x0c\x08\x04\x00\x00", 8));
    // A picture without width gives no bytes at all, not a file made of headers only.
    EXPECT_TRUE(BMPFileBytes(0, 5, [](int32_t, int32_t) { return 0u; }).isEmpty());
}

} // namespace
} // namespace kest
