#pragma once
// The busy warning "Выполняется процедура!..." where the window refuses a command while a procedure
// runs. The model only answers whether it is busy (ProcedureRunning, NetworkBusy, EditOutcome::Busy).

#include "model/edit_commands.h"
#include "model/network.h"
#include "model/procedure_guard.h"

namespace zelt {

// Shows the busy warning and answers true while a stoppable procedure runs.
bool RefuseWhileProcedureRuns();
// Shows the busy warning once and answers true while NetworkBusy(g). Every edit asks it first.
bool RefuseEditWhileBusy(const GrafWithPtr &g);
// Shows the busy warning when an edit was refused as Busy; passes the outcome on.
EditOutcome WarnIfBusy(EditOutcome outcome);

} // namespace zelt
