#pragma once
// The settings the core tests hand to the routines: one object per test program, put back to the
// start values by the fixtures. The routines never reach it themselves.

#include "model/settings.h"

namespace zelt {

inline ProgramSettings &TestSettings()
{
    static ProgramSettings settings;
    return settings;
}
inline OptionType &TestOptions() { return TestSettings().globalOptions; }

} // namespace zelt
