// Help menu, about box, opinion form, update check and languages. Every request goes to a server on
// 127.0.0.1 named in the scratch settings file; every shell open goes to a recording opener.

#include "support/loopback_server.h"
#include "support/widget_harness.h"

#include "model/ini_file.h"
#include "model/shell_opener.h"
#include "model/translation.h"
#include "net/web_service.h"
#include "ui/about_box.h"
#include "ui/create_graph_dialog.h"
#include "ui/jpeg_image.h"
#include "ui/map_scale_dialog.h"
#include "ui/matrix_window.h"
#include "ui/opinion_form.h"
#include "ui/select_vertex_dialog.h"
#include "ui/view_settings_dialog.h"

#include <QAction>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTest>

namespace tavmap::testing {
namespace {

// Replaces the process-wide shell opener for as long as the object lives and puts the earlier one
// back on destruction, so no browser or mail program starts during a test.
class RecordingShell final : public ShellOpener {
public:
    RecordingShell() { previous_ = SetShellOpener(this); }
    ~RecordingShell() override { SetShellOpener(previous_); }
    bool Open(const QUrl &url) override
    {
        // Keeps the addresses in the order they were opened and reports success, so callers go on
        // as if the program had started.
        opened.append(url.toString());
        return true;
    }
    QStringList opened;

private:
    ShellOpener *previous_ = nullptr;
};

class HelpTest : public WindowTest {
protected:
    // The web service at the server, with short time-outs.
    void UseServer(const LoopbackServer &server)
    {
        // Loads the settings first and changes two values, so the rest of the file survives the
        // save. Tests call this again for each new server, whose port may differ; later requests
        // use it without the window being restarted.
        IniFile ini;
        ini.load(SettingsFile());
        ini.writeString(QString::fromLatin1(kSettingsSection), QStringLiteral("WebHost"), QStringLiteral("127.0.0.1"));
        ini.writeInteger(QString::fromLatin1(kSettingsSection), QStringLiteral("WebPort"), server.Port());
        ASSERT_TRUE(ini.save(SettingsFile()));
        form_->SetWebTimeouts(WebTimeouts{2000, 300});
    }
    // Each test gets its own recorder, so the list of opened addresses starts empty.
    RecordingShell shell_;
};

// Translates the keys and puts a carriage return between them, the line break the message boxes
// use.
QString joined(std::initializer_list<const char *> keys)
{
    QStringList parts;
    for (const char *key : keys)
        parts << TranslateKey(key);
    return parts.join(u'\r');
}

TEST_F(HelpTest, UpdateCheckSendsTheExactRequestAndJudgesOnlyTheStatusCode)
{
    StartWindow();
    {
        LoopbackServer server("HTTP/1.1 200 OK\r\n\r\n");
        UseServer(server);
        ui_.yesNoAnswers = {true};
        form_->N91->trigger();
        // Compares the whole request, so an additional header or a missing port in the Host line
        // would fail the test.
        EXPECT_EQ(server.Received(), "GET /LastVersion.php?currentVersion=1033 HTTP/1.1\r\nHost: 127.0.0.1:"
                                         + QByteArray::number(server.Port()) + "\r\n\r\n");
        EXPECT_EQ(ui_.questions, QStringList{joined({"Have_new_version", "Download_from_site"})});
        EXPECT_EQ(shell_.opened, QStringList{QString::fromLatin1(kProductSite)});
    }
    // Not built with joined(), because the last two texts follow each other without a break, as
    // the final check of this test shows.
    const QString serverDown = TranslateKey("Error_connect") + u'\r' + TranslateKey("Server_anv") + TranslateKey("Repeat");
    const QString noAnswer = joined({"Error_connect", "Internet_connect", "Repeat"});
    struct Case {
        QByteArray reply;
        LoopbackServer::Mode mode;
        QString error; // empty: the latest-version information
    };
    // 404 means that there is no newer version, while 500 is a fault of the server. The third
    // reply has 200 in its reason text and must still count as 500. A connection closed at once
    // and a silent one lead to the same message.
    const Case cases[] = {
        {"HTTP/1.1 404 Not Found\r\n\r\n", LoopbackServer::Mode::Reply, {}},
        {"HTTP/1.1 500 Internal Server Error\r\n\r\n", LoopbackServer::Mode::Reply, serverDown},
        {"HTTP/1.1 500 x 200\r\n\r\n", LoopbackServer::Mode::Reply, serverDown},
        {{}, LoopbackServer::Mode::CloseAtOnce, noAnswer},
        {{}, LoopbackServer::Mode::Silent, noAnswer},
    };
    for (const Case &c : cases) {
        LoopbackServer server(c.reply, c.mode);
        UseServer(server);
        ui_.errors.clear();
        ui_.informations.clear();
        form_->N91->trigger();
        if (c.error.isEmpty()) {
            EXPECT_EQ(ui_.informations, QStringList{QStringLiteral("У вас последняя версия программы.")});
            EXPECT_TRUE(ui_.errors.isEmpty());
        } else {
            EXPECT_EQ(ui_.errors, QStringList{c.error}) << c.reply.constData();
        }
    }
    EXPECT_EQ(serverDown.section(u'\r', 1), QStringLiteral("Сервер не доступен.Повторите попытку позже."));
}

// The form goes through three servers in turn: a long text that is answered, a request without an
// answer, and a repeat with the fields left as they were. An answer hides the form; a failure
// keeps it open with its contents.
TEST_F(HelpTest, OpinionFormSendsCutEncodedTextAndClosesOnlyAfterAnAnswer)
{
    StartWindow();
    TmindProgram &form = *form_->mindProgram;
    {
        LoopbackServer server("HTTP/1.1 200 OK\r\n\r\n");
        UseServer(server);
        form.show();
        // The counter shows the full 6000 characters, as the field itself does not limit the text.
        // Only sending cuts it to 5000, with a warning.
        form.Memo1->setPlainText(QString(6000, u'a'));
        EXPECT_TRUE(form.Label5->text().startsWith(QStringLiteral("(6000")));
        form.Send();
        EXPECT_EQ(ui_.warnings, QStringList{TranslateKey("Smg_have_more_5000_chars")});
        EXPECT_TRUE(server.Received().startsWith("GET /aboutProgram.php?email=&about=" + QByteArray(5000, 'a')
                                                 + "&program=kordemarilustov HTTP/1.1\r\n"));
        EXPECT_EQ(ui_.informations, QStringList{joined({"Message_sended", "Senks_help"})});
        EXPECT_FALSE(form.isVisible());
    }
    {
        LoopbackServer server(QByteArray(), LoopbackServer::Mode::CloseAtOnce);
        UseServer(server);
        form.show();
        form.userEmail->setText(QStringLiteral("я@x.org"));
        form.Memo1->setPlainText(QStringLiteral("a b&c"));
        form.Send();
        EXPECT_EQ(ui_.errors, QStringList{joined({"Message_not_sent", "Internet_connect", "Repeat"})});
        EXPECT_TRUE(form.isVisible()) << "no answer: the form stays for another try";
        // A single connection shows that a failed request is not repeated automatically.
        EXPECT_EQ(server.Connections(), 1);
    }
    {
        LoopbackServer server("HTTP/1.1 200 OK\r\n\r\n");
        UseServer(server);
        // The fields are not typed again: this sends what the failed attempt left in the form.
        form.Send();
        // The address is encoded in Windows-1251, where я is the one byte FF; UTF-8 would give
        // two. The @, the space and the & are escaped as well, as a bare & would begin a new
        // parameter.
        EXPECT_TRUE(server.Received().startsWith("GET /aboutProgram.php?email=%FF%40x.org&about=a%20b%26c&"));
        form.show();
        form.userEmail->clear();
        form.Memo1->clear();
        form.Send();
        EXPECT_FALSE(form.isVisible());
        // The count is still 1 from the send before, so the empty form closed without reaching the
        // server.
        EXPECT_EQ(server.Connections(), 1) << "nothing to send: no connection";
    }
    EXPECT_EQ(form.userEmail->maxLength(), 64);
}

TEST_F(HelpTest, AboutBoxPanelsLinksAndLogo)
{
    StartWindow();
    TAboutFrm &about = *form_->AboutFrm;
    // The box has to be shown first, because a page inside a hidden window does not count as
    // visible.
    about.show();
    const std::pair<ClickLabel *, int> switches[] = {
        {about.Label2, TAboutFrm::FeedbackPanel}, {about.Label24, TAboutFrm::ThanksPanel}, {about.Label1, TAboutFrm::ProgramPanel}};
    for (const auto &[label, panel] : switches) {
        QTest::mouseClick(label, Qt::LeftButton);
        EXPECT_EQ(about.CurrentPanel(), panel);
        for (int k = 0; k < about.Panels->count(); ++k)
            EXPECT_EQ(about.Panels->widget(k)->isVisible(), k == panel);
    }
    // Brings the page with the links to the front before they are clicked. The expected list below
    // follows the order of the clicks.
    about.ShowPanel(TAboutFrm::FeedbackPanel);
    for (ClickLabel *link : {about.Label15, about.Label17, about.Label19, about.Image1})
        QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_EQ(shell_.opened, (QStringList{QString::fromLatin1(kProductSite), QStringLiteral("mailto:") + QLatin1String(kSupportMail),
                                          QString::fromLatin1(kMakerSupportPage), QString::fromLatin1(kMakerSite)}));
    // The navigation labels light up while the mouse is over them.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    // The events are sent straight to the label, so the result does not depend on where the real
    // mouse pointer is.
    QCoreApplication::sendEvent(about.Label3, &enter);
    EXPECT_EQ(about.Label3->palette().color(QPalette::Window), QColor(Qt::red));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(about.Label3, &leave);
    EXPECT_EQ(about.Label3->palette().color(QPalette::Window), QColor(0, 0, 0x80));
    QCoreApplication::sendEvent(about.Label2, &enter);
    EXPECT_EQ(about.Label2->palette().color(QPalette::Window), QColor(0x80, 0, 0x80));
    // Label3 also closes the box, so it is clicked after the hover checks.
    QTest::mouseClick(about.Label3, Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());

    ASSERT_EQ(about.Logo().size(), QSize(275, 90));
    // A point inside a drawn vertex. JPEG compression is lossy, so each channel may differ by up
    // to 24.
    const QColor vertex = about.Logo().pixelColor(30, 60);
    EXPECT_NEAR(vertex.red(), 230, 24);
    EXPECT_NEAR(vertex.green(), 200, 24);
    EXPECT_NEAR(vertex.blue(), 0, 24);

    QFile logo(QStringLiteral(":/tavmap/logo/logo.jpg"));
    ASSERT_TRUE(logo.open(QIODevice::ReadOnly));
    const QByteArray bytes = logo.readAll();
    // A cut-off file must give a null image and not a partly decoded one, whether it ends midway
    // or after the first 300 bytes.
    EXPECT_TRUE(DecodeJpeg(bytes.left(bytes.size() / 2)).isNull());
    EXPECT_TRUE(DecodeJpeg(bytes.left(300)).isNull());
    EXPECT_TRUE(DecodeJpeg("not a picture").isNull());
}

TEST_F(HelpTest, HelpItemsOpenThePdfAndTheSite)
{
    StartWindow();
    // The scratch folder holds no help.pdf yet, so the first attempt has to report the file and
    // open nothing. The same item works once the file is copied there, which means that the check
    // is made on each use.
    form_->N46->trigger();
    ASSERT_EQ(ui_.errors.size(), 1);
    EXPECT_TRUE(ui_.errors[0].startsWith(TranslateKey("Help_file_missing")));
    EXPECT_TRUE(shell_.opened.isEmpty());

    const QString help = dir_.filePath(QStringLiteral("help.pdf"));
    ASSERT_TRUE(QFile::copy(AppPaths::executableDir() + QStringLiteral("/help.pdf"), help));
    form_->N46->trigger();
    form_->On1->trigger();
    form_->N90->trigger();
    EXPECT_EQ(shell_.opened, (QStringList{QUrl::fromLocalFile(help).toString(), QLatin1String(kProductSite) + QStringLiteral("/help/"),
                                          QString::fromLatin1(kProductSite)}));
}

TEST_F(HelpTest, EnglishRetranslatesEveryFormAndRussianComesBack)
{
    StartWindow();
    ASSERT_TRUE(QDir().mkpath(dir_.filePath(QStringLiteral("local"))));
    ASSERT_TRUE(QFile::copy(AppPaths::executableDir() + QStringLiteral("/local/grafEnglish.lang"),
                            dir_.filePath(QStringLiteral("local/grafEnglish.lang"))));
    // Forms are held by pointer and asked for their titles again on each call, so the language has
    // to change on the existing windows and not only on new ones.
    const std::vector<QWidget *> forms = {form_.get(), form_->AboutFrm, form_->Form5, form_->MatrixForm, form_->mindProgram,
                                          form_->CreateForm2, form_->FormTextMatrix, form_->ViewSettings, form_->Form2};
    auto captions = [&] {
        QStringList list;
        for (QWidget *w : forms)
            list << w->windowTitle();
        return list;
    };
    const QStringList russian = captions();
    form_->En1->trigger();
    const QStringList english = captions();
    // Compares form by form, so a window left untranslated is reported by its object name.
    for (size_t k = 0; k < forms.size(); ++k)
        EXPECT_NE(english[qsizetype(k)], russian[qsizetype(k)]) << forms[k]->objectName().toStdString();
    EXPECT_EQ(form_->N4->text(), QStringLiteral("Load graph"));
    // The choice is already in the settings file after the click. Russian is stored as an empty
    // name, which is why the last check expects no language file.
    EXPECT_EQ(LoadSettingsFile(SettingsFile(), {}).lang, QString::fromLatin1(kEnglishLanguageFile));
    form_->Rus1->trigger();
    EXPECT_EQ(captions(), russian);
    EXPECT_TRUE(LoadSettingsFile(SettingsFile(), {}).lang.isEmpty());
}

} // namespace
} // namespace tavmap::testing
