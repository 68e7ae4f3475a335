// The network window's Save, Save As and Save under the current name, by extension.

#include "editor/network_window.h"

#include "editor/krackplot_dialog.h"
#include "editor/messages.h"
#include "editor/network_pictures.h"
#include "editor/network_window_seams.h"
#include "editor/wait_cursor.h"
#include "editor/zelt_form.h"
#include "model/binary_network_file.h"
#include "model/excel_exchange.h"
#include "model/krackplot_file.h"
#include "model/xml_network_file.h"

#include <QFileInfo>

namespace zelt {

namespace {

bool isXmlExtension(const QString &extension)
{
    return extension == QLatin1String(".NEXT") || extension == QLatin1String(".NXT");
}

KrackPlotOptionsPrompt krackPlotPrompt(QWidget *parent)
{
    return WindowSeams().krackPlotPrompt ? WindowSeams().krackPlotPrompt(parent) : KrackPlotOptionsPrompt();
}

} // namespace

bool TMDIChild::SaveNet() { return untitled_ ? SaveNetAs() : SaveNetToFile(); }

// Writes the file's whole network (every level) as a network file; the shown level is part of it.
bool TMDIChild::writeNetworkFile(const QString &path, const QString &extension)
{
    storeOpenTab();
    storeFontsInto(*net_);
    storeFontsInto(*root_);
    if (isXmlExtension(extension)) {
        WaitCursor wait;
        return ShowStatus(SaveXMLFile(*root_, path)) == SaveResult::Written;
    }
    return ShowStatus(SaveNetFile(*root_, path)) == SaveResult::Written;
}

bool TMDIChild::SaveNetAs()
{
    const QString path = WindowSeams().chooseSaveFile ? WindowSeams().chooseSaveFile(this, fileName_) : QString();
    if (path.isEmpty()) {
        ResetCommand();
        return false;
    }
    const QString extension = FileExtension(path);
    SetStatusText(kSavingText);
    net_->windowWidth = quint16(qBound(0, width(), 65535));
    net_->windowHeight = quint16(qBound(0, height(), 65535));
    storeFontsInto(*net_);

    bool saved = false;
    if (extension == QLatin1String(".BMP")) {
        SaveGraphAsBitmap(*net_, path);
    } else if (extension == QLatin1String(".WMF") || extension == QLatin1String(".EMF")) {
        SaveGraphAsMetafile(*net_, path);
    } else if (extension == QLatin1String(".KP")) {
        // An export: the window keeps its own file, so modified stays.
        storeOpenTab();
        SaveKrackPlotFile(*net_, path, krackPlotPrompt(this), false);
    } else if (IsWorkbookExtension(extension)) {
        repaint();
        WaitCursor wait;
        if (WindowSeams().exportExcel)
            WindowSeams().exportExcel(*net_, path);
    } else {
        // The new name goes into the file; it is taken back when the write fails.
        const QString oldName = root_->header.name;
        root_->header.name = QFileInfo(path).fileName();
        saved = writeNetworkFile(path, extension);
        if (saved) {
            untitled_ = false;
            setModified(false);
            fileName_ = path;
            setCaption(kNetCaptionPrefix + QFileInfo(path).fileName());
        } else {
            root_->header.name = oldName;
        }
    }
    ResetCommand();
    return saved;
}

bool TMDIChild::SaveNetToFile()
{
    const QString extension = FileExtension(fileName_);
    // An imported workbook is never written over with a network file.
    if (IsWorkbookExtension(extension))
        return SaveNetAs();
    bool saved = false;
    if (extension == QLatin1String(".KP")) {
        // A KrackPlot file holds one level: Save writes the level on screen, as Save As does.
        storeOpenTab();
        saved = SaveKrackPlotFile(*net_, fileName_, krackPlotPrompt(this)) == SaveResult::Written;
    } else {
        saved = writeNetworkFile(fileName_, extension);
    }
    if (saved) {
        untitled_ = false;
        setModified(false);
    }
    ResetCommand();
    return saved;
}

} // namespace zelt
