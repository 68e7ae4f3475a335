/*
 * Fills, edits and compares the table of slot names. SetNumbers and SetLetters rewrite every slot
 * whatever the kind is, while SetTitle and ClearTitle do nothing until the kind is Manual.
 */
#include "model/vertex_naming.h"

#include <algorithm>

namespace tavmap {

namespace {
constexpr int kLetters = 26;
}

TitleKind TitleKindFromCode(int code)
{
    switch (code) {
    case 1: return TitleKind::Letters;
    case 2: return TitleKind::Manual;
    default: return TitleKind::Numbers;
    }
}

QString CTitleGraf::GetTitle(int slot) const
{
    return validSlot(slot) ? names_[slot].text() : QString();
}

void CTitleGraf::SetNumbers(int first)
{
    beginNumber_ = first;
    for (int i = 1; i <= kMaxVertices; ++i)
        names_[i].set(QString::number(static_cast<qint64>(first) + i - 1));
}

QString CTitleGraf::LetterName(int k, char16_t base)
{
    QString digits;
    // Digits come out lowest first, hence prepend; the do-while gives k = 0 its one digit. For k =
    // 26 it adds A, then B from the quotient 1, making "BA".
    do {
        digits.prepend(QChar(static_cast<char16_t>(base + k % kLetters)));
        k /= kLetters;
    } while (k > 0);
    return digits;
}

void CTitleGraf::SetLetters(int letter, bool isBig)
{
    const char16_t base = isBig ? u'A' : u'a';
    letter = std::clamp(letter, int(base), int(base) + kLetters - 1);
    beginLetter_ = letter;
    isBig_ = isBig;
    // The clamp above keeps this offset from going negative: starting at C, slot 1 gets k = 2,
    // "C".
    for (int i = 1; i <= kMaxVertices; ++i)
        names_[i].set(LetterName(i + letter - base - 1, base));
}

void CTitleGraf::SetTitle(int slot, const QString &name)
{
    if (type_ == TitleKind::Manual && validSlot(slot))
        names_[slot].set(name);
}

void CTitleGraf::ClearTitle(int slot)
{
    SetTitle(slot, QString());
}

void CTitleGraf::Assign(const CTitleGraf &other)
{
    type_ = other.type_;
    names_ = other.names_;
}

bool CTitleGraf::Equals(const CTitleGraf &other) const
{
    return type_ == other.type_ && names_ == other.names_;
}

} // namespace tavmap
