#pragma once
// What the File and View menus do with files, apart from the dialogs: dialog filters in Qt's form,
// the names a save writes, writing bytes without losing the old file, and reading a graph file into
// the open document with its undo step and recent-files entry.

#include "model/file_writing.h"
#include "model/older_graph_file.h"

#include <QByteArray>
#include <QString>

namespace tavmap {

class CHistoryManager;
class TAllGraf;

// "Text(*.a;*.b)|*.a;*.b|All(*.*)|*.*" -> "Text (*.a *.b);;All (*)": each description loses its
// own bracketed patterns and gets the pattern column's, which is what Qt filters by.
QString ToQtFilter(const QString &vclFilter);

// The name a graph is saved under: ".grafa" is appended unless the name ends exactly in it.
QString GraphSaveName(const QString &chosen);
// The name a picture is saved under: ".bmp" is always appended.
QString ImageSaveName(const QString &chosen);

enum class GraphOpen {
    Read,      // the document holds the file's graph; snapshot taken, name added to the recent list
    Refused,   // message shown; document, history and recent list as they were
    Emptied,   // the graph kind refused the file's matrix: an empty graph of that kind remains
               // (one undo step back), no recent entry
};

// Reads a ".grafa" file or an older text file into the document. The file is checked before
// anything changes: an unreadable file, a newer "Version" or a malformed file is refused with a
// message. `naming` applies to older text files (Load sets numbers from 1, reopening keeps it).
GraphOpen OpenGraphFile(TAllGraf &doc, CHistoryManager &history, const QString &file, OlderFileNaming naming);

} // namespace tavmap
