/*
 * Turns dialog choices into Qt filters and save names, and loads a graph file into an open
 * document as one undoable step. Loading runs checks that leave the document alone, captures its
 * state, then picks a reader by the file's version number. The result decides whether the captured
 * state enters the history.
 */
#include "model/file_commands.h"

#include "model/graph_document.h"
#include "model/history.h"
#include "model/ui_services.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace tavmap {

QString ToQtFilter(const QString &vclFilter)
{
    // Matches just the last bracket group at the end: "A (x) (*.a)" becomes "A (x)".
    static const QRegularExpression bracketed(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    const QStringList parts = vclFilter.split(u'|');
    QStringList filters;
    // Parts are taken in pairs, so a trailing description without patterns is dropped.
    for (qsizetype k = 0; k + 1 < parts.size(); k += 2) {
        QString description = parts[k];
        description.remove(bracketed);
        QStringList patterns = parts[k + 1].split(u';', Qt::SkipEmptyParts);
        for (QString &pattern : patterns) {
            pattern = pattern.trimmed();
            // In Qt "*" also matches names without a dot.
            if (pattern == QLatin1String("*.*"))
                pattern = QStringLiteral("*");
        }
        filters << description + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return filters.join(QStringLiteral(";;"));
}

QString GraphSaveName(const QString &chosen)
{
    static const QString suffix = QStringLiteral(".grafa");
    // The case counts: "a.GRAFA" is saved as "a.GRAFA.grafa".
    return chosen.endsWith(suffix, Qt::CaseSensitive) ? chosen : chosen + suffix;
}

QString ImageSaveName(const QString &chosen)
{
    return chosen + QStringLiteral(".bmp");
}

GraphOpen OpenGraphFile(TAllGraf &doc, CHistoryManager &history, const QString &file, OlderFileNaming naming)
{
    const QFileInfo info(file);
    if (!info.isFile() || !info.isReadable()) {
        doc.Messages().ShowError(JoinMessage(doc.Text(QStringLiteral("File_not_accessible")), file));
        return GraphOpen::Refused;
    }
    const int version = GraphFileVersion(file);
    // Versions below 1 go on to the older-format reader.
    if (version > 1) {
        doc.Messages().ShowError(JoinMessage(doc.Text(QStringLiteral("Newer_file_version")), file));
        return GraphOpen::Refused;
    }
    // The state before the load is the undo step, kept only when the document changed.
    std::unique_ptr<CStateDump> before = CaptureState(doc);
    bool read = false;
    if (version == 1)
        read = doc.LoadFromFile(file) == GraphFileLoad::Read;
    else
        read = LoadOlderGraphFile(doc, file, naming).loaded;
    if (read) {
        // Marks belong to the graph they were found on.
        doc.ClearMarks();
        history.AddState(std::move(before));
        doc.RecentFiles.Add(file);
        return GraphOpen::Read;
    }
    // The read failed, so only a comparison tells whether the document was changed on the way. It
    // must run while `before` is still owned here, and before the marks are cleared, so that a
    // refused file leaves them alone.
    if (CaptureState(doc)->Equals(*before))
        return GraphOpen::Refused;
    doc.ClearMarks();
    history.AddState(std::move(before));
    return GraphOpen::Emptied;
}

} // namespace tavmap
