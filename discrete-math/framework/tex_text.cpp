/*
 * Rewrites markup characters in a single pass over the source, so backslashes it inserts are not
 * escaped again.
 */
#include "framework/tex_text.h"

namespace kest {

QString EscapeTeX(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            out += QStringLiteral("$\\backslash$");
            break;
        case '{':
        case '}':
        case '$':
        case '&':
        case '#':
        case '_':
        case '%':
            out += QLatin1Char('\\');
            out += c;
            break;
        // An accent over an empty group prints the bare mark; "\^" alone would sit on the next
        // character.
        case '^':
            out += QStringLiteral("\\^{}");
            break;
        case '~':
            out += QStringLiteral("\\~{}");
            break;
        default:
            out += c;
        }
    }
    return out;
}

}  // namespace kest
