#include "editor/network_window_seams.h"

#include "editor/dialog_runner.h"
#include "editor/krackplot_dialog.h"
#include "editor/messages.h"
#include "editor/network_window.h"
#include "editor/report_window.h"
#include "editor/zelt_form.h"
#include "model/binary_network_file.h"
#include "procedures/report_file.h"

#include <QPrinter>

namespace zelt {

namespace {

// Filters of the Save As dialog, in its order; the default suffix is "net".
const QStringList kSaveFilters = {
    QStringLiteral("Zelt XML File (*.next)"),   QStringLiteral("Zelt NetWork File (*.net)"),
    QStringLiteral("BitMap File (*.bmp)"),      QStringLiteral("Win Meta File (*.wmf)"),
    QStringLiteral("MS Excel File (*.xls)"),    QStringLiteral("Krack Plot File (*.kp)"),
};

NetworkWindowSeams startSeams()
{
    NetworkWindowSeams seams;
    seams.chooseSaveFile = [](QWidget *parent, const QString &currentName) {
        return ChooseSaveFileName(parent, kSaveFilters, QStringLiteral("net"), currentName);
    };
    seams.chooseFont = ChooseFont;
    seams.choosePrinter = ChoosePrinter;
    seams.printerSetup = SetUpPrinter;
    seams.krackPlotPrompt = [](QWidget *parent) {
        QWidget *owner = TZeltForm::instance() ? static_cast<QWidget *>(TZeltForm::instance()) : parent;
        return KrackPlotDialogPrompt(KrackPlotSaveOptionsForm(owner));
    };
    // No workbook reader or writer here: an import is refused like a cancelled one and an export
    // fails with the writers' message.
    seams.importExcel = [](GrafWithPtr &, const QString &) { return false; };
    seams.exportExcel = [](const GrafWithPtr &, const QString &fileName) {
        ShowWarning(NetSaveFailedMessage(fileName));
        return false;
    };
    seams.showReport = [](TMDIChild &window) {
        ShowNetworkReport(window.fileName(), window.currentNetwork().header.name);
    };
    seams.clearReport = [](TMDIChild &window) {
        ShowStatus(ClearReportFile(window.fileName(), window.currentNetwork().header.name));
    };
    return seams;
}

} // namespace

NetworkWindowSeams &WindowSeams()
{
    static NetworkWindowSeams seams = startSeams();
    return seams;
}

void ResetWindowSeams() { WindowSeams() = startSeams(); }

} // namespace zelt
