/*
 * Looks up texts by number in a table parsed once from a compiled-in resource. The first lookup
 * makes table() run loadTable(), which registers the resources, reads the file and keeps the
 * result for the rest of the run. A resource that cannot be opened leaves an empty table, so
 * lookups then give empty texts.
 */
#include "framework/string_table.h"

#include <QFile>
#include <QHash>

#include "framework/resources_init.h"

namespace kest {

namespace {

QString unescape(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A backslash that ends the text has nothing to escape and is kept.
        if (c != QLatin1Char('\\') || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const QChar e = text[++i];
        if (e == QLatin1Char('n'))
            out += QLatin1Char('\n');
        else if (e == QLatin1Char('r'))
            out += QLatin1Char('\r');
        else if (e == QLatin1Char('t'))
            out += QLatin1Char('\t');
        else
            out += e;
    }
    return out;
}

QHash<int, QString> loadTable()
{
    // Must precede the open, which reads from the ":/" resource tree.
    InitResources();
    QHash<int, QString> table;
    QFile file(QStringLiteral(":/strings/strings.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return table;
    const QString all = QString::fromUtf8(file.readAll());
    for (QStringView line : QStringView(all).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        bool ok = false;
        const int id = (tab < 0 ? line : line.left(tab)).toInt(&ok);
        // A repeated id replaces the earlier entry, and a line without a tab defines an empty
        // text.
        if (ok)
            table.insert(id, tab < 0 ? QString() : unescape(line.mid(tab + 1)));
    }
    return table;
}

const QHash<int, QString> &table()
{
    static const QHash<int, QString> t = loadTable();
    return t;
}

}  // namespace

QString LoadString(int id, int maxChars)
{
    const QString text = table().value(id);
    return maxChars >= 0 ? text.left(maxChars) : text;
}

bool HasString(int id)
{
    return table().contains(id);
}

}  // namespace kest
