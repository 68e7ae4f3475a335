#pragma once
// Opening a file, web page or mail link with the desktop's default application, through one seam:
// the program installs the desktop's opener, tests a recording one. Without one nothing opens.

#include <QUrl>

namespace tavmap {

class ShellOpener {
public:
    virtual ~ShellOpener() = default;
    // True when the desktop took the request.
    virtual bool Open(const QUrl &url) = 0;
};

// The installed opener (a silent one that opens nothing when none is installed).
ShellOpener &Shell();
// Installs an opener (not owned; nullptr restores the silent one). Returns the previous one.
ShellOpener *SetShellOpener(ShellOpener *opener);

} // namespace tavmap
