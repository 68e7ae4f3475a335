// The results pane of the main window: the report browser that shows reports from memory and
// fetches nothing, reportTemp.html in the cache folder, and the text box as the algorithms' pane.

#include "support/widget_harness.h"

#include "algorithms/text_pane.h"
#include "model/encoding.h"
#include "ui/report_browser.h"
#include "ui/text_pane_widget.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTest>
#include <QUrl>

#include <functional>

namespace tavmap::testing {
namespace {

using ReportPaneTest = WindowTest;

// A file that cannot be opened gives a marker text, so a failed comparison tells it from a file
// that is empty.
QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// True when the shown widget has a pixel of the colour.
bool Shows(QWidget &view, const QColor &colour)
{
    // The size is fixed and the events are processed before the grab, so that layout and painting
    // are done. The match is exact: a blended shade of the colour does not count.
    view.resize(320, 200);
    view.show();
    QCoreApplication::processEvents();
    const QImage shot = view.grab().toImage();
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixelColor(x, y) == colour)
                return true;
    return false;
}

// The image objects of a document.
int ImageCount(const QTextDocument &document)
{
    // An inline image is a text fragment whose character format is an image format, so walking the
    // fragments of each block finds it. Backgrounds are not fragments and are not counted.
    int images = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            images += it.fragment().charFormat().isImageFormat() ? 1 : 0;
    return images;
}

TEST(ReportBrowser, NeverShowsAPictureFromAFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString picture = dir.filePath(QStringLiteral("pic.png"));
    // The picture is plain red and the pages have no other red, so a red pixel means that the file
    // was read.
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture, "PNG"));
    const QString url = QUrl::fromLocalFile(picture).toString();

    // A file URL goes through the resource loaders; a plain path is opened by the stock image
    // handler itself when no loader answers; backgrounds are resources of their own.
    const QString pages[] = {
        QStringLiteral("<p>a</p><img src=\"%1\">"),
        QStringLiteral("<table background=\"%1\" width=200 height=100><tr><td>a</td></tr></table>"),
        QStringLiteral("<body background=\"%1\">a</body>"),
        QStringLiteral("<p style=\"background-image: url(%1)\">a</p>"),
    };
    // Two ways to name the file times four page shapes make eight cases, each with browsers of its
    // own.
    for (const QString &source : {url, picture}) {
        for (const QString &page : pages) {
            const QString html = page.arg(source);
            SCOPED_TRACE(html.toStdString());
            // The stock browser is the control: if it did not show red, the absence of red in the
            // report browser would prove nothing.
            QTextBrowser stock;
            stock.setHtml(html);
            EXPECT_TRUE(Shows(stock, Qt::red)) << "the stock browser reads the file";
            ReportBrowser browser;
            browser.setHtml(html);
            EXPECT_FALSE(Shows(browser, Qt::red));
            browser.setHtml(html); // the second page of a browser as well
            EXPECT_FALSE(Shows(browser, Qt::red));
        }
    }
    ReportBrowser browser;
    // The loader is also asked directly, for types the pages above do not use. A null answer means
    // that nothing was read.
    EXPECT_TRUE(browser.loadResource(QTextDocument::ImageResource, QUrl(url)).isNull());
    EXPECT_TRUE(browser.loadResource(QTextDocument::StyleSheetResource, QUrl(url)).isNull());
    EXPECT_TRUE(browser.loadResource(QTextDocument::HtmlResource, QUrl(url)).isNull());
    EXPECT_FALSE(browser.openLinks());
    EXPECT_FALSE(browser.openExternalLinks());
}

TEST(ReportBrowser, ClickingALinkDoesNotNavigate)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("other.html"));
    {
        // The target really exists, so a browser that followed the link would have another text to
        // show. The inner scope closes the file, and so flushes it, before the browser starts.
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<p>another page</p>");
    }
    ReportBrowser browser;
    browser.setHtml(QStringLiteral("<a href=\"%1\">link</a>").arg(QUrl::fromLocalFile(target).toString()));
    browser.resize(320, 200);
    browser.show();
    QCoreApplication::processEvents();
    QSignalSpy clicked(&browser, &QTextBrowser::anchorClicked);
    QTextCursor onLink(browser.document());
    // Position 2 is in the middle of the word "link". cursorRect() answers in viewport
    // coordinates, which anchorAt() and the click on the viewport both expect.
    onLink.setPosition(2);
    const QPoint at = browser.cursorRect(onLink).center();
    // Checks the aim first, so that a click beside the link is not mistaken for a browser that
    // ignores links.
    ASSERT_FALSE(browser.anchorAt(at).isEmpty());
    QTest::mouseClick(browser.viewport(), Qt::LeftButton, {}, at);

    // The click is still reported once through the signal, while the text and the source stay as
    // they were.
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(browser.toPlainText(), QStringLiteral("link"));
    EXPECT_TRUE(browser.source().isEmpty());
}

TEST_F(ReportPaneTest, AVertexNamedLikeMarkupShowsLiterallyAndLoadsNothing)
{
    StartWindow(NewGraph{false, false, 2});
    // One name is a whole tag, the other contains an entity. The second must come out with its
    // "&amp;" spelled in full, which needs the ampersand itself to be escaped.
    ui_.inputAnswers = {QStringLiteral("<img src=x>"), QStringLiteral("B&amp;")};
    form_->FormDblClick(form_->GetDrawArea().topLeft() + QPoint(60, 60));
    form_->FormDblClick(form_->GetDrawArea().topLeft() + QPoint(200, 60));
    ASSERT_EQ(doc_->VertexName(1), QStringLiteral("<img src=x>"));
    // The arc leads from 1 to 2, the same pair the search gets. The sentence below says 2 because
    // both ends of the path are counted.
    doc_->AddArc(1, 2, false, 1);
    auto *browser = qobject_cast<ReportBrowser *>(form_->WebBrowser1);
    ASSERT_NE(browser, nullptr);

    form_->RunAlgorithm(AlgorithmId::FindTraceWaveFront, 1, 2);

    const QString sentence = QStringLiteral("Вершины B&amp; достижима из вершины <img src=x> за 2 вершин.");
    EXPECT_TRUE(browser->toPlainText().contains(sentence)) << browser->toPlainText().toStdString();
    // The text box is no markup view, so it must get the names unescaped, while the browser gets
    // them escaped. Both end up showing the same sentence.
    EXPECT_TRUE(form_->outp->toPlainText().contains(sentence));
    EXPECT_EQ(ImageCount(*browser->document()), 0) << "no image element came out of the name";
    // Stricter than the image count: the page did not even ask for a resource.
    EXPECT_EQ(browser->ResourceRequests(), 0);
}

TEST_F(ReportPaneTest, ReportTempHoldsTheReportIn1251InTheCacheFolder)
{
    StartWindow(NewGraph{true, true});
    AddVertexAt(60, 60);
    AddVertexAt(200, 60);
    AddVertexAt(60, 200);
    doc_->AddArc(1, 2, false, 17);

    form_->RunAlgorithm(AlgorithmId::FindTraceDekctri, 1, 2);

    const QByteArray bytes = ReadBytes(dir_.filePath(QStringLiteral("cache/reportTemp.html")));
    // The whole file is compared byte for byte: the report's text in 1251, then a single line
    // break of two bytes.
    EXPECT_EQ(bytes, encodeCp1251(doc_->Report.Text) + "\r\n");
    // "Вершины 2" in 1251: one byte per letter, as the page is stored for other programs.
    EXPECT_TRUE(bytes.contains("\xC2\xE5\xF0\xF8\xE8\xED\xFB 2"));
    EXPECT_TRUE(ui_.warnings.isEmpty());
    // Shown from memory, so the Cyrillic letters are intact in the browser.
    EXPECT_TRUE(form_->WebBrowser1->toPlainText().contains(QStringLiteral("Вершины 2 достижима из вершины 1 за 17")));
}

TEST_F(ReportPaneTest, AnUnwritableCacheFolderWarnsAndTheReportIsStillShown)
{
    StartWindow(NewGraph{false, true});
    AddVertexAt(60, 60);
    AddVertexAt(200, 60);
    doc_->AddArc(1, 2, false, 5);
    // The cache folder's place is taken by a plain file, so nothing can be made under it.
    QDir(dir_.path()).rmdir(QStringLiteral("cache"));
    {
        // Opening for writing creates the file. If the folder were still there, the open would
        // fail and the assertion would stop the test before it could give a false result.
        QFile blocker(dir_.filePath(QStringLiteral("cache")));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }

    const DispatchResult result = form_->RunAlgorithm(AlgorithmId::FindTraceDekctri, 1, 2);

    // An ASSERT, because the next line reads the first element.
    ASSERT_EQ(ui_.warnings.size(), 1);
    EXPECT_TRUE(ui_.warnings[0].contains(QStringLiteral("reportTemp.html")));
    // The failed write is a warning and not an error: the search result and the marks in the graph
    // must be the same as with a written file.
    EXPECT_TRUE(ui_.errors.isEmpty());
    EXPECT_TRUE(form_->WebBrowser1->toPlainText().contains(QStringLiteral("Вершины 2 достижима из вершины 1 за 5")));
    EXPECT_EQ(result.search.count, 2);
    EXPECT_EQ(doc_->Vertices[2].Selected, 1);
}

TEST_F(ReportPaneTest, ShowingAReportKeepsTheChosenResultsPage)
{
    StartWindow(NewGraph{false, true});
    AddVertexAt(60, 60);
    AddVertexAt(200, 60);
    doc_->AddArc(1, 2, false, 5);
    // Each pass picks another page than the one before. A report that jumped to some fixed page
    // would fail on at least two of the three.
    for (int page : {1, 2, 0}) {
        form_->PageControl1->setCurrentIndex(page);
        form_->RunAlgorithm(AlgorithmId::FindTraceFloid, 1, 2);
        EXPECT_EQ(form_->PageControl1->currentIndex(), page);
    }
}

// The text box writes exactly what the string pane of the algorithm tests writes.
TEST(TextPaneWidget, FollowsThePaneLineRules)
{
    using Step = std::function<void(TextPane &)>;
    // A step is a closure over the TextPane interface, so the same sequence can be replayed on the
    // widget and on the string pane. Only the pointer is captured, which is enough for string
    // literals.
    auto add = [](const char *s) -> Step { return [s](TextPane &p) { p.addLine(QString::fromUtf8(s)); }; };
    auto app = [](const char *s) -> Step { return [s](TextPane &p) { p.append(QString::fromUtf8(s)); }; };
    const Step clear = [](TextPane &p) { p.clear(); };
    // The cases cover an append after a line, a line after an append, an append to an empty pane,
    // empty lines, a clear in the middle and an append that ends in a line break.
    const std::vector<std::vector<Step>> cases = {
        {add("Алгоритм Терри:"), app("Вершины 5 не достижима из вершины 1.")},
        {add("title"), app("sentence"), add("next"), add("| 1 | 2 |")},
        {app("a"), app("b"), add("c")},
        {add(""), add(""), app("x")},
        {add("old"), clear, add("new"), app("tail")},
        {app("x\n"), add("after a break")},
    };
    for (size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(k);
        // The box and the reference are new for each case, so no text carries over from the
        // previous one.
        QPlainTextEdit box;
        TextPaneWidget widget(box);
        StringTextPane reference;
        for (const Step &step : cases[k]) {
            step(widget);
            step(reference);
        }
        // Compared after the last step only, so the trace tells which sequence differs but not at
        // which step.
        EXPECT_EQ(box.toPlainText(), reference.text());
    }
}

TEST(TextPaneWidget, CaretGoesWhereItIsPut)
{
    QPlainTextEdit box;
    TextPaneWidget pane(box);
    pane.addLine(QStringLiteral("Алгоритм"));
    // Position 1 lies inside the text, so the caret must leave the end of the line just added.
    pane.setCaretPosition(1);
    EXPECT_EQ(box.textCursor().position(), 1);
    pane.clear();
    pane.setCaretPosition(1); // past the end of an empty box: at its end
    EXPECT_EQ(box.textCursor().position(), 0);
}

} // namespace
} // namespace tavmap::testing
