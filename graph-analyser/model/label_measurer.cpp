/*
 * Estimates a label's size from its point size alone: 12 points give em 16 and 9 pixels per
 * character.
 */
#include "model/label_measurer.h"

#include <algorithm>

namespace tavmap {

QSize EstimatingLabelMeasurer::Measure(const TTitle &font, const QString &text) const
{
    const int em = std::max(1, (std::clamp(font.Size, 1, 1000) * 96 + 36) / 72);
    const int glyph = std::max(1, em * 3 / 5);
    return QSize(int(std::min<qsizetype>(text.size(), 100000)) * glyph, em);
}

} // namespace tavmap
