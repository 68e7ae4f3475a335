/*
 * Works out where the columns of a packing model go in the client area and draws them through a
 * TPackCanvas. LayoutBins and MovedCentre use world units, one per column across and one per unit
 * of size upwards; PackFrame turns the resulting view into whole pixels, which DrawItems and
 * DrawBins share with DrawTexts. DrawPackView picks the routine from the model's state, and the
 * recording canvas stores the calls instead of painting.
 */
#include "topics/binpacking/pack_picture.h"

#include "framework/string_table.h"
#include "framework/text_helpers.h"

#include <algorithm>
#include <cmath>

namespace kest {

namespace {

constexpr int ItemsCaptionId = 285;
constexpr int BinsCaptionId = 287;
constexpr int MarkerInset = 5;
const QString Ellipsis = QStringLiteral("...");

// value * heightPx / capacity in whole pixels, within 0..heightPx.
int32_t ScaledHeight(int64_t value, const TPackFrame &f, int32_t capacity)
{
    if (capacity <= 0)
        return 0;
    // Multiplying first, in 64 bits, keeps the fraction: 7 of capacity 10 over 200 rows is 1400 /
    // 10 = 140. An item larger than the capacity is cut to the full height.
    return int32_t(std::clamp<int64_t>(value * f.heightPx() / capacity, 0, std::max(f.heightPx(), 0)));
}

// The caption centred under the columns, the "..." markers where columns are hidden, and the capacity
// beside the top of the columns.
void DrawTexts(const QString &caption, int32_t n, const TPackModel &m, const ViewMapping &view,
               const TPackMeasures &measures, const TPackFrame &f, TPackCanvas &out)
{
    const int32_t textTop = f.yBase + measures.textHeight / 5;
    out.Text(caption, view.Ox + view.W / 2, textTop, 0, -1, PackTextItem, PackTextFont);
    if (f.first > 0)
        out.Text(Ellipsis, f.x0 + MarkerInset, textTop, 1, -1, PackTextItem, PackTextFont);
    if (f.first + f.shown < n)
        out.Text(Ellipsis, view.Ox + view.W - MarkerInset, textTop, -1, -1, PackTextItem, PackTextFont);
    out.Text(QString::number(m.capacity), f.x0 - measures.textWidth / 5, f.yCap, -1, -1, PackTextItem, PackTextFont);
}

}  // namespace

int32_t ShownColumns(const TPackModel &m)
{
    return std::max(m.view == PackView::Bins ? m.binsUsed() : m.count(), 1);
}

TPackLayout LayoutBins(int32_t n, int32_t capacity, int32_t clientWidth, int32_t clientHeight, int32_t binWidth,
                       const TPackMeasures &measures)
{
    const long double W = clientWidth;
    const long double H = std::max(clientHeight, 1);
    const long double w = measures.textWidth;
    const long double b = std::max(binWidth, 1);
    const long double columns = std::max(n, 1);
    const long double wide = std::floor(3 * w / 2);
    TPackLayout l;
    const long double room = std::max<long double>(W - wide, 1);
    if (wide + columns * b < W) {
        // Leaves w pixels left of column 0 for the capacity text and about w / 2 right of the last
        // column. With W = 660, w = 40 and 10 columns, room is 600; centre 4.83 and half width 5.5
        // span -0.67..10.33, so a column gets 60 pixels.
        l.centreX = (2 - w / room) * columns / 4;
        l.halfWidth = (3 * w / room + 2) * columns / 4;
    } else {
        l.doesNotFit = true;
        // Columns are about b pixels wide here, and this centre puts column 0 w pixels from the
        // left edge.
        l.centreX = (W - 2 * w) / 2 / b;
        l.halfWidth = std::max<long double>(W - 1, 1) / (2 * b);
    }
    l.cmin = l.centreX;
    // At this centre the right edge lies one column and about w / 2 pixels past the last column,
    // so the end of the list can be reached.
    l.cmax = (columns + 1) - (W - w) / 2 / b;
    const long double h1 = std::floor(8 * (long double)measures.textHeight / 5);
    const long double h2 = std::floor(3 * h1 / 2);
    const long double height = std::max<long double>(H - h2, 1);
    const long double c = std::max(capacity, 1);
    // The same scheme upwards: h1 pixels stay below the base line for the caption and about h1 / 2
    // above the capacity row. A text height of 20 gives h1 = 32 and h2 = 48.
    l.centreY = (2 - h1 / height) * c / 4;
    l.halfHeight = (3 * h1 / height + 2) * c / 4;
    return l;
}

long double MovedCentre(long double centreX, long double halfWidth, long double dx, const TPackLayout &layout,
                        int32_t binWidth)
{
    const long double b = std::max(binWidth, 1);
    long double centre = centreX + halfWidth * dx * 2;
    // With b = 6, a move of 100 units from cmin rounds to 17 steps, 102 units. The limits are
    // applied after the snap, and cmin wins when cmax is smaller, as with a list much narrower
    // than the window.
    centre = layout.cmin + b * RoundToInt((centre - layout.cmin) / b);
    return std::max(layout.cmin, std::min(centre, layout.cmax));
}

TPackFrame PackFrame(const TPackModel &m, const ViewMapping &view, const TPackMeasures &measures)
{
    TPackFrame f;
    // The count follows m.view, so DrawItems and DrawBins must be called for the view they draw;
    // otherwise first and shown could index past their list.
    const int32_t n = m.view == PackView::Bins ? m.binsUsed() : m.count();
    f.p = std::max(RoundToInt(view.pixelsPerUnit.x), 1);
    const long double firstWorld = view.PixelToWorldX(view.Ox + measures.textWidth);
    f.first = firstWorld > 0 ? int32_t(std::min<long double>(firstWorld, n)) : 0;
    // A column that the right edge would cut is left out: 620 pixels at p = 60 show ten columns.
    f.shown = std::clamp((view.W - measures.textWidth) / f.p, 0, std::max(n - f.first, 0));
    f.x0 = view.Ox + measures.textWidth;
    f.yCap = view.WorldYToPixel(m.capacity);
    f.yBase = view.WorldYToPixel(0);
    return f;
}

void DrawItems(const TPackModel &m, const ViewMapping &view, const TPackMeasures &measures, TPackCanvas &out)
{
    const TPackFrame f = PackFrame(m, view, measures);
    const bool tex = out.kind() == TPackCanvas::Kind::TeX;
    for (int32_t k = 0; k < f.shown; ++k) {
        const int32_t h = ScaledHeight(m.current[std::size_t(f.first + k)], f, m.capacity);
        const int32_t x = f.x0 + k * f.p;
        if (tex)
            out.OutlineRect(x, f.yBase - h, f.p, h);
        else
            out.FillRect(x, f.yBase - h, f.p, h, PackFilledItem);
    }
    if (out.kind() == TPackCanvas::Kind::Screen)
        out.Line(f.x0 + f.shown * f.p, f.yBase, f.x0, f.yBase, PackLinePalette, 1);
    DrawTexts(LoadString(ItemsCaptionId) + QStringLiteral(": ") + QString::number(m.count()), m.count(), m, view,
              measures, f, out);
}

void DrawBins(const TPackModel &m, const ViewMapping &view, const TPackMeasures &measures, TPackCanvas &out)
{
    const TPackFrame f = PackFrame(m, view, measures);
    const bool tex = out.kind() == TPackCanvas::Kind::TeX;
    const int32_t width = f.shown * f.p;
    if (tex)
        out.OutlineRect(f.x0, f.yCap, width, f.heightPx());
    else
        out.FillRect(f.x0, f.yCap, width, f.heightPx(), PackEmptyItem);
    // The filled parts go over the empty area and the lines come last; another order would paint
    // over them.
    for (int32_t k = 0; k < f.shown; ++k) {
        const TBinList &bin = m.bins[std::size_t(f.first + k)];
        // Capacity minus room is the filled part only while the bins were packed at the present
        // m.capacity; ApplyPacking leaves the bin view when an item does not fit a new one.
        const int32_t h = ScaledHeight(int64_t(m.capacity) - bin.room, f, m.capacity);
        const int32_t x = f.x0 + k * f.p;
        if (tex) {
            out.OutlineRect(x, f.yBase - h, f.p, h);
            out.ShadeRect(x, f.yBase - h, f.p, h);
        } else {
            out.FillRect(x, f.yBase - h, f.p, h, PackFilledItem);
        }
    }
    const auto line = [&out](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        out.Line(x0, y0, x1, y1, PackLinePalette, PackLineWidth);
    };
    for (int32_t k = 0; k < f.shown; ++k) {
        const int32_t x = f.x0 + k * f.p;
        if (k > 0)
            line(x, f.yCap, x, f.yBase);
        int64_t running = 0;
        for (int16_t s : m.bins[std::size_t(f.first + k)].items) {
            running += s;
            // Scaling the running total instead of each size keeps rounding from adding up: three
            // items of 1 in capacity 3 over 100 rows end at 33, 66 and 100.
            const int32_t y = f.yBase - ScaledHeight(running, f, m.capacity);
            line(x, y, x + f.p, y);
        }
    }
    line(f.x0, f.yCap, f.x0, f.yBase);
    line(f.x0, f.yBase, f.x0 + width, f.yBase);
    line(f.x0 + width, f.yBase, f.x0 + width, f.yCap);
    line(f.x0 + width, f.yCap, f.x0, f.yCap);
    DrawTexts(LoadString(BinsCaptionId) + QStringLiteral(": ") + QString::number(m.binsUsed()), m.binsUsed(), m, view,
              measures, f, out);
}

void DrawPackView(const TPackModel &m, const ViewMapping &view, const TPackMeasures &measures, TPackCanvas &out)
{
    if (m.view == PackView::Bins && m.lastBin >= 0)
        DrawBins(m, view, measures, out);
    else
        DrawItems(m, view, measures, out);
}

// ---------------------------------------------------------------- recording canvas

void TRecordingPackCanvas::FillRect(int32_t x, int32_t y, int32_t w, int32_t h, int colourItem)
{
    // The values follow the field order of Call, so a change to that struct must be matched in
    // each recording routine.
    calls.push_back({Op::Fill, x, y, w, h, colourItem, 0, {}, 0, 0, 0});
}

void TRecordingPackCanvas::OutlineRect(int32_t x, int32_t y, int32_t w, int32_t h)
{
    calls.push_back({Op::Outline, x, y, w, h, 0, 0, {}, 0, 0, 0});
}

void TRecordingPackCanvas::ShadeRect(int32_t x, int32_t y, int32_t w, int32_t h)
{
    calls.push_back({Op::Shade, x, y, w, h, 0, 0, {}, 0, 0, 0});
}

void TRecordingPackCanvas::Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int paletteIndex, int width)
{
    calls.push_back({Op::Line, x0, y0, x1, y1, paletteIndex, width, {}, 0, 0, 0});
}

void TRecordingPackCanvas::Text(const QString &text, int32_t x, int32_t y, int hAlign, int vAlign, int colourItem,
                                int fontSlot)
{
    calls.push_back({Op::Text, x, y, 0, 0, colourItem, 0, text, hAlign, vAlign, fontSlot});
}

std::vector<TRecordingPackCanvas::Call> TRecordingPackCanvas::of(Op op) const
{
    std::vector<Call> out;
    // The copies keep the order in which the calls were made.
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(out), [op](const Call &c) { return c.op == op; });
    return out;
}

}  // namespace kest
