#include "editor/dialog_runner.h"
#include "editor/message_box_seam.h"
#include "editor/network_window.h"
#include "editor/procedure_commands.h"
#include "editor/report_window.h"
#include "editor/zelt_form.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelt"));
    zelt::InstallMessageBoxSeam();

    zelt::TZeltForm frame;
    zelt::RegisterNetworkWindow(frame);
    zelt::RegisterReportWindow(frame);
    zelt::RegisterProcedureCommands();
    zelt::RegisterDialogs(frame);
    frame.setCommandLineFiles(QApplication::arguments().mid(1));
    frame.showMaximized();
    return QApplication::exec();
}
