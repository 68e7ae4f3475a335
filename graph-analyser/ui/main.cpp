#include "model/file_writing.h"
#include "model/settings.h"
#include "model/translation.h"
#include "model/ui_services.h"
#include "model/shell_opener.h"
#include "ui/desktop_shell.h"
#include "ui/hint_style.h"
#include "ui/main_window.h"
#include "ui/program_settings.h"
#include "ui/qt_texts.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // A save past the file-size limit fails with its reason and leaves the other work open.
    tavmap::IgnoreFileSizeSignal();
    QApplication app(argc, argv);
    using namespace tavmap;

    // The language first, so every form is created with its texts; Qt's own texts follow it.
    FollowLanguageWithQtTexts(Translator());
    const Settings settings = ReadProgramSettings();
    Translator().LoadLanguage(settings.lang);

    ApplyHintSettings(app);
    DesktopShellOpener shell;
    SetShellOpener(&shell);
    TForm1 window;
    SetUiServices(&window);
    window.show();
    const int result = app.exec();
    SetUiServices(nullptr);
    SetShellOpener(nullptr);
    return result;
}
