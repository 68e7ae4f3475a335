#pragma once
// Free texts of the plot windows: captions tied to the drawing, to the window frame or to an object of
// the topic. One text is stored as a 179-byte record; a list is a signed 16-bit count and the records.
// This file holds the record, the list helpers, the anchor arithmetic and the hit geometry; the window
// layer (tor_wint.h) draws, edits and drags them.

#include "framework/document_codec.h"
#include "framework/geometry.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kest {

class ByteReader;
class ByteWriter;

inline constexpr int TextItemSize = 179;
inline constexpr int TextItemChars = 59;
inline constexpr int TextItemTextBytes = 61;
// Links: the figure (world coordinates) and the frame (offsets from the view centre); n >= 0 an object.
inline constexpr int16_t LinkFigure = -1;
inline constexpr int16_t LinkFrame = -2;

struct TTextItem {
    int16_t number = 0;
    bool transparent = true;
    QString text;              // at most 59 characters
    ColorRef colour = 0;
    // The box: x0 left, x1 right, y0 bottom, y1 top. (x0, y1) is relative to the anchor.
    long double x0 = 0;
    long double x1 = 0;
    long double y0 = 0;
    long double y1 = 0;
    TLogFont font;             // escapement: the angle in tenths of a degree
    int16_t sizeCode = 0;      // point size 0..99, plus 100 when hidden together with its object
    int16_t link = LinkFigure;
    bool visible = true;
    int16_t reserved = -1;
};

using TTextList = std::vector<TTextItem>;

// The record as stored; the text in Windows-1251 ("?" for what it cannot hold), cut at 59 characters.
QByteArray EncodeTextItem(const TTextItem &item);
// A record of 179 bytes (fewer: nothing). Text and face name end at their field even without a NUL.
std::optional<TTextItem> DecodeTextItem(const QByteArray &record);

// The list as stored: count and records. A count of 0 or less is an empty list; a block shorter than its
// count says is refused (nothing). Unless keepFlags, every text comes back visible.
std::optional<TTextList> ReadTextList(ByteReader &in, bool keepFlags);
bool WriteTextList(ByteWriter &out, const TTextList &list);

// Size code helpers.
int TextPointSize(const TTextItem &item);
void SetTextPointSize(TTextItem &item, int tenths);
void SetHideWithLink(TTextItem &item, bool on);
bool IsHiddenWithLink(const TTextItem &item);

// List helpers (indices into the list; -1 for none).
// The last visible text, or the last of all when all is set.
int LastTextItem(const TTextList &list, bool all);
// The item before the given one: the last item passed while numbers are smaller; -1 for the head.
int PrevTextItem(const TTextList &list, int index);
int CountTextItems(const TTextList &list);
// n steps from start: NthTextItem gives -1 past the end, SkipTextItems stops at the last item.
int NthTextItem(const TTextList &list, int start, int n);
int SkipTextItems(const TTextList &list, int start, int n);
// Numbers the items from first on, in list order.
void RenumberTextItems(TTextList &list, int16_t first);
TTextList CopyTextList(const TTextList &list);
// Removes an item and renumbers the rest 0, 1, 2, ...
void DeleteTextItem(TTextList &list, int index);

// Anchors: only the top-left corner moves.
void TextToAbsolute(TTextItem &item, TRealPoint anchor);
void TextToRelative(TTextItem &item, TRealPoint anchor);
// Frame-linked texts keep their place in the window when the half sizes change from old to new.
void RescaleTexts(TTextList &list, TRealPoint newHalf, TRealPoint oldHalf);
// Frame-linked texts whose corner (absolute: centre + offset) left the world window are stacked down its
// left edge, a tenth of the half sizes in from the corner.
void RepositionFrameTexts(TTextList &list, const TRealBox &world, TRealPoint centre, TRealPoint halfSize);
// Frame-linked texts scaled by the ratio of box's width and height to the world window's.
void RescaleTextsToBox(TTextList &list, const TRealBox &box, const TRealBox &world);

// Whether a point at offset (dx, dy) from the box's top-left corner lies inside a box of w x h pixels
// turned by escapement tenths of a degree (edges excluded).
bool TextBoxContains(int32_t dx, int32_t dy, int32_t w, int32_t h, int32_t escapement);
// The sides of that box: u along the text, v down it (pixels).
void TextBoxSides(int32_t w, int32_t h, int32_t escapement, int32_t &ux, int32_t &uy, int32_t &vx, int32_t &vy);

// The text dialog's conversions. Degrees typed -> escapement: x 10, remainder of 3600 with the sign
// kept; 17 when the text is no integer that fits.
int EscapementFromDegrees(const QString &text, int32_t &escapement);
// Hyphens replaced by the Windows-1251 character with the code typed (1..255; else nothing changes).
QString ReplaceHyphens(const QString &text, const QString &codeText);

} // namespace kest
