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
#include "model/network_ops.h"
#include "support/widget_harness.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace zelt::test {
namespace {

TEST(DialogTitles, EveryDialogShowsItsTitleAndCaptionsWhole)
{
    KeepDialogTitlesWhole();
    GrafWithPtr network;
    InitGraph(network);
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
        PumpEvents();
        EXPECT_GE(dialog->width(), TitleBarWidth(dialog->windowTitle()));
        for (const QLabel *label : dialog->findChildren<QLabel *>()) {
            if (label->isVisible() && !label->text().isEmpty() && !label->wordWrap()) {
                EXPECT_GE(label->width(), label->minimumSizeHint().width()) << label->text().toStdString();
            }
        }
        for (const QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
            if (button->isVisible() && !button->text().isEmpty()) {
                EXPECT_GE(button->width(), button->minimumSizeHint().width()) << button->text().toStdString();
            }
        }
        dialog->hide();
    }
}

} // namespace
} // namespace zelt::test
