// The about box, and the macro text a network keeps without showing it.

#include "dialog_test_support.h"
#include "editor/about_box.h"
#include "editor/comma_text.h"
#include "model/xml_network_file.h"
#include "network_window_fixture.h"
#include "support/widget_harness.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace zelt::test {
namespace {

// Checks the about box built on its own, then opened through the frame's Help menu, and lastly a
// macro text carried through a network window. The first two tests read the labels of a box that
// is never shown. The menu test needs a live DialogScript, which works the opened box without a
// modal loop.
TEST(AboutBoxTest, ShowsTheVersionAndThePointLimit)
{
    TAboutBox box;
    EXPECT_EQ(box.windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(box.versionLabel()->text(), QStringLiteral("Release 4.6 Build 31 Dec 2005"));
    EXPECT_EQ(box.maxPointLabel()->text(), QStringLiteral("Max point: 99"));
    EXPECT_EQ(box.maxPointLabel()->text(), box.maxPointCaption()->text() + QStringLiteral(" 99"));
    // isHidden reports the label's own state; isVisible would be false for every label here, since
    // the box is not shown.
    EXPECT_TRUE(box.maxPointCaption()->isHidden());
    EXPECT_FALSE(box.picture()->pixmap().isNull());
}

TEST(AboutBoxTest, ProductWordHasAGreyShadowOnePixelAway)
{
    TAboutBox box;
    const QLabel *word = box.product();
    const QLabel *shadow = box.productShadow();
    EXPECT_EQ(word->text(), QStringLiteral("Zelt"));
    EXPECT_EQ(shadow->text(), QStringLiteral("Zelt"));
    EXPECT_EQ(shadow->pos() - word->pos(), QPoint(1, 1));
    EXPECT_EQ(word->palette().color(QPalette::WindowText), QColor(192, 192, 192));
    EXPECT_EQ(shadow->palette().color(QPalette::WindowText), QColor(128, 128, 128));
}

TEST(AboutBoxTest, HelpAboutShowsTheBoxAndFreesIt)
{
    ScriptedMessages messages;
    TZeltForm frame;
    RegisterDialogs(frame);
    QString shown;
    // The text is read inside the script because the box is gone once the menu action returns.
    DialogScript script([&shown](QDialog &dialog) {
        if (auto *box = qobject_cast<TAboutBox *>(&dialog))
            shown = box->maxPointLabel()->text();
        dialog.accept();
    });
    ASSERT_TRUE(TriggerMenuAction(&frame, QStringLiteral("Help > About...")));
    EXPECT_EQ(shown, QStringLiteral("Max point: 99"));
    EXPECT_EQ(script.seen, QStringList{QStringLiteral("AboutBox")});
    // A box that was a child of the frame and had only been hidden would still be found here.
    EXPECT_EQ(frame.findChild<TAboutBox *>(), nullptr);
}

class MacroTextTest : public NetworkWindowTest {};

// The four macro lines cover Cyrillic, an empty line, quotes with a comma, and leading spaces. The
// file is written with the XML writer because the fixture's writeNet produces the binary format.
// The window then loads and saves it with the macro tab hidden, and the comma text must match
// character for character.
TEST_F(MacroTextTest, XmlMacroTextIsSavedBackUnchanged)
{
    GrafWithPtr g;
    BuildNetwork(g, 2, {{1, 2}});
    g.macros = ToCommaText({QStringLiteral("Макрос 1"), QString(), QStringLiteral("say \"hi\", twice"),
                            QStringLiteral("  indented")});
    const QString file = path(QStringLiteral("macro.nxt"));
    ASSERT_EQ(ShowStatus(SaveXMLFile(g, file)), SaveResult::Written);

    TMDIChild *window = open(file);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isTabVisible(NetTab::Macro));
    window->setModified(true);
    ASSERT_TRUE(window->SaveNet());

    GrafWithPtr reread;
    ASSERT_TRUE(ShowStatus(LoadXMLFile(reread, file, GlobalOptions())));
    EXPECT_EQ(reread.macros, g.macros);
}

} // namespace
} // namespace zelt::test
