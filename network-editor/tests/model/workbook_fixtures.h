#pragma once
// Workbooks made by the tests themselves: .xlsx through libxlsxwriter or as hand-made zip parts
// (libzip), legacy .xls through a python3-xlwt script, and a python3-openpyxl dump of what a written
// .xlsx holds.

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>

#include <xlsxwriter.h>
#include <zip.h>

#include <gtest/gtest.h>

#include <sys/types.h>

#include <csignal>
#include <map>
#include <optional>
#include <variant>
#include <vector>

namespace zelt::testing {

// A value of a fixture cell: a number, a text or a boolean.
using FixtureValue = std::variant<double, QString, bool>;

struct FixtureCell {
    int row; // from 1
    int column;
    FixtureValue value;
};

struct FixtureSheet {
    QString name;
    std::vector<FixtureCell> cells;
};

enum class FixtureFormat { Xlsx, Xls };

inline const char *FormatName(FixtureFormat format) { return format == FixtureFormat::Xlsx ? "xlsx" : "xls"; }

// Writes the sheets through libxlsxwriter; constantMemory writes strings inline.
inline bool WriteXlsxFixture(const QString &path, const std::vector<FixtureSheet> &sheets, bool constantMemory = false)
{
    lxw_workbook_options options{};
    options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
    const QByteArray file = path.toUtf8();
    lxw_workbook *book = workbook_new_opt(file.constData(), &options);
    for (const FixtureSheet &sheet : sheets) {
        lxw_worksheet *ws = workbook_add_worksheet(book, sheet.name.toUtf8().constData());
        for (const FixtureCell &cell : sheet.cells) {
            const lxw_row_t r = lxw_row_t(cell.row - 1);
            const lxw_col_t c = lxw_col_t(cell.column - 1);
            if (const double *number = std::get_if<double>(&cell.value))
                worksheet_write_number(ws, r, c, *number, nullptr);
            else if (const QString *text = std::get_if<QString>(&cell.value))
                worksheet_write_string(ws, r, c, text->toUtf8().constData(), nullptr);
            else
                worksheet_write_boolean(ws, r, c, std::get<bool>(cell.value) ? 1 : 0, nullptr);
        }
    }
    return workbook_close(book) == LXW_NO_ERROR;
}

inline QString PythonLiteral(const QString &text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QStringLiteral("'") + quoted + QStringLiteral("'");
}

// Runs python3 (the system one) on a script given as an argument; the standard output, or nullopt.
inline std::optional<QByteArray> RunPython(const QString &script, const QStringList &arguments = {})
{
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << process.readAllStandardError().toStdString();
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

// Writes the sheets as a legacy .xls with xlwt; the file name is an argument of the script.
inline bool WriteXlsFixture(const QString &path, const std::vector<FixtureSheet> &sheets)
{
    QString script = QStringLiteral("import sys, xlwt\nbook = xlwt.Workbook()\n");
    for (const FixtureSheet &sheet : sheets) {
        script += QStringLiteral("ws = book.add_sheet(%1)\n").arg(PythonLiteral(sheet.name));
        for (const FixtureCell &cell : sheet.cells) {
            QString value;
            if (const double *number = std::get_if<double>(&cell.value))
                value = QString::number(*number, 'g', 17);
            else if (const QString *text = std::get_if<QString>(&cell.value))
                value = PythonLiteral(*text);
            else
                value = std::get<bool>(cell.value) ? QStringLiteral("True") : QStringLiteral("False");
            script += QStringLiteral("ws.write(%1, %2, %3)\n").arg(cell.row - 1).arg(cell.column - 1).arg(value);
        }
    }
    script += QStringLiteral("book.save(sys.argv[1])\n");
    return RunPython(script, {path}).has_value();
}

inline bool WriteFixture(FixtureFormat format, const QString &path, const std::vector<FixtureSheet> &sheets)
{
    return format == FixtureFormat::Xlsx ? WriteXlsxFixture(path, sheets) : WriteXlsFixture(path, sheets);
}

// Every non-empty cell of every sheet as read by openpyxl: "sheet!row,column=type:value" lines.
inline QStringList OpenpyxlDump(const QString &path)
{
    const QString script = QStringLiteral(
        "import sys, openpyxl\n"
        "book = openpyxl.load_workbook(sys.argv[1])\n"
        "for ws in book.worksheets:\n"
        "    for row in ws.iter_rows():\n"
        "        for c in row:\n"
        "            if c.value is not None:\n"
        "                v = repr(c.value) if isinstance(c.value, float) else str(c.value)\n"
        "                sys.stdout.buffer.write(('%s!%d,%d=%s:%s\\n' % (ws.title, c.row, c.column, "
        "type(c.value).__name__, v)).encode('utf-8'))\n");
    const std::optional<QByteArray> out = RunPython(script, {path});
    if (!out)
        return {};
    QStringList lines = QString::fromUtf8(*out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.sort();
    return lines;
}

// A stand-in for the legacy reader that hangs: a shell script that starts a child of its own and waits.
// It may write no byte (its file size limit is 0), so it leaves its own number and its child's as the
// names of empty files in `folder` ("reader-N", "child-N").
inline QString WriteHangingReader(const QString &script, const QString &folder)
{
    const QByteArray f = QFile::encodeName(folder);
    QFile file(script);
    if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly))
        return QString();
    file.write("#!/bin/sh\n: > '" + f + "/reader-'$$\nsleep 600 &\n: > '" + f + "/child-'$!\nexec sleep 600\n");
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return script;
}

// The process number a hanging reader left under `prefix` in `folder`; 0 when there is none yet.
inline pid_t RecordedProcess(const QString &folder, const QString &prefix)
{
    const QStringList names = QDir(folder).entryList({prefix + u'*'}, QDir::Files);
    return names.size() == 1 ? pid_t(names[0].mid(prefix.size()).toInt()) : 0;
}

// Whether the process ends (or is left a zombie) within 20 seconds: a killed process whose parent is
// gone waits for its new parent to reap it. One that does not end is killed, so no test leaves it.
inline bool ProcessEnds(pid_t pid)
{
    const auto alive = [pid] {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray line = stat.readAll();
        return !line.mid(line.lastIndexOf(')') + 1).trimmed().startsWith('Z');
    };
    QElapsedTimer clock;
    clock.start();
    while (alive() && clock.elapsed() < 20000)
        QThread::msleep(20);
    if (!alive())
        return true;
    ::kill(pid, SIGKILL);
    return false;
}

// A zip of the given parts (name -> content), stored as they are.
inline bool WriteZipParts(const QString &path, const std::map<QString, QByteArray> &parts)
{
    int error = 0;
    zip_t *zip = zip_open(path.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        return false;
    std::vector<QByteArray> keep;
    for (const auto &[name, content] : parts) {
        keep.push_back(content);
        zip_source_t *source = zip_source_buffer(zip, keep.back().constData(), zip_uint64_t(keep.back().size()), 0);
        if (!source || zip_file_add(zip, name.toUtf8().constData(), source, ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(source);
            zip_discard(zip);
            return false;
        }
    }
    return zip_close(zip) == 0;
}

// The parts of a one-sheet .xlsx whose sheet XML is `sheetData` (the inside of <sheetData>) and whose
// shared strings are `shared`.
inline std::map<QString, QByteArray> MinimalXlsxParts(const QByteArray &sheetData, const QStringList &shared = {})
{
    const QByteArray ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    QByteArray strings = "<sst " + ns + ">";
    for (const QString &s : shared)
        strings += "<si><t>" + s.toUtf8() + "</t></si>";
    strings += "</sst>";
    return {
        {QStringLiteral("xl/workbook.xml"),
         "<workbook " + ns + " xmlns:r=\"" + rel + "\"><sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/>"
                             "</sheets></workbook>"},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"" + rel + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
         "<Relationship Id=\"rId2\" Type=\"" + rel + "/sharedStrings\" Target=\"sharedStrings.xml\"/>"
         "</Relationships>"},
        {QStringLiteral("xl/sharedStrings.xml"), strings},
        {QStringLiteral("xl/worksheets/sheet1.xml"), "<worksheet " + ns + "><sheetData>" + sheetData + "</sheetData></worksheet>"},
    };
}

} // namespace zelt::testing
