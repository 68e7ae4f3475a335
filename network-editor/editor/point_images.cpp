#include "editor/point_images.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QStandardPaths>

#include <algorithm>

// The compiled-in strip lives in the core library's resources; a static library's resources must be
// registered by hand, outside any namespace.
static void initPointImageResources()
{
    Q_INIT_RESOURCE(point_images);
}

namespace zelt {

namespace {

const QString kBuiltInStrip = QStringLiteral(":/zelt/ImagesForPoints.bmp");

} // namespace

QImage PointImageList::image(int index) const
{
    if (index < 0 || index >= count())
        return QImage();
    return images_[size_t(index)];
}

bool PointImageList::setStrip(const QImage &strip)
{
    const int cell = strip.height();
    if (strip.isNull() || cell <= 0 || cell > kMaxPointImageCell || strip.width() < cell)
        return false;
    const int cells = std::min(strip.width() / cell, kMaxPointImages);
    const QImage colours = strip.convertToFormat(QImage::Format_RGB32);
    std::vector<QImage> images;
    images.reserve(size_t(cells));
    for (int i = 0; i < cells; ++i)
        images.push_back(colours.copy(i * cell, 0, cell, cell));
    images_ = std::move(images);
    return true;
}

bool PointImageList::loadFile(const QString &path)
{
    QImageReader reader(path);
    const QSize size = reader.size();
    // Refuse before decoding: a strip never needs more than the list's cells of the largest size.
    if (!size.isValid() || size.height() <= 0 || size.height() > kMaxPointImageCell ||
        size.width() > kMaxPointImageCell * (kMaxPointImages + 1))
        return false;
    const QImage strip = reader.read();
    return setStrip(strip);
}

void PointImageList::loadDefault()
{
    if (QFileInfo::exists(kPointImagesFileName) && loadFile(kPointImagesFileName))
        return;
    const QString data = QStandardPaths::locate(QStandardPaths::AppDataLocation, kPointImagesFileName);
    if (!data.isEmpty() && loadFile(data))
        return;
    initPointImageResources();
    loadFile(kBuiltInStrip);
}

PointImageList &PointImages()
{
    static PointImageList list = [] {
        PointImageList images;
        images.loadDefault();
        return images;
    }();
    return list;
}

} // namespace zelt
