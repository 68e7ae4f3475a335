/*
 * Routes the program's messages through one replaceable MessageSeam held in a file-wide pointer.
 * The Show and Ask functions pass a kind, a fixed caption and their text to showBox, which
 * forwards them to the current seam.
 */
#include "model/messages.h"

namespace zelt {

namespace {
MessageSeam *currentSeam = nullptr;

int showBox(MessageKind kind, const QString &caption, const QString &text)
{
    // With no seam a confirmation counts as refused.
    if (!currentSeam)
        return kind == MessageKind::Confirmation ? kAnswerNo : kAnswerOk;
    return currentSeam->show(kind, caption, text);
}
} // namespace

// Returns the previous seam so a caller can put it back.
MessageSeam *SetMessageSeam(MessageSeam *seam)
{
    MessageSeam *previous = currentSeam;
    currentSeam = seam;
    return previous;
}

void ShowInformation(const QString &text) { showBox(MessageKind::Information, QStringLiteral("Information"), text); }
void ShowWarning(const QString &text) { showBox(MessageKind::Warning, QStringLiteral("Warning"), text); }
void ShowError(const QString &text) { showBox(MessageKind::Error, QStringLiteral("Error"), text); }

int AskConfirmation(const QString &, const QString &text)
{
    return showBox(MessageKind::Confirmation, QStringLiteral("Confirm"), text);
}

void Beep()
{
    if (currentSeam)
        currentSeam->beep();
}

} // namespace zelt
