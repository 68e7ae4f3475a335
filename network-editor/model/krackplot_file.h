#pragma once
// The KrackPlot text file (".KP"): the native form (one digit per matrix cell) and the extended form
// (real cells joined by a separator announced on a "!separator=" line). Lines end in CR LF on writing.

#include "model/binary_network_file.h"
#include "model/network.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace zelt {

enum class KrackPlotForm { Native, Extended };

// What the "Select File Format" dialog hands to the writer.
struct KrackPlotSaveOptions {
    KrackPlotForm form = KrackPlotForm::Native;
    QChar separator = u'/';
    int decimals = 2; // 1..9, extended form only
};

inline constexpr int kKrackPlotMinDecimals = 1;
inline constexpr int kKrackPlotMaxDecimals = 9;

// False for separators that make the file unreadable: none, more than one character, a digit, ".",
// "-", "+" (parts of numbers) or a blank.
bool IsValidKrackPlotSeparator(const QString &text);

// Asks for the form; nullopt means the user cancelled.
using KrackPlotOptionsPrompt = std::function<std::optional<KrackPlotSaveOptions>()>;

inline const QString kBadKrackPlotSeparatorText =
    QStringLiteral("Недопустимый разделитель чисел.\r\nЦифры, \".\", \"-\", \"+\" и пробел не подходят.");

// Removes every line that is empty once its blanks are compacted.
void RemoveBlankLines(QStringList &lines);

// Mirrors the picture top to bottom: every Y := smallest Y + largest Y - Y.
void FlipPointsVertically(GrafWithPtr &g);

// The file text of g in the given form (CR LF line ends, Windows-1251); empty when it would exceed
// kMaxKrackPlotFileBytes, which the reader refuses.
QByteArray KrackPlotFileBytes(const GrafWithPtr &g, const KrackPlotSaveOptions &options);

// Saving asks first: a network without points is refused with kKrackPlotTrivialText, then the form is
// asked, then (when the file exists) KrackPlotOverwriteQuestion; the window layer runs those steps.
inline const QString kKrackPlotTrivialText = QStringLiteral("Тривиальная сеть.");
QString KrackPlotOverwriteQuestion(const QString &fileName);
// Writes g in the chosen form through a temporary file (the old file survives a failure). A separator
// IsValidKrackPlotSeparator refuses gives Cancelled with kBadKrackPlotSeparatorText and writes nothing.
SaveStatus WriteKrackPlotFile(const GrafWithPtr &g, const QString &fileName, const KrackPlotSaveOptions &options);

// Reads a native or extended file into g (its caller has emptied it); the points take `options`' current
// colour and reserved value. On failure empties g and returns the warning.
Status LoadKrackPlotFile(GrafWithPtr &g, const QString &fileName, const OptionType &options);
// The same from the file's bytes; `fileName` names the file in messages.
Status LoadKrackPlotBytes(GrafWithPtr &g, const QByteArray &bytes, const QString &fileName, const OptionType &options);

} // namespace zelt
