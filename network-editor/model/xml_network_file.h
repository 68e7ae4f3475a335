#pragma once
// The XML network file (".NEXT", ".NXT", UTF-8): every attribute of the model, including descriptions,
// macros, the four fonts, Z, per-point visual options, show flags and nested decompositions as nested
// "Graph" elements.

#include "model/binary_network_file.h"
#include "model/network.h"

#include <QByteArray>
#include <QString>

namespace zelt {

inline const QString kInvalidGraphFileFormat = QStringLiteral("Invalid Graph File Format");

// The author written into the "Version" element; empty unless the program sets it.
QString XMLAuthor();
void SetXMLAuthor(const QString &author);

// "RGB(r,g,b)" of a 0x00BBGGRR colour, and back: case and blanks around the numbers are free, each
// component is taken modulo 256, and anything malformed gives 0.
QString ColorToRGBText(Colour colour);
Colour ParseRGBText(const QString &text);

// The document SaveXMLFile writes.
QByteArray XMLFileBytes(const GrafWithPtr &g);
// Writes g through a temporary file: the old file survives a failure (which shows its message).
SaveResult SaveXMLFile(const GrafWithPtr &g, const QString &fileName);

// Reads a file into g. On failure shows the warning with the error text, empties g and returns false.
bool LoadXMLFile(GrafWithPtr &g, const QString &fileName);
// The same from bytes already read; `fileName` names the file in messages.
bool LoadXMLBytes(GrafWithPtr &g, const QByteArray &bytes, const QString &fileName);

} // namespace zelt
