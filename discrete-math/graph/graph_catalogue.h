#pragma once
// Catalogues of graphs, one graph6, directed or sparse6 code per record: the compiled-in polyhedra
// and snarks, the four larger optional data files, and any catalogue file the user opens. A record
// is the text before each separator byte (the text after the last one is not a record; a text
// without a separator is one record). Records are trimmed of CR and blanks before decoding.

#include <array>

#include <QByteArray>
#include <QString>

namespace kest {

inline constexpr int CatalogueNotFound = 2;       // "нельзя найти"
inline constexpr int CatalogueNoNext = 6;         // "несовместимые данные"
inline constexpr int CatalogueCannotOpen = 11;    // "нельзя открыть файл"
inline constexpr int CatalogueTooLarge = 20;      // "слишком большой"
inline constexpr qint64 CatalogueFileLimit = 64LL * 1024 * 1024;

// The built-in resource of a catalogue code, or the slot (0..3) of its optional data file.
struct CatalogueSource {
    QString resource;   // ":/graphs/KSG...", empty for a data file
    int dataSlot = -1;  // slot of GraphDataFileNames(), -1 for a resource
};
// Codes 0..2 solids, 100..108 cubic polyhedra 4..20, 200..206 snarks 10, 18..28; anything else is
// the Platonic solids.
CatalogueSource CatalogueSourceOf(int code);
// The next catalogue of code's family (F6): 0 -> 1 -> 2 -> 0, 100..108, 200..206, each wrapping.
int NextCatalogueCode(int code);

class GraphCatalogue {
public:
    bool Loaded() const { return !text_.isNull(); }
    int Count() const { return count_; }
    int Index() const { return index_; }
    int Code() const { return code_; }
    void SetCode(int code) { code_ = code; }
    bool Polyhedral() const { return polyhedral_; }
    void SetPolyhedral(bool on) { polyhedral_ = on; }
    char Separator() const { return separator_; }

    // A compiled-in resource: 11 when missing or without records. The separator stays.
    int LoadResource(const QString &name);
    // A file, read as bytes: 11 when it cannot be read or has no records, 20 above 64 MiB. The
    // separator becomes the first byte below 63 or above 126 that is not ":". A failure keeps the
    // previous catalogue.
    int LoadFile(const QString &path);
    // Installs text as the catalogue (the separator stays); 11 without records.
    int SetText(const QByteArray &text);

    // Wraps index into 0..count-1 (negative counts back from the end), stores it and returns the
    // record trimmed of CR, LF and blanks. Empty when nothing is loaded.
    QByteArray Record(int index);

    void Reset();

private:
    QByteArray text_;
    int count_ = 0;
    int index_ = -1;
    int code_ = -1;
    char separator_ = '\n';
    bool polyhedral_ = false;
};

// Title shown in the picture: "<n>-вершин пример[ i/count][ (вид f/faces)]"; empty when there is
// neither a catalogue (catalogueCount 0) nor faces (faceCount 0).
QString CatalogueTitle(int vertexCount, int recordIndex, int catalogueCount, int faceNumber, int faceCount);

}  // namespace kest
