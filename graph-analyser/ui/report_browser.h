#pragma once
// The results browser. It shows report fragments from memory and never fetches anything: links do
// not navigate, and images, style sheets and other resources load as nothing, so no report can
// pull in a file or a picture from the disk or the network.

#include <QTextBrowser>

namespace tavmap {

// Tables of at least this many cells are shown by the browser's own table drawing, which lays out
// and paints only the rows and columns in view; smaller ones are laid out as rich text.
inline constexpr int kDrawnTableCells = 1024;
// Runs of at least this many plain lines are drawn the same way, a line at a time.
inline constexpr int kDrawnListLines = 1024;

class ReportBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit ReportBrowser(QWidget *parent = nullptr);

    // Shows a report fragment as setHtml would, except that its large tables (SplitReport) are drawn
    // as tables of their own: the page of a 255-vertex distance matrix appears at once. Their text
    // is copied with the selection, cells separated by tabs and rows by line breaks.
    void ShowReport(const QString &html);

    // Always empty; only counts the request.
    QVariant loadResource(int type, const QUrl &name) override;
    // Resources the shown pages asked for since the browser was made (none for an escaped report).
    int ResourceRequests() const { return resourceRequests_; }
    // Tables and runs of lines the shown page draws itself.
    int DrawnTables() const;

protected:
    QMimeData *createMimeDataFromSelection() const override;

private:
    int resourceRequests_ = 0;
};

} // namespace tavmap
