/*
 * Packs a state as one byte per block point, then the highest colour; keys and stored outcomes
 * share this layout, so the block's order must not change between calls.
 */
#include "procedures/search/colour_state_memo.h"

namespace zelt {

QByteArray ColourStateMemo::key(const std::vector<int> &block, const Colours &colour, int highest)
{
    QByteArray k;
    k.reserve(qsizetype(block.size()) + 1);
    for (const int p : block)
        k.append(char(colour[size_t(p)]));
    k.append(char(highest));
    return k;
}

bool ColourStateMemo::recall(const QByteArray &k, const std::vector<int> &block, Colours &colour, int &highest) const
{
    const auto known = outcomes_.constFind(k);
    if (known == outcomes_.constEnd())
        return false;
    const QByteArray &outcome = *known;
    // Where char is signed, colour 200 is stored as -56; quint8 restores 200.
    for (size_t i = 0; i < block.size(); ++i)
        colour[size_t(block[i])] = quint8(outcome[qsizetype(i)]);
    highest = quint8(outcome[qsizetype(block.size())]);
    return true;
}

void ColourStateMemo::remember(QByteArray k, const std::vector<int> &block, const Colours &colour, int highest)
{
    // `colour` is the state left, so `k` must be built before the search changes it.
    if (outcomes_.size() < kCapacity)
        outcomes_.insert(std::move(k), key(block, colour, highest));
}

} // namespace zelt
