#pragma once
// The apportionment window. TPreAppWin holds the model and shows it as a table whose names, populations,
// captions and house size are edited in place; it loads the built-in censuses, orders the rows, changes
// the state count, deletes rows, stores ".hor" files and writes the text and TeX tables and the recorded
// distributions. TAppWin adds the methods and the companions: the divisor dialog, the divisor plot, the
// priority list and the electoral-power window.

#include "framework/windows/tor_win.h"
#include "topics/apportionment/app_model.h"
#include "topics/apportionment/app_reports.h"
#include "topics/windows/table_win.h"

#include <QScrollBar>
#include <QWidget>

#include <vector>

class QLineEdit;

namespace kest {

class TDivWin;
class TPowWin;
class TPreTextWin;

namespace AppCmd {
inline constexpr int FirstCensus = 579;   // 579..601: 1790..2010
inline constexpr int LatestCensus = 601;
inline constexpr int FirstSpecial = 620;  // 620..623: 1970a, 1984a, 1984b, 1990a
inline constexpr int LastSpecial = 623;
inline constexpr int DivisorDialog = 670;
inline constexpr int StateCount = 671;
inline constexpr int Record = 672;
inline constexpr int Compare = 673;
inline constexpr int ClearRecords = 674;
inline constexpr int FirstMethod = 680;   // 680..689
inline constexpr int Observation = 690;
inline constexpr int ExportTeX = 738;
inline constexpr int ColumnWidth = 737;
inline constexpr int OrderPopulation = 740;
inline constexpr int OrderDivisor = 741;
inline constexpr int OrderName = 742;
inline constexpr int OrderCritical = 743;
inline constexpr int Ascending = 744;
inline constexpr int Priority = 745;
inline constexpr int Electoral = 746;
inline constexpr int Text = 747;
inline constexpr int Numbering = 748;
inline constexpr int DeleteRows = 749;
inline constexpr int MoveLeft = 322;
inline constexpr int MoveRight = 323;
inline constexpr int MoveDown = 324;
inline constexpr int MoveUp = 325;
inline constexpr int PicTeX = 70;
}  // namespace AppCmd

// The totals row as the grid's row argument of EditCell, and the caption row.
inline constexpr int HeaderRow = -1;
inline constexpr int TotalsEditRow = -2;

class TPreAppWin : public TTableWin {
    Q_OBJECT
public:
    explicit TPreAppWin(const QString &caption);
    ~TPreAppWin() override;

    // --- framework slots ---
    void SetupWindow() override;
    int LoadFile() override;
    bool SaveFile(QIODevice &out) override;
    void ClearDocument() override;
    void CmOpen() override;
    void ResetFieldWidth() override;
    void FontChanged(int slot) override;
    void ColorChanged(int notify) override;
    void UpdateExtraMenuChecks() override;
    bool executeCommand(int id) override;
    CommandState commandState(int id) override;
    void UpdateCaption(bool saving, const QString &suffix = {}) override;

    // --- companions (TAppWin) ---
    virtual void RefreshPlot() {}
    virtual void HideDivisorViews() {}
    // Puts the divisor dialog's slider and edit in line with d, low and high.
    virtual void SyncDivisorDialog() {}

    // --- commands ---
    // Census t (0..22 the year 1790 + 10 t, -1..-4 the special sets): proposed name "usaYYYY.hor", the
    // document unnamed and unmodified.
    void LoadCensusCommand(int t);
    void CmStateCount();
    void CmDeleteRows();
    void CmColumnWidth();
    void SetOrderColumn(int column);
    void ScrollTable(int id);
    void CmText();
    void CmTeX();
    void CmRecordDistribution();
    void CmDistributionList();
    void ClearDistributions();
    // Apportion at the current inputs, then plot and grid follow.
    void Recompute();

    // --- cell editing: a display row, HeaderRow or TotalsEditRow; a table column or -1 (the name) ---
    int EditCell(int row, int column) override;
    void CellClick(int row, int column, bool autoFeed);

    // --- the table ---
    void Redraw();
    void NewLayout();

    // TableGridSource
    int gridRows() const override { return model.n; }
    int gridColumns() const override { return app::Columns; }
    int gridDecimals(int column) const override;
    int gridFieldWidth() const override { return model.fieldWidth; }
    QString gridCaption(int column) const override;
    QString gridNameCaption() const override { return model.captions[app::NameCaption]; }
    QString gridName(int row) const override;
    bool gridColumnShown(int) const override { return true; }
    bool gridTotalShown(int column) const override { return column <= app::ColDivisor; }
    long double gridValue(int row, int column) const override;
    long double gridTotal(int column) const override;
    bool gridEditable(int column) const override { return column <= app::ColPopulation; }
    void gridCellPressed(int row, int column, bool rightButton) override { CellClick(row, column, rightButton); }
    QString gridCellText(long double value, int column) const override;
    // The totals row in the caption colour (item 7).
    QColor gridColour(GridColour which) const override;
    void gridHeaderPressed(int column, bool rightButton) override { CellClick(HeaderRow, column, rightButton); }
    void gridTotalPressed(int column, bool rightButton) override;

    AppModel model;
    std::vector<Distribution> distributions;
    int recordings = 0;

protected:
    virtual void BuildMenu();
    // After the populations or the state count changed: d = P/H and its range, recomputed, sorted.
    void ResetDivisorAndShow();
};

class TAppWin;

// TParamBar: the divisor slider (id 295). Positions set with the suppress flag on do not move d.
class TParamBar : public QScrollBar {
    Q_OBJECT
public:
    explicit TParamBar(QWidget *parent);
    // Moves to p without touching d.
    void SetQuietly(int p);
    bool suppress = false;
    bool initialising = true;
};

// TDivDlg: the modeless divisor dialog "SLIDER": edit 211, slider 295, buttons 804, 805 and 2.
class TDivDlg : public QWidget {
    Q_OBJECT
public:
    TDivDlg(TAppWin &owner);
    // Slider from d, low and high (suppressed), edit from d.
    void SyncSlider();
    // OK (Enter in the edit): the typed divisor.
    void Apply();
    void CmLeftBound();
    void CmRightBound();
    void Close() { hide(); }

    QLineEdit *edit() const { return edit_; }
    TParamBar *bar() const { return bar_; }

private:
    void SetPosition(int p);
    void ShowDivisor();
    TAppWin &owner_;
    QLineEdit *edit_;
    TParamBar *bar_;
};

class TAppWin : public TPreAppWin {
    Q_OBJECT
public:
    explicit TAppWin(const QString &caption);
    ~TAppWin() override;

    void SetupWindow() override;
    void Destroy() override;
    bool executeCommand(int id) override;
    CommandState commandState(int id) override;
    void UpdateExtraMenuChecks() override;

    void RefreshPlot() override;
    void HideDivisorViews() override;
    void SyncDivisorDialog() override;

    void SetMethod(int m);
    void ShowDivisorDialog();
    // 690: the divisor plot, created on first use.
    void CmObservation();
    void CmPriorityList();
    void CmElectoralPower();

    TDivDlg *divisorDialog() const { return dialog_; }
    TDivWin *divisorPlot() const { return plot_; }
    TPreTextWin *listWindow() const { return list_; }
    TPowWin *powerWindow() const { return power_; }

private:
    TDivDlg *dialog_ = nullptr;
    TDivWin *plot_ = nullptr;
    TPreTextWin *list_ = nullptr;
    TPowWin *power_ = nullptr;
};

}  // namespace kest
