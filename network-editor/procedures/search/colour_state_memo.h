#pragma once
// The memo of a depth-first colour search whose steps read and change only the colours of a block's
// points and its highest colour so far: for a state the search started in, the state it left. The
// search clears it whenever it finds a better colouring (its bounds change then).

#include "model/network.h"

#include <QByteArray>
#include <QHash>

#include <array>
#include <vector>

namespace zelt {

class ColourStateMemo {
public:
    using Colours = std::array<quint16, kPointSlots>;
    // The most states it keeps; later ones are not kept.
    static constexpr qsizetype kCapacity = 1 << 18;

    // The key of a state: the colours of the block's points in list order, then `highest` (each
    // below 256).
    static QByteArray key(const std::vector<int> &block, const Colours &colour, int highest);

    // Sets the colours of the block's points and `highest` to what the search left from the state of
    // `key`; false (nothing changed) when that state is not known.
    bool recall(const QByteArray &key, const std::vector<int> &block, Colours &colour, int &highest) const;
    // Keeps the state left from the state of `key` (while there is room).
    void remember(QByteArray key, const std::vector<int> &block, const Colours &colour, int highest);
    void clear() { outcomes_.clear(); }
    qsizetype size() const { return outcomes_.size(); }

private:
    QHash<QByteArray, QByteArray> outcomes_;
};

} // namespace zelt
