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

// The document SaveXMLFile writes; empty when g breaks a limit of the reader (nesting, networks,
// elements, bytes: model/file_limits.h).
QByteArray XMLFileBytes(const GrafWithPtr &g);
// Writes g through a temporary file: the old file survives a failure (which returns its message).
SaveStatus SaveXMLFile(const GrafWithPtr &g, const QString &fileName);

// What one read went through: the elements read, those kept for the reader (the rest are passed over)
// and the networks among them.
struct XmlReadCounts {
    qint64 elementsRead = 0;
    qint64 elementsKept = 0;
    int networks = 0;
};

// Reads a file into g, the visual options and colours following `options`. On failure empties g and
// returns the warning with the error text; a point list that does not match the header's count gives an
// error message on the way (the read goes on). A file above kMaxXmlFileBytes is refused before it is
// read; `counts`, when given, receives the counts.
Status LoadXMLFile(GrafWithPtr &g, const QString &fileName, const OptionType &options,
                   XmlReadCounts *counts = nullptr);
// The same from bytes already read; `fileName` names the file in messages.
Status LoadXMLBytes(GrafWithPtr &g, const QByteArray &bytes, const QString &fileName, const OptionType &options,
                    XmlReadCounts *counts = nullptr);

} // namespace zelt
