#pragma once
// The apportionment model: up to 99 states with names and populations, the house size, the method and
// the common divisor, and the table the ten methods fill (quotas, seats, divisors, critical values).
// Window-free: the window shows the table, the .hor codec stores it, the reports read it.

#include <array>
#include <cstdint>

#include <QString>

namespace kest {

namespace app {

inline constexpr int MaxStates = 99;
inline constexpr int TotalsRow = 99;
inline constexpr int Rows = 100;
inline constexpr int Columns = 8;
inline constexpr int CaptionCount = 9;      // eight columns and the name column
inline constexpr int NameCaption = 8;
inline constexpr int MaxNameChars = 50;
inline constexpr int MaxCaptionChars = 15;
inline constexpr int MethodCount = 10;
inline constexpr int DefaultFieldWidth = 8;
inline constexpr int DefaultPopulation = 5000;
inline constexpr int SliderSteps = 100;
inline constexpr int SliderPage = 10;
inline constexpr long double MaxTypedValue = 2147483647.0L;

// Table columns.
inline constexpr int ColPopulation = 0;
inline constexpr int ColPopulationPercent = 1;
inline constexpr int ColStandardQuota = 2;   // totals row: the house size
inline constexpr int ColSeats = 3;
inline constexpr int ColSeatPercent = 4;
inline constexpr int ColDivisor = 5;
inline constexpr int ColQuota = 6;
inline constexpr int ColCritical = 7;
inline constexpr int OrderByName = -1;

// Methods (command 680 + m).
inline constexpr int Hamilton = 0;
inline constexpr int HamiltonMin = 1;
inline constexpr int Jefferson = 2;
inline constexpr int JeffersonMin = 3;
inline constexpr int Webster = 4;
inline constexpr int WebsterMin = 5;
inline constexpr int Adams = 6;
inline constexpr int HuntingtonHill = 7;
inline constexpr int Dean = 8;
inline constexpr int Lowndes = 9;

inline constexpr int FirstStateNameId = 100;
inline constexpr int DefaultNameId = 166;    // " название"
inline constexpr int InfiniteTextId = 168;   // "бесконечн."
inline constexpr int FirstCaptionId = 190;
inline constexpr int FirstShortMethodId = 260;
inline constexpr int FirstMethodNameId = 270;
inline constexpr int CorrectDivisorId = 280;
inline constexpr int IncorrectDivisorId = 281;
inline constexpr int PriorityCaptionId = 335;
// What the list window shows of a priority list.
inline constexpr int PriorityListMaxChars = 64000;

}  // namespace app

struct AppModel {
    int32_t n = 0;
    std::array<QString, app::MaxStates> names;
    // Rows 0..98 by internal index, row 99 the totals (population, 100, house size, seats, 100, P/H).
    std::array<std::array<long double, app::Columns>, app::Rows> table{};
    std::array<int32_t, app::MaxStates> order{};   // display position -> state
    int32_t method = app::Hamilton;
    long double d = 1;
    long double low = 0.8L;
    long double high = 1.25L;
    std::array<int32_t, app::Columns> decimals{0, 2, 3, 0, 2, 0, 3, 3};
    std::array<QString, app::CaptionCount> captions;
    int32_t orderColumn = app::OrderByName;
    bool ascending = true;
    bool numbering = false;
    int32_t fieldWidth = app::DefaultFieldWidth;

    long double population(int i) const { return table[std::size_t(i)][app::ColPopulation]; }
    long double seats(int i) const { return table[std::size_t(i)][app::ColSeats]; }
    long double house() const { return table[app::TotalsRow][app::ColStandardQuota]; }
    long double handedOut() const { return table[app::TotalsRow][app::ColSeats]; }
    void setHouse(long double h) { table[app::TotalsRow][app::ColStandardQuota] = h; }
};

// The model as constructed: default names and populations in all 99 slots, no states in use, the
// captions of the string table. The window then loads a census.
AppModel NewAppModel();
// " название" and the slot number (1-based), with two digits or without a leading zero.
QString DefaultStateName(int slot, bool twoDigits);
bool IsDivisorMethod(int m);
QString MethodName(int m);
QString ShortMethodName(int m);

// The sum of the populations in use.
long double TotalPopulation(const AppModel &m);
long double StandardDivisor(const AppModel &m);
// Recomputes every column of the states in use and the totals from n, populations, H, m and d.
void Apportion(AppModel &m);
// |H - R| < 0.1.
bool IsCorrectDivisor(const AppModel &m);
// The divisor below which state i, holding b seats, gets its next seat under the current method.
long double CriticalDivisor(const AppModel &m, int i, int b);
// Seats of state i at the current divisor by the rounding rule of the current method.
int32_t SeatsAtDivisor(const AppModel &m, int i);
// The slider's range for the current divisor method; keeps d when it lies inside; then Apportion.
void FitDivisorRange(AppModel &m);
// d = P/H, low = 0.8 d, high = 1.25 d, then Apportion (after the populations or the state count changed).
void ResetDivisor(AppModel &m);
// Rebuilds the display order from the order column and direction; changes no value.
void SortStates(AppModel &m);
// Makes n (2..99, checked by the caller) the state count; new states keep what their slots hold.
void SetStateCount(AppModel &m, int n);
// Removes the states shown at display positions from..to (1-based, in range, checked by the caller);
// the freed slots get the default name and population. Nothing when from > to.
void DeleteStates(AppModel &m, int from, int to);
// The slider position standing for d.
int32_t SliderPosition(const AppModel &m);
// The divisor a slider position stands for.
long double DivisorAtPosition(const AppModel &m, int position);

// The order in which the current divisor method hands out the seats, one line per seat (CR LF), cut at
// the characters the list window shows.
QString PriorityList(const AppModel &m);
// Caption of the list: method name, a blank, "приоритет".
QString PriorityCaption(const AppModel &m);

}  // namespace kest
