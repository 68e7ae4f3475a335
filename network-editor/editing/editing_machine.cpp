// The editing machine: presses, moves and releases, the clicks of the pick commands, double clicks
// and the procedure pick flows.

#include "editing/editing_machine.h"

#include "model/alignment.h"
#include "model/answer_colours.h"
#include "model/clipboard_ops.h"
#include "model/decomposition_ops.h"
#include "model/drawing_geometry.h"
#include "model/edit_commands.h"
#include "model/network_undo.h"
#include "model/number_text.h"
#include "model/procedure_guard.h"
#include "model/petri_net.h"
#include "model/reachability.h"
#include "model/settings.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zelt {

// The steps of one answer, with a short call for each kind.
struct EditingMachine::Out {
    // Steps are kept in the order they were added, and that order is part of the answer: a prompt
    // put before CommandEnded would be followed by it, not replace it.
    EditingAnswer steps;
    using K = EditingStep::Kind;

    // The reference is for filling in the fields of the step at once. A later add may move the
    // stored steps, so callers don't hold it across another call.
    EditingStep &add(K kind)
    {
        EditingStep &step = steps.emplace_back();
        step.kind = kind;
        return step;
    }
    void status(const QString &text) { add(K::Status).text = text; }
    void coordinates(const QString &text) { add(K::Coordinates).text = text; }
    void beep() { add(K::Beep); }
    // Unlike the one-line helpers, this fills two fields of one step, so it keeps the reference
    // add returns.
    void message(MessageKind kind, const QString &text)
    {
        EditingStep &step = add(K::Message);
        step.messageKind = kind;
        step.text = text;
    }
    // The busy warning when an edit was refused as Busy; passes the outcome on.
    EditOutcome warnIfBusy(EditOutcome outcome)
    {
        // Only Busy produces a message. Other outcomes pass through silently, which is why callers
        // still compare the result with Done before they repaint.
        if (outcome == EditOutcome::Busy)
            message(MessageKind::Warning, kProcedureBusyText);
        return outcome;
    }
    void repaint() { add(K::Repaint); }
    // Drops an Update that would directly follow another one. Only the last step is looked at, so
    // Update, Status, Update keeps both updates.
    void update()
    {
        if (steps.empty() || steps.back().kind != K::Update)
            add(K::Update);
    }
    void enableItems() { add(K::EnableItems); }
    void modified() { add(K::Modified); }
};

namespace {

QString num(int n) { return QString::number(n); }

QString coordText(int x, int y)
{
    return QStringLiteral("(") + PadLeft(QString::number(x), 4) + QStringLiteral(",") +
           PadLeft(QString::number(y), 4) + QStringLiteral(")");
}

// The rectangle between two corners, with its corners in order.
QRect orderedFrame(QPoint a, QPoint b)
{
    // QRect built from two points includes both corners: a drag from (30,40) to (10,20) gives
    // topLeft (10,20), bottomRight (30,40) and a width of 21. finishRelease reads the two corners
    // back, so it is these, not the width, that matter.
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

// One row per pick command that StartPickCommand can arm. The prompt is UTF-8 in a plain char
// array and must go through QString::fromUtf8 before it is shown.
struct Starter {
    int flag;
    const char *prompt;
    bool reset;       // the command ends with a reset first (else it is only cleared)
    bool clearPicks;  // both picks (the move commands clear the first one only)
    bool enableItems; // the items are enabled afterwards
};

// Searched by flag, so the order of rows is free. The size is fixed at 9: a row removed without
// changing it would leave a zeroed entry with flag 0 and a null prompt. Paste and the procedure
// picks have no row; ArmPaste and ArmProcedurePick arm them.
constexpr std::array<Starter, 9> kStarters{{
    {kPickAddPoint, "Добавление вершины: Выберите место новой вершины щелчком левой кнопки мыши", false, false, true},
    {kPickAddEdge, "Добавление ребра: Отметьте первую вершину ребра", false, true, true},
    {kPickDeletePoint, "Удаление вершины: Отметьте вершину  для удаления", true, false, true},
    {kPickDeleteEdge, "Удаление ребра: Отметьте первую вершину ребра", true, true, true},
    {kPickDeleteComponent, "Удаление компоненты: Отметьте любую вершину в компоненте", true, false, true},
    {kPickMovePoint, "Перемещение вершины: Отметьте вершину ", false, false, false},
    {kPickMoveComponent, "Перемещение компоненты: Отметьте вершину ", false, false, false},
    {kPickSelectComponent, "Выбор компоненты: Отметьте любую вершину в компоненте", true, true, false},
    {kPickMerge, "Объединение двух вершин: Отметьте первую вершину (будет объединена со второй).", false, true, true},
}};

// The alignment commands by code: the least selection, the routine and, for aligning on an edge,
// the axis on which the points must keep apart.
enum class AlignKind { Edge, Space, Ellipse };
// Each kind reads only some fields: Edge uses edge and axis, Space uses axis alone, Ellipse uses
// neither. The unread ones still need a value in the table.
struct AlignCommand {
    int code;
    int minimumSelected;
    AlignKind kind;
    AlignEdge edge;
    AlignAxis axis; // Edge: the axis checked; Space: the axis spaced along
};
// Aligning on the left or right edge checks Y, because points brought to one x are told apart only
// by their y; top and bottom check X for the same reason. A code without a row, such as 27, makes
// Align return an empty answer.
constexpr std::array<AlignCommand, 7> kAlignCommands{{
    {21, 2, AlignKind::Edge, AlignEdge::Left, AlignAxis::Y},
    {22, 2, AlignKind::Edge, AlignEdge::Right, AlignAxis::Y},
    {23, 2, AlignKind::Edge, AlignEdge::Top, AlignAxis::X},
    {24, 2, AlignKind::Edge, AlignEdge::Bottom, AlignAxis::X},
    {25, 3, AlignKind::Space, AlignEdge::Left, AlignAxis::X},
    {26, 3, AlignKind::Space, AlignEdge::Left, AlignAxis::Y},
    {28, 3, AlignKind::Ellipse, AlignEdge::Left, AlignAxis::X},
}};

const QString kManualSimulationPrompt =
    QStringLiteral("Ординальная сеть Петри (Ручной режим): Щелкните по переходу для его срабатывания");

} // namespace

QString NoPathsFromSourceText(int p)
{
    return QStringLiteral("Вы отметили источник - ") + QString::number(p) + QStringLiteral(".\r\n") +
           QStringLiteral("Нет путей в другие вершины.");
}

QString PickSinkConfirmationText(int p)
{
    return QStringLiteral("Вы отметили источник - ") + QString::number(p) + QStringLiteral(".\r\n") +
           QStringLiteral("Теперь отметьте вторую вершину (сток).");
}

QString NoPathToSinkText(int first, int p)
{
    return QStringLiteral("Не существует путей из ") + QString::number(first) + QStringLiteral(" ") +
           QStringLiteral("в вершину ") + QStringLiteral(" ") + QString::number(p) + QStringLiteral(".\r\n") +
           QStringLiteral("Отметьте другую вершину ");
}

QString PickAnotherSinkText(int first)
{
    return QStringLiteral("Отметьте другую вершину  для ") + QString::number(first);
}

int FindNearestLabelPosition(int pointX, int pointY, int radius, int x, int y)
{
    constexpr double kPi = 3.14159265358979323846;
    int best = 0;
    double bestDistance = 0.0;
    for (int code = 0; code < 8; ++code) {
        const double angle = (90.0 + 45.0 * code) * kPi / 180.0;
        const double ax = pointX + RoundHalfEven(radius * std::cos(angle));
        // The sine is subtracted because y grows downwards on the drawing.
        const double ay = pointY - RoundHalfEven(radius * std::sin(angle));
        const double distance = std::hypot(ax - x, ay - y);
        // Code 0 seeds the minimum, so the initial bestDistance is never compared. The strict test
        // keeps the lower code on a tie; with radius 0 the anchors coincide and the result is 0.
        if (code == 0 || distance < bestDistance) {
            best = code;
            bestDistance = distance;
        }
    }
    return best;
}

// True means the edit must not go on and the warning is already in the answer, so callers simply
// return. It is asked before a question is put to the user; the commands' own outcome is checked
// again afterwards, since the network may become busy while the question is open.
bool EditingMachine::refuseEdit(Out &out) const
{
    if (!NetworkBusy(*net_))
        return false;
    out.warnIfBusy(EditOutcome::Busy);
    return true;
}

// Looks only at the flags below kPickPaste. An armed paste therefore doesn't count as an active
// command, and neither does the manual simulation, which has its own field: presses can still
// start drags and the rubber band during both.
bool EditingMachine::IsCommandActive() const
{
    return std::any_of(flags_.begin(), flags_.begin() + kPickPaste, [](quint8 flag) { return flag != 0; });
}

// Point numbers start at 1, so 0 stands for a pick not yet made.
void EditingMachine::setPicks(int first, int second)
{
    firstPick_ = first;
    secondPick_ = second;
}

// Runs the continuation at once with true when confirmations are off; otherwise stores it in
// pending_ and adds an Ask step, and Resume calls it with the reply. As it may run after the
// caller has returned, it must capture positions and picks by value, and callers leave nothing to
// do after this call. There is one pending_ slot, so a second question would replace the first.
void EditingMachine::confirm(Out &out, const QString &title, const QString &question,
                             std::function<void(Out &, bool)> then)
{
    if (!options_.editConfirmation) {
        then(out, true);
        return;
    }
    EditingStep &step = out.add(Out::K::Ask);
    step.title = title;
    step.text = question;
    pending_ = std::move(then);
}

// Finds out whether the command may stay armed after an edit. The items are refreshed first, then
// a CheckEnabled step carries the flag, and the reply comes back through Resume: true runs
// `enabled`, false ends the command.
void EditingMachine::afterEdit(Out &out, int flag, bool resetWhenDisabled, std::function<void(Out &)> enabled)
{
    out.enableItems();
    out.add(Out::K::CheckEnabled).a = flag;
    pending_ = [this, resetWhenDisabled, enabled = std::move(enabled)](Out &o, bool isEnabled) {
        if (isEnabled)
            enabled(o);
        else
            endCommand(o, resetWhenDisabled);
    };
}

// Continues an answer that stopped at an Ask or CheckEnabled step, with the reply in `yes`.
// Without anything waiting it returns an empty answer.
EditingAnswer EditingMachine::Resume(bool yes)
{
    Out out;
    if (pending_) {
        // The slot is emptied before the call because the continuation may fill it again: a
        // confirmed deletion calls afterEdit, which stores its own continuation. Clearing it
        // afterwards would lose that one.
        const std::function<void(Out &, bool)> then = std::move(pending_);
        pending_ = nullptr;
        then(out, yes);
    }
    // The postponed rest of a mouse release waits until no reply is outstanding. Deleting a point
    // with confirmation takes two calls: the first deletes and stores the CheckEnabled
    // continuation, the second handles that reply and only then finishes the release.
    if (!pending_ && afterWait_) {
        const std::function<void(Out &)> rest = std::move(afterWait_);
        afterWait_ = nullptr;
        rest(out);
    }
    return out.steps;
}

// ---- commands and the selection

void EditingMachine::endCommand(Out &out, bool reset)
{
    // Leaves the selection empty, no command armed and the simulation off. The picks are not
    // touched here; the callers that need them at 0 set them. `reset` is only passed on in the
    // CommandEnded step.
    clearSelection(out);
    flags_.fill(0);
    endSimulation(out);
    out.add(Out::K::CommandEnded).reset = reset;
}

EditingAnswer EditingMachine::EndCommand(bool reset)
{
    Out out;
    endCommand(out, reset);
    return out.steps;
}

// Drops the selection and the rubber band without adding a step, so the caller must ask for the
// redraw. The loop runs to kMaxPoints, not to count(), so marks in slots past the current points
// are cleared too.
void EditingMachine::ResetSelection()
{
    rubberBand_ = false;
    bandStart_ = bandEnd_ = QPoint();
    net_->selectionActive = 0;
    for (int i = 1; i <= kMaxPoints; ++i)
        net_->points[i].selected = 0;
}

void EditingMachine::clearSelection(Out &out)
{
    // Tested before the reset, which zeroes selectionActive; the other way round the Update would
    // never be added.
    if (net_->selectionActive)
        out.update();
    ResetSelection();
}

EditingAnswer EditingMachine::ClearSelection()
{
    Out out;
    clearSelection(out);
    return out.steps;
}

// Expects bandStart_ to be the top left corner and bandEnd_ the bottom right one, an order
// finishRelease sets up before calling. With Shift the points in the frame join the current
// selection, without it they replace it.
void EditingMachine::selectPointsInFrame(Out &out, bool shift)
{
    if (shift) {
        if (net_->selectionActive)
            out.update();
    } else {
        // ResetSelection also zeroes the band corners, so they are saved and put back for the test
        // below.
        const QPoint start = bandStart_, end = bandEnd_;
        ResetSelection();
        bandStart_ = start;
        bandEnd_ = end;
    }
    const int left = bandStart_.x(), right = bandEnd_.x();
    const int top = bandStart_.y(), bottom = bandEnd_.y();
    // A frame without width or height takes in nothing, so a plain click selects no point this
    // way.
    if (left != right && top != bottom)
        for (int i = 1; i <= net_->count(); ++i) {
            const tPointRecAttr &p = net_->points[i];
            // Only the centre counts, and the border is outside: for a frame from (10,10) to
            // (50,40), a point at (10,20) stays out and one at (11,20) is selected.
            if (left < p.x && p.x < right && top < p.y && p.y < bottom)
                net_->points[i].selected = 1;
        }
    // selectionActive must agree with the marks. MouseMove sets it while the band is drawn, before
    // it is known whether the frame holds a point.
    if (SelectedCount(*net_) > 0) {
        net_->selectionActive = 1;
        out.update();
    } else {
        net_->selectionActive = 0;
    }
}

EditingAnswer EditingMachine::SelectPointsInFrame(bool shift)
{
    Out out;
    selectPointsInFrame(out, shift);
    return out.steps;
}

void EditingMachine::armPick(Out &out, int flag, const QString &prompt, bool reset, bool clearPicks, bool enableItems)
{
    // Has to come first: it clears all flags, so setting the new one earlier would disarm it
    // again. Ending the old command here also keeps two pick commands from being armed together.
    endCommand(out, reset);
    out.status(prompt);
    out.add(Out::K::ResetButton);
    flags_[size_t(flag)] = 1;
    firstPick_ = 0;
    if (clearPicks)
        secondPick_ = 0;
    if (enableItems)
        out.enableItems();
}

// The refusals come before armPick, so a busy network or one too small for selecting a component
// leaves the current command as it was. An unknown flag gives an empty answer.
EditingAnswer EditingMachine::StartPickCommand(int flag)
{
    Out out;
    for (const Starter &starter : kStarters) {
        if (starter.flag != flag)
            continue;
        if (refuseEdit(out))
            break;
        if (flag == kPickSelectComponent && net_->count() < 2) {
            out.message(MessageKind::Warning, kTrivialNetworkText);
            break;
        }
        armPick(out, flag, QString::fromUtf8(starter.prompt), starter.reset, starter.clearPicks, starter.enableItems);
        break;
    }
    return out.steps;
}

// Arms a pick whose clicks go to clickProcedure; a flag that isn't a procedure pick is ignored.
// The flow decides there how many points are taken, and sourcePrompt is the beginning of the
// status line that pickSource shows. A busy network is not refused here but at the click.
EditingAnswer EditingMachine::ArmProcedurePick(int flag, const QString &prompt, PickFlow flow,
                                               const QString &sourcePrompt)
{
    Out out;
    if (!IsProcedurePick(flag))
        return out.steps;
    procedureFlow_ = flow;
    sourcePrompt_ = sourcePrompt;
    armPick(out, flag, prompt, true, true, false);
    return out.steps;
}

EditingAnswer EditingMachine::ArmPaste()
{
    Out out;
    if (refuseEdit(out))
        return out.steps;
    // Clears the flags of any earlier command, so the paste flag has to be set after it.
    endCommand(out, false);
    out.modified();
    out.status(kPastePrompt);
    out.add(Out::K::ResetButton);
    flags_[kPickPaste] = 1;
    out.enableItems();
    return out.steps;
}

// Returns the lowest numbered point whose label box holds the position, or 0. Without a sizer, or
// with names, tokens and weights all switched off, there is nothing to hit.
int EditingMachine::FindPointLabelAt(int x, int y) const
{
    const GrafWithPtr &g = *net_;
    if (g.count() == 0 || !sizer_ ||
        !(g.showFlags[kShowPointName] || g.showFlags[kShowPointTokens] || g.showFlags[kShowPointWeight]))
        return 0;
    for (int i = 1; i <= g.count(); ++i) {
        const QString text = GetPointLabelText(g, i);
        if (text.isEmpty())
            continue;
        const QSize size = sizer_(text);
        const QPoint topLeft = PointLabelTopLeft(g, i, size.width(), size.height());
        // Both ends belong to the box: a label at (40,20) measuring 30 by 12 takes x from 40 to 70
        // and y from 20 to 32.
        if (x >= topLeft.x() && x <= topLeft.x() + size.width() && y >= topLeft.y() &&
            y <= topLeft.y() + size.height())
            return i;
    }
    return 0;
}

// ---- the mouse

EditingAnswer EditingMachine::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y)
{
    // A press only chooses which drag begins: a label, the selected group, a single point or the
    // rubber band. The clicks of the pick commands are carried out on release by MouseUp.
    Out out;
    if (button == Qt::RightButton)
        return out.steps;
    // click and doubleClick work from this stored position, not from where the button is released.
    mouseDownX_ = x;
    mouseDownY_ = y;
    labelPoint_ = 0;
    const bool shift = modifiers & Qt::ShiftModifier;
    if (button != Qt::LeftButton)
        return out.steps;

    // Labels are tried before points, so a label lying over a point wins. Shift skips both drags
    // and goes on to the rubber band, whose release toggles the point under the mouse.
    if (!IsCommandActive() && !shift) {
        if (const int p = FindPointLabelAt(x, y)) {
            if (refuseEdit(out))
                return out.steps;
            labelDrag_ = true;
            labelPoint_ = p;
            out.update();
            return out.steps;
        }
        const int near = FindPointNear(*net_, x, y);
        // Only a point that is already selected can pull the group. A press on an unselected point
        // falls through to the rubber band and drops the old selection.
        if (net_->selectionActive && near && net_->points[near].selected) {
            if (refuseEdit(out))
                return out.steps;
            grabbedPoint_ = near;
            dragOffsets_.clear();
            const tPointRecAttr &grabbed = net_->points[near];
            // Offsets are taken from the grabbed point: with it at (100,100) and another at
            // (130,90), the entry is (-30, 10). When MouseMove puts the grabbed point at
            // (200,150), the other lands at (230,140).
            for (int i = 1; i <= net_->count(); ++i)
                if (i != near && net_->points[i].selected)
                    dragOffsets_.push_back({i, grabbed.x - net_->points[i].x, grabbed.y - net_->points[i].y});
            // Saved once, before the first move, so that undo goes back to where the drag began
            // and not to a position along the way.
            SavePositionsForUndo(*net_);
            groupDrag_ = true;
            return out.steps;
        }
    }
    // Outside the check for Shift, so it works with or without it. A press away from any point
    // leaves the command armed and starts no drag.
    if (commandFlag(kPickMovePoint)) {
        if (const int p = FindPointNear(*net_, x, y)) {
            if (refuseEdit(out))
                return out.steps;
            SavePositionsForUndo(*net_);
            firstPick_ = p;
            out.status(QStringLiteral("Перемещение вершины: Переместите вершину ") + num(p) + QStringLiteral(" ") +
                       QStringLiteral("в другую позицию."));
            pointDrag_ = true;
            return out.steps;
        }
    }
    if (!IsCommandActive()) {
        // With Shift the old selection is kept, so the band can add to it.
        if (!shift)
            clearSelection(out);
        bandStart_ = bandEnd_ = QPoint(x, y);
        rubberBand_ = true;
    }
    return out.steps;
}

QRect EditingMachine::labelFrame() const
{
    const int p = labelDragPoint();
    const QString text = p ? GetPointLabelText(*net_, p) : QString();
    // An empty rectangle stands for no label to frame: no drag in progress, no text, or no way to
    // measure it.
    if (text.isEmpty() || !sizer_)
        return QRect();
    const QSize size = sizer_(text);
    return QRect(PointLabelTopLeft(*net_, p, size.width(), size.height()), size);
}

QRect EditingMachine::bandRect() const { return orderedFrame(bandStart_, bandEnd_); }

EditingAnswer EditingMachine::MouseMove(Qt::MouseButtons buttons, int x, int y)
{
    Out out;
    // An exact comparison, so holding a second button together with the left one stops the band
    // and the single point drag from following the mouse.
    const bool onlyLeft = buttons == Qt::LeftButton;
    if (IsCommandActive() || (rubberBand_ && onlyLeft))
        out.coordinates(coordText(x, y));

    // The label doesn't follow the mouse freely but jumps between the eight places round its
    // point. A step is added only when the place changes, so small movements cause no redraw.
    if (labelDrag_ && labelPoint_) {
        const tPointRecAttr &p = net_->points[labelPoint_];
        const int code = FindNearestLabelPosition(p.x, p.y, net_->visual.radius, x, y);
        if (code != p.labelPosition) {
            net_->points[labelPoint_].labelPosition = code;
            NoteChangeWithoutUndo(*net_);
            out.update();
        }
        return out.steps;
    }
    // Writes the position straight into the network; MouseDown has already saved the old ones for
    // undo.
    if (pointDrag_ && commandFlag(kPickMovePoint) && firstPick_ && onlyLeft) {
        net_->points[firstPick_].x = x;
        net_->points[firstPick_].y = y;
        out.repaint();
        return out.steps;
    }
    if (!IsCommandActive() && rubberBand_ && onlyLeft) {
        // Set although no point may be inside yet; selectPointsInFrame corrects it from the real
        // count at release.
        net_->selectionActive = 1;
        bandEnd_ = QPoint(x, y);
        frameShown_ = true;
        out.update();
        out.status(kBandPrompt);
        return out.steps;
    }
    if (!IsCommandActive() && groupDrag_) {
        net_->points[grabbedPoint_].x = x;
        net_->points[grabbedPoint_].y = y;
        // Each position is computed from the mouse and the offset fixed at the press, not from the
        // previous position, so the group keeps its shape however many moves arrive.
        for (const DragOffset &entry : dragOffsets_) {
            net_->points[entry.point].x = x - entry.dx;
            net_->points[entry.point].y = y - entry.dy;
        }
        out.repaint();
        return out.steps;
    }
    // Hints are shown only when idle: no selection and no command. A point is preferred to an edge
    // handle, and with neither the tooltip is still sent, with empty text, which replaces the
    // earlier hint.
    if (!net_->selectionActive && options_.showPopupInfo && !IsCommandActive()) {
        QString hint;
        if (const int p = FindPointAt(*net_, x, y)) {
            hint = GetPointHint(*net_, p, options_.popupChoices);
        } else {
            int from = 0, to = 0;
            FindEdgeAtHandle(*net_, from, to, x, y);
            if (from)
                hint = GetEdgeHint(*net_, from, to, options_.popupChoices);
        }
        // Keeps the part before the first bar: "a|b" gives "a", and a text without a bar stays
        // whole.
        out.add(Out::K::ToolTip).text = hint.section(QLatin1Char('|'), 0, 0);
    }
    return out.steps;
}

EditingAnswer EditingMachine::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y,
                                      bool inside)
{
    Out out;
    if (button == Qt::RightButton)
        return out.steps;
    // Read and cleared together, so a double click holds back the click of one release only.
    // Without this the command would act a second time when the button comes up.
    const bool afterDoubleClick = releaseAfterDoubleClick_;
    releaseAfterDoubleClick_ = false;
    constexpr Qt::KeyboardModifiers kAnyModifier =
        Qt::AltModifier | Qt::ShiftModifier | Qt::ControlModifier | Qt::MetaModifier;
    // True for a left release with Alt and no other listed modifier; the keypad flag is masked
    // out. It is kept because doubleClick takes no modifiers and needs to know how the click
    // before it was made.
    altClick_ = button == Qt::LeftButton && (modifiers & kAnyModifier) == Qt::AltModifier;
    // A release inside the drawing is a click first (not the release that ends a double click). A
    // click that waits on the user ends the release there: the rest of it is the click's.
    if (!afterDoubleClick && button == Qt::LeftButton && inside) {
        click(out);
        if (pending_) {
            // Position and modifiers are captured by value, as Resume runs this after the event is
            // over. Finishing the release now would clear drag state while the click is still
            // undecided.
            afterWait_ = [this, modifiers, x, y](Out &o) { finishRelease(o, modifiers, x, y); };
            return out.steps;
        }
    }
    finishRelease(out, modifiers, x, y);
    return out.steps;
}

// Closes whichever drag was under way. The branches exclude one another: label, then band or plain
// click, then group, then single point; after them all drag state is cleared, so the next press
// starts afresh.
void EditingMachine::finishRelease(Out &out, Qt::KeyboardModifiers modifiers, int x, int y)
{
    const bool shift = modifiers & Qt::ShiftModifier;
    if (IsCommandActive())
        ResetSelection();

    if (labelDrag_ && !IsCommandActive()) {
        out.repaint();
        out.modified();
    } else if (!IsCommandActive() && !groupDrag_) {
        if (frameShown_) {
            frameShown_ = false;
            out.update();
        }
        out.coordinates(kReadyText);
        // The band may have been drawn in any direction; selectPointsInFrame compares left with
        // right and top with bottom, so the corners are put in order first.
        const QRect frame = orderedFrame(bandStart_, bandEnd_);
        bandStart_ = frame.topLeft();
        bandEnd_ = frame.bottomRight();
        if (rubberBand_) {
            selectPointsInFrame(out, shift);
            out.status(QString());
        }
        if (shift) {
            // A Shift click has a band of no size, which selects nothing, so this toggle alone
            // decides: a selected point is dropped, another is added, and selectionActive follows
            // the new count.
            if (const int p = FindPointNear(*net_, x, y)) {
                tPointRecAttr &point = net_->points[p];
                out.update();
                point.selected = point.selected ? 0 : 1;
                net_->selectionActive = SelectedCount(*net_) > 0 ? 1 : 0;
            }
        }
    } else if (groupDrag_) {
        bandStart_ = bandEnd_ = QPoint();
        dragOffsets_.clear();
        out.repaint();
        out.modified();
    } else if (pointDrag_ && commandFlag(kPickMovePoint)) {
        // The move command stays armed. Clearing the pick lets the next press take another point.
        out.repaint();
        out.status(kMovePointPrompt);
        out.modified();
        firstPick_ = 0;
    }
    rubberBand_ = false;
    labelDrag_ = groupDrag_ = pointDrag_ = false;
    labelPoint_ = 0;
    out.enableItems();
}

// ---- clicks of the pick commands

void EditingMachine::click(Out &out)
{
    const int p = FindPointAt(*net_, mouseDownX_, mouseDownY_);
    // In manual simulation a click on a point tries to fire it before any command is looked at.
    if (manualSimulation_ && p)
        fireTransition(out, p);
    out.add(Out::K::UnsetCursor);
    if (commandFlag(kPickPaste)) {
        clickPaste(out);
    } else if (commandFlag(kPickAddPoint)) {
        clickAddPoint(out);
    } else if (commandFlag(kPickAddEdge)) {
        clickAddEdge(out, p);
    } else if (commandFlag(kPickMerge)) {
        clickMerge(out, p);
    } else if (commandFlag(kPickDeleteEdge)) {
        clickDeleteEdge(out, p);
    } else if (commandFlag(kPickDeletePoint)) {
        clickDeletePoint(out, p);
    } else if (commandFlag(kPickSelectComponent)) {
        clickSelectComponent(out, p);
    } else if (commandFlag(kPickMoveComponent)) {
        clickMoveComponent(out, p);
    } else if (commandFlag(kPickDeleteComponent)) {
        clickDeleteComponent(out, p);
    } else {
        // No edit command was armed, so the procedure picks are searched; with none of them armed
        // either, the click ends here.
        for (int flag = 0; flag < kPickCommandCount; ++flag)
            if (IsProcedurePick(flag) && commandFlag(flag)) {
                clickProcedure(out, flag, p);
                return;
            }
    }
}

void EditingMachine::clickPaste(Out &out)
{
    // An empty clipboard or a network of another kind leaves the paste armed without a message.
    if (!clipboard_ || clipboard_->header.kindName != net_->header.kindName)
        return;
    // Ends the command before the outcome is known, so one arming gives one attempt, even when the
    // paste fails.
    endCommand(out, false);
    switch (PasteFromClipboard(*net_, *clipboard_, mouseDownX_, mouseDownY_)) {
    case PasteOutcome::TooMany: out.message(MessageKind::Error, kTooManyPointsText); break;
    case PasteOutcome::Busy: out.warnIfBusy(EditOutcome::Busy); break;
    case PasteOutcome::Failed: out.message(MessageKind::Error, kInternalErrorText); break;
    case PasteOutcome::Done:
        out.enableItems();
        out.repaint();
        break;
    default: break;
    }
}

void EditingMachine::clickAddPoint(Out &out)
{
    // Copied, because another press may change the stored position while the question is open.
    const int x = mouseDownX_, y = mouseDownY_;
    // The test that finds a point near the mouse also keeps a new point from being placed on top
    // of an existing one.
    if (FindPointNear(*net_, x, y)) {
        out.beep();
        return;
    }
    if (refuseEdit(out))
        return;
    confirm(out, QStringLiteral("Добавление вершины"), QStringLiteral("Хотите добавить вершину?"),
            [this, x, y](Out &o, bool go) {
                // After a no or a refused edit nothing changes and the command stays armed for
                // another place.
                if (!go || o.warnIfBusy(AddPointCommand(*net_, x, y, options_)) != EditOutcome::Done)
                    return;
                o.repaint();
                o.enableItems();
                // The network is full, so the command is ended here instead of waiting for a click
                // that could add nothing.
                if (net_->count() >= kMaxPoints)
                    endCommand(o, true);
            });
}

// Shared by the commands that take two points. True means the click is used up, either as a miss
// with a beep or as the first pick; false means p is the second point and the caller goes on. A
// miss keeps a first pick already made.
bool EditingMachine::takeFirstPick(Out &out, int p, const QString &marked)
{
    if (!p) {
        out.beep();
        return true;
    }
    if (firstPick_)
        return false;
    firstPick_ = p;
    out.status(marked + num(p) + QStringLiteral(". Отметьте вторую вершину."));
    return true;
}

void EditingMachine::clickAddEdge(Out &out, int p)
{
    if (takeFirstPick(out, p, QStringLiteral("Добавление ребра: Была отмечена вершина ")))
        return;
    secondPick_ = p;
    // The first pick is kept, so the user only has to choose another second point.
    if (secondPick_ == firstPick_ || EdgeExists(*net_, firstPick_, secondPick_)) {
        out.status(QStringLiteral("Добавление ребра: Отметьте другую вершину для вершины ") + num(firstPick_) +
                   QStringLiteral("."));
        return;
    }
    if (refuseEdit(out))
        return;
    const int first = firstPick_, second = secondPick_;
    confirm(out, QStringLiteral("Добавление ребра"),
            QStringLiteral("Хотите добавить ребро\r\nиз ") + num(first) + QStringLiteral(" ") + QStringLiteral("в") +
                QStringLiteral(" ") + num(second) + QStringLiteral("?"),
            [this, first, second](Out &o, bool go) {
                if (go && o.warnIfBusy(AddEdgeCommand(*net_, first, second, options_)) == EditOutcome::Done) {
                    o.repaint();
                    // Cleared before the check, so that the next click starts a new pair if the
                    // command stays armed.
                    setPicks(0, 0);
                    afterEdit(o, kPickAddEdge, true, [](Out &e) { e.status(kAddEdgeFirstPrompt); });
                    return;
                }
                // A no or a refused edit also starts a new pair, but needs no check, since the
                // network hasn't changed.
                setPicks(0, 0);
                o.status(kAddEdgeFirstPrompt);
            });
}

void EditingMachine::clickMerge(Out &out, int p)
{
    if (takeFirstPick(out, p, QStringLiteral("Объединение двух вершин: Была отмечена вершина  ")))
        return;
    secondPick_ = p;
    if (secondPick_ == firstPick_) {
        secondPick_ = 0;
        return;
    }
    const int remove = firstPick_, keep = secondPick_;
    // Common ending for a refusal, a no and a completed merge. The lambda is copied into the
    // continuation, as that outlives this call.
    const auto finish = [this](Out &o) {
        setPicks(0, 0);
        afterEdit(o, kPickMerge, true, [](Out &e) { e.status(kMergeFirstPrompt); });
    };
    // Only the first point is tested, because it is the one that disappears; the second is kept.
    if (IsDecompositionEnd(*net_, remove)) {
        out.beep();
    } else if (!refuseEdit(out)) {
        confirm(out, QStringLiteral("Объединение двух вершин"),
                QStringLiteral("Хотите объединить вершины") + num(remove) + QStringLiteral(" ") + QStringLiteral("и") +
                    QStringLiteral(" ") + num(keep) + QStringLiteral("?"),
                [this, remove, keep, finish](Out &o, bool go) {
                    if (go && o.warnIfBusy(MergePointsCommand(*net_, remove, keep, options_)) == EditOutcome::Done)
                        o.repaint();
                    finish(o);
                });
        return;
    }
    finish(out);
}

void EditingMachine::clickDeleteEdge(Out &out, int p)
{
    if (takeFirstPick(out, p, QStringLiteral("Удаление ребра: Была отмечена вершина ")))
        return;
    secondPick_ = p;
    const int first = firstPick_, second = secondPick_;
    // The reverse of adding: here the edge from the first to the second point must exist.
    // Otherwise the first pick stays and another second point is asked for.
    if (second == first || !EdgeExists(*net_, first, second)) {
        out.status(QStringLiteral("Удаление ребра: Отметьте вторую вершину для вершины ") + num(first) +
                   QStringLiteral("."));
        return;
    }
    if (refuseEdit(out))
        return;
    confirm(out, QStringLiteral("Удаление ребра"),
            QStringLiteral("Хотите удалить ребро\r\nиз ") + num(first) + QStringLiteral(" ") + QStringLiteral("в") +
                QStringLiteral(" ") + num(second) + QStringLiteral("?"),
            [this, first, second](Out &o, bool go) {
                if (go && o.warnIfBusy(DeleteEdgeCommand(*net_, first, second)) == EditOutcome::Done)
                    o.repaint();
                // Done for any reply: the pair is dropped and the command is checked again, since
                // deleting may have removed what it needs to stay enabled.
                setPicks(0, 0);
                afterEdit(o, kPickDeleteEdge, true, [](Out &e) { e.status(kDeleteEdgeFirstPrompt); });
            });
}

void EditingMachine::clickDeletePoint(Out &out, int p)
{
    if (!p) {
        out.beep();
        return;
    }
    firstPick_ = p;
    // The ends of a decomposition can't be deleted; the beep leaves the command armed for another
    // point.
    if (IsDecompositionEnd(*net_, p)) {
        out.beep();
        firstPick_ = 0;
        return;
    }
    if (refuseEdit(out))
        return;
    confirm(out, QStringLiteral("Удаление вершины"), QStringLiteral("Хотите удалить вершину ") + num(p) + QStringLiteral("?"),
            [this, p](Out &o, bool go) {
                firstPick_ = 0;
                if (!go || o.warnIfBusy(DeletePointCommand(*net_, p)) != EditOutcome::Done)
                    return;
                o.repaint();
                // The empty continuation means that when the command is still enabled it simply
                // stays armed, with its prompt unchanged.
                afterEdit(o, kPickDeletePoint, false, [](Out &) {});
            });
}

void EditingMachine::clickDeleteComponent(Out &out, int p)
{
    if (!p) {
        out.beep();
        return;
    }
    firstPick_ = p;
    // One decomposition end anywhere in the component protects the whole of it, not just the
    // clicked point.
    if (ComponentHoldsDecompositionEnd(*net_, p)) {
        out.beep();
        firstPick_ = 0;
        return;
    }
    if (refuseEdit(out))
        return;
    confirm(out, QStringLiteral("Удаление компоненты"),
            QStringLiteral("Хотите удалить компоненту с вершиной ") + num(p) + QStringLiteral("?"),
            [this, p](Out &o, bool go) {
                if (!go) {
                    firstPick_ = 0;
                    return;
                }
                if (o.warnIfBusy(DeleteComponentCommand(*net_, p)) != EditOutcome::Done)
                    return;
                o.repaint();
                afterEdit(o, kPickDeleteComponent, true, [](Out &) {});
            });
}

void EditingMachine::clickSelectComponent(Out &out, int p)
{
    if (!firstPick_ && !p) {
        out.beep();
        return;
    }
    // Must precede the marking, because ending the command clears the selection. It also makes
    // this a command for a single click.
    endCommand(out, true);
    firstPick_ = p;
    const Components components = CountComponents(*net_);
    int count = 0;
    // Compares component numbers, so the clicked point selects itself as well and an isolated
    // point gives a selection of one.
    for (int i = 1; i <= net_->count(); ++i)
        if (components.componentOfPoint[size_t(i)] == components.componentOfPoint[size_t(p)]) {
            net_->points[i].selected = 1;
            ++count;
        }
    net_->selectionActive = count > 0 ? 1 : 0;
    out.update();
    firstPick_ = 0;
}

void EditingMachine::clickMoveComponent(Out &out, int p)
{
    // A miss matters only for the first click. The second one names a place, so empty ground is
    // fine there and p is not used.
    if (!firstPick_ && !p) {
        out.beep();
        return;
    }
    if (!firstPick_) {
        firstPick_ = p;
        out.status(QStringLiteral("Перемещение компоненты: Отметьте новую позицию для вершины компоненты ") + num(p));
        return;
    }
    const int first = firstPick_;
    // Runs after a refusal and after either reply: the command stays armed and waits for a new
    // component.
    const auto finish = [this](Out &o) {
        firstPick_ = 0;
        o.status(kMoveComponentPrompt);
    };
    if (refuseEdit(out)) {
        finish(out);
        return;
    }
    const int x = mouseDownX_, y = mouseDownY_;
    confirm(out, QStringLiteral("Перемещение компоненты"),
            QStringLiteral("Хотите переместить  компоненту с вершиной  ") + num(first) + QStringLiteral("?"),
            [this, first, x, y, finish](Out &o, bool go) {
                if (go && o.warnIfBusy(MoveComponentCommand(*net_, first, x, y)) == EditOutcome::Done)
                    o.repaint();
                finish(o);
            });
}

// ---- double clicks and decompositions

EditingAnswer EditingMachine::DoubleClick()
{
    Out out;
    doubleClick(out);
    return out.steps;
}

void EditingMachine::doubleClick(Out &out)
{
    // Tells MouseUp that the coming release belongs to this double click and must not act as
    // another click.
    releaseAfterDoubleClick_ = true;
    rubberBand_ = false;
    clearSelection(out);
    // With a command armed the double click counts as one more pick, so no dialog opens in the
    // middle of a command.
    if (IsCommandActive()) {
        click(out);
        return;
    }
    const int x = mouseDownX_, y = mouseDownY_;
    if (const int p = FindPointAt(*net_, x, y)) {
        if (!refuseEdit(out))
            out.add(Out::K::PointDialog).a = p;
        return;
    }
    int from = 0, to = 0;
    FindEdgeAtHandle(*net_, from, to, x, y);
    // Alt comes from the last left release, recorded by MouseUp. This branch doesn't depend on
    // marks or labels being shown, unlike the edge dialog below.
    if (from && altClick_) {
        decomposeEdge(out, from, to);
        return;
    }
    if (from && (net_->showFlags[kShowEdgeMarks] || IsEdgeLabelShown(*net_))) {
        if (!refuseEdit(out)) {
            EditingStep &step = out.add(Out::K::EdgeDialog);
            step.a = from;
            step.b = to;
        }
        return;
    }
    ResetSelection();
}

EditingAnswer EditingMachine::ApplyPointDialog(int p, const tPointRecAttr &edited)
{
    Out out;
    // The dialog ran an event loop: the point may be gone, or a procedure may have started.
    if (!net_->isPoint(p) || refuseEdit(out))
        return out.steps;
    tPointRecAttr stored = edited;
    // Selection isn't the dialog's to edit: the current mark is kept, not the one in the copy
    // handed back.
    stored.selected = net_->points[size_t(p)].selected;
    net_->points[size_t(p)] = stored;
    NoteChangeWithoutUndo(*net_);
    // Edited tokens may change which transitions can fire, so the set is rebuilt and the blink
    // starts again from the shown phase.
    if (manualSimulation_) {
        blinkHidden_ = false;
        enabled_ = FindEnabledTransitions(*net_);
    }
    out.repaint();
    return out.steps;
}

EditingAnswer EditingMachine::ApplyEdgeDialog(int from, int to, const TEdgeRecAttr &attributes,
                                              const TEdgeRecAttr *reverseAttributes)
{
    Out out;
    if (!EdgeExists(*net_, from, to) || refuseEdit(out))
        return out.steps;
    out.modified();
    // The dialog edits attributes only: each arc keeps the sub-network it has now.
    const auto store = [&](int a, int b, TEdgeRecAttr edited) {
        edited.subGraph = GetEdgeSubGraph(a, b, *net_);
        SetEdgeAttr(a, b, *net_, edited);
    };
    store(from, to, attributes);
    // A null pointer or a missing opposite arc means only the forward arc is written.
    if (reverseAttributes && EdgeExists(*net_, to, from))
        store(to, from, *reverseAttributes);
    NoteChangeWithoutUndo(*net_);
    out.repaint();
    return out.steps;
}

void EditingMachine::decomposeEdge(Out &out, int from, int to)
{
    if (refuseEdit(out))
        return;
    // Captures nothing, so it can be copied into the continuation below. Outcomes other than Done
    // show no level, and only Busy gives a message.
    const auto show = [](Out &o, const LevelChange &change) {
        if (o.warnIfBusy(change.outcome) == EditOutcome::Done)
            o.add(Out::K::ShowLevel).level = change.level;
    };
    // An existing sub-network is entered without a question; the user is asked only before a new
    // one is created.
    if (GetEdgeSubGraph(from, to, *net_)) {
        show(out, EnterDecomposition(*net_, from, to));
        return;
    }
    EditingStep &step = out.add(Out::K::Ask);
    step.text = kDecompositionQuestion;
    // Set directly and not through confirm, so this question is asked even when edit confirmations
    // are switched off.
    pending_ = [this, from, to, show](Out &o, bool yes) {
        if (yes)
            show(o, CreateDecomposition(*net_, from, to));
    };
}

// ---- procedure picks

void EditingMachine::clickProcedure(Out &out, int flag, int p)
{
    if (!net_->isPoint(p)) {
        out.beep();
        return;
    }
    if (refuseEdit(out))
        return;
    // The pick command is ended before RunProcedure is added, so no pick is still armed when the
    // procedure is started. The flag tells which procedure to run.
    const auto run = [this, flag](Out &o) {
        endCommand(o, true);
        o.add(Out::K::RunProcedure).a = flag;
    };
    switch (procedureFlow_) {
    case PickFlow::RunsAtOnce: break;
    case PickFlow::SinglePick:
        net_->source = quint16(p);
        StoreNetworkColour(*net_, options_.currentColour, colours_);
        StorePointColour(*net_, p, AnswerColour::Red, colours_);
        out.repaint();
        run(out);
        break;
    case PickFlow::Source: {
        setPicks(p, 0);
        StoreNetworkColour(*net_, options_.currentColour, colours_);
        StorePointColour(*net_, p, AnswerColour::Red, colours_);
        const int reached = markReachableGreen(p);
        out.repaint();
        // The source is stored in the network only after this test, so a point without ways out
        // leaves the earlier source in place.
        if (reached == 0) {
            out.message(MessageKind::Warning, NoPathsFromSourceText(p));
            endCommand(out, true);
            return;
        }
        net_->source = quint16(p);
        run(out);
        break;
    }
    // The first click sets firstPick_, and that decides that the next one is taken as the sink.
    case PickFlow::SourceAndSink:
        if (firstPick_ == 0)
            pickSource(out, p);
        else
            pickSink(out, p);
        break;
    }
}

// Leaves the command armed with p as first pick, so the next click reaches pickSink. If no other
// point can be reached there is no sink to choose, and the command ends with a warning.
void EditingMachine::pickSource(Out &out, int p)
{
    setPicks(p, 0);
    net_->source = quint16(p);
    out.status(sourcePrompt_ + num(p) + QStringLiteral(". ") + QStringLiteral("Отметьте сток."));
    StorePointColour(*net_, p, AnswerColour::Red, colours_);
    const int reached = markReachableGreen(p);
    out.repaint();
    if (reached == 0) {
        out.message(MessageKind::Warning, NoPathsFromSourceText(p));
        endCommand(out, true);
        return;
    }
    // Here the setting controls an extra message only; the pick goes on either way.
    if (options_.selectConfirmation)
        out.message(MessageKind::Information, PickSinkConfirmationText(p));
}

void EditingMachine::pickSink(Out &out, int p)
{
    const int first = firstPick_;
    setPicks(first, p);
    // Worked out again from the stored first pick, not kept from pickSource, so it matches the
    // network as it is at this click.
    const TPointFlags reachable = MarkReachable(*net_, first);
    // The command stays armed after either refusal: another sink may be picked.
    if (!reachable[size_t(p)]) {
        out.beep();
        out.message(MessageKind::Warning, NoPathToSinkText(first, p));
        return;
    }
    if (p == first) {
        out.message(MessageKind::Warning, PickAnotherSinkText(first));
        out.beep();
        return;
    }
    // Has to be read before endCommand below, which clears the flags.
    const int flag = [this] {
        for (int f = 0; f < kPickCommandCount; ++f)
            if (IsProcedurePick(f) && commandFlag(f))
                return f;
        return 0;
    }();
    net_->sink = quint16(p);
    // The network colour is stored first and the sink and source after it, so that their own
    // colours are the last written.
    StoreNetworkColour(*net_, options_.currentColour, colours_);
    StorePointColour(*net_, p, AnswerColour::Blue, colours_);
    StorePointColour(*net_, net_->source, AnswerColour::Red, colours_);
    out.repaint();
    endCommand(out, true);
    out.add(Out::K::RunProcedure).a = flag;
}

// Colours the points that can be reached from p and counts them, leaving p itself out: 0 therefore
// means there is nowhere to go. For arcs 1 to 2 and 2 to 3, starting at 1 gives 2 and starting at
// 3 gives 0.
int EditingMachine::markReachableGreen(int p)
{
    const TPointFlags reachable = MarkReachable(*net_, p);
    int count = 0;
    for (int v = 1; v <= net_->count(); ++v)
        if (v != p && reachable[size_t(v)]) {
            StorePointColour(*net_, v, AnswerColour::Green, colours_);
            ++count;
        }
    return count;
}

// ---- alignment

EditingAnswer EditingMachine::Align(int code)
{
    Out out;
    const auto command = std::find_if(kAlignCommands.begin(), kAlignCommands.end(),
                                      [code](const AlignCommand &c) { return c.code == code; });
    // The busy check stands last so that its warning appears only for a known command with enough
    // points selected.
    if (command == kAlignCommands.end() || SelectedCount(*net_) < command->minimumSelected || refuseEdit(out))
        return out.steps;
    // Taken now because ResetSelection zeroes the band corners. Only the ellipse uses it.
    const QRect frame = bandRect();
    SavePositionsForUndo(*net_);
    out.update();
    bool moved = true;
    switch (command->kind) {
    case AlignKind::Edge:
        // Points that would fall together are refused: a beep, the selection dropped and no
        // Modified step.
        if (!CanAlignPoints(*net_, command->axis)) {
            out.beep();
            ResetSelection();
            return out.steps;
        }
        AlignPoints(*net_, command->edge);
        break;
    case AlignKind::Space: moved = SpacePoints(*net_, command->axis); break;
    case AlignKind::Ellipse: moved = PlacePointsOnEllipse(*net_, frame); break;
    }
    if (!moved)
        out.beep();
    // An alignment uses up the selection whether or not it moved the points.
    ResetSelection();
    out.repaint();
    if (moved)
        out.modified();
    out.enableItems();
    return out.steps;
}

// ---- manual Petri-net simulation

EditingAnswer EditingMachine::StartManualSimulation()
{
    Out out;
    if (refuseEdit(out))
        return out.steps;
    // Ends an earlier command or simulation even if the tests below then refuse to start a new
    // one.
    endCommand(out, false);
    if (!IsPetriNet(*net_)) {
        out.message(MessageKind::Warning, kNotBipartiteText);
        return out.steps;
    }
    // The simulation starts only if at least one transition can fire; otherwise there would be
    // nothing to click.
    enabled_ = FindEnabledTransitions(*net_);
    if (enabled_.empty()) {
        out.message(MessageKind::Information, kPetriNetNotLiveText);
        return out.steps;
    }
    manualSimulation_ = true;
    blinkHidden_ = false;
    out.add(Out::K::ResetButton);
    out.status(kManualSimulationPrompt);
    return out.steps;
}

// One beat of the blinking. It pauses during point and group drags, and adds a step only when the
// picture changes.
EditingAnswer EditingMachine::BlinkTick()
{
    Out out;
    if (!manualSimulation_ || pointDrag_ || groupDrag_)
        return out.steps;
    // Tokens may have changed meanwhile (the table, Undo): the set follows them.
    enabled_ = FindEnabledTransitions(*net_);
    if (enabled_.empty() && !blinkHidden_)
        return out.steps;
    // With enabled transitions the phase alternates. With none left it can only go from hidden to
    // shown, which gives one last Update; after that the test above returns early.
    blinkHidden_ = !blinkHidden_ && !enabled_.empty();
    out.update();
    return out.steps;
}

// The enabled set is rebuilt before the test, as tokens may have changed since the last tick. A
// click on any other point is ignored, and the busy warning is kept for a transition that could
// really fire.
void EditingMachine::fireTransition(Out &out, int p)
{
    enabled_ = FindEnabledTransitions(*net_);
    if (std::find(enabled_.begin(), enabled_.end(), p) == enabled_.end() || refuseEdit(out))
        return;
    FireTransition(*net_, p);
    NoteChangeWithoutUndo(*net_);
    // Transitions no longer enabled show in their own colours whatever the phase.
    enabled_ = FindEnabledTransitions(*net_);
    // Nothing is left to blink, so the phase returns to shown. The simulation itself goes on, and
    // new tokens can enable transitions again.
    if (enabled_.empty())
        blinkHidden_ = false;
    out.modified();
    out.repaint();
}

void EditingMachine::endSimulation(Out &out)
{
    // endCommand calls this each time, so without a running simulation it must do nothing, not
    // even ask for a repaint.
    if (!manualSimulation_)
        return;
    manualSimulation_ = false;
    blinkHidden_ = false;
    enabled_.clear();
    out.repaint();
}

} // namespace zelt
