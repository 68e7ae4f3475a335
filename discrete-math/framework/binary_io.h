#pragma once
// Little-endian field-by-field reading and writing of the program's binary files. Every read is
// bounded: a short read puts the reader into the failed state, after which all reads give zeros.

#include <cfloat>
#include <cstdint>

#include <QByteArray>

class QIODevice;

namespace kest {

static_assert(LDBL_MANT_DIG == 64, "long double must be the 80-bit x87 extended format");
inline constexpr int Real80Size = 10;

// The 10-byte x87 extended real as stored in files (little-endian, as in memory on x86).
void EncodeReal80(long double value, unsigned char out[Real80Size]);
long double DecodeReal80(const unsigned char in[Real80Size]);

class ByteReader {
public:
    explicit ByteReader(QIODevice &device) : dev_(device) {}
    bool ok() const { return ok_; }
    void fail() { ok_ = false; }
    // Bytes left before the end of a random-access device; -1 when the device is sequential.
    qint64 remaining() const;
    // True when n more bytes can be there (always true for a sequential device).
    bool fits(qint64 n) const;

    int32_t i32();
    int16_t i16();
    uint16_t u16();
    uint8_t u8();
    long double real80();
    // Exactly n bytes, or an empty array and the failed state; n is checked against the device first.
    QByteArray bytes(qint64 n);
    bool read(char *buffer, qint64 n);
    // Skips n bytes without keeping them.
    bool skip(qint64 n);

private:
    QIODevice &dev_;
    bool ok_ = true;
};

class ByteWriter {
public:
    explicit ByteWriter(QIODevice &device) : dev_(device) {}
    bool ok() const { return ok_; }

    void i32(int32_t v);
    void i16(int16_t v);
    void u16(uint16_t v);
    void u8(uint8_t v);
    void real80(long double v);
    void bytes(const QByteArray &b);
    void write(const char *data, qint64 n);
    void zeros(qint64 n);

private:
    QIODevice &dev_;
    bool ok_ = true;
};

}  // namespace kest
