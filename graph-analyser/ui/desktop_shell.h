#pragma once
// The desktop's default applications open files, web pages and mail links.

#include "model/shell_opener.h"

namespace tavmap {

class DesktopShellOpener final : public ShellOpener {
public:
    bool Open(const QUrl &url) override;
};

} // namespace tavmap
