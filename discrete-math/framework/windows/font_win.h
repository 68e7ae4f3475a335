#pragma once
// TFontWin and TPreWin: the font and colour layers of the document-window chain. TFontWin keeps the ten
// font slots (LOGFONT values kept byte for byte, shown through QFont); TPreWin the 61-colour palette,
// the fifteen colour items, the grey table, the client-area measures and three back buffers.

#include "framework/document_codec.h"
#include "framework/palette.h"
#include "framework/windows/file_msg_win.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRegion>

#include <array>

class QPainter;

namespace kest {

// Font commands: 60 and 62-69 choose slots 0 and 2-9, 61 the text font.
namespace Cmd {
inline constexpr int FirstFont = 60;
inline constexpr int TextFont = 61;
inline constexpr int LastFont = 69;
} // namespace Cmd

// Windows' Symbol encoding: character code -> Unicode (112 -> π); codes without a symbol stay as they are.
QChar SymbolToUnicode(uchar code);
// True for the face whose codes mean Symbol characters.
bool IsSymbolFace(const QString &face);

// The QFont a LOGFONT stands for: face through fontconfig (Symbol drawn with an ordinary serif face),
// pixel height, weight, italic, underline, strike-out and the family hint. pointSize serves when the
// height is 0.
QFont FontFromLogFont(const TLogFont &logFont, int pointSize);
// The LOGFONT for a chosen QFont: bytes the font does not describe (charset, precisions, quality,
// escapement) are kept from base; the height is the negative pixel height at pixelsPerInchY.
TLogFont LogFontFromFont(const QFont &font, const TLogFont &base, int pixelsPerInchY);

inline QColor ToQColor(ColorRef c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }
inline ColorRef FromQColor(const QColor &c) { return Rgb(c.red(), c.green(), c.blue()); }

class TFontWin : public TFileMsgWin {
    Q_OBJECT
public:
    TFontWin(QWidget *owner, const QString &caption);

    bool executeCommand(int id) override;

    // React to a changed slot (re-measure, repaint); the base does nothing.
    virtual void FontChanged(int slot) { (void)slot; }
    // The font dialog on a slot; true when the user chose (slot, colour and modified then updated).
    virtual bool ChooseFont(int slot);
    virtual void CmTextFont() { ChooseFont(1); }

    // The default slots for this screen.
    void BuildDefaultFonts();
    QFont slotFont(int slot) const;
    // Text as a slot shows it: a Symbol slot maps its Windows-1251 codes through the Symbol table.
    QString slotText(int slot, const QString &text) const;

    TFontSlots fonts;
    std::array<int32_t, FontSlotCount> fontCaptionIds;
    std::array<bool, FontSlotCount> fontEffects{};
    int32_t textFontSlot = 4;
    bool fontChangeMarksModified = true;
};

// Smallest client height a document window keeps, in pixels.
inline constexpr int MinClientHeight = 40;
inline constexpr int BackBufferCount = 3;

struct TColorItem {
    int16_t index = DefaultColorIndex; // palette index
    int32_t notify = -1;               // code passed to ColorChanged
    int32_t captionId = 0;             // string id of its caption ("фон")
};

class TPreWin : public TFontWin {
    Q_OBJECT
public:
    TPreWin(QWidget *owner, const QString &caption);

    virtual void ColorChanged(int notify) { (void)notify; }
    virtual void UpdateMenuChecks(bool redrawMenuBar) { (void)redrawMenuBar; }
    // Fills the client area with the background colour.
    virtual void PaintBackground(QPainter &painter);
    virtual void ApplyColor() {}

    // Palette entries 1..60; any other index gives entry 0 (black).
    QColor PaletteColor(int index) const;
    // Grey level of entry (index mod 61) as a colour; negative indices wrap, never read outside.
    QColor GreyColor(int index) const;
    QColor backgroundColor() const { return PaletteColor(colorItems[0].index); }
    // Lets the client area's own fill follow colour item 0 after it changed.
    void updateBackground();

    void BuildGreyTable();
    void MakeClipRegion();
    void MakeBackBuffers(int highest);
    void BlitBackBuffer(int n, QPainter &painter);
    void InvalidateBackBuffer(int n);
    void InvalidateBackBuffers();
    void UpdateClientSize();
    // The screen drawing area: client size (height at least 1), origin 0, eight steps each way.
    void SetClientArea(QSize client);
    bool CheckClientResize();
    void FillBox(QPainter &painter, int left, int top, int right, int bottom, int paletteIndex, bool outlined);

    QWidget *clientArea() const { return centralWidget(); }

    TPalette palette = BuiltInPalette();
    TGreyTable greys{};
    std::array<TColorItem, ColorItemCount> colorItems;
    int32_t clientWidth = 11;
    int32_t clientHeight = 11;
    int32_t originX = 0;
    int32_t originY = 0;
    int32_t stepX = 1;
    int32_t stepY = 1;
    std::array<QImage, BackBufferCount> backBuffers;
    std::array<bool, BackBufferCount> backBufferValid{};
    int32_t highestBuffer = 0;
    QRegion clipRegion;
    bool sizeInDocument = false;
    bool pendingResize = true;
    QColor paintedBackground;

protected:
    void resizeEvent(QResizeEvent *event) override;
};

} // namespace kest
