/*
 * Hands URLs to Qt's desktop services and returns their success flag.
 */
#include "ui/desktop_shell.h"

#include <QDesktopServices>

namespace tavmap {

bool DesktopShellOpener::Open(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace tavmap
