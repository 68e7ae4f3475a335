/*
 * Supplies the default font and puts a settings object back to its start values, leaving the
 * clipboard network without a parent.
 */
#include "model/settings.h"

#include "model/network_ops.h"

namespace zelt {

FontRecord DefaultResultFont()
{
    FontRecord font;
    font.family = QStringLiteral("Courier New");
    font.size = 10;
    font.colour = kBlack;
    return font;
}

void ProgramSettings::ResetToStartValues()
{
    // The options' start values come from OptionType's own initialisers; the other values set here
    // repeat the class's initialisers, so a change belongs in both places.
    globalOptions = OptionType{};
    backgroundColor = kWhite;
    foregroundColor = kBlack;
    ownColorMarker = kOwnColorMarkerStart;
    resultFont = DefaultResultFont();
    reportFont = DefaultResultFont();
    simulationDelayMs = 500;
    simulationStep = 10;
    sortAutomorphisms = true;
    InitGraph(clipboardGraph);
    clipboardGraph.parent = nullptr;
}

} // namespace zelt
