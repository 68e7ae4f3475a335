#pragma once
// A text that remembers when it was set. Copies share the stamp, so two holders compare equal
// exactly when one was copied from the other and neither was set since, whatever the texts say.

#include <QString>

#include <cstdint>

namespace tavmap {

class StampedText {
public:
    StampedText() = default;
    explicit StampedText(QString text) { set(std::move(text)); }

    const QString &text() const { return text_; }
    // Stores the text under a fresh stamp (an equal text still counts as a new one).
    void set(QString text);
    std::uint64_t stamp() const { return stamp_; }

    bool operator==(const StampedText &other) const { return stamp_ == other.stamp_; }

private:
    QString text_;
    std::uint64_t stamp_ = 0; // 0: never set
};

} // namespace tavmap
