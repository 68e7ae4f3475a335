#pragma once
// "Select File Format": the KrackPlot save options. One instance lives for the whole run and keeps the
// user's last choices; the KrackPlot writer reaches it through a prompt callback.

#include "model/krackplot_file.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QRadioButton;

namespace zelt {

class TfmGetKrackPlotSaveOptions : public QDialog {
    Q_OBJECT
public:
    explicit TfmGetKrackPlotSaveOptions(QWidget *parent = nullptr);

    // The choices shown now (the separator box's first character; "/" when it is empty).
    KrackPlotSaveOptions options() const;

    // Shows the dialog modally, centred on its parent; nullopt unless OK was pressed.
    std::optional<KrackPlotSaveOptions> ask();

    // OK: refuses a separator that would make the file unreadable (warning, dialog stays open).
    void accept() override;

    QRadioButton *RBtnPureKP = nullptr;
    QRadioButton *RBtnExtendedKP = nullptr;
    QComboBox *CBoxSeparator = nullptr;
    QComboBox *CBoxDecPlaces = nullptr;
    QLabel *LblNumSep = nullptr;
    QLabel *LblDecPlaces = nullptr;

    void RBtnPureKPClick();
    void RBtnExtendedKPClick();

private:
    void enableExtendedControls();
};

// The run's one dialog, created on first use as a child of `mainWindow`.
TfmGetKrackPlotSaveOptions *KrackPlotSaveOptionsForm(QWidget *mainWindow);

// A prompt for SaveKrackPlotFile that asks through the dialog.
KrackPlotOptionsPrompt KrackPlotDialogPrompt(TfmGetKrackPlotSaveOptions *dialog);

// Save as KrackPlot: "Тривиальная сеть." for a network without points, then the prompt, then (when
// `askOverwrite` and the file exists) the overwrite question, then WriteKrackPlotFile, its messages shown.
SaveResult SaveKrackPlotFile(const GrafWithPtr &g, const QString &fileName, const KrackPlotOptionsPrompt &prompt,
                             bool askOverwrite = true);

} // namespace zelt
