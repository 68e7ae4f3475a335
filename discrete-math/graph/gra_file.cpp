/*
 * Turns a graph document into the bytes of a graph file and back. SaveGraFile and LoadGraFile
 * handle the header and the outcome, while WriteGraBody and ReadGraBody move the body through a
 * ByteWriter or ByteReader. The body has no tags, so both sides must handle settings, vertex
 * records, matrix entries, blocks and notes in the same order and widths. The vertex records must
 * come before the matrix, because the set of present slots decides which entries are stored.
 * Loading works on copies that replace the caller's objects at the very end.
 */
#include "graph/gra_file.h"

#include <cmath>
#include <cstring>

#include <QFile>
#include <QtEndian>

#include "framework/binary_io.h"

namespace kest {

namespace {

// The extra byte holds a terminating zero. The record sizes depend on it: VertexLabelSize of 37
// less eight 16-bit words leaves 21 bytes for the text.
constexpr int LabelTextBytes = LabelTextChars + 1;

void writeLabel(ByteWriter &w, const VertexLabel &label)
{
    char text[LabelTextBytes] = {};
    // The cut comes after encoding, so it limits bytes as stored. The zeroed buffer pads a short
    // text and keeps the last byte zero even for a text of full length.
    const QByteArray bytes = EncodeCp1251(label.text).left(LabelTextChars);
    std::memcpy(text, bytes.constData(), static_cast<size_t>(bytes.size()));
    w.write(text, LabelTextBytes);
    // The order of these eight words is the file layout, and readLabel lists the same fields in
    // the same order.
    for (int16_t v : {label.number, label.style, label.boxX, label.boxY, label.boxWidth, label.boxHeight, label.dx,
                      label.dy})
        w.i16(v);
}

VertexLabel readLabel(ByteReader &r)
{
    VertexLabel label;
    QByteArray text = r.bytes(LabelTextBytes);
    const qsizetype nul = text.indexOf('\0');
    // The text ends at the first zero byte; without one it is cut at LabelTextChars, so a label
    // lacking its terminator is still accepted.
    label.text = DecodeCp1251(text.left(nul >= 0 ? std::min<qsizetype>(nul, LabelTextChars) : LabelTextChars));
    for (int16_t *v : {&label.number, &label.style, &label.boxX, &label.boxY, &label.boxWidth, &label.boxHeight,
                       &label.dx, &label.dy})
        *v = r.i16();
    return label;
}

// The matrix entries between present slots, in file order.
template <typename Visit>
void forEachStoredEntry(const GraphModel &graph, Visit visit)
{
    // Skipping the diagonal leaves n(n-1) entries for n present slots, both directions stored: 3
    // vertices give 6 entries. Writer and reader share this loop, so the reader must have set
    // present and highestIndex before calling it.
    for (int i = 0; i <= graph.highestIndex; ++i)
        for (int j = 0; j <= graph.highestIndex; ++j)
            if (i != j && graph.present[i] && graph.present[j])
                visit(i, j);
}

void appendI16(QByteArray &out, int16_t v)
{
    char b[2];
    qToLittleEndian<qint16>(v, b);
    out.append(b, 2);
}

// Copies a stored block of count-prefixed records into out after checking that it lies in the file.
// The free-text block: int16 count, then count records of 179 bytes (a count of 0 or less: none).
bool readTextBlock(ByteReader &r, QByteArray &out)
{
    const int16_t count = r.i16();
    if (!r.ok())
        return false;
    // A negative count is kept in out but carries no records. A count of 3 needs 537 bytes, and
    // out then holds 539 with its count word.
    const qint64 size = count > 0 ? qint64(count) * FreeTextRecordSize : 0;
    if (!r.fits(size))
        return false;
    out.clear();
    appendI16(out, count);
    out += r.bytes(size);
    return r.ok();
}

// The picture block: int16 count (negative: -count pictures with link records; positive: the older
// layout without them), then per picture its extent, transparent flag, [link record,] size and bytes.
bool readPictureBlock(ByteReader &r, QByteArray &out)
{
    const int16_t count = r.i16();
    if (!r.ok())
        return false;
    out.clear();
    appendI16(out, count);
    // The negation is done in int, so even a count of -32768 gives a valid 32768.
    const int pictures = count < 0 ? -count : count;
    const int head = PictureExtentSize + 1 + (count < 0 ? PictureLinkSize : 0);
    for (int k = 0; k < pictures; ++k) {
        out += r.bytes(head);
        const int32_t size = r.i32();
        // The size comes from the file, so it is checked for sign and extent before that many
        // bytes are requested. This also catches a failed read of the head above.
        if (!r.ok() || size < 0 || !r.fits(size))
            return false;
        // Reading the size as a number consumed its bytes, so they are encoded again; the block
        // can then be saved later exactly as stored.
        char sizeBytes[4];
        qToLittleEndian<qint32>(size, sizeBytes);
        out.append(sizeBytes, 4);
        out += r.bytes(size);
        if (!r.ok())
            return false;
    }
    return true;
}

// A zero count is what both block readers take as no records. After reloading, such a block holds
// the two zero bytes of that count and is no longer an empty array.
void writeBlockOrEmpty(ByteWriter &w, const QByteArray &block)
{
    if (block.isEmpty())
        w.i16(0);
    else
        w.bytes(block);
}

bool finite(long double v)
{
    return std::isfinite(v);
}

}  // namespace

void StorePlotFields(const ViewMapping &view, GraPlotFields &f)
{
    const TGridSettings &g = view.grid;
    f.lineThickness = view.style.lineThickness;
    f.axesKind = g.axesKind;
    f.markSize = g.markSize;
    f.gridFlags = g.gridFlags;
    f.numberFlags = g.numberFlags;
    f.numberDigits = g.numberDigits;
    f.labelFrequency = g.labelFrequency;
    f.gridDots = g.dotsOn;
    f.axesOn = g.axesOn;
    f.marksOn = g.marksOn;
    f.arrowsOn = g.arrowsOn;
    f.arrowsFilled = g.arrowsHighlighted;
    f.viewCentre = view.viewCentre;
    // Half the width is the one extent stored; ApplyPlotFields passes 0 for the other when it
    // restores the window.
    f.halfWidth = view.halfSize.x;
    f.tickStep = g.tickStep;
    f.zoomFactor = view.zoomFactor;
}

void ApplyPlotFields(const GraPlotFields &f, ViewMapping &view)
{
    TGridSettings &g = view.grid;
    view.style.lineThickness = f.lineThickness;
    g.axesKind = f.axesKind;
    g.markSize = f.markSize;
    g.gridFlags = f.gridFlags;
    g.numberFlags = f.numberFlags;
    g.numberDigits = f.numberDigits;
    g.labelFrequency = f.labelFrequency;
    g.dotsOn = f.gridDots;
    g.axesOn = f.axesOn;
    g.marksOn = f.marksOn;
    g.arrowsOn = f.arrowsOn;
    g.arrowsHighlighted = f.arrowsFilled;
    // NaN already fails the comparison with 0, but positive infinity would pass it, hence the
    // finite test. A rejected value leaves the current setting of the view.
    if (finite(f.tickStep.x) && f.tickStep.x > 0)
        g.tickStep.x = f.tickStep.x;
    if (finite(f.tickStep.y) && f.tickStep.y > 0)
        g.tickStep.y = f.tickStep.y;
    if (finite(f.zoomFactor) && f.zoomFactor > 0)
        view.zoomFactor = f.zoomFactor;
    view.SetViewWindow(f.viewCentre.x, f.viewCentre.y, f.halfWidth, 0, false);
}

int WriteGraBody(QIODevice &device, const GraphModel &graph, const GraDocument &doc)
{
    ByteWriter w(device);
    const GraPlotFields &p = doc.plot;
    // ReadGraBody picks these words by index, so a position must never shift. Words 3, 4 and 7 are
    // written as 0 and ignored on reading; the list covers 21 of the 30 words and the rest become
    // 0.
    const std::array<int16_t, GraSettingsWords> words{
        p.decimals, p.tool, p.lineThickness, 0, 0, graph.highestIndex, graph.vertexCount, 0, graph.gridRows,
        graph.gridColumns, static_cast<int16_t>(p.axesKind), p.markSize, graph.generatorSize,
        static_cast<int16_t>(p.gridFlags), static_cast<int16_t>(p.numberFlags), p.numberDigits[0],
        p.numberDigits[1], p.labelFrequency[0], p.labelFrequency[1], static_cast<int16_t>(p.texMode & 0xFFFF),
        graph.processorCount};
    for (int16_t v : words)
        w.i16(v);

    const GraphOptions &o = graph.options;
    std::array<uint8_t, GraOptionBytes> options;
    // Bytes 11 to 29 have no field here and go out as 1; the reader consumes them without using
    // them.
    options.fill(1);
    const std::array<bool, 7> flags{o.showEdgeWeights, o.digraph, p.gridDots, p.axesOn, p.marksOn, p.arrowsOn,
                                    p.arrowsFilled};
    for (size_t k = 0; k < flags.size(); ++k)
        options[k] = flags[k] ? 1 : 0;
    for (size_t k = 0; k < 3; ++k)
        options[7 + k] = p.squaredRectangleOptions[k];
    // This flag is stored inverted: 0 means that vertex values are shown. The reader compares with
    // 0 to match.
    options[10] = o.showVertexValues ? 0 : 1;
    for (uint8_t b : options)
        w.u8(b);

    std::array<long double, GraViewReals> view{};
    view[0] = p.viewCentre.x;
    view[1] = p.viewCentre.y;
    view[2] = p.halfWidth;
    view[3] = p.tickStep.x;
    view[4] = p.tickStep.y;
    view[5] = p.zoomFactor;
    for (long double v : view)
        w.real80(v);

    // Counts the records against vertexCount, which has already gone out in the settings. On a
    // mismatch the device therefore holds a partial body that the caller has to drop, as
    // SaveGraFile does.
    int written = 0;
    for (int i = 0; i <= graph.highestIndex; ++i) {
        if (!graph.present[i])
            continue;
        writeLabel(w, graph.nameLabels[i]);
        w.real80(graph.coordinates[i].x);
        w.real80(graph.coordinates[i].y);
        writeLabel(w, graph.weightLabels[i]);
        ++written;
    }
    // The reader insists on both, so a file it would refuse is never written.
    if (written != graph.vertexCount || graph.highestIndex != graph.ScanHighestIndex())
        return GraCodeMismatch;

    forEachStoredEntry(graph, [&](int i, int j) { w.i16(graph.edges.At(i, j)); });
    writeBlockOrEmpty(w, doc.textBlock);
    writeBlockOrEmpty(w, doc.pictureBlock);
    // The text takes exactly priorityLength bytes whatever its real size. With a length of 10, a
    // text of 7 bytes is followed by 3 zeros and one of 12 bytes is cut to 10.
    w.i32(graph.priorityLength);
    w.bytes(graph.priorityText.left(graph.priorityLength));
    w.zeros(graph.priorityLength - std::min<qint64>(graph.priorityLength, graph.priorityText.size()));
    if (!w.ok() || !WriteNotes(device, doc.notes))
        return GraCodeCannotSave;
    return 0;
}

int ReadGraBody(QIODevice &device, int32_t version, GraphModel &graph, GraDocument &doc)
{
    if (version < 1 || version > GraFileVersion)
        return GraCodeCannotOpen;
    ByteReader r(device);
    std::array<int16_t, GraSettingsWords> words;
    for (int16_t &v : words)
        v = r.i16();
    std::array<uint8_t, GraOptionBytes> options;
    for (uint8_t &b : options)
        b = r.u8();
    std::array<long double, GraViewReals> view;
    for (long double &v : view)
        v = r.real80();
    if (!r.ok())
        return GraCodeCannotOpen;

    const int16_t storedHighest = words[5];
    const int16_t count = words[6];
    // The count is limited before it drives the record loop. The stored highest index is checked
    // later, once the slots are known.
    if (count < 0 || count > graph.Capacity())
        return GraCodeCannotOpen;

    GraPlotFields &p = doc.plot;
    p.decimals = words[0];
    p.tool = words[1];
    p.lineThickness = words[2];
    graph.gridRows = words[8];
    graph.gridColumns = words[9];
    p.axesKind = static_cast<uint16_t>(words[10]);
    p.markSize = words[11];
    graph.generatorSize = words[12];
    p.gridFlags = static_cast<uint16_t>(words[13]);
    p.numberFlags = static_cast<uint16_t>(words[14]);
    p.numberDigits = {words[15], words[16]};
    p.labelFrequency = {words[17], words[18]};
    // The 16-bit word is sign-extended, so a mode of -1, stored as 0xFFFF, comes back as -1.
    p.texMode = words[19];
    // A processor count outside 2..20 does not reject the file; it is replaced by 2.
    graph.processorCount = words[20] >= 2 && words[20] <= 20 ? words[20] : int16_t{2};

    GraphOptions &o = graph.options;
    o.showEdgeWeights = options[0] != 0;
    o.digraph = options[1] != 0;
    p.gridDots = options[2] != 0;
    p.axesOn = options[3] != 0;
    p.marksOn = options[4] != 0;
    p.arrowsOn = options[5] != 0;
    p.arrowsFilled = options[6] != 0;
    for (size_t k = 0; k < 3; ++k)
        p.squaredRectangleOptions[k] = options[7 + k];
    o.showVertexValues = options[10] == 0;

    p.viewCentre = {view[0], view[1]};
    p.halfWidth = view[2];
    p.tickStep = {view[3], view[4]};
    p.zoomFactor = view[5];

    // Versions 1 and 2 have no weight label, which makes their records 57 bytes instead of 94.
    const qint64 recordSize = version > 2 ? VertexRecordSize : VertexRecordSize - VertexLabelSize;
    if (!r.fits(qint64(count) * recordSize))
        return GraCodeCannotOpen;
    // Starting at -1 means that a file without vertices must store -1 as its highest index.
    int largest = -1;
    for (int k = 0; k < count; ++k) {
        const VertexLabel name = readLabel(r);
        const int s = name.number;
        // The label's number names the slot, so records may come in any order. A slot used twice
        // is refused, which works only if graph arrived cleared; distinct slots also make count
        // equal the number of present ones.
        if (!r.ok() || !graph.IsSlot(s) || graph.present[s])
            return GraCodeCannotOpen;
        graph.nameLabels[s] = name;
        graph.present[s] = 1;
        graph.coordinates[s].x = r.real80();
        graph.coordinates[s].y = r.real80();
        if (version > 2)
            graph.weightLabels[s] = readLabel(r);
        largest = std::max(largest, s);
    }
    if (!r.ok() || storedHighest != largest)
        return GraCodeCannotOpen;
    // Both values must be set before the matrix is read, since forEachStoredEntry runs up to
    // highestIndex.
    graph.vertexCount = count;
    graph.highestIndex = storedHighest;

    // Two bytes for each ordered pair: 4 vertices need 24 bytes. The max keeps the product at 0
    // for an empty graph.
    if (!r.fits(2 * qint64(count) * std::max(count - 1, 0)))
        return GraCodeCannotOpen;
    forEachStoredEntry(graph, [&](int i, int j) { graph.edges.At(i, j) = r.i16(); });
    if (!r.ok() || !readTextBlock(r, doc.textBlock) || !readPictureBlock(r, doc.pictureBlock))
        return GraCodeCannotOpen;

    if (version > 2) {
        const int32_t length = r.i32();
        if (!r.ok() || length < 0 || !r.fits(length))
            return GraCodeCannotOpen;
        // A longer stored text is cut to the graph's own length, and the excess is skipped so that
        // the notes start at the right byte. A shorter one replaces just the front: 5 stored bytes
        // against a length of 8 leave the existing tail.
        const int32_t kept = std::min(length, graph.priorityLength);
        const QByteArray text = r.bytes(kept);
        r.skip(length - kept);
        if (!r.ok())
            return GraCodeCannotOpen;
        graph.priorityText.replace(0, kept, text);
    }
    const std::optional<QString> notes = ReadNotes(device);
    if (!notes)
        return GraCodeCannotOpen;
    doc.notes = *notes;
    return 0;
}

int SaveGraFile(const QString &path, int32_t kindId, const GraphModel &graph, const GraDocument &doc)
{
    TDocFile file;
    if (!file.Create(path, doc.look, kindId, GraFileVersion))
        return GraCodeCannotSave;
    const int code = WriteGraBody(*file.Device(), graph, doc);
    if (code != 0) {
        // The body may be half written at this point, so the new file is dropped instead of
        // committed.
        file.Discard();
        return code;
    }
    return file.Commit() ? 0 : GraCodeCannotSave;
}

int LoadGraFile(const QString &path, int32_t kindId, GraphModel &graph, GraDocument &doc)
{
    GraDocument parsed = doc;
    TDocFile file;
    const DocHeaderResult header = file.Open(path, kindId, parsed.look);
    if (!header.ok() || header.version < 1 || header.version > GraFileVersion)
        return GraCodeCannotOpen;
    parsed.version = header.version;
    parsed.textBlock.clear();
    parsed.pictureBlock.clear();
    // Copying the current graph, rather than starting from a new one, carries over its capacity
    // and its priority text, which versions 1 and 2 do not store. ClearGraph must run before the
    // body is read, because ReadGraBody takes a present slot for a duplicate.
    GraphModel loaded = graph;
    loaded.ClearGraph();
    loaded.ClearResults(true);
    loaded.untangleActive = false;
    if (ReadGraBody(*file.Device(), header.version, loaded, parsed) != 0)
        return GraCodeCannotOpen;
    loaded.ResetBestTour();
    // Nothing can be refused after this point, so graph and doc change together or not at all.
    graph = std::move(loaded);
    doc = std::move(parsed);
    return 0;
}

}  // namespace kest
