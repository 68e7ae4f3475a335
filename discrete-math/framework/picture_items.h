#pragma once
// Pictures pasted into the plot windows: enhanced-metafile bytes placed on a world extent, optionally tied
// to an object of the topic. This file holds the picture block of the documents, the size arithmetic of a
// paste and the EMF frame of an export; the window layer (tor_winm.h) pastes, draws and edits them.

#include "framework/shared_helpers.h"

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <vector>

namespace kest {

class ByteReader;
class ByteWriter;

// The most bytes one picture may hold.
inline constexpr qint64 MaxPictureBytes = 64LL * 1024 * 1024;
inline constexpr int PictureLinkRecordSize = 40;

struct TPictureItem {
    QByteArray metafile;     // the EMF bytes, as stored
    int32_t id = 0;
    int32_t link = -1;       // -1 none (world extent), n >= 0 object n (extent relative to its anchor)
    bool transparent = true;
    TRealBox extent;         // xmin, xmax, ymin, ymax
};

using TPictureList = std::vector<TPictureItem>;

// The picture block: minus the count (0: none), then per picture the extent, the transparent flag, the
// link record (link and 36 zero bytes), the size and the metafile bytes.
bool WritePictureBlock(ByteWriter &out, const TPictureList &list);
// A positive count is the older layout without link records (every picture unlinked). Sizes beyond the
// bytes left or beyond 64 MiB and truncated blocks are refused (nothing). Ids are 0, 1, 2, ...
std::optional<TPictureList> ReadPictureBlock(ByteReader &in);

// The next id of a paste: the last picture's id + 1, 0 for the first.
int32_t NextPictureId(const TPictureList &list);
// Removes the first picture whose id is not smaller than id; false when there is none.
bool DeletePicture(TPictureList &list, int32_t id);

// Screen measures in pixels and millimetres. A size of 0 mm counts as 96 dots per inch.
struct TScreenMeasures {
    int32_t horzRes = 0;
    int32_t vertRes = 0;
    int32_t horzSizeMm = 0;
    int32_t vertSizeMm = 0;
};

struct TPixelSize {
    int32_t w = 0;
    int32_t h = 0;
    bool operator==(const TPixelSize &) const = default;
};

// Natural pixel size of a metafile frame (0.01 mm; left, top, right, bottom) on the screen: nothing for
// an empty or inverted frame or one too large to show.
std::optional<TPixelSize> NaturalPictureSize(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                             const TScreenMeasures &screen);
// Shrinks a size to the room right of and below the click, keeping its aspect.
TPixelSize FitPictureSize(TPixelSize size, int32_t roomW, int32_t roomH);

struct TEmfFrame {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool operator==(const TEmfFrame &) const = default;
};
// The frame (0.01 mm) of a client rectangle at an output scale.
TEmfFrame EmfFrameFor(int32_t clientW, int32_t clientH, const TScreenMeasures &screen, int scale);

} // namespace kest
