#pragma once
// The network window's mouse editing without the window: the pick commands with their flags and
// picks, the clicks, double clicks, the rubber band, dragging a point, a selected group or a point
// label, and the pick flows of the procedure commands. The window hands in mouse events in drawing
// coordinates; each call edits the network through the model routines and answers with the steps the
// window carries out in order (status texts, beeps and messages, drawing, enabling). A step that
// needs an answer from the user or the window (a question, a dialog, whether an item is still
// enabled) is the last of its answer: the window resumes the machine with the answer.

#include "model/drawing_geometry.h"
#include "model/failure.h"
#include "model/network.h"
#include "model/network_ops.h"
#include "model/settings.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <QtCore/qnamespace.h>

#include <functional>
#include <vector>

namespace zelt {

// Indices of the pick-command flags. Flags 8, 18, 19 and 20 are never set; the paste flag does not
// count as an active command.
enum PickFlag : int {
    kPickAddPoint = 0,
    kPickAddEdge = 1,
    kPickDeletePoint = 2,
    kPickDeleteEdge = 3,
    kPickDeleteComponent = 4,
    kPickMovePoint = 5,
    kPickMoveComponent = 6,
    kPickSelectComponent = 7,
    kPickMerge = 9,
    kPickMaximalFlow = 10,
    kPickShortestPath = 11,
    kPickSalesman = 12,
    kPickAllShortestPaths = 13,
    kPickHamiltonianCycle = 14,
    kPickHamiltonianPath = 15,
    kPickKShortestPaths = 16,
    kPickMaxCapacityPath = 17,
    kPickPaste = 21,
};

inline bool IsProcedurePick(int flag) { return flag >= kPickMaximalFlow && flag <= kPickMaxCapacityPath; }

// How a procedure command gets its points before it runs.
enum class PickFlow {
    RunsAtOnce,    // no pick
    SinglePick,    // one click: the start point; the procedure runs on a repainted drawing
    Source,        // one click: the source, with the points it reaches (all shortest paths)
    SourceAndSink, // two clicks: source, then sink
};

// The colours answers are drawn in.
namespace AnswerColour {
inline constexpr Colour Red = 0x0000FF;
inline constexpr Colour Green = 0x008000;
inline constexpr Colour Blue = 0xFF0000;
inline constexpr Colour Silver = 0xC0C0C0;
} // namespace AnswerColour

inline const QString kBandPrompt = QStringLiteral("Выделите указателем мыши область окна, содержащую вершины");
inline const QString kPastePrompt = QStringLiteral("Выберите положение сети из буфера обмена");
inline const QString kMovePointPrompt = QStringLiteral("Перемещение вершины: Отметьте вершину ");
inline const QString kMoveComponentPrompt = QStringLiteral("Перемещение компоненты: Отметьте вершину ");
inline const QString kAddEdgeFirstPrompt = QStringLiteral("Добавление ребра: Отметьте первую вершину ребра");
inline const QString kDeleteEdgeFirstPrompt = QStringLiteral("Удаление ребра: Отметьте первую вершину ребра");
inline const QString kMergeFirstPrompt =
    QStringLiteral("Объединение двух вершин: Отметьте первую вершину (будет объединена со второй).");
inline const QString kReadyText = QStringLiteral("Готов");

// Texts of the procedure pick flows ("p" and "first" are point numbers).
QString NoPathsFromSourceText(int p);
QString PickSinkConfirmationText(int p);
QString NoPathToSinkText(int first, int p);
QString PickAnotherSinkText(int first);

// The label position code 0-7 (0 north, then counter-clockwise by 45 degrees) whose anchor around
// (pointX, pointY) at distance `radius` lies nearest to (x, y); ties keep the lower code.
int FindNearestLabelPosition(int pointX, int pointY, int radius, int x, int y);

// One thing for the window to do.
struct EditingStep {
    enum class Kind {
        Status,        // the status line shows `text` (empty clears it)
        Coordinates,   // the coordinate label shows `text`
        ToolTip,       // the drawing's hint becomes `text`
        ResetButton,   // the reset button is enabled
        UnsetCursor,   // the drawing's cursor goes back to the arrow
        CommandEnded,  // the window's part of ending a command (`reset`: cursor and reset button too)
        Beep,
        Message,       // a box of `kind` with `text` (an edit refused while busy: kProcedureBusyText)
        Repaint,       // the network changed: its geometry follows and the whole picture is painted again
        Update,        // only the view changed (selection marks, the rubber band, a dragged label)
        EnableItems,   // the menus and buttons enabled by the window's state
        Modified,      // the network is marked modified
        ShowLevel,     // the window shows `level` (entered or left decomposition)
        RunProcedure,  // the procedure of pick flag a runs on the network (its source and sink set)
        // Steps the machine waits on (always the last of an answer):
        Ask,           // a Yes/No question with `title` and `text`: Resume(yes)
        CheckEnabled,  // the menu item of pick flag a after EnableItems: Resume(enabled)
        PointDialog,   // the point dialog for point a: ApplyPointDialog on OK
        EdgeDialog,    // the edge dialog for a->b: ApplyEdgeDialog on OK
    };
    Kind kind = Kind::Status;
    int a = 0;
    int b = 0;
    bool reset = false;
    MessageKind messageKind = MessageKind::Information;
    QString title;
    QString text;
    GrafWithPtr *level = nullptr;

    bool operator==(const EditingStep &) const = default;
};

using EditingAnswer = std::vector<EditingStep>;

class EditingMachine {
public:
    EditingMachine() = default;

    // The network level shown (not owned); picks and drags start afresh on a new level.
    void setNetwork(GrafWithPtr *g) { net_ = g; }
    GrafWithPtr *network() const { return net_; }
    // What the editing follows, handed in by the window from its settings before each call: the
    // options (confirmations, hints, the current colour, new-element settings), the colours that are
    // never stored and the internal clipboard network that Paste places (not owned).
    void setOptions(const OptionType &options) { options_ = options; }
    void setUnstoredColours(const UnstoredColours &colours) { colours_ = colours; }
    void setClipboard(const GrafWithPtr *clipboard) { clipboard_ = clipboard; }
    // Text sizes in the drawing font, for finding a point label under the mouse.
    void setTextSizer(TextSizer sizer) { sizer_ = std::move(sizer); }

    // Mouse events. A release inside the drawing (`inside`) that does not end a double click is a click.
    EditingAnswer MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    EditingAnswer MouseMove(Qt::MouseButtons buttons, int x, int y);
    EditingAnswer MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y, bool inside);
    // A left double click at the last press; the press that follows it comes as MouseDown.
    EditingAnswer DoubleClick();

    // The answer to the last answer's waiting step (Ask, CheckEnabled).
    EditingAnswer Resume(bool yes);
    // The dialogs' results on OK.
    EditingAnswer ApplyPointDialog(int p, const tPointRecAttr &edited);
    EditingAnswer ApplyEdgeDialog(int from, int to, const TEdgeRecAttr &attributes,
                                  const TEdgeRecAttr *reverseAttributes);

    // Commands: the pick starters (PickFlag 0-9), a procedure pick with its prompt and flow, paste
    // placement, and ending the command (Clear: flags and selection; reset: also cursor and button).
    EditingAnswer StartPickCommand(int flag);
    EditingAnswer ArmProcedurePick(int flag, const QString &prompt, PickFlow flow = PickFlow::SourceAndSink,
                                   const QString &sourcePrompt = QString());
    EditingAnswer ArmPaste();
    EditingAnswer EndCommand(bool reset);
    // The selection: marks toggled off and every point unselected (ClearSelection), or just unselected.
    EditingAnswer ClearSelection();
    void ResetSelection();
    // Points strictly inside the network's selection rectangle become selected (added to the
    // selection with shift); the marks follow.
    EditingAnswer SelectPointsInFrame(bool shift);
    // The lowest point whose label contains (x, y) while point labels are shown; 0 for none.
    int FindPointLabelAt(int x, int y) const;

    bool IsCommandActive() const;

    // Alignment codes 21-28 of the window's commands on the selected points: align left, right, top
    // or bottom (21-24), space along X or Y (25, 26), place on the ellipse in the last selection
    // frame (28); 27 does nothing.
    EditingAnswer Align(int code);

    // Manual Petri-net simulation: the enabled transitions blink and a click fires one. It ends with
    // the command (EndCommand). The blink tick comes every 300 ms; while the enabled transitions are
    // hidden the window covers each with the background after painting the network.
    EditingAnswer StartManualSimulation();
    EditingAnswer BlinkTick();
    bool manualSimulation() const { return manualSimulation_; }
    bool blinkHidden() const { return manualSimulation_ && blinkHidden_; }
    const std::vector<int> &enabledTransitions() const { return enabled_; }
    // Every command flag off (a window opening a file); a rubber band under way is forgotten.
    void ClearCommandFlags() { flags_.fill(0); }
    void EndRubberBand() { rubberBand_ = false; }
    bool commandFlag(int flag) const { return flag >= 0 && flag < kPickCommandCount && flags_[size_t(flag)]; }
    int firstPick() const { return firstPick_; }
    int secondPick() const { return secondPick_; }
    void setPicks(int first, int second);
    bool altClick() const { return altClick_; }
    bool rubberBand() const { return rubberBand_; }
    // What the mouse is doing over the picture: the rubber band shown and its rectangle, and the point
    // whose label is dragged (0 for none; its label is left out) with the frame shown in its place
    // (empty without a text sizer).
    bool bandShown() const { return frameShown_; }
    QRect bandRect() const;
    int labelDragPoint() const { return labelDrag_ ? labelPoint_ : 0; }
    QRect labelFrame() const;

private:
    struct Out;
    void click(Out &out);
    void clickPaste(Out &out);
    void clickAddPoint(Out &out);
    // The first click of a two-point command: beeps beside every point, else takes the point as the
    // first pick and prompts for the second (`marked`, the point's number, the prompt). Answers
    // false, with nothing done, once the first pick is taken.
    bool takeFirstPick(Out &out, int p, const QString &marked);
    void clickAddEdge(Out &out, int p);
    void clickMerge(Out &out, int p);
    void clickDeleteEdge(Out &out, int p);
    void clickDeletePoint(Out &out, int p);
    void clickDeleteComponent(Out &out, int p);
    void clickSelectComponent(Out &out, int p);
    void clickMoveComponent(Out &out, int p);
    void clickProcedure(Out &out, int flag, int p);
    void pickSource(Out &out, int p);
    void pickSink(Out &out, int p);
    // Stores green on every point reached from p but p; returns their number.
    int markReachableGreen(int p);
    void doubleClick(Out &out);
    void decomposeEdge(Out &out, int from, int to);
    void armPick(Out &out, int flag, const QString &prompt, bool reset, bool clearPicks, bool enableItems);
    void endCommand(Out &out, bool reset);
    void clearSelection(Out &out);
    void selectPointsInFrame(Out &out, bool shift);
    void finishRelease(Out &out, Qt::KeyboardModifiers modifiers, int x, int y);
    // Asks `question` when edits are confirmed (else goes on at once), then runs `then` with the answer.
    void confirm(Out &out, const QString &title, const QString &question, std::function<void(Out &, bool)> then);
    // Enables the items, then: the item of `flag` still enabled runs `enabled`, else the command ends.
    void afterEdit(Out &out, int flag, bool resetWhenDisabled, std::function<void(Out &)> enabled);
    // Adds the busy warning and answers true while the network is busy.
    bool refuseEdit(Out &out) const;
    void fireTransition(Out &out, int p);
    void endSimulation(Out &out);

    GrafWithPtr *net_ = nullptr;
    OptionType options_;
    UnstoredColours colours_;
    const GrafWithPtr *clipboard_ = nullptr;
    TextSizer sizer_;
    std::function<void(Out &, bool)> pending_;
    std::function<void(Out &)> afterWait_; // the rest of a release whose click waits

    TCommandFlags flags_{};
    int firstPick_ = 0;
    int secondPick_ = 0;
    PickFlow procedureFlow_ = PickFlow::SourceAndSink;
    QString sourcePrompt_;
    int mouseDownX_ = 0;
    int mouseDownY_ = 0;
    int labelPoint_ = 0;
    int grabbedPoint_ = 0;
    bool labelDrag_ = false;
    bool groupDrag_ = false;
    bool pointDrag_ = false;
    bool rubberBand_ = false;
    bool frameShown_ = false;
    bool altClick_ = false;
    bool releaseAfterDoubleClick_ = false;
    // The rubber band's corners: where it started and where the mouse is (ordered on release).
    QPoint bandStart_;
    QPoint bandEnd_;
    struct DragOffset {
        int point;
        int dx;
        int dy;
    };
    std::vector<DragOffset> dragOffsets_;
    bool manualSimulation_ = false;
    bool blinkHidden_ = false;
    std::vector<int> enabled_; // enabled transitions of the manual simulation
};

} // namespace zelt
