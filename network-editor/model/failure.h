#pragma once
// What a routine below the window layer leaves for the window to show: message boxes by kind and text,
// in the order they are to appear, and whether the routine succeeded. Nothing here shows anything.

#include <QString>

#include <vector>

namespace zelt {

enum class MessageKind { Information, Warning, Error, Confirmation };

// One message box: its kind and its text.
struct Message {
    MessageKind kind = MessageKind::Warning;
    QString text;
    bool operator==(const Message &) const = default;
};
using Messages = std::vector<Message>;

// Success or failure with the messages to show (a success may carry a notice too). Converts to true
// on success.
struct [[nodiscard]] Status {
    bool ok = true;
    Messages messages;

    static Status Failed(MessageKind kind, const QString &text) { return {false, {{kind, text}}}; }
    static Status Failed(const QString &warning) { return Failed(MessageKind::Warning, warning); }
    explicit operator bool() const { return ok; }
    // The text of the first message; empty when there is none.
    QString text() const { return messages.empty() ? QString() : messages.front().text; }
};

// What a writer did, and the messages to show.
enum class SaveResult { Written, Cancelled, Failed };
struct [[nodiscard]] SaveStatus {
    SaveResult result = SaveResult::Written;
    Messages messages;
    static SaveStatus Failed(const QString &warning) { return {SaveResult::Failed, {{MessageKind::Warning, warning}}}; }
    static SaveStatus Cancelled(const QString &warning)
    {
        return {SaveResult::Cancelled, {{MessageKind::Warning, warning}}};
    }
    bool written() const { return result == SaveResult::Written; }
    QString text() const { return messages.empty() ? QString() : messages.front().text; }
};

} // namespace zelt
