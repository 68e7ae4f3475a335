// The frame's New and Open: the extension rule, the dispatch to the registered window factories and
// the command-line files.

#include "editor/zelt_form.h"

#include "editor/messages.h"
#include "editor/program_settings.h"
#include "model/network.h"
#include "model/new_network.h"

#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <array>
#include <new>
#include <utility>

namespace zelt {

namespace {

struct ExtensionRoute {
    const char *extension;
    WindowFactory factory;
};

constexpr std::array<ExtensionRoute, 7> kExtensionRoutes{{
    {".TXT", WindowFactory::Report},
    {".NET", WindowFactory::Network},
    {".KP", WindowFactory::Network},
    {".NEXT", WindowFactory::Network},
    {".NXT", WindowFactory::Network},
    {".XLS", WindowFactory::Network},
    {".XLSX", WindowFactory::Network},
}};

const QString kUnknownExtensionText = QStringLiteral("Неизвестное расширение файла\r\nFile extension: ");

} // namespace

QString FileExtension(const QString &path)
{
    // Both separators count: a name may come from the command line in either form.
    const qsizetype nameStart = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) + 1;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < nameStart)
        return QString();
    return path.mid(dot).toUpper();
}

std::optional<WindowFactory> FactoryForExtension(const QString &extension)
{
    for (const ExtensionRoute &route : kExtensionRoutes)
        if (extension == QLatin1String(route.extension))
            return route.factory;
    return std::nullopt;
}

QStringList OpenDialogFilters()
{
    return {
        QStringLiteral("Zelt Net files (*.net *.nxt *.next)"),
        QStringLiteral("Zelt XML files (*.nxt *.next)"),
        QStringLiteral("Zelt files (*.net)"),
        QStringLiteral("Report files (*.txt)"),
        QStringLiteral("KrackPlot files (*.kp)"),
        QStringLiteral("MS Excel (*.xls *.xlsx)"),
    };
}

void TZeltForm::setFactory(WindowFactory which, ChildFactory factory)
{
    factories_[static_cast<size_t>(which)] = std::move(factory);
}

void TZeltForm::setCommandLineFiles(const QStringList &files) { commandLineFiles_ = files; }

void TZeltForm::setOpenFileChooser(std::function<QString()> chooser) { openChooser_ = std::move(chooser); }

// Creates a window with the factory, places it in the document area (hidden) and opens the file in
// it. Returns the window when it is wanted; shows the creation error or frees a refused window.
QWidget *TZeltForm::createChild(WindowFactory which, const QString &fileName)
{
    const ChildFactory &factory = factories_[static_cast<size_t>(which)];
    if (!factory)
        return nullptr;

    QWidget *widget = nullptr;
    QMdiSubWindow *window = nullptr;
    bool opened = false;
    bool failed = false;
    try {
        widget = factory();
        if (FrameChild *child = AsFrameChild(widget)) {
            window = placeChild(widget, nullptr);
            opened = child->Open(fileName);
        }
    } catch (const std::bad_alloc &) {
        // No memory for the window or for the file it opens.
        failed = true;
    }
    if (failed || !window) {
        if (window)
            delete window;
        else
            delete widget;
        ShowError(kWindowNotCreatedText);
        return nullptr;
    }
    if (!opened) {
        delete window;
        DisableToolButtons();
        return nullptr;
    }
    return widget;
}

void TZeltForm::FileNewItemClick()
{
    QWidget *child = createChild(WindowFactory::Network, kNewNetworkName);
    if (!child)
        return;
    // The new network's visual options follow the load mode; its show flags are the defaults.
    if (GrafWithPtr *network = AsFrameChild(child)->network())
        InitNewNetwork(*network, GlobalOptions());
    bringForward(child);
}

void TZeltForm::bringForward(QWidget *child)
{
    child->parentWidget()->show();
    mdiArea_->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(child->parentWidget()));
    child->setFocus();
    EnableWindowMenu();
}

void TZeltForm::OpenFile(const QString &path)
{
    const QString extension = FileExtension(path);
    const std::optional<WindowFactory> which = FactoryForExtension(extension);
    if (!which) {
        ShowError(kUnknownExtensionText + extension);
        return;
    }
    if (QWidget *child = createChild(*which, path))
        bringForward(child);
}

void TZeltForm::FileOpenItemClick()
{
    QString path;
    if (openChooser_) {
        path = openChooser_();
    } else {
        QFileDialog dialog(this, QStringLiteral("Open"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // Qt's own dialog matches the filters without regard to case, so CITY.NET is listed too.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setNameFilters(OpenDialogFilters());
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            path = dialog.selectedFiles().constFirst();
    }
    if (!path.isEmpty())
        OpenFile(path);
}

void TZeltForm::FormActivate()
{
    if (!firstActivation_)
        return;
    firstActivation_ = false;
    // Taken out first: a box shown while opening re-activates the frame.
    const QStringList files = std::exchange(commandLineFiles_, {});
    for (const QString &file : files)
        OpenFile(file);
}

} // namespace zelt
