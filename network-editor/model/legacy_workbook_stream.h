#pragma once
// What the legacy workbook reader (the program zelt-xls-reader, run as a child process) writes to its
// standard output, and the arguments it takes. Shared by the reader and by WorkbookReader, which reads
// the stream as outside input. Plain C++: the reader links no Qt.
//
// Arguments: the file, then the kept sheets, rows, columns of sheet 1, columns of the other sheets, the
// longest text in bytes and the most sheets, as decimal numbers.
//
// Stream (integers are 32-bit little-endian, numbers 64-bit IEEE little-endian):
//   magic "ZXL1"
//   status: kLegacyRead, or a refusal (kLegacyDamaged, kLegacyPassword, kLegacyTooBig) that ends the stream
//   sheet count; per sheet: its name (byte count, UTF-8 bytes), its cell count, and per cell its row and
//   column (from 1), its kind byte and its value: a number, or a text (byte count, UTF-8 bytes)
//   end mark "END1"

#include <cstdint>

namespace zelt::legacy_workbook {

inline constexpr char kMagic[4] = {'Z', 'X', 'L', '1'};
inline constexpr char kEndMark[4] = {'E', 'N', 'D', '1'};

inline constexpr std::uint32_t kLegacyRead = 0;
inline constexpr std::uint32_t kLegacyDamaged = 1;
inline constexpr std::uint32_t kLegacyPassword = 2;
inline constexpr std::uint32_t kLegacyTooBig = 3;

inline constexpr std::uint8_t kCellNumber = 1;
inline constexpr std::uint8_t kCellText = 2;

// The arguments after the file name, in order.
inline constexpr int kLimitArguments = 6;

inline constexpr const char *kReaderProgramName = "zelt-xls-reader";

} // namespace zelt::legacy_workbook
