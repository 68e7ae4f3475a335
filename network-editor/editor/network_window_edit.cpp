// The network window's editing commands: the numbered codes of the toolbar and palettes, the Edit
// menu's items, Undo and the internal clipboard (the text tabs use the system clipboard).

#include "editor/network_window.h"

#include "editor/busy_warning.h"
#include "editor/messages.h"
#include "editor/network_drawing.h"
#include "editor/program_settings.h"
#include "model/clipboard_ops.h"
#include "model/edit_commands.h"
#include "model/edit_primitives.h"
#include "model/network_ops.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QToolButton>

#include <array>

namespace zelt {

namespace {

// Pick commands of the tool buttons and menu items, by command code.
constexpr std::array<std::pair<int, int>, 7> kPickCodes{{
    {0, kPickAddPoint},
    {1, kPickAddEdge},
    {2, kPickDeletePoint},
    {3, kPickDeleteEdge},
    {4, kPickDeleteComponent},
    {6, kPickMovePoint},
    {7, kPickMoveComponent},
}};

// Menu items that send a command code.
constexpr std::array<std::pair<MenuItem, int>, 23> kItemCodes{{
    {MenuItem::AddPoint, 0},        {MenuItem::AddEdge, 1},          {MenuItem::DeletePoint, 2},
    {MenuItem::DeleteEdge, 3},      {MenuItem::DeleteComponent, 4}, {MenuItem::DeleteAll, 5},
    {MenuItem::MovePoint, 6},       {MenuItem::MoveComponent, 7},   {MenuItem::Retype, 8},
    {MenuItem::IncXY, 9},           {MenuItem::IncX, 10},           {MenuItem::IncY, 11},
    {MenuItem::DecXY, 12},          {MenuItem::DecX, 13},           {MenuItem::DecY, 14},
    {MenuItem::FitToWindow, 15},    {MenuItem::AlignLeft, 21},      {MenuItem::AlignRight, 22},
    {MenuItem::AlignTop, 23},       {MenuItem::AlignBottom, 24},    {MenuItem::SpaceHorizontally, 25},
    {MenuItem::SpaceVertically, 26}, {MenuItem::FitToEllipse, 28},
}};

// One row per menu item that shifts the whole network. The plain and the "1" items share a
// direction and differ in fine: MoveUp gives kMoveUp with fine false, MoveUp1 gives kMoveUp with
// fine true.
struct NetworkMove {
    MenuItem item;
    int direction;
    bool fine;
};
constexpr std::array<NetworkMove, 8> kNetworkMoves{{
    {MenuItem::MoveUp, kMoveUp, false},
    {MenuItem::MoveRight, kMoveRight, false},
    {MenuItem::MoveLeft, kMoveLeft, false},
    {MenuItem::MoveDown, kMoveDown, false},
    {MenuItem::MoveUp1, kMoveUp, true},
    {MenuItem::MoveRight1, kMoveRight, true},
    {MenuItem::MoveLeft1, kMoveLeft, true},
    {MenuItem::MoveDown1, kMoveDown, true},
}};

// Points are numbered from 1 to count(), so index 0 is left out and an empty network gives false.
bool anySelected(const GrafWithPtr &g)
{
    for (int i = 1; i <= g.count(); ++i)
        if (g.points[i].selected)
            return true;
    return false;
}

} // namespace

// Tries the pick table first, then the single codes of the switch, then the two code ranges; a
// code that matches none of them does nothing. Code 6 is found in kPickCodes and arms
// kPickMovePoint, while code 21 passes the table and the switch and ends in Align.
void TMDIChild::ExecuteEditCommand(int code)
{
    for (const auto &[pickCode, flag] : kPickCodes)
        if (pickCode == code) {
            StartPickCommand(flag);
            return;
        }
    switch (code) {
    case 5: {
        if (refuseEdit())
            return;
        ClearCommand();
        // The window can be destroyed while the question is open, so the guard is tested before
        // net_ is used again.
        const QPointer<TMDIChild> guard(this);
        const int answer = AskConfirmation(QStringLiteral("Удаление всего графа"),
                                           QStringLiteral("Уверены? Хотите удалить\r\nСеть ") + net_->header.name +
                                               QStringLiteral(" ?"));
        if (!guard || answer != kAnswerYes)
            return;
        if (WarnIfBusy(DeleteAllCommand(*net_)) == EditOutcome::Done)
            repaintNetwork();
        // Runs after a refused deletion too, because ClearCommand has already ended the active
        // command.
        DefEnableItem();
        return;
    }
    case 8:
        if (refuseEdit())
            return;
        // Unlike ClearCommand in the neighbouring cases, ResetCommand also asks a running layout
        // to stop.
        ResetCommand();
        if (WarnIfBusy(RetypeCommand(*net_, GlobalOptions())) == EditOutcome::Done) {
            repaintNetwork();
            // The label holds a copy of the kind name, so it has to be set again once the network
            // has a new type.
            LabelType->setText(net_->header.kindName);
        }
        DefEnableItem();
        return;
    case 15:
        if (refuseEdit())
            return;
        ClearCommand();
        // The target is the size of the scroll area, not that of the much larger paint box inside
        // it.
        if (WarnIfBusy(FitToWindowCommand(*net_, ScrollBox->width(), ScrollBox->height(),
                                          GlobalOptions().moveStep)) == EditOutcome::Done)
            repaintNetwork();
        return;
    case 29:
    case 30:
    case 31:
    case 32: colourSelection(code); return;
    default:
        break;
    }
    // This test needs the resize codes to be contiguous from kStretchXY to kShrinkY. The code
    // itself is passed on and tells ResizeCommand which change to make, so renumbering has to keep
    // both in step.
    if (code >= kStretchXY && code <= kShrinkY) {
        if (WarnIfBusy(ResizeCommand(*net_, code, GlobalOptions().moveStep)) == EditOutcome::Done)
            repaintNetwork();
        return;
    }
    // Alignment goes through the editing machine, which must first be given the current level and
    // options. Code 27 has no row in kItemCodes, so EditMenuItem does not send it.
    if (code >= 21 && code <= 28) {
        prepareEditing();
        carryOut(editing_.Align(code));
    }
}

// Code 29 colours the selected points, 31 the edges whose two ends are both selected, and 32 does
// both; 30 gives the selected points the shape set for new points.
void TMDIChild::colourSelection(int code)
{
    // With nothing selected the method leaves here, before a change is noted for the network.
    if (!anySelected(*net_))
        return;
    if (refuseEdit())
        return;
    const Colour colour = GlobalOptions().currentColour;
    const auto selected = [&](int i) { return net_->points[i].selected != 0; };
    if (code == 29 || code == 32)
        for (int i = 1; i <= net_->count(); ++i)
            if (selected(i))
                DrawPoint(i, colour);
    // Starting j at i + 1 visits each pair of points once. With points 2 and 5 selected, the pair
    // is met at i = 2, j = 5 and not again.
    if (code == 31 || code == 32)
        for (int i = 1; i <= net_->count(); ++i)
            for (int j = i + 1; j <= net_->count(); ++j) {
                if (!selected(i) || !selected(j))
                    continue;
                if (EdgeExists(*net_, i, j))
                    DrawEdge(i, j, colour);
                // In a directed network the opposite edge is a separate one, and since the loop
                // does not come back with i and j swapped, it has to be handled here.
                if (net_->isDirected() && EdgeExists(*net_, j, i))
                    DrawEdge(j, i, colour);
            }
    // The shape is written straight into the points, past DrawPoint, so this branch needs a
    // repaint of its own.
    if (code == 30) {
        const quint16 shape = quint16(GlobalOptions().newPointShape);
        for (int i = 1; i <= net_->count(); ++i)
            if (selected(i))
                net_->points[i].shape = shape;
        repaintNetwork();
    }
    NoteChangeWithoutUndo(*net_);
}

// Looks the item up in kItemCodes, then in kNetworkMoves, then in the switch. MovePoint, for
// instance, becomes code 6 and ends in StartPickCommand(kPickMovePoint). True means the item was
// recognised, even if its command was then refused or changed nothing.
bool TMDIChild::EditMenuItem(MenuItem item)
{
    using M = MenuItem;
    for (const auto &[menuItem, code] : kItemCodes)
        if (menuItem == item) {
            ExecuteEditCommand(code);
            return true;
        }
    for (const NetworkMove &move : kNetworkMoves)
        if (move.item == item) {
            MoveNetwork(move.direction, move.fine);
            return true;
        }
    switch (item) {
    case M::Undo: Undo1Click(); return true;
    case M::ClipCut: Cut1Click(); return true;
    case M::ClipCopy: Copy1Click(); return true;
    case M::ClipPaste: Paste1Click(); return true;
    case M::ClipDelete: Delete1Click(); return true;
    case M::SelectAll: SelectAll1Click(); return true;
    case M::Complement: ComplementClick(); return true;
    case M::ClearCustomOptions: ClearCustomOptionsClick(); return true;
    case M::MergePoints: StartPickCommand(kPickMerge); return true;
    case M::SelectComponent: StartPickCommand(kPickSelectComponent); return true;
    default: return false;
    }
}

void TMDIChild::Undo1Click()
{
    // Without a snapshot there is nothing to restore, and the click passes silently.
    if (!net_->undoSnapshot)
        return;
    if (WarnIfBusy(UndoCommand(*net_)) != EditOutcome::Done)
        return;
    // If the network has no active selection after the undo, the machine's selection is reset as
    // well, before the picture is painted from the restored state.
    if (!net_->selectionActive)
        ResetSelection();
    repaintNetwork();
    DefEnableItem();
}

// Acts on the open tab: the text tabs use their own editor's copy, the table tab does nothing, and
// the network tab fills the internal clipboard. Copying does not ask refuseEdit, as cutting does.
void TMDIChild::Copy1Click()
{
    switch (currentTab_) {
    case NetTab::Description: MemoDescription->copy(); break;
    case NetTab::Macro: MemoMacro->copy(); break;
    case NetTab::Table: break;
    case NetTab::Network:
        CopyToClipboard(*net_, ClipboardGraph());
        // The internal clipboard has just been filled, so the enabling of the items is worked out
        // again.
        DefEnableItem();
        break;
    }
}

void TMDIChild::Cut1Click()
{
    switch (currentTab_) {
    case NetTab::Description: MemoDescription->cut(); break;
    case NetTab::Macro: MemoMacro->cut(); break;
    case NetTab::Table: break;
    case NetTab::Network:
        // Tested before the copy, so that a refused cut leaves the earlier clipboard contents in
        // place. Delete1Click then takes its own Network branch, as the tab is still the same.
        if (refuseEdit())
            return;
        CopyToClipboard(*net_, ClipboardGraph());
        Delete1Click();
        break;
    }
}

void TMDIChild::Delete1Click()
{
    switch (currentTab_) {
    case NetTab::Description: MemoDescription->textCursor().removeSelectedText(); break;
    case NetTab::Macro: MemoMacro->textCursor().removeSelectedText(); break;
    case NetTab::Table: break;
    case NetTab::Network:
        if (refuseEdit())
            return;
        // Has to come before the deletion, while the selected points still exist.
        if (net_->selectionActive)
            DrawSelectionMarks();
        WarnIfBusy(DeleteSelectionCommand(*net_));
        ResetSelection();
        repaintNetwork();
        DefEnableItem();
        break;
    }
}

void TMDIChild::SelectAll1Click()
{
    switch (currentTab_) {
    case NetTab::Description: MemoDescription->selectAll(); break;
    case NetTab::Macro: MemoMacro->selectAll(); break;
    case NetTab::Table: break;
    case NetTab::Network:
        // The marks are drawn on both sides of the change: first for the old selection, if there
        // is one, then for the new one.
        if (net_->selectionActive)
            DrawSelectionMarks();
        SelectAllPoints(*net_);
        DrawSelectionMarks();
        DefEnableItem();
        break;
    }
}

void TMDIChild::Paste1Click()
{
    switch (currentTab_) {
    case NetTab::Description: MemoDescription->paste(); break;
    case NetTab::Macro: MemoMacro->paste(); break;
    case NetTab::Table: break;
    case NetTab::Network:
        // This step arms the paste command and does not itself insert anything. The machine gets
        // the internal clipboard from prepareEditing, so that call must come first.
        prepareEditing();
        carryOut(editing_.ArmPaste());
        // The flag is read back to learn whether the machine really armed the paste. The cursor is
        // set after carryOut because a step of the answer may unset it.
        if (commandFlag(kPickPaste))
            GraphPaintBox->setCursor(Qt::DragMoveCursor);
        break;
    }
}

// Selection and active command are dropped once the command is Done; after any other outcome both
// stay as they were.
void TMDIChild::ComplementClick()
{
    if (refuseEdit())
        return;
    if (WarnIfBusy(ComplementCommand(*net_, GlobalOptions())) != EditOutcome::Done)
        return;
    ResetSelection();
    ResetCommand();
    repaintNetwork();
    DefEnableItem();
}

void TMDIChild::ClearCustomOptionsClick()
{
    if (WarnIfBusy(ClearCustomOptionsCommand(*net_)) == EditOutcome::Done)
        repaintNetwork();
}

// Both the fine flag and the step from the options are passed on, so the distance is settled by
// MoveNetworkCommand and not here.
void TMDIChild::MoveNetwork(int direction, bool fine)
{
    if (WarnIfBusy(MoveNetworkCommand(*net_, direction, fine, GlobalOptions().moveStep)) == EditOutcome::Done)
        repaintNetwork();
}

} // namespace zelt
