#pragma once
// The network window's dialogs and outside services, each replaceable so tests answer them without a
// modal loop: the Save As file dialog, the font dialog, the print dialogs, the KrackPlot options, the
// Excel workbook import and export, and the report commands (ShowNetworkReport, ClearReportFile).

#include "model/krackplot_file.h"
#include "model/network.h"

#include <QFont>
#include <QString>

#include <functional>
#include <optional>

class QPrinter;
class QWidget;

namespace zelt {

class TMDIChild;

struct NetworkWindowSeams {
    // Save As: the chosen path, empty for Cancel. The dialog has already asked about overwriting.
    std::function<QString(QWidget *parent, const QString &currentName)> chooseSaveFile;
    // A font dialog starting from `initial`; nullopt for Cancel.
    std::function<std::optional<QFont>(QWidget *parent, const QFont &initial)> chooseFont;
    // The print dialog: false for Cancel.
    std::function<bool(QWidget *parent, QPrinter &printer)> choosePrinter;
    // The printer set-up dialog.
    std::function<void(QWidget *parent, QPrinter &printer)> printerSetup;
    // The KrackPlot "Select File Format" prompt for saving.
    std::function<KrackPlotOptionsPrompt(QWidget *parent)> krackPlotPrompt;
    // Reads a workbook into a network; false when the import was cancelled or refused.
    std::function<bool(GrafWithPtr &network, const QString &fileName)> importExcel;
    // Writes the adjacency matrix to a workbook; false when nothing was written (message shown).
    std::function<bool(const GrafWithPtr &network, const QString &fileName)> exportExcel;
    // The workbook file dialog of "Matrix of distances": the chosen path, empty for Cancel.
    std::function<QString(QWidget *parent)> chooseExcelFile;
    // The report items of the Property menu and the toolbar (codes 17 and 18).
    std::function<void(TMDIChild &window)> showReport;
    std::function<void(TMDIChild &window)> clearReport;
};

// The seams of the run; they start with the real dialogs, the workbook exchange and the report commands.
NetworkWindowSeams &WindowSeams();
// Puts every seam back to its start value.
void ResetWindowSeams();

} // namespace zelt
