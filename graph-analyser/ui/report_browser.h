#pragma once
// The results browser. It shows report fragments from memory and never fetches anything: links do
// not navigate, and images, style sheets and other resources load as nothing, so no report can
// pull in a file or a picture from the disk or the network.

#include <QTextBrowser>

namespace tavmap {

class ReportBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit ReportBrowser(QWidget *parent = nullptr);

    // Always empty; only counts the request.
    QVariant loadResource(int type, const QUrl &name) override;
    // Resources the shown pages asked for since the browser was made (none for an escaped report).
    int ResourceRequests() const { return resourceRequests_; }

private:
    int resourceRequests_ = 0;
};

} // namespace tavmap
