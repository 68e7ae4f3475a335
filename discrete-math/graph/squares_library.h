#pragma once
// The squared-rectangle library of a graph window: 24 families (perfect rectangles, perfect squares and
// compound perfect squares of one order each), eleven compiled in and thirteen read from optional
// ".bou" files; and SquaresLibrary, the state of the library dialog without its widgets (current
// family, loaded entries, list lines, caption, hidden buttons).
//
// An entry is order + 2 values: width, height, then the sizes in Bouwkamp order. A ".bou" file is
// little-endian: int32 order, int32 entry count, then the entries as int16 values; it is refused
// (code 11) unless 9 <= order <= 98, the count is at least 1, all entries fit the entry buffer and
// are present in the file (bytes after them are ignored).

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "graph/graph_data_files.h"
#include "graph/squared_rectangles.h"

namespace kest {

inline constexpr int SquareFamilyCount = 24;
inline constexpr int SquareFamilyButtonBase = 251;   // radio button of family f: 251 + f
inline constexpr int SquareEntryBufferValues = 598000;
inline constexpr int SquareFileMinOrder = 9;
inline constexpr int SquareStartFamily = 3;          // order-12 rectangles
inline constexpr int SquareCodeCannotOpen = 11;      // "нельзя открыть файл"

enum class SquareKind { Rectangles, Squares, CompoundSquares };

struct SquareFamilyInfo {
    int order = 0;
    SquareKind kind = SquareKind::Rectangles;
    int dataSlot = -1;   // slot of its ".bou" file in the window's data paths; -1: compiled in
};
// Families 0-3 rectangles 9-12, 4-8 rectangle files 13-17, 9-12 squares 21-24, 13-17 square files
// 25-29, 18-20 compound squares 24-26, 21-23 compound square files 27-29.
const std::array<SquareFamilyInfo, SquareFamilyCount> &SquareFamilies();
// The button caption (" 9", "10" ...) and the group caption of a family.
QString SquareFamilyButtonText(int family);
QString SquareFamilyGroupText(int family);

struct SquareFamilyData {
    int order = 0;
    int count = 0;
    std::vector<int16_t> entries;   // count x (order + 2) values
    int RecordLength() const { return order + 2; }
    std::span<const int16_t> Entry(int i) const;
};

// Text tables, one entry per line: "width height s1 ... sn". 0, or 11 for a line that is not an entry
// of the table's order or values beyond 16 bits.
int ParseSquareTable(const QByteArray &text, int order, SquareFamilyData &data);
// A built-in family (0-3, 9-12, 18-20), read from the compiled-in tables on first use; null for the
// others.
const SquareFamilyData *BuiltInSquareFamily(int family);

// The ".bou" layout.
int ParseBouBytes(const QByteArray &bytes, SquareFamilyData &data);
QByteArray EncodeBou(const SquareFamilyData &data);
// Reads a ".bou" file: 0, or 11 (data unchanged).
int ReadBouFile(const QString &path, SquareFamilyData &data);

// The library dialog's state.
class SquaresLibrary {
public:
    // paths: the window's data-file paths (empty: file not found).
    explicit SquaresLibrary(const std::array<QString, GraphDataFileCount> &paths);

    // A file family without its file keeps its button hidden.
    bool FamilyVisible(int family) const;
    int CurrentFamily() const { return current_; }
    // The dialog's set-up: family 3, loaded.
    int Setup();
    // A family button: nothing when it is the current family (false); else the family becomes current
    // and is loaded (true).
    bool ChooseFamily(int family, int &code);
    // Loads a family into the list: 0, or 11 when its file is missing or refused (the list stays).
    int LoadFamily(int family);

    const SquareFamilyData &Loaded() const { return data_; }
    // "width X height", one per entry.
    QStringList ListLines() const;
    // count, " ", the kind ("квадр.прямоуг-ки" or "квадр.квадраты") and " (соверш., прост.)" or
    // " (соверш., составной)".
    QString Caption() const;
    // The values of entry i widened to 32 bits, or empty when there is no such entry.
    std::vector<int32_t> EntryValues(int i) const;

private:
    std::array<QString, GraphDataFileCount> paths_;
    int current_ = SquareStartFamily;
    int loadedFamily_ = -1;
    SquareFamilyData data_;
};

// The selection of the library's list: entry index (-1: none, nothing happens) is built in the window
// (ApplyBouwkampCode), which is then marked unmodified; text is what the code field shows.
bool ApplyLibrarySelection(SquaredRectangleHost &host, const SquaresLibrary &library, int index, QString &text);

}  // namespace kest
