#include "model/report.h"

#include "model/app_paths.h"
#include "model/encoding.h"

#include <QSaveFile>

namespace tavmap {

QString HtmlEscape(const QString &text)
{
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
    QSaveFile file(path);
    const QByteArray bytes = encodeCp1251(Text) + "\r\n";
    // Unbuffered, so a full disk shows as a short write instead of a silently cut file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace tavmap
