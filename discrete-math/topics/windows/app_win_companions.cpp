// TAppWin: the methods and the companions of the apportionment window (divisor dialog and slider,
// divisor plot, priority list, electoral-power window); TDivDlg and TParamBar.

#include "topics/windows/app_win.h"

#include "framework/string_table.h"
#include "framework/text_helpers.h"
#include "framework/view_mapping.h"
#include "framework/windows/text_win.h"
#include "topics/windows/ban_win.h"
#include "topics/windows/div_win.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kest {

using namespace app;

namespace {

// The numeric ids become the object names of the edit, slider and buttons, and the shared click
// handler also branches on the button ids.
constexpr int DivisorEditId = 211;
constexpr int SliderId = 295;
constexpr int LeftBoundId = 804;
constexpr int RightBoundId = 805;
constexpr int CloseId = 2;
constexpr int TypedDivisorChars = 255;
// The two bound buttons read at most 30 characters of the edit, whereas Apply reads up to 255.
constexpr int BoundChars = 30;
constexpr int ListCaptionId = 170;   // "гор."

}  // namespace

// ---------------------------------------------------------------- the slider and its dialog

TParamBar::TParamBar(QWidget *parent) : QScrollBar(Qt::Horizontal, parent)
{
    setObjectName(QString::number(SliderId));
    setRange(0, SliderSteps);
    setPageStep(SliderPage);
    setSingleStep(1);
}

// Moving the bar emits valueChanged, which runs TDivDlg::SetPosition. With suppress set, that slot
// refreshes the edit but leaves d alone.
void TParamBar::SetQuietly(int p)
{
    // The earlier flag is put back instead of false, so a call made while suppression is already
    // on does not end it early.
    const bool kept = suppress;
    suppress = true;
    setRange(0, SliderSteps);
    setPageStep(SliderPage);
    setValue(p);
    suppress = kept;
}

TDivDlg::TDivDlg(TAppWin &owner)
    : QWidget(&owner, Qt::Tool), owner_(owner), edit_(new QLineEdit(this)), bar_(new TParamBar(this))
{
    setWindowTitle(QStringLiteral("делитель"));
    edit_->setObjectName(QString::number(DivisorEditId));
    edit_->setMaxLength(TypedDivisorChars);
    auto *column = new QVBoxLayout(this);
    column->addWidget(edit_);
    column->addWidget(bar_);
    auto *buttons = new QHBoxLayout;
    column->addLayout(buttons);
    const std::array<std::pair<int, const char *>, 3> labels{{{LeftBoundId, "лев.гр."}, {RightBoundId, "пр.гр."}, {CloseId, "закрыть"}}};
    for (const auto &[id, label] : labels) {
        auto *button = new QPushButton(QString::fromUtf8(label), this);
        button->setObjectName(QString::number(id));
        buttons->addWidget(button);
        // The id is copied into the lambda because the loop variable and the label array are gone
        // by the time a button is clicked.
        connect(button, &QPushButton::clicked, this, [this, id = id] {
            if (id == LeftBoundId)
                CmLeftBound();
            else if (id == RightBoundId)
                CmRightBound();
            else
                Close();
        });
    }
    connect(edit_, &QLineEdit::returnPressed, this, &TDivDlg::Apply);
    connect(bar_, &QScrollBar::valueChanged, this, &TDivDlg::SetPosition);
    // The bar still counts as initialising here, so setting up the slider cannot write d,
    // recompute or mark the document as modified. From the next line on, the user's moves take
    // effect.
    SyncSlider();
    bar_->initialising = false;
}

void TDivDlg::ShowDivisor()
{
    const int decimals = owner_.numberFormat.decimals;
    edit_->setText(FormatFixed(owner_.model.d, decimals + 2, decimals));
}

// Goes from the model to the widgets only. A slider has whole steps, so letting this move write
// back could replace an exact d with the nearest step's value.
void TDivDlg::SyncSlider()
{
    bar_->SetQuietly(SliderPosition(owner_.model));
    ShowDivisor();
}

// Runs for quiet moves as well as the user's. A user's move must store d before Recompute, which
// apportions at the current inputs; a quiet one only rewrites the edit.
void TDivDlg::SetPosition(int p)
{
    if (!bar_->suppress && !bar_->initialising) {
        owner_.model.d = DivisorAtPosition(owner_.model, p);
        owner_.Recompute();
        // Only the user's moves change the document; the window's own syncs do not.
        owner_.setModified(true);
    }
    ShowDivisor();
}

// Unparsable text and values below 1 are reported and leave the model unchanged.
void TDivDlg::Apply()
{
    long double a = 0;
    if (const int code = ParseReal(edit_->text().left(TypedDivisorChars), a)) {
        owner_.ShowError(code);
        return;
    }
    if (a < 1) {
        owner_.ShowError(FailureOutOfRange);
        return;
    }
    // A divisor outside the range widens it instead of being refused: with low 100 and high 200,
    // typing 250 makes both high and d 250. The range has to be stretched before the slider
    // position is computed from the model.
    AppModel &m = owner_.model;
    m.low = std::min(m.low, a);
    m.high = std::max(m.high, a);
    m.d = a;
    bar_->SetQuietly(SliderPosition(m));
    owner_.Recompute();
    owner_.setModified(true);
    ShowDivisor();
    activateWindow();
}

// The typed value becomes both low and d, so the slider belongs at 0. With a range of 100 to 200,
// typing 150 leaves 150 to 200 with d at 150. Unlike Apply, unusable input, such as a value above
// high, is ignored without a message.
void TDivDlg::CmLeftBound()
{
    long double a = 0;
    AppModel &m = owner_.model;
    if (ParseReal(edit_->text().left(BoundChars), a) != 0 || a < 1 || a + 1e-16L > m.high)
        return;
    m.low = a;
    m.d = a;
    bar_->SetQuietly(0);
    owner_.Recompute();
    owner_.setModified(true);
    ShowDivisor();
}

// Mirror of CmLeftBound: the value becomes high and d, and the slider goes to its last step. A
// value below low is ignored.
void TDivDlg::CmRightBound()
{
    long double a = 0;
    AppModel &m = owner_.model;
    if (ParseReal(edit_->text().left(BoundChars), a) != 0 || a < 1 || a < m.low + 1e-16L)
        return;
    m.high = a;
    m.d = a;
    bar_->SetQuietly(SliderSteps);
    owner_.Recompute();
    owner_.setModified(true);
    ShowDivisor();
}

// ---------------------------------------------------------------- TAppWin

TAppWin::TAppWin(const QString &caption) : TPreAppWin(caption) {}

// Destroy frees the companions; a window deleted without it still takes its top-level ones along.
TAppWin::~TAppWin()
{
    // After Destroy both pointers are null and these deletes do nothing. The divisor dialog needs
    // no delete here, being a child widget that Qt frees with this window.
    delete plot_;
    delete power_;
}

void TAppWin::SetupWindow()
{
    TPreAppWin::SetupWindow();
    // The list window is made once and kept hidden; CmPriorityList only fills and shows it.
    if (!list_) {
        const QString name = LoadString(ListCaptionId) + QStringLiteral(".txt");
        list_ = new TPreTextWin(this, name, name, QStringLiteral("dummy text"), textFontSlot);
        list_->hide();
    }
}

// Companions go before the base window. Each pointer is cleared after its delete, so RefreshPlot,
// HideDivisorViews and SyncDivisorDialog skip it and the destructor does not free it twice.
void TAppWin::Destroy()
{
    if (power_) {
        power_->hide();
        power_->Destroy();
        delete power_;
        power_ = nullptr;
    }
    delete dialog_;
    dialog_ = nullptr;
    if (plot_) {
        plot_->hide();
        plot_->Destroy();
        delete plot_;
        plot_ = nullptr;
    }
    delete list_;
    list_ = nullptr;
    ClearDistributions();
    TPreAppWin::Destroy();
}

bool TAppWin::executeCommand(int id)
{
    // Method ids are consecutive, so the offset is the method number: 683 selects method 3.
    if (id >= AppCmd::FirstMethod && id < AppCmd::FirstMethod + MethodCount) {
        SetMethod(id - AppCmd::FirstMethod);
        return true;
    }
    switch (id) {
    case AppCmd::DivisorDialog:
        ShowDivisorDialog();
        return true;
    case AppCmd::Observation:
        CmObservation();
        return true;
    case AppCmd::Priority:
        CmPriorityList();
        return true;
    case AppCmd::Electoral:
        CmElectoralPower();
        return true;
    default:
        return TPreAppWin::executeCommand(id);
    }
}

CommandState TAppWin::commandState(int id)
{
    if (id >= AppCmd::FirstMethod && id < AppCmd::FirstMethod + MethodCount)
        return {true, model.method == id - AppCmd::FirstMethod};
    switch (id) {
    case AppCmd::DivisorDialog:
    case AppCmd::Observation:
    case AppCmd::Priority:
        return {IsDivisorMethod(model.method), false};
    default:
        return TPreAppWin::commandState(id);
    }
}

void TAppWin::UpdateExtraMenuChecks()
{
    TPreAppWin::UpdateExtraMenuChecks();
    for (int m = 0; m < MethodCount; ++m)
        SetMenuCheck(AppCmd::FirstMethod + m, model.method == m);
}

void TAppWin::RefreshPlot()
{
    // A hidden plot is left out of date on purpose, since CmObservation refreshes it whenever it
    // is shown again.
    if (plot_ && !plot_->isHidden())
        plot_->Refresh();
}

void TAppWin::HideDivisorViews()
{
    if (dialog_)
        dialog_->hide();
    if (plot_)
        plot_->hide();
}

void TAppWin::SyncDivisorDialog()
{
    if (dialog_)
        dialog_->SyncSlider();
}

void TAppWin::SetMethod(int m)
{
    if (m == model.method || m < 0 || m >= MethodCount)
        return;
    const bool divisor = IsDivisorMethod(m);
    if (!divisor)
        HideDivisorViews();
    // The list was built for the previous method, so it is hidden instead of being left on screen
    // with old priorities.
    if (list_)
        list_->hide();
    model.method = m;
    Apportion(model);
    if (divisor)
        ShowDivisorDialog();
    // ShowDivisorDialog has already set the slider, but from the range before this fit, so the
    // dialog is synced once more. Plot and grid follow last and draw the final values.
    FitDivisorRange(model);
    SyncDivisorDialog();
    RefreshPlot();
    UpdateMenuChecks(false);
    Redraw();
}

void TAppWin::ShowDivisorDialog()
{
    // Closing the dialog only hides it, so one instance serves the window until Destroy.
    if (!dialog_)
        dialog_ = new TDivDlg(*this);
    dialog_->SyncSlider();
    dialog_->show();
    dialog_->raise();
}

void TAppWin::CmObservation()
{
    if (!IsDivisorMethod(model.method))
        return;
    if (!plot_) {
        plot_ = new TDivWin(this, model, LoadString(DivCaptionId));
        plot_->versionWord = versionWord;
        plot_->Create(false);
    }
    plot_->show();
    plot_->Refresh();
    plot_->raise();
}

void TAppWin::CmPriorityList()
{
    if (!list_ || !IsDivisorMethod(model.method))
        return;
    list_->setText(PriorityList(model));
    list_->setWindowTitle(PriorityCaption(model));
    list_->show();
    list_->raise();
}

void TAppWin::CmElectoralPower()
{
    // The largest state count accepted is MaxBlocks - 1. A larger one is refused before the power
    // window is created or refilled.
    if (model.n + 1 > MaxBlocks) {
        ShowError(FailureOutOfRange);
        return;
    }
    if (!power_) {
        power_ = new TPowWin(this, LoadString(ElectoralTitleId));
        power_->versionWord = versionWord;
        power_->loadSettings = false;
        power_->Create(false);
    }
    // The model is refilled on each command, also when the window already exists, so it follows
    // the current apportionment.
    FillElectoralModel(model, power_->model);
    power_->NewLayout();
    power_->show();
    power_->raise();
}

}  // namespace kest
