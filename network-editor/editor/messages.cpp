/*
 * Routes message boxes and the beep to the one installed seam. The Show and Ask functions add a
 * kind and a caption and go through showBox, which picks the answer itself when there is no seam;
 * ShowStatus shows a routine's messages first and then returns its outcome.
 */
#include "editor/messages.h"

namespace zelt {

namespace {
// Shared by the functions below without locking, so callers are expected to stay on one thread.
MessageSeam *currentSeam = nullptr;

int showBox(MessageKind kind, const QString &caption, const QString &text)
{
    if (!currentSeam)
        return kind == MessageKind::Confirmation ? kAnswerNo : kAnswerOk;
    return currentSeam->show(kind, caption, text);
}
} // namespace

MessageSeam *SetMessageSeam(MessageSeam *seam)
{
    // Handing back the old seam lets a caller install its own for a while and restore the former
    // one afterwards.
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

void ShowMessages(const Messages &messages)
{
    for (const Message &m : messages) {
        switch (m.kind) {
        case MessageKind::Information: ShowInformation(m.text); break;
        case MessageKind::Warning: ShowWarning(m.text); break;
        case MessageKind::Error: ShowError(m.text); break;
        case MessageKind::Confirmation: AskConfirmation(QString(), m.text); break;
        }
    }
}

bool ShowStatus(const Status &status)
{
    ShowMessages(status.messages);
    return status.ok;
}

SaveResult ShowStatus(const SaveStatus &status)
{
    ShowMessages(status.messages);
    return status.result;
}

void Beep()
{
    if (currentSeam)
        currentSeam->beep();
}

} // namespace zelt
