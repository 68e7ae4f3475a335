#pragma once
// Message boxes and the beep, through one replaceable seam: the program installs a seam over
// QMessageBox, tests install a scripted one. Without a seam the calls answer as if OK/No was pressed.

#include "model/failure.h"

#include <QString>

namespace zelt {

// A window of the frame that could not be made (a procedure's result window has its own text).
inline const QString kWindowNotCreatedText = QStringLiteral("Не могу создать окно.");

// Modal results as the callers compare them.
inline constexpr int kAnswerOk = 1;
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;

class MessageSeam {
public:
    virtual ~MessageSeam() = default;
    // Shows one box; returns kAnswerYes/kAnswerNo for Confirmation, kAnswerOk otherwise.
    virtual int show(MessageKind kind, const QString &caption, const QString &text) = 0;
    virtual void beep() = 0;
};

// Installs the seam (not owned; nullptr removes it). Returns the previous one.
MessageSeam *SetMessageSeam(MessageSeam *seam);

void ShowInformation(const QString &text);
void ShowWarning(const QString &text);
void ShowError(const QString &text);
// Title is not shown; returns 6 (Yes) or 7 (No).
int AskConfirmation(const QString &title, const QString &text);
void Beep();
// Shows each message in order, by its kind (a Confirmation is shown as a question whose answer is
// not needed).
void ShowMessages(const Messages &messages);
// Shows a routine's messages and passes on its outcome.
bool ShowStatus(const Status &status);
SaveResult ShowStatus(const SaveStatus &status);

} // namespace zelt
