/*
 * Checks how an adjacency matrix, given as text lines or as an edited grid, becomes a graph and is
 * written out again. The number syntax and the text parser are tested on their own first, then
 * loading through a document, where refusals reach the user as messages in the fake UI. Vertices
 * are numbered from 1. In text the row is the tail and the column the head, while a grid cell is
 * addressed by column first, so its first index is the tail. A refused input must leave no partly
 * applied graph behind.
 */
#include "doc_test_support.h"

#include "model/matrix_text.h"
#include "model/translation.h"

#include <gtest/gtest.h>

using namespace tavmap;
using namespace tavmap::testing;

namespace {

// The value decides, not the spelling: "2.0", "3." and "2E+2" pass because they are whole, while
// "1.5" does not. Text that overflows a double, such as "1e999", is refused like "inf".
TEST(IntegralNumber, TakesExactlyTheDecimalSyntax)
{
    struct Case {
        const char *text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"2", true, 2},       {"2.0", true, 2},    {"1e3", true, 1000}, {"-4", true, -4},
        {"+7", true, 7},      {" 12 ", true, 12},  {"3.", true, 3},     {".0", true, 0},
        {"2E+2", true, 200},  {"1.5", false, 0},   {"inf", false, 0},   {"nan", false, 0},
        {"+", false, 0},      {"", false, 0},      {"1e", false, 0},    {"0x10", false, 0},
        {"1,5", false, 0},    {"12a", false, 0},   {"1e999", false, 0}, {".", false, 0},
    };
    for (const Case &c : cases) {
        // No accepted row expects -1, so a call that returns true without writing the value fails
        // the comparison below.
        double v = -1;
        EXPECT_EQ(IsIntegralNumber(QString::fromLatin1(c.text), v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

struct ParseCase {
    const char *what;
    QStringList lines;
    bool ok;
    const char *message; // built-in text, "" for none
};

TEST(MatrixText, ParseCasesWithTheirMessages)
{
    // Accepted rows are all 2 by 2, because the loop compares n with 2. "Equal rows, wrong count"
    // and "empty text" are refused with an empty key, so callers cannot take an empty key as a
    // sign of success.
    const ParseCase cases[] = {
        {"two-way pair", {"0,1", "1,0"}, true, ""},
        {"nonzero diagonal", {"1,0", "0,0"}, false, "Введена некоректная матрица смежностей"},
        {"rows of unequal length", {"0,1,0", "1,0"}, false, "Матрица смежностей не является квадратной"},
        {"fraction", {"0,1.5", "0,0"}, false, "В матрице смежностей присутствуют не допустимые числа"},
        {"letters", {"0,a", "0,0"}, false, "В матрице смежностей присутствуют не допустимые числа"},
        {"the largest weight", {"0,50000", "0,0"}, true, ""},
        {"one past the largest weight", {"0,50001", "0,0"}, false, "Вес графа должен быть от 1 до 50000"},
        {"weight too large", {"0,60000", "0,0"}, false, "Вес графа должен быть от 1 до 50000"},
        {"negative weight", {"0,-1", "0,0"}, false, "Вес графа должен быть от 1 до 50000"},
        {"equal rows, wrong count", {"0,1,0", "1,0,0"}, false, ""},
        {"empty text", {}, false, ""},
        {"blank first line skipped", {"", "0,1", "1,0"}, true, ""},
        {"blank lines between rows", {"0,1", "  ", "1,0", ""}, true, ""},
        {"blanks around numbers", {" 0 , 2.0", "3 ,0"}, true, ""},
    };
    for (const ParseCase &c : cases) {
        IntMatrix m;
        int n = -1;
        QString key;
        EXPECT_EQ(ParseMatrixText(c.lines, m, n, &key), c.ok) << c.what;
        // TranslateKey is skipped for an empty key. The null QString used instead compares equal
        // to the empty expected message.
        EXPECT_EQ(key.isEmpty() ? QString() : TranslateKey(key), QString::fromUtf8(c.message)) << c.what;
        if (c.ok) {
            EXPECT_EQ(n, 2) << c.what;
        }
    }
}

TEST(MatrixText, BlankLineNoLongerLosesARow)
{
    IntMatrix m;
    int n = 0;
    // Counted by raw line number, "1,0" was row 2 and the last row fell off; now it is row 1 and its
    // diagonal is refused.
    EXPECT_FALSE(ParseMatrixText({"", "1,0", "0,1"}, m, n, nullptr));
    // The same leading blank line before a valid matrix: both ones must land at (1,2) and (2,1),
    // which a shift by one row would break.
    ASSERT_TRUE(ParseMatrixText({"", "0,1", "1,0"}, m, n, nullptr));
    EXPECT_EQ(m.at(1, 2), 1);
    EXPECT_EQ(m.at(2, 1), 1);
}

TEST(MatrixText, MoreThan255RowsOrValuesAreRefused)
{
    // 255 rows of 255 values: the most a matrix holds.
    QStringList rows(255, QStringList(255, QStringLiteral("0")).join(u','));
    IntMatrix m;
    int n = 0;
    QString key;
    ASSERT_TRUE(ParseMatrixText(rows, m, n, &key)) << key.toStdString();
    EXPECT_EQ(n, 255);
    // The 256th row holds a single value, so the matrix is also not square. The key expected below
    // shows that the size limit is reported ahead of unequal lengths.
    rows << QStringLiteral("0");
    EXPECT_FALSE(ParseMatrixText(rows, m, n, &key));
    EXPECT_EQ(key, QStringLiteral("Version_not_support_count"));
    // One row of 256 values breaks the limit by its width alone, although there is only one line.
    QStringList wide{QStringList(256, QStringLiteral("0")).join(u',')};
    EXPECT_FALSE(ParseMatrixText(wide, m, n, &key));
    EXPECT_EQ(key, QStringLiteral("Version_not_support_count"));
}

TEST(MatrixText, KindRefusalsOnApply)
{
    struct Case {
        bool oriented, weighted;
        QStringList lines;
        const char *message;
    };
    // Both texts are well-formed matrices and are refused only for the kind of graph: the first
    // has 1 to 2 without 2 to 1, the second is symmetric but holds a weight of 2.
    const Case cases[] = {
        {false, true, {"0,1", "0,0"}, "У не орграфа матрица смежностей должна быть симметричная"},
        {true, false, {"0,2", "2,0"}, "Неправельная матрица не нагруженного графа"},
    };
    for (const Case &c : cases) {
        DocFixture f(c.oriented, c.weighted);
        EXPECT_FALSE(f.doc->LoadFromMatrixText(c.lines));
        EXPECT_EQ(f.ui.errors, QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(f.doc->VertexCount, 0) << "a refused matrix leaves no vertices";
    }
}

TEST(MatrixText, MemoRoundTripPlacesVerticesInsideTheCanvas)
{
    DocFixture f(true, true);
    TAllGraf &d = *f.doc;
    f.addVertices(2);
    d.AddArc(1, 2, false, 4);
    const QStringList memo = d.MatrixToMemo();
    EXPECT_EQ(memo, (QStringList{"0,4", "0,0"}));
    ASSERT_TRUE(d.LoadFromMatrixText(memo));
    EXPECT_EQ(d.VertexCount, 2);
    EXPECT_EQ(f.row(1), std::vector<int>{2});
    EXPECT_EQ(d.Arc(1, 2).Weight, 4);
    // Loading chooses new positions, so only the range is checked: X from 20 to 779 and Y from 20
    // to 579.
    for (int v = 1; v <= 2; ++v) {
        EXPECT_GE(d.Vertices[v].X, 20);
        EXPECT_LE(d.Vertices[v].X, 800 - 21);
        EXPECT_GE(d.Vertices[v].Y, 20);
        EXPECT_LE(d.Vertices[v].Y, 600 - 21);
    }
}

TEST(MatrixText, TinyCanvasStillGivesAPosition)
{
    FakeUiServices ui;
    // A 5 by 5 canvas has no room between the margins of 20 and 21 pixels used above, so X must
    // fall back to 20 and not come from an empty range.
    NullDocumentHost host(5, 5);
    SeededRandomSource random(1);
    // The document gets pointers to these services. They are declared before it so that they are
    // destroyed after it.
    TAllGraf d(DocumentServices{&host, &ui, nullptr, nullptr, &random});
    d.NewGraph(true, false);
    ASSERT_TRUE(d.LoadFromMatrixText({"0,1", "0,0"}));
    EXPECT_EQ(d.Vertices[1].X, 20);
}

TEST(MatrixText, ManualNamingAsksEachName)
{
    DocFixture f(true, false);
    f.doc->Titles().SetTitleType(TitleKind::Manual);
    f.ui.inputAnswers = {QStringLiteral("Омск"), std::nullopt}; // the second box is cancelled
    ASSERT_TRUE(f.doc->LoadFromMatrixText({"0,1", "0,0"}));
    EXPECT_EQ(f.ui.prompts.first(), QStringLiteral("Введите название вершины:1 вершины:"));
    EXPECT_EQ(f.doc->VertexName(1), QStringLiteral("Омск"));
    // Cancelling one name box does not cancel the load; that vertex is named "A" instead.
    EXPECT_EQ(f.doc->VertexName(2), QStringLiteral("A"));
}

// Grid helper: the grid of the current document with one cell replaced.
MatrixGrid gridWith(const TAllGraf &d, int t, int h, const QString &text)
{
    MatrixGrid g;
    d.MatrixToGrid(g);
    // t is the tail's column and h the head's row. Both start at 1 for real cells, since index 0
    // holds the headings.
    g.cell(t, h) = text;
    return g;
}

TEST(MatrixGrid, ShowsNamesAndWeights)
{
    DocFixture f(true, true);
    f.addVertices(2);
    f.doc->AddArc(1, 2, false, 9);
    MatrixGrid g;
    f.doc->MatrixToGrid(g);
    EXPECT_EQ(g.columns, 3);
    EXPECT_EQ(g.fixed, 1);
    EXPECT_EQ(g.cell(1, 0), QStringLiteral("1"));
    EXPECT_EQ(g.cell(1, 2), QStringLiteral("9")) << "column = tail, row = head";
    EXPECT_EQ(g.cell(2, 1), QStringLiteral("0"));
    // The grid is reused on purpose: it must shrink from 3 columns to 1 and lose its fixed column
    // when the document has no vertices.
    TAllGraf empty;
    empty.MatrixToGrid(g);
    EXPECT_EQ(g.columns, 1);
    EXPECT_EQ(g.fixed, 0);
}

TEST(MatrixGrid, EditsApplyOrRefuse)
{
    struct Case {
        const char *what;
        bool oriented, weighted;
        int t, h;
        const char *text;
        bool ok;
    };
    const Case cases[] = {
        {"empty cell becomes 0", true, true, 1, 2, "", true},
        {"letters refuse", true, true, 2, 1, "ab", false},
        {"diagonal refuses", true, true, 1, 1, "3", false},
        {"2 on an unweighted graph refuses", true, false, 2, 1, "2", false},
        {"50000 is taken", true, true, 2, 1, "50000", true},
        {"above 50000 refuses", true, true, 2, 1, "50001", false},
        {"asymmetric on non-oriented refuses", false, true, 3, 1, "4", false},
        {"new arc", true, true, 2, 3, "6", true},
    };
    for (const Case &c : cases) {
        DocFixture f(c.oriented, c.weighted);
        f.addVertices(3);
        f.doc->AddArc(1, 2, false, 1);
        MatrixGrid g = gridWith(*f.doc, c.t, c.h, QString::fromLatin1(c.text));
        // A copy taken before loading, so that a refused edit can be shown to leave the adjacency
        // rows as they were.
        const auto rowsBefore = f.doc->AdjList;
        EXPECT_EQ(f.doc->LoadFromGrid(g), c.ok) << c.what;
        if (!c.ok) {
            EXPECT_EQ(f.doc->AdjList, rowsBefore) << c.what;
        }
    }
    DocFixture f(true, true);
    f.addVertices(2);
    f.doc->AddArc(1, 2, false, 5);
    // Clearing the cell of the existing arc 1 to 2 counts as weight 0: the arc is removed, and the
    // "0" is written back into the caller's grid.
    MatrixGrid g = gridWith(*f.doc, 1, 2, QString());
    ASSERT_TRUE(f.doc->LoadFromGrid(g));
    EXPECT_EQ(g.cell(1, 2), QStringLiteral("0"));
    EXPECT_TRUE(f.row(1).empty());
}

TEST(MatrixGrid, NonOrientedEdgeIsAppliedOnce)
{
    DocFixture f(false, true);
    f.addVertices(3);
    MatrixGrid g;
    f.doc->MatrixToGrid(g);
    // Both mirrored cells describe one edge. Adding it once for each cell could list the neighbour
    // twice, so each row must end up with one entry.
    g.cell(1, 3) = QStringLiteral("7");
    g.cell(3, 1) = QStringLiteral("7");
    ASSERT_TRUE(f.doc->LoadFromGrid(g));
    EXPECT_EQ(f.row(1), std::vector<int>{3});
    EXPECT_EQ(f.row(3), std::vector<int>{1});
    EXPECT_EQ(f.doc->Arc(3, 1).Weight, 7);
    // Loading the same grid again with 9 takes the path for an edge that already exists: both
    // directions get the new weight and row 1 keeps its single entry.
    g.cell(1, 3) = QStringLiteral("9");
    g.cell(3, 1) = QStringLiteral("9");
    ASSERT_TRUE(f.doc->LoadFromGrid(g));
    EXPECT_EQ(f.doc->Arc(1, 3).Weight, 9);
    EXPECT_EQ(f.doc->Arc(3, 1).Weight, 9);
    EXPECT_EQ(f.row(1).size(), 1u);
}

} // namespace
