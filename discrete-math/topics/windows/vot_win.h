#pragma once
// The elections window: a graph window whose picture is the majority digraph of an electorate, with the
// report in its text window, the menu "VOTMENU", the ballots dialog "ELECTION" (a tool window kept on
// top that hides instead of closing), the points dialog "BORDA" (modal) and the ".vot" file.

#include "graph/windows/gra_win.h"
#include "topics/elections/ballot_dialog.h"
#include "topics/elections/elections_model.h"

class QComboBox;

namespace kest {

class TVotWin;

namespace VotCmd {
inline constexpr int Plurality = 771;
inline constexpr int Runoff = 777;
inline constexpr int Points = 772;
inline constexpr int PointsDialog = 775;
inline constexpr int Condorcet = 770;
inline constexpr int Graph = 778;
inline constexpr int SaveGraph = 773;
} // namespace VotCmd

// Control ids of "ELECTION".
namespace VotDlgId {
inline constexpr int Amount = 211;
inline constexpr int Letters = 212;
inline constexpr int CountLabel = 281;
inline constexpr int Search = 271;
inline constexpr int Orders = 296;
inline constexpr int Candidates = 297;
inline constexpr int NewNames = 742;
inline constexpr int Add = 91;
inline constexpr int Undo = 98;
inline constexpr int Clear = 356;
inline constexpr int Random = 753;
inline constexpr int Drop = 52;
inline constexpr int Restore = 730;
inline constexpr int Help = 332;
} // namespace VotDlgId

// The ballots dialog.
class TVotDlg : public TDlg {
    Q_OBJECT
public:
    TVotDlg(TVotWin &window);

    // Both lists anew; keepAgenda selects the model's agenda (after a load), else a random one.
    void FillLists(bool keepAgenda);
    void UpdateLabels();
    void CmAdd();
    void CmUndo();
    void CmNewNames();
    void CmClear();
    void CmRandom();
    void CmDrop();
    void CmRestore();
    void AgendaChosen(int index);
    BallotUndoList &undoList() { return undo_; }
    QComboBox *orders() const { return orders_; }
    QComboBox *candidates() const { return candidates_; }

private:
    void refreshButtons();
    TVotWin &window_;
    BallotUndoList undo_;
    QComboBox *orders_;
    QComboBox *candidates_;
    bool filling_ = false;
};

// The points dialog: places 1..n of the window's points.
class TPtsDlg : public TDlg {
    Q_OBJECT
public:
    TPtsDlg(TVotWin &window);
    bool CanClose() override;

private:
    TVotWin &window_;
};

class TVotWin : public TGraWin {
    Q_OBJECT
public:
    explicit TVotWin(const QString &caption);
    ~TVotWin() override;

    ElectionsModel model;

    const PlotMenuResource &WindowMenu() const override;
    void SetupWindow() override;
    void Destroy() override;
    void UpdateExtraMenuChecks() override;
    // Changed ballots count as a modified document.
    bool QuerySaveChanges() override;
    // Exit hides the ballots dialog and the report with the window.
    bool CmExit() override;
    int SaveTopicFile(QIODevice &out) override;
    int LoadTopicFile() override;
    bool KeepsTopicFormat() const override { return ownFormat_; }

    // After every change of the electorate: the report, the digraph and the whole picture.
    void ElectorateChanged();
    // The report into the text window.
    void WriteReport();
    // The digraph of the current tallies (vertices, letters and arcs only).
    void RebuildDigraph();
    // 773: the digraph as a ".gra" file; the elections file stays as it was.
    void CmSaveGraph();
    void CmPoints();
    void CmSection(int id);
    // 753's total question and the search; 0 or the code shown.
    int RandomElectorate(bool search);

    TVotDlg *ballotDialog() const { return dialog_; }

private:
    void registerElectionCommands();
    TVotDlg *dialog_ = nullptr;
    bool ownFormat_ = true;
    bool loaded_ = false;
};

const PlotMenuResource &VotingMenu();

} // namespace kest
