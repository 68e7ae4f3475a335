#pragma once
// How the path searches write their results: the plain text pane and the document's HTML report
// side by side. Dictionary texts and numbers go to both as they are; vertex names go to the report
// only through HtmlEscape.

#include <QString>

#include <vector>

namespace tavmap {

class AlgorithmHost;
class TAllGraf;
class TextPane;

// One text in its two forms: for the pane and for the report.
struct DualText {
    QString plain;
    QString html;

    DualText &operator+=(const DualText &other)
    {
        plain += other.plain;
        html += other.html;
        return *this;
    }
    friend DualText operator+(DualText a, const DualText &b) { return a += b; }
};

class PathReportWriter {
public:
    PathReportWriter(TAllGraf &doc, TextPane &pane) : doc_(doc), pane_(pane) {}

    QString Text(const char *key) const;
    // A dictionary text or any other text of ours (numbers, markup-free separators).
    DualText Ours(const QString &s) const { return {s, s}; }
    DualText Dict(const char *key) const { return Ours(Text(key)); }
    // The vertex's name: plain for the pane, escaped for the report.
    DualText Name(int v) const;
    QString PlainName(int v) const;
    QString HtmlName(int v) const;

    // Clears the pane and the report, then the title as the pane's first line and a bold report line.
    void Begin(const char *titleKey);
    // Clears the pane and the report.
    void Clear();
    // A line of the pane and a bold line of the report.
    void BoldLine(const DualText &s);
    // The names of `vertices` joined by " - ".
    DualText JoinedNames(const std::vector<int> &vertices) const;
    // The line "reach_graf" + the start's name, then the row of values under the vertex names 1..n
    // ("%3d"; "  x" in the pane and "x" in the report at kInfinity), as the Dijkstra search shows it.
    void ReachTable(int start, const std::vector<int> &values);
    // Appended to the pane (no break after it), a plain line of the report.
    void Sentence(const DualText &s);
    // A line of the pane and a plain line of the report.
    void Line(const DualText &s);
    // A line of the pane only (tables are drawn differently in the two).
    void PaneLine(const QString &s);
    // "Graf__", the finish's name, " ", `verb` and the start's name: the reach sentence without its
    // ending; `verb` is the search's positive or negative text.
    DualText Reach(int start, int finish, const DualText &verb) const;
    // The positive sentence up to its number: the reach sentence with "reach", the text of `key`
    // and `value`; each search adds its own ending.
    DualText ReachedWith(int start, int finish, const char *key, int value) const
    {
        return Reach(start, finish, Dict("reach")) + Dict(key) + Ours(QString::number(value));
    }
    // The whole negative sentence with "Not_reach" and a period.
    DualText NotReached(int start, int finish) const
    {
        return Reach(start, finish, Dict("Not_reach")) + Ours(QStringLiteral("."));
    }
    // The report of a search the user stopped: its title and our stopped line, then shown.
    void Stopped(const char *titleKey, AlgorithmHost &host);

    TAllGraf &doc() { return doc_; }

private:
    TAllGraf &doc_;
    TextPane &pane_;
};

// "%3d" of a distance, or `unreached` at infinity.
QString Cell3(int value, const QString &unreached);
// Appends value as "%3d" writes it.
void AppendCell3(QString &out, int value);

} // namespace tavmap
