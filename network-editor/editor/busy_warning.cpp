/*
 * Turns the model's busy state into one shared warning: the two Refuse functions ask before a
 * command starts, while WarnIfBusy reports an edit that was already refused.
 */
#include "editor/busy_warning.h"

#include "editor/messages.h"

namespace zelt {

bool RefuseWhileProcedureRuns()
{
    if (!ProcedureRunning())
        return false;
    ShowWarning(kProcedureBusyText);
    return true;
}

bool RefuseEditWhileBusy(const GrafWithPtr &g)
{
    if (!NetworkBusy(g))
        return false;
    ShowWarning(kProcedureBusyText);
    return true;
}

EditOutcome WarnIfBusy(EditOutcome outcome)
{
    if (outcome == EditOutcome::Busy)
        ShowWarning(kProcedureBusyText);
    return outcome;
}

} // namespace zelt
