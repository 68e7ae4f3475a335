#pragma once
// Measures a text in a label font. The window layer measures with the real font; without it an
// estimate from the point size keeps labels hit-testable.

#include "model/styles.h"

#include <QSize>
#include <QString>

namespace tavmap {

class LabelMeasurer {
public:
    virtual ~LabelMeasurer() = default;
    // Width and height in pixels of `text` written in `font`.
    virtual QSize Measure(const TTitle &font, const QString &text) const = 0;
};

// Average glyph of 0.6 em at 96 dpi; one line high.
class EstimatingLabelMeasurer final : public LabelMeasurer {
public:
    QSize Measure(const TTitle &font, const QString &text) const override;
};

} // namespace tavmap
