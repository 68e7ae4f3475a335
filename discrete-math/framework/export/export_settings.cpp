/*
 * Supplies what the TeX, SVG and EPS output share: frame file names, a sink that appends bytes to
 * a device, text escapes and the pixel placement of text. Each escape walks its input once and
 * returns a new string; CommentText filters before calling PostScriptString, and both XML
 * functions are one routine with a switch for numeric references. The sink holds one flag that can
 * only turn from good to failed, so writers may emit everything and ask at the end.
 */
#include "framework/export/export_settings.h"

#include "framework/document_codec.h"
#include "framework/plot_inputs.h"
#include "framework/text_helpers.h"

#include <QIODevice>

#include <algorithm>
#include <cmath>

namespace kest {

QString FrameFileName(const QString &base, int32_t count, int32_t index, const QString &extension)
{
    if (count <= 1)
        return base + extension;
    return base + StrPadLeft(FrameNumberDigits(count), QString::number(index), QLatin1Char('0')) + extension;
}

void TExportSink::Bytes(const QByteArray &bytes)
{
    // After a failed write this sink sends nothing more, so no later piece follows a gap. A short
    // write counts as failure, because the byte count must match.
    if (!ok_ || bytes.isEmpty())
        return;
    ok_ = device_.write(bytes) == bytes.size();
}

// ---------------------------------------------------------------- escapes

namespace {

bool IsDroppedControl(char16_t c)
{
    return c < 0x20 && c != u'\t' && c != u'\r' && c != u'\n';
}

// What the Windows-1251 decoder makes of byte 152, which the code page leaves undefined.
bool IsUndefinedCp1251(char32_t c)
{
    return c == 0x98 || c == 0xFFFD;
}

} // namespace

QString TeXEscape(const QString &text)
{
    QString out;
    out.reserve(text.size() * 2);
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        switch (c) {
        case u'#':
        case u'$':
        case u'%':
        case u'&':
        case u'_':
            out += QLatin1Char('\\');
            out += qc;
            break;
        // Braces and the backslash exist as text characters in neither plain TeX nor LaTeX's default
        // fonts; a box with a small formula prints them in text and in math alike.
        case u'{':
            out += QStringLiteral("\\hbox{$\\{$}");
            break;
        case u'}':
            out += QStringLiteral("\\hbox{$\\}$}");
            break;
        case u'\\':
            out += QStringLiteral("\\hbox{$\\backslash$}");
            break;
        case u'~':
            out += QStringLiteral("\\hbox{$\\sim$}");
            break;
        case u'^':
            // The closing brace ends the number: "^2" gives \hbox{\char94}2, and the 2 is not read
            // as part of it.
            out += QStringLiteral("\\hbox{\\char94}");
            break;
        default:
            if (c >= 0x20)
                out += qc;
            break;
        }
    }
    return out;
}

QByteArray PostScriptString(const QString &text)
{
    QByteArray out;
    for (const char ch : EncodeCp1251(text)) {
        // char may be signed; the shifts below need a value in 0..255, or the first octal digit
        // would be wrong.
        const auto b = static_cast<unsigned char>(ch);
        if (b == '\\' || b == '(' || b == ')') {
            out += '\\';
            out += char(b);
        } else if (b < 32 || b > 126) {
            // Three octal digits are written even for small values, so a digit that follows in the
            // text cannot join the escape. Byte 233 becomes \351, as 233 = 3*64 + 5*8 + 1.
            out += '\\';
            out += char('0' + ((b >> 6) & 7));
            out += char('0' + ((b >> 3) & 7));
            out += char('0' + (b & 7));
        } else {
            out += char(b);
        }
    }
    return out;
}

QByteArray CommentText(const QString &text)
{
    QString clean;
    // Line breaks go before the encoding, since PostScriptString would turn them into escapes that
    // appear in the comment as text.
    for (const QChar c : text)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F)
            clean += c;
    return PostScriptString(clean);
}

namespace {

QString XMLText(const QString &text, bool references)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        // Joins a surrogate pair first, so U+1F600 yields one reference, 128512, rather than two
        // halves; a half without its partner is dropped.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        } else if (QChar::isSurrogate(c)) {
            continue;
        }
        if (c < 0x80 && IsDroppedControl(char16_t(c)))
            continue;
        switch (c) {
        case U'&':
            out += QStringLiteral("&amp;");
            continue;
        case U'<':
            out += QStringLiteral("&lt;");
            continue;
        case U'>':
            out += QStringLiteral("&gt;");
            continue;
        case U'"':
            out += QStringLiteral("&quot;");
            continue;
        case U'\'':
            out += QStringLiteral("&apos;");
            continue;
        default:
            break;
        }
        if (c < 0x80) {
            out += QChar(char16_t(c));
        } else if (IsUndefinedCp1251(c) || (c >= 0x80 && c < 0xA0)) {
            out += QLatin1Char('?');
        } else if (references) {
            out += QStringLiteral("&#") + QString::number(uint(c)) + QLatin1Char(';');
        } else {
            out += QString::fromUcs4(&c, 1);
        }
    }
    return out;
}

} // namespace

QString EscapeXML(const QString &text)
{
    return XMLText(text, false);
}

QString SVGEncodeText(const QString &text)
{
    return XMLText(text, true);
}

// ---------------------------------------------------------------- texts

TTextLayout TextLayout(int32_t x, int32_t y, int32_t w, int32_t t, int32_t escapement, int h, int v)
{
    // Alignment becomes the share of the extent lying before the anchor: h = -1, 0, 1 gives 1,
    // 0.5, 0 and v = -1, 0, 1 gives 0, 0.5, 1. Unrotated, w = 40 and h = 0 at x = 100 put the
    // corner at 80.
    long double kx = (1 - h) * 0.5L;
    long double ky = (v + 1) * 0.5L;
    const long double a = escapement * GeoPi / 1800.0L;
    const long double c = std::cos(a);
    const long double s = std::sin(a);
    if (escapement != 0) {
        kx *= c;
        ky *= s;
    }
    TTextLayout l;
    l.corner = {RoundToInt(x - w * kx), RoundToInt(y - t * ky)};
    if (escapement == 0) {
        l.along = {w, 0};
        l.up = {0, t};
        l.baseline = {l.corner.x, RoundToInt(l.corner.y + 0.777L * t)};
    } else {
        // Device y grows downward, hence the minus: at escapement 900 the text runs along (0, -w),
        // up the screen.
        l.along = {int32_t(w * c), int32_t(-w * s)};
        l.up = {int32_t(t * s), int32_t(t * c)};
        l.baseline = {RoundToInt(l.corner.x + 0.777L * l.up.x), RoundToInt(l.corner.y + 0.777L * l.up.y)};
    }
    return l;
}

QString FormatComplexText(long double re, long double im, int width, int decimals)
{
    const auto number = [&](long double v) { return FormatFixed(v, width, decimals).trimmed(); };
    // The sign stands apart from the magnitude, so 1 and -2 with two decimals give "(1.00) -
    // (2.00)i".
    return QLatin1Char('(') + number(re) + QStringLiteral(") ") + (im < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
           QStringLiteral(" (") + number(std::fabs(im)) + QStringLiteral(")i");
}

int32_t SafePixel(long double v)
{
    // Twenty-one values of this size still add up to less than 2^31.
    constexpr long double Limit = 100000000.0L;
    // clamp would hand a NaN on to the rounding, so it is caught first.
    if (std::isnan(v))
        return 0;
    return RoundToInt(std::clamp(v, -Limit, Limit));
}

} // namespace kest
