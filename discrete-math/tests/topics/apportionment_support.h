#pragma once
// Models of the apportionment tests: a census loaded under a method, states found by their code.

#include "framework/text_helpers.h"
#include "topics/apportionment/app_model.h"
#include "topics/apportionment/census.h"

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace kest::test {

inline AppModel CensusModel(int t, int method = app::Hamilton)
{
    InitMathConstants();
    AppModel m = NewAppModel();
    m.method = method;
    EXPECT_TRUE(LoadCensus(m, t));
    return m;
}

// The internal index of the state whose name starts with the code, -1 when absent.
inline int StateIndex(const AppModel &m, const char *code)
{
    for (int i = 0; i < m.n; ++i)
        if (m.names[std::size_t(i)].startsWith(QLatin1String(code) + QLatin1Char(' ')))
            return i;
    return -1;
}

inline int Seats(const AppModel &m, const char *code)
{
    const int i = StateIndex(m, code);
    return i < 0 ? -1 : RoundToInt(m.seats(i));
}

}  // namespace kest::test
