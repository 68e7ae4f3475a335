// Picture copies with their 25 ms throttle, scrolling, and the mouse events of the drawing area.
#include "ui/main_window.h"

#include "model/encoding.h"
#include "model/graph_limits.h"
#include "model/translation.h"
#include "ui/drawing_area.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace tavmap {

// ---- picture copies

void TForm1::SetClock(PaintClock *clock)
{
    // Null goes back to the built-in clock. A supplied clock is only pointed to, so it must
    // outlive its use here.
    clock_ = clock ? clock : &systemClock_;
}

// Due at once if nothing was copied yet. The comparison is strict: with 25 ms and a copy at 1000,
// 1025 is still too early and 1026 is due.
bool TForm1::IsRepaintDue() const
{
    return !painted_ || clock_->NowMs() - lastPaintTick_ > kRepaintIntervalMs;
}

void TForm1::MarkPainted()
{
    lastPaintTick_ = clock_->NowMs();
    painted_ = true;
}

// Keeps the newest picture and its scroll position, then copies at once or starts the timer. While
// the timer runs, later pictures just replace newest_, so one delayed copy shows the last state.
void TForm1::PaintBitmap(const QImage &picture, bool forced)
{
    newest_ = picture;
    newestSource_ = doc_ ? QPoint(doc_->ScrollX, doc_->ScrollY) : QPoint();
    if (!forced && !IsRepaintDue()) {
        // Too soon after the last copy: show the newest picture once the interval is over, so a
        // final state (a release, a new vertex) never waits for the next mouse move.
        if (!deferredCopy_.isActive()) {
            // Aims at the first due moment: a copy at 1000 and a call at 1010 give 25 + 1 - 10 =
            // 16, thus 1026. The clamp keeps the timer valid should the clock have jumped.
            const qint64 wait = kRepaintIntervalMs + 1 - (clock_->NowMs() - lastPaintTick_);
            deferredCopy_.start(int(std::clamp<qint64>(wait, 1, kRepaintIntervalMs + 1)));
        }
        return;
    }
    // A copy still waiting would only repeat this one.
    deferredCopy_.stop();
    DeferredCopy();
}

void TForm1::DeferredCopy()
{
    drawing_->ShowPicture(newest_, newestSource_);
    MarkPainted();
}

void TForm1::FlushDeferredCopy()
{
    if (!deferredCopy_.isActive())
        return;
    deferredCopy_.stop();
    DeferredCopy();
}

void TForm1::ResizePicture()
{
    // Without a document the drawing area's size is used, and neither side falls below 1, so the
    // image is never null for lack of size. The old picture is kept at the top left and new space
    // is white.
    const QSize size(std::max(1, doc_ ? doc_->GetCanvasWidth() : GetDrawWidth()),
                     std::max(1, doc_ ? doc_->GetCanvasHeight() : GetDrawHeight()));
    if (picture_.size() == size)
        return;
    QImage resized(size, QImage::Format_RGB32);
    resized.fill(Qt::white);
    if (!picture_.isNull()) {
        QPainter painter(&resized);
        painter.drawImage(QPoint(0, 0), picture_);
    }
    // The painter's block has ended by now, so no painter is active on the image being moved.
    picture_ = std::move(resized);
}

// Draws into picture_ at its present size, so ResizePicture has to come first, and doc_ must
// exist.
void TForm1::RenderPicture()
{
    GraphPainter(*doc_, background_).Render(picture_, &canvas_);
    EndSlowDrawing();
}

// The flag lets repeated calls through harmlessly: the override cursor is restored once, not on
// each rendering.
void TForm1::EndSlowDrawing()
{
    if (!slowDrawing_)
        return;
    slowDrawing_ = false;
    QApplication::restoreOverrideCursor();
    update();
}

void TForm1::Repaint()
{
    if (!doc_)
        return;
    const int w = doc_->GetCanvasWidth();
    const int h = doc_->GetCanvasHeight();
    if (w <= 0 || h <= 0)
        return;
    ResizePicture();
    RenderPicture();
    PaintBitmap(picture_, false);
}

// ---- scrolling

int TForm1::GetScrollX() const
{
    return ScrollBar1->value();
}

int TForm1::GetScrollY() const
{
    return ScrollBar2->value();
}

void TForm1::SetScrollX(int x)
{
    // A position past the current limit is cut to it, so after the extent grows UpdateScrollBars
    // must run before scrolling further.
    ScrollBar1->setValue(std::clamp(x, 0, ScrollBar1->maximum()));
}

void TForm1::SetScrollY(int y)
{
    ScrollBar2->setValue(std::clamp(y, 0, ScrollBar2->maximum()));
}

void TForm1::UpdateScrollBars()
{
    if (!doc_)
        return;
    // The range is what does not fit: an extent of 1200 in a width of 800 gives 400, one of 500
    // gives 0. Lowering the maximum also makes Qt pull a larger scroll value back.
    const int maxX = std::max(0, doc_->GetExtentX() - GetDrawWidth());
    const int maxY = std::max(0, doc_->GetExtentY() - GetDrawHeight());
    ScrollBar1->setMaximum(maxX);
    ScrollBar2->setMaximum(maxY);
    ScrollBar1->setPageStep(std::max(1, GetDrawWidth()));
    ScrollBar2->setPageStep(std::max(1, GetDrawHeight()));
    // A bar once needed stays usable.
    if (maxX > 0)
        ScrollBar1->setEnabled(true);
    if (maxY > 0)
        ScrollBar2->setEnabled(true);
}

// ---- add-text mode

void TForm1::BeginAddText()
{
    addingText_ = true;
    drawing_->setCursor(Qt::CrossCursor);
}

void TForm1::EndAddText()
{
    addingText_ = false;
    drawing_->unsetCursor();
}

// ---- mouse routing

bool TForm1::InsideCanvas(QPoint window) const
{
    if (!doc_)
        return false;
    const int left = GetDrawLeft();
    const int top = GetDrawTop();
    // All four edges count as inside, including the position exactly one canvas width or height
    // from the origin.
    return window.x() >= left && window.x() <= left + doc_->GetCanvasWidth() && window.y() >= top
        && window.y() <= top + doc_->GetCanvasHeight();
}

// Lets the document handle the event and renders into picture_ if it asks for that. Nothing is
// copied to the screen: the result tells the caller whether to call PaintBitmap.
bool TForm1::SendMouse(QPoint area, MouseEvent event)
{
    ResizePicture();
    const MouseOutcome outcome = doc_->HandleMouse(area.x(), area.y(), event, *this);
    if (outcome.render) {
        RenderPicture();
        if (outcome.aboutProgram)
            DrawTextLines(picture_, AboutProgramLines(), kAboutProgramLineStep);
    }
    QMenu *popup = outcome.popup == MousePopup::PathMenu        ? PopupMenu1
                 : outcome.popup == MousePopup::FreeSpaceMenu ? PopupFreeSpace
                                                              : nullptr;
    if (popup) {
        lastPopup_ = popup;
        // Stored in window coordinates with the same 4 pixel shift as the menu, for N35Click. With
        // the area at (0, 60) and popupAt (104, 84) it becomes (100, 140).
        popupWindowPoint_ = GetDrawArea().topLeft() + outcome.popupAt - QPoint(4, 4);
        if (!popup->isEmpty())
            popup->popup(drawing_->mapToGlobal(outcome.popupAt) - QPoint(4, 4));
    }
    return outcome.render;
}

void TForm1::RouteMouseDown(QPoint window, Qt::MouseButton button)
{
    if (!doc_ || IsBusy())
        return;
    lastPopup_ = nullptr;
    // Recorded before the canvas test; N59Click repeats that test when it uses the point.
    lastClickPoint_ = window;
    if (!InsideCanvas(window))
        return;
    const QPoint area = window - GetDrawArea().topLeft();
    bool changed = true; // other buttons send nothing but still show the picture
    if (button == Qt::LeftButton)
        changed = SendMouse(area, MouseEvent::LeftPress);
    else if (button == Qt::RightButton)
        changed = SendMouse(area, doc_->MouseMode == 0 ? MouseEvent::RightPressConstructor
                                                       : MouseEvent::RightPressPathSearch);
    UpdateMenus();
    if (changed)
        PaintBitmap(picture_, false);
}

void TForm1::RouteMouseMove(QPoint window)
{
    // Moves within the repaint interval are dropped before the document sees them, not queued; the
    // next one carries the current position anyway.
    if (!IsRepaintDue() || !doc_ || IsBusy())
        return;
    if (!InsideCanvas(window)) {
        // Leaving the canvas ends a drag, because RouteMouseUp ignores a release out there and the
        // vertex would otherwise stay grabbed.
        doc_->Grabbed = 0;
        doc_->ButtonDown = 0;
        return;
    }
    if (SendMouse(window - GetDrawArea().topLeft(), MouseEvent::Move)) {
        PaintBitmap(picture_, false);
        MarkPainted();
    }
}

void TForm1::RouteMouseUp(QPoint window, Qt::MouseButton)
{
    if (!doc_ || IsBusy() || !InsideCanvas(window))
        return;
    // The button is not looked at: any release inside the canvas is sent as LeftRelease.
    if (SendMouse(window - GetDrawArea().topLeft(), MouseEvent::LeftRelease))
        PaintBitmap(picture_, false);
}

void TForm1::FormDblClick(QPoint window)
{
    if (!ReadyToEdit())
        return;
    if (doc_->VertexCount >= kMaxVertices) {
        Ui().ShowError(TranslateKey("Version_not_support_count"));
        return;
    }
    ResizePicture();
    QString name;
    if (doc_->HasManualTitles())
        name = EnteredText(
            Ui().InputBox(TranslateKey("Name_graf"), TranslateKey("Enter_name_graf"), QStringLiteral("A")));
    SaveUndoState();
    // Window coordinates become graph coordinates by removing the area's origin and adding the
    // scroll: a click at (300, 200), origin (0, 60) and scroll (50, 0) give (350, 140).
    const QPoint at = window - GetDrawArea().topLeft() + QPoint(GetScrollX(), GetScrollY());
    // Kept where graph files accept a centre, as dragged vertices are.
    const int r = doc_->GetPointSize();
    doc_->AddVertex(std::min(at.x(), kMaxCoordinate - r), std::min(at.y(), kMaxCoordinate - r), name,
                    doc_->FindFreeTitleSlot(), r);
    RenderPicture();
    PaintBitmap(picture_, false);
    MatrixRefresh();
}

} // namespace tavmap
