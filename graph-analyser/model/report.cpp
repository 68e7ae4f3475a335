/*
 * Escapes text for HTML and writes the collected report as 1251 bytes, making the target folder
 * first so that a failure there is reported before any write is tried.
 */
#include "model/report.h"

#include "model/app_paths.h"
#include "model/encoding.h"
#include "model/file_writing.h"

namespace tavmap {

QString HtmlEscape(const QString &text)
{
    // The apostrophe is replaced last, so the ampersand of its own reference is not escaped again.
    return text.toHtmlEscaped().replace(u'\'', QStringLiteral("&#39;"));
}

QString HTMLReportManager::GetFileName()
{
    return CurrentAppPaths().reportFile();
}

bool HTMLReportManager::SaveToFile(QString *error) const
{
    return SaveToFile(GetFileName(), error);
}

bool HTMLReportManager::SaveToFile(const QString &path, QString *error) const
{
    if (!AppPaths::makeFolderFor(path)) {
        if (error)
            *error = QStringLiteral("cannot create the folder of %1").arg(path);
        return false;
    }
    return SaveBytes(path, encodeCp1251(Text) + "\r\n", error);
}

} // namespace tavmap
