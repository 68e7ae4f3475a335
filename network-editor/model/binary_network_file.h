#pragma once
// The binary network file (".NET"): 64-byte records holding the header, the points, the edges and,
// between begin and end records, the sub-networks of decomposed edges. Texts are Windows-1251, reals
// 6-byte reals. Descriptions, macros, fonts and Z are not kept (the XML file keeps them).

#include "model/failure.h"
#include "model/network.h"
#include "model/settings.h"

#include <QByteArray>
#include <QString>

class QIODevice;

namespace zelt {

inline constexpr int kNetRecordSize = 64;
// Deepest nesting of edge decompositions the readers accept and the writers produce.
inline constexpr int kMaxDecompositionDepth = 64;
// Characters of a point or edge name the binary file keeps (20 in the record, 60 in a continuation).
inline constexpr int kNetNameLength = 80;
inline constexpr int kNetShortNameLength = 20;
inline constexpr int kNetContinuationLength = 60;
// Largest real a 6-byte real stores here; the writer clamps weights and flows to +-this.
inline constexpr double kNetMaxReal = kMaxWeight;

// The texts shown by the network file readers and writers.
QString NetHeaderMessage(const QString &fileName, bool tooManyPoints);
QString NetFormatMessage(const QString &fileName);
QString NetSaveFailedMessage(const QString &fileName);

// Replaces the file with `bytes` (SaveFileBytes); empty bytes (the writer gave up) or a failed write fail
// with NetSaveFailedMessage and keep the old file.
SaveStatus SaveBytesOrFail(const QString &fileName, const QByteArray &bytes);

// The network name a file gives: its file-name component with the four characters from its first "."
// removed ("city.NET" gives "city", "my.city.NET" gives "myy.NET").
QString NetNameFromFileName(const QString &fileName);

// Before reading: all lists empty, the names and descriptions of all 99 slots empty, count 0,
// "undirNet".
void ResetNetRecords(GrafWithPtr &g);

// Reads a file into g (its caller has emptied it), the visual options following `options`' load mode.
// On failure empties g and returns the warning.
Status LoadNetFile(GrafWithPtr &g, const QString &fileName, const OptionType &options);
// The same from an open device; `fileName` only names the file in messages and gives the network name.
Status LoadNetFile(GrafWithPtr &g, QIODevice &device, const QString &fileName, const OptionType &options);

// The records of g as SaveNetFile writes them; empty when g nests deeper than kMaxDecompositionDepth or
// breaks a limit of model/file_limits.h (the readers would refuse the file).
QByteArray NetFileBytes(const GrafWithPtr &g);
// Writes g to fileName through a temporary file: the old file survives a failure.
SaveStatus SaveNetFile(const GrafWithPtr &g, const QString &fileName);

} // namespace zelt
