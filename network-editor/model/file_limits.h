#pragma once
// The largest network files the readers take. Every writer stays under the same limits (it refuses a
// network that would not), so whatever the program saves it opens again. A full level of 99 points
// with all 9702 arcs, names of 80 characters and every optional element is about 1.25 MB as a binary
// file, 6.6 MB and 138,000 elements as an XML file and 0.4 MB as an extended KrackPlot file.

#include <QByteArray>
#include <QString>
#include "model/network.h"

#include <QtGlobal>

#include <optional>

namespace zelt {

inline constexpr qint64 kMiB = 1024 * 1024;
inline constexpr qint64 kMaxNetFileBytes = 16 * kMiB;
inline constexpr qint64 kMaxXmlFileBytes = 32 * kMiB;
inline constexpr qint64 kMaxKrackPlotFileBytes = 2 * kMiB;
// Networks in one file: the top level and every decomposition below it.
inline constexpr int kMaxNetworksPerFile = 4096;
// Elements of one XML file, and the child elements of any one element (the arcs of a full level and a
// few more).
inline constexpr qint64 kMaxXmlElements = 512 * 1024;
inline constexpr int kMaxXmlChildren = kMaxPoints * (kMaxPoints - 1) + 32;

// "Файл слишком велик" with the file name, the limit broken and the end of the open procedure.
QString FileTooLargeMessage(const QString &fileName, const QString &limit);
// The limit of a file size as the message names it ("16 МБ").
QString MegabytesText(qint64 bytes);

// The whole file when it can be read and holds at most `limit` bytes; nullopt otherwise, with
// `tooLarge` telling the two apart and `error` (when given) receiving the system's text of a failed read.
// Nothing beyond the limit is read.
std::optional<QByteArray> ReadFileWithin(const QString &fileName, qint64 limit, bool &tooLarge,
                                         QString *error = nullptr);

} // namespace zelt
