/*
 * Checks the reading of Bouwkamp codes, which describe a rectangle cut into squares, and the
 * building of the squares, segments and network from them. Text goes through ParseBouwkamp, which
 * yields a count or a negated error code and fills a list of width, height and sizes; Build then
 * places the squares and finds the segments, and GraphFromSegments turns those into a graph. Most
 * tests use one rectangle of nine squares, and others probe the limits, refused input and random
 * text. A failed build has to leave the code object empty.
 */
#include <algorithm>
#include <random>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "graph/bouwkamp_code.h"
#include "graph/squared_rectangles.h"

using namespace kest;

namespace {

// The same rectangle read from its horizontal and from its vertical segments. The nine areas add
// up to 1056 = 33 * 32.
const char *const Rectangle33 = "(18,15)(7,8)(14,4)(10,1)(9)";
const char *const Vertical33 = "(15,8,9)(7,1)(10)(18,4)(14)";

// Parses and builds; the parse result (count or negated code) and the build code.
struct Outcome {
    int parsed = 0;
    // Stays at -1 when parsing is refused and Build is not called, so it cannot be mistaken for
    // the 0 of a successful build.
    int built = -1;
};
Outcome parseAndBuild(const std::string &text, BouwkampCode &code)
{
    std::vector<int32_t> values;
    Outcome o;
    o.parsed = ParseBouwkamp(text, values);
    if (o.parsed > 0)
        o.built = code.Build(values, o.parsed);
    return o;
}

// Gives one row of n unit squares in bracket form; ones(3) is "(1,1,1)".
std::string ones(int n)
{
    std::string s = "(";
    for (int i = 0; i < n; ++i)
        s += i ? ",1" : "1";
    return s + ")";
}

}  // namespace

TEST(BouwkampCodeTest, EveryFormOfTheCodeGivesThe33By32Rectangle)
{
    for (const char *text : {"(18,15)(7,8)(14,4)(10,1)(9)", "9 33 32 (18,15)(7,8)(14,4)(10,1)(9)",
                             "9 33 32 18 15 7 8 14 4 10 1 9", "[18,15]{7,8}(14,4)(10,1)(9)",
                             "  (18, 15) (7, 8)\r\n(14, 4) (10, -1) (9)\n"}) {
        // The variants differ in brackets, spacing, line ends and leading numbers. In the order
        // form 9 33 32 are the number of squares, the width and the height. The minus sign in the
        // last one has no effect: -1 is read as 1.
        SCOPED_TRACE(text);
        BouwkampCode code;
        const Outcome o = parseAndBuild(text, code);
        ASSERT_EQ(o.parsed, 9);
        ASSERT_EQ(o.built, 0);
        EXPECT_EQ(code.Width(), 33);
        EXPECT_EQ(code.Height(), 32);
        EXPECT_EQ(code.Horizontal().size(), 6u);
        EXPECT_EQ(code.Vertical().size(), 6u);
        EXPECT_EQ(code.HorizontalCode(), Rectangle33);
        EXPECT_EQ(code.VerticalCode(), Vertical33);

        GraphModel graph;
        // With false the vertices come from the horizontal segments and each square becomes one
        // edge, weighted by its size. That gives 6 vertices and 9 edges, with the weights in the
        // order of the code.
        ASSERT_EQ(GraphFromSegments(graph, code, false), 0);
        EXPECT_EQ(graph.vertexCount, 6);
        EXPECT_EQ(graph.CountEdges(), 9);
        std::vector<int> weights;
        for (const BouwkampSquare &s : code.Squares()) {
            weights.push_back(graph.GetEdge(s.upper, s.lower));
            // Arcs run from the upper segment (higher y) down to the lower one.
            EXPECT_EQ(graph.GetDirection(s.upper, s.lower), 1);
            EXPECT_GT(graph.coordinates[s.upper].y, graph.coordinates[s.lower].y);
        }
        EXPECT_EQ(weights, (std::vector<int>{18, 15, 7, 8, 14, 4, 10, 1, 9}));
    }
}

TEST(BouwkampCodeTest, SquaresPointsAndSegmentsOfThe33By32Rectangle)
{
    BouwkampCode code;
    ASSERT_EQ(parseAndBuild(Rectangle33, code).built, 0);
    // y counts up from the bottom edge: the 18-square sits at the top left.
    const BouwkampSquare &first = code.Squares().front();
    // The 18-square spans 0 to 18 across and 32 down to 32 - 18 = 14.
    EXPECT_EQ((std::array<int32_t, 5>{first.size, first.left, first.right, first.top, first.bottom}),
              (std::array<int32_t, 5>{18, 0, 18, 32, 14}));
    const BouwkampSquare &last = code.Squares().back();
    EXPECT_EQ((std::array<int32_t, 4>{last.left, last.right, last.top, last.bottom}),
              (std::array<int32_t, 4>{24, 33, 9, 0}));
    // Every square lies between the segments it is linked to.
    for (const BouwkampSquare &s : code.Squares()) {
        // Segments store indices into the list of points, so a coordinate takes two lookups. Both
        // ends of a horizontal segment share y, and both ends of a vertical one share x, which is
        // why its first point is enough.
        const auto pt = [&](int32_t i) { return code.Points()[static_cast<size_t>(i)]; };
        EXPECT_EQ(pt(code.Horizontal()[s.upper].first).y, s.top);
        EXPECT_EQ(pt(code.Horizontal()[s.lower].first).y, s.bottom);
        EXPECT_EQ(pt(code.Vertical()[s.leftSegment].first).x, s.left);
        EXPECT_EQ(pt(code.Vertical()[s.rightSegment].first).x, s.right);
    }
    // 3 + 3 + 3 + 4 + 3 + 4 junction points, no cross.
    EXPECT_EQ(code.Points().size(), 20u);
}

TEST(BouwkampCodeTest, NetworkFromTheVerticalSegmentsRunsRightToLeft)
{
    BouwkampCode code;
    ASSERT_EQ(parseAndBuild(Rectangle33, code).built, 0);
    GraphModel graph;
    ASSERT_EQ(GraphFromSegments(graph, code, true), 0);
    EXPECT_EQ(graph.vertexCount, 6);
    std::vector<long double> xs;
    for (int v = 0; v < 6; ++v)
        xs.push_back(graph.coordinates[v].x);
    // The positions are not in increasing order: vertices keep the numbering of the vertical
    // segments, so code that uses them must not assume a sort by x.
    EXPECT_EQ(xs, (std::vector<long double>{0, 18, 33, 25, 14, 24}));
    EXPECT_EQ(graph.CountEdges(), 9);
    for (const BouwkampSquare &s : code.Squares()) {
        EXPECT_EQ(graph.GetEdge(s.rightSegment, s.leftSegment), s.size);
        EXPECT_EQ(graph.GetDirection(s.rightSegment, s.leftSegment), 1);
    }
}

TEST(BouwkampCodeTest, RefusedCodes)
{
    const std::string row150 = ones(150);
    // Ninety-eight unit squares stacked in a strip of width 1 stay within the limit on squares but
    // need 98 + 1 horizontal lines.
    std::string tallStrip = "98 1 98";
    for (int i = 0; i < 98; ++i)
        tallStrip += " 1";
    const struct {
        std::string text;
        int parsed;   // count, or negated code
        int built;    // when parsed
    } cases[] = {
        {"18,15)(7,8)", -BouwkampCodeUnclear, 0},
        {"18,15)", -BouwkampCodeUnclear, 0},
        {"33 32 (18,15)(7,8)(14,4)(10,1)(9)", -BouwkampCodeMismatch, 0},
        {"7 9 33 32 (18,15)(7,8)(14,4)(10,1)(9)", -BouwkampCodeMismatch, 0},
        {"(18,15)(7,8)(14,4)(10,1)", -BouwkampCodeMismatch, 0},       // eight sizes in bracket form
        {"9 33 32 18 15 7 8 14 4 10 1", -BouwkampCodeMismatch, 0},    // fewer sizes than the order
        {"8 33 32 18 15 7 8 14 4 10 1", 8, BouwkampCodeMismatch},      // eight sizes do not tile
        {"9 33 32 18 15 7 8 14 4 10", -BouwkampCodeMismatch, 0},      // seven sizes
        {"0 33 32 18 15 7 8 14 4 10 1 9", -BouwkampCodeMismatch, 0},
        {"", -BouwkampCodeNoText, 0},
        {" \r\n", -BouwkampCodeNoText, 0},
        {"(999999999999,15)(7,8)(14,4)(10,1)(9)", -BouwkampCodeMismatch, 0},
        {"(2147483647,2147483647)(7,8)(14,4)(10,1)(9)", -BouwkampCodeMismatch, 0},
        {"(18,16)(7,8)(14,4)(10,1)(9)", 9, BouwkampCodeMismatch},      // the first row overfills
        {"(18,15)(7,8)(14,4)(10,1)(8)", 9, BouwkampCodeMismatch},      // uneven bottom
        {"(18,15)(7,8)(14,4)(10,1)(9)(9)", 10, BouwkampCodeMismatch},  // a square below the bottom
        {"(18,0,15)(7,8)(14,4)(10,1)(9)", 10, BouwkampCodeMismatch},   // size 0
        {"9 0 32 18 15 7 8 14 4 10 1 9", 9, BouwkampCodeMismatch},     // width 0
        {row150, 150, BouwkampCodeMismatch},                            // more squares than a code holds
        {tallStrip, 98, BouwkampCodeMismatch},                          // 99 horizontal segments
        {"2 2147483647 1 2147483647 2147483647 2147483647 2147483647 2147483647 2147483647 2147483647 2147483647",
         2, BouwkampCodeMismatch},                                      // the height would pass 32 bits
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        BouwkampCode code;
        // A good code is built first, so that the checks for emptiness show a failed Build wiping
        // the earlier contents.
        ASSERT_EQ(parseAndBuild("(18,15)(7,8)(14,4)(10,1)(9)", code).built, 0);
        const Outcome o = parseAndBuild(c.text, code);
        EXPECT_EQ(o.parsed, c.parsed);
        // After a refused parse Build never ran and the object still holds the earlier rectangle,
        // so emptiness is checked for the other rows only.
        if (c.parsed > 0) {
            EXPECT_EQ(o.built, c.built);
            EXPECT_TRUE(code.Empty());
            EXPECT_TRUE(code.HorizontalCode().empty());
            EXPECT_TRUE(code.VerticalCode().empty());
        }
    }
}

// Each limit of the reader: the code at the limit builds (or parses), the one past it is refused.
TEST(BouwkampCodeTest, EachLimitHoldsAtTheEdgeAndRefusesPastIt)
{
    // n unit squares in a column, and a grid of w x h unit squares, in the order form.
    const auto column = [](int n) {
        // For n = 3 this is "3 1 3 1 1 1": the number of squares, width, height and then the
        // sizes.
        std::string s = std::to_string(n) + " 1 " + std::to_string(n);
        for (int i = 0; i < n; ++i)
            s += " 1";
        return s;
    };
    const auto grid = [](int w, int h) {
        // For 2 by 2 this is "4 2 2 1 1 1 1".
        std::string s = std::to_string(w * h) + " " + std::to_string(w) + " " + std::to_string(h);
        for (int i = 0; i < w * h; ++i)
            s += " 1";
        return s;
    };
    // A row or column of n unit squares has n + 1 lines across it, so BouwkampMaxSegments - 1
    // squares just fit. The grids of 7 * 14 = 98 and 9 * 11 = 99 squares stay far below the
    // segment limit and test the limit on squares alone. In the last two rows the width is the sum
    // of the first row: 2147483639 + 8 still fits 32 bits, and one more is refused while parsing.
    const struct {
        const char *what;
        std::string text;
        int parsed;
        int built;
    } rows[] = {
        {"50 vertical segments", ones(BouwkampMaxSegments - 1), BouwkampMaxSegments - 1, 0},
        {"51 vertical segments", ones(BouwkampMaxSegments), BouwkampMaxSegments, BouwkampCodeMismatch},
        {"50 horizontal segments", column(BouwkampMaxSegments - 1), BouwkampMaxSegments - 1, 0},
        {"51 horizontal segments", column(BouwkampMaxSegments), BouwkampMaxSegments, BouwkampCodeMismatch},
        {"98 squares", grid(7, 14), BouwkampMaxOrder, 0},
        {"99 squares", grid(9, 11), BouwkampMaxOrder + 1, BouwkampCodeMismatch},
        {"a size of 2^31 - 1", "8 1 1 2147483647 1 1 1 1 1 1 1", 8, BouwkampCodeMismatch},
        {"a size of 2^31", "8 1 1 2147483648 1 1 1 1 1 1 1", -BouwkampCodeMismatch, 0},
        {"a first row 2^31 - 1 wide", "(2147483639,1,1,1,1,1,1,1,1)", 9, BouwkampCodeMismatch},
        {"a first row 2^31 wide", "(2147483640,1,1,1,1,1,1,1,1)", -BouwkampCodeMismatch, 0},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        BouwkampCode code;
        const Outcome o = parseAndBuild(r.text, code);
        EXPECT_EQ(o.parsed, r.parsed);
        if (r.parsed > 0) {
            EXPECT_EQ(o.built, r.built);
            EXPECT_EQ(code.Empty(), r.built != 0);
        }
    }
}

TEST(BouwkampCodeTest, OrderFormUsesTheFirstOrderSizesAndIgnoresTheHeight)
{
    BouwkampCode code;
    // Extra sizes after the order are left out; the height given is not checked.
    const Outcome o = parseAndBuild("9 33 999 18 15 7 8 14 4 10 1 9 77 78", code);
    EXPECT_EQ(o.parsed, 9);
    EXPECT_EQ(o.built, 0);
    // The height comes from the placed squares, not from the 999 in the text.
    EXPECT_EQ(code.Height(), 32);
}

TEST(BouwkampCodeTest, AtMost1999NumbersAreRead)
{
    // Here the oversized numbers begin at the tenth place, within the limit, so the text is
    // refused.
    std::string text = "(18,15)(7,8)(14,4)(10,1)(9)";
    for (int i = 0; i < 3000; ++i)
        text += ",99999999999";
    std::vector<int32_t> values;
    // The numbers past the limit are ignored, overflowing or not.
    std::string capped = "(18,15)(7,8)(14,4)(10,1)(9)";
    // Nine sizes and 1990 ones make exactly 1999 numbers, so the oversized one that follows is the
    // 2000th and must not matter.
    for (int i = 0; i < 1990; ++i)
        capped += ",1";
    capped += ",99999999999";
    EXPECT_EQ(ParseBouwkamp(capped, values), BouwkampMaxNumbers);
    // The two extra entries are the width and height stored in front of the sizes.
    EXPECT_EQ(values.size(), static_cast<size_t>(BouwkampMaxNumbers) + 2);
    EXPECT_EQ(ParseBouwkamp(text, values), -BouwkampCodeMismatch);
}

TEST(BouwkampCodeTest, ASquaredSquareAndARectangleWithACross)
{
    BouwkampCode code;
    // The first row gives the width, 50 + 35 + 27 = 112, and the 21 squares fill a square of that
    // side.
    const Outcome o = parseAndBuild("(50,35,27)(8,19)(15,17,11)(6,24)(29,25,9,2)(7,18)(16)(42)(4,37)(33)", code);
    ASSERT_EQ(o.built, 0);
    EXPECT_EQ(code.Width(), 112);
    EXPECT_EQ(code.Height(), 112);
    EXPECT_EQ(code.HorizontalCode(), "(50,35,27)(8,19)(15,17,11)(6,24)(29,25,9,2)(7,18)(16)(42)(4,37)(33)");
    // Four unit squares meet in a cross: the lines go on through it.
    BouwkampCode cross;
    ASSERT_EQ(parseAndBuild("4 2 2 1 1 1 1", cross).parsed, -BouwkampCodeMismatch);   // too few sizes
    // The parser does not take a code with so few sizes, so the list is handed to Build directly:
    // width 2, height 2 and four sizes of 1.
    std::vector<int32_t> values{2, 2, 1, 1, 1, 1};
    ASSERT_EQ(cross.Build(values, 4), 0);
    EXPECT_EQ(cross.Height(), 2);
    // Three lines each way: both edges and one unbroken middle line. Stopping lines at the cross
    // would give four.
    EXPECT_EQ(cross.Horizontal().size(), 3u);
    EXPECT_EQ(cross.Vertical().size(), 3u);
    EXPECT_EQ(cross.HorizontalCode(), "(1,1)(1,1)");
    EXPECT_EQ(cross.VerticalCode(), "(1,1)(1,1)");
}

TEST(BouwkampCodeTest, Initialisers)
{
    BouwkampSquare square;
    // A link is set beforehand to show that the initialiser resets the links to -1 and does not
    // merely fill in the position.
    square.upper = 3;
    InitBouwkampSquare(square, 7, 1, 8, 20, 13);
    EXPECT_EQ(square, (BouwkampSquare{7, 1, 8, 20, 13, -1, -1, -1, -1}));
    BouwkampRun run;
    InitBouwkampRun(run, 5, 6, 7);
    EXPECT_EQ(run, (BouwkampRun{5, 6, 7}));
}

TEST(BouwkampCodeTest, RandomTextsAreReadSafelyAndEveryBuiltCodeTiles)
{
    // A fixed seed keeps the random texts the same from run to run. The alphabet repeats digits
    // and commas to make number lists more likely.
    std::mt19937 random(20261218);
    const std::string alphabet = "0123456789(),[]{} -0123456789,,";
    int built = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 80);
        for (int i = 0; i < length; ++i)
            text += alphabet[random() % alphabet.size()];
        // Every third text is a shuffled real code, which tiles only by luck.
        if (round % 3 == 0) {
            std::vector<int> sizes{18, 15, 7, 8, 14, 4, 10, 1, 9};
            // Of the 1000 rounds divisible by 3, the 500 even ones keep the true order and are
            // sure to build, which alone satisfies the final check for more than 400.
            if (round % 2)
                std::shuffle(sizes.begin(), sizes.end(), random);
            text = "9 33 32";
            for (int s : sizes)
                text += " " + std::to_string(s);
        }
        BouwkampCode code;
        const Outcome o = parseAndBuild(text, code);
        if (o.built != 0)
            continue;
        ++built;
        // Summed in 64 bits, since a product of two 32-bit sides may not fit in 32. With every
        // square inside the rectangle, an area that adds up exactly means that a gap could exist
        // only beside an overlap of the same size.
        int64_t area = 0;
        for (const BouwkampSquare &s : code.Squares()) {
            area += int64_t{s.size} * s.size;
            ASSERT_GE(s.left, 0);
            ASSERT_LE(s.right, code.Width());
            ASSERT_GE(s.bottom, 0);
            ASSERT_LE(s.top, code.Height());
        }
        ASSERT_EQ(area, int64_t{code.Width()} * code.Height()) << text;
        // The horizontal code reads back as the same construction (the bracket form needs 9 sizes).
        if (code.Squares().size() < BouwkampMinBracketFormSizes)
            continue;
        BouwkampCode again;
        ASSERT_EQ(parseAndBuild(code.HorizontalCode(), again).built, 0) << text;
        // Compares positions and segment links as well as sizes, so the printed code must lead
        // back to the same layout.
        ASSERT_EQ(again.Squares(), code.Squares());
    }
    EXPECT_GT(built, 400);
}
