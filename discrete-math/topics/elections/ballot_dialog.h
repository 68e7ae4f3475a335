#pragma once
// The ballots dialog's rules without its window: the undo list of ballot additions, the typed amount,
// the contents of its two lists and its count label.

#include <cstdint>
#include <vector>

#include <QString>
#include <QStringList>

#include "topics/elections/elections_model.h"

namespace kest {

inline constexpr int AmountTextChars = 50;

struct BallotAddition {
    int order = 0;
    int32_t amount = 0;
    bool operator==(const BallotAddition &) const = default;
};

// Newest addition last.
class BallotUndoList {
public:
    bool Empty() const { return entries_.empty(); }
    void Clear() { entries_.clear(); }
    // Button 91: the typed amount (17 out of range) added to the order; pushed only when it was added.
    int Add(ElectionsModel &model, int order, const QString &amountText);
    // Button 98: takes the newest addition back (6 with nothing to undo, or when the model refuses).
    int Undo(ElectionsModel &model);
    const std::vector<BallotAddition> &Entries() const { return entries_; }

private:
    std::vector<BallotAddition> entries_;
};

struct BallotLists {
    QStringList orders;    // combo box 296: every order as its letters
    QStringList letters;   // combo box 297: the candidates
    int agenda = 0;        // selected in 296
};
// The lists of the dialog. keepAgenda (after loading a file) selects the model's agenda; otherwise a
// random order becomes the agenda, in the model too.
BallotLists FillBallotLists(ElectionsModel &model, bool keepAgenda);
// Static 281: the selected order's count " / " the total.
QString BallotCountLabel(const ElectionsModel &model, int order);

}  // namespace kest
