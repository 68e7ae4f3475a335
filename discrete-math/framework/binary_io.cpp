/*
 * Converts integers and 80-bit reals to and from little-endian bytes on a QIODevice. Typed reads
 * and writes go through one raw call on each side, which clears ok_ at the first failure. Nothing
 * sets the flag again, so a caller can run a whole sequence and check ok() once at the end.
 */
#include "framework/binary_io.h"

#include <cstring>

#include <QIODevice>
#include <QtEndian>

namespace kest {

void EncodeReal80(long double value, unsigned char out[Real80Size])
{
    // A long double may carry padding after its ten value bytes, so the copy goes through a buffer
    // of the full size and only those ten are stored.
    unsigned char raw[sizeof(long double)] = {};
    std::memcpy(raw, &value, sizeof value);
    std::memcpy(out, raw, Real80Size);
}

long double DecodeReal80(const unsigned char in[Real80Size])
{
    unsigned char raw[sizeof(long double)] = {};
    std::memcpy(raw, in, Real80Size);
    long double value;
    std::memcpy(&value, raw, sizeof value);
    return value;
}

qint64 ByteReader::remaining() const
{
    if (dev_.isSequential())
        return -1;
    // A position past the end must give 0, because fits() takes a negative result for a sequential
    // device.
    return std::max<qint64>(0, dev_.size() - dev_.pos());
}

bool ByteReader::fits(qint64 n) const
{
    if (n < 0)
        return false;
    const qint64 left = remaining();
    return left < 0 || n <= left;
}

bool ByteReader::read(char *buffer, qint64 n)
{
    if (!ok_ || n < 0 || !fits(n) || dev_.read(buffer, n) != n) {
        ok_ = false;
        // Bytes that a short read did deliver are cleared too, because the typed readers ignore
        // the result and decode the buffer anyway.
        std::memset(buffer, 0, static_cast<size_t>(std::max<qint64>(n, 0)));
        return false;
    }
    return true;
}

int32_t ByteReader::i32()
{
    char b[4];
    read(b, 4);
    return qFromLittleEndian<qint32>(b);
}

int16_t ByteReader::i16()
{
    char b[2];
    read(b, 2);
    return qFromLittleEndian<qint16>(b);
}

uint16_t ByteReader::u16()
{
    char b[2];
    read(b, 2);
    return qFromLittleEndian<quint16>(b);
}

uint8_t ByteReader::u8()
{
    char b[1];
    read(b, 1);
    return static_cast<uint8_t>(b[0]);
}

long double ByteReader::real80()
{
    unsigned char b[Real80Size];
    read(reinterpret_cast<char *>(b), Real80Size);
    return DecodeReal80(b);
}

QByteArray ByteReader::bytes(qint64 n)
{
    // Testing before the allocation keeps a count beyond the end of a random-access device from
    // claiming that much memory.
    if (!ok_ || n < 0 || !fits(n)) {
        ok_ = false;
        return {};
    }
    QByteArray out(static_cast<qsizetype>(n), '\0');
    if (!read(out.data(), n))
        return {};
    return out;
}

bool ByteReader::skip(qint64 n)
{
    if (!ok_ || n < 0 || !fits(n) || dev_.skip(n) != n)
        ok_ = false;
    return ok_;
}

void ByteWriter::write(const char *data, qint64 n)
{
    // After a failure later writes are dropped, so nothing lands behind a gap.
    if (ok_ && dev_.write(data, n) != n)
        ok_ = false;
}

void ByteWriter::i32(int32_t v)
{
    char b[4];
    qToLittleEndian<qint32>(v, b);
    write(b, 4);
}

void ByteWriter::i16(int16_t v)
{
    char b[2];
    qToLittleEndian<qint16>(v, b);
    write(b, 2);
}

void ByteWriter::u16(uint16_t v)
{
    char b[2];
    qToLittleEndian<quint16>(v, b);
    write(b, 2);
}

void ByteWriter::u8(uint8_t v)
{
    const char b = static_cast<char>(v);
    write(&b, 1);
}

void ByteWriter::real80(long double v)
{
    unsigned char b[Real80Size];
    EncodeReal80(v, b);
    write(reinterpret_cast<const char *>(b), Real80Size);
}

void ByteWriter::bytes(const QByteArray &b)
{
    write(b.constData(), b.size());
}

void ByteWriter::zeros(qint64 n)
{
    // A count of 150 goes out as 64, 64 and 22 bytes. Zero or a negative count writes nothing.
    static const char z[64] = {};
    while (n > 0) {
        const qint64 k = std::min<qint64>(n, sizeof z);
        write(z, k);
        n -= k;
    }
}

}  // namespace kest
