// The ballots dialog "ELECTION" and the points dialog "BORDA" of the elections window.

#include "topics/windows/vot_win.h"

#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>

namespace kest {

namespace {

constexpr int LettersChars = 20;
constexpr int PointsChars = 10;
constexpr int FirstPlaceStatic = 281;

} // namespace

TVotDlg::TVotDlg(TVotWin &window) : TDlg(&window, QStringLiteral("ELECTION")), window_(window)
{
    setWindowTitle(QStringLiteral("бюллетени"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    auto *grid = new QGridLayout;
    body()->insertLayout(0, grid);
    addStatic(grid, 0, 33, QStringLiteral("голоса :"));
    addEdit(grid, 1, VotDlgId::Amount, QStringLiteral("1"), AmountTextChars);
    addStatic(grid, 2, VotDlgId::CountLabel, QString());
    orders_ = new QComboBox(this);
    registerControl(VotDlgId::Orders, orders_);
    grid->addWidget(orders_, 3, 0, 1, 2);
    addEdit(grid, 4, VotDlgId::Letters, QString(), LettersChars);
    candidates_ = new QComboBox(this);
    registerControl(VotDlgId::Candidates, candidates_);
    grid->addWidget(candidates_, 5, 0, 1, 2);
    addCheck(VotDlgId::Search, QStringLiteral("мн-во побед"));
    const std::pair<int, const char *> buttons[] = {
        {VotDlgId::NewNames, "новые имена"}, {VotDlgId::Add, "добавл. голоса"}, {VotDlgId::Undo, "отмена"},
        {VotDlgId::Clear, "очистить"},       {VotDlgId::Random, "случайн."},     {VotDlgId::Drop, "падение канд."},
        {VotDlgId::Restore, "восстановить"}, {VotDlgId::Help, "справка"}};
    // One handler serves the whole row of buttons. It copies the id, because the loop variable is
    // gone by the time a button is clicked.
    for (const auto &[id, text] : buttons) {
        auto *button = new QPushButton(QString::fromUtf8(text), this);
        // An auto-default button would take the Enter key pressed in one of the edit fields.
        button->setAutoDefault(false);
        registerControl(id, button);
        body()->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, id = id] {
            switch (id) {
            case VotDlgId::NewNames: CmNewNames(); break;
            case VotDlgId::Add: CmAdd(); break;
            case VotDlgId::Undo: CmUndo(); break;
            case VotDlgId::Clear: CmClear(); break;
            case VotDlgId::Random: CmRandom(); break;
            case VotDlgId::Drop: CmDrop(); break;
            case VotDlgId::Restore: CmRestore(); break;
            // Help is the one id without a case of its own. Index 2 is the third help name set in
            // ElectionNames.
            default: window_.ShowHelp(window_.helpNames[2], {}); break;
            }
        });
    }
    connect(orders_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!filling_)
            AgendaChosen(index);
    });
    setChecked(VotDlgId::Search, true);
}

// Clearing and refilling the combo box emits currentIndexChanged. filling_ keeps those signals
// from AgendaChosen, which would otherwise set agendas nobody picked and rewrite the report for
// each. The letters field and the count label are left to UpdateLabels.
void TVotDlg::FillLists(bool keepAgenda)
{
    const BallotLists lists = FillBallotLists(window_.model, keepAgenda);
    filling_ = true;
    orders_->clear();
    orders_->addItems(lists.orders);
    orders_->setCurrentIndex(lists.agenda);
    candidates_->clear();
    candidates_->addItems(lists.letters);
    candidates_->setCurrentIndex(0);
    filling_ = false;
    refreshButtons();
}

// Replaces whatever was typed in the letters field with the model's own letters. The count label
// depends on the selected order, so the lists have to be filled before this is called.
void TVotDlg::UpdateLabels()
{
    QString letters;
    for (int c = 0; c < window_.model.n; ++c)
        letters += window_.model.Letter(c);
    setControlText(VotDlgId::Letters, letters);
    setControlText(VotDlgId::CountLabel, BallotCountLabel(window_.model, orders_->currentIndex()));
    refreshButtons();
}

// Undo needs a recorded entry, Drop needs more than MinCandidates candidates, and Restore needs a
// dropped one.
void TVotDlg::refreshButtons()
{
    const auto enable = [this](int id, bool on) {
        if (QWidget *w = control(id))
            w->setEnabled(on);
    };
    enable(VotDlgId::Undo, !undo_.Empty());
    enable(VotDlgId::Drop, window_.model.n > MinCandidates);
    enable(VotDlgId::Restore, window_.model.dropped);
}

void TVotDlg::AgendaChosen(int index)
{
    // A combo box reports -1 when nothing is selected.
    if (index < 0)
        return;
    window_.model.SetAgenda(index);
    // An agenda changes the report but not the digraph, so the picture is not rebuilt here.
    window_.WriteReport();
    UpdateLabels();
}

void TVotDlg::CmAdd()
{
    // The undo list itself makes the change to the model, which is how CmUndo can later take it
    // back. A nonzero code is shown and nothing is refreshed.
    if (const int code = undo_.Add(window_.model, orders_->currentIndex(), controlText(VotDlgId::Amount))) {
        window_.ShowError(code);
        return;
    }
    window_.ElectorateChanged();
}

void TVotDlg::CmUndo()
{
    if (const int code = undo_.Undo(window_.model)) {
        window_.ShowError(code);
        return;
    }
    window_.ElectorateChanged();
}

void TVotDlg::CmNewNames()
{
    std::vector<int32_t> letters;
    if (const int code = ParseCandidateNames(controlText(VotDlgId::Letters), letters)) {
        window_.ShowError(code);
        return;
    }
    // Only a different number of candidates brings up the save question; the same number is
    // renamed without asking. It comes before the model is touched, so a refusal leaves everything
    // as it was.
    if (int(letters.size()) != window_.model.n && !window_.QuerySaveChanges())
        return;
    window_.model.SetCandidateNames(letters);
    window_.model.dataChanged = true;
    // Undo entries do not outlive a change of the candidates; CmDrop and CmRestore clear them too.
    undo_.Clear();
    // The lists come before ElectorateChanged, which ends in UpdateLabels and reads the selected
    // order from them.
    FillLists(false);
    window_.ElectorateChanged();
}

void TVotDlg::CmClear()
{
    if (!window_.AskSaveChanges())
        return;
    window_.model.ClearBallots();
    // The save question was already answered above, so the emptied electorate starts as
    // unmodified.
    window_.setModified(false);
    undo_.Clear();
    FillLists(false);
    window_.ElectorateChanged();
}

void TVotDlg::CmRandom()
{
    window_.RandomElectorate(isChecked(VotDlgId::Search));
    // RandomElectorate returns before its own refresh when the question is cancelled or the total
    // is bad; this call brings the labels up to date in those cases too.
    UpdateLabels();
}

void TVotDlg::CmDrop()
{
    // The list position is passed as the candidate's index, so the list must stay in the model's
    // candidate order.
    if (const int code = window_.model.DropCandidate(candidates_->currentIndex())) {
        window_.ShowError(code);
        return;
    }
    undo_.Clear();
    FillLists(false);
    window_.ElectorateChanged();
}

void TVotDlg::CmRestore()
{
    if (const int code = window_.model.RestoreCandidate()) {
        window_.ShowError(code);
        return;
    }
    // The candidate indices shift back, so the undo list and both lists start anew.
    undo_.Clear();
    FillLists(false);
    window_.ElectorateChanged();
}

// ---------------------------------------------------------------- TPtsDlg

TPtsDlg::TPtsDlg(TVotWin &window) : TDlg(&window, QStringLiteral("BORDA")), window_(window)
{
    setWindowTitle(QStringLiteral("очки Борда"));
    auto *grid = new QGridLayout;
    body()->insertLayout(0, grid);
    // A row is made for every possible place, and those from n on are disabled: with 3 candidates,
    // places 1 to 3 can be edited. Ids follow the place, so the third label is 281 + 2 = 283.
    for (int p = 0; p < MaxCandidates; ++p) {
        addStatic(grid, p, FirstPlaceStatic + p, QStringLiteral("%1 место").arg(p + 1));
        addEdit(grid, p, FirstEditId + p, QString::number(window.model.points[std::size_t(p)]), PointsChars);
        const bool used = p < window.model.n;
        control(FirstPlaceStatic + p)->setEnabled(used);
        control(FirstEditId + p)->setEnabled(used);
    }
    addOkCancel();
}

bool TPtsDlg::CanClose()
{
    std::array<QString, MaxCandidates> texts;
    for (int p = 0; p < MaxCandidates; ++p)
        texts[std::size_t(p)] = controlText(FirstEditId + p);
    // The points go straight into the model. Tallies are not recounted here; CmPoints does that
    // once the dialog has returned IdOk.
    if (const int code = ParsePlacePoints(texts, window_.model.n, window_.model.points)) {
        window_.ShowError(code);
        // After an error the fields show the model's points again, so the rejected text is lost,
        // and returning false keeps the dialog open.
        for (int p = 0; p < MaxCandidates; ++p)
            setControlText(FirstEditId + p, QString::number(window_.model.points[std::size_t(p)]));
        return false;
    }
    return true;
}

} // namespace kest
