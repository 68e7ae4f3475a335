#pragma once
// The optional data files of a graph window: four graph catalogues and thirteen squared-rectangle
// libraries, looked for when the window is created (in the working folder, beside the program, then
// in the installed data folders); a file that is not found leaves its slot empty and its commands disabled.

#include <array>

#include <QString>
#include <QStringList>

namespace kest {

inline constexpr int GraphDataFileCount = 17;

// Slots 0-3 the catalogues, 4-8 the rectangle libraries of orders 13-17, 9-13 the square libraries of
// orders 25-29, 14-16 the compound square libraries of orders 27-29.
const std::array<QString, GraphDataFileCount> &GraphDataFileNames();

// The folders searched, in order: the working folder, the program's own folder, then the program's
// installed data folders.
QStringList GraphDataFolders();

// The full path of the first readable file of that name in the folders, or empty.
QString ProbeDataFile(const QString &fileName, const QStringList &folders);

// All seventeen, by slot.
std::array<QString, GraphDataFileCount> ProbeGraphDataFiles(const QStringList &folders);

}  // namespace kest
