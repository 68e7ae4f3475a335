#pragma once
// The options dialogs of the critical-path and k-shortest-paths commands. Each is made once for the
// run and keeps the user's last choices; both are shown through RunDialog.

#include "procedures/critical_path.h"
#include "procedures/k_paths.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QSpinBox;

namespace zelt {

inline const QString kCrPathOptionsCaption = QStringLiteral("Critical Path Options");
inline const QString kKPathsOptionsCaption = QStringLiteral("K shortest paths Options");

// "Critical Path Options": the project's source and sink, its start date, the time unit and whether
// a Gantt chart is drawn. Starts with today, "День" and the chart ticked.
class TfmCrPathOptions : public QDialog {
    Q_OBJECT
public:
    explicit TfmCrPathOptions(QWidget *parent = nullptr);

    // Shows the network's source and sink, then the dialog; the choices for OK, nullopt for Cancel.
    std::optional<CriticalPathOptions> ask(const GrafWithPtr &g);
    // The choices shown now.
    CriticalPathOptions options() const;

    QLabel *LblSourceId = nullptr;
    QLabel *LblSinkId = nullptr;
    QLabel *LblSourceName = nullptr;
    QLabel *LblSinkName = nullptr;
    QDateEdit *DateStartPicker = nullptr;
    QComboBox *CBoxUnitKind = nullptr;
    QCheckBox *ChBoxShowGanttChart = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
};

// "K shortest paths Options": K (arrows only), the pass limit and the number of the walk to draw.
// Showing it clears the kept values, so Cancel leaves K, limit and number at 0.
class TGetKForm : public QDialog {
    Q_OBJECT
public:
    explicit TGetKForm(QWidget *parent = nullptr);

    // The dialog; the kept values for OK, nullopt for Cancel.
    std::optional<KPathsOptions> ask();
    // What OK kept (all 0 after a Cancel).
    const KPathsOptions &kept() const { return kept_; }

    void accept() override;
    void SEGetKShortChange();
    void CBShowPathClick();

    QSpinBox *SEGetKShort = nullptr;
    QSpinBox *SEGetNumIter = nullptr;
    QCheckBox *CBShowPath = nullptr;
    QSpinBox *SEShowPathN = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

private:
    KPathsOptions kept_{.k = 0, .passLimit = 0, .pathNumber = 0};
};

// The run's dialogs, made on first use as children of the frame.
TfmCrPathOptions &CrPathOptionsForm();
TGetKForm &GetKForm();

} // namespace zelt
