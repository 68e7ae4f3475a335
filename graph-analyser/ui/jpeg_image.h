#pragma once
// JPEG pictures decoded with libjpeg straight into a QImage.

#include <QByteArray>
#include <QImage>

namespace tavmap {

// The picture in RGB888, or a null image when the bytes are no JPEG libjpeg can read whole (a
// broken or cut file, or one larger than 4096 x 4096 pixels). Never ends the program.
QImage DecodeJpeg(const QByteArray &bytes);

} // namespace tavmap
