#pragma once
// Reals as text for result windows, hints, dialogs and files (C locale whatever the user's locale),
// column padding, blank compaction and the small arithmetic helpers.

#include <QString>

namespace zelt {

// Value in fixed notation with `decimals` digits after the point, exact ties rounded away from zero,
// then trimmed (TrimNumberText): (2, 3.0) "3", (2, -1.5) "-1.5", (2, 0.125) "0.13".
QString RealToStr(int decimals, double value);
// Leading blanks off; trailing zeros of a fraction off, then a last "." off ("100" keeps its zeros).
void TrimNumberText(QString &text);
// Sign, digits, optional "." fraction, optional exponent; -1 for anything else (blanks, inf, nan, hex,
// overflow). Callers that accept -1 test IsNumberText first.
double StrToReal(const QString &text);
bool IsNumberText(const QString &text);
// Blanks around the number are allowed; a negative value only with allowNegative.
bool IsValidNumber(const QString &text, bool allowNegative);

QString PadLeft(const QString &text, int width);
QString PadRight(const QString &text, int width);
// Blanks off both ends and no two blanks in a row.
void CompactSpaces(QString &text);

inline int SignNonZero(double x) { return x < 0 ? -1 : 1; }
inline int SignInt(long long x) { return x < 0 ? -1 : (x > 0 ? 1 : 0); }
inline int IntMin(int a, int b) { return a < b ? a : b; }
inline int IntMax(int a, int b) { return a > b ? a : b; }
inline double RealMin(double a, double b) { return b > a ? a : b; }
// Nearest integer, halves to even (the rounding of the geometry and resize routines).
int RoundHalfEven(double x);

} // namespace zelt
