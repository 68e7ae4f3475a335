#pragma once
// How the program's modal dialogs are run, the colour and font choices every dialog shares, a colour
// swatch, and the hook-up of the options dialog and the about box to the frame.
//
// Every modal dialog goes through RunDialog: the program runs it with exec(); a test installs a
// runner that fills the controls, presses a button and returns the result without a modal loop.

#include "model/network.h"

#include <QFont>
#include <QFrame>

#include <functional>
#include <initializer_list>
#include <optional>

class QDialog;
class QEvent;
class QGridLayout;
class QHBoxLayout;
class QWidget;
class QLineEdit;
class QPrinter;
class QPushButton;

namespace zelt {

class TZeltForm;

// Shows `dialog` modally; returns QDialog::Accepted or QDialog::Rejected (or what done() was given).
using DialogRunner = std::function<int(QDialog &dialog)>;

// Installs a runner (an empty one restores exec()). Returns the previous runner.
DialogRunner SetDialogRunner(DialogRunner runner);
// The dialog's result is reset to Rejected before the runner sees it.
int RunDialog(QDialog &dialog);

// Installs a runner for its lifetime.
class ScopedDialogRunner {
public:
    explicit ScopedDialogRunner(DialogRunner runner) : previous_(SetDialogRunner(std::move(runner))) {}
    ~ScopedDialogRunner() { SetDialogRunner(std::move(previous_)); }
    ScopedDialogRunner(const ScopedDialogRunner &) = delete;
    ScopedDialogRunner &operator=(const ScopedDialogRunner &) = delete;

private:
    DialogRunner previous_;
};

// The frame's shared colour dialog opened on `initial`; nullopt for Cancel. Without a frame (tests of
// a lone dialog) a colour dialog of our own stands in.
std::optional<Colour> ChooseColour(Colour initial);
// A font dialog opened on `initial`; nullopt for Cancel.
std::optional<QFont> ChooseFont(QWidget *parent, const QFont &initial);

// The standard dialogs behind the windows' seams (tests replace the seams, so these only run for the
// user). The save dialog: the chosen file, empty for Cancel; `current` is preselected when given.
QString ChooseSaveFileName(QWidget *parent, const QStringList &filters, const QString &suffix,
                           const QString &current = QString());
// The print dialog: true for Print.
bool ChoosePrinter(QWidget *parent, QPrinter &printer);
// The page set-up dialog.
void SetUpPrinter(QWidget *parent, QPrinter &printer);

// What the point and edge dialogs say of a weight they refuse.
inline const QString kBadWeightText =
    QStringLiteral("Неверный формат числа. \r\nЧисло должно быть в диапазоне от 0 до 1.0E38");

// The number in an edit's text (blanks around it allowed); nullopt when it is none.
std::optional<double> ParseNumberField(const QString &text);
// True when a focus-out event is the user moving on (mouse or Tab) to a control not in `exempt`:
// the moment an edit that checks its text on leaving does so.
bool IsUserLeavingFor(const QEvent *focusOut, std::initializer_list<const QWidget *> exempt);

// A small framed rectangle filled with one colour.
class ColourSwatch : public QFrame {
    Q_OBJECT
public:
    explicit ColourSwatch(QWidget *parent = nullptr);
    Colour colour() const { return colour_; }
    void setColour(Colour colour);

private:
    Colour colour_ = 0;
};

// The colour row of the point and edge dialogs: the colour chosen, the colour on opening and the
// "..." button that chooses one (SelColorShp, OldColorShp, ShowColGridBtn), from column 1 of `row`.
struct ColourRow {
    ColourSwatch *chosen;
    ColourSwatch *opening;
    QPushButton *choose;
};
ColourRow AddColourRow(QDialog &dialog, QGridLayout &grid, int row);
// A captioned line edit named `objectName` that takes up to `maxLength` characters, in `row` of
// `grid`: the caption in column 0, the edit from column 1 over `columns` columns. `owner` owns both.
QLineEdit *AddNamedEdit(QWidget &owner, QGridLayout &grid, int row, const QString &caption, const QString &objectName,
                        int maxLength, int columns = 1);

// OK (the default), Cancel and Help at the end of `row` (OKBtn, CancelBtn, BitBtn2).
struct DialogButtons {
    QPushButton *ok;
    QPushButton *cancel;
    QPushButton *help;
};
DialogButtons AddOkCancelHelp(QDialog &dialog, QHBoxLayout &row);

// The weight in a weight edit by `parse`. A refused text shows kBadWeightText, leaves the dialog's
// result Rejected and gives the edit back to the user; a taken one clears the edit's modified flag.
std::optional<double> TakeWeightEdit(QDialog &dialog, QLineEdit &edit,
                                     std::optional<double> (*parse)(const QString &text));

// Help pages of the attribute and options dialogs.
inline const QString kPointHelpTopic = QStringLiteral("Ystanovutq_atrubytw");
inline const QString kEdgeHelpTopic = QStringLiteral("Ystanovutq_atrubytw_rebra");
inline const QString kOptionsHelpTopic = QStringLiteral("Ystanovutq_opcuu");
void AddDialogHelpPages();

// The width a window needs for its whole title beside the window frame's icon and buttons.
int TitleBarWidth(const QString &title);
// From now on every dialog is widened, when it is shown, to the width its title needs.
void KeepDialogTitlesWhole();

// Adds the dialogs' help pages, keeps dialog titles whole and enables File > Options... and
// Help > About... of the frame.
void RegisterDialogs(TZeltForm &frame);

} // namespace zelt
