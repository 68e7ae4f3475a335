#pragma once
// The names of the 255 vertex slots: numbers from a start value, Latin letters from a start letter,
// or names typed by the user. Vertices hold a slot; this table gives the slot's name.

#include "model/graph_limits.h"
#include "model/stamped_text.h"

#include <QString>

#include <array>
#include <cstdint>

namespace tavmap {

enum class TitleKind : std::uint8_t { Numbers = 0, Letters = 1, Manual = 2 };

class CTitleGraf {
public:
    // Slot names are 1-based: 1..kMaxVertices.
    QString GetTitle(int slot) const;

    // Slot i is named first + i - 1 (computed in 64 bits). The kind is not changed.
    void SetNumbers(int first);
    // Letter names in base 26 from `letter` ("A" stands for 0, so slot 27 from "A" is "BA"). A letter
    // outside its case's 26 is clamped into them. The kind is not changed.
    void SetLetters(int letter, bool isBig);
    // Both act only on a table of manual names.
    void SetTitle(int slot, const QString &name);
    void ClearTitle(int slot);

    TitleKind GetTitleType() const { return type_; }
    void SetTitleType(TitleKind type) { type_ = type; }
    int GetBeginNumber() const { return beginNumber_; }
    int GetBeginLetter() const { return beginLetter_; }
    bool GetIsBig() const { return isBig_; }

    // Copies the kind and the names with their stamps (not the start values).
    void Assign(const CTitleGraf &other);
    // Same kind and every slot holding the same stored name (copied, not merely equal text).
    bool Equals(const CTitleGraf &other) const;

    // The letter name of k >= 0 with digit base `base` ('A' or 'a').
    static QString LetterName(int k, char16_t base);

private:
    static bool validSlot(int slot) { return slot >= 1 && slot <= kMaxVertices; }

    std::array<StampedText, kMaxVertices + 1> names_{}; // index 0 unused
    TitleKind type_ = TitleKind::Numbers;
    int beginNumber_ = 0;
    int beginLetter_ = 0;
    bool isBig_ = false;
};

// Kind codes as files store them; anything outside 0..2 reads as numbers.
TitleKind TitleKindFromCode(int code);

} // namespace tavmap
