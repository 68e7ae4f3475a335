/*
 * Finds catalogues of encoded graphs, loads them and cuts out single records. A catalogue code
 * leads to a resource name or a data-file slot, and LoadResource and LoadFile both hand their
 * bytes to SetText, which counts the records. The whole text stays in memory, and Record searches
 * it afresh using the separator that was in force for the count, so text, count and separator must
 * change together.
 */
#include "graph/graph_catalogue.h"

#include <QFile>

#include "framework/resources_init.h"
#include "framework/string_table.h"

namespace kest {

namespace {

inline constexpr int TitleTextId = 879;   // "вершин пример"
inline constexpr int ViewTextId = 880;    // "вид"

}  // namespace

CatalogueSource CatalogueSourceOf(int code)
{
    static const char *const solids[] = {"KSGPLATO", "KSGARCHI", "KSGJOHNS"};
    const auto resource = [](const QString &name) { return CatalogueSource{QStringLiteral(":/graphs/") + name, -1}; };
    if (code >= 0 && code <= 2)
        return resource(QLatin1String(solids[code]));
    // Code 100 gives KSGPOL04 and code 103 gives KSGPOL10; the number is padded to two digits.
    if (code >= 100 && code <= 106)
        return resource(QStringLiteral("KSGPOL%1").arg(4 + 2 * (code - 100), 2, 10, QLatin1Char('0')));
    if (code == 107 || code == 108)
        return CatalogueSource{{}, code - 107};
    if (code == 200)
        return resource(QStringLiteral("KSGSNR10"));
    if (code >= 201 && code <= 204)
        return resource(QStringLiteral("KSGSNR%1").arg(16 + 2 * (code - 200)));
    // Slots 0 and 1 belong to codes 107 and 108, so these two continue with 2 and 3.
    if (code == 205 || code == 206)
        return CatalogueSource{{}, code - 205 + 2};
    return resource(QLatin1String(solids[0]));
}

int NextCatalogueCode(int code)
{
    if (code < 100)
        return (code + 1) % 3;
    // Counts from the family's first code: 103 gives 4 + 100 = 104, and 108 gives 0 + 100, back to
    // the start.
    if (code < 200)
        return (code - 99) % 9 + 100;
    return (code - 199) % 7 + 200;
}

void GraphCatalogue::Reset()
{
    *this = GraphCatalogue{};
}

int GraphCatalogue::SetText(const QByteArray &text)
{
    // A text without a separator byte is one record ending at the end of the text.
    const int separators = static_cast<int>(text.count(separator_));
    // With separators present, an unfinished last piece is not counted: two separators and a tail
    // make 2 records.
    const int count = separators > 0 ? separators : (text.isEmpty() ? 0 : 1);
    if (count == 0)
        return CatalogueCannotOpen;
    text_ = text;
    count_ = count;
    index_ = -1;
    return 0;
}

int GraphCatalogue::LoadResource(const QString &name)
{
    InitResources();
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return CatalogueCannotOpen;
    return SetText(file.readAll());
}

int GraphCatalogue::LoadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return CatalogueCannotOpen;
    if (file.size() > CatalogueFileLimit)
        return CatalogueTooLarge;
    // Asking for one byte over the limit reveals a file that is larger than its reported size.
    const QByteArray text = file.read(CatalogueFileLimit + 1);
    if (file.error() != QFileDevice::NoError || text.size() > CatalogueFileLimit)
        return text.size() > CatalogueFileLimit ? CatalogueTooLarge : CatalogueCannotOpen;
    // In a file with CR LF line ends the CR becomes the separator, and the LF left at the front of
    // the next record is trimmed by Record. If no byte qualifies, the current separator stays.
    char separator = separator_;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 63 || u > 126) && c != ':') {
            separator = c;
            break;
        }
    }
    const char old = separator_;
    // SetText counts with separator_, so the new one must be in place first; a failure puts the
    // old one back to match the text still held.
    separator_ = separator;
    if (const int code = SetText(text); code != 0) {
        separator_ = old;
        return code;
    }
    return 0;
}

QByteArray GraphCatalogue::Record(int index)
{
    if (!Loaded() || count_ <= 0)
        return {};
    index %= count_;
    // The remainder keeps the sign of index: with 5 records, -1 stays -1 and becomes 4.
    if (index < 0)
        index += count_;
    index_ = index;
    qsizetype start = 0;
    for (int k = 0; k < index; ++k)
        start = text_.indexOf(separator_, start) + 1;
    qsizetype end = text_.indexOf(separator_, start);
    // Happens for a text without separators, whose single record runs to the end.
    if (end < 0)
        end = text_.size();
    QByteArray record = text_.mid(start, end - start);
    const auto isTrim = [](char c) { return c == '\r' || c == '\n' || c == ' ' || c == '\t'; };
    while (!record.isEmpty() && isTrim(record.front()))
        record.remove(0, 1);
    while (!record.isEmpty() && isTrim(record.back()))
        record.chop(1);
    return record;
}

QString CatalogueTitle(int vertexCount, int recordIndex, int catalogueCount, int faceNumber, int faceCount)
{
    if (catalogueCount <= 0 && faceCount <= 0)
        return {};
    QString title = QStringLiteral("%1-%2").arg(vertexCount).arg(LoadString(TitleTextId));
    // Record indexes start at 0 but are shown from 1, while faceNumber is shown as passed.
    if (catalogueCount > 0)
        title += QStringLiteral(" %1/%2").arg(recordIndex + 1).arg(catalogueCount);
    if (faceCount > 0)
        title += QStringLiteral(" (%1 %2/%3)").arg(LoadString(ViewTextId)).arg(faceNumber).arg(faceCount);
    return title;
}

}  // namespace kest
