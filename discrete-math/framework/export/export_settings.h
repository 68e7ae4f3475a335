#pragma once
// What the picture exports share: the per-format settings a plot window keeps, frame file names, the
// sink the writers append their lines to, the text escapes of the three text formats and the layout of
// a rotated text. Window-free: the window supplies measures, colours and fonts as plain values.

#include "framework/geometry.h"
#include "framework/text_helpers.h"
#include "framework/palette.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <span>

class QIODevice;

namespace kest {

// Animation counts above this are refused by the settings dialogs (failure 17).
inline constexpr int32_t MaxExportFrames = 999999;

// Per-format export state of a plot window. Active flags are set only while that format's frames are
// written: the drawing then goes to its writer. Texts have no fixed length.
struct TExportSettings {
    enum Format { TeX = 0, SVG = 1, EPS = 2, BMP = 3 };

    // 0 no animation, 1 frames chosen by the parameter text (the topic reads it), 2 the topic's count.
    int32_t animationKind = 0;
    // Kind 2: the count the dialogs offer; a topic points it at its own counter (null: 1).
    const int32_t *animationCount = nullptr;
    int32_t frameDigits = 1;
    // What FrameCountFromText / DefaultFrameCount returned in the last dialog.
    int32_t frameParameter = 0;
    std::array<bool, 4> active{};
    bool allowedTeX = true;
    bool allowedEPS = true;
    bool allowedSVG = true;

    std::array<QString, 4> baseName;             // path without extension; "Безымянный" by default
    std::array<int32_t, 4> frameCount{1, 1, 1, 1};
    std::array<QString, 4> parameterText;

    // TeX: kind 0 TeX standalone, 1 LaTeX2e standalone, 2 TeX compile, 3 TeX insert.
    int32_t texKind = 0;
    QString texPrologue;
    long double frameScale = 1;
    TRealPoint animationHalf{5, 5};
    long double texWidthCm = 8;
    long double strokeWidth = 0;
    // Half side of a filled square mark in world units; 0 means two pixels.
    long double squareHalfSide = 0;

    // EPS.
    QString creator = QStringLiteral("TORvik");
    QString epsPrologue;
    QString epsEpilogue;
    long double epsScaleX = 1;
    long double epsScaleY = 1;

    // SVG.
    QString title = QStringLiteral("TORvik");
    QString svgPrologue;
    QString svgEpilogue;
    int32_t svgWidth = 400;
    int32_t svgHeight = 400;
    // Hatch patterns written in this run (fpat000...); none after 999.
    int32_t svgPatterns = 0;

    int32_t offeredAnimationCount() const { return animationCount ? *animationCount : 1; }
};

// The frame file of an export: base, the index padded with "0" to the digits of count (only when
// count is above 1), then the extension with its dot (".tex").
QString FrameFileName(const QString &base, int32_t count, int32_t index, const QString &extension);

// Where the writers put their text: lines (UTF-8, CR LF) or bytes appended to a device. The first
// failed write is remembered and later writes are skipped, so a writer checks once at the end.
class TExportSink {
public:
    explicit TExportSink(QIODevice &device) : device_(device) {}
    void Bytes(const QByteArray &bytes);
    void Text(const QString &text) { Bytes(text.toUtf8()); }
    void Line(const QString &text) { Bytes(text.toUtf8() + "\r\n"); }
    bool ok() const { return ok_; }

private:
    QIODevice &device_;
    bool ok_ = true;
};

// --- escapes -----------------------------------------------------------------------------------

// TeX text that prints as written in plain TeX and LaTeX, in and out of math: the ten specials
// # $ % & _ { } ~ ^ \ become commands that print them.
QString TeXEscape(const QString &text);
// A PostScript string body: Windows-1251 bytes ("?" for what has none), "\", "(" and ")" escaped,
// bytes below 32 or above 126 as \ddd.
QByteArray PostScriptString(const QString &text);
// Text for a DSC comment: Windows-1251, control characters and bytes above 126 dropped.
QByteArray CommentText(const QString &text);
// XML character data or attribute value: & < > " ' escaped, control characters other than tab, CR
// and LF dropped; other characters as they are.
QString EscapeXML(const QString &text);
// As EscapeXML, and every character above 127 as a decimal character reference; a character that
// came from an undefined Windows-1251 byte (152) becomes "?".
QString SVGEncodeText(const QString &text);

// --- texts ---------------------------------------------------------------------------------------

// What a writer needs of a font slot.
struct TTextFont {
    QString face;
    int32_t pointSize = 10;
    int32_t weight = 400;
    bool italic = false;
    int32_t escapement = 0;    // tenths of a degree, counter-clockwise
};

// Placement of a text of extent (w, t) at device (x, y) with escapement e and alignments h (-1 ends at
// x, 0 centred, 1 starts at x) and v (-1 top at y, 0 middle, 1 bottom at y).
struct TIntPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const TIntPoint &) const = default;
};
struct TTextLayout {
    TIntPoint corner;          // top-left
    TIntPoint baseline;
    TIntPoint along;           // edge vectors
    TIntPoint up;
};
TTextLayout TextLayout(int32_t x, int32_t y, int32_t w, int32_t t, int32_t escapement, int h, int v);

// "(re) + (im)i" or "(re) - (|im|)i", each number fixed with the width and decimals, leading blanks cut.
QString FormatComplexText(long double re, long double im, int width, int decimals);

// Saturated rounding to a range that any later sum of a few coordinates still fits in 32 bits.
int32_t SafePixel(long double v);

} // namespace kest
