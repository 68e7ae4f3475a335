#pragma once
// The texts that the edge-decomposition recursion collects for the result window: pieces ending in
// "*", in the order the recursion finishes them (a nested decomposition before the edge that holds
// it). The top-level call owns one and passes it down.

#include <QString>

namespace zelt {

class DecompositionText {
public:
    void clear() { text_.clear(); }
    // Appends the piece and its closing "*".
    void appendPiece(const QString &piece) { text_ += piece + u'*'; }
    bool isEmpty() const { return text_.isEmpty(); }
    // The pieces as ResultWriter::AddDecompositionInfo splits them.
    const QString &text() const { return text_; }

private:
    QString text_;
};

} // namespace zelt
