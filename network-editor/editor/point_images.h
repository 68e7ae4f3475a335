#pragma once
// The point image list: a horizontal strip of square pictures that points with their own options may
// show instead of a shape. It is read from "ImagesForPoints.bmp" in the working folder, else in the
// program's data folder, else the strip compiled into the program is used.

#include <QImage>
#include <QString>

#include <vector>

namespace zelt {

inline const QString kPointImagesFileName = QStringLiteral("ImagesForPoints.bmp");
// Image indices are stored as a byte and read as a signed one, so only 0..127 can ever be drawn.
inline constexpr int kMaxPointImages = 128;
// Larger cells are refused when a strip is read (the drawing shows at most 40 x 40 pixels).
inline constexpr int kMaxPointImageCell = 256;

class PointImageList {
public:
    int count() const { return int(images_.size()); }
    // Image `index`, or a null image when the index lies outside the list.
    QImage image(int index) const;
    // Cuts a strip into square cells of its height (a partial last cell is dropped). False, with the
    // list unchanged, for an empty or oversized strip.
    bool setStrip(const QImage &strip);
    // Reads a strip file; false (list unchanged) when it is missing, unreadable or oversized.
    bool loadFile(const QString &path);
    // The working folder's file, then the data folder's, then the compiled-in strip.
    void loadDefault();

private:
    std::vector<QImage> images_;
};

// The program's one list, loaded on first use.
PointImageList &PointImages();

} // namespace zelt
