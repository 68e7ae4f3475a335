#pragma once
// TBanWin: the voting-power window. It holds a weighted voting model, shows it as a table whose names and
// weights are edited in place, runs the exact and sampled power counts, stores ".bnz" files and owns the
// coalition sheet TPwrWin. TPowWin is the same window with the electoral-power menu, filled by the
// apportionment window.

#include "framework/windows/tor_win.h"
#include "topics/power_indices.h"
#include "topics/voting_file.h"
#include "topics/voting_model.h"
#include "topics/voting_reports.h"
#include "topics/windows/table_win.h"

#include <functional>
#include <vector>

class QMenu;

namespace kest {

class TPwrWin;

namespace VotingCmd {
inline constexpr int ExportTeX = 738;
inline constexpr int SortByWeight = 740;
inline constexpr int SortByName = 742;
inline constexpr int Ascending = 744;
inline constexpr int Text = 747;
inline constexpr int Numbering = 748;
inline constexpr int DeleteRows = 749;
inline constexpr int NewRandom = 753;
inline constexpr int Exact = 754;
inline constexpr int MonteCarlo = 755;
inline constexpr int Banzhaf = 756;
inline constexpr int Shapley = 757;
inline constexpr int Opposition = 758;
inline constexpr int BasisLargest = 759;
inline constexpr int BasisSmallest = 760;
inline constexpr int Quota = 761;
inline constexpr int Sheet = 768;
inline constexpr int BlockCount = 671;
inline constexpr int WeightRange = 718;
inline constexpr int FieldWidth = 737;
}  // namespace VotingCmd

// "конфликтующие блоки": two lists 295 and 296 of the block names; "конфликт" (1) or "без конфликта" (2).
class TFeudDlg : public TDlg {
    Q_OBJECT
public:
    TFeudDlg(QWidget *parent, const QStringList &names, BlockPair current, DialogPosition *position);
    BlockPair chosen() const;
    void choose(int first, int second);
};

class TBanWin : public TTableWin {
    Q_OBJECT
public:
    explicit TBanWin(const QString &caption, QWidget *owner = nullptr);
    ~TBanWin() override;

    // --- framework slots ---
    void SetupWindow() override;
    void Destroy() override;
    int LoadFile() override;
    bool SaveFile(QIODevice &out) override;
    void ClearDocument() override;
    void FontChanged(int slot) override;
    void ColorChanged(int notify) override;
    void UpdateExtraMenuChecks() override;
    bool executeCommand(int id) override;
    CommandState commandState(int id) override;
    void UpdateCaption(bool saving, const QString &suffix = {}) override;

    // --- commands ---
    void CmNewRandom();
    void CmWeightRange();
    void CmBlockCount();
    void CmQuota();
    void CmDeleteRows();
    void CmFieldWidth();
    void CmSort(int column);
    void CmIndexKind(PowerIndexKind kind);
    void CmBasis(bool largest);
    void CmOpposition();
    void CmCompute(bool exact);
    void CmSheet();
    void CmText();
    void CmTeX();

    // --- cell editing ---
    // Edits the name (-1) or weight (0) of a display row: 0 or a failure code.
    int EditCell(int row, int column) override;
    void CellClick(int row, int column, bool autoFeed);

    // --- the table ---
    void Redraw();
    void NewLayout();

    // TableGridSource
    int gridRows() const override { return model.blockCount; }
    int gridColumns() const override { return TableColumns; }
    int gridDecimals(int column) const override;
    int gridFieldWidth() const override { return model.fieldWidth; }
    QString gridCaption(int column) const override;
    QString gridNameCaption() const override { return captions.name; }
    QString gridName(int row) const override;
    bool gridColumnShown(int column) const override;
    bool gridTotalShown(int column) const override;
    long double gridValue(int row, int column) const override;
    long double gridTotal(int column) const override;
    bool gridEditable(int column) const override { return column <= ColWeight; }
    void gridCellPressed(int row, int column, bool rightButton) override { CellClick(row, column, rightButton); }

    TPwrWin *sheet() const { return sheet_; }

    VotingModel model;
    TableCaptions captions = DefaultTableCaptions();
    SheetColours sheetColours{34, 0, 4, 5};
    DialogPosition feudPosition;
    // Replaces the key poll of long runs (tests stop after so many questions).
    std::function<bool()> stopOverride;

protected:
    // The menu of this kind of window; TPowWin has its own.
    virtual void BuildMenu();
    bool hasSheet_ = true;

private:
    PowerRunControl runControl();
    void invalidateResults();
    void hideSheet();
    // Writes text as a TeX file chosen in the save dialog (12 when it cannot be written).
    void SaveTeX(const QString &text);

    TPwrWin *sheet_ = nullptr;
};

// The electoral-power window of the apportionment topic: a TBanWin with the menu "POWMENU" that keeps no
// settings file of its own.
class TPowWin : public TBanWin {
    Q_OBJECT
public:
    TPowWin(QWidget *owner, const QString &caption);

protected:
    void BuildMenu() override;
};

// Moves the lines of the given commands out of a menu into a submenu that takes the place of the first;
// the submenu, or nullptr when the first command is not a line of the menu.
QMenu *GroupIntoSubmenu(TFileMsgWin &window, QMenu *menu, const QString &title, const std::vector<int> &ids);

// Saves text under a name from the TeX save dialog: "TeX файл сохранен" or failure 12; nothing on cancel.
void SaveTeXFile(TTORWin &window, const QString &text);

}  // namespace kest
