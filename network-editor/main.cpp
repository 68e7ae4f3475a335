/*
 * Starts the Qt application, installs its translation and the message box handling, passes the
 * main form to three registration functions, then shows it and runs the event loop until the
 * program ends.
 */
#include "editor/dialog_runner.h"
#include "editor/message_box_seam.h"
#include "editor/network_window.h"
#include "editor/report_window.h"
#include "editor/zelt_form.h"
#include "model/save_file.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

namespace {
// Qt's own buttons and dialogs (OK/Cancel, Yes/No, file dialogs) in Russian, as the program's messages are.
void installQtRussian(QApplication &app)
{
    // Owned by the application, so it lives as long as the translation is in use and is freed with
    // it, even when loading fails.
    auto *qt = new QTranslator(&app);
    if (qt->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qt);
}
} // namespace

int main(int argc, char **argv)
{
    zelt::IgnoreFileSizeSignal();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelt"));
    installQtRussian(app);
    zelt::InstallMessageBoxSeam();

    // Declared after app and so destroyed before it, as a widget must not outlive the application
    // object.
    zelt::TZeltForm frame;
    zelt::RegisterNetworkWindow(frame);
    zelt::RegisterReportWindow(frame);
    zelt::RegisterDialogs(frame);
    frame.setCommandLineFiles(QApplication::arguments().mid(1));
    frame.showMaximized();
    return QApplication::exec();
}
