/*
 * Shows the pages of the help book in one window, with a contents list and a keyword search on the
 * left and the page text on the right. Requests from outside, clicks in the lists and links in a
 * page lead to a lookup by name or keyword, then to showPage, and bringUp puts the window in
 * front. Typing fills the keyword list, whose current entry in turn fills the list of topics
 * found. The contents list has to be filled before showPage, which selects the page's row in it.
 */
#include "editor/help_window.h"

#include "editor/help.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace zelt {

namespace {
// List items carry the page name under this role, because the visible title is not what pages are
// looked up by.
constexpr int kPageNameRole = Qt::UserRole;
}

HelpWindow *HelpWindow::instance()
{
    // The QPointer turns null when the window is destroyed, for instance together with a dialog
    // that owned it, and the next request then makes a new one.
    static QPointer<HelpWindow> window;
    if (!window) {
        window = new HelpWindow;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, window.data(), &QObject::deleteLater);
    }
    return window;
}

HelpWindow::HelpWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Zelt Help"));
    resize(760, 520);

    tabs_ = new QTabWidget;
    contents_ = new QListWidget;
    tabs_->addTab(contents_, QStringLiteral("Contents"));

    auto *searchPage = new QWidget;
    auto *searchLayout = new QVBoxLayout(searchPage);
    searchLayout->addWidget(new QLabel(QStringLiteral("Type the first letters of a word:")));
    searchEdit_ = new QLineEdit;
    searchLayout->addWidget(searchEdit_);
    keywordList_ = new QListWidget;
    searchLayout->addWidget(keywordList_, 2);
    searchLayout->addWidget(new QLabel(QStringLiteral("Topics found:")));
    searchResults_ = new QListWidget;
    searchLayout->addWidget(searchResults_, 1);
    tabs_->addTab(searchPage, QStringLiteral("Search"));

    pageView_ = new QTextBrowser;
    // The browser must not load links itself: their targets are page names, not documents. The
    // anchorClicked handler below hands them to showTopic.
    pageView_->setOpenLinks(false);

    auto *splitter = new QSplitter;
    splitter->addWidget(tabs_);
    splitter->addWidget(pageView_);
    splitter->setStretchFactor(1, 2);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(splitter);

    // The page name is copied out before showTopic runs, since showTopic rebuilds the contents
    // list and so deletes the clicked item.
    auto openItem = [this](QListWidgetItem *item) {
        if (item)
            showTopic(item->data(kPageNameRole).toString());
    };
    connect(contents_, &QListWidget::itemActivated, this, openItem);
    connect(contents_, &QListWidget::itemClicked, this, openItem);
    connect(searchResults_, &QListWidget::itemActivated, this, openItem);
    connect(searchResults_, &QListWidget::itemClicked, this, openItem);
    // textEdited reports typing only, not setText, which is why showSearch fills the keywords
    // itself.
    connect(searchEdit_, &QLineEdit::textEdited, this, [this](const QString &text) { fillKeywords(text); });
    connect(keywordList_, &QListWidget::currentTextChanged, this, [this](const QString &keyword) {
        fillResults(keyword);
    });
    connect(pageView_, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) {
        showTopic(url.toString());
    });
}

// Refilled on each request, because pages can be added to the book after the window was made.
void HelpWindow::fillContents()
{
    contents_->clear();
    for (const HelpPage &page : HelpBook::instance().pages()) {
        auto *item = new QListWidgetItem(page.title, contents_);
        item->setData(kPageNameRole, page.name);
    }
}

void HelpWindow::fillKeywords(const QString &partialKey)
{
    keywordList_->clear();
    keywordList_->addItems(HelpBook::instance().keywords(partialKey));
    if (keywordList_->count() > 0)
        keywordList_->setCurrentRow(0);
    else
        searchResults_->clear();
}

void HelpWindow::fillResults(const QString &keyword)
{
    searchResults_->clear();
    for (const HelpPage *page : HelpBook::instance().pagesForKeyword(keyword)) {
        auto *item = new QListWidgetItem(page->title, searchResults_);
        item->setData(kPageNameRole, page->name);
    }
}

void HelpWindow::showPage(const HelpPage &page)
{
    currentPage_ = page.name;
    pageView_->setHtml(page.html);
    for (int row = 0; row < contents_->count(); ++row)
        if (contents_->item(row)->data(kPageNameRole).toString() == page.name)
            contents_->setCurrentRow(row);
}

void HelpWindow::setOwner(QWidget *owner)
{
    // setParent hides the window, so size and visibility are noted first and restored after it.
    const QSize size = this->size();
    const bool shown = !isHidden();
    setParent(owner, Qt::Window);
    resize(size);
    setVisible(shown);
}

void HelpWindow::bringUp()
{
    // A modal dialog blocks every window but its own: help asked for from one becomes that dialog's
    // window while it is open, so it stands in front of the dialog and takes input; afterwards it is
    // a window of its own again.
    QWidget *modal = QApplication::activeModalWidget();
    // Asking again from the same dialog skips this block, so the finished handler is not connected
    // twice. That handler takes the window back when the dialog finishes, so it is not destroyed
    // along with the dialog later. With no modal window open, both sides are null for an unowned
    // window.
    if (modal != parentWidget()) {
        setOwner(modal);
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            connect(dialog, &QDialog::finished, this, [this] { setOwner(nullptr); });
    }
    show();
    raise();
    activateWindow();
}

void HelpWindow::showContents()
{
    fillContents();
    tabs_->setCurrentIndex(0);
    if (const HelpPage *page = HelpBook::instance().findByName(kHelpContentsPage))
        showPage(*page);
    bringUp();
}

void HelpWindow::showSearch(const QString &partialKey)
{
    fillContents();
    searchEdit_->setText(partialKey);
    fillKeywords(partialKey);
    tabs_->setCurrentIndex(1);
    // A page already on view stays beside the search; the contents page fills the right side only
    // when nothing has been shown yet.
    if (currentPage_.isEmpty())
        if (const HelpPage *page = HelpBook::instance().findByName(kHelpContentsPage))
            showPage(*page);
    searchEdit_->setFocus();
    bringUp();
}

bool HelpWindow::showTopic(const QString &name)
{
    const HelpPage *page = HelpBook::instance().findByName(name);
    // On an unknown name the window is left untouched and not raised, so the caller can choose
    // another page.
    if (!page)
        return false;
    fillContents();
    showPage(*page);
    bringUp();
    return true;
}

bool HelpWindow::showContext(int context)
{
    const HelpPage *page = HelpBook::instance().findByContext(context);
    if (!page)
        return false;
    // Goes on by name, so both kinds of request share the same steps.
    return showTopic(page->name);
}

} // namespace zelt
