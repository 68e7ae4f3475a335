#pragma once
// TKestFrame: the program's main window "Kestrov". For now a bare frame that receives the names a
// second start hands over; opening them by extension arrives with the launcher.

#include <QMainWindow>
#include <QString>

namespace kest {

inline const QString ProductName = QStringLiteral("Kestrov");

class TKestFrame : public QMainWindow {
    Q_OBJECT
public:
    TKestFrame();

    // A name from a second start (or the command line): restores and raises the frame; a name longer
    // than one character goes on to OpenFileByExtension.
    void EvOpenRequest(const QString &name);
    // Routes a path by its extension; the frame knows no topic window yet, so nothing opens.
    virtual void OpenFileByExtension(const QString &path);

signals:
    void openRequested(const QString &path);
};

} // namespace kest
