// The network window's Table and Description tabs.

#include "network_window_fixture.h"

#include "model/xml_network_file.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>

namespace zelt::test {
namespace {

// Exercises the table and the description memo of a network window by writing into the widgets, as
// typing would, and then reading the network behind them. A number is checked when its cell is
// left, by moving or by changing the tab, so a bad one shows up at the next move and holds the
// cursor in place. In an undirected network an edge edit reaches the mirrored cell at once. The
// shared network has edges 1-2 and 2-3, so a cell such as (1,3) has no edge behind it.
const QString kBadNumberText =
    QStringLiteral("Неверный формат числа. \r\nЧисло должно быть в диапазоне от 0 до 1.0E38");

// The helpers count rows and columns from 1, like the points in the network, and convert to the
// table's 0-based indexes.
class TableTest : public NetworkWindowTest {
protected:
    // Five named points, edges 1-2 (weight 2.5) and 2-3.
    TMDIChild *openFive(bool directed = false)
    {
        GrafWithPtr g;
        BuildNetwork(g, 5, {{1, 2, 2.5}, {2, 3, 1.0}}, directed);
        for (int i = 1; i <= 5; ++i)
            g.points[i].name = QStringLiteral("P%1").arg(i);
        // The two variants get different file names because one test has both open at once.
        const QString file = path(directed ? QStringLiteral("five-d.net") : QStringLiteral("five.net"));
        EXPECT_EQ(ShowStatus(SaveNetFile(g, file)), SaveResult::Written);
        TMDIChild *window = open(file);
        window->selectTab(NetTab::Table);
        return window;
    }
    static QString cell(TMDIChild *w, int row, int column) { return w->table()->item(row - 1, column - 1)->text(); }
    // Makes the cell current before changing its text, so the cell left behind is checked first. A
    // number written here is judged when the next move or tab change leaves this cell.
    static void type(TMDIChild *w, int row, int column, const QString &text)
    {
        w->table()->setCurrentCell(row - 1, column - 1);
        w->table()->item(row - 1, column - 1)->setText(text);
    }
    static void moveTo(TMDIChild *w, int row, int column) { w->table()->setCurrentCell(row - 1, column - 1); }
    // QPoint holds the column first: row 1, column 2 comes out as (2, 1).
    static QPoint current(TMDIChild *w) { return {w->table()->currentColumn() + 1, w->table()->currentRow() + 1}; }
};

TEST_F(TableTest, IsOfferedOnlyWithTwoPointsAndAnEdge)
{
    struct Case {
        int points;
        std::vector<EdgeSpec> edges;
        bool offered;
    };
    // The second row has enough points but no edge, so a rule that looked at points alone would
    // fail there.
    const Case cases[] = {{1, {}, false}, {3, {}, false}, {2, {{1, 2}}, true}};
    int file = 0;
    for (const Case &c : cases) {
        TMDIChild *window = open(writeNet(QStringLiteral("t%1.net").arg(++file), c.points, c.edges));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->isTabVisible(NetTab::Table), c.offered) << c.points;
    }
}

TEST_F(TableTest, PasteIsOfferedOnlyWhereItActs)
{
    // The clipboard gets text first, so an empty one can't be why Paste is disabled in the table.
    QGuiApplication::clipboard()->setText(QStringLiteral("7"));
    TMDIChild *window = openFive();
    window->DefEnableItem();
    EXPECT_FALSE(window->action(MenuItem::ClipPaste)->isEnabled());
    // No DefEnableItem call follows, so changing the tab must refresh the action by itself.
    window->selectTab(NetTab::Description);
    EXPECT_TRUE(window->action(MenuItem::ClipPaste)->isEnabled());
}

TEST_F(TableTest, CellsAndTheLongestPromptShowWholeAtTheDefaultSize)
{
    frame.resize(1024, 768);
    frame.show();
    GrafWithPtr g;
    BuildNetwork(g, 6, {{1, 2, 123456.654321}, {2, 3, 0.000001}});
    g.points[4].name = QStringLiteral("Очень длинное имя вершины");
    const QString file = path(QStringLiteral("wide.net"));
    ASSERT_EQ(ShowStatus(SaveNetFile(g, file)), SaveResult::Written);
    TMDIChild *window = open(file);
    ASSERT_NE(window, nullptr);
    PumpEvents();

    window->ExecuteCommand(0); // Add Point: the longest prompt of the status line
    PumpEvents();
    const QLabel *status = window->statusLabel();
    // Word wrap is applied within the label's own width, so a height that fits means that no
    // wrapped line is cut off.
    const QRect needed = status->fontMetrics().boundingRect(status->contentsRect(), Qt::TextWordWrap, status->text());
    EXPECT_LE(needed.height(), status->contentsRect().height()) << status->text().toStdString();
    EXPECT_LE(needed.width(), status->contentsRect().width());
    window->ResetCommand();

    window->selectTab(NetTab::Table);
    window->showNamesButton()->click();
    PumpEvents();
    const QTableWidget *table = window->table();
    const QFontMetrics metrics(table->font());
    for (int c = 0; c < table->columnCount(); ++c) {
        EXPECT_GE(table->columnWidth(c), table->horizontalHeader()->sectionSizeHint(c)) << "column " << c + 1;
        for (int r = 0; r < table->rowCount(); ++r) {
            const QString text = table->item(r, c)->text();
            EXPECT_GE(table->columnWidth(c), metrics.horizontalAdvance(text) + 8) << text.toStdString();
        }
    }
}

// Trailing zeros are dropped, so 2.5 stays 2.5. The diagonal holds the point weights, here 1, and
// header items count from 0, which makes item 1 the header of row 2.
TEST_F(TableTest, ShowsWeightsWithSixDecimalsAndEmptyCellsWithoutEdges)
{
    TMDIChild *window = openFive();
    ASSERT_EQ(window->table()->rowCount(), 5);
    EXPECT_EQ(cell(window, 1, 2), QStringLiteral("2.5"));
    EXPECT_EQ(cell(window, 2, 1), QStringLiteral("2.5"));
    EXPECT_EQ(cell(window, 1, 1), QStringLiteral("1"));
    EXPECT_EQ(cell(window, 1, 3), QString());
    EXPECT_EQ(window->table()->verticalHeaderItem(1)->text(), QStringLiteral("2"));

    moveTo(window, 2, 3);
    EXPECT_EQ(window->objectTypeLabel()->text(), QStringLiteral("Ребро (2,3)"));
    moveTo(window, 4, 4);
    EXPECT_EQ(window->objectTypeLabel()->text(), QStringLiteral("Вершина 4"));

    window->showNamesButton()->click();
    EXPECT_EQ(window->table()->verticalHeaderItem(1)->text(), QStringLiteral("P2"));
}

TEST_F(TableTest, RefusesBadNumbersAndKeepsTheCell)
{
    TMDIChild *window = openFive();
    type(window, 1, 2, QStringLiteral("abc"));
    // The move triggers the check and is refused, so the cursor is still in row 1, column 2.
    moveTo(window, 2, 2);
    EXPECT_EQ(messages.texts(), QStringList{kBadNumberText});
    EXPECT_EQ(current(window), QPoint(2, 1));

    // A negative number is fine on the diagonal and refused in an edge cell.
    messages.clear();
    // A valid number has to replace abc first, or the cursor could not leave the cell.
    type(window, 1, 2, QStringLiteral("4"));
    type(window, 3, 3, QStringLiteral("-3"));
    moveTo(window, 2, 3);
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(current(window), QPoint(3, 2));
    type(window, 2, 3, QStringLiteral("-3"));
    moveTo(window, 1, 1);
    EXPECT_EQ(messages.texts(), QStringList{kBadNumberText});
    EXPECT_EQ(current(window), QPoint(3, 2));

    type(window, 2, 3, QStringLiteral(" 7 "));
    // Leaving the tab commits the last cell too, with the spaces around 7 ignored.
    window->selectTab(NetTab::Network);
    const GrafWithPtr &g = window->currentNetwork();
    EXPECT_EQ(GetEdgeValue(kEdgeWeight, 1, 2, g), 4.0);
    EXPECT_EQ(GetEdgeValue(kEdgeWeight, 2, 3, g), 7.0);
    EXPECT_EQ(g.points[3].weight, -3.0);
}

TEST_F(TableTest, CellsWithoutEdgesStayEmptyAndUndirectedCellsAreMirrored)
{
    TMDIChild *window = openFive();
    window->setModified(false);
    // No edge joins 1 and 3, so the text is taken back at once and nothing counts as changed.
    type(window, 1, 3, QStringLiteral("5"));
    EXPECT_EQ(cell(window, 1, 3), QString());
    EXPECT_FALSE(window->isModified());

    type(window, 2, 3, QStringLiteral("9"));
    EXPECT_EQ(cell(window, 3, 2), QStringLiteral("9"));
    EXPECT_TRUE(window->isModified());

    // In the directed network the edge runs from 1 to 2, so cell (2,1) has no edge and gets no
    // mirrored value.
    TMDIChild *directed = openFive(true);
    type(directed, 1, 2, QStringLiteral("6"));
    EXPECT_EQ(cell(directed, 2, 1), QString());
}

TEST_F(TableTest, AnEmptiedOrWordyDiagonalKeepsTheWeight)
{
    TMDIChild *window = openFive();
    window->currentNetwork().points[2].weight = 3.5;
    window->FillTable();
    type(window, 2, 2, QString());
    type(window, 4, 4, QStringLiteral("x"));
    window->selectTab(NetTab::Network);
    EXPECT_EQ(window->currentNetwork().points[2].weight, 3.5);
    EXPECT_EQ(window->currentNetwork().points[4].weight, 1.0);
}

// Dragging row 2 onto row 5, sections 1 and 4 counted from 0, swaps the two points and doesn't
// shift the rows between. Edges follow their points: 1-2 becomes 1-5 and 2-3 becomes 5-3.
TEST_F(TableTest, MovingARowSwapsThePoints)
{
    TMDIChild *window = openFive();
    window->setModified(false);
    const QPoint second(window->currentNetwork().points[2].x, window->currentNetwork().points[2].y);
    window->table()->verticalHeader()->moveSection(1, 4);
    const GrafWithPtr &g = window->currentNetwork();
    EXPECT_EQ(g.points[5].name, QStringLiteral("P2"));
    EXPECT_EQ(g.points[2].name, QStringLiteral("P5"));
    EXPECT_EQ(QPoint(g.points[5].x, g.points[5].y), second);
    EXPECT_TRUE(EdgeExists(g, 1, 5));
    EXPECT_TRUE(EdgeExists(g, 5, 3));
    EXPECT_FALSE(EdgeExists(g, 1, 2));
    EXPECT_TRUE(window->isModified());
    // The header stays in order; the table shows the new numbering.
    EXPECT_EQ(window->table()->verticalHeader()->visualIndex(1), 1);
    EXPECT_EQ(cell(window, 1, 5), QStringLiteral("2.5"));
}

// In name mode the diagonal holds point names and the edge cells hold edge names, with No Name for
// an edge not yet named. An undirected edge gives the same name when read as (2,1).
TEST_F(TableTest, NameModeEditsNames)
{
    TMDIChild *window = openFive();
    window->editNameButton()->click();
    EXPECT_EQ(cell(window, 3, 3), QStringLiteral("P3"));
    EXPECT_EQ(cell(window, 1, 2), QStringLiteral("No Name"));
    type(window, 3, 3, QStringLiteral("Тверь"));
    type(window, 1, 2, QStringLiteral("road"));
    window->selectTab(NetTab::Network);
    EXPECT_EQ(window->currentNetwork().points[3].name, QStringLiteral("Тверь"));
    EXPECT_EQ(GetEdgeName(2, 1, window->currentNetwork()), QStringLiteral("road"));
}

TEST_F(TableTest, TableFontSetsTheRowHeightEvenWhenCancelled)
{
    TMDIChild *window = openFive();
    QFont big(QStringLiteral("DejaVu Sans"));
    big.setPointSize(24);
    nextFont = big;
    window->TableFontClick();
    // Text height plus 4 pixels, measured on the font the table really has, so the check holds
    // even if the system substitutes another family.
    const int bigRow = QFontMetrics(window->table()->font()).height() + 4;
    EXPECT_EQ(window->table()->font().pointSize(), 24);
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(window->table()->rowHeight(row), bigRow);

    // Row 3 is squeezed to 3 pixels so that a restored height can be seen. An empty nextFont
    // stands for a cancelled dialog, and the rows are set again all the same.
    window->table()->setRowHeight(2, 3);
    nextFont.reset();
    window->TableFontClick();
    EXPECT_EQ(window->table()->rowHeight(2), bigRow);
}

TEST_F(NetworkWindowTest, DescriptionSurvivesMemoXmlMemo)
{
    TMDIChild *window = newWindow();
    ASSERT_NE(window, nullptr);
    AddPoint(window->currentNetwork(), 40, 40, GlobalOptions());
    // Quotes, commas, an empty line and leading spaces are what a careless round trip through the
    // file would lose or alter.
    const QString text = QStringLiteral("Москва, Тверская \"7\"\n\n  отступ\nlast, \"\"");
    window->selectTab(NetTab::Description);
    window->descriptionMemo()->setPlainText(text);
    EXPECT_TRUE(window->isModified());
    const QString file = path(QStringLiteral("described.nxt"));
    saveNames.push_back(file);
    ASSERT_TRUE(window->SaveNet()); // saved while the Description tab is open

    TMDIChild *reopened = open(file);
    ASSERT_NE(reopened, nullptr);
    reopened->selectTab(NetTab::Description);
    EXPECT_EQ(reopened->descriptionMemo()->toPlainText(), text);
    reopened->selectTab(NetTab::Network);
    // Leaving the tab empties the memo. Neither this nor filling it may count as an edit, or a
    // reopened file would look modified.
    EXPECT_TRUE(reopened->descriptionMemo()->toPlainText().isEmpty());
    EXPECT_FALSE(reopened->isModified());
}

} // namespace
} // namespace zelt::test
