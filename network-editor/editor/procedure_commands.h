#pragma once
// The procedure commands of the network window's Property menu as one table: for each wired command
// its refusal, status prompt, "Select Confirmation" information text, the pick flag it arms (none for
// the commands that run at once) and what it runs. Items of the Property menu without a
// row stay disabled. The network window runs the rows
// (network_window_procedures.cpp); the editing machine takes the pick clicks.

#include "editing/editing_machine.h"
#include "editor/enable_items.h"
#include "editor/messages.h"
#include "editor/path_commands.h"
#include "model/network.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace zelt {

struct CommandRefusal {
    MessageKind kind;
    QString text;
};

// How the answer is drawn once the procedure returns.
enum class AnswerDrawing {
    EdgeListRed,
    SourceRedEdgeListRed,
    EdgeListRedSourceRed,
    SourceRedFlowColours,
    PointColours, // the points with a non-zero colour in the marks
    AllPointColours, // every point in its colour from the marks
    MarkedSetRed,    // the marked points red and every edge between two of them red
    MarkedPointsRed, // the marked points red
    SalesmenCycles,  // repaint in the current colour, every point in its colour (0 black), edge list red to 99
    EdgesRed,     // the edges the call handed back (any number)
    Nothing,
};

// What the procedure of a command works on and hands back.
struct ProcedureCall {
    GrafWithPtr &g;            // the window's network (source and sink set)
    TResultMarks &marks;       // the answer on the drawing
    const QString &fileName;   // the window's file name
    std::function<void()> repaint; // the window repaints in its current colour
    EdgeList redEdges;         // AnswerDrawing::EdgesRed
    bool shiftHeld = false;    // the window's Shift-held flag when the command started
    bool clearShift = false;   // set by the call: the window clears its Shift-held flag afterwards
    bool answered = true;      // cleared by the call when nothing is to be drawn (cancelled, false)
};

struct ProcedureCommand {
    MenuItem item;
    PickFlow flow;
    int flag; // the pick flag armed; -1 for a command that runs at once
    std::function<std::optional<CommandRefusal>(const GrafWithPtr &g)> refusal;
    QString prompt;       // status line on arming (or while a command that runs at once starts)
    QString information;  // shown on arming when "Select Confirmation" is on; empty: none
    QString sourcePrompt; // two-pick commands: the status line after the source, before its number
    // The procedure on the window's network, with the window's file name and a result window; it
    // leaves its answer in the marks (or the edges to draw red).
    std::function<void(ProcedureCall &call)> call;
    AnswerDrawing answer;
    // A command that runs at once repaints in the current colour before its call (the others repaint,
    // if at all, through ProcedureCall::repaint).
    bool repaintFirst = true;
    // A pick command's step before arming (an options dialog): false arms nothing.
    std::function<bool()> beforeArming;
    // A command that only reads the network runs while it is busy.
    bool busyTest = true;
};

// The wired commands; RegisterProcedureCommands adds the rows (a row replaces one of the same item).
std::vector<ProcedureCommand> &ProcedureCommands();
void AddProcedureCommand(ProcedureCommand command);
const ProcedureCommand *FindProcedureCommand(MenuItem item);
const ProcedureCommand *FindProcedureCommandByFlag(int flag);

// Disables every procedure item of the Property menu that has no command.
void DisableUnwiredProcedureItems(EnableState &state);

} // namespace zelt
