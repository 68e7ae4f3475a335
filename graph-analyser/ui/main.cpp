#include "model/app_paths.h"
#include "model/settings.h"
#include "model/translation.h"
#include "ui/skeleton_window.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    using namespace tavmap;

    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->size() : QSize(1024, 768);
    const SettingsDefaults defaults{QApplication::font().family(), CTranslateManager::GetDefaultLanguageFile(),
                                    screenSize.width(), screenSize.height()};
    const Settings settings = LoadSettingsFile(CurrentAppPaths().settingsFile(), defaults);
    Translator().LoadLanguage(settings.lang);

    SkeletonWindow window(settings.window);
    window.show();
    return app.exec();
}
