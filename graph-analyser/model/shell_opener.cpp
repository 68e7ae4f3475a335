/*
 * Keeps one program-wide opener behind a pointer, with a fallback that logs the request and
 * reports failure.
 */
#include "model/shell_opener.h"

#include <QDebug>

namespace tavmap {

namespace {
class SilentShell final : public ShellOpener {
public:
    bool Open(const QUrl &url) override
    {
        qInfo().noquote() << "not opened:" << url.toString();
        return false;
    }
};

SilentShell silent;
ShellOpener *installed = nullptr;
} // namespace

ShellOpener &Shell()
{
    return installed ? *installed : silent;
}

// Callers can pass the returned pointer back later to restore the earlier state, null included.
ShellOpener *SetShellOpener(ShellOpener *opener)
{
    ShellOpener *previous = installed;
    installed = opener;
    return previous;
}

} // namespace tavmap
