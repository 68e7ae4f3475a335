#pragma once
// What the divisor plot draws, in world coordinates: x is a divisor, the state at display position k
// lies on the line y = -k. Per shown row the marks at the divisors where the state gains a seat and its
// seats at the current divisor; the divisor line; the title's read-out. The window maps and paints.

#include "topics/apportionment/app_model.h"

#include <vector>

#include <QString>

namespace kest {

inline constexpr int SeatsTextId = 169;   // "представители"
inline constexpr int MaxSeatMarks = 100;

struct DivisorView {
    long double xmin = 0;
    long double xmax = 1;
    long double ymin = -1;
    long double ymax = 1.2L;
    long double ux = 1;   // world units per pixel
    long double uy = 1;
};

struct DivisorPlotRow {
    int position = 0;
    int state = 0;
    long double y = 0;
    bool line = false;                // the row line is drawn (y < ymax)
    std::vector<long double> marks;   // x of each seat mark
    int seats = 0;                    // SeatsAtDivisor of the state
};

struct DivisorPlot {
    std::vector<DivisorPlotRow> rows;
    bool divisorLine = false;   // xmin < d < xmax
    bool seatNumbers = false;   // xmin <= d <= xmax
};

// The view a new plot shows: 2/3 .. 7/6 of the standard divisor, y from 1.2 down to 1 - rows that fit.
DivisorView InitialDivisorView(const AppModel &m, int clientHeight, int rowHeight);
// The threshold t(j) of the current divisor method: the quota above which a state holds more than j seats.
long double SeatThreshold(int method, int j);
// The marks of one state: x(j) = p / t(j), j = 0..99, a mark for j > 0 (and j = 0 under Jefferson and
// Webster), stopping where two marks come closer than three pixels.
std::vector<long double> SeatMarks(const AppModel &m, int state, long double ux);
DivisorPlot BuildDivisorPlot(const AppModel &m, const DivisorView &view);
// " = " d "  ===>  представители = " R, d with the plot's decimals and width.
QString DivisorTitleSuffix(const AppModel &m, int decimals, int width);

}  // namespace kest
