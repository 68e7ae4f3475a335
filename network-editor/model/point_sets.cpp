/*
 * Holds the range and empty-case handling of the point-number containers. TMySet checks each
 * member against its capacity before touching the bitset, the stacks and the queue tolerate
 * removal when empty, and the free functions work on members from 1 up, leaving member 0 alone.
 */
#include "model/point_sets.h"

#include <algorithm>

namespace zelt {

ESetOperError::ESetOperError(const QString &message) : std::runtime_error(message.toStdString()) {}

// The cap keeps every accepted member inside the 511 bits. With a negative capacity no member is
// ever accepted.
TMySet::TMySet(int capacity) : capacity_(std::min(capacity, kMaxSetCapacity)) {}

bool TMySet::Contains(int m) const
{
    if (m < 0 || m > capacity_)
        return false;
    return bits_.test(static_cast<size_t>(m));
}

void TMySet::Include(int m)
{
    if (m >= 0 && m <= capacity_)
        bits_.set(static_cast<size_t>(m));
}

void TMySet::Exclude(int m)
{
    if (m >= 0 && m <= capacity_)
        bits_.reset(static_cast<size_t>(m));
}

bool TMySet::IsSubset(const TMySet &other) const
{
    if (other.capacity_ > capacity_)
        throw ESetOperError(kSetBoundsErrorText);
    // What other holds beyond this set must be empty: {2, 5} against {2} leaves 5, so the answer
    // is false.
    return (other.bits_ & ~bits_).none();
}

bool TMySet::Equals(const TMySet &other) const
{
    return capacity_ == other.capacity_ && bits_ == other.bits_;
}

int TMySet::Count() const
{
    return static_cast<int>(bits_.count()) - (bits_.test(0) ? 1 : 0);
}

quint16 TMyWordStack::Pop()
{
    if (values_.empty())
        return 0;
    const quint16 top = values_.back();
    values_.pop_back();
    return top;
}

void TPointStack::Pop()
{
    if (!values_.empty())
        values_.pop_back();
}

void TPointQueue::Dequeue()
{
    if (!values_.empty())
        values_.pop_front();
}

void InvertSetMembers(TPointSet &set, int n)
{
    // The limit of 255 matters because flip throws for a position outside the bitset.
    for (int m = 1; m <= std::min(n, 255); ++m)
        set.flip(static_cast<size_t>(m));
}

int CountSetMembers(const TPointSet &set, int n)
{
    int count = 0;
    for (int m = 1; m <= std::min(n, 255); ++m)
        count += set.test(static_cast<size_t>(m)) ? 1 : 0;
    return count;
}

} // namespace zelt
