/*
 * Answers boxes, dialogs and choosers from queues filled by the test, and records what was asked.
 * The constructor installs the object through SetInteraction and keeps the one it replaced; the
 * destructor puts that one back, so nested objects must go in reverse order of creation. Each
 * request takes the front of its own queue, and an empty queue gives a default reply, so no
 * request waits for a user.
 */
#include "support/scripted_interaction.h"

namespace kest::test {

namespace {

// The next scripted answer of a file dialog, or none (cancel) when the script has no more.
std::optional<QString> TakeAnswer(std::deque<std::optional<QString>> &answers)
{
    // A queued cancel is used up like any other answer, so the next dialog gets the one after it.
    if (answers.empty() || !answers.front()) {
        if (!answers.empty())
            answers.pop_front();
        return std::nullopt;
    }
    QString answer = std::move(*answers.front());
    answers.pop_front();
    return answer;
}

} // namespace

ScriptedInteraction::ScriptedInteraction() : previous_(SetInteraction(this)) {}

ScriptedInteraction::~ScriptedInteraction()
{
    SetInteraction(previous_);
}

void ScriptedInteraction::answerDialog(std::map<int, QString> texts, int button, std::map<int, bool> checks)
{
    // The maps move into the closure because it runs later, inside runDialog.
    answerDialog([texts = std::move(texts), button, checks = std::move(checks)](TDlg &dialog) {
        for (const auto &[id, text] : texts)
            dialog.setControlText(id, text);
        for (const auto &[id, on] : checks)
            dialog.setChecked(id, on);
        dialog.press(button);
    });
}

int ScriptedInteraction::messageBox(QWidget *owner, BoxKind kind, const QString &caption, const QString &text)
{
    boxes.push_back({kind, caption, text, owner});
    if (boxAnswers_.empty()) {
        // An unexpected failure box is not counted here; tests find it through failureTexts.
        if (kind != BoxKind::Failure)
            ++unanswered;
        return (kind == BoxKind::Failure || kind == BoxKind::Ok) ? IdOk : IdCancel;
    }
    const int answer = boxAnswers_.front();
    boxAnswers_.pop_front();
    return answer;
}

int ScriptedInteraction::runDialog(TDlg &dialog)
{
    dialogTemplates.push_back(dialog.templateName());
    dialogCaptions.push_back(dialog.windowTitle());
    dialog.SetupWindow();
    // Zero stands for "not closed yet" and is tested after the script.
    dialog.setResult(0);
    if (dialogAnswers_.empty()) {
        ++unanswered;
        return IdCancel;
    }
    // Taken off the queue before it runs, so a dialog opened by the script gets the next answer.
    const DialogScript script = std::move(dialogAnswers_.front());
    dialogAnswers_.pop_front();
    script(dialog);
    // A dialog the script did not close counts as cancelled.
    return dialog.result() == 0 ? IdCancel : dialog.result();
}

std::optional<QString> ScriptedInteraction::openFileName(QWidget *, const FileDialogData &)
{
    ++openDialogs;
    return TakeAnswer(openAnswers_);
}

std::optional<QString> ScriptedInteraction::saveFileName(QWidget *, const FileDialogData &)
{
    ++saveDialogs;
    return TakeAnswer(saveAnswers_);
}

bool ScriptedInteraction::chooseFont(QWidget *, const QString &, QFont &font, QColor &color, bool)
{
    ++fontDialogs;
    if (fontAnswers_.empty())
        return false;
    auto [chosen, colour] = std::move(fontAnswers_.front());
    fontAnswers_.pop_front();
    if (!chosen)
        return false;
    font = *chosen;
    // An invalid colour, the default of answerFont, leaves the caller's colour alone.
    if (colour.isValid())
        color = colour;
    return true;
}

std::vector<QString> ScriptedInteraction::failureTexts() const
{
    std::vector<QString> texts;
    for (const Box &box : boxes)
        if (box.kind == BoxKind::Failure)
            texts.push_back(box.text);
    return texts;
}

} // namespace kest::test
