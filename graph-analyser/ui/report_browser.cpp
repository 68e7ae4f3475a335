#include "ui/report_browser.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextObjectInterface>

namespace tavmap {

namespace {

// A text document asks its parent for resources and, when the answer is empty, reads a local file
// itself. This one asks the browser only, so an empty answer stays empty.
class ReportDocument final : public QTextDocument {
public:
    explicit ReportDocument(ReportBrowser *browser) : QTextDocument(browser), browser_(browser) {}

protected:
    QVariant loadResource(int type, const QUrl &name) override { return browser_->loadResource(type, name); }

private:
    ReportBrowser *browser_;
};

// Takes the place of the stock image handler, which opens an image's source as a file path by
// itself when no resource answers. An image takes no room and draws nothing.
class NoImageHandler final : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    using QObject::QObject;
    QSizeF intrinsicSize(QTextDocument *, int, const QTextFormat &) override { return {0, 0}; }
    void drawObject(QPainter *, const QRectF &, QTextDocument *, int, const QTextFormat &) override {}
};

} // namespace

ReportBrowser::ReportBrowser(QWidget *parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("WebBrowser1"));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setSearchPaths({});
    auto *document = new ReportDocument(this);
    document->documentLayout()->registerHandler(QTextFormat::ImageObject, new NoImageHandler(document));
    setDocument(document);
}

QVariant ReportBrowser::loadResource(int, const QUrl &)
{
    ++resourceRequests_;
    return {};
}

} // namespace tavmap

#include "report_browser.moc"
