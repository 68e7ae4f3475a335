#include "ui/program_settings.h"

#include "model/app_paths.h"
#include "model/translation.h"

#include <QApplication>
#include <QFont>
#include <QScreen>

namespace tavmap {

SettingsDefaults ProgramSettingsDefaults()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->size() : QSize(1024, 768);
    return SettingsDefaults{QApplication::font().family(), CTranslateManager::GetDefaultLanguageFile(), size.width(),
                            size.height()};
}

Settings ReadProgramSettings()
{
    return LoadSettingsFile(CurrentAppPaths().settingsFile(), ProgramSettingsDefaults());
}

} // namespace tavmap
