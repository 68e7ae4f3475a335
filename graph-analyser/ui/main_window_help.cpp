// The Help menu (PDF and web help, the product site, the opinion form, the update check, the about
// box), the language items of the menu bar and the tool bar's Help button.
#include "ui/main_window.h"

#include "model/app_paths.h"
#include "model/shell_opener.h"
#include "model/translation.h"
#include "ui/about_box.h"
#include "ui/opinion_form.h"
#include "ui/window_stacking.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

namespace tavmap {

// Builds the Help menu, the two language items and the Help button, then the windows they open.
// The N48 and N49 handlers capture `this` and read AboutFrm only when triggered, so creating the
// box further down is fine as long as it exists before the first click.
void TForm1::CreateHelpItems()
{
    N11 = menuBar()->addMenu(QString());
    N46 = N11->addAction(style()->standardIcon(QStyle::SP_DialogHelpButton), QString(), this, &TForm1::N46Click);
    On1 = N11->addAction(QString(), this, [] { Shell().Open(QUrl(QLatin1String(kProductSite) + QStringLiteral("/help/"))); });
    N90 = N11->addAction(QString(), this, [] { Shell().Open(QUrl(QLatin1String(kProductSite))); });
    N11->addSeparator();
    N66 = N11->addAction(QString(), this, &TForm1::ShowOpinion);
    N91 = N11->addAction(QString(), this, &TForm1::N91Click);
    N11->addSeparator();
    N48 = N11->addAction(QString(), this, [this] { AboutFrm->Execute(TAboutFrm::FeedbackPanel); });
    N49 = N11->addAction(QString(), this, [this] { AboutFrm->Execute(TAboutFrm::ProgramPanel); });

    // The captions of the two language items are fixed and absent from TranslateHelpItems, so they
    // read the same in either language. Each handler switches the language first and saves the
    // settings afterwards, so that the stored choice is the new one.
    Rus1 = menuBar()->addAction(QStringLiteral("Rus"), this, [this] {
        Translator().ResetLanguage();
        SaveProgramSettings();
    });
    En1 = menuBar()->addAction(QStringLiteral("En"), this, [this] {
        Translator().LoadLanguage(QLatin1String(kEnglishLanguageFile));
        SaveProgramSettings();
    });

    ToolBar1->addSeparator();
    // The same action serves the menu and the tool bar, so its text, icon and tool tip need
    // setting only once.
    ToolBar1->addAction(N46);

    // Both windows get callbacks instead of reaching into the main window: the about box can open
    // the opinion form, and the form sends its request through WebExchange.
    AboutFrm = new TAboutFrm(this, [this] { ShowOpinion(); });
    mindProgram = new TmindProgram(this, [this](const QByteArray &path) { return WebExchange(path); });
}

void TForm1::TranslateHelpItems()
{
    N11->setTitle(TranslateKey("Help"));
    N46->setText(TranslateKey("HelpLocal"));
    // Set after the text, from which it is copied; N46 is also a tool button.
    N46->setToolTip(N46->text());
    On1->setText(TranslateKey("HelpOnline"));
    N90->setText(TranslateKey("SiteProgram"));
    N66->setText(TranslateKey("MindProgram"));
    N91->setText(TranslateKey("CheckUpdate"));
    N48->setText(TranslateKey("FeedBack"));
    N49->setText(TranslateKey("AboutProgram"));
}

void TForm1::N46Click()
{
    const QString file = CurrentAppPaths().helpFile();
    // isFile() also rejects a directory of that name. The message shows the expected path, so the
    // user can see which file is absent.
    if (!QFileInfo(file).isFile()) {
        Ui().ShowError(JoinMessage(TranslateKey("Help_file_missing"), file));
        return;
    }
    Shell().Open(QUrl::fromLocalFile(file));
}

void TForm1::ShowOpinion()
{
    ExecInFront(*mindProgram);
}

// One request for both the opinion form and the update check. The override cursor is a stack in
// Qt, so the set and restore must stay paired; an early return between them would leave the wait
// cursor on.
QByteArray TForm1::WebExchange(const QByteArray &pathAndQuery)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QByteArray line = WebServiceClient(ProgramWebEndpoint(), webTimeouts_).Exchange(pathAndQuery);
    QApplication::restoreOverrideCursor();
    return line;
}

void TForm1::N91Click()
{
    const QString noAnswer = JoinMessage(TranslateKey("Error_connect"), TranslateKey("Internet_connect"));
    // Only the status line is judged: 200 means a newer version is offered, 404 that there is
    // none. No answer and any other status are told apart, so the user learns whether the server
    // was reached.
    switch (classifyStatusLine(WebExchange(buildUpdatePath()))) {
    case WebAnswer::NoAnswer:
        Ui().ShowError(JoinMessage(noAnswer, TranslateKey("Repeat")));
        break;
    case WebAnswer::Ok200:
        if (Ui().AskYesNo(JoinMessage(TranslateKey("Have_new_version"), TranslateKey("Download_from_site"))))
            Shell().Open(QUrl(QLatin1String(kProductSite)));
        break;
    case WebAnswer::NotFound404:
        Ui().ShowInformation(TranslateKey("You_have_last_version"));
        break;
    case WebAnswer::Other:
        Ui().ShowError(JoinMessage(TranslateKey("Error_connect"), TranslateKey("Server_anv") + TranslateKey("Repeat")));
        break;
    }
}

} // namespace tavmap
