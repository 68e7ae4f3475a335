#include "framework/resources_init.h"
#include "framework/text_helpers.h"
#include "framework/windows/kest_frame.h"
#include "framework/windows/single_instance.h"
#include "graph/windows/graph_topic.h"
#include "topics/windows/apportionment_topic.h"
#include "topics/windows/binpacking_topic.h"
#include "topics/windows/elections_topic.h"
#include "topics/windows/scheduling_topic.h"
#include "topics/windows/voting_topic.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <clocale>
#include <csignal>
#include <memory>

namespace {
// Qt's own buttons and dialogs (OK/Cancel, Yes/No, file dialogs) in Russian, as the program's messages are.
void installQtRussian(QApplication &app)
{
    auto *qt = new QTranslator(&app);
    if (qt->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qt);
}
} // namespace

int main(int argc, char **argv)
{
    // A write past the file-size limit fails with EFBIG, so the save or export reports its failure and
    // keeps the old file, instead of the signal ending the program with every open document.
    std::signal(SIGXFSZ, SIG_IGN);
    kest::InitMathConstants();
    QApplication app(argc, argv);
    // Qt adopts the user's locale at start-up; every number text of the program uses the point.
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
    installQtRussian(app);
    kest::InitResources();

    const QString fileName = kest::JoinArguments(QCoreApplication::arguments());
    auto server = std::make_unique<kest::InstanceServer>();
    if (kest::ClaimOrHandOff(*server, kest::InstanceServerName(), fileName) == kest::StartRole::HandedOff)
        return 0;

    kest::SeedRandomFromClock();
    kest::RegisterVotingTopic();
    kest::RegisterApportionmentTopic();
    kest::RegisterBinPackingTopic();
    kest::RegisterGraphTopic();
    kest::RegisterElectionsTopic();
    kest::RegisterSchedulingTopic();
    kest::TKestFrame frame;
    // Topic windows are top-level windows of their own: the launcher's close ends the program.
    QObject::connect(&frame, &kest::TKestFrame::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    frame.SetCommandLineFile(fileName);
    frame.show();
    // Names handed over before now waited in the server; they arrive once the frame exists.
    frame.AdoptHandOffServer(std::move(server));
    return app.exec();
}
