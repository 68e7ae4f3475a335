/*
 * Names, reads and writes the text report that belongs to a network file. Lines are held as
 * QStringList and pass through EncodeTextLines and DecodeTextLines on their way to and from CP1251
 * bytes. The report is created or reset with a header line, and later blocks are appended.
 */
#include "procedures/report_file.h"

#include "model/cp1251.h"
#include "model/save_file.h"

#include <QFile>
#include <QFileInfo>

namespace zelt {

QString ReportFileName(const QString &netFileName)
{
    // Without a slash lastIndexOf gives -1, so the name starts at 0. The dot is sought in the name
    // only, which leaves dots in folder names alone: "a.b/net.abc" becomes "a.b/net.TXT".
    const qsizetype nameStart = netFileName.lastIndexOf(u'/') + 1;
    QString name = netFileName.mid(nameStart);
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name.remove(dot, 4);
    return netFileName.left(nameStart) + name + QStringLiteral(".TXT");
}

QString ReportHeaderLine(const QString &netName, ReportHeaderGap gap)
{
    const QString blanks(gap == ReportHeaderGap::NetworkWindow ? 1 : 4, u' ');
    return kReportHeaderStart + netName + blanks + ReportBanner;
}

QByteArray EncodeTextLines(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += ToCp1251(line);
        // The last line is ended too, so a block appended later starts on a line of its own.
        bytes += "\r\n";
    }
    return bytes;
}

QStringList DecodeTextLines(const QByteArray &bytes)
{
    QStringList lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        const bool ended = end >= 0;
        if (!ended)
            end = bytes.size();
        qsizetype stop = end;
        // A carriage return is dropped only as part of a line end; in an unterminated last line it
        // stays. A final line feed adds no empty line, but blank lines in between are kept.
        if (ended && stop > start && bytes.at(stop - 1) == '\r')
            --stop;
        lines << FromCp1251(bytes.mid(start, stop - start));
        start = end + 1;
    }
    return lines;
}

std::optional<QStringList> ReadTextFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    if (file.size() > kMaxTextFileBytes)
        return std::nullopt;
    // One byte more than allowed is requested, so a file that grew after the size check is still
    // refused. An empty file gives an empty list, not nullopt.
    const QByteArray bytes = file.read(kMaxTextFileBytes + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > kMaxTextFileBytes)
        return std::nullopt;
    return DecodeTextLines(bytes);
}

bool WriteTextFile(const QString &path, const QStringList &lines)
{
    return SaveFileBytes(path, EncodeTextLines(lines));
}

bool AppendToReportFile(const QString &reportFileName, const QString &netName, const QStringList &lines)
{
    QStringList all;
    // Must be asked before the open below, since opening for append creates the file and the
    // header would be left out.
    if (!QFileInfo::exists(reportFileName))
        all << ReportHeaderLine(netName, ReportHeaderGap::AddToReport);
    all << lines;
    const QByteArray bytes = EncodeTextLines(all);

    QFile file(reportFileName);
    if (!file.open(QIODevice::Append | QIODevice::Unbuffered))
        return false;
    // Unbuffered writing lets a short write show at once; cutting back to the old size then
    // removes the partial block.
    const qint64 oldSize = file.size();
    if (file.write(bytes) != bytes.size()) {
        file.resize(oldSize);
        return false;
    }
    return true;
}

Status PrepareReportFile(const QString &netFileName, const QString &netName, QString &reportFileName)
{
    // Set before anything can fail, so the caller has the name in either case. An existing report
    // is left as it is.
    reportFileName = ReportFileName(netFileName);
    if (!QFileInfo::exists(reportFileName)
        && !WriteTextFile(reportFileName, {ReportHeaderLine(netName, ReportHeaderGap::NetworkWindow)}))
        return Status::Failed(MessageKind::Error, kCannotOpenReportDiskText + reportFileName);
    return {};
}

Status ClearReportFile(const QString &netFileName, const QString &netName)
{
    const QString name = ReportFileName(netFileName);
    if (!WriteTextFile(name, {ReportHeaderLine(netName, ReportHeaderGap::NetworkWindow)}))
        return Status::Failed(MessageKind::Error, kCannotClearReportDiskText + name);
    return {};
}

} // namespace zelt
