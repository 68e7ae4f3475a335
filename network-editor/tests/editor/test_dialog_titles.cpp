// Every dialog of the program, shown at its default size, shows its whole title beside the window
// frame's buttons and every caption whole.

#include "editor/about_box.h"
#include "editor/analysis_dialogs.h"
#include "editor/dialog_runner.h"
#include "editor/edge_attributes_dialog.h"
#include "editor/excel_import_wizard.h"
#include "editor/krackplot_dialog.h"
#include "editor/options_dialog.h"
#include "editor/path_options_dialogs.h"
#include "editor/point_attributes_dialog.h"
#include "editor/salesmen_wizard.h"
#include "model/network.h"
#include "editor/network_drawing.h"
#include "model/network_ops.h"
#include "model/workbook_fixtures.h"
#include "support/widget_harness.h"

#include <QAbstractButton>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace zelt::test {
namespace {

// The title fits beside the frame's buttons; every label, box title and button caption shown is as
// wide as its text needs.
void expectTitleAndCaptionsWhole(const QDialog &dialog)
{
    // QWidget::width() leaves the window frame out, so the title is measured against the client
    // width, which the title bar spans as well.
    EXPECT_GE(dialog.width(), TitleBarWidth(dialog.windowTitle()));
    for (const QLabel *label : dialog.findChildren<QLabel *>()) {
        // Labels that wrap are passed over because they may rightly be narrower than their text.
        // isVisible() is false for a label on a page not shown, so the caller has to show the
        // dialog, and turn to each page, before calling.
        if (label->isVisible() && !label->text().isEmpty() && !label->wordWrap()) {
            EXPECT_GE(label->width(), label->minimumSizeHint().width()) << label->text().toStdString();
        }
    }
    // The base class brings in radio buttons and check boxes along with push buttons, whose
    // minimum size hint counts the indicator as well as the caption.
    for (const QAbstractButton *button : dialog.findChildren<QAbstractButton *>()) {
        if (button->isVisible() && !button->text().isEmpty()) {
            EXPECT_GE(button->width(), button->minimumSizeHint().width()) << button->text().toStdString();
        }
    }
    // A push button's caption keeps the style's margin on both sides inside the button's frame.
    for (const QPushButton *button : dialog.findChildren<QPushButton *>()) {
        if (button->isVisible() && !button->text().isEmpty()) {
            QStyleOptionButton option;
            // initFrom() copies the general widget state, such as the rectangle, font metrics and
            // palette; the caption belongs to the button option and has to be set separately.
            option.initFrom(button);
            option.text = button->text();
            const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
            // With TextShowMnemonic the ampersand marking a shortcut takes no width, so "&Next" is
            // measured as "Next".
            const int text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
            // For example, a caption 50 pixels wide with a margin of 4 needs a contents rectangle
            // of at least 58.
            EXPECT_GE(contents.width(), text + 2 * margin) << button->text().toStdString();
        }
    }
    for (const QGroupBox *box : dialog.findChildren<QGroupBox *>()) {
        if (box->isVisible() && !box->title().isEmpty()) {
            EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(box->title())) << box->title().toStdString();
        }
    }
}

TEST(DialogTitles, EveryDialogShowsItsTitleAndCaptionsWhole)
{
    KeepDialogTitlesWhole();
    GrafWithPtr network;
    InitGraph(network);
    // Functions are listed instead of dialogs, so each dialog is built when its turn comes and
    // destroyed before the next one. The two wizards refer to the network, which is declared first
    // and outlives them. A new dialog is covered once it has a line here.
    const std::vector<std::function<QDialog *()>> makers = {
        [] { return new TAboutBox; },
        [] { return new TfmDensOrCoverOptions; },
        [] { return new TFormOptFreeman; },
        [] { return new TfmSmallWorldOptions; },
        [] { return new TEdgeFormDlg; },
        [&] { return new TfmExcelImportVizardDLG(network, QStringLiteral("book.xlsx")); },
        [] { return new TfmGetKrackPlotSaveOptions; },
        [] { return new TOptionsDlg; },
        [] { return new TfmCrPathOptions; },
        [] { return new TGetKForm; },
        [] { return new TPointFormDlg; },
        [&] { return new TfmSalesmenMultiVizard(network); },
    };
    for (const auto &make : makers) {
        std::unique_ptr<QDialog> dialog(make());
        SCOPED_TRACE(dialog->windowTitle().toStdString());
        dialog->show();
        // Sizes settle while the show and layout events are handled; measuring before that could
        // read widths from before the layout.
        PumpEvents();
        expectTitleAndCaptionsWhole(*dialog);
        dialog->hide();
    }
}

TEST(DialogTitles, EveryPageOfTheImportWizardShowsItsCaptionsAndItsPointLabelsWhole)
{
    KeepDialogTitlesWhole();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Twelve points named in the first column, names as wide as the circle's sides leave room for.
    testing::FixtureSheet sheet{QStringLiteral("Sheet1"), {}};
    for (int i = 1; i <= 12; ++i) {
        sheet.cells.push_back({i, 1, QStringLiteral("Warehouse %1").arg(i)});
        // Row 1 has its value in column 3, row 11 in column 13 and row 12 wraps to column 2, so
        // each row has one value and column 1 stays free for the names.
        sheet.cells.push_back({i, 2 + i % 12, 1.0});
    }
    const QString file = dir.filePath(QStringLiteral("names.xlsx"));
    ASSERT_TRUE(testing::WriteXlsxFixture(file, {sheet}));
    GrafWithPtr network;
    TfmExcelImportVizardDLG wizard(network, file);
    wizard.show();
    PumpEvents();
    // The point count and the place of the names are set on page 0, before the first Next, because
    // the following pages are filled from them.
    wizard.EditPointNumber->setValue(12);
    wizard.RBtnColNames->click();
    for (int page = 0; page <= 2; ++page) {
        SCOPED_TRACE(page);
        ASSERT_EQ(wizard.page(), page);
        PumpEvents();
        expectTitleAndCaptionsWhole(wizard);
        // Next is pressed on pages 0 and 1, so the loop leaves the wizard on page 2, where the
        // layout checks below need it.
        if (page < 2)
            wizard.BtnNext->click();
    }
    ASSERT_EQ(network.count(), 12);
    ASSERT_EQ(network.points[1].name, QStringLiteral("Warehouse 1"));

    // Every point with its label lies inside the preview, on the wizard's circle and after one pass
    // of the hidden relaxation.
    const NetworkPreview &preview = *wizard.ViewGraphPBox;
    // Labels are measured in the preview's own font; another font would give rectangles that
    // differ from what is drawn.
    const TextSizer sizer = CanvasTextSizer(preview.font());
    for (const bool relaxed : {false, true}) {
        SCOPED_TRACE(relaxed);
        // The handler is called directly because the radio button is hidden and a user cannot
        // reach it.
        if (relaxed)
            wizard.RBtnForceDirectedClick();
        // The transform is fetched again in each round, since the relaxation moves the points and
        // the fit changes with them.
        const QTransform toPreview = preview.drawingTransform();
        for (int n = 1; n <= network.count(); ++n) {
            const QSize size = sizer(GetPointLabelText(network, n));
            const QRect label(PointLabelTopLeft(network, n, size.width(), size.height()), size);
            // The label's rectangle is in network coordinates and is mapped to widget coordinates
            // first; contains() then fails if even one edge sticks out.
            EXPECT_TRUE(preview.rect().contains(toPreview.mapRect(label))) << n;
        }
        EXPECT_TRUE(preview.rect().contains(toPreview.mapRect(PointsDrawnExtent(network, sizer))));
    }
}

} // namespace
} // namespace zelt::test
