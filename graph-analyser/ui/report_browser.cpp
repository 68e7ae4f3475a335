#include "ui/report_browser.h"

#include "algorithms/report_display.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QHash>
#include <QMimeData>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextObjectInterface>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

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

constexpr int kTableObject = QTextFormat::UserObject + 1;
constexpr int kTableIndex = QTextFormat::UserProperty + 1;

// A table drawn as one object of the page: its cells as the browser shows them (blanks collapsed,
// as in rich text), and the place of every column and row. A run of lines is drawn as a table of
// one column without grid or padding, its lines read from the report's text as they are drawn.
struct DrawnTable {
    std::vector<QStringList> rows;
    ReportPiece lines; // a run of lines when lines.isLines()
    std::vector<qreal> columnLeft; // columns + 1 entries; the last is the table's width
    qreal rowHeight = 0;

    qsizetype rowCount() const { return lines.isLines() ? qsizetype(lines.lines.size()) : qsizetype(rows.size()); }
    QString line(qsizetype r) const { return PlainLine(lines, size_t(r)).simplified(); }
    QSizeF size() const { return {columnLeft.back() + 1, rowHeight * qreal(rowCount()) + 1}; }
};

// Lines of a run measured for its width: the longest ones by character count.
constexpr size_t kMeasuredLines = 1000;

constexpr qreal kCellPadding = 3;

// Lays out and paints the large tables of the shown report: the layout is a width per column and
// one row height, and painting covers only the cells inside the painter's clip, so a table of
// 65,000 cells costs what its visible part costs.
class DrawnTableHandler final : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    using QObject::QObject;

    void clear() { tables_.clear(); }
    int count() const { return int(tables_.size()); }

    // Keeps the table and returns its index.
    int add(std::vector<QStringList> rows, const QFont &font)
    {
        auto table = std::make_unique<DrawnTable>();
        const QFontMetricsF metrics(font);
        size_t columns = 0;
        for (QStringList &row : rows) {
            for (QString &cell : row)
                cell = cell.simplified();
            columns = std::max(columns, size_t(row.size()));
        }
        std::vector<qreal> widths(columns, 0);
        QHash<QString, qreal> measured; // numbers repeat a lot
        for (const QStringList &row : rows) {
            for (qsizetype c = 0; c < row.size(); ++c) {
                auto it = measured.constFind(row[c]);
                if (it == measured.cend())
                    it = measured.insert(row[c], metrics.horizontalAdvance(row[c]));
                widths[size_t(c)] = std::max(widths[size_t(c)], *it);
            }
        }
        table->columnLeft.assign(1, 0);
        for (qreal w : widths)
            table->columnLeft.push_back(table->columnLeft.back() + std::ceil(w) + 2 * kCellPadding + 1);
        table->rowHeight = std::ceil(metrics.height()) + 2 * 1 + 1;
        table->rows = std::move(rows);
        tables_.push_back(std::move(table));
        return count() - 1;
    }

    // Keeps the run of lines and returns its index.
    int addLines(ReportPiece lines, const QFont &font)
    {
        auto table = std::make_unique<DrawnTable>();
        const QFontMetricsF metrics(font);
        std::vector<size_t> longest(lines.lines.size());
        for (size_t i = 0; i < longest.size(); ++i)
            longest[i] = i;
        const size_t measured = std::min(kMeasuredLines, longest.size());
        // Line i ends where line i + 1 starts, less its "<br>"; the last one where its "<br>" is.
        const auto length = [&](size_t i) {
            return (i + 1 < lines.lines.size() ? lines.lines[i + 1] : lines.source.indexOf(u"<br>", lines.lines[i]) + 4) -
                   lines.lines[i];
        };
        std::partial_sort(longest.begin(), longest.begin() + std::ptrdiff_t(measured), longest.end(),
                          [&](size_t a, size_t b) { return length(a) > length(b); });
        table->lines = std::move(lines);
        qreal width = 0;
        for (size_t i = 0; i < measured; ++i)
            width = std::max(width, metrics.horizontalAdvance(table->line(qsizetype(longest[i]))));
        table->columnLeft = {0, std::ceil(width)};
        table->rowHeight = std::ceil(metrics.lineSpacing());
        tables_.push_back(std::move(table));
        return count() - 1;
    }

    const DrawnTable *table(const QTextFormat &format) const
    {
        const int index = format.intProperty(kTableIndex);
        return index >= 0 && index < count() ? tables_[size_t(index)].get() : nullptr;
    }

    QSizeF intrinsicSize(QTextDocument *, int, const QTextFormat &format) override
    {
        const DrawnTable *t = table(format);
        return t ? t->size() : QSizeF(0, 0);
    }

    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *, int, const QTextFormat &format) override
    {
        const DrawnTable *t = table(format);
        if (!t || t->rowCount() == 0)
            return;
        const QRectF visible = painter->hasClipping() ? painter->clipBoundingRect().intersected(rect) : rect;
        if (visible.isEmpty())
            return;
        const auto rowAt = [&](qreal y) {
            return std::clamp(int(std::floor((y - rect.top()) / t->rowHeight)), 0, int(t->rowCount()) - 1);
        };
        const auto columnAt = [&](qreal x) {
            const auto it = std::upper_bound(t->columnLeft.begin(), t->columnLeft.end(), x - rect.left());
            return std::clamp(int(it - t->columnLeft.begin()) - 1, 0, int(t->columnLeft.size()) - 2);
        };
        const int firstRow = rowAt(visible.top()), lastRow = rowAt(visible.bottom());
        const int firstColumn = columnAt(visible.left()), lastColumn = columnAt(visible.right());
        painter->save();
        if (t->lines.isLines()) {
            for (int r = firstRow; r <= lastRow; ++r)
                painter->drawText(QRectF(rect.left(), rect.top() + t->rowHeight * r, rect.width(), t->rowHeight),
                                  Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, t->line(r));
            painter->restore();
            return;
        }
        const QPen textPen = painter->pen();
        const QPen gridPen(QColor(0x80, 0x80, 0x80));
        for (int r = firstRow; r <= lastRow; ++r) {
            const QStringList &row = t->rows[size_t(r)];
            const qreal y = rect.top() + t->rowHeight * r;
            for (int c = firstColumn; c <= lastColumn && c < row.size(); ++c) {
                const qreal x = rect.left() + t->columnLeft[size_t(c)];
                const QRectF cell(x, y, t->columnLeft[size_t(c) + 1] - t->columnLeft[size_t(c)], t->rowHeight);
                painter->setPen(gridPen);
                painter->drawRect(cell);
                painter->setPen(textPen);
                painter->drawText(cell.adjusted(kCellPadding + 1, 1, -kCellPadding, -1),
                                  Qt::AlignLeft | Qt::AlignVCenter, row[c]);
            }
        }
        painter->restore();
    }

    // The table as text: cells separated by tabs, rows by line breaks.
    QString text(const QTextFormat &format) const
    {
        const DrawnTable *t = table(format);
        QStringList lines;
        if (t && t->lines.isLines())
            for (qsizetype r = 0; r < t->rowCount(); ++r)
                lines.append(t->line(r));
        else if (t)
            for (const QStringList &row : t->rows)
                lines.append(row.join(u'\t'));
        return lines.join(u'\n');
    }

private:
    std::vector<std::unique_ptr<DrawnTable>> tables_;
};

DrawnTableHandler *TablesOf(const QTextDocument *document)
{
    return document->findChild<DrawnTableHandler *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

ReportBrowser::ReportBrowser(QWidget *parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("WebBrowser1"));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setSearchPaths({});
    auto *document = new ReportDocument(this);
    document->setUndoRedoEnabled(false);
    document->documentLayout()->registerHandler(QTextFormat::ImageObject, new NoImageHandler(document));
    document->documentLayout()->registerHandler(kTableObject, new DrawnTableHandler(document));
    setDocument(document);
}

void ReportBrowser::ShowReport(const QString &html)
{
    DrawnTableHandler *tables = TablesOf(document());
    std::vector<ReportPiece> pieces = SplitReport(html, kDrawnTableCells, kDrawnListLines);
    tables->clear();
    const auto isMarkup = [](const ReportPiece &piece) { return !piece.isTable() && !piece.isLines(); };
    if (pieces.size() == 1 && isMarkup(pieces.front())) {
        setHtml(html);
        return;
    }
    // The markup before the first table is the page as setHtml makes it; each table or run of lines
    // follows as one object in a paragraph of its own, and the markup after it in the next paragraph.
    const bool startsWithMarkup = isMarkup(pieces.front());
    setHtml(startsWithMarkup ? pieces.front().html : QString());
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    bool first = !startsWithMarkup;
    for (size_t k = startsWithMarkup ? 1 : 0; k < pieces.size(); ++k) {
        if (!first)
            cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        first = false;
        if (isMarkup(pieces[k])) {
            cursor.insertHtml(pieces[k].html);
            continue;
        }
        QTextCharFormat object;
        object.setObjectType(kTableObject);
        object.setProperty(kTableIndex, pieces[k].isLines()
                                            ? tables->addLines(std::move(pieces[k]), document()->defaultFont())
                                            : tables->add(std::move(pieces[k].rows), document()->defaultFont()));
        cursor.insertText(QString(QChar::ObjectReplacementCharacter), object);
    }
    moveCursor(QTextCursor::Start);
}

int ReportBrowser::DrawnTables() const
{
    return TablesOf(document())->count();
}

QMimeData *ReportBrowser::createMimeDataFromSelection() const
{
    QMimeData *data = QTextBrowser::createMimeDataFromSelection();
    const QTextCursor selection = textCursor();
    const DrawnTableHandler *tables = TablesOf(document());
    if (!data || !selection.hasSelection() || tables->count() == 0)
        return data;
    // The selection as plain text with each drawn table in place of its object character.
    QString text;
    for (int pos = selection.selectionStart(); pos < selection.selectionEnd(); ++pos) {
        const QChar c = document()->characterAt(pos);
        if (c == QChar::ObjectReplacementCharacter) {
            QTextCursor at(document());
            at.setPosition(pos + 1);
            if (at.charFormat().objectType() == kTableObject) {
                text += tables->text(at.charFormat());
                continue;
            }
        }
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            text += u'\n';
        else if (c == QChar::Nbsp)
            text += u' ';
        else
            text += c;
    }
    // The stock data makes its text from the selection when asked, so the text goes in data of its own.
    delete data;
    auto *plain = new QMimeData;
    plain->setText(text);
    return plain;
}

QVariant ReportBrowser::loadResource(int, const QUrl &)
{
    ++resourceRequests_;
    return {};
}

} // namespace tavmap

#include "report_browser.moc"
