#pragma once
// Boxes and dialogs open in front of every window of the program, the stay-on-top matrix window
// included.

class QDialog;
class QWidget;

namespace tavmap {

// The window a box or dialog opened now belongs to, so it stacks above it: the modal dialog in
// front, else `mainWindow`.
QWidget *FrontOwner(QWidget *mainWindow);

// Gives a dialog about to open (hidden) the stay-on-top hint while another window of the program
// that stays on top is shown, which would cover it otherwise; clears the hint when none is.
void KeepAboveStayOnTopWindows(QWidget *dialog);

// KeepAboveStayOnTopWindows, then the modal loop; the dialog's result code.
int ExecInFront(QDialog &dialog);

} // namespace tavmap
