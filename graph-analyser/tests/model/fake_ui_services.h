/*
 * Lets tests run dialog code without a user. A call that shows something appends its text or
 * offered value to a public list, and one that needs a reply then takes the front of the matching
 * deque through pop. Tests fill the deques before running the code and read the lists afterwards.
 * Replies are matched by order alone, so they must be queued in the order the code will ask.
 */
#pragma once
// A scripted UiServices for tests: records every message and answers questions and inputs from
// queues (No / Cancel when a queue is empty). Installs itself for its lifetime.

#include "model/ui_services.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <vector>

namespace tavmap::testing {

class FakeUiServices final : public UiServices {
public:
    // Keeps what SetUiServices returns so the destructor can put it back; nested fakes must
    // therefore be destroyed in reverse order of creation.
    FakeUiServices() { previous_ = SetUiServices(this); }
    ~FakeUiServices() override { SetUiServices(previous_); }
    // A copy's destructor would call SetUiServices a second time, while the original may still be
    // in use.
    FakeUiServices(const FakeUiServices &) = delete;
    FakeUiServices &operator=(const FakeUiServices &) = delete;

    void ShowError(const QString &text) override { errors.append(text); }
    void ShowWarning(const QString &text) override { warnings.append(text); }
    void ShowInformation(const QString &text) override { informations.append(text); }
    bool AskYesNo(const QString &text) override
    {
        questions.append(text);
        return pop(yesNoAnswers).value_or(false);
    }
    QString InputBox(const QString &, const QString &prompt, const QString &defaultValue) override
    {
        prompts.append(prompt);
        // Cancel, queued or from an empty queue, yields the default, so the caller cannot tell it
        // from accepting the default.
        return pop(inputAnswers).value_or(defaultValue);
    }
    bool InputQuery(const QString &, const QString &prompt, QString &value) override
    {
        prompts.append(prompt);
        const auto answer = pop(inputAnswers);
        // On Cancel the caller's value stays untouched.
        if (!answer)
            return false;
        value = *answer;
        return true;
    }

    QString GetOpenFileName(const QString &filter) override
    {
        filters.append(filter);
        return pop(openFileAnswers).value_or(QString());
    }
    QString GetSaveFileName(const QString &filter) override
    {
        filters.append(filter);
        return pop(saveFileAnswers).value_or(QString());
    }
    std::optional<int> PickColor(int bgr) override
    {
        colorsOffered.push_back(bgr);
        return pop(colorAnswers);
    }
    std::optional<TTitle> PickFont(const TTitle &font) override
    {
        fontsOffered.push_back(font);
        return pop(fontAnswers);
    }

    // Answers, used front first; an input answer of nullopt means Cancel (so does an empty file
    // name, a missing colour or font, or an empty queue).
    std::deque<bool> yesNoAnswers;
    // Shared by InputBox and InputQuery, so their answers interleave in call order.
    std::deque<std::optional<QString>> inputAnswers;
    std::deque<QString> openFileAnswers;
    std::deque<QString> saveFileAnswers;
    std::deque<std::optional<int>> colorAnswers;
    std::deque<std::optional<TTitle>> fontAnswers;

    QStringList errors;
    QStringList warnings;
    QStringList informations;
    QStringList questions;
    QStringList prompts;
    // Open and save dialogs both log here.
    QStringList filters;
    std::vector<int> colorsOffered;
    std::vector<TTitle> fontsOffered;

private:
    template <typename T>
    static std::optional<T> pop(std::deque<T> &queue)
    {
        if (queue.empty())
            return std::nullopt;
        T value = queue.front();
        queue.pop_front();
        return value;
    }
    // Chosen over the general pop for deques of optionals, as the more specialized template; it
    // flattens the result to one optional.
    template <typename T>
    static std::optional<T> pop(std::deque<std::optional<T>> &queue)
    {
        // A queued nullopt is removed too: with {nullopt, "5"}, the first call cancels and the
        // second gets "5".
        if (queue.empty() || !queue.front()) {
            if (!queue.empty())
                queue.pop_front();
            return std::nullopt;
        }
        T value = std::move(*queue.front());
        queue.pop_front();
        return value;
    }

    UiServices *previous_ = nullptr;
};

} // namespace tavmap::testing
