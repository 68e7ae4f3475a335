#pragma once
// Spreadsheet workbooks without an office program. WorkbookWriter builds sheets of texts and numbers in
// memory and writes them as an .xlsx file (libxlsxwriter) through a temporary file in the target's
// folder, so a failed save leaves the old file as it was. WorkbookReader reads an .xlsx (libzip and
// QXmlStreamReader) or a legacy .xls, chosen by the file's first bytes, never by its name. A legacy
// .xls is read by FreeXL in a child process (the program zelt-xls-reader beside the running one), with
// a time and memory limit, since a damaged file can crash FreeXL: a crash, the time limit or a stream
// that is not whole gives the reason kWorkbookDamaged, a book FreeXL cannot hold within the memory limit
// kWorkbookTooBig. The reader runs in a process group of its own, all of which ends with it.
// Rows and columns count from 1. A workbook is outside input: the reader checks every size, count,
// index and cell reference against WorkbookLimits and keeps only the cells WorkbookLimits asks for. A
// number cell beyond the largest double (as some writers round it) reads as the largest double of its
// sign.

#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace zelt {

// Why a workbook could not be read (our own reasons; a library's text may stand in their place).
inline const QString kWorkbookUnknownFormat = QStringLiteral("неизвестный формат книги");
inline const QString kWorkbookPasswordProtected = QStringLiteral("книга защищена паролем");
inline const QString kWorkbookTooBig = QStringLiteral("книга слишком велика");
inline const QString kWorkbookDamaged = QStringLiteral("файл книги повреждён");
inline const QString kWorkbookNotWritten = QStringLiteral("книга записана не полностью");
inline const QString kWorkbookReaderMissing = QStringLiteral("не удалось запустить программу чтения книги");
inline const QString kWorkbookReadStopped = QStringLiteral("чтение книги прервано");

struct WorkbookLimits {
    int maxEntries = 10000;                        // entries of the zip container
    qint64 maxPartBytes = qint64(32) * 1024 * 1024; // uncompressed size of each part read; size of an .xls
    int maxSharedStrings = 1000000;
    int maxStringLength = 32767; // characters of one shared or inline string
    // The cells kept: sheets 1..keptSheets, rows 1..keptRows; all columns up to keptColumns of the
    // first sheet, columns 1..keptOtherColumns of the others.
    int keptSheets = 3;
    int keptRows = 100;
    int keptColumns = 100;
    int keptOtherColumns = 2;
    // The legacy .xls reader: its program (empty: zelt-xls-reader beside the running program), its
    // processor time in seconds (the editor waits two seconds more at most) and its address space
    // (under AddressSanitizer, which cannot run in a limited address space, the largest single
    // allocation instead).
    QString legacyReader;
    int legacyReaderSeconds = 15;
    qint64 legacyReaderBytes = qint64(1) << 30;
};

struct WorkbookCell {
    enum class Kind { Empty, Number, Text, Bool, Error };
    Kind kind = Kind::Empty;
    double number = 0.0; // Number; 1 or 0 for Bool
    QString text;        // Text; the error code ("#N/A") for Error

    // A Number, or a Text whose whole trimmed text is a finite number in the C locale.
    std::optional<double> asReal() const;
    // A Number in 15 significant digits, "TRUE"/"FALSE", the error code, the text; "" when empty.
    QString asText() const;
};

// What a caller does while the legacy reader runs, called every few tens of milliseconds (a window
// processes its events); false stops the reader, and the read fails with kWorkbookReadStopped.
using WorkbookPump = std::function<bool()>;

class WorkbookReader {
public:
    // Reads the workbook; an empty text on success, else the reason (and the reader stays empty).
    // Without a pump the caller waits for the legacy reader without doing anything else.
    QString open(const QString &path, const WorkbookLimits &limits = {}, const WorkbookPump &pump = {});

    // Worksheets (hidden ones count, chart sheets do not), k from 1.
    int sheetCount() const { return int(sheets_.size()); }
    QString sheetName(int k) const;
    // Empty for a cell outside the sheet, outside the kept cells or for a sheet that does not exist.
    WorkbookCell cell(int k, int row, int column) const;

    struct Sheet {
        QString name;
        std::map<std::pair<int, int>, WorkbookCell> cells; // (row, column)
    };

private:
    std::vector<Sheet> sheets_;
};

class WorkbookWriter {
public:
    // Adds a sheet named `name` (at most 31 characters, no []:*?/\); returns its number from 1.
    int addSheet(const QString &name);
    // Any text is written whole, control characters (U+0000 too) included.
    void setText(int sheet, int row, int column, const QString &text);
    // An infinite value is written as the largest double of its sign; NaN, which no sheet number stands
    // for, leaves the cell empty.
    void setNumber(int sheet, int row, int column, double value);
    // Writes the workbook as .xlsx to `path`, replacing any file there only once the whole workbook is
    // written. An empty text on success, else the reason (the system's text of a write that failed).
    QString save(const QString &path) const;

    // What was set, for tests and readers of the builder's work.
    const std::vector<WorkbookReader::Sheet> &sheets() const { return sheets_; }

private:
    void set(int sheet, int row, int column, WorkbookCell cell);
    std::vector<WorkbookReader::Sheet> sheets_;
};

} // namespace zelt
