// What the input dialogs take, the language of Qt's own texts, and the label font's default face.

#include "support/widget_harness.h"

#include "model/encoding.h"
#include "model/translation.h"
#include "ui/program_settings.h"
#include "ui/qt_texts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>

namespace tavmap::testing {
namespace {

using EntryTest = WindowTest;

// The button texts of an input dialog, without accelerator marks.
QStringList buttonTexts(QWidget *dialog)
{
    // Without a button box the list stays empty, and the sort makes the result independent of the
    // order in which the platform lays out its buttons.
    QStringList texts;
    if (auto *box = dialog->findChild<QDialogButtonBox *>()) {
        for (QAbstractButton *b : box->buttons())
            texts << b->text().remove(u'&');
    }
    texts.sort();
    return texts;
}

// Resets the shared translator on every way out of the test, an early return included, so a
// language loaded here does not leak into later tests.
struct RestoreLanguage {
    ~RestoreLanguage() { Translator().ResetLanguage(); }
};

TEST_F(EntryTest, InputDialogsApplyTheEntryRuleWhileTheUserTypes)
{
    StartWindow();
    // Seven characters, among them a carriage return and a line feed, then 300 letters: 307 in
    // all. The size assertion below makes sure the rule's result fills the limit exactly.
    const QString typed = QStringLiteral("Ли\rпа\n中") + QString(300, u'x');
    const QString entered = EnteredText(typed);
    ASSERT_EQ(entered.size(), kMaxEnteredText);
    QString shown;
    // The answer has to be set up before InputBox is called, because InputBox returns only once
    // the dialog has closed.
    AnswerModal([&](QWidget *dialog) {
        auto *input = ExpectDialog<QInputDialog>(dialog, "input dialog");
        if (!input)
            return;
        auto *edit = input->findChild<QLineEdit *>();
        if (edit) {
            edit->setText(typed);
            // Read back before accept, so this is what the line itself holds and not merely what
            // InputBox returns later.
            shown = edit->text();
        }
        input->accept();
    });
    EXPECT_EQ(form_->InputBox(QStringLiteral("c"), QStringLiteral("p"), QStringLiteral("A")), entered);
    EXPECT_EQ(shown, entered) << "the line shows what will be stored";

    AnswerModal([](QWidget *dialog) {
        if (auto *input = ExpectDialog<QInputDialog>(dialog, "input dialog"))
            input->reject();
    });
    QString label = QStringLiteral("kept");
    EXPECT_FALSE(form_->InputQuery(QStringLiteral("c"), QStringLiteral("p"), label));
    EXPECT_EQ(label, QStringLiteral("kept"));
}

TEST_F(EntryTest, ANameTypedAtADoubleClickIsStoredUnderTheEntryRule)
{
    StartWindow(NewGraph{false, false, 2});
    // The carriage return and the line feed each become one space and nothing is trimmed: two
    // spaces, four letters and two spaces make the eight characters expected below.
    ui_.inputAnswers.push_back(QStringLiteral("  Клин\r\n"));
    form_->FormDblClick(form_->GetDrawArea().topLeft() + QPoint(40, 40));
    ASSERT_EQ(doc_->VertexCount, 1);
    EXPECT_EQ(doc_->VertexName(1), QStringLiteral("  Клин  "));
}

TEST_F(EntryTest, QtTextsFollowTheChosenLanguage)
{
    StartWindow();
    RestoreLanguage restore;
    FollowLanguageWithQtTexts(Translator());
    // Each call opens a new dialog, so the buttons are created under the language chosen at that
    // moment. The handler may fill the local list by reference, since it runs while InputBox is
    // still waiting.
    const auto dialogButtons = [this] {
        QStringList texts;
        AnswerModal([&texts](QWidget *dialog) {
            texts = buttonTexts(dialog);
            if (auto *d = qobject_cast<QDialog *>(dialog))
                d->reject();
        });
        form_->InputBox(QStringLiteral("c"), QStringLiteral("p"), QString());
        return texts;
    };

    Translator().ResetLanguage();
    EXPECT_TRUE(QtTextsAreRussian());
    // Qt looks up the texts of its standard dialog buttons in this context.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
    // The weight dialog's buttons speak as the program's own dialogs do.
    EXPECT_TRUE(dialogButtons().contains(TranslateKey("Cancel")));

    Translator().LoadLanguage(QString::fromLatin1(kEnglishLanguageFile));
    EXPECT_FALSE(QtTextsAreRussian());
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    EXPECT_TRUE(dialogButtons().contains(TranslateKey("Cancel")));

    // A language file that cannot be read leaves the built-in Russian, and Qt's texts with it.
    Translator().LoadLanguage(QStringLiteral("missing.lang"));
    // English was active just before, so a failed load returns to the built-in language and does
    // not keep the previous one.
    EXPECT_TRUE(QtTextsAreRussian());
}

TEST_F(EntryTest, LabelFontsDefaultToTheMainWindowsFace)
{
    const QFont application = QApplication::font();
    struct RestoreFont {
        QFont font;
        ~RestoreFont() { QApplication::setFont(font); }
    } restore{application};
    QApplication::setFont(QFont(QStringLiteral("DejaVu Serif")));
    // Stored fonts would hide the defaults, so the settings file must be gone before the window
    // starts and reads it.
    ASSERT_TRUE(QFile::remove(SettingsFile()));
    StartWindow();
    EXPECT_EQ(form_->font().family(), QString::fromLatin1(kMainWindowFontFace));
    EXPECT_EQ(doc_->NormalLabelStyle.FontName, QString::fromLatin1(kMainWindowFontFace));
    EXPECT_EQ(doc_->ActiveLabelStyle.FontName, QString::fromLatin1(kMainWindowFontFace));
}

} // namespace
} // namespace tavmap::testing
