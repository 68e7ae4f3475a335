/*
 * Gathers the KrackPlot save settings in a modal dialog and runs the save that uses them.
 * SaveKrackPlotFile asks for its settings through a callback, so it works without the dialog;
 * KrackPlotDialogPrompt supplies the callback that runs ask(). The widgets themselves hold the
 * choices between runs, and ask() reads them through options() once accept() has let the dialog
 * close. An empty network, a dismissed prompt or a declined overwrite ends the save before the
 * writer is called.
 */
#include "editor/krackplot_dialog.h"

#include "editor/messages.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zelt {

TfmGetKrackPlotSaveOptions::TfmGetKrackPlotSaveOptions(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Select File Format"));
    setObjectName(QStringLiteral("fmGetKrackPlotSaveOptions"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Select file format"), this));

    RBtnPureKP = new QRadioButton(QStringLiteral("Native KrackPlot File Format"), this);
    RBtnExtendedKP = new QRadioButton(QStringLiteral("Extended KrackPlot File Format"), this);
    RBtnPureKP->setChecked(true);
    layout->addWidget(RBtnPureKP);
    layout->addWidget(RBtnExtendedKP);

    auto *grid = new QGridLayout;
    LblNumSep = new QLabel(QStringLiteral("Select Number separator"), this);
    CBoxSeparator = new QComboBox(this);
    CBoxSeparator->setEditable(true);
    CBoxSeparator->addItems({QStringLiteral("/"), QStringLiteral("\\"), QStringLiteral("|"), QStringLiteral("_")});
    // The line edit exists only because setEditable(true) came first; on a fixed list lineEdit()
    // is null.
    CBoxSeparator->lineEdit()->setMaxLength(1);
    CBoxSeparator->setEditText(QStringLiteral("/"));
    LblDecPlaces = new QLabel(QStringLiteral("Decimal Places"), this);
    CBoxDecPlaces = new QComboBox(this);
    for (int d = kKrackPlotMinDecimals; d <= kKrackPlotMaxDecimals; ++d)
        CBoxDecPlaces->addItem(QString::number(d));
    // The list is not editable, so this selects the existing entry "2" and does not add one.
    CBoxDecPlaces->setCurrentText(QStringLiteral("2"));
    grid->addWidget(LblNumSep, 0, 0);
    grid->addWidget(CBoxSeparator, 0, 1);
    grid->addWidget(LblDecPlaces, 1, 0);
    grid->addWidget(CBoxDecPlaces, 1, 1);
    layout->addLayout(grid);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &TfmGetKrackPlotSaveOptions::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TfmGetKrackPlotSaveOptions::reject);
    connect(RBtnPureKP, &QRadioButton::clicked, this, &TfmGetKrackPlotSaveOptions::RBtnPureKPClick);
    connect(RBtnExtendedKP, &QRadioButton::clicked, this, &TfmGetKrackPlotSaveOptions::RBtnExtendedKPClick);

    // The hint comes from the layout, so widgets have to be in place before the size is frozen.
    setFixedSize(sizeHint());
    // clicked is emitted for user clicks and not for setChecked, so the initial enabled state has
    // to be set here.
    enableExtendedControls();
}

KrackPlotSaveOptions TfmGetKrackPlotSaveOptions::options() const
{
    KrackPlotSaveOptions o;
    o.form = RBtnExtendedKP->isChecked() ? KrackPlotForm::Extended : KrackPlotForm::Native;
    const QString separator = CBoxSeparator->currentText();
    o.separator = separator.isEmpty() ? QChar(u'/') : separator.at(0);
    o.decimals = CBoxDecPlaces->currentText().toInt();
    return o;
}

std::optional<KrackPlotSaveOptions> TfmGetKrackPlotSaveOptions::ask()
{
    if (const QWidget *owner = parentWidget()) {
        // The parent may be a nested widget, so its top-level window is measured, in screen
        // coordinates as move() expects. With the frame's centre at (500, 400) and a 200 x 100
        // dialog, rect().center() is (99, 49) and the dialog goes to (401, 351).
        const QRect area = owner->window()->frameGeometry();
        move(area.center() - rect().center());
    }
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return options();
}

void TfmGetKrackPlotSaveOptions::accept()
{
    // The separator is checked for the extended form alone: in the native form its box is disabled
    // and the user could not correct it. Returning without QDialog::accept() keeps exec() in ask()
    // running.
    if (RBtnExtendedKP->isChecked() && !IsValidKrackPlotSeparator(CBoxSeparator->currentText())) {
        ShowWarning(kBadKrackPlotSeparatorText);
        CBoxSeparator->setFocus();
        return;
    }
    QDialog::accept();
}

void TfmGetKrackPlotSaveOptions::RBtnPureKPClick() { enableExtendedControls(); }

void TfmGetKrackPlotSaveOptions::RBtnExtendedKPClick() { enableExtendedControls(); }

void TfmGetKrackPlotSaveOptions::enableExtendedControls()
{
    const bool extended = RBtnExtendedKP->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(CBoxSeparator), static_cast<QWidget *>(CBoxDecPlaces),
                       static_cast<QWidget *>(LblNumSep), static_cast<QWidget *>(LblDecPlaces)})
        w->setEnabled(extended);
}

TfmGetKrackPlotSaveOptions *KrackPlotSaveOptionsForm(QWidget *mainWindow)
{
    // QPointer turns null when the parent deletes the dialog, so the next call builds a new one.
    // While a dialog exists, `mainWindow` is ignored.
    static QPointer<TfmGetKrackPlotSaveOptions> form;
    if (!form)
        form = new TfmGetKrackPlotSaveOptions(mainWindow);
    return form;
}

KrackPlotOptionsPrompt KrackPlotDialogPrompt(TfmGetKrackPlotSaveOptions *dialog)
{
    // The callback may outlive the dialog; it then answers nullopt, which the save treats as a
    // cancel.
    QPointer<TfmGetKrackPlotSaveOptions> guarded(dialog);
    return [guarded]() -> std::optional<KrackPlotSaveOptions> {
        if (!guarded)
            return std::nullopt;
        return guarded->ask();
    };
}

SaveResult SaveKrackPlotFile(const GrafWithPtr &g, const QString &fileName, const KrackPlotOptionsPrompt &prompt,
                             bool askOverwrite)
{
    if (g.count() == 0) {
        ShowWarning(kKrackPlotTrivialText);
        return SaveResult::Cancelled;
    }
    // A prompt that holds no callable counts as a cancel too.
    const std::optional<KrackPlotSaveOptions> options = prompt ? prompt() : std::nullopt;
    if (!options)
        return SaveResult::Cancelled;
    // The dialog checks its own separator, but another prompt may not. With a bad one the
    // overwrite question is skipped and WriteKrackPlotFile decides the result and the messages.
    const bool refusedSeparator =
        options->form == KrackPlotForm::Extended && !IsValidKrackPlotSeparator(QString(options->separator));
    if (!refusedSeparator && askOverwrite && QFileInfo::exists(fileName) &&
        AskConfirmation(QString(), KrackPlotOverwriteQuestion(fileName)) != kAnswerYes)
        return SaveResult::Cancelled;
    return ShowStatus(WriteKrackPlotFile(g, fileName, *options));
}

} // namespace zelt
