/*
 * Checks reading and writing of the XML network format: networks built in memory are written and
 * read back, and hand-made documents, good, damaged or oversized, are given to the loader. The
 * text builders below compose documents from point and edge fragments; the fixture writes such
 * bytes to a file, loads it and gathers the shown messages in one log. That log and the shared
 * TestOptions() are state that a test must set or clear before the step that depends on it. The
 * limit tests pair an input at a limit with one just past it, and the last test sends one network
 * through the binary and the XML format in turn.
 */
#include "model/xml_network_file.h"

#include "file_test_helpers.h"
#include "model/binary_network_file.h"
#include "model/file_limits.h"

#include <QXmlStreamReader>

#include <functional>

namespace zelt {
namespace {

using testing::FileTest;
using testing::MakeManyNetworks;
using testing::MakeNetwork;
using testing::MakeSparseFile;
using testing::MakeTooDeepNetwork;

// A point element with the current layout.
QString PointXml(int id, const QString &extra = {}, int x = 10, int y = 20)
{
    // The fragment in extra goes in by the last arg call, so a percent sign followed by a digit
    // inside it is not taken for a placeholder. The element already holds a Geometry, so a test
    // that needs other geometry values has to write its own Point.
    return QStringLiteral("<Point><ID>%1</ID><Geometry><KindID>0</KindID><Color>RGB(1,2,3)</Color>"
                          "<Coordinates X=\"%2\" Y=\"%3\" Z=\"0\"/></Geometry>%4</Point>")
        .arg(id)
        .arg(x)
        .arg(y)
        .arg(extra);
}

// Without extra the edge has neither Weight nor Flow, which leaves both to the reader's defaults.
QString EdgeXml(int from, int to, const QString &extra = {})
{
    return QStringLiteral("<Edge><SourceID>%1</SourceID><TargetID>%2</TargetID>%3</Edge>").arg(from).arg(to).arg(extra);
}

// A document of `count` declared points with the given bodies.
QByteArray DocXml(const QString &points, const QString &edges = {}, const QString &count = QStringLiteral("2"),
                  const QString &kind = QStringLiteral("<KindID>2</KindID>"), const QString &attributes = {})
{
    // The five texts are put in by one arg call, which replaces all the markers in a single pass,
    // so markers inside the points or edges stay untouched. The count is a text rather than a
    // number so that tests can declare "x" or "-3", or a count that differs from the points given.
    // With the default arguments Attributes has exactly three children, and the child limit test
    // below relies on that number.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Graph><Version Name=\"Zelt4Win\"/>"
                          "<Attributes>%1<Name>N</Name><NumberOfPoints>%2</NumberOfPoints>%3</Attributes>"
                          "<Points>%4</Points><Edges>%5</Edges></Graph>")
        .arg(kind, count, attributes, points, edges)
        .toUtf8();
}

// The smallest document in which an edge between points 1 and 2 is valid: the declared count stays
// at the default 2 and both points are present.
QByteArray TwoPointsXml(const QString &edges = {}) { return DocXml(PointXml(1) + PointXml(2), edges); }

// The fixture goes through a real file instead of handing over bytes, so the file name in the
// loader's messages can be checked too. Messages pile up in log across several loads in one test;
// clear log.shown before a load whose messages are counted.
class XmlFileTest : public FileTest {
protected:
    // Sets lastFile before loading, because failureText builds the expected message from it. Each
    // call overwrites the same file, so an earlier document is gone after the next load.
    bool load(const QByteArray &bytes, GrafWithPtr &g)
    {
        lastFile = path(QStringLiteral("t.next"));
        writeFile(lastFile, bytes);
        return log.record(LoadXMLFile(g, lastFile, TestOptions()));
    }
    // Valid only after lastFile has been set, by load or by hand. With an empty error it gives the
    // fixed beginning of the message, which tests use as a prefix where the rest comes from the
    // parser or the system.
    QString failureText(const QString &error) const
    {
        return QStringLiteral("Неизвестный формат файла\r\n") + lastFile +
               QStringLiteral("\r\nПроцедура открытия прервана\r\nСообщение об ошибке:") + error;
    }
    QString lastFile;
};

FontRecord Font(const QString &family, int size, Colour colour, bool bold, bool italic, bool underline, bool strike)
{
    FontRecord f;
    f.family = family;
    f.size = size;
    f.colour = colour;
    f.bold = bold;
    f.italic = italic;
    f.underline = underline;
    f.strikeOut = strike;
    return f;
}

// Sets values that differ from field to field, writes the network, reads it back and writes it
// again. Comparing the fields finds losses in either direction; the byte comparison at the end
// also finds a value that is read but written differently the second time.
TEST_F(XmlFileTest, RoundTripKeepsEveryAttribute)
{
    // The loader gets these options as an argument, so the mode must be in place before the read;
    // the comparison of the network's own visual options is made under it.
    TestOptions().loadMode = LoadMode::Own;
    // Holds what XML handles specially: quotes, angle brackets, an ampersand, a tab, a trailing
    // blank and both kinds of line end. An XML parser turns a raw CR LF into a single LF, so the
    // text comes back equal only if the writer escapes the CR.
    const QString tricky = QStringLiteral("a, \"quoted\" 'single' <&> line\r\nnext\nlast\ttab ");
    auto g = MakeNetwork(false, 3, {{1, 2}, {3, 2}});
    g->header.name = QStringLiteral("Сеть 1");
    g->description = tricky;
    g->macros = QStringLiteral("m1,m2");
    g->graphFont = Font(QStringLiteral("Arial"), 12, 0x010203, true, false, true, false);
    g->descriptionFont = Font(QStringLiteral("Times New Roman"), 9, 0, false, true, false, true);
    g->tableFont = Font(QStringLiteral("Courier New"), 10, 0xFFFFFF, false, false, false, false);
    g->macroFont = Font(QStringLiteral("Verdana"), 14, 0x00FF00, true, true, true, true);
    g->visual.radius = 12;
    g->visual.numberSize = 7;
    g->visual.showBorder = 1;
    g->visual.doubleBorder = 1;
    g->visual.borderByColour = 1;
    g->visual.borderColour = 0x0A0B0C;
    g->visual.showNumber = 0;
    g->visual.fillByColour = 1;
    g->visual.useImage = 0;
    g->visual.imageIndex = 255;
    // Neighbouring flags differ, so flags shifted by one place or swapped with their neighbour
    // would not compare equal.
    g->showFlags = {1, 0, 1, 0, 1, 0, 1};
    tPointRecAttr &p = g->points[2];
    p.name = QStringLiteral("Москва");
    p.description = tricky;
    p.z = -7;
    p.x = -40;
    p.shape = kShapeTriangleUp;
    p.colour = 0x123456;
    p.labelPosition = 9;
    p.weight = 2.5;
    p.tokens = 60000;
    p.ownOptions = 1;
    p.visual = TVisualPointOptions{15, 11, 1, 0, 0, 1, 0, 0, 1, 200};
    g->points[3].name = kDefaultElementName;
    // This is a local record, so the changes below reach the network only through SetEdgeAttr. The
    // edge was made as 3 to 2 and is addressed here as 2 to 3, which works because the network is
    // undirected.
    TEdgeRecAttr a = GetEdgeAttr(2, 3, *g);
    a.name = QStringLiteral("e<1>");
    a.description = tricky;
    a.weight = 12.75;
    a.flow = -3;
    a.colour = 0xABCDEF;
    a.shape = 10;
    a.penStyle = 4;
    a.width = 1;
    a.labelPosition = 3;
    SetEdgeAttr(2, 3, *g, a);
    // Builds two levels of nesting: level1 hangs on edge 3-2 of the top network and carries a
    // network of its own on its edge 2-1. release() hands the new network over to the shared_ptr,
    // so that there is one owner at a time.
    auto level1 = std::shared_ptr<GrafWithPtr>(MakeNetwork(true, 2, {{2, 1}}).release());
    level1->description = QStringLiteral("level 1");
    SetEdgeSubGraph(2, 1, std::shared_ptr<GrafWithPtr>(MakeNetwork(false, 2, {{1, 2}}).release()), *level1);
    SetEdgeSubGraph(3, 2, level1, *g);

    const QByteArray bytes = XMLFileBytes(*g);
    // Image indexes above 127 are written as a signed byte: the 200 of point 2 becomes 200 - 256 =
    // -56. The comparison of the points below shows that the reader turns it back into 200.
    EXPECT_TRUE(bytes.contains("<ImageIndex>-56</ImageIndex>"));
    GrafWithPtr back;
    ASSERT_TRUE(load(bytes, back));
    EXPECT_TRUE(log.shown.empty()) << log.texts().join(u'|').toStdString();
    // Point 3 has the default name, which is left out of the document and comes back through the
    // reader's default.
    EXPECT_FALSE(bytes.contains("<Name>No Name</Name>"));

    EXPECT_EQ(back.header.name, g->header.name);
    EXPECT_EQ(back.description, tricky);
    EXPECT_EQ(back.macros, g->macros);
    EXPECT_EQ(back.graphFont, g->graphFont);
    EXPECT_EQ(back.descriptionFont, g->descriptionFont);
    EXPECT_EQ(back.tableFont, g->tableFont);
    EXPECT_EQ(back.macroFont, g->macroFont);
    EXPECT_EQ(back.visual, g->visual);
    EXPECT_EQ(back.showFlags, g->showFlags);
    ASSERT_EQ(back.count(), 3);
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        tPointRecAttr expected = g->points[i];
        // The selection mark is expected to be cleared after a read, whatever it was in the
        // written network.
        expected.selected = 0;
        if (!expected.ownOptions)
            expected.visual = back.points[i].visual; // not stored for points without own options
        EXPECT_EQ(back.points[i], expected);
    }
    const TEdgeRecAttr b = GetEdgeAttr(3, 2, back);
    EXPECT_EQ(b.name, a.name);
    EXPECT_EQ(b.description, tricky);
    EXPECT_EQ(b.weight, 12.75);
    EXPECT_EQ(b.flow, -3);
    EXPECT_EQ(b.colour, a.colour);
    EXPECT_EQ(b.shape, 10);
    EXPECT_EQ(b.penStyle, 4);
    EXPECT_EQ(b.width, 1);
    EXPECT_EQ(b.labelPosition, 3);
    EXPECT_EQ(b.handleX, 0);
    EXPECT_EQ(FindEdgeNode(back, 3, 2)->attr.name, a.name);

    const SubGraphRef sub1 = GetEdgeSubGraph(2, 3, back);
    ASSERT_TRUE(sub1);
    // Both directions of an undirected edge have to give the same network, not two equal copies;
    // otherwise a change made from one end would be missing from the other.
    EXPECT_EQ(sub1, GetEdgeSubGraph(3, 2, back));
    // Compares addresses: the parent link must lead to the object the caller passed in. A network
    // read into a temporary and then moved would need its links set again.
    EXPECT_EQ(sub1->parent, &back);
    EXPECT_TRUE(sub1->isDirected());
    // A nested network gets this fixed name on reading, at the first level and also at the second
    // one below.
    EXPECT_EQ(sub1->header.name, QStringLiteral("Edge Decomposition"));
    EXPECT_EQ(sub1->description, QStringLiteral("level 1"));
    const SubGraphRef sub2 = GetEdgeSubGraph(2, 1, *sub1);
    ASSERT_TRUE(sub2);
    EXPECT_EQ(sub2->parent, sub1.get());
    EXPECT_EQ(sub2->header.name, QStringLiteral("Edge Decomposition"));
    EXPECT_EQ(CountEdges(*sub2), 1);

    // Written again, the document is the same.
    back.header.name = g->header.name;
    EXPECT_EQ(XMLFileBytes(back), bytes);
}

// The start elements of a document with their depth, "  " per level.
QStringList ElementOutline(const QByteArray &bytes)
{
    QXmlStreamReader r(bytes);
    QStringList out;
    int depth = 0;
    // On an XML error atEnd() becomes true as well, so broken input ends the loop and gives a
    // shorter list. The depth is used before it is raised: for a Version inside Graph the list
    // gets "Graph" with no blanks, then "  Version" with 2 * 1 blanks.
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement())
            out << QString(2 * depth++, u' ') + r.name().toString();
        else if (r.isEndElement())
            --depth;
    }
    return out;
}

// Pins the order and nesting of the written elements, so an added, dropped or moved element fails
// here even when the reader would accept it.
TEST_F(XmlFileTest, GoldenElementSequence)
{
    auto g = MakeNetwork(false, 2, {{1, 2}});
    g->points[2].name = kDefaultElementName;
    g->points[1].description = QStringLiteral("d");
    const QByteArray bytes = XMLFileBytes(*g);
    // The two points differ on purpose. Point 1 has a Name and a Description; point 2 has the
    // default name and no description, so both elements are missing. CustomOptions is written for
    // both, but CustomPointOptions for neither, and this network is expected to give no font
    // elements.
    const QStringList expected = {
        "Graph",
        "  Version",
        "  Attributes",
        "    KindID", "    Kind", "    Name", "    NumberOfPoints", "    Description", "    Macros",
        "    VisualPointOptions",
        "      Radius", "      ShowNumber", "      FillPointByColor", "      NumberSize", "      ShowBorder",
        "    ShowAttrOptions",
        "  Points",
        "    Point",
        "      ID", "      Name",
        "      Geometry",
        "        Kind", "        KindID", "        Color", "        Coordinates", "        NamePositionID",
        "        NamePosition",
        "      Weight", "      Tokens", "      Description", "      CustomOptions",
        "    Point",
        "      ID",
        "      Geometry",
        "        Kind", "        KindID", "        Color", "        Coordinates", "        NamePositionID",
        "        NamePosition",
        "      Weight", "      Tokens", "      CustomOptions",
        "  Edges",
        "    Edge",
        "      SourceID", "      TargetID", "      Weight", "      Flow",
        "      Geometry",
        "        Color", "        KindID", "        Kind", "        NamePositionID", "        NamePosition",
        "        Pen",
    };
    EXPECT_EQ(ElementOutline(bytes), expected);
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    // The outline drops attributes and texts, so these checks compare literal bytes, including the
    // order of the attributes and the capitals in "True" and "False".
    EXPECT_TRUE(bytes.contains(
        "<Version Name=\"Zelt4Win\" Release=\"4.57 XML\" Author=\"\" Country=\"RU\"/>"));
    EXPECT_TRUE(bytes.contains("<ShowAttrOptions EdgeLabel=\"False\" EdgeName=\"False\" EdgeWeight=\"False\" "
                               "EdgeFlow=\"False\" PointName=\"False\" PointTokens=\"False\" PointWeight=\"False\"/>"));
    EXPECT_TRUE(bytes.contains("<ShowBorder Visible=\"True\" ShowBorderByColor=\"False\" Color=\"Default\" "
                               "DoubleBorder=\"False\"/>"));
    EXPECT_TRUE(bytes.contains("<Pen PenStyleID=\"0\" PenStyle=\"Solid\" Width=\"1\"/>"));
    EXPECT_TRUE(bytes.contains("<Kind>undirNet</Kind>"));
    EXPECT_TRUE(bytes.contains("<Coordinates X=\"10\" Y=\"20\" Z=\"0\"/>"));
}

TEST_F(XmlFileTest, AuthorAndForbiddenCharacters)
{
    SetXMLAuthor(QStringLiteral("Ann"));
    auto g = MakeNetwork(false, 1);
    // XML 1.0 allows neither U+0001 nor U+FFFF, not even as a character reference. The writer has
    // to drop them, or the file could not be parsed again; "a", "b" remain as "ab".
    g->points[1].name = QStringLiteral("a") + QChar(0x01) + QStringLiteral("b") + QChar(0xFFFF);
    const QByteArray bytes = XMLFileBytes(*g);
    // The author belongs to no network and stays set for later writes. It is reset before the
    // first ASSERT that could leave the test, because the golden test expects an empty Author.
    SetXMLAuthor(QString());
    EXPECT_TRUE(bytes.contains("Author=\"Ann\""));
    GrafWithPtr back;
    ASSERT_TRUE(load(bytes, back));
    EXPECT_EQ(back.points[1].name, QStringLiteral("ab"));
}

TEST_F(XmlFileTest, ColourTexts)
{
    // Red is the low byte: 12, 34, 56 are 0x0C, 0x22, 0x38 and give 0x38220C. Letter case and
    // blanks do not matter, and a part is cut to one byte, so 300 becomes 300 - 256 = 44. In "1x2"
    // the x is skipped, which leaves 12. A missing name, bracket or part, or a number too long to
    // hold, makes the whole colour 0.
    const std::pair<const char *, Colour> cases[] = {
        {"RGB(12,34,56)", 0x38220C},
        {"rgb( 12 , 34 , 56 )", 0x38220C},
        {"RGB(300,0,0)", 44},
        {"RGB(12,34)", 0},
        {"(12,34,56)", 0},
        {"RGB(12,34,56", 0},
        {"RGB(1,,3)", 0},
        {"RGB(99999999999999999999999,1,1)", 0},
        {"RGB(1x2,3,4)", 0x04030C},
    };
    for (const auto &[text, colour] : cases)
        EXPECT_EQ(ParseRGBText(QString::fromLatin1(text)), colour) << text;
    EXPECT_EQ(ColorToRGBText(0x38220C), QStringLiteral("RGB(12,34,56)"));
}

TEST_F(XmlFileTest, ReadingRules)
{
    // The older layout, a missing "Flow", a weight that is no number, a font size of 20, duplicate edges.
    const QString points = QStringLiteral("<point><ID>1</ID><X>5</X><Y>6</Y></point>") +
                           QStringLiteral("<Point><ID>2</ID><Coordinates X=\"7\" Y=\"8\"/><Name>No Name</Name></Point>");
    // Edge 2-1 repeats edge 1-2 because the network is undirected, and the later one wins: name
    // "second", weight 4. The edge from 1 to itself adds nothing. The last element has a SourceID
    // beyond the count but no TargetID, and it is passed over instead of failing the load.
    const QString edges = EdgeXml(1, 2, QStringLiteral("<Weight>abc</Weight><Name>first</Name>")) +
                          EdgeXml(2, 1, QStringLiteral("<Weight>4</Weight><Name>second</Name>")) +
                          EdgeXml(1, 1) + QStringLiteral("<edge><SourceID>9</SourceID></edge>");
    // The font has no Name and its size is out of range, so family and size come from the
    // defaults. Flags are compared with the exact word "True", so the lower-case "true" for Italic
    // reads as false.
    const QString font = QStringLiteral("<GraphFont><Size>20</Size><Color>junk</Color>"
                                        "<Style Bold=\"True\" Italic=\"true\"/></GraphFont>");
    GrafWithPtr g;
    ASSERT_TRUE(load(DocXml(points, edges, QStringLiteral("2"), QStringLiteral("<KindID>2</KindID>"), font), g));
    EXPECT_TRUE(log.shown.empty());
    EXPECT_EQ(g.points[1].x, 5);
    EXPECT_EQ(g.points[1].y, 6);
    EXPECT_EQ(g.points[2].x, 7);
    EXPECT_EQ(g.points[2].name, kDefaultElementName);
    EXPECT_EQ(g.graphFont.size, 8);
    EXPECT_EQ(g.graphFont.family, QStringLiteral("MS Sans Serif"));
    EXPECT_TRUE(g.graphFont.bold);
    EXPECT_FALSE(g.graphFont.italic);
    // A font whose element is absent stays unset, unlike one that is present with bad values,
    // which is filled with defaults.
    EXPECT_FALSE(g.tableFont.isSet());
    EXPECT_EQ(CountEdges(g), 1);
    const TEdgeRecAttr a = GetEdgeAttr(1, 2, g);
    EXPECT_EQ(a.name, QStringLiteral("second"));
    EXPECT_EQ(a.weight, 4);
    EXPECT_EQ(a.flow, 1.0);

    GrafWithPtr h;
    // In the first document the bad weight was overwritten by the repeated edge, so a second one
    // with a single edge is needed to see the defaults: -1 for a weight that is no number, 1 for a
    // missing flow.
    ASSERT_TRUE(load(TwoPointsXml(EdgeXml(1, 2, QStringLiteral("<Weight>x</Weight>"))), h));
    EXPECT_EQ(GetEdgeAttr(1, 2, h).weight, -1);
    EXPECT_EQ(GetEdgeAttr(1, 2, h).flow, 1.0);
}

// Values out of range do not fail the load and show no message; they are replaced one by one, and
// the defaults differ between the fields.
TEST_F(XmlFileTest, ValuesOutsideTheirRangesTakeTheDefaults)
{
    TestOptions().loadMode = LoadMode::Own;
    // A radius that differs from the ones in the document makes the source of the fallback
    // visible: both 21 for the network and 500 for the point must turn into 13.
    TestOptions().currentVisual.radius = 13;
    const QString point1 =
        QStringLiteral("<Point><ID>1</ID><Geometry><KindID>42</KindID><Coordinates X=\"1\" Y=\"2\" Z=\"3\"/>"
                       "<NamePositionID>10</NamePositionID></Geometry><Tokens>70000</Tokens>"
                       "<CustomOptions>True</CustomOptions><CustomPointOptions><Radius>500</Radius>"
                       "<NumberSize>16</NumberSize><UseImage>True</UseImage><ImageIndex>300</ImageIndex>"
                       "</CustomPointOptions></Point>");
    // An empty UseImage and an index at the lower end of the range: -128 is read as -128 + 256 =
    // 128.
    const QString point2 =
        QStringLiteral("<Point><ID>2</ID><Geometry><Coordinates X=\"1\" Y=\"2\" Z=\"3\"/></Geometry>"
                       "<Tokens>x</Tokens><CustomOptions>True</CustomOptions><CustomPointOptions>"
                       "<UseImage/><ImageIndex>-128</ImageIndex></CustomPointOptions></Point>");
    // Pen style 3 would be in range, since style 4 survives the round trip, yet with the bad width
    // 0 both pen values are expected at their defaults, style 0 and width 1.
    const QString edge = EdgeXml(1, 2, QStringLiteral("<Geometry><KindID>11</KindID><NamePositionID>-1</NamePositionID>"
                                                      "<Pen PenStyleID=\"3\" Width=\"0\"/></Geometry>"));
    const QString visual = QStringLiteral("<VisualPointOptions><Radius>21</Radius><NumberSize>15</NumberSize>"
                                          "</VisualPointOptions>");
    GrafWithPtr g;
    ASSERT_TRUE(load(DocXml(point1 + point2, edge, QStringLiteral("2"), QStringLiteral("<KindID>2</KindID>"), visual), g));
    EXPECT_TRUE(log.shown.empty());
    EXPECT_EQ(g.visual.radius, 13);
    EXPECT_EQ(g.visual.numberSize, 15);
    const tPointRecAttr &p = g.points[1];
    EXPECT_EQ(p.shape, 0);
    EXPECT_EQ(p.labelPosition, 0);
    EXPECT_EQ(p.tokens, 1);
    EXPECT_EQ(p.z, 3);
    EXPECT_EQ(p.visual.radius, 13);
    // The fallback for a point is the program's current value and not the network's: the network
    // has a number size of 15 here, while the point gets 8.
    EXPECT_EQ(p.visual.numberSize, 8);
    EXPECT_EQ(p.visual.useImage, 1);
    EXPECT_EQ(p.visual.imageIndex, 255);
    EXPECT_EQ(g.points[2].tokens, 1);
    EXPECT_EQ(g.points[2].visual.imageIndex, 128);
    const TEdgeRecAttr a = GetEdgeAttr(1, 2, g);
    EXPECT_EQ(a.shape, 0);
    // The default label position of an edge is 8, whereas a point falls back to 0.
    EXPECT_EQ(a.labelPosition, 8);
    EXPECT_EQ(a.penStyle, 0);
    EXPECT_EQ(a.width, 1);
}

// Fewer points than declared is the mild case: the user sees an Error message, but the load
// succeeds and the network keeps the declared 2 points.
TEST_F(XmlFileTest, CountMismatchIsReportedAndReadingGoesOn)
{
    GrafWithPtr g;
    ASSERT_TRUE(load(DocXml(PointXml(1), {}, QStringLiteral("2")), g));
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_EQ(log.shown[0].kind, MessageKind::Error);
    EXPECT_EQ(log.shown[0].text, QStringLiteral("Graph Header description Error"));
    EXPECT_EQ(g.count(), 2);

    log.shown.clear();
    GrafWithPtr h;
    // A document that declares 2 points and holds none is read as an empty network, without the
    // message of the case above.
    ASSERT_TRUE(load(DocXml(QString()), h));
    EXPECT_EQ(h.count(), 0);
    EXPECT_TRUE(log.shown.empty());
}

TEST_F(XmlFileTest, NestingDepthIsLimited)
{
    // Makes a network with the given number of networks nested below it; nested(0) is a single
    // network without edges. Each pass wraps the previous body in an edge of a new outer network,
    // so the text grows from the inside out.
    auto nested = [](int levels) {
        QString inner = QStringLiteral("<Attributes><KindID>2</KindID><Name>x</Name><NumberOfPoints>2"
                                       "</NumberOfPoints></Attributes><Points>") +
                        PointXml(1) + PointXml(2) + QStringLiteral("</Points>");
        QString body = inner;
        for (int i = 0; i < levels; ++i)
            body = inner + QStringLiteral("<Edges><Edge><SourceID>1</SourceID><TargetID>2</TargetID><Graph>") + body +
                   QStringLiteral("</Graph></Edge></Edges>");
        return (QStringLiteral("<Graph>") + body + QStringLiteral("</Graph>")).toUtf8();
    };
    GrafWithPtr ok;
    EXPECT_TRUE(load(nested(kMaxDecompositionDepth), ok));
    EXPECT_TRUE(log.shown.empty());
    GrafWithPtr deep;
    // One level too many adds three elements of depth (Edges, Edge, Graph). With 65 levels the
    // deepest element lies at 1 + 65 * 3 + 4 = 200, still under the element depth of 208 tested
    // further below, so it is the limit on nested networks that refuses this document.
    EXPECT_FALSE(load(nested(kMaxDecompositionDepth + 1), deep));
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_EQ(log.shown[0].text, failureText(kInvalidGraphFileFormat));

    // Far deeper than any network: refused while the tree is read, without recursion.
    log.shown.clear();
    // The elements are never closed, so a parser that reached the end would report its own error.
    // Expecting the format error shows that the read stopped at the depth limit before that.
    QByteArray deepest = "<Graph>";
    for (int i = 0; i < 100000; ++i)
        deepest += "<a>";
    GrafWithPtr h;
    EXPECT_FALSE(load(deepest, h));
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_EQ(log.shown[0].text, failureText(kInvalidGraphFileFormat));
}

TEST_F(XmlFileTest, BrokenInputsAreRefusedWithoutHarm)
{
    const QString igff = kInvalidGraphFileFormat;
    struct BrokenCase {
        const char *what;
        QByteArray bytes;
        QString error; // empty: any parser text
    };
    // DocXml declares 2 points unless told otherwise, so point 3 is the first ID past the end and
    // 0 the last one before the start. A KindID that contradicts the Kind text is refused too. In
    // the last case a font is read successfully before the bad point, which is what gives the
    // check for an unset font below its meaning.
    const BrokenCase cases[] = {
        {"empty", {}, {}},
        {"malformed", "<Graph><Attributes></Graph>", {}},
        {"entity declarations", "<!DOCTYPE Graph [<!ENTITY a \"aaaa\">]><Graph>&a;</Graph>",
         QStringLiteral("Document type definitions are not accepted")},
        {"no attributes", "<Graph><Points/></Graph>", igff},
        {"no KindID", DocXml(PointXml(1) + PointXml(2), {}, QStringLiteral("2"), QString()), igff},
        {"KindID 7", DocXml(PointXml(1), {}, QStringLiteral("1"), QStringLiteral("<KindID>7</KindID>")), igff},
        {"KindID 0", DocXml(PointXml(1), {}, QStringLiteral("1"), QStringLiteral("<KindID>0</KindID>")), igff},
        {"KindID x", DocXml(PointXml(1), {}, QStringLiteral("1"), QStringLiteral("<KindID>x</KindID>")), igff},
        {"KindID 2 with Kind dirNet",
         DocXml(PointXml(1), {}, QStringLiteral("1"), QStringLiteral("<KindID>2</KindID><Kind>dirNet</Kind>")), igff},
        {"no Name", "<Graph><Attributes><KindID>2</KindID><NumberOfPoints>1</NumberOfPoints></Attributes></Graph>",
         igff},
        {"NumberOfPoints -3", DocXml({}, {}, QStringLiteral("-3")), igff},
        {"NumberOfPoints x", DocXml({}, {}, QStringLiteral("x")), igff},
        {"NumberOfPoints 100", DocXml({}, {}, QStringLiteral("100")), QStringLiteral("Слишком много вершин!")},
        {"Point ID count+1", DocXml(PointXml(1) + PointXml(3)), QStringLiteral("Invalid Point ID")},
        {"Point ID 0", DocXml(PointXml(0)), QStringLiteral("Invalid Point ID")},
        {"Point without ID", DocXml(QStringLiteral("<Point/>")), QStringLiteral("Invalid Point ID")},
        {"Point without coordinates in Geometry",
         DocXml(QStringLiteral("<Point><ID>1</ID><Geometry/></Point>")), QStringLiteral("Invalid Point Coordinates")},
        {"Point without any geometry", DocXml(QStringLiteral("<Point><ID>1</ID><X>a</X></Point>")),
         QStringLiteral("Invalid Point Geometry attributes")},
        {"own options missing",
         DocXml(PointXml(1, QStringLiteral("<CustomOptions>True</CustomOptions>"))),
         QStringLiteral("Invalid Point Custopm Special Options")},
        {"SourceID 0", TwoPointsXml(EdgeXml(0, 1)), QStringLiteral("Invalid Edge Source ID")},
        {"TargetID 3", TwoPointsXml(EdgeXml(1, 3)), QStringLiteral("Invalid Edge Target ID")},
        {"nested body broken", TwoPointsXml(EdgeXml(1, 2, QStringLiteral("<Graph/>"))), igff},
        {"bad point after a font", DocXml(PointXml(5), {}, QStringLiteral("2"), QStringLiteral("<KindID>2</KindID>"),
                                          QStringLiteral("<GraphFont><Name>Arial</Name></GraphFont>")),
         QStringLiteral("Invalid Point ID")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        log.shown.clear();
        GrafWithPtr g;
        EXPECT_FALSE(load(c.bytes, g));
        ASSERT_EQ(log.shown.size(), 1u);
        // A refused file gives one Warning, in contrast to the Error shown for a count mismatch,
        // after which the reading goes on.
        EXPECT_EQ(log.shown[0].kind, MessageKind::Warning);
        if (c.error.isEmpty()) {
            EXPECT_TRUE(log.shown[0].text.startsWith(failureText(QString())));
            // The parser's wording is not pinned, but there has to be some text after the prefix.
            EXPECT_GT(log.shown[0].text.size(), failureText(QString()).size());
        } else {
            EXPECT_EQ(log.shown[0].text, failureText(c.error));
        }
        // A failed load must leave nothing half read in the caller's network: no points, texts,
        // fonts or edges. The edge lists are checked up to kMaxPoints rather than count(), because
        // count() is 0 here and would hide leftovers.
        EXPECT_EQ(g.count(), 0);
        EXPECT_TRUE(g.header.name.isEmpty());
        EXPECT_TRUE(g.description.isEmpty());
        EXPECT_FALSE(g.graphFont.isSet());
        for (int i = 1; i <= kMaxPoints; ++i)
            EXPECT_TRUE(g.lists[static_cast<size_t>(i)].empty());
    }
}

// The fonts are set on the nested network, not on the top one. Each has its own family, size and
// single flag, so two fonts mixed up on reading or writing would be noticed.
TEST_F(XmlFileTest, EveryLevelKeepsItsFourFonts)
{
    auto g = MakeNetwork(false, 2, {{1, 2}});
    auto sub = std::shared_ptr<GrafWithPtr>(MakeNetwork(false, 2, {{1, 2}}).release());
    sub->graphFont = Font(QStringLiteral("Arial"), 12, 0x010203, true, false, false, false);
    sub->tableFont = Font(QStringLiteral("Courier New"), 9, 0, false, true, false, false);
    sub->descriptionFont = Font(QStringLiteral("Times"), 10, 0x0000FF, false, false, true, false);
    sub->macroFont = Font(QStringLiteral("Tahoma"), 11, 0, false, false, false, true);
    SetEdgeSubGraph(1, 2, sub, *g);
    GrafWithPtr back;
    ASSERT_TRUE(load(XMLFileBytes(*g), back));
    const SubGraphRef read = GetEdgeSubGraph(1, 2, back);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->graphFont, sub->graphFont);
    EXPECT_EQ(read->tableFont, sub->tableFont);
    EXPECT_EQ(read->descriptionFont, sub->descriptionFont);
    EXPECT_EQ(read->macroFont, sub->macroFont);
}

// These files are well below the size limit, so they have to be stopped by the counts kept while
// reading. The counters prove that the reader gave up early, which the message alone would not
// show.
TEST_F(XmlFileTest, ElementFloodsStopTheReadEarly)
{
    const QByteArray attributes = "<Attributes><KindID>2</KindID><Name>N</Name>"
                                  "<NumberOfPoints>2</NumberOfPoints></Attributes>";
    struct Flood {
        const char *what;
        QByteArray head;
        QByteArray element;
        QByteArray tail;
        QString error;
        qint64 keptAtMost; // elements held in memory when the read stops
    };
    // The bounds on kept elements follow from the documents. Elements that nobody reads are not
    // stored, so the root alone remains. Empty points are stored up to the child limit. Each
    // nested network costs two elements, its Edge and its Graph. The extra 8 leaves room for the
    // elements of the head, which number 6.
    const Flood floods[] = {
        {"4 MB of elements nobody reads", "<Graph>", "<a/>", "</Graph>",
         QStringLiteral("Too many elements (more than 524288)"), 1},
        {"4 MB of empty points", "<Graph>" + attributes + "<Points>", "<Point/>", "</Points></Graph>",
         QStringLiteral("Too many child elements (more than 9734)"), kMaxXmlChildren + 8},
        {"networks beyond the limit", "<Graph>" + attributes + "<Edges>", "<Edge><Graph/></Edge>", "</Edges></Graph>",
         QStringLiteral("Too many networks (more than 4096)"), 2 * kMaxNetworksPerFile + 8},
    };
    for (const Flood &f : floods) {
        SCOPED_TRACE(f.what);
        QByteArray bytes = f.head;
        // At 4 bytes each, "<a/>" fills the document with about a million elements, roughly twice
        // the limit of 524288.
        while (bytes.size() < 4 * kMiB)
            bytes += f.element;
        bytes += f.tail;
        log.shown.clear();
        // The counters need the loader's last argument, so load() is not used here; lastFile is
        // set by hand because failureText depends on it.
        lastFile = path(QStringLiteral("flood.next"));
        writeFile(lastFile, bytes);
        GrafWithPtr g;
        XmlReadCounts counts;
        EXPECT_FALSE(log.record(LoadXMLFile(g, lastFile, TestOptions(), &counts)));
        ASSERT_EQ(log.shown.size(), 1u);
        EXPECT_EQ(log.shown[0].text, failureText(f.error));
        // One more than the limit is allowed, since the element that breaks the limit has to be
        // met before the read can stop.
        EXPECT_LE(counts.elementsRead, kMaxXmlElements + 1);
        EXPECT_LE(counts.elementsKept, f.keptAtMost);
        EXPECT_EQ(g.count(), 0);
    }
}

TEST_F(XmlFileTest, FilesBeyondTheLimitsAreRefusedAndNeverWritten)
{
    // A file above the size limit is refused before it is read.
    const QString big = path(QStringLiteral("big.next"));
    MakeSparseFile(big, kMaxXmlFileBytes + 1);
    GrafWithPtr g;
    XmlReadCounts counts;
    // A value left over from an earlier read. Finding 0 afterwards shows that the loader resets
    // the counters even when it refuses the file before parsing.
    counts.elementsRead = 99;
    EXPECT_FALSE(log.record(LoadXMLFile(g, big, TestOptions(), &counts)));
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_EQ(log.shown[0].text, FileTooLargeMessage(big, QStringLiteral("32 МБ")));
    EXPECT_EQ(counts.elementsRead, 0);

    // The writer stores the largest number of networks the reader takes, and refuses one more.
    const QByteArray largest = XMLFileBytes(*MakeManyNetworks(kMaxNetworksPerFile));
    ASSERT_FALSE(largest.isEmpty());
    GrafWithPtr back;
    EXPECT_TRUE(load(largest, back));
    // The top network counts towards the limit as well, so 4096 networks mean 4095 nested ones,
    // matched by 4095 edges.
    EXPECT_EQ(CountEdges(back), kMaxNetworksPerFile - 1);
    // The writer reports a refusal by returning an empty array, so callers have to check for that
    // before storing the bytes.
    EXPECT_TRUE(XMLFileBytes(*MakeManyNetworks(kMaxNetworksPerFile + 1)).isEmpty());

    // Nor does it write more elements than the reader takes: 9 levels of a full undirected network.
    auto level = [] {
        // A full undirected network of 99 points has 99 * 98 / 2 = 4851 edges. At the 12 elements
        // per edge and at least 12 per point seen in the golden test, that is 58212 + 1188 = 59400
        // elements. Eight levels give 475200 and still fit; nine give 534600 and pass the limit of
        // 524288.
        auto n = MakeNetwork(false, kMaxPoints);
        for (int i = 1; i <= kMaxPoints; ++i)
            for (int j = i + 1; j <= kMaxPoints; ++j)
                AddEdge(*n, i, j, TestOptions());
        return std::shared_ptr<GrafWithPtr>(n.release());
    };
    const std::shared_ptr<GrafWithPtr> top = level();
    GrafWithPtr *at = top.get();
    for (int i = 0; i < 8; ++i) {
        const std::shared_ptr<GrafWithPtr> next = level();
        SetEdgeSubGraph(1, 2, next, *at);
        // A plain pointer is enough: next goes out of scope here, but the edge it was attached to
        // shares its ownership, and the whole chain hangs on top.
        at = next.get();
    }
    EXPECT_TRUE(XMLFileBytes(*top).isEmpty());
}

// The start elements of a document.
qint64 ElementCount(const QByteArray &bytes)
{
    QXmlStreamReader reader(bytes);
    qint64 count = 0;
    // An empty element such as "<a/>" is reported as a start and an end, so it counts once.
    while (!reader.atEnd())
        count += reader.readNext() == QXmlStreamReader::StartElement ? 1 : 0;
    return count;
}

// Every limit the reader checks, at the limit (read) and one past it (refused, or read as the value's
// default).
TEST_F(XmlFileTest, EveryLimitHoldsExactly)
{
    const QByteArray good = TwoPointsXml(EdgeXml(1, 2));
    // Adds the filler as the last children of the top network. Each call starts from a fresh copy
    // of good, so the cases do not affect each other.
    const auto withInside = [&](const QByteArray &filler) {
        QByteArray bytes = good;
        return bytes.insert(bytes.lastIndexOf("</Graph>"), filler);
    };
    const QByteArray unread = "<a/>";
    // The document's own elements use up part of the limit: good has 23, which leaves 524288 - 23
    // = 524265 fillers. These far exceed the child limit of 9734 and are still accepted, because
    // elements that nobody reads do not count as children.
    const qint64 fillers = kMaxXmlElements - ElementCount(good);
    // The fillers sit inside Graph, so the real depth is one more than the argument. That is why
    // the accepted case below passes the limit minus 1.
    const auto deep = [&](int depth) { return withInside(QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth)); };
    const auto descriptions = [&](int children) {
        // The attributes element's own children and descriptions up to `children`.
        QByteArray bytes = good;
        // KindID, Name and NumberOfPoints from DocXml. Change this number together with DocXml, or
        // the two child cases will no longer sit on either side of the limit.
        const int own = 3;
        return bytes.insert(bytes.indexOf("</Attributes>"), QByteArray("<Description/>").repeated(children - own));
    };
    // One network more than the writer's largest: an empty one inside the top level's first edge list.
    QByteArray largest = XMLFileBytes(*MakeManyNetworks(kMaxNetworksPerFile));
    ASSERT_FALSE(largest.isEmpty());
    QByteArray oneMore = largest;
    // The offset 7 is the length of "<Edges>", so the new edge comes first in the list. Its empty
    // Graph would be a format error by itself; the expected message shows that the networks are
    // counted before the body is judged.
    oneMore.insert(oneMore.indexOf("<Edges>") + 7, "<Edge><SourceID>1</SourceID><TargetID>2</TargetID><Graph/></Edge>");
    const auto manyPoints = [](int count) {
        QString body;
        for (int i = 1; i <= count; ++i)
            body += PointXml(i);
        return DocXml(body, {}, QString::number(count));
    };
    struct Case {
        const char *what;
        QByteArray bytes;
        QString error; // empty: read
    };
    // The inputs are built from the constants, but the message texts and names hold written-out
    // numbers. When a limit changes, the texts have to be changed by hand.
    const Case cases[] = {
        {"524288 elements", withInside(unread.repeated(fillers)), QString()},
        {"524289 elements", withInside(unread.repeated(fillers + 1)), QStringLiteral("Too many elements (more than 524288)")},
        {"elements 208 deep", deep(kMaxDecompositionDepth * 3 + 16 - 1), QString()},
        {"elements 209 deep", deep(kMaxDecompositionDepth * 3 + 16), kInvalidGraphFileFormat},
        {"9734 children of one element", descriptions(kMaxXmlChildren), QString()},
        {"9735 children of one element", descriptions(kMaxXmlChildren + 1),
         QStringLiteral("Too many child elements (more than 9734)")},
        {"4096 networks", largest, QString()},
        {"4097 networks", oneMore, QStringLiteral("Too many networks (more than 4096)")},
        {"99 points", manyPoints(kMaxPoints), QString()},
        {"100 points", manyPoints(kMaxPoints + 1), QStringLiteral("Слишком много вершин!")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        log.shown.clear();
        GrafWithPtr g;
        EXPECT_EQ(load(c.bytes, g), c.error.isEmpty());
        if (c.error.isEmpty()) {
            EXPECT_TRUE(log.shown.empty());
            EXPECT_GT(g.count(), 0);
        } else {
            ASSERT_EQ(log.shown.size(), 1u);
            EXPECT_EQ(log.shown[0].text, failureText(c.error));
        }
    }
    // Guards the test itself: if the filler arithmetic were off, the accepted case might pass
    // while staying below the limit.
    ASSERT_EQ(ElementCount(cases[0].bytes), kMaxXmlElements);

    // The file size: a document padded with blanks to the limit is read; one byte more is refused.
    for (const qint64 size : {kMaxXmlFileBytes, kMaxXmlFileBytes + 1}) {
        SCOPED_TRACE(size);
        log.shown.clear();
        GrafWithPtr g;
        // Blanks after the root element are allowed in XML, so the padding changes the size and
        // nothing else.
        EXPECT_EQ(load(good + QByteArray(size - good.size(), ' '), g), size == kMaxXmlFileBytes);
        EXPECT_EQ(g.count(), size == kMaxXmlFileBytes ? 2 : 0);
    }

    // Values read with their defaults past their ranges (the binary file's limits).
    TestOptions().loadMode = LoadMode::Own;
    // Both fallbacks differ from the values tried below, so a result of 13 or 7 can come only from
    // here and not from the document.
    TestOptions().currentVisual.radius = 13;
    TestOptions().currentVisual.numberSize = 7;
    // One value in one place: the text goes into point 1, the edge or the attributes, read fetches
    // the single field from the loaded network, and the rest of the document stays valid.
    struct Field {
        const char *what;
        QString point; // inside point 1
        QString edge;  // inside the edge
        QString attributes;
        std::function<int(const GrafWithPtr &)> read;
        int expected;
    };
    const QString own = QStringLiteral("<CustomOptions>True</CustomOptions><CustomPointOptions>%1</CustomPointOptions>");
    // The coordinates have to be there, because a Geometry without them makes the loader refuse
    // the whole file.
    const auto geometry = [](const QString &inside) {
        return QStringLiteral("<Geometry><Coordinates X=\"1\" Y=\"2\" Z=\"0\"/>%1</Geometry>").arg(inside);
    };
    const auto pen = [](int style, int width) {
        return QStringLiteral("<Geometry><Pen PenStyleID=\"%1\" Width=\"%2\"/></Geometry>").arg(style).arg(width);
    };
    const auto p1 = [](const GrafWithPtr &g) -> const tPointRecAttr & { return g.points[1]; };
    const auto e12 = [](const GrafWithPtr &g) { return GetEdgeAttr(1, 2, g); };
    const auto fontSize = [](int size) { return QStringLiteral("<GraphFont><Size>%1</Size></GraphFont>").arg(size); };
    // Mostly pairs of the last accepted value and the first one past it. Image indexes run from
    // -128 to 255, negative ones having 256 added, and anything outside becomes 255. Font sizes
    // run from 1 to 14 and otherwise become 8; tokens fall back to 1.
    const Field fields[] = {
        {"point radius 20", own.arg(QStringLiteral("<Radius>20</Radius>")), {}, {}, [&](const GrafWithPtr &g) { return int(p1(g).visual.radius); }, 20},
        {"point radius 21", own.arg(QStringLiteral("<Radius>21</Radius>")), {}, {}, [&](const GrafWithPtr &g) { return int(p1(g).visual.radius); }, 13},
        {"number size 15", own.arg(QStringLiteral("<NumberSize>15</NumberSize>")), {}, {}, [&](const GrafWithPtr &g) { return int(p1(g).visual.numberSize); }, 15},
        {"number size 16", own.arg(QStringLiteral("<NumberSize>16</NumberSize>")), {}, {}, [&](const GrafWithPtr &g) { return int(p1(g).visual.numberSize); }, 7},
        {"image 255", own.arg(QStringLiteral("<UseImage/><ImageIndex>255</ImageIndex>")), {}, {}, [&](const GrafWithPtr &g) { return int(p1(g).visual.imageIndex); }, 255},
        {"image -128", own.arg(QStringLiteral("<UseImage/><ImageIndex>-128</ImageIndex>")), {}, {}, [&](const GrafWithPtr &g) { return int(p1(g).visual.imageIndex); }, 128},
        {"image 256", own.arg(QStringLiteral("<UseImage/><ImageIndex>256</ImageIndex>")), {}, {}, [&](const GrafWithPtr &g) { return int(p1(g).visual.imageIndex); }, 255},
        {"image -129", own.arg(QStringLiteral("<UseImage/><ImageIndex>-129</ImageIndex>")), {}, {}, [&](const GrafWithPtr &g) { return int(p1(g).visual.imageIndex); }, 255},
        {"tokens 60000", QStringLiteral("<Tokens>60000</Tokens>"), {}, {}, [&](const GrafWithPtr &g) { return int(p1(g).tokens); }, kMaxTokens},
        {"tokens 60001", QStringLiteral("<Tokens>60001</Tokens>"), {}, {}, [&](const GrafWithPtr &g) { return int(p1(g).tokens); }, 1},
        {"point shape last", geometry(QStringLiteral("<KindID>%1</KindID>").arg(kPointShapeCount - 1)), {}, {}, [&](const GrafWithPtr &g) { return int(p1(g).shape); }, kPointShapeCount - 1},
        {"point shape past", geometry(QStringLiteral("<KindID>%1</KindID>").arg(kPointShapeCount)), {}, {}, [&](const GrafWithPtr &g) { return int(p1(g).shape); }, 0},
        {"point label 9", geometry(QStringLiteral("<NamePositionID>9</NamePositionID>")), {}, {}, [&](const GrafWithPtr &g) { return int(p1(g).labelPosition); }, 9},
        {"point label 10", geometry(QStringLiteral("<NamePositionID>10</NamePositionID>")), {}, {}, [&](const GrafWithPtr &g) { return int(p1(g).labelPosition); }, 0},
        {"edge kind 10", {}, QStringLiteral("<Geometry><KindID>10</KindID></Geometry>"), {}, [&](const GrafWithPtr &g) { return int(e12(g).shape); }, kMaxEdgeKind},
        {"edge kind 11", {}, QStringLiteral("<Geometry><KindID>11</KindID></Geometry>"), {}, [&](const GrafWithPtr &g) { return int(e12(g).shape); }, 0},
        {"edge label 9", {}, QStringLiteral("<Geometry><NamePositionID>9</NamePositionID></Geometry>"), {}, [&](const GrafWithPtr &g) { return int(e12(g).labelPosition); }, kMaxEdgeLabel},
        {"edge label 10", {}, QStringLiteral("<Geometry><NamePositionID>10</NamePositionID></Geometry>"), {}, [&](const GrafWithPtr &g) { return int(e12(g).labelPosition); }, 8},
        {"pen style 4", {}, pen(kPenStyleCount - 1, 1), {}, [&](const GrafWithPtr &g) { return int(e12(g).penStyle); }, kPenStyleCount - 1},
        {"pen style 5", {}, pen(kPenStyleCount, 1), {}, [&](const GrafWithPtr &g) { return int(e12(g).penStyle); }, 0},
        {"pen width 4", {}, pen(0, kMaxEdgeWidth), {}, [&](const GrafWithPtr &g) { return int(e12(g).width); }, kMaxEdgeWidth},
        {"pen width 5", {}, pen(0, kMaxEdgeWidth + 1), {}, [&](const GrafWithPtr &g) { return int(e12(g).width); }, 1},
        {"font size 14", {}, {}, fontSize(14), [](const GrafWithPtr &g) { return g.graphFont.size; }, 14},
        {"font size 15", {}, {}, fontSize(15), [](const GrafWithPtr &g) { return g.graphFont.size; }, 8},
        {"font size 1", {}, {}, fontSize(1), [](const GrafWithPtr &g) { return g.graphFont.size; }, 1},
        {"font size 0", {}, {}, fontSize(0), [](const GrafWithPtr &g) { return g.graphFont.size; }, 8},
    };
    for (const Field &f : fields) {
        SCOPED_TRACE(f.what);
        // A text that brings its own Geometry gets a bare Point, since PointXml would add a second
        // Geometry next to it. The other texts go in as extra.
        const QString point1 = f.point.startsWith(QStringLiteral("<Geometry>"))
                                   ? QStringLiteral("<Point><ID>1</ID>%1</Point>").arg(f.point)
                                   : PointXml(1, f.point);
        log.shown.clear();
        GrafWithPtr g;
        ASSERT_TRUE(load(DocXml(point1 + PointXml(2), EdgeXml(1, 2, f.edge), QStringLiteral("2"),
                                QStringLiteral("<KindID>2</KindID>"), f.attributes),
                         g));
        EXPECT_EQ(f.read(g), f.expected);
    }
}

// Whatever the damage, one of two outcomes is accepted: a network within the point limit, or a
// refusal that shows a Warning and leaves the network empty.
TEST_F(XmlFileTest, DamagedFilesLoadOrAreRefusedCleanly)
{
    auto g = MakeNetwork(false, 3, {{1, 2}, {2, 3}});
    g->graphFont.family = QStringLiteral("Arial");
    SetEdgeSubGraph(2, 3, std::shared_ptr<GrafWithPtr>(MakeNetwork(true, 2, {{1, 2}}).release()), *g);
    for (const QByteArray &bytes : testing::DamagedCopies(XMLFileBytes(*g), 600, 108)) {
        log.shown.clear();
        GrafWithPtr back;
        if (load(bytes, back)) {
            EXPECT_LE(back.count(), kMaxPoints);
        } else {
            ASSERT_FALSE(log.shown.empty());
            // Looks at the last message and not at the number of messages, because a count
            // mismatch may already have been reported before the read finally fails.
            EXPECT_EQ(log.shown.back().kind, MessageKind::Warning);
            EXPECT_EQ(back.count(), 0);
        }
    }
}

TEST_F(XmlFileTest, UnreadableFileShowsItsError)
{
    GrafWithPtr g;
    // The file is never created. What follows the prefix is not compared, as its wording may
    // depend on the system.
    lastFile = path(QStringLiteral("none.next"));
    EXPECT_FALSE(log.record(LoadXMLFile(g, lastFile, TestOptions())));
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_TRUE(log.shown[0].text.startsWith(failureText(QString())));
}

// The first save fails because the network is nested too deeply, and the old content must survive
// it. The second save to the same name shows that the failure left nothing behind that blocks a
// later write.
TEST_F(XmlFileTest, FailedSaveKeepsTheOldFile)
{
    const QString file = path(QStringLiteral("old.next"));
    writeFile(file, "old");
    const auto g = MakeTooDeepNetwork();
    EXPECT_EQ(log.record(SaveXMLFile(*g, file)), SaveResult::Failed);
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_EQ(log.shown[0].text, NetSaveFailedMessage(file));
    EXPECT_EQ(readFile(file), QByteArray("old"));

    log.shown.clear();
    EXPECT_EQ(log.record(SaveXMLFile(*MakeNetwork(false, 2), file)), SaveResult::Written);
    EXPECT_TRUE(log.shown.empty());
    GrafWithPtr back;
    EXPECT_TRUE(log.record(LoadXMLFile(back, file, TestOptions())));
    EXPECT_EQ(back.count(), 2);
}

// The fields both the binary and the XML file keep, compared level by level.
void ExpectSameCommonFields(const GrafWithPtr &a, const GrafWithPtr &b)
{
    // Comes first and ends the function on failure, because the loops below index both networks by
    // the count of a. An ASSERT leaves only this call, so a caller or an outer level goes on
    // comparing.
    ASSERT_EQ(a.count(), b.count());
    EXPECT_EQ(a.header.kindCode, b.header.kindCode);
    EXPECT_EQ(a.header.kindName, b.header.kindName);
    EXPECT_EQ(a.visual.radius, b.visual.radius);
    EXPECT_EQ(a.visual.numberSize, b.visual.numberSize);
    for (int i = 1; i <= a.count(); ++i) {
        SCOPED_TRACE(i);
        const tPointRecAttr &p = a.points[i];
        const tPointRecAttr &q = b.points[i];
        EXPECT_EQ(p.name, q.name);
        EXPECT_EQ(p.colour, q.colour);
        EXPECT_EQ(p.shape, q.shape);
        EXPECT_EQ(p.x, q.x);
        EXPECT_EQ(p.y, q.y);
        EXPECT_EQ(p.tokens, q.tokens);
        EXPECT_EQ(p.weight, q.weight);
        EXPECT_EQ(p.labelPosition, q.labelPosition);
        EXPECT_EQ(p.ownOptions, q.ownOptions);
        // Points without own options have no visual options in the file, so what they hold after a
        // read may differ.
        if (p.ownOptions) {
            EXPECT_EQ(p.visual, q.visual);
        }
        // Goes through ordered pairs, so an undirected edge and the network nested in it are
        // compared from both ends. This also shows when the two directions have drifted apart.
        for (int j = 1; j <= a.count(); ++j) {
            ASSERT_EQ(EdgeExists(a, i, j), EdgeExists(b, i, j));
            if (!EdgeExists(a, i, j))
                continue;
            const TEdgeRecAttr e = GetEdgeAttr(i, j, a);
            const TEdgeRecAttr f = GetEdgeAttr(i, j, b);
            EXPECT_EQ(e.name, f.name);
            EXPECT_EQ(e.weight, f.weight);
            EXPECT_EQ(e.flow, f.flow);
            EXPECT_EQ(e.colour, f.colour);
            EXPECT_EQ(e.shape, f.shape);
            EXPECT_EQ(e.width, f.width);
            EXPECT_EQ(e.penStyle, f.penStyle);
            EXPECT_EQ(e.labelPosition, f.labelPosition);
            // Has to stop here on a difference, because the recursion below dereferences both
            // networks once the first one has a nested network.
            ASSERT_EQ(bool(e.subGraph), bool(f.subGraph));
            if (e.subGraph)
                ExpectSameCommonFields(*e.subGraph, *f.subGraph);
        }
    }
}

// Sends a network along the chain memory, binary, XML, binary, and compares each stage with the
// original, so the first comparison that fails points to the step that lost a value. The fractions
// used, such as 2.25 and 0.25, are exact in binary floating point, so plain equality is enough.
TEST_F(XmlFileTest, CrossFormatKeepsTheCommonFields)
{
    TestOptions().loadMode = LoadMode::Own;
    auto g = MakeNetwork(false, 3, {{1, 2}, {2, 3}});
    g->visual.radius = 14;
    g->points[1].name = QStringLiteral("Тверь");
    g->points[1].colour = 0x0000FF;
    g->points[2].shape = kShapeTransH;
    g->points[2].weight = 2.25;
    g->points[2].tokens = 3;
    g->points[3].ownOptions = 1;
    g->points[3].visual = TVisualPointOptions{6, 9, 1, 1, 0, 1, 0, 0, 1, 17};
    g->points[3].labelPosition = 4;
    TEdgeRecAttr a = GetEdgeAttr(1, 2, *g);
    a.name = QStringLiteral("дорога");
    a.weight = 7.5;
    a.flow = 0.25;
    a.shape = 5;
    a.penStyle = 2;
    a.labelPosition = 1;
    SetEdgeAttr(1, 2, *g, a);
    SetEdgeSubGraph(2, 3, std::shared_ptr<GrafWithPtr>(MakeNetwork(true, 2, {{2, 1}}).release()), *g);

    const QString net1 = path(QStringLiteral("a.net"));
    const QString xml = path(QStringLiteral("a.next"));
    const QString net2 = path(QStringLiteral("b.net"));
    // The steps use ASSERT because each one reads the file that the previous one wrote.
    ASSERT_EQ(log.record(SaveNetFile(*g, net1)), SaveResult::Written);
    GrafWithPtr fromNet;
    ASSERT_TRUE(log.record(LoadNetFile(fromNet, net1, TestOptions())));
    ASSERT_EQ(log.record(SaveXMLFile(fromNet, xml)), SaveResult::Written);
    GrafWithPtr fromXml;
    ASSERT_TRUE(log.record(LoadXMLFile(fromXml, xml, TestOptions())));
    ASSERT_EQ(log.record(SaveNetFile(fromXml, net2)), SaveResult::Written);
    GrafWithPtr again;
    ASSERT_TRUE(log.record(LoadNetFile(again, net2, TestOptions())));
    // The log is not cleared during the chain, so this one check covers the messages of all the
    // saves and loads above.
    EXPECT_TRUE(log.shown.empty()) << log.texts().join(u'|').toStdString();
    ExpectSameCommonFields(*g, fromNet);
    ExpectSameCommonFields(*g, fromXml);
    ExpectSameCommonFields(*g, again);

    // Straight from XML to the binary file.
    GrafWithPtr direct;
    // Loads from memory; the name is passed along as a text, and no such file is created in this
    // test. The save that follows overwrites net2, which has already been read into again.
    ASSERT_TRUE(log.record(LoadXMLBytes(direct, XMLFileBytes(*g), QStringLiteral("m.next"), TestOptions())));
    ASSERT_EQ(log.record(SaveNetFile(direct, net2)), SaveResult::Written);
    GrafWithPtr viaNet;
    ASSERT_TRUE(log.record(LoadNetFile(viaNet, net2, TestOptions())));
    ExpectSameCommonFields(*g, viaNet);
}

} // namespace
} // namespace zelt
