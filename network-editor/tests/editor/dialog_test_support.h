#pragma once
// Helpers for the dialog tests: a runner that works a dialog without a modal loop, answers for the
// colour and font dialogs it opens, typing into an edit, and a help seam that records topics.

#include "editor/dialog_runner.h"
#include "editor/help.h"

#include <QColorDialog>
#include <QDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <optional>

namespace zelt::test {

// Runs every dialog through `work` (shown, not modal); the colour and font dialogs answer with the
// queued choice (nullopt = Cancel). The runner returns what the dialog's buttons left as its result.
class DialogScript {
public:
    explicit DialogScript(std::function<void(QDialog &)> work = {})
        : work_(std::move(work)), runner_([this](QDialog &dialog) { return run(dialog); })
    {
    }
    void setWork(std::function<void(QDialog &)> work) { work_ = std::move(work); }

    std::optional<QColor> colour;
    std::optional<QFont> font;
    int runs = 0;
    int colourDialogs = 0;
    int fontDialogs = 0;
    QStringList seen; // object names of the dialogs run, in order

private:
    int run(QDialog &dialog)
    {
        ++runs;
        seen.append(dialog.objectName());
        if (auto *colourDialog = qobject_cast<QColorDialog *>(&dialog)) {
            ++colourDialogs;
            if (!colour)
                return QDialog::Rejected;
            colourDialog->setCurrentColor(*colour);
            colourDialog->accept();
            return colourDialog->result();
        }
        if (auto *fontDialog = qobject_cast<QFontDialog *>(&dialog)) {
            ++fontDialogs;
            if (!font)
                return QDialog::Rejected;
            fontDialog->setCurrentFont(*font);
            fontDialog->accept();
            return fontDialog->result();
        }
        dialog.show();
        if (work_)
            work_(dialog);
        const int result = dialog.result();
        dialog.hide();
        return result;
    }

    std::function<void(QDialog &)> work_;
    ScopedDialogRunner runner_;
};

// A weight text and the number a weight parser should make of it (nullopt: refused).
struct WeightCase {
    const char *text;
    std::optional<double> value;
};
inline void ExpectWeights(std::optional<double> (*parse)(const QString &text), std::initializer_list<WeightCase> cases)
{
    for (const WeightCase &c : cases)
        EXPECT_EQ(parse(QString::fromLatin1(c.text)), c.value) << c.text;
}

// As if the user typed the text: the edit is marked modified.
inline void TypeInto(QLineEdit *edit, const QString &text)
{
    edit->setText(text);
    edit->setModified(true);
}

// Records the help topics asked for instead of showing the help window.
class HelpTopics final : public HelpSeam {
public:
    HelpTopics() : previous_(SetHelpSeam(this)) {}
    ~HelpTopics() override { SetHelpSeam(previous_); }
    HelpTopics(const HelpTopics &) = delete;
    HelpTopics &operator=(const HelpTopics &) = delete;
    void showContents() override {}
    void searchKeyword(const QString &) override {}
    void showTopic(const QString &name) override { topics.append(name); }
    void showContext(int) override {}
    QStringList topics;

private:
    HelpSeam *previous_;
};

} // namespace zelt::test
