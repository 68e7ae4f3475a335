#pragma once
// Text and number helpers shared by every window of the program: program-wide constants, rounding and
// locale-free number formatting of 80-bit reals, the one random source, and small text builders.

#include <array>
#include <cfloat>
#include <cstdint>
#include <initializer_list>

#include <QString>

class QIODevice;

namespace kest {

static_assert(LDBL_MANT_DIG == 64, "long double must be the 80-bit x87 extended format");

// Program-wide constants, filled by InitMathConstants() at start-up (main calls it first).
extern double BigValue;        // e^42, larger than any real value of a drawing (also the topics' INF)
extern long double Ln10;       // natural logarithm of 10
extern long double ExpTiny;    // e^-5000: smaller magnitudes format as zero
extern long double ExpHuge;    // e^5000
inline constexpr long double Epsilon = 1e-16L;
inline constexpr long double Tolerance = 1e-13L;   // comparison tolerance of the topics
extern long double UnitRecord[6];                  // 1, 0, 0, 0, 0, 0 for the graph topic

void InitMathConstants();

// Rounding: magnitudes above the range saturate; exactly .5 rounds toward zero; NaN gives 0.
int32_t RoundToInt(long double x);
uint32_t RoundToUInt(long double x);

// Fixed notation like printf("%*.*Lf", width, decimals, value) but always with a decimal point,
// whatever the process locale says. Decimals are clamped to 0..30, width to 0..200.
QString FormatFixed(long double value, int width, int decimals);

// Decimal text as the C runtime's atoi reads it (leading blanks, a sign, digits up to the first other
// character; none gives 0), saturated to the 64-bit range so callers can tell values beyond int32.
long long LeadingInteger(const QString &text);
// Decimal text to a real like strtold in the C locale: leading blanks skipped, the longest valid
// prefix converted, 0 when there is none.
long double TextToReal(const QString &text);

// The random source: one program-wide generator of uniform integers in 0..2147483647.
void SeedRandom(uint32_t seed);
void SeedRandomFromClock();
int32_t RandomDraw();
inline int32_t RandomMod(int32_t n) { return n > 0 ? RandomDraw() % n : 0; }
// A value strictly between low and high, at the centre of one of 1000000 equal cells.
long double RandomBetween(long double low, long double high);

// Greatest common divisor by Euclid with truncating remainders (gcd(a, 0) = a).
int32_t Gcd(int32_t a, int32_t b);

// Short wait between animation steps that keeps the caption painted (user input stays queued).
// One unit lasts DelayUnitMicroseconds(); tests set it to 0. Negative n does nothing.
void Delay(int n);
void SetDelayUnitMicroseconds(int us);
int DelayUnitMicroseconds();

// Text builders.
void AppendStrings(QString &dest, std::initializer_list<QString> texts);
inline void AppendChar(QString &text, QChar c) { text.append(c); }
void AppendBackslash(QString &text);
QString StrPadLeft(int width, const QString &text, QChar fill);
QString StrPadRight(int width, const QString &text, QChar fill);
void RemoveChar(QString &text, QChar c);
void ReplaceHyphens(QString &text, QChar c);
QString BlanksToHyphens(const QString &source);
// The file name of a path without folder (either slash), optionally without its last extension.
QString FileNamePart(const QString &path, bool dropExtension);
// Length in bytes of an open file or device; its position is kept.
qint64 FileLength(const QIODevice &file);
// n copies of the character followed by CR LF (rules of text tables).
void AppendCharLine(QString &text, int n, QChar c);

// Smaller helpers kept for the topics.
void TrimLeadingBlanks(QString &text);
// The upper-cased extension when the text after the first "." has exactly three characters, else empty.
QString ExtensionText(const QString &path);
// The path with everything from its last "." replaced by "." and the extension (appended when there is none).
QString ReplaceExtension(const QString &path, const QString &extension);
// Up to six comma-separated fields; missing ones are empty.
std::array<QString, 6> SplitCommaFields(const QString &text);
void RemoveLineBreaks(QString &text);
// Line ends: files and stored texts keep CR LF, an edit control keeps LF. EditorForm turns CR LF and
// lone CR into LF; FileForm turns LF and paragraph separators into CR LF.
QString EditorForm(QString text);
QString FileForm(QString text);
// Lowers minimum and raises maximum so that both enclose value.
void WidenRange(long double &minimum, long double &maximum, long double value);
// Like printf("%*.*LE", n + 3, n, value), the "E" optionally written as "*10^".
QString FormatExponent(long double value, int n, bool powerOfTen);

}  // namespace kest
