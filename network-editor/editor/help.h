#pragma once
// The program's help: a book of pages (name, context number, title, keywords, text) shown in the
// help window, reached through one replaceable seam so tests see the calls without a window.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zelt {

struct HelpPage {
    QString name;         // topic name, unique ("Contents", "Ystanovutq_opcuu", ...)
    int context = 0;      // help context number of the menu items and dialogs; 0 = none
    QString title;        // shown in the contents
    QStringList keywords; // the search index
    QString html;         // page text (simple HTML)
};

class HelpBook {
public:
    static HelpBook &instance();

    // Adds a page, or replaces the one of the same name. The window modules add theirs at start-up
    // (RegisterNetworkWindow, for one).
    void addPage(HelpPage page);
    const std::vector<HelpPage> &pages() const { return pages_; }
    const HelpPage *findByName(const QString &name) const;
    const HelpPage *findByContext(int context) const;
    // Keywords starting with the partial key (case ignored), sorted; all keywords for an empty key.
    QStringList keywords(const QString &partialKey) const;
    // Pages indexed under a keyword (case ignored), in book order.
    std::vector<const HelpPage *> pagesForKeyword(const QString &keyword) const;

private:
    HelpBook();
    std::vector<HelpPage> pages_;
};

inline const QString kHelpContentsPage = QStringLiteral("Contents");

// The four help requests of the program.
class HelpSeam {
public:
    virtual ~HelpSeam() = default;
    virtual void showContents() = 0;
    virtual void searchKeyword(const QString &partialKey) = 0;
    virtual void showTopic(const QString &name) = 0;
    virtual void showContext(int context) = 0;
};

// Installs a seam (not owned; nullptr restores the help window). Returns the previous one.
HelpSeam *SetHelpSeam(HelpSeam *seam);

void HelpContents();
void HelpSearch(const QString &partialKey);
void HelpTopic(const QString &name);
void HelpContext(int context);

} // namespace zelt
