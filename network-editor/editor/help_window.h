#pragma once
// The help window: contents list, keyword search and the page shown. One instance, made on first use.

#include <QWidget>

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;

namespace zelt {

struct HelpPage;

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // The one help window (created on first call, owned by the application).
    static HelpWindow *instance();

    void showContents();
    void showSearch(const QString &partialKey);
    // false when no page has this name or context number.
    bool showTopic(const QString &name);
    bool showContext(int context);

    const QString &currentPage() const { return currentPage_; }
    QListWidget *contentsList() const { return contents_; }
    QLineEdit *searchEdit() const { return searchEdit_; }
    QListWidget *keywordList() const { return keywordList_; }
    QListWidget *searchResults() const { return searchResults_; }
    QTextBrowser *pageView() const { return pageView_; }

    explicit HelpWindow(QWidget *parent = nullptr);

private:
    void fillContents();
    void fillKeywords(const QString &partialKey);
    void fillResults(const QString &keyword);
    void showPage(const HelpPage &page);
    void bringUp();
    // Makes the window a window of `owner` (nullptr: of none), keeping its size and whether it shows.
    void setOwner(QWidget *owner);

    QTabWidget *tabs_ = nullptr;
    QListWidget *contents_ = nullptr;
    QLineEdit *searchEdit_ = nullptr;
    QListWidget *keywordList_ = nullptr;
    QListWidget *searchResults_ = nullptr;
    QTextBrowser *pageView_ = nullptr;
    QString currentPage_;
};

} // namespace zelt
