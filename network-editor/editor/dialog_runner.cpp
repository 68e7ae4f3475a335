/*
 * Runs modal dialogs through one replaceable runner and supplies the parts that dialogs share.
 * RunDialog hands the dialog to the installed DialogRunner, or opens a modal loop when there is
 * none; ChooseColour and ChooseFont go through it, while the file, print and page set-up dialogs
 * call exec() directly. The runner and the title fitter belong to the whole program rather than to
 * one dialog. RegisterDialogs connects the help pages, the title fitter and two menu commands at
 * start-up.
 */
#include "editor/dialog_runner.h"

#include "editor/about_box.h"
#include "editor/colours.h"
#include "editor/help.h"
#include "editor/messages.h"
#include "editor/options_dialog.h"
#include "editor/zelt_form.h"
#include "model/number_text.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QColorDialog>
#include <QFileDialog>
#include <QFocusEvent>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>

#include <algorithm>

namespace zelt {

namespace {

DialogRunner &currentRunner()
{
    static DialogRunner runner;
    return runner;
}

QColorDialog *colourDialog()
{
    if (TZeltForm *frame = TZeltForm::instance())
        return frame->selectColorDialog();
    static QPointer<QColorDialog> standIn;
    if (!standIn) {
        standIn = new QColorDialog;
        standIn->setObjectName(QStringLiteral("SelectColorDlg"));
    }
    return standIn;
}

} // namespace

DialogRunner SetDialogRunner(DialogRunner runner)
{
    // The old runner is moved out before the new one is stored, so the caller can hand it back
    // later, as ScopedDialogRunner does in its destructor.
    DialogRunner previous = std::move(currentRunner());
    currentRunner() = std::move(runner);
    return previous;
}

int RunDialog(QDialog &dialog)
{
    // Dialogs that are kept between runs still hold the result of the last one. Without the reset,
    // a runner that returns dialog.result() without pressing a button could report an old OK.
    dialog.setResult(QDialog::Rejected);
    if (currentRunner())
        return currentRunner()(dialog);
    return dialog.exec();
}

std::optional<Colour> ChooseColour(Colour initial)
{
    QColorDialog *dialog = colourDialog();
    dialog->setCurrentColor(ToQColor(initial));
    if (RunDialog(*dialog) != QDialog::Accepted)
        return std::nullopt;
    return FromQColor(dialog->currentColor());
}

// Unlike the colour dialog, this one is built for each call and leaves nothing behind; the
// starting font comes only from `initial`.
std::optional<QFont> ChooseFont(QWidget *parent, const QFont &initial)
{
    QFontDialog dialog(initial, parent);
    dialog.setObjectName(QStringLiteral("FontDialog"));
    if (RunDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.currentFont();
}

// Calls exec() itself, so an installed DialogRunner does not see this dialog. The suffix is added
// only to a name typed without one: with the suffix "txt", "net" becomes "net.txt". An empty
// result covers both Cancel and an empty selection.
QString ChooseSaveFileName(QWidget *parent, const QStringList &filters, const QString &suffix, const QString &current)
{
    QFileDialog dialog(parent, QStringLiteral("Save As"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(suffix);
    if (!current.isEmpty())
        dialog.selectFile(current);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

bool ChoosePrinter(QWidget *parent, QPrinter &printer)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void SetUpPrinter(QWidget *parent, QPrinter &printer)
{
    // The result is not needed: on OK the dialog writes the page settings into `printer` itself,
    // and on Cancel it leaves them alone.
    QPageSetupDialog dialog(&printer, parent);
    dialog.exec();
}

std::optional<double> ParseNumberField(const QString &text)
{
    const QString trimmed = text.trimmed();
    // The text is checked before it is converted, so a text that is no number yields nullopt
    // instead of whatever StrToReal would make of it. Range limits are left to the callers.
    if (!IsNumberText(trimmed))
        return std::nullopt;
    return StrToReal(trimmed);
}

bool IsUserLeavingFor(const QEvent *focusOut, std::initializer_list<const QWidget *> exempt)
{
    // The type test must come first, because the cast to QFocusEvent below holds only for focus
    // events.
    if (focusOut->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(focusOut)->reason();
    // Focus is also lost when another window is activated or a popup opens. Those reasons are left
    // out, so the message box that reports a bad value does not itself count as leaving the field
    // and start the check again.
    if (reason != Qt::MouseFocusReason && reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason)
        return false;
    // The widget gaining the focus is already the application's focus widget.
    const QWidget *next = QApplication::focusWidget();
    // When no widget has the focus, `next` is null, matches no exempt widget, and the event counts
    // as leaving.
    return std::find(exempt.begin(), exempt.end(), next) == exempt.end();
}

ColourSwatch::ColourSwatch(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::Box);
    // The colour is shown through the palette's Window role, which a child widget paints over its
    // own area only with this switched on.
    setAutoFillBackground(true);
    setFixedSize(40, 20);
    // colour_ is already 0, but the palette is not filled until setColour runs; without this call
    // a new swatch would show the dialog's background instead of black.
    setColour(0);
}

void ColourSwatch::setColour(Colour colour)
{
    colour_ = colour;
    QPalette filled = palette();
    filled.setColor(QPalette::Window, ToQColor(colour));
    setPalette(filled);
}

// Column 0 of the row stays free for the caller's caption. The two swatches start black, and the
// caller sets their colours and connects the button.
ColourRow AddColourRow(QDialog &dialog, QGridLayout &grid, int row)
{
    ColourRow colours{new ColourSwatch(&dialog), new ColourSwatch(&dialog),
                      new QPushButton(QStringLiteral("..."), &dialog)};
    colours.chosen->setObjectName(QStringLiteral("SelColorShp"));
    colours.opening->setObjectName(QStringLiteral("OldColorShp"));
    colours.choose->setObjectName(QStringLiteral("ShowColGridBtn"));
    // With autoDefault off, the button does not become the default when it gains the focus, so
    // Enter still goes to OK.
    colours.choose->setAutoDefault(false);
    grid.addWidget(colours.chosen, row, 1);
    grid.addWidget(colours.opening, row, 2);
    grid.addWidget(colours.choose, row, 3);
    return colours;
}

QLineEdit *AddNamedEdit(QWidget &owner, QGridLayout &grid, int row, const QString &caption, const QString &objectName,
                        int maxLength, int columns)
{
    grid.addWidget(new QLabel(caption, &owner), row, 0);
    auto *edit = new QLineEdit(&owner);
    edit->setObjectName(objectName);
    // The limit also cuts text set by the program, not only typed text; a caller that must show a
    // longer value has to raise it first.
    edit->setMaxLength(maxLength);
    grid.addWidget(edit, row, 1, 1, columns);
    return edit;
}

// Only builds and places the buttons. The caller connects their clicks, since OK may have to check
// fields before it accepts and Help needs the dialog's own topic.
DialogButtons AddOkCancelHelp(QDialog &dialog, QHBoxLayout &row)
{
    DialogButtons buttons{new QPushButton(QStringLiteral("OK"), &dialog),
                          new QPushButton(QStringLiteral("Cancel"), &dialog),
                          new QPushButton(QStringLiteral("Help"), &dialog)};
    buttons.ok->setObjectName(QStringLiteral("OKBtn"));
    buttons.ok->setDefault(true);
    buttons.cancel->setObjectName(QStringLiteral("CancelBtn"));
    buttons.cancel->setAutoDefault(false);
    buttons.help->setObjectName(QStringLiteral("BitBtn2"));
    buttons.help->setAutoDefault(false);
    row.addWidget(buttons.ok);
    row.addWidget(buttons.cancel);
    row.addWidget(buttons.help);
    return buttons;
}

// Shared by the weight fields, each passing its own range check as `parse`. On refusal the
// modified flag stays set, so callers that test it will check the text again on the next attempt.
std::optional<double> TakeWeightEdit(QDialog &dialog, QLineEdit &edit,
                                     std::optional<double> (*parse)(const QString &text))
{
    const std::optional<double> weight = parse(edit.text());
    if (!weight) {
        ShowInformation(kBadWeightText);
        dialog.setResult(QDialog::Rejected);
        edit.selectAll();
        edit.setFocus();
        return std::nullopt;
    }
    // Callers parse only a modified edit. Clearing the flag here keeps a weight that was taken on
    // leaving the field from being parsed again at OK.
    edit.setModified(false);
    return weight;
}

// Each page is stored under the topic that the matching Help button asks for. The texts repeat
// limits such as widths 1 to 4 and the weight ranges, so a change to a limit must be made here
// too.
void AddDialogHelpPages()
{
    const HelpPage pages[] = {
        {kPointHelpTopic, 0, QStringLiteral("Point attributes"),
         {QStringLiteral("point attributes"), QStringLiteral("point"), QStringLiteral("weight"),
          QStringLiteral("tokens"), QStringLiteral("image")},
         QStringLiteral(
             "<h2>Point attributes</h2>"
             "<p>Double-click a point to edit it. <b>Name of the Point</b> and <b>Weight</b> are free; the "
             "weight is a number between -1.0E38 and 1.0E38. <b>Tokens</b> holds the tokens of a place "
             "or, for the two transition shapes, the priority of a transition.</p>"
             "<p><b>Point Type</b> chooses the shape; <b>Point Color</b> the colour. With <b>Custom Point "
             "Visual Options</b> the point gets its own radius, border, fill and number settings and "
             "may show a picture (<b>Use Image</b>, chosen with the arrows) instead of its shape. "
             "<b>Fill point</b> needs a border and no number.</p>"
             "<p>The <b>Description</b> tab holds free text.</p>")},
        {kEdgeHelpTopic, 0, QStringLiteral("Edge attributes"),
         {QStringLiteral("edge attributes"), QStringLiteral("edge"), QStringLiteral("line style"),
          QStringLiteral("Reverse Edge")},
         QStringLiteral(
             "<h2>Edge attributes</h2>"
             "<p>Double-click the handle of an edge to edit it. The <b>Weight</b> lies between 0 and "
             "1.0E38. <b>Edge Type</b> chooses the line: straight, triangle or right-angled shapes. "
             "<b>Width</b> runs from 1 to 4 pixels; a dashed or dotted <b>Line Style</b> needs width 1.</p>"
             "<p>In a directed network with arcs both ways, <b>Reverse Edge</b> switches to the opposite "
             "arc; OK keeps the changes of both.</p>")},
        {kOptionsHelpTopic, 0, QStringLiteral("Zelt options"),
         {QStringLiteral("Options"), QStringLiteral("confirmation"), QStringLiteral("pop up info"),
          QStringLiteral("load settings")},
         QStringLiteral(
             "<h2>Zelt options</h2>"
             "<p><b>Edit Confirmation</b> asks before each edit; <b>Select Confirmation</b> reports each "
             "picked source and sink; <b>Show Pop Up info</b> shows hints over points and edges, with "
             "the items chosen on the <b>Pop Up Info</b> tab.</p>"
             "<p><b>Current Settings</b> are the radius, number size, border and fill of points. "
             "<b>Load Graph with Settings</b> decides how networks read from files look: "
             "<i>Default</i> (radius 10, number size 8), <i>Own</i> (as stored) or <i>Current</i>.</p>"
             "<p><b>Apply current Settings to</b> gives the current settings to the active network, to "
             "all networks, or to none. <b>Set Default</b> restores the start settings; the fonts "
             "of result and report windows are chosen with their buttons.</p>")},
    };
    for (const HelpPage &page : pages)
        HelpBook::instance().addPage(page);
}

int TitleBarWidth(const QString &title)
{
    // Window managers often set titles in bold; the icon and three buttons take about 130 pixels.
    constexpr int kFrameControlsWidth = 130;
    QFont font = QApplication::font();
    font.setBold(true);
    // Measuring in bold gives a width that also suffices for a title drawn in the regular weight:
    // a title of 200 pixels asks for 330.
    return QFontMetrics(font).horizontalAdvance(title) + kFrameControlsWidth;
}

namespace {

// Installed on the application object, so it sees the events of all its widgets and picks out
// dialogs being shown. The title is measured at that moment; a title changed later counts at the
// next show.
class TitleFitter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            auto *dialog = qobject_cast<QDialog *>(watched);
            // A dialog embedded in another widget is not a window and has no title bar to fit.
            if (dialog && dialog->isWindow()) {
                const int need = TitleBarWidth(dialog->windowTitle());
                // The limits are raised before the resize because resize() is held within them: a
                // dialog fixed at 200 pixels that needs 330 would otherwise stay at 200. Wider
                // dialogs and all heights are left as they are.
                if (dialog->maximumWidth() < need)
                    dialog->setMaximumWidth(need);
                if (dialog->minimumWidth() < need)
                    dialog->setMinimumWidth(need);
                if (dialog->width() < need)
                    dialog->resize(need, dialog->height());
            }
        }
        // Returning false lets the event go on to its receiver; true would swallow it, and the
        // dialog would miss its own show event.
        return false;
    }
};

} // namespace

// Repeated calls install nothing more. The fitter is a child of qApp and dies with it, which
// empties the pointer, so a later application object gets a fitter of its own.
void KeepDialogTitlesWhole()
{
    static QPointer<TitleFitter> fitter;
    if (!fitter) {
        fitter = new TitleFitter(qApp);
        qApp->installEventFilter(fitter);
    }
}

void RegisterDialogs(TZeltForm &frame)
{
    AddDialogHelpPages();
    KeepDialogTitlesWhole();
    frame.setOptionsCommand([] { ShowOptionsDialog(); });
    frame.setAboutCommand([] { ShowAboutBox(); });
}

} // namespace zelt
