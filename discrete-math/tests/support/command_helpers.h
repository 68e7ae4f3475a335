#pragma once
// Firing a window's commands the way a user does: through the QAction carrying the id when the window
// has one (menu line or accelerator), else through the window's own dispatch.

#include "framework/windows/file_msg_win.h"

#include <QAction>

namespace kest::test {

// Returns whether the command ran (a disabled command does not).
inline bool FireCommand(TFileMsgWin &window, int id)
{
    if (QAction *a = window.action(id)) {
        window.refreshCommandStates();
        if (!a->isEnabled())
            return false;
        a->trigger();
        return true;
    }
    return window.triggerCommand(id);
}

} // namespace kest::test
