// The network window's pick commands: their starters go to the editing machine, and leaving a
// decomposition level.

#include "editor/network_window.h"

#include "model/decomposition_ops.h"

#include <QToolButton>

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

void TMDIChild::SBtnUpLevelClick()
{
    if (!net_->parent) {
        SBtnUpLevel->setEnabled(false);
        return;
    }
    const LevelChange change = LeaveDecomposition(*net_);
    if (change.outcome == EditOutcome::Done)
        showLevel(change.level);
}

} // namespace zelt
