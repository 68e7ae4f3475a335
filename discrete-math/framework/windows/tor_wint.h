#pragma once
// TTORWint: the plot window with free texts. Texts are placed and edited with the text tool, dragged
// with the mouse, shown or hidden, deleted, stored by the documents that keep them and drawn into every
// output (screen, printer, and the export formats through their writers).
//
// A drag is event-driven: DragText (or a picture's drag) starts it on a press, the outline follows the
// mouse over the picture, the release completes it, or cancels it outside the client area.

#include "framework/text_items.h"
#include "framework/windows/grid_win.h"

#include <QPoint>
#include <QSize>

#include <functional>
#include <vector>

class QListWidget;

namespace kest {

namespace Cmd {
inline constexpr int DeleteTexts = 113;
inline constexpr int ShowHideTexts = 360;
} // namespace Cmd

inline constexpr int LinkTableSize = 4000;

class TTORWint : public TGridWin {
    Q_OBJECT
public:
    TTORWint(QWidget *owner, const QString &caption);
    ~TTORWint() override;

    // --- operations the topics override ---
    // Fills the dialog's list with the linkable objects, their ids into the link table in the same
    // order, and selects the current link's line. Nothing here.
    virtual void FillLinkList(QListWidget &list, int32_t link);
    virtual void RescaleTexts(TRealPoint newHalf, TRealPoint oldHalf);
    // Anchor of object n and whether it is shown: (0, 0) and shown unless a topic knows better.
    virtual TRealPoint LinkAnchor(int32_t n);
    virtual bool IsLinkVisible(int32_t n);

    // View changes keep frame-linked texts at their place in the window.
    void PreviousView() override;
    void SetViewCentre(TRealPoint centre, long double halfWidth) override;
    void SetViewBox(long double cx, long double cy, long double hw, long double hh, bool box) override;
    void ResetGrid() override;
    void Destroy() override;
    bool executeCommand(int id) override;
    CommandState commandState(int id) override;

    // --- drawing ---
    // The framework's callers pass the window's list, false and colour item 0's palette index.
    void DrawTextItems(QPainter &painter, TTextList &list, bool forceTransparent, int backgroundIndex);
    void DrawTextItems(QPainter &painter) { DrawTextItems(painter, texts, false, colorItems[0].index); }
    // Each text as "\put {$text$} at x y" (escaped), at the centre of its box.
    void WriteTextsTeX();

    // --- editing ---
    // The first visible text of the list under a device point: its index, grab offset and pixel size.
    int HitTestText(QPoint p, TTextList &list, QPoint &grab, QSize &size);
    // The text tool's click: edits the text under the point, or makes a new one.
    void EditTextAt(QPoint p);
    void DeleteTexts();
    void CmDeleteTexts();
    void CmShowHideTexts();
    void ToggleTextsVisible();
    void RepositionFrameTexts();

    // --- dragging ---
    // Starts dragging the visible text under p; false when there is none.
    bool DragText(QPoint p, TTextList &list);
    // Starts an outline drag (corner = point - grab) that calls done with the new corner when the left
    // button is released inside the client area; nothing happens on a release outside.
    void DragOutline(QPoint p, QPoint grab, QSize size, int32_t angle, std::function<void(QPoint)> done);
    bool dragging() const { return drag_.active; }
    // The outline's corners while dragging (4 points).
    std::vector<QPoint> dragOutline() const;
    // Mouse events of the client: true when a drag used them.
    bool DragMove(QPoint p);
    bool DragRelease(QPoint p);

    // --- file blocks (on the open document file) ---
    // The list read: nothing when the block is damaged.
    std::optional<TTextList> ReadTextList(bool keepFlags);
    bool WriteTextList(const TTextList &list);

    // The anchor of a link: the view centre (frame), LinkAnchor (objects), (0, 0) (figure).
    TRealPoint TextAnchor(int32_t link);

    TTextList texts;
    // Searched by the text tool (its texts are edited read-only); nothing fills it.
    TTextList secondTexts;
    bool linkListAvailable = false;
    std::vector<int32_t> linkTable;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Runs a view change with the half sizes kept, then rescales the texts.
    template <typename Change>
    void keepingTexts(Change change);
    TTextItem InitTextItem(QPoint p) const;

    struct DragState {
        bool active = false;
        QPoint grab;
        QSize size;
        int32_t angle = 0;
        QPoint corner;
        QPoint start;
        std::function<void(QPoint)> done;
    } drag_;
    QWidget *overlay_ = nullptr;
};

} // namespace kest
