// zelt-xls-reader FILE SHEETS ROWS COLUMNS OTHER_COLUMNS TEXT_BYTES MAX_SHEETS
// Reads a legacy .xls workbook with FreeXL and writes the cells Zelt keeps to the standard output (the
// stream of model/legacy_workbook_stream.h). Zelt runs it as a child process with a time and memory
// limit, because FreeXL may crash or overrun its buffers on a damaged file; whatever happens here, the
// editor only sees a stream that is whole or refused (a book too big for the memory limit is refused as
// such). The exit code is 0 when the stream was written.

#include "model/legacy_workbook_stream.h"

#include <freexl.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

using namespace zelt::legacy_workbook;

class Stream {
public:
    void bytes(const void *data, std::size_t size)
    {
        const auto *p = static_cast<const char *>(data);
        buffer_.insert(buffer_.end(), p, p + size);
    }
    void u32(std::uint32_t value)
    {
        const unsigned char b[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                                    static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
        bytes(b, 4);
    }
    void number(double value)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        u32(static_cast<std::uint32_t>(bits));
        u32(static_cast<std::uint32_t>(bits >> 32));
    }
    void text(const char *text, std::size_t size)
    {
        u32(static_cast<std::uint32_t>(size));
        bytes(text, size);
    }
    // Writes everything to the standard output; false when a write failed.
    bool flush() const
    {
        return std::fwrite(buffer_.data(), 1, buffer_.size(), stdout) == buffer_.size() && std::fflush(stdout) == 0;
    }

private:
    std::vector<char> buffer_;
};

struct Limits {
    unsigned long sheets, rows, columns, otherColumns, textBytes, maxSheets;
};

bool parseCount(const char *text, unsigned long &value)
{
    if (!text || *text < '0' || *text > '9')
        return false;
    char *end = nullptr;
    errno = 0;
    value = std::strtoul(text, &end, 10);
    return errno == 0 && *end == '\0' && value <= 100000000UL;
}

// A refusal: the stream holds the magic and the reason only.
int refuse(std::uint32_t reason)
{
    Stream out;
    out.bytes(kMagic, sizeof kMagic);
    out.u32(reason);
    return out.flush() ? 0 : 1;
}

class Book {
public:
    explicit Book(const char *path)
    {
        errno = 0;
        status_ = freexl_open(path, &handle_);
        // FreeXL may give up on a failed allocation with no handle and no error code of its own; the
        // allocator's ENOMEM tells that case from a damaged file.
        outOfMemory_ = status_ == FREEXL_INSUFFICIENT_MEMORY || (!opened() && errno == ENOMEM);
    }
    ~Book()
    {
        if (handle_)
            freexl_close(handle_);
    }
    Book(const Book &) = delete;
    Book &operator=(const Book &) = delete;
    bool opened() const { return status_ == FREEXL_OK && handle_; }
    // FreeXL takes every cell of every sheet into memory on opening: a book too big for the memory
    // limit fails there.
    bool outOfMemory() const { return outOfMemory_; }
    const void *handle() const { return handle_; }

private:
    const void *handle_ = nullptr;
    int status_ = FREEXL_OK;
    bool outOfMemory_ = false;
};

int read(const char *path, const Limits &limits)
{
    const Book book(path);
    if (book.outOfMemory())
        return refuse(kLegacyTooBig);
    if (!book.opened())
        return refuse(kLegacyDamaged);
    const void *handle = book.handle();
    unsigned int info = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &info) != FREEXL_OK)
        return refuse(kLegacyDamaged);
    if (info == FREEXL_BIFF_OBFUSCATED)
        return refuse(kLegacyPassword);
    unsigned int count = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
        return refuse(kLegacyDamaged);
    if (count > limits.maxSheets || count > 65535)
        return refuse(kLegacyTooBig);

    Stream out;
    out.bytes(kMagic, sizeof kMagic);
    out.u32(kLegacyRead);
    out.u32(count);
    for (unsigned int k = 0; k < count; ++k) {
        const char *name = nullptr;
        if (freexl_get_worksheet_name(handle, static_cast<unsigned short>(k), &name) != FREEXL_OK)
            return refuse(kLegacyDamaged);
        const std::size_t nameBytes = name ? std::strlen(name) : 0;
        if (nameBytes > limits.textBytes)
            return refuse(kLegacyTooBig);
        out.text(name ? name : "", nameBytes);

        struct Cell {
            unsigned int row, column;
            FreeXL_CellValue value;
        };
        std::vector<Cell> cells;
        if (k < limits.sheets) {
            unsigned int rows = 0;
            unsigned short columns = 0;
            if (freexl_select_active_worksheet(handle, static_cast<unsigned short>(k)) != FREEXL_OK ||
                freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
                return refuse(kLegacyDamaged);
            const unsigned long keptColumns = k == 0 ? limits.columns : limits.otherColumns;
            for (unsigned int r = 0; r < rows && r < limits.rows; ++r)
                for (unsigned int c = 0; c < columns && c < keptColumns; ++c) {
                    FreeXL_CellValue value;
                    if (freexl_get_cell_value(handle, r, static_cast<unsigned short>(c), &value) != FREEXL_OK)
                        return refuse(kLegacyDamaged);
                    switch (value.type) {
                    case FREEXL_CELL_INT:
                    case FREEXL_CELL_DOUBLE:
                    case FREEXL_CELL_TEXT:
                    case FREEXL_CELL_SST_TEXT:
                    case FREEXL_CELL_DATE:
                    case FREEXL_CELL_DATETIME:
                    case FREEXL_CELL_TIME: cells.push_back({r + 1, c + 1, value}); break;
                    default: break;
                    }
                }
        }
        out.u32(static_cast<std::uint32_t>(cells.size()));
        for (const Cell &cell : cells) {
            out.u32(cell.row);
            out.u32(cell.column);
            switch (cell.value.type) {
            case FREEXL_CELL_INT:
                out.bytes(&kCellNumber, 1);
                out.number(cell.value.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                out.bytes(&kCellNumber, 1);
                out.number(cell.value.value.double_value);
                break;
            default: {
                // Dates and times come as ISO texts, so they are not numbers.
                const char *text = cell.value.value.text_value ? cell.value.value.text_value : "";
                const std::size_t size = std::strlen(text);
                if (size > limits.textBytes)
                    return refuse(kLegacyTooBig);
                out.bytes(&kCellText, 1);
                out.text(text, size);
                break;
            }
            }
        }
    }
    out.bytes(kEndMark, sizeof kEndMark);
    return out.flush() ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2 + kLimitArguments) {
        std::fputs("usage: zelt-xls-reader FILE SHEETS ROWS COLUMNS OTHER_COLUMNS TEXT_BYTES MAX_SHEETS\n", stderr);
        return 2;
    }
    Limits limits{};
    unsigned long *fields[kLimitArguments] = {&limits.sheets,       &limits.rows,      &limits.columns,
                                              &limits.otherColumns, &limits.textBytes, &limits.maxSheets};
    for (int k = 0; k < kLimitArguments; ++k)
        if (!parseCount(argv[2 + k], *fields[k])) {
            std::fputs("zelt-xls-reader: a limit is not a count\n", stderr);
            return 2;
        }
    try {
        return read(argv[1], limits);
    } catch (const std::bad_alloc &) {
        return refuse(kLegacyTooBig); // the cells kept do not fit the memory limit
    }
}
