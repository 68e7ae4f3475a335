/*
 * Builds and runs two modal option dialogs, one for the critical path and one for the k shortest
 * paths. Each constructor lays out its controls with the shared helpers, and ask() refreshes what
 * depends on the call, runs the dialog and turns the controls into an options value, or nullopt if
 * it was not accepted. The accessors at the end keep one instance of each, so choices carry over
 * from one call to the next.
 */
#include "editor/path_options_dialogs.h"

#include "editor/dialog_runner.h"
#include "editor/zelt_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zelt {

namespace {

QLabel *namedLabel(QWidget &owner, const QString &name)
{
    auto *label = new QLabel(&owner);
    label->setObjectName(name);
    return label;
}

// The range is set before the value because setValue clamps to the range in force, which for a new
// QSpinBox is 0 to 99.
QSpinBox *spinBox(QWidget &owner, const QString &name, int min, int max, int step, int value)
{
    auto *box = new QSpinBox(&owner);
    box->setObjectName(name);
    box->setRange(min, max);
    box->setSingleStep(step);
    box->setValue(value);
    return box;
}

// OK (the default) and Cancel at the end of the dialog's layout.
std::pair<QPushButton *, QPushButton *> addOkCancel(QDialog &dialog, QVBoxLayout &layout)
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    row->addWidget(ok);
    row->addWidget(cancel);
    layout.addLayout(row);
    // accept is virtual, so for TGetKForm this click reaches its override, which stores the
    // choices before the dialog closes.
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    return {ok, cancel};
}

} // namespace

TfmCrPathOptions::TfmCrPathOptions(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmCrPathOptions"));
    setWindowTitle(kCrPathOptionsCaption);
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Source:"), this), 0, 0);
    LblSourceId = namedLabel(*this, QStringLiteral("LblSourceId"));
    LblSourceName = namedLabel(*this, QStringLiteral("LblSourceName"));
    grid->addWidget(LblSourceId, 0, 1);
    grid->addWidget(LblSourceName, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Sink:"), this), 1, 0);
    LblSinkId = namedLabel(*this, QStringLiteral("LblSinkId"));
    LblSinkName = namedLabel(*this, QStringLiteral("LblSinkName"));
    grid->addWidget(LblSinkId, 1, 1);
    grid->addWidget(LblSinkName, 1, 2);

    grid->addWidget(new QLabel(QStringLiteral("Start Date:"), this), 2, 0);
    // Today's date is filled in at construction only; a later ask() on the same form shows the
    // date last chosen.
    DateStartPicker = new QDateEdit(QDate::currentDate(), this);
    DateStartPicker->setObjectName(QStringLiteral("DateStartPicker"));
    DateStartPicker->setCalendarPopup(true);
    grid->addWidget(DateStartPicker, 2, 1, 1, 2);

    grid->addWidget(new QLabel(QStringLiteral("Unit:"), this), 3, 0);
    CBoxUnitKind = new QComboBox(this);
    CBoxUnitKind->setObjectName(QStringLiteral("CBoxUnitKind"));
    for (const QString &unit : TimeUnitNames)
        CBoxUnitKind->addItem(unit);
    CBoxUnitKind->setCurrentIndex(0);
    grid->addWidget(CBoxUnitKind, 3, 1, 1, 2);

    ChBoxShowGanttChart = new QCheckBox(QStringLiteral("Show Gantt Chart"), this);
    ChBoxShowGanttChart->setObjectName(QStringLiteral("ChBoxShowGanttChart"));
    ChBoxShowGanttChart->setChecked(true);
    grid->addWidget(ChBoxShowGanttChart, 4, 0, 1, 3);
    layout->addLayout(grid);
    std::tie(OKBtn, CancelBtn) = addOkCancel(*this, *layout);
}

CriticalPathOptions TfmCrPathOptions::options() const
{
    // A combo box with nothing selected reports index -1, which becomes 0, the first unit.
    return CriticalPathOptions{.startDate = DateStartPicker->date(),
                               .unitIndex = std::max(0, CBoxUnitKind->currentIndex()),
                               .ganttChart = ChBoxShowGanttChart->isChecked()};
}

std::optional<CriticalPathOptions> TfmCrPathOptions::ask(const GrafWithPtr &g)
{
    // The form outlives a single call and may be asked about another network next time, so the
    // labels are rewritten on each call. A source or sink that is not a point shows its number
    // with a blank name, and the isPoint test keeps such a number from indexing the points.
    LblSourceId->setText(QString::number(g.source));
    LblSinkId->setText(QString::number(g.sink));
    LblSourceName->setText(g.isPoint(g.source) ? g.points[g.source].name : QString());
    LblSinkName->setText(g.isPoint(g.sink) ? g.points[g.sink].name : QString());
    if (RunDialog(*this) != QDialog::Accepted)
        return std::nullopt;
    return options();
}

TGetKForm::TGetKForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("GetKForm"));
    setWindowTitle(kKPathsOptionsCaption);
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    SEGetKShort = spinBox(*this, QStringLiteral("SEGetKShort"), 1, kMaxK, 1, 1);
    // K changes by the arrows only.
    if (auto *edit = SEGetKShort->findChild<QLineEdit *>())
        edit->setReadOnly(true);
    SEGetNumIter = spinBox(*this, QStringLiteral("SEGetNumIter"), kMinPassLimit, kMaxPassLimit, 50, kMinPassLimit);
    CBShowPath = new QCheckBox(QStringLiteral("Show Shortest Path"), this);
    CBShowPath->setObjectName(QStringLiteral("CBShowPath"));
    CBShowPath->setChecked(true);
    SEShowPathN = spinBox(*this, QStringLiteral("SEShowPathN"), 1, kMaxK, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Value of K: "), this), 0, 0);
    grid->addWidget(SEGetKShort, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Max Number of Iterations:"), this), 1, 0);
    grid->addWidget(SEGetNumIter, 1, 1);
    grid->addWidget(CBShowPath, 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("Number:"), this), 3, 0);
    grid->addWidget(SEShowPathN, 3, 1);
    layout->addLayout(grid);
    std::tie(OKBtn, CancelBtn) = addOkCancel(*this, *layout);
    connect(SEGetKShort, &QSpinBox::valueChanged, this, &TGetKForm::SEGetKShortChange);
    // clicked fires for the user's clicks but not for setChecked, so code that ticks the box
    // itself must also call CBShowPathClick. At the start the box is ticked and the number box
    // enabled, so the two agree.
    connect(CBShowPath, &QCheckBox::clicked, this, &TGetKForm::CBShowPathClick);
}

// Keeps the number of the walk to draw within K. With number 4, lowering K from 5 to 3 sets both
// the number and its maximum to 3; raising K again lifts the maximum but leaves the number at 3.
void TGetKForm::SEGetKShortChange()
{
    const int k = SEGetKShort->value();
    if (SEShowPathN->value() > k)
        SEShowPathN->setValue(k);
    SEShowPathN->setMaximum(k);
}

void TGetKForm::CBShowPathClick() { SEShowPathN->setEnabled(CBShowPath->isChecked()); }

// Copies the controls into kept_ before the base class ends the dialog, so ask() finds them there.
// A path number of 0 stands for no walk to draw: K 3 and number 2 with the box unticked are kept
// as 3 and 0.
void TGetKForm::accept()
{
    kept_ = KPathsOptions{.k = SEGetKShort->value(),
                          .passLimit = SEGetNumIter->value(),
                          .pathNumber = CBShowPath->isChecked() ? SEShowPathN->value() : 0};
    QDialog::accept();
}

std::optional<KPathsOptions> TGetKForm::ask()
{
    kept_ = KPathsOptions{.k = 0, .passLimit = 0, .pathNumber = 0};
    // The constructor allows numbers up to kMaxK and K's change signal has not fired yet on first
    // use, so the limit is matched to K here.
    SEShowPathN->setMaximum(SEGetKShort->value());
    if (RunDialog(*this) != QDialog::Accepted)
        return std::nullopt;
    return kept_;
}

// The form is a child of the frame and is deleted with it. QPointer then turns null, and the next
// call makes a new form instead of returning a dangling reference.
TfmCrPathOptions &CrPathOptionsForm()
{
    static QPointer<TfmCrPathOptions> form;
    if (!form)
        form = new TfmCrPathOptions(TZeltForm::instance());
    return *form;
}

// Kept through a QPointer in the same way as the form above.
TGetKForm &GetKForm()
{
    static QPointer<TGetKForm> form;
    if (!form)
        form = new TGetKForm(TZeltForm::instance());
    return *form;
}

} // namespace zelt
