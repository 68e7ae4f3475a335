/*
 * Holds the help pages and routes each help request to whoever is to show it. The free functions
 * at the end ask helpSeam() for the receiver: an installed replacement if there is one, otherwise
 * the adapter that drives the help window. That window looks its pages up in the book, which
 * starts with the frame's own pages and grows through addPage. The seam pointer and the book are
 * shared by the whole program and have no locking.
 */
#include "editor/help.h"

#include "editor/help_window.h"

#include <algorithm>

namespace zelt {

namespace {

// Null means that the help window answers. The pointer is not owned, so an installed seam must
// outlive its use or be taken out first.
HelpSeam *currentHelpSeam = nullptr;

// The pages the frame brings; each window module adds its own when it registers.
std::vector<HelpPage> framePages()
{
    // The order here is the order of the contents list. The link targets in the HTML are page
    // names, which the help window looks up when a link is clicked, so renaming a page means
    // changing the links to it as well. A context of 0 marks a page that cannot be reached by
    // number.
    return {
        {kHelpContentsPage, 0, QStringLiteral("Zelt"),
         {QStringLiteral("Zelt"), QStringLiteral("contents")},
         QStringLiteral(
             "<h2>Zelt</h2>"
             "<p>Zelt draws, edits and analyses networks of up to 99 points joined by undirected or "
             "directed edges. Every network opens in its own window inside the frame; results of the "
             "procedures appear in result windows and can be collected in a report file per network.</p>"
             "<p>Topics:</p><ul>"
             "<li><a href=\"FileCommands\">Files: new, open and save</a></li>"
             "<li><a href=\"Toolbar\">The toolbar and the size step</a></li>"
             "<li><a href=\"WindowMenu\">Arranging windows</a></li>"
             "<li><a href=\"Options\">Options</a></li></ul>")},
        {QStringLiteral("FileCommands"), 1, QStringLiteral("Files: new, open and save"),
         {QStringLiteral("New"), QStringLiteral("Open"), QStringLiteral("Save"), QStringLiteral("files"),
          QStringLiteral("extension")},
         QStringLiteral(
             "<h2>Files: new, open and save</h2>"
             "<p><b>File &gt; New</b> (Ctrl+N) opens a window with an empty undirected network named "
             "NoName.</p>"
             "<p><b>File &gt; Open</b> (Ctrl+O) opens a file by its extension: <i>.net</i> (Zelt network), "
             "<i>.next</i> and <i>.nxt</i> (Zelt XML network), <i>.kp</i> (KrackPlot), <i>.xls</i> and <i>.xlsx</i> (Excel "
             "workbook) open a network window; <i>.txt</i> opens a report window. Other extensions are "
             "refused.</p>"
             "<p>File names given on the command line are opened in their order when the program "
             "starts.</p>")},
        {QStringLiteral("Toolbar"), 0, QStringLiteral("The toolbar and the size step"),
         {QStringLiteral("toolbar"), QStringLiteral("size step"), QStringLiteral("buttons")},
         QStringLiteral(
             "<h2>The toolbar</h2>"
             "<p>The buttons act on the active network window: add and delete points and edges, delete "
             "a component or everything, move a point or a component, change the type of the network, "
             "enlarge or shrink the drawing along X, Y or both, fit it to the window, and show or clear "
             "the report file. Buttons that cannot act on the active window are disabled.</p>"
             "<p>The <b>step</b> box (1 to 30) sets how many pixels the size and move commands "
             "change the drawing by.</p>")},
        {QStringLiteral("WindowMenu"), 0, QStringLiteral("Arranging windows"),
         {QStringLiteral("Window"), QStringLiteral("cascade"), QStringLiteral("tile"),
          QStringLiteral("arrange")},
         QStringLiteral(
             "<h2>Arranging windows</h2>"
             "<p><b>Window &gt; Cascade</b> stacks the open windows; <b>Tile Horizontally</b> gives "
             "each one a full-width strip of equal height, <b>Tile Vertically</b> a full-height strip "
             "of equal width; <b>Arrange Icons</b> lines up the minimised windows along the bottom. "
             "The lower part of the menu lists the open windows.</p>")},
        {QStringLiteral("Options"), 10, QStringLiteral("Options"),
         {QStringLiteral("Options"), QStringLiteral("settings")},
         QStringLiteral(
             "<h2>Options</h2>"
             "<p>The options set how points and edges look when they are created and how networks "
             "read from files are shown. Nothing is kept between runs: every run starts from the "
             "default settings.</p>")},
    };
}

// Passes requests to the help window, fetching it anew each time because the window may have been
// destroyed and made again since the last request.
class WindowHelp final : public HelpSeam {
public:
    void showContents() override { HelpWindow::instance()->showContents(); }
    void searchKeyword(const QString &partialKey) override { HelpWindow::instance()->showSearch(partialKey); }
    // An unknown topic or context falls back to the contents rather than showing nothing.
    void showTopic(const QString &name) override
    {
        if (!HelpWindow::instance()->showTopic(name))
            showContents();
    }
    void showContext(int context) override
    {
        if (!HelpWindow::instance()->showContext(context))
            showContents();
    }
};

HelpSeam &helpSeam()
{
    // The receiver is chosen on every request, so a change of seam takes effect at once. Creating
    // the adapter opens no window; that waits for the first request that reaches it.
    static WindowHelp windowHelp;
    return currentHelpSeam ? *currentHelpSeam : windowHelp;
}

} // namespace

HelpBook &HelpBook::instance()
{
    // Built on first use, so a module that registers a page early still finds the frame's pages
    // already in place.
    static HelpBook book;
    return book;
}

HelpBook::HelpBook() : pages_(framePages()) {}

// A page of the same name is overwritten in place and keeps its position in the contents; a new
// one goes to the end. Adding may move the whole vector, so page pointers handed out by the find
// methods must not be kept across this call.
void HelpBook::addPage(HelpPage page)
{
    const auto same = std::find_if(pages_.begin(), pages_.end(),
                                   [&](const HelpPage &p) { return p.name == page.name; });
    if (same != pages_.end())
        *same = std::move(page);
    else
        pages_.push_back(std::move(page));
}

// Case is ignored, so a link to "toolbar" finds the page "Toolbar". The pointer refers into the
// book and is null when nothing matches.
const HelpPage *HelpBook::findByName(const QString &name) const
{
    for (const HelpPage &page : pages_)
        if (page.name.compare(name, Qt::CaseInsensitive) == 0)
            return &page;
    return nullptr;
}

const HelpPage *HelpBook::findByContext(int context) const
{
    // 0 stands for "no number" and is shared by several pages; without this check it would find
    // the first of them. For other numbers the first match in book order wins, for example 10
    // gives "Options".
    if (context == 0)
        return nullptr;
    for (const HelpPage &page : pages_)
        if (page.context == context)
            return &page;
    return nullptr;
}

QStringList HelpBook::keywords(const QString &partialKey) const
{
    QStringList found;
    for (const HelpPage &page : pages_)
        for (const QString &keyword : page.keywords)
            if (keyword.startsWith(partialKey, Qt::CaseInsensitive)
                && !found.contains(keyword, Qt::CaseInsensitive))
                found.append(keyword);
    found.sort(Qt::CaseInsensitive);
    return found;
}

// Matches the whole keyword, unlike the prefix search in keywords(), since it is given an entry
// picked from that list. The pointers are valid until the book next grows.
std::vector<const HelpPage *> HelpBook::pagesForKeyword(const QString &keyword) const
{
    std::vector<const HelpPage *> found;
    for (const HelpPage &page : pages_)
        if (page.keywords.contains(keyword, Qt::CaseInsensitive))
            found.push_back(&page);
    return found;
}

// The returned pointer lets a caller put the earlier seam back afterwards; it is null when the
// help window was answering.
HelpSeam *SetHelpSeam(HelpSeam *seam)
{
    HelpSeam *previous = currentHelpSeam;
    currentHelpSeam = seam;
    return previous;
}

void HelpContents() { helpSeam().showContents(); }
void HelpSearch(const QString &partialKey) { helpSeam().searchKeyword(partialKey); }
void HelpTopic(const QString &name) { helpSeam().showTopic(name); }
void HelpContext(int context) { helpSeam().showContext(context); }

} // namespace zelt
