#pragma once
// The system clipboard's plain text, for commands that read numbers or codes pasted by the user.

#include <QString>

namespace kest {

// True when the clipboard holds text.
bool ClipboardHasText();
// The clipboard's text: 0, or failure code 2 ("нельзя найти") when it holds none.
int GetClipboardText(QString &text);

}  // namespace kest
