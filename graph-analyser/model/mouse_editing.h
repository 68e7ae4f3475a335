#pragma once
// Mouse editing of the graph document (TAllGraf::HandleMouse, graph_document_mouse.cpp): the events
// the window sends, what a call asks of the window afterwards, and the window services it uses.

#include <QPoint>
#include <QString>
#include <QStringList>

namespace tavmap {

// The window's mouse messages and two commands, by their historic codes (3 and 5 are not sent; a
// code without a case only asks for a render).
enum class MouseEvent : int {
    LeftPress = 0,
    LeftRelease = 1,
    Move = 2,
    RightPressConstructor = 4, // also the pop-up command that draws an arc
    DeleteObject = 6,          // the delete-object command (menu, Del)
    RightPressPathSearch = 7,
};

enum class MousePopup { None, PathMenu, FreeSpaceMenu };

// What the window does after a call: render the document into its picture and show it when
// `render`; then draw AboutProgramLines() over it when `aboutProgram`; then open the pop-up at the
// screen position of `popupAt` (drawing-area pixels) minus 4 px in x and y.
struct MouseOutcome {
    bool render = false;
    bool aboutProgram = false;
    MousePopup popup = MousePopup::None;
    QPoint popupAt;
};

// The main window's side of mouse editing.
class MouseHost {
public:
    virtual ~MouseHost() = default;

    virtual bool IsAddingText() const = 0;
    virtual void EndAddText() = 0;
    // Scroll bar positions. SetScroll clamps to the bar's range, stores the position as the
    // document's ScrollX/ScrollY and repaints.
    virtual int GetScrollX() const = 0;
    virtual int GetScrollY() const = 0;
    virtual void SetScrollX(int x) = 0;
    virtual void SetScrollY(int y) = 0;
    // Bar maxima from the document's extent minus the visible size.
    virtual void UpdateScrollBars() = 0;
    // Snapshot of the document into the undo history, then the menus recomputed.
    virtual void SaveUndoState() = 0;
    // The caption label of the adjacency-matrix window (the grid itself: DocumentHost::RefreshMatrix).
    virtual void SetMatrixCaption(const QString &text) = 0;
};

// Weight of an arc drawn in map mode: the centres' distance / 10 x the map scale, rounded (halves
// to even) and kept in 1..kMaxWeight, for any scale (0 and negative included).
int MapWeight(double distance, int zoomMap);

// A label with this text shows the program's developer information over the picture.
inline constexpr char kAboutProgramText[] = "AboutProgramPlease";
inline constexpr int kAboutProgramLineStep = 16; // lines at y = 0, 16, ... from the left edge
QStringList AboutProgramLines();

} // namespace tavmap
