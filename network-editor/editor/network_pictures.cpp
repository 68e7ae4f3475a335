/*
 * Renders a network off screen, encodes the result in memory and hands the bytes to one shared
 * write routine. Both savers take the size stored in the network and draw through a canvas over a
 * painter, one into an image, the other into a device whose records are then encoded. The painter
 * sits in an inner block so that painting has ended before the image or the records are read.
 */
#include "editor/network_pictures.h"

#include "editor/gdi_adapter.h"
#include "editor/messages.h"
#include "editor/metafile_device.h"
#include "editor/metafile_writer.h"
#include "editor/network_drawing.h"
#include "editor/program_settings.h"
#include "model/binary_network_file.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QtEndian>

namespace zelt {

namespace {

// A 0 x 0 bitmap file: QImage refuses to write an empty image.
QByteArray emptyBitmapFile()
{
    // The two headers add up to 54 bytes. That is the file length written at offset 2 and also the
    // pixel offset written at 10, because no pixels follow. Width and height, at 18 and 22, keep
    // the zero fill.
    constexpr quint32 kFileHeaderSize = 14, kInfoHeaderSize = 40;
    QByteArray bytes(kFileHeaderSize + kInfoHeaderSize, '\0');
    char *p = bytes.data();
    p[0] = 'B';
    p[1] = 'M';
    qToLittleEndian<quint32>(quint32(bytes.size()), p + 2);
    qToLittleEndian<quint32>(kFileHeaderSize + kInfoHeaderSize, p + 10);
    qToLittleEndian<quint32>(kInfoHeaderSize, p + 14);
    qToLittleEndian<quint16>(1, p + 26);  // planes
    qToLittleEndian<quint16>(24, p + 28); // bits per pixel
    return bytes;
}

bool writeFile(const QString &fileName, const QByteArray &bytes)
{
    return ShowStatus(SaveBytesOrFail(fileName, bytes)) == SaveResult::Written;
}

// Pictures show the network as exported: points take the network's graph font.
NetworkView exportView()
{
    NetworkView view;
    view.exportDrawing = true;
    return view;
}

} // namespace

bool SaveGraphAsBitmap(const GrafWithPtr &g, const QString &fileName)
{
    const int width = g.windowWidth, height = g.windowHeight;
    // Just an exact zero leads to the empty file; a negative size gives a null image and ends in
    // the warning below.
    if (width == 0 || height == 0)
        return writeFile(fileName, emptyBitmapFile());
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) { // no memory for a picture this large
        ShowWarning(NetSaveFailedMessage(fileName));
        return false;
    }
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        TCanvas canvas(painter);
        DrawNetOnCanvas(canvas, OwnColorMarker(), g, exportView());
    }
    // The picture is encoded into memory first, so an encoder failure is reported before the
    // target file is touched.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "BMP")) {
        ShowWarning(NetSaveFailedMessage(fileName));
        return false;
    }
    return writeFile(fileName, bytes);
}

bool SaveGraphAsMetafile(const GrafWithPtr &g, const QString &fileName)
{
    const int width = g.windowWidth, height = g.windowHeight;
    MetafileDevice device(width, height);
    if (width > 0 && height > 0) {
        QPainter painter(&device);
        TCanvas canvas(painter);
        // A metafile has no pixels to fill beforehand, so the white background has to be a drawn
        // rectangle, placed before the network.
        canvas.Brush.color = kWhite;
        canvas.Brush.style = TBrushStyle::Solid;
        canvas.Rectangle(0, 0, width, height);
        canvas.Font.Assign(g.graphFont);
        DrawNetOnCanvas(canvas, OwnColorMarker(), g, exportView());
    }
    // The suffix is compared in upper case, so "net.wmf" and "net.WMF" both give the older format;
    // a name with another suffix, or none, gives EMF.
    const bool wmf = QFileInfo(fileName).suffix().toUpper() == QLatin1String("WMF");
    const QByteArray bytes =
        wmf ? WriteWmf(device.records(), width, height) : WriteEmf(device.records(), width, height);
    return writeFile(fileName, bytes);
}

} // namespace zelt
