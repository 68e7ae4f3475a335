#pragma once
// The older plain-text graph files (read only): matrix lines, "XYposition" with one "x y" line per
// vertex, "GrafType" with a header such as "Graf1.011" (oriented, weighted), "Labels" with triples of
// text, x, y lines up to "EndLabel". Vertex names are numbers from 1.

#include <QString>

#include <optional>

namespace tavmap {

class TAllGraf;

// The integer [Main] "Version" of a graph file, 0 when missing or unreadable: 1 and above are
// ".grafa" files (read by TAllGraf::LoadFromFile), anything else is an older text file.
int GraphFileVersion(const QString &file);

struct LegacyKind {
    bool oriented = false;
    bool weighted = false;
};

// Exactly nine characters, "Graf1.0" and two digits; a digit 1 means yes.
std::optional<LegacyKind> ParseLegacyHeader(const QString &text);

enum class OlderFileNaming {
    NumbersFromOne, // File > Load graph: naming becomes numbers from 1
    Keep,           // reopening a recent file keeps the naming
};

struct OlderFileResult {
    bool loaded = false;   // the graph was replaced
    bool kindRead = false; // a valid header set the orientation and weighting
};

// Reads an older text file into the document. The whole file is read and checked first: an
// unreadable file, more than 255 matrix lines, a bad number, positions outside the coordinate range
// or a matrix the graph kind refuses are shown as errors and leave the document as it was.
// Otherwise the labels are replaced, the graph is rebuilt (a valid header first starts an empty graph
// of its kind), vertices get the file's positions (random ones where the file has none), the labels
// are added and every arc is straightened.
OlderFileResult LoadOlderGraphFile(TAllGraf &doc, const QString &file, OlderFileNaming naming);

} // namespace tavmap
