/*
 * Creates the settings on first use and returns that same object afterwards.
 */
#include "editor/program_settings.h"

namespace zelt {

ProgramSettings &Settings()
{
    static ProgramSettings settings;
    return settings;
}

} // namespace zelt
