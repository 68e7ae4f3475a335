/*
 * Reads the system clipboard's plain text through Qt; the caller's string is overwritten only
 * after the check has found text there.
 */
#include "framework/windows/clipboard_text.h"

#include "framework/string_table.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace kest {

bool ClipboardHasText()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

int GetClipboardText(QString &text)
{
    if (!ClipboardHasText())
        return FailureNotFound;
    text = QGuiApplication::clipboard()->text();
    return 0;
}

}  // namespace kest
