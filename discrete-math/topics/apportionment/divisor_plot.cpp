/*
 * Computes the geometry of the divisor plot from the model and a view, without painting.
 * BuildDivisorPlot walks the display order downwards and asks SeatMarks for each row's marks,
 * which divides the population by the thresholds of SeatThreshold. The display order and the
 * handed-out total are read as they stand, so the model must be sorted and apportioned first.
 */
#include "topics/apportionment/divisor_plot.h"

#include "framework/string_table.h"
#include "framework/text_helpers.h"

#include <cmath>

namespace kest {

using namespace app;

DivisorView InitialDivisorView(const AppModel &m, int clientHeight, int rowHeight)
{
    const long double D = StandardDivisor(m);
    DivisorView v;
    v.xmin = 2.0L / 3.0L * D;
    v.xmax = 7.0L / 6.0L * D;
    v.ymax = 1.2L;
    // A height of 400 with rows of 20 gives -19, room for rows 0 to 19. The lower bound of 1
    // prevents division by zero.
    v.ymin = 1.0L - static_cast<long double>(clientHeight) / std::max(rowHeight, 1);
    return v;
}

long double SeatThreshold(int method, int j)
{
    // For j = 1 the thresholds are 2 for Jefferson, 1.5 for Webster, 1 for Adams, about 1.414 for
    // Huntington-Hill and 1.333 for Dean.
    const long double x = j;
    switch (method) {
    case Jefferson:
    case JeffersonMin:
        return x + 1;
    case Webster:
    case WebsterMin:
        return x + 0.5L;
    case Adams:
        return x;
    case HuntingtonHill:
        return std::sqrt(x * (x + 1));
    case Dean:
        return 2 * x * (x + 1) / (2 * x + 1);
    default:
        return x + 1;
    }
}

std::vector<long double> SeatMarks(const AppModel &m, int state, long double ux)
{
    std::vector<long double> marks;
    const long double p = m.population(state);
    // Starts huge so that the first mark passes the spacing test.
    long double prev = BigValue;
    for (int j = 0; j < MaxSeatMarks; ++j) {
        long double t = SeatThreshold(m.method, j);
        // Adams, Huntington-Hill and Dean have threshold 0 at j = 0; the substitute avoids
        // dividing by zero.
        if (t < 1e-16L)
            t = 1;
        const long double x = p / t;
        // Only drawn marks count for the spacing: under Adams the undrawn j = 0 lies where j = 1 does.
        if (j == 0 && m.method != Jefferson && m.method != Webster)
            continue;
        // Marks move left as j grows: 5000 people under Webster give 10000, 3333.3, 2000.
        if (prev < x + 3 * ux)
            break;
        marks.push_back(x);
        prev = x;
    }
    return marks;
}

DivisorPlot BuildDivisorPlot(const AppModel &m, const DivisorView &view)
{
    DivisorPlot plot;
    plot.divisorLine = view.xmin < m.d && m.d < view.xmax;
    plot.seatNumbers = view.xmin <= m.d && m.d <= view.xmax;
    for (int k = 0; k < m.n; ++k) {
        DivisorPlotRow row;
        row.position = k;
        row.state = m.order[std::size_t(k)];
        row.y = -k;
        row.line = row.y < view.ymax;
        // Rows above the view are kept without marks, so the index in rows equals the display
        // position.
        if (row.y <= view.ymax)
            row.marks = SeatMarks(m, row.state, view.ux);
        row.seats = SeatsAtDivisor(m, row.state);
        plot.rows.push_back(std::move(row));
        // Tested after the row is added, so one row below the lower edge is included: ymin = -19
        // ends with k = 20.
        if (-k < view.ymin)
            break;
    }
    return plot;
}

QString DivisorTitleSuffix(const AppModel &m, int decimals, int width)
{
    return QStringLiteral(" = ") + FormatFixed(m.d, width, decimals) + QStringLiteral("  ===>  ") +
           LoadString(SeatsTextId) + QStringLiteral(" = ") + QString::number(RoundToInt(m.handedOut()));
}

}  // namespace kest
