/*
 * Gathers the fallback values for the settings (font face, language file, screen size) and loads
 * the settings file with them; without a primary screen the size is taken as 1024 x 768.
 */
#include "ui/program_settings.h"

#include "model/app_paths.h"
#include "model/translation.h"

#include <QGuiApplication>
#include <QScreen>

namespace tavmap {

SettingsDefaults ProgramSettingsDefaults()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->size() : QSize(1024, 768);
    return SettingsDefaults{QString::fromLatin1(kMainWindowFontFace), CTranslateManager::GetDefaultLanguageFile(),
                            size.width(), size.height()};
}

Settings ReadProgramSettings()
{
    return LoadSettingsFile(CurrentAppPaths().settingsFile(), ProgramSettingsDefaults());
}

} // namespace tavmap
