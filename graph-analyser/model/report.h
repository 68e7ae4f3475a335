#pragma once
// The HTML fragment an algorithm writes as its report, saved as a 1251 file the report pane shows.
// Markup and dictionary texts are appended as they are; texts that come from users or files
// (vertex names, label texts) must pass through HtmlEscape first.

#include <QString>

namespace tavmap {

// "&", "<", ">", '"' and "'" as character references, so a name cannot inject markup.
QString HtmlEscape(const QString &text);

class HTMLReportManager {
public:
    void AddBoldLine(const QString &s) { Text += QStringLiteral("<b>") + s + QStringLiteral("</b><br>"); }
    void AddLine(const QString &s)
    {
        Text += s;
        Text += QStringLiteral("<br>");
    }
    void AddText(const QString &s) { Text += s; }
    void BeginTable() { Text += QStringLiteral("<table border=1>"); }
    void EndTable() { Text += QStringLiteral("</table>"); }
    void BeginRow() { Text += QStringLiteral("<tr>"); }
    void EndRow() { Text += QStringLiteral("</tr>"); }
    void BeginCell() { Text += QStringLiteral("<td>"); }
    void EndCell() { Text += QStringLiteral("</td>"); }
    // Appended in place: a table of 65,000 cells makes no temporaries.
    void AddCell(const QString &s)
    {
        Text += QStringLiteral("<td>");
        Text += s;
        Text += QStringLiteral("</td>");
    }
    void Clear() { Text.clear(); }

    // CurrentAppPaths().reportFile(): reportTemp.html in the user's cache folder.
    static QString GetFileName();
    // Writes Text and one CR LF in 1251 to GetFileName(); false and the reason in *error when the
    // file cannot be written (the text stays).
    bool SaveToFile(QString *error = nullptr) const;
    bool SaveToFile(const QString &path, QString *error) const;

    QString Text;
};

} // namespace tavmap
