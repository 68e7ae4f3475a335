#pragma once
// A small exact natural number for counts beyond 64 bits (products of factorials up to 99!): built by
// multiplying by small factors, compared, and written as decimal text.

#include <QString>
#include <QtGlobal>

#include <compare>
#include <vector>

namespace zelt {

class BigNatural {
public:
    explicit BigNatural(quint32 value = 0);

    void multiplyBy(quint32 factor);
    QString toString() const;
    std::strong_ordering operator<=>(const BigNatural &other) const;
    bool operator==(const BigNatural &other) const = default;

    static BigNatural factorial(quint32 n);

private:
    void trim();

    std::vector<quint32> limbs_; // base 10^9, least significant first; empty for zero
};

} // namespace zelt
