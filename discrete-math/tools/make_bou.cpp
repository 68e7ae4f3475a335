// Build step: turns a squared-rectangle table ("width height s1 ... sn" per line) into the ".bou"
// layout the graph window reads. Usage: kestvru_make_bou ORDER INPUT.txt OUTPUT.bou
#include <cstdio>

#include <QFile>
#include <QSaveFile>

#include "graph/squares_library.h"

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s ORDER INPUT.txt OUTPUT.bou\n", argv[0]);
        return 2;
    }
    const int order = QByteArray(argv[1]).toInt();
    QFile in(QString::fromLocal8Bit(argv[2]));
    kest::SquareFamilyData data;
    if (!in.open(QIODevice::ReadOnly) || kest::ParseSquareTable(in.readAll(), order, data) != 0 || data.count < 1) {
        std::fprintf(stderr, "%s: not a table of order %d\n", argv[2], order);
        return 1;
    }
    const QByteArray bytes = kest::EncodeBou(data);
    kest::SquareFamilyData check;
    QSaveFile out(QString::fromLocal8Bit(argv[3]));
    if (kest::ParseBouBytes(bytes, check) != 0 || !out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        out.write(bytes) != bytes.size() || !out.commit()) {
        std::fprintf(stderr, "%s: cannot write the library file\n", argv[3]);
        return 1;
    }
    return 0;
}
