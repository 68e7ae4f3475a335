#pragma once
// The plain-text result pane the algorithms write to. The main window implements it over its
// read-only text box; tests use StringTextPane. Line breaks are "\n".

#include <QString>
#include <QStringList>

namespace tavmap {

class TextPane {
public:
    virtual ~TextPane() = default;

    virtual void clear() = 0;
    // A memo's line add: a line break first when the pane is not empty and does not end with one,
    // then s and a line break.
    virtual void addLine(const QString &s) = 0;
    // s at the very end, no break added (the reach sentence continues the title's line block).
    virtual void append(const QString &s) = 0;
    // Puts the caret at a character position (0 = before the first character).
    virtual void setCaretPosition(int position) = 0;
};

// The whole pane as one string, for tests and for windows that keep their text elsewhere.
class StringTextPane final : public TextPane {
public:
    void clear() override { text_.clear(); }
    void addLine(const QString &s) override;
    void append(const QString &s) override { text_ += s; }
    void setCaretPosition(int position) override { caret_ = position; }

    const QString &text() const { return text_; }
    // The text split at line breaks (a final break gives no empty last line).
    QStringList lines() const;
    int caretPosition() const { return caret_; }

private:
    QString text_;
    int caret_ = 0;
};

// What addLine does to a pane holding `text`; shared by every pane implementation.
QString PaneTextAfterAddLine(const QString &text, const QString &s);
// The same on `text` itself.
void AddPaneLine(QString &text, const QString &s);

} // namespace tavmap
