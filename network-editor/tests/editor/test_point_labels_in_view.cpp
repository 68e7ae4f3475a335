// Point labels show whole in the network window at its default size: after an import from a
// workbook (the circle starts at the drawing's edges) and after the circular and force-directed
// layouts.

#include "dialog_test_support.h"
#include "network_window_fixture.h"

#include "editor/excel_import_wizard.h"
#include "editor/network_drawing.h"
#include "model/edit_primitives.h"
#include "model/workbook_fixtures.h"

#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>

namespace zelt::test {
namespace {

// Measures each label with the window's own font and checks that its rectangle lies inside a given
// area. The import test compares with the whole drawing less its margin, the layout test with the
// part the scroll box shows. Both use the same ring of points with long names, so the labels need
// clearly more room than the figures alone.
constexpr int kPoints = 12;

QString warehouse(int i) { return QStringLiteral("Warehouse %1").arg(i); }

class PointLabelsInViewTest : public EditingWindowTest {
protected:
    void SetUp() override
    {
        EditingWindowTest::SetUp();
        frame.show();
        // Pending show and resize events must run first, or the viewport sizes read later would
        // not be the final ones.
        PumpEvents();
    }

    // Every point's figure and label lies in `area` of the drawing.
    static void expectLabelsInside(TMDIChild *w, const QRect &area)
    {
        const GrafWithPtr &g = w->currentNetwork();
        const TextSizer sizer = CanvasTextSizer(w->graphFont());
        for (int n = 1; n <= g.count(); ++n) {
            const QString text = GetPointLabelText(g, n);
            // An empty text would give an empty rectangle and prove nothing about the label.
            ASSERT_FALSE(text.isEmpty());
            const QSize size = sizer(text);
            const QRect label(PointLabelTopLeft(g, n, size.width(), size.height()), size);
            EXPECT_TRUE(area.contains(label)) << n << ": " << label.x() << "," << label.y() << " " << size.width();
        }
        EXPECT_TRUE(area.contains(PointsDrawnExtent(g, sizer)));
    }
    // The part of the drawing the window shows.
    static QRect visibleArea(TMDIChild *w)
    {
        QScrollArea *box = w->scrollBox();
        // The scroll positions are the drawing coordinates of the top left corner in view.
        return QRect(QPoint(box->horizontalScrollBar()->value(), box->verticalScrollBar()->value()),
                     box->viewport()->size());
    }
};

TEST_F(PointLabelsInViewTest, AnImportedCircleShowsEveryLabelInTheNewWindow)
{
    testing::FixtureSheet sheet{QStringLiteral("Sheet1"), {}};
    for (int i = 1; i <= kPoints; ++i) {
        sheet.cells.push_back({i, 1, warehouse(i)});
        // Column 1 holds the names, so point j has column j + 1. Row 1 marks column 3, which is
        // point 2, and row 12 marks column 2, which is point 1; this closes the ring.
        sheet.cells.push_back({i, 2 + i % kPoints, 1.0});
    }
    const QString file = path(QStringLiteral("depots.xlsx"));
    ASSERT_TRUE(testing::WriteXlsxFixture(file, {sheet}));
    // The wizard runs inside open(), so its clicks must be scripted beforehand.
    DialogScript finish([](QDialog &dialog) {
        auto &w = dynamic_cast<TfmExcelImportVizardDLG &>(dialog);
        w.EditPointNumber->setValue(kPoints);
        w.RBtnColNames->click();
        w.BtnNext->click();
        w.BtnNext->click();
        w.BtnFinish->click();
    });
    TMDIChild *w = open(file);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->currentNetwork().count(), kPoints);
    EXPECT_EQ(w->currentNetwork().points[1].name, warehouse(1));
    const QRect drawing(kLabelMargin, kLabelMargin, kPaintBoxSize - 2 * kLabelMargin, kPaintBoxSize - 2 * kLabelMargin);
    expectLabelsInside(w, drawing);
    // Only moved: the circle keeps its shape.
    const GrafWithPtr &g = w->currentNetwork();
    // Shifting the whole figure leaves the distances between points alone, so these hold wherever
    // the circle ends up.
    EXPECT_EQ(g.points[4].y - g.points[1].y, 150);
    EXPECT_EQ(g.points[4].x - g.points[1].x, 250);
}

TEST_F(PointLabelsInViewTest, TheLayoutsKeepEveryLabelInTheWindow)
{
    namePoints = true;
    std::vector<EdgeSpec> ring;
    for (int i = 1; i <= kPoints; ++i)
        ring.push_back({i, i % kPoints + 1});
    for (const MenuItem layout : {MenuItem::Circular, MenuItem::ForceDirected}) {
        SCOPED_TRACE(int(layout));
        TMDIChild *w = window(kPoints, ring);
        for (int i = 1; i <= kPoints; ++i)
            w->currentNetwork().points[i].name = warehouse(i);
        // The names must be on before the layout runs, so that it has the long labels to make room
        // for.
        w->action(MenuItem::ShowPointName)->trigger();
        PumpEvents();
        w->action(layout)->trigger();
        PumpEvents();
        expectLabelsInside(w, visibleArea(w).adjusted(kLabelMargin, kLabelMargin, -kLabelMargin, -kLabelMargin));
    }
}

} // namespace
} // namespace zelt::test
