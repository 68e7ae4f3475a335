#include "model/procedure_guard.h"

#include "model/messages.h"

#include <QCoreApplication>

namespace zelt {

ProcedureGuard &ProcedureGuard::instance()
{
    static ProcedureGuard guard;
    return guard;
}

bool ProcedureGuard::begin()
{
    if (running_)
        return false;
    running_ = true;
    stopRequested_ = false;
    return true;
}

void ProcedureGuard::end()
{
    running_ = false;
    stopRequested_ = false;
}

bool ProcedureGuard::refuseWhileRunning() const
{
    if (!running_)
        return false;
    ShowWarning(kProcedureBusyText);
    return true;
}

void ProcessOneMessage()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

} // namespace zelt
