#pragma once
// Small containers of point numbers: the set class TMySet (members 0..510), the 16-bit stack
// TMyWordStack, a point stack and a point queue (each procedure owns its instances), and the plain
// 256-bit sets of point numbers.

#include <QString>
#include <QtGlobal>

#include <bitset>
#include <deque>
#include <stdexcept>
#include <vector>

namespace zelt {

inline constexpr int kMaxSetCapacity = 510;

// Raised by TMySet::IsSubset when the other set is larger.
class ESetOperError : public std::runtime_error {
public:
    explicit ESetOperError(const QString &message);
    QString message() const { return QString::fromUtf8(what()); }
};

inline const QString kSetBoundsErrorText = QStringLiteral("Set intersection: out of Bounds Exception");

class TMySet {
public:
    // Capacity = largest member allowed; above kMaxSetCapacity it counts as kMaxSetCapacity.
    explicit TMySet(int capacity);

    int capacity() const { return capacity_; }
    void Clear() { bits_.reset(); }
    bool Contains(int m) const;
    // Members outside 0..capacity are ignored.
    void Include(int m);
    void Exclude(int m);
    bool IsEmpty() const { return bits_.none(); }
    // True when every member of other is a member of this set; throws ESetOperError when other's
    // capacity is larger.
    bool IsSubset(const TMySet &other) const;
    // Equal capacities and equal members.
    bool Equals(const TMySet &other) const;
    // Members among 1..capacity (member 0 is not counted).
    int Count() const;

private:
    int capacity_;
    std::bitset<kMaxSetCapacity + 1> bits_;
};

// A stack of 16-bit values; the last pushed is the top.
class TMyWordStack {
public:
    void Push(quint16 v) { values_.push_back(v); }
    // Removes and returns the top; 0 when empty.
    quint16 Pop();
    bool IsEmpty() const { return values_.empty(); }
    void Clear() { values_.clear(); }

private:
    std::vector<quint16> values_;
};

// A LIFO stack of point numbers. Pop returns nothing: read Top first.
class TPointStack {
public:
    void Init() { values_.clear(); }
    void Push(int p) { values_.push_back(p); }
    void Pop();
    int Top() const { return values_.empty() ? 0 : values_.back(); }
    bool IsEmpty() const { return values_.empty(); }
    void Clear() { values_.clear(); }

private:
    std::vector<int> values_;
};

// A FIFO queue of point numbers. Dequeue returns nothing: read Front first.
class TPointQueue {
public:
    void Init() { values_.clear(); }
    void Enqueue(int p) { values_.push_back(p); }
    void Dequeue();
    int Front() const { return values_.empty() ? 0 : values_.front(); }
    bool IsEmpty() const { return values_.empty(); }
    void Clear() { values_.clear(); }

private:
    std::deque<int> values_;
};

// A plain set of point numbers 0..255.
using TPointSet = std::bitset<256>;
// Toggle, or count, the members 1..n (numbers above 255 are never members).
void InvertSetMembers(TPointSet &set, int n);
int CountSetMembers(const TPointSet &set, int n);

} // namespace zelt
