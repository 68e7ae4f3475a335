#pragma once
// The scripted interaction seam: boxes, dialogs and file or font choosers answered from a queue the test
// fills beforehand, and recorded, so no test ever waits in a modal loop. Installed for its lifetime.

#include "framework/windows/dialogs.h"
#include "framework/windows/interaction.h"

#include <QPointer>
#include <QWidget>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace kest::test {

class ScriptedInteraction : public Interaction {
public:
    ScriptedInteraction();
    ~ScriptedInteraction() override;
    ScriptedInteraction(const ScriptedInteraction &) = delete;
    ScriptedInteraction &operator=(const ScriptedInteraction &) = delete;

    struct Box {
        BoxKind kind;
        QString caption;
        QString text;
        // The window the box was asked to show over (null once it is gone).
        QPointer<QWidget> owner;
    };
    using DialogScript = std::function<void(TDlg &)>;

    // Next answers, used in order. Unanswered boxes give OK / Cancel, dialogs and choosers cancel.
    void answerBox(int result) { boxAnswers_.push_back(result); }
    void answerDialog(DialogScript script) { dialogAnswers_.push_back(std::move(script)); }
    // Types the texts into the edits by id, sets the check states, then presses the button.
    void answerDialog(std::map<int, QString> texts, int button, std::map<int, bool> checks = {});
    void answerOpen(std::optional<QString> path) { openAnswers_.push_back(std::move(path)); }
    void answerSave(std::optional<QString> path) { saveAnswers_.push_back(std::move(path)); }
    void answerFont(std::optional<QFont> font, QColor colour = {}) { fontAnswers_.push_back({std::move(font), colour}); }

    // What was shown.
    std::vector<Box> boxes;
    std::vector<QString> dialogTemplates;
    std::vector<QString> dialogCaptions;
    int openDialogs = 0;
    int saveDialogs = 0;
    int fontDialogs = 0;
    // Boxes and dialogs that found no answer waiting.
    int unanswered = 0;

    int messageBox(QWidget *owner, BoxKind kind, const QString &caption, const QString &text) override;
    int runDialog(TDlg &dialog) override;
    std::optional<QString> openFileName(QWidget *owner, const FileDialogData &data) override;
    std::optional<QString> saveFileName(QWidget *owner, const FileDialogData &data) override;
    bool chooseFont(QWidget *owner, const QString &caption, QFont &font, QColor &color, bool effects) override;

    // Failure boxes only.
    std::vector<QString> failureTexts() const;

private:
    Interaction *previous_;
    std::deque<int> boxAnswers_;
    std::deque<DialogScript> dialogAnswers_;
    std::deque<std::optional<QString>> openAnswers_;
    std::deque<std::optional<QString>> saveAnswers_;
    std::deque<std::pair<std::optional<QFont>, QColor>> fontAnswers_;
};

} // namespace kest::test
