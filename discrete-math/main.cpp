#include "framework/resources_init.h"
#include "framework/text_helpers.h"
#include "framework/windows/kest_frame.h"
#include "framework/windows/single_instance.h"

#include <QApplication>
#include <QLocale>

#include <clocale>

int main(int argc, char **argv)
{
    kest::InitMathConstants();
    QApplication app(argc, argv);
    // Qt adopts the user's locale at start-up; every number text of the program uses the point.
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
    kest::InitResources();

    const QString fileName = kest::JoinArguments(QCoreApplication::arguments());
    kest::InstanceServer server;
    const QString serverName = kest::InstanceServerName();
    if (kest::ClaimOrHandOff(server, serverName, fileName) == kest::StartRole::HandedOff)
        return 0;

    kest::SeedRandomFromClock();
    kest::TKestFrame frame;
    frame.show();
    server.setReceiver([&frame](const QString &name) { frame.EvOpenRequest(name); });
    if (!fileName.isEmpty())
        frame.EvOpenRequest(fileName);
    return app.exec();
}
