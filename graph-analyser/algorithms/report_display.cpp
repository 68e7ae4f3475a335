#include "algorithms/report_display.h"

#include "model/graph_document.h"
#include "model/report.h"
#include "model/ui_services.h"

namespace tavmap {

bool WriteReportFile(const TAllGraf &doc)
{
    const QString file = HTMLReportManager::GetFileName();
    QString error;
    if (doc.Report.SaveToFile(file, &error))
        return true;
    doc.Messages().ShowWarning(
        JoinMessage(doc.Text(QStringLiteral("File_write_error")), file + QStringLiteral(": ") + error));
    return false;
}

} // namespace tavmap
