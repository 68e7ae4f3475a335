/*
 * Holds a number as base 10^9 limbs with no zero limb at the top. The constructor and multiplyBy
 * keep that form, and comparison and text output depend on it.
 */
#include "procedures/big_natural.h"

namespace zelt {

namespace {
inline constexpr quint64 kLimbBase = 1'000'000'000;
}

BigNatural::BigNatural(quint32 value)
{
    while (value > 0) {
        limbs_.push_back(static_cast<quint32>(value % kLimbBase));
        value = static_cast<quint32>(value / kLimbBase);
    }
}

void BigNatural::multiplyBy(quint32 factor)
{
    quint64 carry = 0;
    for (quint32 &limb : limbs_) {
        // Fits in 64 bits: the limb is below 10^9, and factor and carry are below 2^32.
        const quint64 v = quint64(limb) * factor + carry;
        limb = static_cast<quint32>(v % kLimbBase);
        carry = v / kLimbBase;
    }
    // The last carry can exceed 10^9 and then fills two limbs.
    while (carry > 0) {
        limbs_.push_back(static_cast<quint32>(carry % kLimbBase));
        carry /= kLimbBase;
    }
    // A factor of 0 leaves zero limbs to remove.
    trim();
}

void BigNatural::trim()
{
    while (!limbs_.empty() && limbs_.back() == 0)
        limbs_.pop_back();
}

QString BigNatural::toString() const
{
    if (limbs_.empty())
        return QStringLiteral("0");
    QString text = QString::number(limbs_.back());
    // Lower limbs keep their leading zeros: limbs 7 and 1 read 1000000007, not 17.
    for (auto it = limbs_.rbegin() + 1; it != limbs_.rend(); ++it)
        text += QStringLiteral("%1").arg(*it, 9, 10, QLatin1Char('0'));
    return text;
}

std::strong_ordering BigNatural::operator<=>(const BigNatural &other) const
{
    if (limbs_.size() != other.limbs_.size())
        return limbs_.size() <=> other.limbs_.size();
    for (size_t k = limbs_.size(); k-- > 0;)
        if (limbs_[k] != other.limbs_[k])
            return limbs_[k] <=> other.limbs_[k];
    return std::strong_ordering::equal;
}

BigNatural BigNatural::factorial(quint32 n)
{
    BigNatural result(1);
    for (quint32 k = 2; k <= n; ++k)
        result.multiplyBy(k);
    return result;
}

} // namespace zelt
