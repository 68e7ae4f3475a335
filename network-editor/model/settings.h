#pragma once
// The program's settings: the options record, the colour settings, the result and report fonts,
// the simulation start values and the internal clipboard network, with their start values. The
// program keeps one object for the whole run (editor/program_settings.h) and hands the routines below
// the window layer what they use; nothing is kept between runs.

#include "model/network.h"

namespace zelt {

// How readers and New set a network's visual point options.
enum class LoadMode : qint32 { Default = 0, Own = 1, Current = 2 };

// Index of each pop-up hint choice.
enum PopupChoiceIndex : int {
    kPopupPointName = 0,
    kPopupPointTokens = 1,
    kPopupPointXY = 2,
    kPopupPointWeight = 3,
    kPopupPointNumber = 4,
    kPopupEdgeName = 6,
    kPopupEdgeWeight = 7,
    kPopupEdgeFlow = 8,
};
using PopupChoices = std::array<quint8, kPopupChoiceCount>;
inline constexpr PopupChoices kPopupStartValues = {1, 0, 0, 0, 1, 0, 1, 1, 0, 0};

inline constexpr int kMinMoveStep = 1;
inline constexpr int kMaxMoveStep = 30;

// The program's options, with their start values.
struct OptionType {
    quint8 showEdgeLabels = 0;
    quint8 editConfirmation = 0;
    quint8 selectConfirmation = 1;
    quint8 showPopupInfo = 0;
    qint32 newPointShape = 0;      // 0..7, read as a Word by the model
    qint32 newEdgeShape = 0;       // 0..10
    qint32 reservedPointValue = 0; // copied into points read from KrackPlot files
    qint32 newEdgePenStyle = 0;    // 0..4
    qint32 newEdgeWidth = 1;       // 1..4, read as a Byte by the model
    LoadMode loadMode = LoadMode::Own;
    Colour currentColour = 0;
    quint16 moveStep = 10; // kMinMoveStep..kMaxMoveStep
    QString newPointName = kDefaultElementName;
    QString newEdgeName = kDefaultElementName;
    TVisualPointOptions currentVisual;
    PopupChoices popupChoices = kPopupStartValues;
    TVisualPointOptions defaultVisual; // never changed after start
    ShowFlags defaultShowFlags{};
    PopupChoices popupStartValues = kPopupStartValues;
    qint32 hierarchyIterationLimit = 500;
    qint32 hierarchyAccuracyIndex = 1;
};

inline constexpr Colour kWhite = 0xFFFFFF;
inline constexpr Colour kBlack = 0x000000;
// RGB(1,0,0): "each element in its own stored colour".
inline constexpr Colour kOwnColorMarkerStart = 1;

// The two colours a procedure never stores on a point or edge: the background and the own-colour
// marker of the settings.
struct UnstoredColours {
    Colour background = kWhite;
    Colour ownMarker = kOwnColorMarkerStart;
};

// The font result and report windows start from: "Courier New" 10, black.
FontRecord DefaultResultFont();

class ProgramSettings {
public:
    OptionType globalOptions;
    Colour backgroundColor = kWhite;
    Colour foregroundColor = kBlack;
    Colour ownColorMarker = kOwnColorMarkerStart;
    FontRecord resultFont = DefaultResultFont();
    FontRecord reportFont = DefaultResultFont();
    int simulationDelayMs = 500;
    int simulationStep = 10;
    bool sortAutomorphisms = true; // the automorphism listing's order, set by its two commands
    GrafWithPtr clipboardGraph; // the internal clipboard network

    UnstoredColours unstoredColours() const { return {backgroundColor, ownColorMarker}; }
    // Puts every setting back to its start value and empties the clipboard network.
    void ResetToStartValues();
};

} // namespace zelt
