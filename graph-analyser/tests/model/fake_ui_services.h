#pragma once
// A scripted UiServices for tests: records every message and answers questions and inputs from
// queues (No / Cancel when a queue is empty). Installs itself for its lifetime.

#include "model/ui_services.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>

namespace tavmap::testing {

class FakeUiServices final : public UiServices {
public:
    FakeUiServices() { previous_ = SetUiServices(this); }
    ~FakeUiServices() override { SetUiServices(previous_); }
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
        return pop(inputAnswers).value_or(defaultValue);
    }
    bool InputQuery(const QString &, const QString &prompt, QString &value) override
    {
        prompts.append(prompt);
        const auto answer = pop(inputAnswers);
        if (!answer)
            return false;
        value = *answer;
        return true;
    }

    // Answers, used front first; an input answer of nullopt means Cancel.
    std::deque<bool> yesNoAnswers;
    std::deque<std::optional<QString>> inputAnswers;

    QStringList errors;
    QStringList warnings;
    QStringList informations;
    QStringList questions;
    QStringList prompts;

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
    std::optional<QString> pop(std::deque<std::optional<QString>> &queue)
    {
        if (queue.empty())
            return std::nullopt;
        std::optional<QString> value = queue.front();
        queue.pop_front();
        return value;
    }

    UiServices *previous_ = nullptr;
};

} // namespace tavmap::testing
