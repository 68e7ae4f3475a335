#pragma once
// Squared rectangles in a graph window: the electrical network of a construction (one vertex per
// maximal horizontal or vertical segment, one arc per square weighted by its size), the view that
// shows it, and the window-free side of the commands 833 (paste a Bouwkamp code), 841 (both codes
// into the notes), 836 and 838 (rebuild the network) and of the library's apply hook. The window
// implements SquaredRectangleHost; the commands do all the rest.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include <QString>

#include "graph/bouwkamp_code.h"
#include "graph/graph_builders.h"
#include "graph/graph_commands.h"
#include "graph/graph_model.h"

namespace kest {

// What the squared-rectangle commands need of their window.
class SquaredRectangleHost {
public:
    virtual ~SquaredRectangleHost() = default;
    virtual GraphModel &Graph() = 0;
    // Squared-rectangle mode and the display options 834, 835, 837 and 838.
    virtual GraphToggleState &Toggles() = 0;
    virtual BouwkampCode &Rectangle() = 0;
    // Clears the document as before every new graph: the graph and its results, notes and free texts,
    // squared-rectangle mode off (the display options stay); the view goes back to its standard size.
    virtual void ClearDocument() = 0;
    // Half width and half height of the current view (the fallback cycle is sized by them).
    virtual TRealPoint ViewHalfSizes() const = 0;
    // Sets the view (history, mapping, repaint; the document becomes modified).
    virtual void SetViewBox(const TFitBox &box) = 0;
    virtual void SetModified(bool modified) = 0;
    // Shows failure code n (string 400 + n).
    virtual void ShowError(int code) = 0;
    // Asks whether to save changes; false on cancel.
    virtual bool QuerySaveChanges() = 0;
    // The clipboard text: 0, or a failure code.
    virtual int ClipboardText(QString &text) = 0;
    // Repaints both layers.
    virtual void RedrawWhole() = 0;
};

// The three display options a graph file keeps (option bytes 7-9): hide squares, square numbers,
// vertical segments; any byte other than 0 reads as on.
std::array<uint8_t, 3> SquaredRectangleOptionBytes(const GraphToggleState &toggles);
void ApplySquaredRectangleOptionBytes(const std::array<uint8_t, 3> &bytes, GraphToggleState &toggles);

// The view of Fit to window: the rectangle with a margin while squared-rectangle mode is on and the
// squares are shown, else the graph.
TFitBox FitViewBox(const GraphModel &graph, const GraphToggleState &toggles, const BouwkampCode &rectangle);

// Replaces the graph by the network of the construction: the graph is cleared with its results, vertex
// i at the midpoint of segment i, for every square in placement order an arc from its upper to its
// lower segment (vertical: from its right to its left segment) weighted by its size (none above 32767).
// Returns 0, or 6 (graph cleared) when the segments exceed the graph's slots.
int GraphFromSegments(GraphModel &graph, const BouwkampCode &rectangle, bool vertical);

// The window's network builders: clear the document, build the network from the segments chosen by
// option 838 and switch squared-rectangle mode on.
void BuildNetworkGraph(SquaredRectangleHost &host);

// Command 833 as a whole (the window checks the clipboard first only for enabling).
void PasteBouwkamp(SquaredRectangleHost &host);

// The graph window's hook for the library: builds width values[0] and the sizes values[2 .. order + 1].
// On success the network shows its weights with filled-circle icons and no names, the view is fitted
// and the text is the horizontal code; on failure the code is shown and the text is "?".
bool ApplyBouwkampCode(SquaredRectangleHost &host, int order, std::span<const int32_t> values, QString &text);

// Commands 836 (restore) and 838 (vertical segments; the option is flipped first): while the mode is on
// and the squares are shown, the network is rebuilt, fitted and redrawn. Returns whether it was.
bool RestoreNetwork(SquaredRectangleHost &host);
bool ToggleVerticalSegments(SquaredRectangleHost &host);

// Command 839's document side: after the save question, clears the document, switches hide squares off
// when the mode was off, and the mode on. False when the user cancelled (nothing changed).
bool PrepareSquaredRectangleLibrary(SquaredRectangleHost &host);

// Command 841: the notes with "гор.: <horizontal code>" and "верт.: <vertical code>" appended (after a
// line break when they are not empty), or nothing when the notes would grow too long.
std::optional<QString> NotesWithBouwkampCodes(const QString &notes, const BouwkampCode &rectangle);

}  // namespace kest
