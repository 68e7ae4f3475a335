#pragma once
// Texts of the apportionment window: the state table as plain text and as a plain-TeX table, recorded
// seat distributions compared side by side, and the electoral-college problem handed to the voting-power
// model. Lines end with CR LF.

#include "topics/apportionment/app_model.h"
#include "topics/voting_model.h"

#include <array>
#include <cstdint>
#include <vector>

#include <QString>

namespace kest {

inline constexpr int MaxDistributionNameChars = 20;
inline constexpr int DistributionCaptionId = 334;   // "распределение"
inline constexpr int ComparisonCaptionId = 336;     // "сравнение распределений"
inline constexpr int ElectoralTitleId = 282;        // "коллегия выборщиков"

// The longest name in characters, counting the "07. " prefix when numbering is on.
int StateNameLength(const AppModel &m);
// A value as the table shows it: "бесконечн." above INF, else with the column's decimal places.
QString AppCellText(const AppModel &m, long double value, int column);

QString AppTableText(const AppModel &m);
QString AppTableTeX(const AppModel &m);

// One recorded distribution.
struct Distribution {
    std::array<int32_t, app::MaxStates> seats{};   // by internal index
    int32_t house = 0;
    int32_t method = 0;
    int32_t divisor = 0;   // P/H for the largest-remainder methods, else d, rounded
    QString name;
};
Distribution RecordDistribution(const AppModel &m, const QString &name);
// The recorded seats side by side, states in internal order, with the house sizes and divisors.
QString DistributionComparison(const AppModel &m, const std::vector<Distribution> &list);

// The electoral college of the model: one block per state weighted seats + 2 and the District of
// Columbia weighted 3, totals and order computed, results invalid. 0, or 17 when the blocks would not
// fit (more than 98 states; model untouched).
int FillElectoralModel(const AppModel &m, VotingModel &power);

}  // namespace kest
