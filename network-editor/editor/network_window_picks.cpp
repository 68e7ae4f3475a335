// The network window's pick commands: their starters go to the editing machine.

#include "editor/network_window.h"

namespace zelt {

void TMDIChild::StartPickCommand(int flag)
{
    prepareEditing();
    carryOut(editing_.StartPickCommand(flag));
}

void TMDIChild::ArmProcedurePick(int flag, const QString &prompt, PickFlow flow, const QString &sourcePrompt)
{
    prepareEditing();
    carryOut(editing_.ArmProcedurePick(flag, prompt, flow, sourcePrompt));
}

} // namespace zelt
