#pragma once
// The window side of enhanced metafiles: a QPaintDevice that records what a QPainter draws as EMF
// records (so the topics' metafile painting is plain QPainter code), the player that draws a checked
// metafile into a rectangle, and the clipboard forms of a metafile.

#include "framework/emf_format.h"

#include <QByteArray>
#include <QImage>
#include <QPaintDevice>
#include <QRectF>

#include <memory>
#include <optional>

class QPainter;

namespace kest {

class EmfPaintEngine;

class EmfPaintDevice : public QPaintDevice {
public:
    // size: the picture in pixels; dpi: the resolution fonts are measured for; frame in 0.01 mm.
    EmfPaintDevice(QSize size, int dpi, const TEmfFrame &frame, const QString &description,
                   const TScreenMeasures &screen);
    ~EmfPaintDevice() override;

    QPaintEngine *paintEngine() const override;
    // The metafile: complete once the painter has ended.
    QByteArray bytes() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize size_;
    int dpi_;
    std::unique_ptr<EmfPaintEngine> engine_;
};

// The first record of a checked metafile whose values, played into the device rectangle target, reach
// beyond what a picture of that size can use: a point, clip, bitmap or text farther from the target than
// 64 times its larger side plus 65536 pixels, or a text height or pen width above 4 times that side plus
// 1024 pixels. Nothing when every record fits.
std::optional<uint32_t> EmfRecordBeyondBounds(const QByteArray &bytes, const TEmfCheck &check, const QRectF &target);
// Plays a metafile stretched into target. A metafile that fails the check, holds a record the player
// does not know or one beyond the bounds above draws a placeholder (outline and cross) instead; false then.
bool PlayEmf(QPainter &painter, const QByteArray &bytes, const QRectF &target);
// A metafile rendered to an image of its natural size on the screen measured (null when it cannot be).
QImage EmfToImage(const QByteArray &bytes, const TScreenMeasures &screen);
// An image as a one-record metafile whose frame gives its pixel size on the screen measured.
QByteArray EmfFromImage(const QImage &image, const TScreenMeasures &screen);
// The metafile on the clipboard as "image/x-emf" and "image/emf" (the same bytes) and as PNG.
void PutEmfOnClipboard(const QByteArray &bytes);

} // namespace kest
