/*
 * Converts between a graph and its one-line text codes, and adds such codes to the notes. Reading
 * has two stages: DecodeGraphCode checks the text and fills a plain DecodedGraph, and only then
 * does ReadGraphCode rebuild the window's graph from it. Writing renumbers the present vertices
 * 0..n-1, sends the adjacency as bits through BitWriter and puts the vertex count in front. Reader
 * and writer must keep the same bit order and the same sparseWidth, or written codes no longer
 * read back.
 */
#include "graph/graph_codes.h"

#include <array>

#include "framework/shared_helpers.h"
#include "framework/string_table.h"
#include "graph/graph_builders.h"

namespace kest {

namespace {

// Bits of a body, six per character, most significant first; 6 for a character outside 63..126.
int decodeBody(std::string_view body, std::vector<uint8_t> &bits)
{
    bits.clear();
    bits.reserve(body.size() * 6);
    std::array<int16_t, 6> six{};
    for (char ch : body) {
        if (DecodeGraph6Char(QChar(static_cast<uchar>(ch)), six) != 0)
            return CodeBadData;
        for (int16_t b : six)
            bits.push_back(static_cast<uint8_t>(b));
    }
    return 0;
}

// Bits written six to a character, the last padded with padBit.
class BitWriter {
public:
    void Put(uint32_t value, int width)
    {
        for (int k = width - 1; k >= 0; --k)
            bits_.push_back(static_cast<uint8_t>((value >> k) & 1u));
    }
    // Ask before Finish, which fills the last group itself: 8 bits so far need 4 more, a multiple
    // of 6 needs none.
    int PaddingNeeded() const { return static_cast<int>((6 - bits_.size() % 6) % 6); }
    std::string Finish(uint8_t padBit)
    {
        while (bits_.size() % 6 != 0)
            bits_.push_back(padBit);
        std::string out;
        for (size_t i = 0; i < bits_.size(); i += 6) {
            int v = 0;
            for (size_t j = 0; j < 6; ++j)
                v = v * 2 + bits_[i + j];
            // Six bits make 0..63, so the character lies in 63..126: 111000 is 56 and becomes 'w'.
            out.push_back(static_cast<char>(63 + v));
        }
        return out;
    }

private:
    std::vector<uint8_t> bits_;
};

// Bits needed to write n - 1 (at least 1).
int sparseWidth(int n)
{
    // The smallest k with 2^k >= n: n = 4 gives 2, n = 5 gives 3.
    int k = 1;
    while ((1 << k) < n)
        ++k;
    return k;
}

// Reads groups of a step bit b and a k-bit number x, while v follows the current vertex. For n = 4
// the bits 100 100 001 give 0-1, 0-2 and 1-2: the first two groups step v to 1 and 2, the third
// leaves it there.
int decodeSparse6(std::string_view body, int n, DecodedGraph &out)
{
    std::vector<uint8_t> bits;
    if (const int code = decodeBody(body, bits); code != 0)
        return code;
    const int k = sparseWidth(n);
    long long v = 0;
    // Trailing bits too few for a whole group are padding and are left unread.
    for (size_t pos = 0; pos + 1 + k <= bits.size(); pos += 1 + k) {
        const int b = bits[pos];
        long long x = 0;
        for (int j = 0; j < k; ++j)
            x = x * 2 + bits[pos + 1 + j];
        if (b == 1)
            ++v;
        // Must precede the use of x: a jump or the padding can take v to n or beyond, and stopping
        // here keeps both ends of a stored pair below n.
        if (v >= n)
            break;
        // A larger x only moves v and makes no edge; x equal to v is a loop and adds nothing.
        if (x > v)
            v = x;
        else if (x < v)
            out.pairs.emplace_back(static_cast<int>(x), static_cast<int>(v));
    }
    return 0;
}

}  // namespace

int DecodeGraphCode(std::string_view text, int capacity, DecodedGraph &out)
{
    out = DecodedGraph{};
    bool sparse = false;
    if (!text.empty() && text.front() == ':') {
        sparse = true;
        text.remove_prefix(1);
    }
    // ":" and a one-character count of 2..62 vertices with no body is the sparse6 code of an edgeless graph.
    const bool edgelessSparse =
        sparse && text.size() == 1 && static_cast<unsigned char>(text[0]) >= 'A' && static_cast<unsigned char>(text[0]) < '~';
    if (text.size() < 2 && !edgelessSparse)
        return CodeTooShort;
    const auto c = static_cast<unsigned char>(text[0]);
    int n = 0;
    size_t bodyStart = 1;
    if (c < '@')
        return CodeNoVertices;
    if (c > '~')
        return CodeBadData;
    if (c == '~') {
        if (text.size() < 4)
            return CodeNotUnderstood;
        for (size_t i = 1; i <= 3; ++i) {
            const auto d = static_cast<unsigned char>(text[i]);
            // A second '~' would start the longer count form, which is refused.
            if (d < 63 || d > 126 || (i == 1 && d == '~'))
                return CodeNotUnderstood;
            // Base 64, high digit first: "~?@c" has the digits 0, 1, 36 and gives 100.
            n = n * 64 + (d - 63);
        }
        bodyStart = 4;
    } else {
        n = c - 63;
    }
    if (n > capacity)
        return CodeTooManyVertices;
    out.n = n;
    const std::string_view body = text.substr(bodyStart);
    if (sparse)
        return decodeSparse6(body, n, out);

    const long long length = static_cast<long long>(body.size());
    const long long nn = static_cast<long long>(n) * n;
    const long long half = static_cast<long long>(n) * (n - 1) / 2;
    // The directed body has n * n bits, the undirected one n(n - 1)/2, both rounded up to whole
    // characters: 3 against 1 for n = 4. For n = 2 both take one character, so the length cannot
    // decide and the code reads as undirected.
    if (n > 2 && length == (nn + 5) / 6)
        out.directed = true;
    else if (length != (half + 5) / 6)
        return CodeTooShort;
    std::vector<uint8_t> bits;
    if (const int code = decodeBody(body, bits); code != 0)
        return code;
    int result = 0;
    if (out.directed) {
        for (int r = 0; r < n; ++r)
            for (int col = 0; col < n; ++col) {
                if (!bits[static_cast<size_t>(r) * n + col])
                    continue;
                if (r == col)
                    result = CodeLoopDropped;
                else
                    out.pairs.emplace_back(r, col);
            }
    } else {
        size_t k = 0;
        // Column by column through the upper triangle: 0-1, 0-2, 1-2, 0-3 and so on, the order
        // EncodeGraph6 writes.
        for (int j = 1; j < n; ++j)
            for (int i = 0; i < j; ++i)
                if (bits[k++])
                    out.pairs.emplace_back(i, j);
    }
    return result;
}

int ReadGraphCode(GraphModel &graph, std::string_view text, TRealPoint halfSizes)
{
    DecodedGraph decoded;
    const int code = DecodeGraphCode(text, graph.Capacity(), decoded);
    if (code != 0 && code != CodeLoopDropped)
        return code;
    MakeCircle(graph, halfSizes, decoded.n, CirclePoints);
    graph.options.digraph = decoded.directed;
    for (const auto &[a, b] : decoded.pairs) {
        // Read before SetEdge touches the pair. Arcs 0 -> 1 and 1 -> 0 come as two pairs: the
        // first sets direction 1, the second sees -1 from its own side and sets 2.
        const int before = decoded.directed ? graph.GetDirection(a, b) : 0;
        graph.SetEdge(a, b, 0);
        if (!decoded.directed)
            continue;
        // none -> one way; the opposite way -> both ways.
        if (before == 0)
            graph.SetDirection(a, b, 1);
        else if (before == -1)
            graph.SetDirection(a, b, 2);
    }
    graph.UpdateDegrees();
    return code;
}

std::string EncodeVertexCount(int n)
{
    if (n <= 62)
        return std::string(1, static_cast<char>(63 + n));
    std::string out(1, '~');
    for (int shift = 12; shift >= 0; shift -= 6)
        out.push_back(static_cast<char>(63 + ((n >> shift) & 63)));
    return out;
}

std::string EncodeGraph6(const GraphModel &graph)
{
    const std::vector<int> v = graph.ListPresentVertices();
    const int n = static_cast<int>(v.size());
    BitWriter bits;
    if (graph.options.digraph) {
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) {
                // Directions 1 and 2 include an arc from r to c; a lone opposite arc gets its bit
                // in row c instead.
                const int dir = r == c || !graph.IsAdjacent(v[r], v[c]) ? 0 : graph.GetDirection(v[r], v[c]);
                bits.Put(dir == 1 || dir == 2 ? 1 : 0, 1);
            }
    } else {
        for (int j = 1; j < n; ++j)
            for (int i = 0; i < j; ++i)
                bits.Put(graph.IsAdjacent(v[i], v[j]) ? 1 : 0, 1);
    }
    return EncodeVertexCount(n) + bits.Finish(0);
}

std::string EncodeSparse6(const GraphModel &graph)
{
    const std::vector<int> v = graph.ListPresentVertices();
    const int n = static_cast<int>(v.size());
    const int k = sparseWidth(n);
    BitWriter bits;
    int cv = 0;
    // hi must never decrease, because the decoder can only move its current vertex upwards.
    for (int hi = 1; hi < n; ++hi)
        for (int lo = 0; lo < hi; ++lo) {
            if (!graph.IsAdjacent(v[lo], v[hi]))
                continue;
            if (hi == cv) {
                bits.Put(0, 1);
            } else if (hi == cv + 1) {
                bits.Put(1, 1);
            } else {
                // A jump needs a group of its own: 1 and hi move the decoder without an edge, then
                // 0 and lo name the edge.
                bits.Put(1, 1);
                bits.Put(static_cast<uint32_t>(hi), k);
                bits.Put(0, 1);
            }
            bits.Put(static_cast<uint32_t>(lo), k);
            cv = hi;
        }
    // The published special case: a padding of k + 1 or more 1 bits would read as an edge to n - 1.
    const int pad = bits.PaddingNeeded();
    // A triangle on 0, 1, 2 with n = 4 gives 9 bits and 3 to pad. The padding 111 would step to
    // vertex 3 and name 3 again, a loop; with the extra 0 it is 011, which only moves there.
    if (k < 6 && n == (1 << k) && cv == n - 2 && pad >= k + 1)
        bits.Put(0, 1);
    std::string code(1, ':');
    code += EncodeVertexCount(n);
    code += bits.Finish(1);
    return code;
}

int AppendCodeToNotes(QString &notes, const QString &label, const QString &code)
{
    // The spare 100 covers the line break, the label of at most 49 characters and the separator,
    // 53 together, so they are not counted one by one.
    if (code.size() + notes.size() + 100 >= NotesTextLimit)
        return CodeNotesFull;
    if (!notes.isEmpty())
        notes += QStringLiteral("\r\n");
    notes += label.left(49) + QStringLiteral(": ") + code;
    return 0;
}

int WriteCodeToNotes(const GraphModel &graph, QString &notes, bool sparse)
{
    const int label = sparse ? 885 : (graph.options.digraph ? 881 : 878);
    const std::string code = sparse ? EncodeSparse6(graph) : EncodeGraph6(graph);
    return AppendCodeToNotes(notes, LoadString(label), QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size())));
}

}  // namespace kest
