// ".grafa" graph files: an INI file of five sections. The key From{i}To{j} holds the arc j -> i.
#include "model/graph_document.h"

#include "model/document_host.h"
#include "model/ini_file.h"
#include "model/matrix_text.h"

#include <QPoint>

#include <algorithm>
#include <charconv>

namespace tavmap {

namespace {

// Saves the graph as keys of an INI file and restores it from them. Reading has two stages: the
// keys are first collected and checked in a separate structure, and only a sound one replaces the
// document's contents. Saving loads the target file first and writes its keys over what is there.
// Both directions must keep the swapped matrix order, in which the first number of a key is the
// head and the second the tail.
const QString kMain = QStringLiteral("Main");
const QString kMatrix = QStringLiteral("Matrix");
const QString kPosition = QStringLiteral("GrafPosition");
const QString kLabels = QStringLiteral("Labels");
const QString kTitle = QStringLiteral("GrafTitle");

// Built without a format string: a 255-vertex file has 65,025 of these keys.
QString fromTo(int i, int j)
{
    // The longest key, From255To255, has 12 characters. No terminating zero is written; the length
    // comes from the end pointer.
    char text[32] = "From";
    char *end = std::to_chars(text + 4, text + 16, i).ptr;
    *end++ = 'T';
    *end++ = 'o';
    end = std::to_chars(end, text + sizeof text, j).ptr;
    return QString::fromLatin1(text, end - text);
}

QString numbered(const char *key, int i)
{
    return QLatin1String(key) + QString::number(i);
}

// Everything a .grafa file holds, read and checked before the document is touched.
struct GrafaContent {
    bool oriented = false;
    bool weighted = false;
    int n = 0;
    TitleKind titleKind = TitleKind::Numbers;
    int beginNumber = 0;
    int beginLetter = 'A';
    bool isBig = false;
    IntMatrix matrix; // (tail, head)
    // Positions and titles count from 0, so vertex i is found at i - 1.
    std::vector<QPoint> positions;
    QStringList titles;
    struct Label {
        QString text;
        int x = 0, y = 0;
    };
    std::vector<Label> labels;
};

// The dictionary key of the reason a file is refused, empty when it is sound.
QString readGrafa(const IniFile &ini, GrafaContent &c)
{
    c.oriented = ini.readInteger(kMain, QStringLiteral("IsOrint"), 0) >= 1;
    c.weighted = ini.readInteger(kMain, QStringLiteral("IsHaveCost"), 0) > 0;
    // A negative count is read as an empty graph.
    c.n = std::max(0, ini.readInteger(kMain, QStringLiteral("PointCount"), 0));
    // This must come before the loops, which use the count as matrix index and read its square in
    // keys.
    if (c.n > kMaxVertices)
        return QStringLiteral("Version_not_support_count");
    c.titleKind = TitleKindFromCode(ini.readInteger(kMain, QStringLiteral("GrafTitleType"), 0));
    c.beginNumber = ini.readInteger(kTitle, QStringLiteral("BeginNumber"), 0);
    c.beginLetter = ini.readInteger(kTitle, QStringLiteral("BeginLetter"), 'A');
    c.isBig = ini.readInteger(kTitle, QStringLiteral("IsBig"), 0) > 0;

    for (int i = 1; i <= c.n; ++i) {
        for (int j = 1; j <= c.n; ++j) {
            const int w = ini.readInteger(kMatrix, fromTo(i, j), 0);
            if (w < 0 || w > kMaxWeight)
                return QStringLiteral("load_graf_must_be");
            // Swaps the key's order: From2To5 is the weight of the arc 5 -> 2 and goes to (5, 2).
            c.matrix.at(j, i) = w;
        }
        const QPoint p(ini.readInteger(kPosition, numbered("X", i), 0), ini.readInteger(kPosition, numbered("Y", i), 0));
        if (!IsStoredPoint(p.x(), p.y()))
            return QStringLiteral("Coordinates_out_of_range");
        c.positions.push_back(p);
        // An empty entry is added for automatic naming too, so that titles stay aligned with
        // positions.
        c.titles << (c.titleKind == TitleKind::Manual ? ini.readString(kTitle, numbered("Title", i)) : QString());
    }
    // Labels beyond the document's limit are lost, as adding them would refuse them anyway.
    const int labelCount = std::clamp(ini.readInteger(kMain, QStringLiteral("CountLabel"), 0), 0, kMaxLabels);
    for (int k = 1; k <= labelCount; ++k) {
        GrafaContent::Label label{ini.readString(kLabels, numbered("LabelText", k)),
                                  ini.readInteger(kLabels, numbered("X", k), 0),
                                  ini.readInteger(kLabels, numbered("Y", k), 0)};
        if (!IsStoredPoint(label.x, label.y))
            return QStringLiteral("Coordinates_out_of_range");
        c.labels.push_back(label);
    }
    return {};
}

} // namespace

bool TAllGraf::SaveToFile(const QString &file, QString *error) const
{
    IniFile ini;
    // Nothing below removes keys left by a larger graph saved earlier; the reader ignores them
    // because it stops at PointCount and CountLabel.
    if (ini.load(file, error) == IniLoad::Failed)
        return false;
    const int n = VertexCount;
    const TitleKind kind = titles_->GetTitleType();
    ini.writeInteger(kMain, QStringLiteral("IsOrint"), Orient == kOriented ? 1 : 0);
    ini.writeInteger(kMain, QStringLiteral("IsHaveCost"), Weighted ? 1 : 0);
    ini.writeInteger(kMain, QStringLiteral("PointCount"), n);
    ini.writeInteger(kMain, QStringLiteral("GrafTitleType"), int(kind));
    // Loading accepts this number only.
    ini.writeInteger(kMain, QStringLiteral("Version"), 1);
    ini.writeInteger(kMain, QStringLiteral("CountLabel"), LabelCount);
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j)
            ini.writeInteger(kMatrix, fromTo(i, j), MatrixWeight(j, i));
        ini.writeInteger(kPosition, numbered("X", i), Vertices[i].X);
        ini.writeInteger(kPosition, numbered("Y", i), Vertices[i].Y);
    }
    for (int k = 1; k <= LabelCount; ++k) {
        ini.writeString(kLabels, numbered("LabelText", k), Labels[k].Text.text());
        ini.writeInteger(kLabels, numbered("X", k), Labels[k].X);
        ini.writeInteger(kLabels, numbered("Y", k), Labels[k].Y);
    }
    // Only the settings of the naming kind in use are written; for the others the reader falls
    // back to its defaults.
    switch (kind) {
    case TitleKind::Numbers:
        ini.writeInteger(kTitle, QStringLiteral("BeginNumber"), titles_->GetBeginNumber());
        break;
    case TitleKind::Letters:
        ini.writeInteger(kTitle, QStringLiteral("BeginLetter"), titles_->GetBeginLetter());
        ini.writeInteger(kTitle, QStringLiteral("IsBig"), titles_->GetIsBig() ? 1 : 0);
        break;
    case TitleKind::Manual:
        for (int i = 1; i <= n; ++i)
            ini.writeString(kTitle, numbered("Title", i), VertexName(i));
        break;
    }
    return ini.save(file, error);
}

GraphFileLoad TAllGraf::LoadFromFile(const QString &file)
{
    IniFile ini;
    if (ini.load(file) == IniLoad::Failed) {
        ShowError(QStringLiteral("File_read_error"));
        return GraphFileLoad::Refused;
    }
    // A file without the key reads as 0 and ends here too. No message is shown, so telling the
    // user is left to the caller.
    if (ini.readInteger(kMain, QStringLiteral("Version"), 0) != 1)
        return GraphFileLoad::OtherVersion;
    GrafaContent c;
    if (const QString refusal = readGrafa(ini, c); !refusal.isEmpty()) {
        ShowError(refusal);
        return GraphFileLoad::Refused;
    }

    // From here on the old contents are gone. The kind is set before the matrix is applied,
    // because whether a matrix is acceptable depends on it.
    TextMatrix.clear();
    ClearLabels();
    DeleteAllVertices();
    Orient = c.oriented ? kOriented : kNonOriented;
    Weighted = c.weighted ? 1 : 0;
    ExtentX = ExtentY = 0;
    // The naming kind has to be in place before vertices are added, since AddVertex stores the
    // given names in their slots for manual naming.
    titles_->SetTitleType(c.titleKind);
    if (c.titleKind == TitleKind::Numbers)
        titles_->SetNumbers(c.beginNumber);
    else if (c.titleKind == TitleKind::Letters)
        titles_->SetLetters(c.beginLetter, c.isBig);
    // All slots were just freed and the lowest free one is taken each time, so vertex k gets slot
    // k. The radius is not in the file; the document's current size is used.
    for (int i = 1; i <= c.n; ++i)
        AddVertex(c.positions[i - 1].x(), c.positions[i - 1].y(), c.titles[i - 1], FindFreeTitleSlot(), SizeGraf);
    TextMatrix = c.matrix;
    // Labels are added only after this succeeds, so a refused matrix leaves neither vertices nor
    // labels.
    if (!ApplyTextMatrix(*this, c.n)) {
        DeleteAllVertices();
        return GraphFileLoad::Refused;
    }
    for (const auto &label : c.labels)
        AddLabel(label.text, label.x, label.y);
    // Bend points are not stored in the file, so every arc comes back straight.
    CenterAllArcLabels();
    Host().RepaintDocument();
    return GraphFileLoad::Read;
}

} // namespace tavmap
