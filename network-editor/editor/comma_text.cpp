/*
 * Packs the lines of a memo into one comma-separated text and reads them back. ToCommaText quotes
 * the lines that need it, and FromCommaText undoes this in a single pass with one flag for "inside
 * quotes".
 */
#include "editor/comma_text.h"

namespace zelt {

namespace {

bool needsQuotes(const QString &line)
{
    // An empty line is written as "" because a memo of one empty line would otherwise become the
    // empty text, which reads back as no lines.
    if (line.isEmpty())
        return true;
    for (const QChar c : line)
        if (c.unicode() <= u' ' || c == u',' || c == u'"')
            return true;
    return false;
}

} // namespace

QString ToCommaText(const QStringList &lines)
{
    QStringList items;
    items.reserve(lines.size());
    for (const QString &line : lines) {
        if (!needsQuotes(line)) {
            items.append(line);
            continue;
        }
        QString quoted = line;
        // Inner quotes are doubled before the outer pair is added: a"b becomes "a""b".
        quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        items.append(QLatin1Char('"') + quoted + QLatin1Char('"'));
    }
    return items.join(QLatin1Char(','));
}

QStringList FromCommaText(const QString &text)
{
    QStringList lines;
    if (text.isEmpty())
        return lines;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c != u'"') {
                current.append(c);
            } else if (i + 1 < text.size() && text[i + 1] == u'"') {
                current.append(c);
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            lines.append(current);
            current.clear();
        } else {
            current.append(c);
        }
    }
    // The last line has no comma after it, so it is added here: "a," gives "a" and an empty line.
    lines.append(current);
    return lines;
}

QStringList MemoLines(const QString &plainText)
{
    if (plainText.isEmpty())
        return {};
    return plainText.split(QLatin1Char('\n'));
}

QString MemoText(const QStringList &lines) { return lines.join(QLatin1Char('\n')); }

} // namespace zelt
