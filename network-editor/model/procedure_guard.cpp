/*
 * Keeps the single running flag and its stop flag, which begin claims and end releases, and pumps
 * Qt events when an application object exists.
 */
#include "model/procedure_guard.h"

#include <QCoreApplication>

namespace zelt {

ProcedureGuard &ProcedureGuard::instance()
{
    static ProcedureGuard guard;
    return guard;
}

bool ProcedureGuard::begin()
{
    // A refused start leaves the stop flag alone, so a stop already requested of the running
    // procedure survives.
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

void ProcessOneMessage()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

} // namespace zelt
