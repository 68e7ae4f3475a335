// TTORWint: free texts drawn, written to the export formats, hit, edited, dragged, shown or hidden,
// deleted and kept in the document's file.

#include "framework/windows/tor_wint.h"

#include "framework/binary_io.h"
#include "framework/string_table.h"
#include "framework/text_helpers.h"
#include "framework/windows/text_dialogs.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace kest {

namespace {

// Paints the outline of a drag over the picture.
class DragOverlay : public QWidget {
public:
    // Holds no drag state of its own: every repaint asks the window for the current outline, so
    // moving the outline takes no more than an update(). It is a child of the plot client and
    // stays hidden until DragOutline shows it.
    DragOverlay(QWidget *client, TTORWint &window) : QWidget(client), window_(window)
    {
        // The overlay lies on top of the client during a drag. Without this attribute it would
        // take the mouse moves and the release itself, and the window's event filter on the client
        // would not see them.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const std::vector<QPoint> outline = window_.dragOutline();
        if (outline.empty())
            return;
        QPainter painter(this);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolygon(outline.data(), int(outline.size()));
    }

private:
    TTORWint &window_;
};

} // namespace

// The filter on the plot client feeds DragMove and DragRelease. Mouse tracking makes move events
// arrive even while no button is held.
TTORWint::TTORWint(QWidget *owner, const QString &caption) : TGridWin(owner, caption), linkTable(LinkTableSize, 0)
{
    overlay_ = new DragOverlay(plotClient(), *this);
    plotClient()->installEventFilter(this);
    plotClient()->setMouseTracking(true);
}

TTORWint::~TTORWint() = default;

// ---------------------------------------------------------------- overridable operations

void TTORWint::FillLinkList(QListWidget &, int32_t) {}

void TTORWint::RescaleTexts(TRealPoint newHalf, TRealPoint oldHalf)
{
    // The namespace has to be written out: inside the class the plain name finds this two-argument
    // member, which hides the free function that does the work.
    kest::RescaleTexts(texts, newHalf, oldHalf);
}

TRealPoint TTORWint::LinkAnchor(int32_t)
{
    return {0, 0};
}

bool TTORWint::IsLinkVisible(int32_t)
{
    return true;
}

TRealPoint TTORWint::TextAnchor(int32_t link)
{
    if (link == LinkFrame)
        return view.viewCentre;
    if (link >= 0)
        return LinkAnchor(link);
    return {0, 0};
}

// The half size is copied first because the change overwrites it in the view. The closing call is
// virtual, so a topic's own RescaleTexts runs after each of the view changes below.
template <typename Change>
void TTORWint::keepingTexts(Change change)
{
    const TRealPoint kept = view.halfSize;
    change();
    RescaleTexts(view.halfSize, kept);
}

void TTORWint::PreviousView()
{
    keepingTexts([this] { TGridWin::PreviousView(); });
}

void TTORWint::SetViewCentre(TRealPoint centre, long double halfWidth)
{
    keepingTexts([&] { TGridWin::SetViewCentre(centre, halfWidth); });
}

void TTORWint::SetViewBox(long double cx, long double cy, long double hw, long double hh, bool box)
{
    keepingTexts([&] { TGridWin::SetViewBox(cx, cy, hw, hh, box); });
}

void TTORWint::ResetGrid()
{
    keepingTexts([this] { TGridWin::ResetGrid(); });
}

void TTORWint::Destroy()
{
    if (isDestroyed())
        return;
    // Resetting the drag first drops its callback, which still points at a text list and holds an
    // index into it.
    drag_ = {};
    texts.clear();
    secondTexts.clear();
    TGridWin::Destroy();
}

bool TTORWint::executeCommand(int id)
{
    switch (id) {
    case Cmd::DeleteTexts:
        CmDeleteTexts();
        return true;
    case Cmd::ShowHideTexts:
        CmShowHideTexts();
        return true;
    default:
        return TGridWin::executeCommand(id);
    }
}

CommandState TTORWint::commandState(int id)
{
    switch (id) {
    case Cmd::DeleteTexts:
    case Cmd::ShowHideTexts:
        return {!texts.empty(), false};
    default:
        return TGridWin::commandState(id);
    }
}

// ---------------------------------------------------------------- drawing

void TTORWint::DrawTextItems(QPainter &painter, TTextList &list, bool forceTransparent, int backgroundIndex)
{
    // PicTeX output is written by its own routine in world coordinates, so nothing below, neither
    // font, pixel position nor painter, takes part in it.
    if (TeXWriter()) {
        WriteTextsTeX();
        return;
    }
    const QColor background = PaletteColor(backgroundIndex);
    const bool scaled = view.scaledOutput;
    TSVGWriter *svg = SVGWriter();
    TEPSWriter *eps = EPSWriter();
    painter.save();
    painter.setPen(Qt::NoPen);
    if (printWithBackground || !scaled)
        painter.setBackground(background);
    for (TTextItem &item : list) {
        const QColor colour = printingInBlack() ? QColor(Qt::black) : ToQColor(item.colour);
        // Scaled output without a printed background gets no box behind any text, whatever the
        // item says. The same flag decides both the box passed to the SVG or EPS writer and the
        // painter's background mode.
        const bool transparent = (scaled && !printWithBackground) || forceTransparent || item.transparent;
        const int points = std::abs(TextPointSize(item));
        TLogFont logFont = item.font;
        // The height is negative, which in a LOGFONT means character height rather than cell
        // height. Printing uses the device resolution: 12 points at 600 dpi give 12 * 600 / 72 =
        // 100, so -100. Scaled output takes 1.33 * 72 pixels per inch times the scale: at scale 1
        // that is 95.76, rounded to 96, and 12 points give -16. On the screen the stored height
        // stays as it is.
        if (printing)
            logFont.height = -MulDiv(points, devicePixelsPerInchY, 72);
        else if (scaled)
            logFont.height = -MulDiv(points, int32_t(1.33L * 72 * view.outputScale + 0.5L), 72);
        const QFont font = FontFromLogFont(logFont, points);
        const QFontMetrics metrics(font, painter.device());
        const TRealPoint anchor = TextAnchor(item.link);
        // Converts the stored item itself, not a copy, until TextToRelative at the end of the loop
        // undoes it with the same anchor. Leaving the loop body early in between would keep
        // absolute coordinates in the list.
        TextToAbsolute(item, anchor);
        const int32_t cx = metrics.horizontalAdvance(item.text);
        const int32_t cy = metrics.height();
        int32_t px, py;
        // The printer's font rarely measures exactly what the stored box does, so the printed text
        // is centred on the box: with the centre at pixel 200 and a width of 160 it starts at 120.
        // Other outputs start at the top left corner, which is x0 and y1 because world y grows
        // upwards.
        if (printing) {
            px = view.WorldXToPixel((item.x0 + item.x1) / 2) - cx / 2;
            py = view.WorldYToPixel((item.y0 + item.y1) / 2) - cy / 2;
        } else {
            px = view.WorldXToPixel(item.x0);
            py = view.WorldYToPixel(item.y1);
        }
        // A text disappears with its object only when both hold: the object is hidden and the item
        // is marked to hide with it.
        const bool shown = IsLinkVisible(item.link) || !IsHiddenWithLink(item);
        // A text whose corner lies left of or above the output is left out whole, not clipped. Its
        // box is still brought up to date below.
        if (px >= 0 && py >= 0 && item.visible && shown) {
            const std::optional<ColorRef> box =
                transparent ? std::nullopt : std::optional<ColorRef>(FromQColor(background));
            TTextFont writerFont;
            writerFont.face = item.font.face();
            writerFont.pointSize = points;
            writerFont.weight = item.font.weight > 0 ? item.font.weight : 400;
            writerFont.italic = item.font.italic != 0;
            writerFont.escapement = item.font.escapement;
            const TTextLayout layout = TextLayout(px, py, cx, cy, item.font.escapement, 1, -1);
            if (svg)
                svg->Text(layout, item.text, FromQColor(colour), writerFont, box);
            else if (eps)
                eps->Text(layout, item.text, FromQColor(colour), writerFont, box);
            painter.save();
            painter.setFont(font);
            painter.setPen(colour);
            painter.setBackgroundMode(transparent ? Qt::TransparentMode : Qt::OpaqueMode);
            painter.setBackground(background);
            painter.translate(px, py);
            // Escapement is in tenths of a degree counterclockwise, while QPainter turns clockwise
            // for positive angles: 900 becomes -90, text running upwards. The translation comes
            // first so that the turn is about the text's top left corner.
            painter.rotate(-item.font.escapement / 10.0);
            painter.drawText(QRect(0, 0, cx, cy), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, item.text);
            painter.restore();
        }
        // The box follows the font just measured: the top left corner stays and the right and
        // lower edges move. Printing must not do this, because it centres on the stored box, and a
        // box resized to printer metrics would shift that centre on the next print.
        if (!printing && !eps) {
            item.x1 = view.PixelToWorldX(px + cx);
            item.y0 = view.PixelToWorldY(py + cy);
        }
        TextToRelative(item, anchor);
    }
    painter.restore();
}

void TTORWint::WriteTextsTeX()
{
    TPicTeXWriter *tex = TeXWriter();
    if (!tex)
        return;
    for (TTextItem &item : texts) {
        const TRealPoint anchor = TextAnchor(item.link);
        TextToAbsolute(item, anchor);
        tex->PutText(item.text, QString(), {(item.x0 + item.x1) / 2, (item.y0 + item.y1) / 2}, true);
        TextToRelative(item, anchor);
    }
}

// ---------------------------------------------------------------- editing

int TTORWint::HitTestText(QPoint p, TTextList &list, QPoint &grab, QSize &size)
{
    // The scan runs in drawing order, so where two texts overlap the earlier one is found,
    // although the later one is painted over it.
    for (int i = 0; i < int(list.size()); ++i) {
        TTextItem &item = list[std::size_t(i)];
        if (!item.visible)
            continue;
        const TRealPoint anchor = TextAnchor(item.link);
        TextToAbsolute(item, anchor);
        // Measured from the top left corner (x0, y1). Handed back as the grab offset, it lets
        // DragOutline recover the corner as point minus grab.
        const QPoint offset(p.x() - view.WorldXToPixel(item.x0), p.y() - view.WorldYToPixel(item.y1));
        // At extreme zoom the pixel size can exceed int32_t, and converting such a value is
        // undefined. The clamp to 1e9 keeps the cast in range.
        const auto w = int32_t(std::clamp<long double>((item.x1 - item.x0) * view.pixelsPerUnit.x, -1e9L, 1e9L));
        const auto h = int32_t(std::clamp<long double>((item.y1 - item.y0) * view.pixelsPerUnit.y, -1e9L, 1e9L));
        const bool hit = TextBoxContains(offset.x(), offset.y(), w, h, item.font.escapement);
        // Undone before the hit is acted on, so the early return also leaves the item relative to
        // its anchor.
        TextToRelative(item, anchor);
        if (hit) {
            grab = offset;
            size = QSize(w, h);
            return i;
        }
    }
    return -1;
}

TTextItem TTORWint::InitTextItem(QPoint p) const
{
    TTextItem item;
    // The slot indexes both the font and the point size arrays, so an out-of-range setting is
    // pulled to the nearest valid slot.
    const std::size_t slot = std::size_t(std::clamp(textFontSlot, 0, FontSlotCount - 1));
    item.font = fonts.font[slot];
    item.colour = FromQColor(PaletteColor(0));
    item.number = 0;
    item.link = LinkFigure;
    item.reserved = -1;
    // A new text starts as an empty box at the click; the next screen drawing gives it its width
    // and height.
    item.x0 = item.x1 = view.PixelToWorldX(p.x());
    item.y0 = item.y1 = view.PixelToWorldY(p.y());
    SetTextPointSize(item, 10 * fonts.pointSize[slot]);
    SetHideWithLink(item, false);
    // The first text of a window starts transparent, as the texts that follow it do by default.
    item.transparent = true;
    return item;
}

// Works on a copy, so cancelling the dialog changes nothing. The window's own texts are searched
// before the read-only second list. After OK, a non-empty text updates the hit or is appended, and
// an empty one deletes the hit unless it is read-only.
void TTORWint::EditTextAt(QPoint p)
{
    TTextItem edited = InitTextItem(p);
    QPoint grab;
    QSize size;
    TTextList *hitList = &texts;
    int hit = HitTestText(p, texts, grab, size);
    bool readOnly = false;
    if (hit < 0) {
        hit = HitTestText(p, secondTexts, grab, size);
        if (hit >= 0) {
            hitList = &secondTexts;
            readOnly = true;
        }
    }
    // With no text under the point, an existing one serves as the model: the new text takes over
    // its wording, font, colour and link, but keeps the clicked position and gets the model's
    // number plus one.
    const int model = hit >= 0 ? hit : LastTextItem(texts, true);
    if (model >= 0) {
        const TTextItem &m = hit >= 0 ? (*hitList)[std::size_t(hit)] : texts[std::size_t(model)];
        edited.transparent = m.transparent;
        edited.text = m.text;
        edited.colour = m.colour;
        edited.font = m.font;
        edited.sizeCode = m.sizeCode;
        edited.link = m.link;
        if (hit >= 0) {
            edited.x0 = m.x0;
            edited.x1 = m.x1;
            edited.y0 = m.y0;
            edited.y1 = m.y1;
            // The copy stays in absolute coordinates while the dialog is open, because the link
            // may be changed there. It is made relative afterwards with the anchor of the link
            // then chosen, so relinking does not move the text.
            TextToAbsolute(edited, TextAnchor(edited.link));
        } else {
            edited.number = int16_t(m.number + 1);
        }
    }
    TTextDlg dialog(*this, edited, readOnly);
    if (dialog.execute() != IdOk)
        return;
    if (!edited.text.isEmpty()) {
        TextToRelative(edited, TextAnchor(edited.link));
        // Fields are copied one by one, so the target keeps its number, and a read-only text keeps
        // its wording while its format and position can change.
        if (hit >= 0) {
            TTextItem &target = (*hitList)[std::size_t(hit)];
            target.transparent = edited.transparent;
            target.colour = edited.colour;
            target.font = edited.font;
            target.sizeCode = edited.sizeCode;
            target.link = edited.link;
            target.x0 = edited.x0;
            target.x1 = edited.x1;
            target.y0 = edited.y0;
            target.y1 = edited.y1;
            target.visible = edited.visible;
            if (!readOnly)
                target.text = edited.text;
        } else {
            texts.push_back(edited);
        }
    } else if (hit >= 0 && !readOnly) {
        DeleteTextItem(texts, hit);
    }
    setModified(true);
    InvalidateBackBuffer(0);
    plotClient()->update();
}

void TTORWint::DeleteTexts()
{
    texts.clear();
}

// Confirmation, the modified mark and the redraw belong to the command; DeleteTexts by itself only
// empties the list.
void TTORWint::CmDeleteTexts()
{
    if (MessageDialog(LoadString(2), LoadString(69), 1) != IdYes)
        return;
    DeleteTexts();
    setModified(true);
    InvalidateBackBuffer(0);
    plotClient()->update();
}

void TTORWint::CmShowHideTexts()
{
    ToggleTextsVisible();
    RepositionFrameTexts();
}

void TTORWint::ToggleTextsVisible()
{
    if (texts.empty())
        return;
    // The first text decides for all: with visible, hidden, visible the whole list is hidden, and
    // the next call shows all three.
    const bool on = !texts.front().visible;
    for (TTextItem &item : texts)
        item.visible = on;
    InvalidateBackBuffer(0);
    plotClient()->update();
}

void TTORWint::RepositionFrameTexts()
{
    kest::RepositionFrameTexts(texts, view.worldWindow, view.viewCentre, view.halfSize);
}

// ---------------------------------------------------------------- dragging

bool TTORWint::DragText(QPoint p, TTextList &list)
{
    QPoint grab;
    QSize size;
    const int hit = HitTestText(p, list, grab, size);
    if (hit < 0)
        return false;
    TTextList *where = &list;
    // The callback runs at the release, long after this method has returned. It therefore keeps
    // the list's address and an index instead of a reference to the item, and checks the index
    // again in case the list has shrunk. The list itself must outlive the drag.
    DragOutline(p, grab, size, list[std::size_t(hit)].font.escapement, [this, where, hit](QPoint corner) {
        if (hit >= int(where->size()))
            return;
        TTextItem &item = (*where)[std::size_t(hit)];
        const TRealPoint anchor = TextAnchor(item.link);
        TextToAbsolute(item, anchor);
        // Only the top left corner is set; the next screen drawing derives x1 and y0 from it and
        // the font's metrics.
        item.x0 = view.PixelToWorldX(corner.x());
        item.y1 = view.PixelToWorldY(corner.y());
        TextToRelative(item, anchor);
        setModified(true);
        InvalidateBackBuffer(0);
        plotClient()->update();
    });
    setModified(true);
    return true;
}

void TTORWint::DragOutline(QPoint p, QPoint grab, QSize size, int32_t angle, std::function<void(QPoint)> done)
{
    drag_.active = true;
    drag_.grab = grab;
    drag_.size = size;
    drag_.angle = angle;
    // A press at (120, 80) with grab (20, 10) puts the corner at (100, 70). It is kept apart from
    // the moving corner as the place to fall back to.
    drag_.start = p - grab;
    drag_.corner = drag_.start;
    drag_.done = std::move(done);
    // Sized anew for each drag, since the client may have been resized while the overlay was
    // hidden.
    overlay_->setGeometry(plotClient()->rect());
    overlay_->show();
    overlay_->raise();
    overlay_->update();
}

std::vector<QPoint> TTORWint::dragOutline() const
{
    if (!drag_.active)
        return {};
    const QPoint c = drag_.corner;
    // u runs along the text and v down its height. Without an angle, a box of 80 by 20 at (100,
    // 70) gives (100, 70), (180, 70), (180, 90), (100, 90).
    int32_t ux = drag_.size.width(), uy = 0, vx = 0, vy = drag_.size.height();
    if (drag_.angle != 0)
        TextBoxSides(drag_.size.width(), drag_.size.height(), drag_.angle, ux, uy, vx, vy);
    return {c, c + QPoint(ux, uy), c + QPoint(ux + vx, uy + vy), c + QPoint(vx, vy)};
}

bool TTORWint::DragMove(QPoint p)
{
    if (!drag_.active)
        return false;
    drag_.corner = p - drag_.grab;
    overlay_->update();
    return true;
}

bool TTORWint::DragRelease(QPoint p)
{
    if (!drag_.active)
        return false;
    QPoint c = p - drag_.grab;
    // The corner is tested, not the mouse position: a release at (10, 40) with grab (20, 10) gives
    // corner (-10, 30), which counts as outside. Falling back to the start makes the move count as
    // none, so the callback is not run.
    if (c.x() < 0 || c.x() > clientWidth || c.y() < 0 || c.y() > clientHeight)
        c = drag_.start;
    const bool moved = c != drag_.start;
    // The callback is taken out and the state cleared before it is called, so dragging() is
    // already false while it runs and it could start another drag.
    std::function<void(QPoint)> done = std::move(drag_.done);
    drag_ = {};
    overlay_->hide();
    if (moved && done)
        done(c);
    plotClient()->update();
    return true;
}

bool TTORWint::eventFilter(QObject *watched, QEvent *event)
{
    // Moves and the left release are consumed during a drag and go no further. Other events,
    // including releases of other buttons, take the normal path.
    if (watched == plotClient() && drag_.active) {
        if (event->type() == QEvent::MouseMove)
            return DragMove(static_cast<QMouseEvent *>(event)->position().toPoint());
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            return DragRelease(static_cast<QMouseEvent *>(event)->position().toPoint());
    }
    return TGridWin::eventFilter(watched, event);
}

// ---------------------------------------------------------------- file blocks

std::optional<TTextList> TTORWint::ReadTextList(bool keepFlags)
{
    // No open document gives the same empty result as a damaged block, so the caller cannot tell
    // the two apart.
    if (!docFile())
        return std::nullopt;
    ByteReader in(*docFile());
    return kest::ReadTextList(in, keepFlags);
}

bool TTORWint::WriteTextList(const TTextList &list)
{
    if (!docFile())
        return false;
    ByteWriter out(*docFile());
    return kest::WriteTextList(out, list);
}

} // namespace kest
