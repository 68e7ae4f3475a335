#pragma once
// Between the model's colours (0x00BBGGRR) and QColor; only the window layer knows QColor.

#include "model/network.h"

#include <QColor>

namespace zelt {

inline QColor ToQColor(Colour colour)
{
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

// Alpha is dropped: the model has none.
inline Colour FromQColor(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return Colour(rgb.red()) | (Colour(rgb.green()) << 8) | (Colour(rgb.blue()) << 16);
}

} // namespace zelt
