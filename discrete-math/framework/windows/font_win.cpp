/*
 * Turns stored LOGFONT slots into QFonts and chosen QFonts back into slots, maps Symbol text to
 * Unicode, and keeps the colours, client measures and back buffers that painting relies on. A font
 * choice goes from slot to QFont to dialog and back, then reaches derived classes through
 * FontChanged. On the drawing side the client size comes first: steps, clip region and buffer
 * sizes all derive from it. A resize only marks buffers stale; CheckClientResize takes the new
 * measures and MakeBackBuffers allocates images to match them.
 */
#include "framework/windows/font_win.h"

#include "framework/string_table.h"

#include <QFontInfo>
#include <QPainter>
#include <QPolygon>
#include <QResizeEvent>

namespace kest {

namespace {

constexpr int DefaultFontCaptionId = 63; // "текст окна"
constexpr int FontCaptionMaxChars = 39;
constexpr int MinWeight = 1;
constexpr int MaxWeight = 1000;
constexpr int NormalWeight = 400;

// Codes 0x20..0xFF of the Symbol encoding; 0 marks codes without a symbol of their own.
constexpr char16_t SymbolTable[0x100 - 0x20] = {
    // 0x20
    u' ', u'!', 0x2200, u'#', 0x2203, u'%', u'&', 0x220B, u'(', u')', 0x2217, u'+', u',', 0x2212, u'.', u'/',
    // 0x30
    u'0', u'1', u'2', u'3', u'4', u'5', u'6', u'7', u'8', u'9', u':', u';', u'<', u'=', u'>', u'?',
    // 0x40
    0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399, 0x03D1, 0x039A, 0x039B,
    0x039C, 0x039D, 0x039F,
    // 0x50
    0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396, u'[', 0x2234, u']',
    0x22A5, u'_',
    // 0x60
    0x203E, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, 0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB,
    0x03BC, 0x03BD, 0x03BF,
    // 0x70
    0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6, u'{', u'|', u'}',
    0x223C, 0,
    // 0x80..0x9F: no symbols
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0xA0
    0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663, 0x2666, 0x2665, 0x2660, 0x2194, 0x2190,
    0x2191, 0x2192, 0x2193,
    // 0xB0
    0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022, 0x00F7, 0x2260, 0x2261, 0x2248, 0x2026,
    0x23D0, 0x23AF, 0x21B5,
    // 0xC0
    0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229, 0x222A, 0x2283, 0x2287, 0x2284, 0x2282,
    0x2286, 0x2208, 0x2209,
    // 0xD0
    0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5, 0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0,
    0x21D1, 0x21D2, 0x21D3,
    // 0xE0
    0x25CA, 0x27E8, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C, 0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7,
    0x23A8, 0x23A9, 0x23AA,
    // 0xF0
    0, 0x27E9, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F, 0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC,
    0x23AD, 0,
};

// Family bits of LOGFONT's pitch-and-family byte.
QFont::StyleHint StyleHintOf(uint8_t pitchAndFamily)
{
    switch (pitchAndFamily & 0xF0) {
    case 0x10:
        return QFont::Serif;
    case 0x20:
        return QFont::SansSerif;
    case 0x30:
        return QFont::Monospace;
    case 0x40:
        return QFont::Cursive;
    case 0x50:
        return QFont::Decorative;
    default:
        return QFont::AnyStyle;
    }
}

} // namespace

QChar SymbolToUnicode(uchar code)
{
    // The table starts at 0x20, so lower codes must leave before the subtraction. Code 112 (0x70)
    // reads entry 80, which is 0x03C0; code 0x80 finds 0 and comes back unchanged.
    if (code < 0x20)
        return QChar(code);
    const char16_t mapped = SymbolTable[code - 0x20];
    return QChar(mapped ? mapped : char16_t(code));
}

bool IsSymbolFace(const QString &face)
{
    return face.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0;
}

QFont FontFromLogFont(const TLogFont &logFont, int pointSize)
{
    const QString face = logFont.face();
    QFont font;
    // Symbol codes are mapped to Unicode before drawing, so an ordinary serif face shows them.
    font.setFamily(IsSymbolFace(face) ? QStringLiteral("Times") : face);
    QFont::StyleHint hint = StyleHintOf(logFont.pitchAndFamily);
    // The serif hint is a fallback for a Symbol face whose family bits select no style; a family
    // given there wins.
    if (hint == QFont::AnyStyle && IsSymbolFace(face))
        hint = QFont::Serif;
    font.setStyleHint(hint);
    // The sign of the height is dropped, so -16 and 16 both give 16 pixels. With neither a height
    // nor a positive point size, QFont's default size stays.
    if (logFont.height != 0)
        font.setPixelSize(std::abs(logFont.height));
    else if (pointSize > 0)
        font.setPointSize(pointSize);
    // Zero or negative weight means unspecified and becomes 400; other values are held to 1..1000,
    // so 1200 becomes 1000.
    font.setWeight(QFont::Weight(logFont.weight <= 0 ? NormalWeight : std::clamp(logFont.weight, MinWeight, MaxWeight)));
    font.setItalic(logFont.italic != 0);
    font.setUnderline(logFont.underline != 0);
    font.setStrikeOut(logFont.strikeOut != 0);
    font.setFixedPitch((logFont.pitchAndFamily & 0x03) == 1);
    return font;
}

TLogFont LogFontFromFont(const QFont &font, const TLogFont &base, int pixelsPerInchY)
{
    TLogFont result = base;
    result.setFace(font.family());
    // A QFont sized in points reports pixel size -1, so its points are converted: 12 points at 96
    // per inch give 16 pixels, stored as -16. The floor of 1 keeps the stored height from becoming
    // 0, which would mean "no height".
    const int pixels = font.pixelSize() > 0 ? font.pixelSize()
                                            : MulDiv(std::max(font.pointSize(), 1), pixelsPerInchY, 72);
    result.height = -pixels;
    result.width = 0;
    result.weight = std::clamp(int(font.weight()), MinWeight, MaxWeight);
    result.italic = font.italic() ? 1 : 0;
    result.underline = font.underline() ? 1 : 0;
    result.strikeOut = font.strikeOut() ? 1 : 0;
    return result;
}

TFontWin::TFontWin(QWidget *owner, const QString &caption) : TFileMsgWin(owner, caption)
{
    fontCaptionIds.fill(DefaultFontCaptionId);
    BuildDefaultFonts();
}

void TFontWin::BuildDefaultFonts()
{
    fonts = DefaultFontSlots(logicalDpiY());
    fontEffects.fill(false);
}

QFont TFontWin::slotFont(int slot) const
{
    // An index outside the slots falls back to the window's own font instead of reading past the
    // arrays.
    if (slot < 0 || slot >= FontSlotCount)
        return font();
    return FontFromLogFont(fonts.font[std::size_t(slot)], fonts.pointSize[std::size_t(slot)]);
}

QString TFontWin::slotText(int slot, const QString &text) const
{
    if (slot < 0 || slot >= FontSlotCount || !IsSymbolFace(fonts.font[std::size_t(slot)].face()))
        return text;
    // Characters of a Symbol slot stand for byte codes, so the text goes back to single bytes
    // before the lookup: "p" is byte 112 and shows as π.
    const QByteArray codes = EncodeCp1251(text);
    QString shown;
    shown.reserve(codes.size());
    for (char c : codes)
        shown.append(SymbolToUnicode(uchar(c)));
    return shown;
}

bool TFontWin::ChooseFont(int slot)
{
    if (slot < 0 || slot >= FontSlotCount)
        return false;
    const auto s = std::size_t(slot);
    // The dialog edits copies of the font and colour, so a cancelled choice leaves the slot's own
    // values as they were.
    QFont font = slotFont(slot);
    QColor colour = ToQColor(fonts.colour[s]);
    const QString caption = LoadString(fontCaptionIds[s], FontCaptionMaxChars);
    if (!CurrentInteraction().chooseFont(this, caption, font, colour, fontEffects[s]))
        return false;
    const int dpi = logicalDpiY();
    fonts.font[s] = LogFontFromFont(font, fonts.font[s], dpi);
    // Relies on the height stored just above. A font sized in pixels has no point size, so it is
    // derived: height -16 at 96 per inch gives 12 points.
    const int points = font.pointSize() > 0 ? font.pointSize() : MulDiv(-fonts.font[s].height, 72, dpi);
    fonts.pointSize[s] = points;
    fonts.colour[s] = FromQColor(colour);
    if (fontChangeMarksModified)
        setModified(true);
    // Called last, so an override that measures or repaints already sees the updated slot.
    FontChanged(slot);
    return true;
}

bool TFontWin::executeCommand(int id)
{
    // Id 61 lies inside the 60-69 range and must be tested first to reach the virtual CmTextFont.
    // Other ids map by offset, 65 to slot 5, and count as handled even when the user cancels.
    if (id == Cmd::TextFont) {
        CmTextFont();
        return true;
    }
    if (id >= Cmd::FirstFont && id <= Cmd::LastFont) {
        ChooseFont(id - Cmd::FirstFont);
        return true;
    }
    return TFileMsgWin::executeCommand(id);
}

// The client widget must be installed before updateBackground, which uses centralWidget()
// unchecked. The first clip region comes from the initial 11 by 11 measures, not from the real
// window size.
TPreWin::TPreWin(QWidget *owner, const QString &caption) : TFontWin(owner, caption)
{
    BuildGreyTable();
    colorItems[0].notify = 0;
    auto *client = new QWidget(this);
    client->setMinimumHeight(MinClientHeight);
    client->setAutoFillBackground(true);
    setCentralWidget(client);
    updateBackground();
    MakeClipRegion();
}

void TPreWin::updateBackground()
{
    QPalette look = centralWidget()->palette();
    look.setColor(QPalette::Window, backgroundColor());
    centralWidget()->setPalette(look);
}

QColor TPreWin::PaletteColor(int index) const
{
    return ToQColor(kest::PaletteColor(palette, index));
}

QColor TPreWin::GreyColor(int index) const
{
    return ToQColor(kest::GreyColor(greys, index));
}

void TPreWin::BuildGreyTable()
{
    // The greys are a snapshot of the palette; after a palette change this must run again, or
    // GreyColor keeps answering from the old one.
    greys = kest::BuildGreyTable(palette);
}

void TPreWin::PaintBackground(QPainter &painter)
{
    painter.fillRect(0, 0, clientWidth, clientHeight, backgroundColor());
    paintedBackground = backgroundColor();
}

void TPreWin::UpdateClientSize()
{
    SetClientArea(centralWidget() ? centralWidget()->size() : size());
}

// Steps are whole eighths with the remainder dropped: 803 by 600 gives 100 and 75, and a side
// under 8 pixels gives step 0.
void TPreWin::SetClientArea(QSize client)
{
    clientWidth = client.width();
    clientHeight = std::max(client.height(), 1);
    originX = 0;
    originY = 0;
    stepX = clientWidth / 8;
    stepY = clientHeight / 8;
}

// pendingResize starts true, so the first call reports a change even at an equal size. The
// document is marked modified only if it stores its size and both sides exceed 100 pixels.
bool TPreWin::CheckClientResize()
{
    const int oldWidth = clientWidth;
    const int oldHeight = clientHeight;
    UpdateClientSize();
    const bool changed = oldWidth != clientWidth || oldHeight != clientHeight || pendingResize;
    pendingResize = false;
    if (changed && sizeInDocument && clientWidth > 100 && clientHeight > 100)
        setModified(true);
    return changed;
}

void TPreWin::MakeClipRegion()
{
    const QPolygon outline({QPoint(originX, originY), QPoint(originX + clientWidth - 1, originY),
                            QPoint(originX + clientWidth - 1, originY + clientHeight - 1),
                            QPoint(originX, originY + clientHeight - 1)});
    clipRegion = QRegion(outline);
}

void TPreWin::MakeBackBuffers(int highest)
{
    highestBuffer = highest;
    // At least one pixel each way, because an empty QImage is null and cannot be painted on.
    const QSize size(std::max(clientWidth, 1), std::max(clientHeight, 1));
    int last = -1;
    // A highest of 5 still allocates only buffers 0 to 2, and a negative one allocates none. New
    // images are uninitialised and marked invalid; only the last receives the background here, so
    // lower ones need drawing before they are shown.
    for (int n = 0; n <= std::min(highest, BackBufferCount - 1); ++n) {
        backBuffers[std::size_t(n)] = QImage(size, QImage::Format_RGB32);
        backBufferValid[std::size_t(n)] = false;
        last = n;
    }
    if (last >= 0) {
        QPainter painter(&backBuffers[std::size_t(last)]);
        PaintBackground(painter);
    }
    MakeClipRegion();
}

void TPreWin::BlitBackBuffer(int n, QPainter &painter)
{
    // An index out of range picks the nearest buffer. An image made for an earlier client size is
    // scaled to the current rectangle, and a buffer never allocated draws nothing.
    const QImage &buffer = backBuffers[std::size_t(std::clamp(n, 0, BackBufferCount - 1))];
    if (!buffer.isNull())
        painter.drawImage(QRect(originX, originY, clientWidth, clientHeight), buffer);
}

void TPreWin::InvalidateBackBuffer(int n)
{
    // A negative index is ignored here, whereas one that is too high marks the last buffer.
    if (n >= 0)
        backBufferValid[std::size_t(std::min(n, BackBufferCount - 1))] = false;
}

void TPreWin::InvalidateBackBuffers()
{
    backBufferValid.fill(false);
}

void TPreWin::FillBox(QPainter &painter, int left, int top, int right, int bottom, int paletteIndex, bool outlined)
{
    // Right and bottom are exclusive: left 10 and right 20 fill columns 10 to 19. The outline is
    // drawn one pixel smaller because drawRect with a thin pen reaches one pixel beyond the given
    // width and height.
    const QRect box(QPoint(left, top), QPoint(right - 1, bottom - 1));
    painter.fillRect(box, PaletteColor(paletteIndex));
    if (outlined) {
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box.adjusted(0, 0, -1, -1));
    }
}

void TPreWin::resizeEvent(QResizeEvent *event)
{
    TFontWin::resizeEvent(event);
    for (int n = 0; n <= std::min(highestBuffer, BackBufferCount - 1); ++n)
        backBufferValid[std::size_t(n)] = false;
    if (centralWidget())
        centralWidget()->update();
}

} // namespace kest
