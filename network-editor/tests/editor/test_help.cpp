// The help book and window: contents, keyword search, topic names and context numbers.

#include "editor/help.h"
#include "editor/help_window.h"
#include "editor/zelt_form.h"
#include "support/widget_harness.h"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

namespace zelt::test {
namespace {

// Records the help requests instead of showing the window.
class RecordingHelp final : public HelpSeam {
public:
    // Installs itself and keeps the seam it replaced, so that the destructor can put it back.
    // Nested recorders must be destroyed last made, first gone.
    RecordingHelp() : previous_(SetHelpSeam(this)) {}
    ~RecordingHelp() override { SetHelpSeam(previous_); }
    void showContents() override { calls.append(QStringLiteral("contents")); }
    // An empty keyword leaves just "search:", which is how the menu test recognises a search
    // opened without a word.
    void searchKeyword(const QString &key) override { calls.append(QStringLiteral("search:") + key); }
    void showTopic(const QString &name) override { calls.append(QStringLiteral("topic:") + name); }
    void showContext(int context) override { calls.append(QStringLiteral("context:%1").arg(context)); }
    QStringList calls;

private:
    HelpSeam *previous_;
};

TEST(HelpTest, HelpMenuAsksForContentsAndAnEmptyKeywordSearch)
{
    ScriptedMessages messages;
    // Has to be in place before the menu items are triggered, or the requests would go to the
    // earlier seam.
    RecordingHelp help;
    TZeltForm frame;
    ASSERT_TRUE(TriggerMenuAction(&frame, QStringLiteral("Help > Contents")));
    ASSERT_TRUE(TriggerMenuAction(&frame, QStringLiteral("Help > Search for Help On...")));
    EXPECT_EQ(help.calls, (QStringList{QStringLiteral("contents"), QStringLiteral("search:")}));
}

TEST(HelpTest, PagesAreFoundByNameContextAndKeyword)
{
    // The book is shared by the whole process, so pages added here remain for tests that run
    // later.
    HelpBook &book = HelpBook::instance();
    ASSERT_NE(book.findByName(QStringLiteral("Contents")), nullptr);
    ASSERT_NE(book.findByContext(1), nullptr);
    EXPECT_EQ(book.findByContext(1)->name, QStringLiteral("FileCommands"));
    EXPECT_EQ(book.findByContext(10)->name, QStringLiteral("Options"));
    // Context 0 belongs to no page, so the lookup gives null just as an unknown name does.
    EXPECT_EQ(book.findByContext(0), nullptr);
    EXPECT_EQ(book.findByName(QStringLiteral("NoSuchPage")), nullptr);

    // Keywords are matched from their beginning and without regard to case: "op" finds Open and
    // Options but not Save.
    const QStringList openKeys = book.keywords(QStringLiteral("op"));
    EXPECT_TRUE(openKeys.contains(QStringLiteral("Open")));
    EXPECT_TRUE(openKeys.contains(QStringLiteral("Options")));
    EXPECT_FALSE(openKeys.contains(QStringLiteral("Save")));
    // An empty prefix matches every keyword, so the list can be no shorter than the one for "op".
    EXPECT_GE(book.keywords(QString()).size(), openKeys.size());

    // A window module adds a page; one of the same name replaces the old one.
    book.addPage({QStringLiteral("TestPage"), 77, QStringLiteral("Test page"), {QStringLiteral("Zebra")},
                  QStringLiteral("<p>first</p>")});
    book.addPage({QStringLiteral("TestPage"), 77, QStringLiteral("Test page"), {QStringLiteral("Zebra")},
                  QStringLiteral("<p>second</p>")});
    // One hit shows that the second page took the place of the first; with both kept there would
    // be two.
    ASSERT_EQ(book.pagesForKeyword(QStringLiteral("zebra")).size(), 1u);
    EXPECT_EQ(book.findByContext(77)->html, QStringLiteral("<p>second</p>"));
}

TEST(HelpTest, WindowShowsContentsSearchTopicsAndContexts)
{
    HelpWindow window;
    window.showContents();
    EXPECT_EQ(window.currentPage(), QStringLiteral("Contents"));
    // Compared with the book's current size and not a fixed number, because another test may have
    // added a page before this one.
    EXPECT_EQ(window.contentsList()->count(), int(HelpBook::instance().pages().size()));

    // The search fills the edit box, the keyword list and the results in one call: "til" puts
    // "tile" first, and the page for it is listed without a further click.
    window.showSearch(QStringLiteral("til"));
    EXPECT_EQ(window.searchEdit()->text(), QStringLiteral("til"));
    ASSERT_GE(window.keywordList()->count(), 1);
    EXPECT_EQ(window.keywordList()->item(0)->text(), QStringLiteral("tile"));
    ASSERT_EQ(window.searchResults()->count(), 1);
    EXPECT_EQ(window.searchResults()->item(0)->text(), QStringLiteral("Arranging windows"));

    EXPECT_TRUE(window.showTopic(QStringLiteral("Toolbar")));
    EXPECT_EQ(window.currentPage(), QStringLiteral("Toolbar"));
    EXPECT_TRUE(window.pageView()->toPlainText().contains(QStringLiteral("toolbar")));

    EXPECT_TRUE(window.showContext(10));
    EXPECT_EQ(window.currentPage(), QStringLiteral("Options"));
    // A failed lookup returns false and leaves the shown page alone, so Options is still current
    // at the end.
    EXPECT_FALSE(window.showContext(9999));
    EXPECT_FALSE(window.showTopic(QStringLiteral("NoSuchPage")));
    EXPECT_EQ(window.currentPage(), QStringLiteral("Options"));
}

// A modal dialog blocks every other window: help asked for from it must be the dialog's own window
// while the dialog is open, and stay on the screen as a window of its own after it closes.
TEST(HelpTest, HelpFromAModalDialogIsThatDialogsWindowWhileItIsOpen)
{
    QWidget main;
    main.show();
    QDialog dialog(&main);
    QWidget *ownerWhileOpen = nullptr;
    bool shownWhileOpen = false;
    // exec() does not return until the dialog closes, so the steps are queued to run inside its
    // event loop. The owner and visibility are stored in locals because they are checked after the
    // dialog has closed.
    QTimer::singleShot(0, &dialog, [&] {
        HelpTopic(QStringLiteral("Toolbar"));
        ownerWhileOpen = HelpWindow::instance()->parentWidget();
        shownWhileOpen = HelpWindow::instance()->isVisible();
        dialog.accept();
    });
    dialog.exec();
    EXPECT_EQ(ownerWhileOpen, &dialog);
    EXPECT_TRUE(shownWhileOpen);

    // The dialog is still alive here, so the missing parent shows that closing it released the
    // help window. If it had stayed a child, it would be destroyed along with the dialog.
    HelpWindow *help = HelpWindow::instance();
    EXPECT_EQ(help->parentWidget(), nullptr);
    EXPECT_TRUE(help->isWindow());
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->currentPage(), QStringLiteral("Toolbar"));
    // The instance outlives this test, so it is closed to keep it off the screen for the next
    // ones.
    help->close();
}

} // namespace
} // namespace zelt::test
