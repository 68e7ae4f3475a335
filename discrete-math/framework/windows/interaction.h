#pragma once
// The one seam through which every box, question, dialog and file or font chooser of the program runs.
// The Qt implementation shows the real thing; tests install a scripted one that answers at once, so no
// test ever waits in a modal loop.

#include <QColor>
#include <QFont>
#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace kest {

class TDlg;
class TMsgDlg;

// Results as the callers compare them.
inline constexpr int IdOk = 1;
inline constexpr int IdCancel = 2;
inline constexpr int IdYes = 6;
inline constexpr int IdNo = 7;

// Failure box (OK, task-modal), and the program's own OK, Yes/No and Yes/No/Cancel dialogs.
enum class BoxKind { Failure, Ok, YesNo, YesNoCancel };

// What a file dialog starts from: a Qt filter ("Графы (*.gra *.GRA)"), the default extension without
// the dot, and the proposed path.
struct FileDialogData {
    QString filter;
    QString defaultExtension;
    QString fileName;
};

// A Windows filter ("Text файлы (*.TXT)|*.txt|") as a Qt filter whose patterns match both cases.
QString QtFileFilter(const QString &windowsFilter);

class Interaction {
public:
    virtual ~Interaction() = default;
    // Returns IdOk for Failure and Ok; IdYes, IdNo or IdCancel for the questions (Esc gives IdCancel).
    virtual int messageBox(QWidget *owner, BoxKind kind, const QString &caption, const QString &text) = 0;
    // Runs the dialog to its end and returns its result (IdOk, IdCancel or a button's own result).
    virtual int runDialog(TDlg &dialog) = 0;
    // The chosen path, or nothing when the user cancelled.
    virtual std::optional<QString> openFileName(QWidget *owner, const FileDialogData &data) = 0;
    virtual std::optional<QString> saveFileName(QWidget *owner, const FileDialogData &data) = 0;
    // True when the user chose; font and colour then hold the choice.
    virtual bool chooseFont(QWidget *owner, const QString &caption, QFont &font, QColor &color, bool effects) = 0;
};

// The window a box or dialog asked for by owner goes over: a shown stays-on-top window that owner's
// window owns (a tool dialog kept above it, which would cover the box) or owner's own stays-on-top
// window; else owner itself.
QWidget *BoxOwner(QWidget *owner);
// Whether a box or modal dialog asked for owner must stay on top itself: BoxOwner(owner) stays on top, or
// another stays-on-top window of the program is shown (a tool dialog of any window), which would cover it.
bool BoxStaysOnTop(QWidget *owner);
// Makes a box or modal dialog about to run for owner stay on top when BoxStaysOnTop(owner) says so.
void PlaceBox(QWidget &box, QWidget *owner);
// The box the Qt seam runs for messageBox: the program's own OK (also for failures), Yes/No or
// Yes/No/Cancel dialog over BoxOwner(owner), placed by PlaceBox, task-modal, wide enough for its caption.
std::unique_ptr<TMsgDlg> MakeMessageBox(QWidget *owner, BoxKind kind, const QString &caption, const QString &text);

// The seam in use: the Qt implementation unless another was installed.
Interaction &CurrentInteraction();
// Installs a seam (not owned; nullptr restores the Qt one). Returns the previous one.
Interaction *SetInteraction(Interaction *seam);

} // namespace kest
