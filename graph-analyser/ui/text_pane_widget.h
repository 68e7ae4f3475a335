#pragma once
// The results text box as the algorithms' text pane.

#include "algorithms/text_pane.h"

class QPlainTextEdit;

namespace tavmap {

// Writes into a QPlainTextEdit (not owned) with the pane's line semantics; the caret position is
// the box's cursor.
class TextPaneWidget final : public TextPane {
public:
    explicit TextPaneWidget(QPlainTextEdit &box) : box_(box) {}

    void clear() override;
    void addLine(const QString &s) override;
    void append(const QString &s) override;
    void setCaretPosition(int position) override;

private:
    QPlainTextEdit &box_;
};

} // namespace tavmap
