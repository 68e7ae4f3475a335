/*
 * Turns a network, with the networks nested inside its edges, into XML bytes and back. Loading
 * first builds a tree of XmlNode that leaves out elements the reader has no use for, then
 * XmlReader walks that tree and fills the caller's network, recursing where an edge holds another
 * one. A fatal problem is thrown as ReadError, which LoadXMLBytes turns into an emptied network
 * and a message; a lesser one is collected as a notice. Saving streams straight from the network
 * through XmlWriter, which counts networks and elements against the reader's limits and gives up
 * with no bytes when they are exceeded. The author name is shared by all saves, so SetXMLAuthor
 * has to run before a save that is to carry it.
 */
#include "model/xml_network_file.h"

#include "model/file_limits.h"
#include "model/network_ops.h"
#include "model/number_text.h"
#include "model/settings.h"

#include <QBuffer>
#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <array>
#include <optional>
#include <vector>

namespace zelt {

namespace {

// Ranges a file value must fall in (besides the attribute ranges of model/network.h); anything else
// takes the value used for a missing element.
constexpr int kMaxPointLabel = 9;
// The range spans both signed and unsigned readings of one byte: the writer stores the index
// signed, while readVisualOptions also takes 128 to 255 as they stand.
constexpr int kMinImageIndex = -128;
constexpr int kMaxImageIndex = 255;
constexpr int kNoImage = 255;
constexpr int kMinFontSize = 1;
constexpr int kMaxFontSize = 14;
constexpr int kDefaultFontSize = 8;
// Label position of an edge whose Geometry gives none or one out of range; points fall back to 0
// instead.
constexpr int kEdgeCentreLabel = 8;
// Elements nest three deep per decomposition level (Graph, Edges, Edge) plus a few inside a body.
constexpr int kMaxElementDepth = 3 * kMaxDecompositionDepth + 16;

// Written as the name of each nested network in place of the name in its own header.
const QString kDecompositionName = QStringLiteral("Edge Decomposition");
const QString kDefaultFontName = QStringLiteral("MS Sans Serif");
// isTrue compares with this exact spelling, so the writer's flags and the reader's test have to
// change together.
const QString kTrue = QStringLiteral("True");
const QString kFalse = QStringLiteral("False");

// The "ShowAttrOptions" attributes in their written order, with the show flag each one holds.
const std::array<std::pair<QString, int>, kShowFlagCount> kShowAttributes = {{
    {QStringLiteral("EdgeLabel"), kShowEdgeMarks},
    {QStringLiteral("EdgeName"), kShowEdgeName},
    {QStringLiteral("EdgeWeight"), kShowEdgeWeight},
    {QStringLiteral("EdgeFlow"), kShowEdgeFlow},
    {QStringLiteral("PointName"), kShowPointName},
    {QStringLiteral("PointTokens"), kShowPointTokens},
    {QStringLiteral("PointWeight"), kShowPointWeight},
}};

// The four font roles in their written order.
const std::array<std::pair<QString, FontRecord GrafWithPtr::*>, 4> kFontRoles = {{
    {QStringLiteral("GraphFont"), &GrafWithPtr::graphFont},
    {QStringLiteral("DescriptionFont"), &GrafWithPtr::descriptionFont},
    {QStringLiteral("TableFont"), &GrafWithPtr::tableFont},
    {QStringLiteral("MacroFont"), &GrafWithPtr::macroFont},
}};

// The static sits inside the function so that it is constructed at the first call, whatever the
// order in which other static objects start up.
QString &authorSetting()
{
    static QString author;
    return author;
}

// ---- the element tree ----

struct XmlNode {
    // Spelt as in the file, perhaps in another letter case than kReadNames, so most lookups
    // compare it ignoring case.
    QString name;
    QString text; // the element's own character data
    QXmlStreamAttributes attributes;
    std::vector<XmlNode> children;

    // Nullopt means the attribute is absent; an attribute present but empty gives an empty string.
    // Unlike child elements, attribute names must match in letter case.
    std::optional<QString> attribute(const QString &n) const
    {
        if (!attributes.hasAttribute(n))
            return std::nullopt;
        return attributes.value(n).toString();
    }
};

// Ends the read from any depth of parseTree or XmlReader. LoadXMLBytes catches it and puts the
// text into the message the user sees.
struct ReadError {
    QString text;
};

// The names of the elements the reader looks at (it finds them ignoring letter case); the tree keeps
// no other element.
const std::array<QString, 43> kReadNames = {
    QStringLiteral("Graph"),          QStringLiteral("Attributes"),       QStringLiteral("Points"),
    QStringLiteral("Edges"),          QStringLiteral("KindID"),           QStringLiteral("Kind"),
    QStringLiteral("Name"),           QStringLiteral("NumberOfPoints"),   QStringLiteral("Description"),
    QStringLiteral("Macros"),         QStringLiteral("GraphFont"),        QStringLiteral("DescriptionFont"),
    QStringLiteral("TableFont"),      QStringLiteral("MacroFont"),        QStringLiteral("Size"),
    QStringLiteral("Color"),          QStringLiteral("Style"),            QStringLiteral("VisualPointOptions"),
    QStringLiteral("ShowAttrOptions"), QStringLiteral("Radius"),          QStringLiteral("NumberSize"),
    QStringLiteral("ShowNumber"),     QStringLiteral("FillPointByColor"), QStringLiteral("ShowBorder"),
    QStringLiteral("UseImage"),       QStringLiteral("ImageIndex"),       QStringLiteral("Point"),
    QStringLiteral("ID"),             QStringLiteral("Coordinates"),      QStringLiteral("X"),
    QStringLiteral("Y"),              QStringLiteral("Z"),                QStringLiteral("Geometry"),
    QStringLiteral("NamePositionID"), QStringLiteral("Weight"),           QStringLiteral("Tokens"),
    QStringLiteral("CustomOptions"),  QStringLiteral("CustomPointOptions"), QStringLiteral("Edge"),
    QStringLiteral("SourceID"),       QStringLiteral("TargetID"),         QStringLiteral("Flow"),
    QStringLiteral("Pen"),
};

// The element name to keep: the shared text of a read name spelt as written, a copy of one spelt in
// another case, nullopt for an element the reader never looks at.
std::optional<QString> keptName(QStringView name)
{
    // The exact test returns the table's own string, whose data QString shares, so a large file in
    // the usual spelling needs no new name text per element. "graph" matches in the second test
    // and is returned as "graph", a copy of its own.
    for (const QString &known : kReadNames) {
        if (name == known)
            return known;
        if (name.compare(known, Qt::CaseInsensitive) == 0)
            return name.toString();
    }
    return std::nullopt;
}

// The noun goes through QLatin1String, so it has to be plain Latin-1 text.
QString tooManyText(const char *what, qint64 limit)
{
    return QStringLiteral("Too many %1 (more than %2)").arg(QLatin1String(what)).arg(limit);
}

// Parses the whole document; no document type definitions (so no entity declarations) are accepted.
// Only the elements the reader looks at are kept, and the read stops as soon as the elements, the
// children of one element or the networks exceed what a file of this program holds.
XmlNode parseTree(const QByteArray &bytes, XmlReadCounts &counts)
{
    // The counters in `counts` are added to and not cleared here; LoadXMLBytes zeroes them first.
    QXmlStreamReader reader(bytes);
    XmlNode root;
    bool haveRoot = false;
    // The kept elements that are still open, outermost first. The raw pointers stay valid because
    // a children vector grows only while its owner is on top of the stack, when all of its earlier
    // children are closed and no longer pointed to.
    std::vector<XmlNode *> open;
    int skipped = 0; // depth inside an element that is not kept
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            throw ReadError{QStringLiteral("Document type definitions are not accepted")};
        case QXmlStreamReader::StartElement: {
            // Skipped elements count here too, so a file full of unknown elements also meets the
            // limit; elementsKept counts just those that enter the tree.
            if (++counts.elementsRead > kMaxXmlElements)
                throw ReadError{tooManyText("elements", kMaxXmlElements)};
            // The sum is the number of elements open around this one, kept or not, so the limit
            // also holds inside a skipped subtree. It keeps the tree shallow enough for the
            // recursion in readBody and for the nested destruction of XmlNode.
            if (open.size() + static_cast<size_t>(skipped) >= static_cast<size_t>(kMaxElementDepth))
                throw ReadError{kInvalidGraphFileFormat};
            // Inside a skipped element nothing is looked up: a "Name" below an unknown element
            // must not surface as a child of the kept one above it.
            if (skipped > 0) {
                ++skipped;
                break;
            }
            // The document element is kept under any name, since the tree needs a root; a document
            // of another sort fails later, when readBody finds no "Attributes".
            const std::optional<QString> name = open.empty() ? reader.name().toString() : keptName(reader.name());
            if (!name) {
                skipped = 1;
                break;
            }
            XmlNode *node = nullptr;
            if (open.empty()) {
                node = &root;
                haveRoot = true;
            } else {
                if (open.back()->children.size() >= static_cast<size_t>(kMaxXmlChildren))
                    throw ReadError{tooManyText("child elements", kMaxXmlChildren)};
                node = &open.back()->children.emplace_back();
            }
            // The outermost network counts along with the nested ones when its element is called
            // "Graph". The name is compared ignoring case because keptName may have returned
            // another spelling.
            if (name->compare(kReadNames[0], Qt::CaseInsensitive) == 0 && ++counts.networks > kMaxNetworksPerFile)
                throw ReadError{tooManyText("networks", kMaxNetworksPerFile)};
            ++counts.elementsKept;
            node->name = *name;
            if (!reader.attributes().isEmpty())
                node->attributes = reader.attributes();
            open.push_back(node);
            break;
        }
        case QXmlStreamReader::EndElement:
            // Mirrors the start branch. With <Edge><Foo><Bar/></Foo></Edge> skipped goes 1, 2, 1,
            // 0, and only the end of Edge pops the stack.
            if (skipped > 0)
                --skipped;
            else if (!open.empty())
                open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            // Text is appended, not assigned, because the parser may deliver it in pieces, for
            // instance around a child element or a CDATA section. Text inside a skipped element is
            // dropped.
            if (skipped == 0 && !open.empty())
                open.back()->text += reader.text();
            break;
        default:
            break;
        }
    }
    // The loop also ends at a syntax error, since atEnd() is then true. Without this test a
    // truncated file would pass as a shorter network.
    if (reader.hasError())
        throw ReadError{reader.errorString()};
    if (!haveRoot)
        throw ReadError{kInvalidGraphFileFormat};
    return root;
}

// The first child whose name equals `name` ignoring letter case.
const XmlNode *FindChildByName(const XmlNode *node, const QString &name)
{
    // Accepting null lets callers chain lookups: the child helpers below then simply report a
    // missing child. Of several children with the same name the first counts and the rest are
    // ignored.
    if (!node)
        return nullptr;
    for (const XmlNode &c : node->children)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// The whole trimmed text has to be a decimal int: " 12 " gives 12, while "", "12.0", "12a" and a
// value beyond int give nullopt.
std::optional<int> toInt(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// A missing attribute and a malformed one look the same to the caller.
std::optional<int> attributeInt(const XmlNode &node, const QString &name)
{
    const std::optional<QString> t = node.attribute(name);
    return t ? toInt(*t) : std::nullopt;
}

// A missing child and a malformed one look the same here; a caller that must tell them apart uses
// childText and toInt, as olderCoordinates does.
std::optional<int> childInt(const XmlNode *node, const QString &name)
{
    const XmlNode *c = FindChildByName(node, name);
    return c ? toInt(c->text) : std::nullopt;
}

// The child's integer when it lies in [lo, hi], else `fallback`.
int childIntInRange(const XmlNode *node, const QString &name, int lo, int hi, int fallback)
{
    const std::optional<int> v = childInt(node, name);
    return v && *v >= lo && *v <= hi ? *v : fallback;
}

// Keeps absent apart from empty: <Name/> gives an empty string, no Name element gives nullopt, and
// value_or then applies to the second case alone.
std::optional<QString> childText(const XmlNode *node, const QString &name)
{
    const XmlNode *c = FindChildByName(node, name);
    return c ? std::optional<QString>(c->text) : std::nullopt;
}

// Exact comparison without trimming, so "true", "1" and " True" are false, as is a missing value.
bool isTrue(const std::optional<QString> &text) { return text && *text == kTrue; }

// "RGB(r,g,b)" in any case with blanks around the numbers; nullopt when malformed.
std::optional<Colour> parseRGB(const QString &text)
{
    // Upper case is made first so that the prefix test accepts "rgb(" as well.
    const QString t = text.toUpper();
    if (t.size() <= 7 || !t.startsWith(QStringLiteral("RGB(")) || !t.endsWith(u')'))
        return std::nullopt;
    // Cuts the four characters "RGB(" and the closing bracket, five in all: "RGB(1,2,3)" has ten
    // characters and leaves the five of "1,2,3".
    const QString inside = t.mid(4, t.size() - 5);
    qsizetype at = 0;
    std::array<quint32, 3> parts{};
    for (quint32 &part : parts) {
        QString digits;
        // Collects the digits up to the next comma and passes over other characters, so " 10 "
        // gives "10". With fewer than three parts `at` is already past the end, no digit is
        // collected and the conversion below fails.
        while (at < inside.size() && inside.at(at) != u',') {
            if (inside.at(at) >= u'0' && inside.at(at) <= u'9')
                digits.append(inside.at(at));
            ++at;
        }
        ++at; // the ","
        bool ok = false;
        const qulonglong value = digits.toULongLong(&ok);
        if (!ok)
            return std::nullopt;
        // Larger numbers wrap instead of failing: 300 becomes 44. This keeps each part within its
        // own byte when they are joined.
        part = static_cast<quint32>(value % 256);
    }
    // Red is the lowest byte: "RGB(255,128,0)" gives 255 + 128 * 256 = 33023. ColorToRGBText
    // unpacks in the same order.
    return parts[0] | (parts[1] << 8) | (parts[2] << 16);
}

// Nullopt for a missing child and for a malformed colour alike, so that the caller picks the
// fallback; ParseRGBText settles for 0.
std::optional<Colour> parseColourIfPresent(const XmlNode *node, const QString &name)
{
    const std::optional<QString> t = childText(node, name);
    return t ? parseRGB(*t) : std::nullopt;
}

// ---- reading ----

class XmlReader {
public:
    explicit XmlReader(const OptionType &options) : options_(options) {}

    // Messages shown on the way; the read goes on after them.
    Messages notices;

    // Fills g from one Graph element and calls itself, through readEdges, for the network inside
    // an edge. The order matters: the attributes set the point count that the points are compared
    // with, and edges may refer only to valid points. Depth is 0 for the outermost network.
    // Whatever was read before a throw stays in g until LoadXMLBytes empties it.
    void readBody(const XmlNode &node, GrafWithPtr &g, int depth)
    {
        InitGraph(g);
        const XmlNode *attributes = FindChildByName(&node, QStringLiteral("Attributes"));
        if (!attributes)
            throw ReadError{kInvalidGraphFileFormat};
        readAttributes(*attributes, g);
        readPoints(FindChildByName(&node, QStringLiteral("Points")), g);
        readEdges(FindChildByName(&node, QStringLiteral("Edges")), g, depth);
    }

private:
    void readAttributes(const XmlNode &node, GrafWithPtr &g)
    {
        // Only the two kinds the editor creates; the kind name follows the code, and a "Kind" that
        // names another kind is refused rather than leaving a network no routine can handle.
        const std::optional<int> kind = childInt(&node, QStringLiteral("KindID"));
        // The kind has no fallback: a missing, malformed or other code ends the read. The test
        // also keeps the code within what the name table below is indexed with.
        if (!kind || (*kind != kUndirectedKindCode && *kind != kDirectedKindCode))
            throw ReadError{kInvalidGraphFileFormat};
        const QString kindName = NetKindNames[static_cast<size_t>(*kind)];
        // The "Kind" element may be absent; when present, its trimmed text must match in letter
        // case too.
        if (const auto named = childText(&node, QStringLiteral("Kind")); named && named->trimmed() != kindName)
            throw ReadError{kInvalidGraphFileFormat};
        g.header.kindCode = static_cast<quint16>(*kind);
        g.header.kindName = kindName;

        // The name element must exist but may be empty, so a network without a name is still
        // readable.
        const std::optional<QString> name = childText(&node, QStringLiteral("Name"));
        if (!name)
            throw ReadError{kInvalidGraphFileFormat};
        g.header.name = *name;

        const std::optional<int> count = childInt(&node, QStringLiteral("NumberOfPoints"));
        if (!count)
            throw ReadError{kInvalidGraphFileFormat};
        if (*count > kMaxPoints)
            throw ReadError{QStringLiteral("Слишком много вершин!")};
        // 0 is what the writer stores for a network without points (the binary file keeps one too).
        if (*count < 0)
            throw ReadError{kInvalidGraphFileFormat};
        // Both range checks have to stand before this narrowing to eight bits, where an unchecked
        // 257 would turn into 1.
        g.header.count = static_cast<quint8>(*count);

        g.description = childText(&node, QStringLiteral("Description")).value_or(QString());
        g.macros = childText(&node, QStringLiteral("Macros")).value_or(QString());

        // A role without an element keeps the font InitGraph gave it; the writer leaves out fonts
        // that are not set.
        for (const auto &[element, role] : kFontRoles) {
            if (const XmlNode *f = FindChildByName(&node, element))
                g.*role = readFont(*f);
        }

        // Only LoadMode::Own looks at the point options stored for the network; the other two
        // modes replace them with the caller's. Options stored for a single point are read in
        // readPoint whatever the mode.
        switch (options_.loadMode) {
        case LoadMode::Default:
            g.visual = options_.defaultVisual;
            break;
        case LoadMode::Own:
            if (const XmlNode *v = FindChildByName(&node, QStringLiteral("VisualPointOptions")))
                g.visual = readVisualOptions(*v);
            else
                g.visual = options_.defaultVisual;
            break;
        case LoadMode::Current:
            g.visual = options_.currentVisual;
            break;
        }

        // The defaults apply only when the whole element is missing. Once it is there, each absent
        // attribute switches its flag off.
        if (const XmlNode *show = FindChildByName(&node, QStringLiteral("ShowAttrOptions"))) {
            for (const auto &[attribute, index] : kShowAttributes)
                g.showFlags[static_cast<size_t>(index)] = isTrue(show->attribute(attribute)) ? 1 : 0;
        } else {
            g.showFlags = options_.defaultShowFlags;
        }
    }

    // No part of a font is fatal. An out-of-range size is replaced and not clamped: 20 becomes 8,
    // not 14. A missing or malformed colour becomes 0, which is black.
    static FontRecord readFont(const XmlNode &node)
    {
        FontRecord f;
        const QString name = childText(&node, QStringLiteral("Name")).value_or(QString());
        f.family = name.isEmpty() ? kDefaultFontName : name;
        f.size = childIntInRange(&node, QStringLiteral("Size"), kMinFontSize, kMaxFontSize, kDefaultFontSize);
        f.colour = ParseRGBText(childText(&node, QStringLiteral("Color")).value_or(QString()));
        if (const XmlNode *style = FindChildByName(&node, QStringLiteral("Style"))) {
            f.bold = isTrue(style->attribute(QStringLiteral("Bold")));
            f.italic = isTrue(style->attribute(QStringLiteral("Italic")));
            f.underline = isTrue(style->attribute(QStringLiteral("Underline")));
            f.strikeOut = isTrue(style->attribute(QStringLiteral("StrikeOut")));
        }
        return f;
    }

    // Starts from the current options of the program and overrides what the element gives, so an
    // absent or out-of-range value keeps the current setting and not the default one.
    TVisualPointOptions readVisualOptions(const XmlNode &node) const
    {
        TVisualPointOptions v = options_.currentVisual;
        v.radius = static_cast<quint16>(childIntInRange(&node, QStringLiteral("Radius"), 0, kMaxPointRadius, v.radius));
        v.numberSize = static_cast<quint16>(
            childIntInRange(&node, QStringLiteral("NumberSize"), 0, kMaxNumberSize, v.numberSize));
        if (const auto t = childText(&node, QStringLiteral("ShowNumber")))
            v.showNumber = isTrue(t) ? 1 : 0;
        if (const auto t = childText(&node, QStringLiteral("FillPointByColor")))
            v.fillByColour = isTrue(t) ? 1 : 0;
        if (const XmlNode *border = FindChildByName(&node, QStringLiteral("ShowBorder"))) {
            if (const auto visible = border->attribute(QStringLiteral("Visible")))
                v.showBorder = isTrue(visible) ? 1 : 0;
            // The details of a border are read only when it is shown, and its colour only when it
            // has one of its own; otherwise the current values stay. For a border without its own
            // colour the writer puts "Default" in the attribute, which is no RGB text.
            if (v.showBorder) {
                if (const auto byColour = border->attribute(QStringLiteral("ShowBorderByColor")))
                    v.borderByColour = isTrue(byColour) ? 1 : 0;
                if (const auto dbl = border->attribute(QStringLiteral("DoubleBorder")))
                    v.doubleBorder = isTrue(dbl) ? 1 : 0;
                if (v.borderByColour) {
                    if (const auto c = border->attribute(QStringLiteral("Color")))
                        v.borderColour = parseRGB(*c).value_or(v.borderColour);
                }
            }
        }
        // The presence of the element decides, not its text, to match a writer that leaves it out
        // when no image is used.
        if (FindChildByName(&node, QStringLiteral("UseImage"))) {
            v.useImage = 1;
            const std::optional<int> index = childInt(&node, QStringLiteral("ImageIndex"));
            // Folds a signed index back into a byte: -56 % 256 is -56 in C++, plus 256 gives 200,
            // and the second % 256 leaves it; 200 goes to 456 and returns to 200. An index of -1
            // gives 255, the same value as kNoImage.
            v.imageIndex = static_cast<quint8>(index && *index >= kMinImageIndex && *index <= kMaxImageIndex
                                                   ? ((*index % 256) + 256) % 256
                                                   : kNoImage);
        } else {
            v.useImage = 0;
            v.imageIndex = kNoImage;
        }
        return v;
    }

    void readPoints(const XmlNode *points, GrafWithPtr &g)
    {
        // Without any point element the declared number is overruled, so the network is not left
        // with points that were never read.
        if (!points || points->children.empty()) {
            g.header.count = 0;
            return;
        }
        int seen = 0;
        for (const XmlNode &node : points->children) {
            if (node.name.compare(QStringLiteral("Point"), Qt::CaseInsensitive) != 0)
                continue;
            // Counts elements, not distinct IDs: a repeated ID is read over the earlier point and
            // counts again.
            ++seen;
            const std::optional<int> id = childInt(&node, QStringLiteral("ID"));
            // The ID becomes an index into g.points in the call below, so it has to be checked
            // first.
            if (!id || !g.isPoint(*id))
                throw ReadError{QStringLiteral("Invalid Point ID")};
            readPoint(node, g.points[*id]);
        }
        // A wrong total is reported but not fatal, and the declared count stands. With
        // NumberOfPoints 5 and four Point elements, the fifth point keeps what InitGraph gave it.
        if (seen != g.count())
            notices.push_back({MessageKind::Error, QStringLiteral("Graph Header description Error")});
    }

    // X, Y and Z attributes; nullopt unless X and Y (and Z when `needZ`) are integers.
    static std::optional<std::array<int, 3>> coordinates(const XmlNode &node, bool needZ)
    {
        const auto x = attributeInt(node, QStringLiteral("X"));
        const auto y = attributeInt(node, QStringLiteral("Y"));
        const auto z = attributeInt(node, QStringLiteral("Z"));
        // A Z that is missing or malformed is refused when needed, as in Geometry, and otherwise
        // becomes 0, as in the older layout.
        if (!x || !y || (needZ && !z))
            return std::nullopt;
        return std::array<int, 3>{*x, *y, z.value_or(0)};
    }

    // The coordinates of the older layout: a "Coordinates" child, else "X", "Y", "Z" children.
    static std::optional<std::array<int, 3>> olderCoordinates(const XmlNode &node)
    {
        if (const XmlNode *c = FindChildByName(&node, QStringLiteral("Coordinates")))
            return coordinates(*c, false);
        std::array<int, 3> xyz{};
        const char16_t *names[] = {u"X", u"Y", u"Z"};
        // A missing child leaves its 0, so a point with none of the three gives (0, 0, 0) and not
        // nullopt. A malformed X or Y gives up the whole triple; a malformed Z keeps X and Y with
        // Z at 0.
        for (size_t i = 0; i < xyz.size(); ++i) {
            if (const auto t = childText(&node, QString::fromUtf16(names[i]))) {
                const std::optional<int> v = toInt(*t);
                if (!v)
                    return i == 2 ? std::optional(xyz) : std::nullopt;
                xyz[i] = *v;
            }
        }
        return xyz;
    }

    // Resets the point first, so values the file leaves out, such as Weight, stay as InitPointAttr
    // set them. Both coordinate layouts are tried, and Geometry wins when both are present.
    void readPoint(const XmlNode &node, tPointRecAttr &p) const
    {
        InitPointAttr(p);
        p.name = childText(&node, QStringLiteral("Name")).value_or(kDefaultElementName);
        const std::optional<std::array<int, 3>> older = olderCoordinates(node);
        if (older) {
            p.x = (*older)[0];
            p.y = (*older)[1];
            p.z = (*older)[2];
        }
        if (const XmlNode *geometry = FindChildByName(&node, QStringLiteral("Geometry"))) {
            p.shape =
                static_cast<quint16>(childIntInRange(geometry, QStringLiteral("KindID"), 0, kPointShapeCount - 1, 0));
            p.colour = parseColourIfPresent(geometry, QStringLiteral("Color")).value_or(options_.currentColour);
            const XmlNode *c = FindChildByName(geometry, QStringLiteral("Coordinates"));
            // Once Geometry exists it has to hold all three coordinates as integers; older
            // coordinates that were read do not stand in for them.
            const auto xyz = c ? coordinates(*c, true) : std::nullopt;
            if (!xyz)
                throw ReadError{QStringLiteral("Invalid Point Coordinates")};
            p.x = (*xyz)[0];
            p.y = (*xyz)[1];
            p.z = (*xyz)[2];
            p.labelPosition = childIntInRange(geometry, QStringLiteral("NamePositionID"), 0, kMaxPointLabel, 0);
        } else if (!older) {
            throw ReadError{QStringLiteral("Invalid Point Geometry attributes")};
        }
        if (const auto w = childText(&node, QStringLiteral("Weight")))
            p.weight = StrToReal(w->trimmed());
        // Two different fallbacks: without the element the initial value stays, while an element
        // with an unusable number gives 1.
        if (FindChildByName(&node, QStringLiteral("Tokens")))
            p.tokens = static_cast<quint16>(childIntInRange(&node, QStringLiteral("Tokens"), 0, kMaxTokens, 1));
        p.description = childText(&node, QStringLiteral("Description")).value_or(QString());
        p.ownOptions = isTrue(childText(&node, QStringLiteral("CustomOptions"))) ? 1 : 0;
        // A point that claims its own options must carry them; one that does not has its
        // CustomPointOptions element ignored, if there is one.
        if (p.ownOptions) {
            const XmlNode *own = FindChildByName(&node, QStringLiteral("CustomPointOptions"));
            if (!own)
                throw ReadError{QStringLiteral("Invalid Point Custopm Special Options")};
            p.visual = readVisualOptions(*own);
        }
    }

    // Both ends are checked before anything is stored. A missing Edges element simply means a
    // network without edges.
    void readEdges(const XmlNode *edges, GrafWithPtr &g, int depth)
    {
        if (!edges)
            return;
        for (const XmlNode &node : edges->children) {
            if (node.name != QStringLiteral("Edge"))
                continue;
            const std::optional<int> source = childInt(&node, QStringLiteral("SourceID"));
            if (!source || !g.isPoint(*source))
                throw ReadError{QStringLiteral("Invalid Edge Source ID")};
            const std::optional<int> target = childInt(&node, QStringLiteral("TargetID"));
            if (!target || !g.isPoint(*target))
                throw ReadError{QStringLiteral("Invalid Edge Target ID")};
            // An edge from a point to itself is passed over together with any network nested in
            // it, without a notice.
            if (*source == *target)
                continue;
            TEdgeRecAttr a = readEdgeAttributes(node);
            if (const XmlNode *nested = FindChildByName(&node, QStringLiteral("Graph"))) {
                // The same limit as in XmlWriter::writeBody, with the outermost network at depth 0
                // in both, so what is saved can be loaded again. Testing before the recursion
                // bounds the use of the stack.
                if (depth + 1 > kMaxDecompositionDepth)
                    throw ReadError{kInvalidGraphFileFormat};
                // The edge's attributes own the nested network through the shared pointer, while
                // its parent is a plain pointer back to g. The network passed in therefore has to
                // stay at its address as long as the nested one follows that pointer.
                auto sub = std::make_shared<GrafWithPtr>();
                readBody(*nested, *sub, depth + 1);
                // After the body: its InitGraph would clear what is set here.
                sub->parent = &g;
                CopyRunState(g, *sub);
                a.subGraph = sub;
            }
            // Two steps: the edge is added with the options' attributes, then overwritten with
            // those from the file, among them the nested network.
            AddEdge(g, *source, *target, options_);
            SetEdgeAttr(*source, *target, g, a);
        }
    }

    // Starts from the attributes of a newly drawn edge. Without Geometry those decide the look;
    // with it each visual value comes from the file or from a fixed fallback.
    TEdgeRecAttr readEdgeAttributes(const XmlNode &node) const
    {
        TEdgeRecAttr a;
        InitNewEdgeAttr(a, options_);
        a.name = childText(&node, QStringLiteral("Name")).value_or(kDefaultElementName);
        a.description = childText(&node, QStringLiteral("Description")).value_or(QString());
        const auto weight = childText(&node, QStringLiteral("Weight"));
        // A missing weight or flow counts as 1, not 0.
        a.weight = weight ? StrToReal(weight->trimmed()) : 1.0;
        const auto flow = childText(&node, QStringLiteral("Flow"));
        a.flow = flow ? StrToReal(flow->trimmed()) : 1.0;
        if (const XmlNode *geometry = FindChildByName(&node, QStringLiteral("Geometry"))) {
            a.colour = parseColourIfPresent(geometry, QStringLiteral("Color")).value_or(options_.currentColour);
            a.shape = childIntInRange(geometry, QStringLiteral("KindID"), 0, kMaxEdgeKind, 0);
            a.labelPosition = static_cast<quint8>(
                childIntInRange(geometry, QStringLiteral("NamePositionID"), 0, kMaxEdgeLabel, kEdgeCentreLabel));
            // The file holds no handle position, so the values InitNewEdgeAttr may have set are
            // cleared, and the pen starts from style 0 and width 1.
            a.handleX = 0;
            a.handleY = 0;
            a.penStyle = 0;
            a.width = 1;
            if (const XmlNode *pen = FindChildByName(geometry, QStringLiteral("Pen"))) {
                const auto style = attributeInt(*pen, QStringLiteral("PenStyleID"));
                const auto width = attributeInt(*pen, QStringLiteral("Width"));
                // Style and width are accepted as a pair: with a valid style and a width of 0 both
                // keep the plain pen. The width check also comes before the narrowing to eight
                // bits.
                if (style && width && *style >= 0 && *style < kPenStyleCount && *width >= 1 &&
                    *width <= kMaxEdgeWidth) {
                    a.penStyle = *style;
                    a.width = static_cast<quint8>(*width);
                }
            }
        }
        return a;
    }

    const OptionType &options_;
};

// ---- writing ----

// The text without the characters XML 1.0 cannot hold.
QString xmlSafe(const QString &text)
{
    QString out;
    out.reserve(text.size());
    // Going by code points and not by UTF-16 units lets a character beyond U+FFFF be tested whole
    // instead of as two surrogates, each of which would fail. Characters that are not allowed are
    // dropped, not replaced.
    for (const char32_t c : text.toUcs4()) {
        const bool allowed = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
                             (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
        if (allowed)
            out.append(QString::fromUcs4(&c, 1));
    }
    return out;
}

// The names written beside the numeric IDs of shapes, label positions and pen styles. The reader
// goes by the IDs, so "Unknown" for an index outside the table does not affect a later load.
template <size_t N>
QString nameOf(const std::array<QString, N> &table, int index)
{
    return index >= 0 && static_cast<size_t>(index) < N ? table[static_cast<size_t>(index)]
                                                         : QStringLiteral("Unknown");
}

// The writing counterpart of isTrue.
QString flag(bool on) { return on ? kTrue : kFalse; }

// Writes one network and its nested ones into a stream writer owned by the caller, who has already
// opened the enclosing Graph element and closes it afterwards. The counters run on through the
// recursion, so the limits hold for the whole document and one object serves one document.
class XmlWriter {
public:
    explicit XmlWriter(QXmlStreamWriter &w) : w_(w) {}

    // False when g nests deeper, or holds more networks or elements, than the reader accepts.
    bool writeBody(const GrafWithPtr &g, const QString &name, int depth)
    {
        // The deeper network is refused before anything of it is written. After any false result
        // elements stay open in the stream, so the output is unusable and the caller must throw it
        // away.
        if (depth > kMaxDecompositionDepth || ++networks_ > kMaxNetworksPerFile)
            return false;
        writeAttributes(g, name);
        start(QStringLiteral("Points"));
        for (int n = 1; n <= g.count(); ++n)
            writePoint(g.points[n], n);
        w_.writeEndElement();
        start(QStringLiteral("Edges"));
        for (int i = 1; i <= g.count(); ++i) {
            for (const sp &node : g.lists[i]) {
                // In an undirected network an edge appears in the lists of both ends and is
                // written from the smaller number: the edge 2-5 goes out at i = 2 and is passed
                // over at i = 5, where the target 2 is smaller. A directed edge is written from
                // its source.
                if (g.isUndirected() && node.target < i)
                    continue;
                if (!writeEdge(i, node, depth))
                    return false;
            }
        }
        w_.writeEndElement();
        // The elements are compared with the limit after the network is written; a nested network
        // over the limit stops its parents through writeEdge.
        return elements_ <= kMaxXmlElements;
    }

    // The document element and the "Version" element, counted with the rest.
    void countOuterElements() { elements_ += 2; }

private:
    // Elements are opened here or in leaf, never directly on w_ inside this class; otherwise
    // elements_ would fall behind what the reader will count.
    void start(const QString &element)
    {
        ++elements_;
        w_.writeStartElement(element);
    }
    void leaf(const QString &element, const QString &value)
    {
        ++elements_;
        w_.writeTextElement(element, value);
    }

    // A carriage return goes out as a character reference: a literal one would be read back as part of
    // a line break.
    void text(const QString &element, const QString &value)
    {
        const QString safe = xmlSafe(value);
        if (!safe.contains(u'\r')) {
            leaf(element, safe);
            return;
        }
        start(element);
        // Each gap between two segments stands for one carriage return: "a\r\nb" splits into "a"
        // and "\nb" and goes out as a, the reference, a line feed and b. A leading return gives an
        // empty first segment, which is not written but still precedes a reference.
        const QStringList segments = safe.split(u'\r');
        for (qsizetype i = 0; i < segments.size(); ++i) {
            if (i > 0)
                w_.writeEntityReference(QStringLiteral("#13"));
            if (!segments[i].isEmpty())
                w_.writeCharacters(segments[i]);
        }
        w_.writeEndElement();
    }
    void number(const QString &element, qint64 value) { leaf(element, QString::number(value)); }
    // Has to follow the start of its element at once, since the stream writer takes no attributes
    // after text or a child.
    void attribute(const QString &name, const QString &value) { w_.writeAttribute(name, xmlSafe(value)); }

    // The kind is derived from isDirected() and not copied from the header, so the code and the
    // name written always agree, as readAttributes demands.
    void writeAttributes(const GrafWithPtr &g, const QString &name)
    {
        start(QStringLiteral("Attributes"));
        const bool directed = g.isDirected();
        number(QStringLiteral("KindID"), directed ? kDirectedKindCode : kUndirectedKindCode);
        text(QStringLiteral("Kind"), directed ? kDirectedKindName : kUndirectedKindName);
        // The name is a parameter because the outermost network goes by its header name and nested
        // ones by kDecompositionName.
        text(QStringLiteral("Name"), name);
        number(QStringLiteral("NumberOfPoints"), g.count());
        text(QStringLiteral("Description"), g.description);
        text(QStringLiteral("Macros"), g.macros);
        // An unset font is left out, so on loading it keeps its initial state instead of turning
        // into a default font.
        for (const auto &[element, role] : kFontRoles)
            if ((g.*role).isSet())
                writeFont(element, g.*role);
        writeVisualOptions(QStringLiteral("VisualPointOptions"), g.visual);
        start(QStringLiteral("ShowAttrOptions"));
        for (const auto &[attr, index] : kShowAttributes)
            attribute(attr, flag(g.showFlags[static_cast<size_t>(index)] != 0));
        w_.writeEndElement();
        w_.writeEndElement();
    }

    void writeFont(const QString &element, const FontRecord &f)
    {
        start(element);
        text(QStringLiteral("Name"), f.family);
        number(QStringLiteral("Size"), f.size);
        text(QStringLiteral("Color"), ColorToRGBText(f.colour));
        start(QStringLiteral("Style"));
        attribute(QStringLiteral("Bold"), flag(f.bold));
        attribute(QStringLiteral("Italic"), flag(f.italic));
        attribute(QStringLiteral("Underline"), flag(f.underline));
        attribute(QStringLiteral("StrikeOut"), flag(f.strikeOut));
        w_.writeEndElement();
        w_.writeEndElement();
    }

    // Used for the network and for single points. Values are written even where the reader will
    // ignore them, except the image, whose element stands for "in use".
    void writeVisualOptions(const QString &element, const TVisualPointOptions &v)
    {
        start(element);
        number(QStringLiteral("Radius"), v.radius);
        text(QStringLiteral("ShowNumber"), flag(v.showNumber != 0));
        text(QStringLiteral("FillPointByColor"), flag(v.fillByColour != 0));
        number(QStringLiteral("NumberSize"), v.numberSize);
        start(QStringLiteral("ShowBorder"));
        attribute(QStringLiteral("Visible"), flag(v.showBorder != 0));
        attribute(QStringLiteral("ShowBorderByColor"), flag(v.borderByColour != 0));
        // The colour is spelt out only when the border has its own; the reader does not look at
        // "Default" in the other case.
        attribute(QStringLiteral("Color"), v.borderByColour ? ColorToRGBText(v.borderColour) : QStringLiteral("Default"));
        attribute(QStringLiteral("DoubleBorder"), flag(v.showBorder != 0 && v.doubleBorder != 0));
        w_.writeEndElement();
        if (v.useImage) {
            text(QStringLiteral("UseImage"), kTrue);
            // The byte goes out signed, so 200 is written as -56 and 255 as -1; readVisualOptions
            // folds both back.
            number(QStringLiteral("ImageIndex"), static_cast<qint8>(v.imageIndex));
        }
        w_.writeEndElement();
    }

    void writePoint(const tPointRecAttr &p, int n)
    {
        start(QStringLiteral("Point"));
        number(QStringLiteral("ID"), n);
        // The default name is left out, and readPoint puts the same constant back for a missing
        // element.
        if (p.name != kDefaultElementName)
            text(QStringLiteral("Name"), p.name);
        start(QStringLiteral("Geometry"));
        // "Kind" here and "NamePosition" below are for people; on loading, the shape and the label
        // position come from the two ID elements.
        text(QStringLiteral("Kind"), nameOf(PointShapeNames, p.shape));
        number(QStringLiteral("KindID"), p.shape);
        text(QStringLiteral("Color"), ColorToRGBText(p.colour));
        start(QStringLiteral("Coordinates"));
        attribute(QStringLiteral("X"), QString::number(p.x));
        attribute(QStringLiteral("Y"), QString::number(p.y));
        attribute(QStringLiteral("Z"), QString::number(p.z));
        w_.writeEndElement();
        number(QStringLiteral("NamePositionID"), p.labelPosition);
        text(QStringLiteral("NamePosition"), nameOf(LabelPositionNames, p.labelPosition));
        w_.writeEndElement();
        text(QStringLiteral("Weight"), RealToStr(4, p.weight));
        number(QStringLiteral("Tokens"), p.tokens);
        if (!p.description.isEmpty())
            text(QStringLiteral("Description"), p.description);
        text(QStringLiteral("CustomOptions"), flag(p.ownOptions != 0));
        if (p.ownOptions)
            writeVisualOptions(QStringLiteral("CustomPointOptions"), p.visual);
        w_.writeEndElement();
    }

    // Writes one edge and, through writeBody, the network inside it. False comes from that nested
    // call and is passed up at once, leaving Edge and Graph unclosed.
    bool writeEdge(int from, const sp &node, int depth)
    {
        const TEdgeRecAttr &a = node.attr;
        start(QStringLiteral("Edge"));
        number(QStringLiteral("SourceID"), from);
        number(QStringLiteral("TargetID"), node.target);
        if (a.name != kDefaultElementName)
            text(QStringLiteral("Name"), a.name);
        if (!a.description.isEmpty())
            text(QStringLiteral("Description"), a.description);
        text(QStringLiteral("Weight"), RealToStr(4, a.weight));
        text(QStringLiteral("Flow"), RealToStr(4, a.flow));
        start(QStringLiteral("Geometry"));
        text(QStringLiteral("Color"), ColorToRGBText(a.colour));
        number(QStringLiteral("KindID"), a.shape);
        text(QStringLiteral("Kind"), nameOf(EdgeShapeNames, a.shape));
        number(QStringLiteral("NamePositionID"), a.labelPosition);
        text(QStringLiteral("NamePosition"), nameOf(LabelPositionNames, a.labelPosition));
        start(QStringLiteral("Pen"));
        attribute(QStringLiteral("PenStyleID"), QString::number(a.penStyle));
        attribute(QStringLiteral("PenStyle"), nameOf(LineStyleNames, a.penStyle));
        attribute(QStringLiteral("Width"), QString::number(a.width));
        w_.writeEndElement();
        w_.writeEndElement();
        // The nested Graph is a child of Edge, where readEdges looks for it, and its depth is one
        // more than that of this network.
        if (a.subGraph) {
            start(QStringLiteral("Graph"));
            if (!writeBody(*a.subGraph, kDecompositionName, depth + 1))
                return false;
            w_.writeEndElement();
        }
        w_.writeEndElement();
        return true;
    }

    QXmlStreamWriter &w_;
    // Compared with the limit on elements read, so it counts what the reader would meet, including
    // elements it later skips.
    qint64 elements_ = 0;
    int networks_ = 0;
};

QString loadFailedMessage(const QString &fileName, const QString &error)
{
    return QStringLiteral("Неизвестный формат файла\r\n") + fileName +
           QStringLiteral("\r\nПроцедура открытия прервана\r\nСообщение об ошибке:") + error;
}

// Empties g and fails with `message` after the notices already given.
Status refuseWith(GrafWithPtr &g, const QString &message, Messages notices = {})
{
    // Drops whatever a broken read left in g; the name and the fonts are then blanked separately,
    // so none of the values InitGraph may give them remain.
    InitGraph(g);
    g.header.name.clear();
    for (const auto &role : kFontRoles)
        g.*role.second = FontRecord{};
    // Added last, so the reason for the failure follows the notices collected before it.
    notices.push_back({MessageKind::Warning, message});
    return {false, std::move(notices)};
}

// For failures explained by an error text; a file over the size limit has its own wording in
// refuseTooLarge.
Status refuse(GrafWithPtr &g, const QString &fileName, const QString &error, Messages notices = {})
{
    return refuseWith(g, loadFailedMessage(fileName, error), std::move(notices));
}

Status refuseTooLarge(GrafWithPtr &g, const QString &fileName)
{
    return refuseWith(g, FileTooLargeMessage(fileName, MegabytesText(kMaxXmlFileBytes)));
}

} // namespace

QString XMLAuthor() { return authorSetting(); }

void SetXMLAuthor(const QString &author) { authorSetting() = author; }

// The inverse of parseRGB, lowest byte first: 33023 gives "RGB(255,128,0)". Bits above the lower
// 24 are ignored.
QString ColorToRGBText(Colour colour)
{
    return QStringLiteral("RGB(%1,%2,%3)").arg(colour & 0xFF).arg((colour >> 8) & 0xFF).arg((colour >> 16) & 0xFF);
}

// Malformed text gives 0, which a caller cannot tell from real black; code in this file that needs
// the difference uses parseRGB.
Colour ParseRGBText(const QString &text) { return parseRGB(text).value_or(0); }

// An empty result means that the network breaks one of the limits checked on loading: depth,
// networks, elements or bytes. A document that was written is never empty.
QByteArray XMLFileBytes(const GrafWithPtr &g)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter w(&buffer);
    // Adds line breaks and indentation between elements. On loading these end up in the text of
    // container elements, which the reader does not use.
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("Graph"));
    w.writeStartElement(QStringLiteral("Version"));
    w.writeAttribute(QStringLiteral("Name"), QStringLiteral("Zelt4Win"));
    w.writeAttribute(QStringLiteral("Release"), QStringLiteral("4.57 XML"));
    // Cleaned here because this call goes straight to the stream writer and so bypasses
    // XmlWriter::attribute.
    w.writeAttribute(QStringLiteral("Author"), xmlSafe(XMLAuthor()));
    w.writeAttribute(QStringLiteral("Country"), QStringLiteral("RU"));
    w.writeEndElement();
    XmlWriter body(w);
    // Graph and Version were started directly on w, so the body has to be told of them for its
    // total to match the reader's.
    body.countOuterElements();
    // Nothing half written leaves the function: the bytes gathered so far are discarded with the
    // buffer.
    if (!body.writeBody(g, g.header.name, 0))
        return {};
    w.writeEndElement();
    w.writeEndDocument();
    // The size is known only at the end. The limit is the one LoadXMLBytes and LoadXMLFile apply.
    if (bytes.size() > kMaxXmlFileBytes)
        return {};
    return bytes;
}

// An empty array from XMLFileBytes is handed on as it is, so the case of a network over the limits
// is left to SaveBytesOrFail.
SaveStatus SaveXMLFile(const GrafWithPtr &g, const QString &fileName)
{
    return SaveBytesOrFail(fileName, XMLFileBytes(g));
}

// Replaces g with the network in the bytes. On failure g is emptied and does not keep its earlier
// content, so a caller who needs that has to load into another object. fileName serves the
// messages alone.
Status LoadXMLBytes(GrafWithPtr &g, const QByteArray &bytes, const QString &fileName, const OptionType &options,
                    XmlReadCounts *counts)
{
    // Done before any check, so the undo state of the previous network is gone after a refused
    // load as well.
    g.undoSnapshot.reset();
    XmlReadCounts local;
    // Callers may pass no counters; the local set then takes their place. They are zeroed before
    // the size check, so a refusal reports zeros and not the numbers of an earlier load.
    XmlReadCounts &read = counts ? *counts : local;
    read = XmlReadCounts{};
    if (bytes.size() > kMaxXmlFileBytes)
        return refuseTooLarge(g, fileName);
    // Declared outside the try block so that the notices gathered before a throw are still there
    // for the refusal.
    XmlReader reader(options);
    try {
        const XmlNode root = parseTree(bytes, read);
        reader.readBody(root, g, 0);
    } catch (const ReadError &e) {
        return refuse(g, fileName, e.text, std::move(reader.notices));
    }
    return {true, std::move(reader.notices)};
}

Status LoadXMLFile(GrafWithPtr &g, const QString &fileName, const OptionType &options, XmlReadCounts *counts)
{
    // LoadXMLBytes clears the counters too, but the two refusals below return without reaching it.
    if (counts)
        *counts = XmlReadCounts{};
    bool tooLarge = false;
    QString error;
    const std::optional<QByteArray> bytes = ReadFileWithin(fileName, kMaxXmlFileBytes, tooLarge, &error);
    // Tested before the missing bytes, so that a file over the limit gets the message about its
    // size and not a general read error.
    if (tooLarge)
        return refuseTooLarge(g, fileName);
    if (!bytes)
        return refuse(g, fileName, error);
    return LoadXMLBytes(g, *bytes, fileName, options, counts);
}

} // namespace zelt
