#pragma once
// The program's message seam: modal QMessageBox boxes and the system beep.

#include "editor/messages.h"

namespace zelt {

class MessageBoxSeam final : public MessageSeam {
public:
    int show(MessageKind kind, const QString &caption, const QString &text) override;
    void beep() override;
};

// Installs one MessageBoxSeam for the rest of the program's run.
void InstallMessageBoxSeam();

} // namespace zelt
