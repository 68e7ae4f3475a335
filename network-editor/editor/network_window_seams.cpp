/*
 * Fills the set of replaceable dialogs and services with the real ones and hands out the single
 * shared copy. Callers reach an entry through WindowSeams() when they need it, so a replaced entry
 * counts from the next call on, until the start values are put back.
 */
#include "editor/network_window_seams.h"

#include "editor/dialog_runner.h"
#include "editor/excel_import_wizard.h"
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
    QStringLiteral("MS Excel File (*.xlsx)"),   QStringLiteral("Krack Plot File (*.kp)"),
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
    // The main form owns the prompt when there is one; otherwise the calling window does.
    seams.krackPlotPrompt = [](QWidget *parent) {
        QWidget *owner = TZeltForm::instance() ? static_cast<QWidget *>(TZeltForm::instance()) : parent;
        return KrackPlotDialogPrompt(KrackPlotSaveOptionsForm(owner));
    };
    seams.importExcel = ImportExcelFile;
    seams.exportExcel = ExportAdjacencyWorkbook;
    seams.chooseExcelFile = [](QWidget *parent) {
        return ChooseSaveFileName(parent, {QStringLiteral("MS Excel File (*.xlsx)")}, QStringLiteral("xlsx"));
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
    // Built on the first call and shared by the whole run.
    static NetworkWindowSeams seams = startSeams();
    return seams;
}

// Assigns into the same object, so references obtained earlier stay valid and see the start
// values. Replacements made before are lost.
void ResetWindowSeams() { WindowSeams() = startSeams(); }

} // namespace zelt
