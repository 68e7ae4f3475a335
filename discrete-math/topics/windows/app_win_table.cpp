// TPreAppWin: the table as the grid shows it, cell editing with auto-feed, the text and TeX outputs,
// the recorded distributions and printing.

#include "topics/windows/app_win.h"

#include "framework/string_table.h"
#include "framework/text_helpers.h"
#include "framework/view_mapping.h"
#include "framework/windows/text_win.h"
#include "topics/windows/ban_win.h"


namespace kest {

using namespace app;

namespace {

constexpr int TableTextCaptionId = 334;
constexpr int RecordPromptId = 329;
constexpr int EditBufferChars = 250;

}  // namespace

// ---------------------------------------------------------------- grid source

int TPreAppWin::gridDecimals(int column) const
{
    // Clamping lets the name column, -1, use the entry of column 0 instead of indexing before the
    // array.
    return model.decimals[std::size_t(std::clamp(column, 0, Columns - 1))];
}

QString TPreAppWin::gridCaption(int column) const
{
    return model.captions[std::size_t(std::clamp(column, 0, Columns - 1))];
}

QString TPreAppWin::gridName(int row) const
{
    // Sorting permutes model.order only as far as the grid is concerned: a display row is looked
    // up there to find the state. The number comes from the display row, so row 4 shows 05
    // whichever state stands there.
    QString name = model.names[std::size_t(model.order[std::size_t(std::clamp(row, 0, MaxStates - 1))])];
    if (model.numbering)
        name = StrPadLeft(2, QString::number(row + 1), QLatin1Char('0')) + QStringLiteral(". ") + name;
    return name;
}

long double TPreAppWin::gridValue(int row, int column) const
{
    // Row and column are not clamped here, so both must be valid table positions.
    return model.table[std::size_t(model.order[std::size_t(row)])][std::size_t(column)];
}

long double TPreAppWin::gridTotal(int column) const
{
    // The totals sit in a fixed table row of their own and are not looked up through model.order.
    return model.table[app::TotalsRow][std::size_t(column)];
}

QString TPreAppWin::gridCellText(long double value, int column) const
{
    // Values above BigValue stand for infinity and are shown as a text instead of digits.
    if (value > BigValue)
        return LoadString(InfiniteTextId);
    return FormatFixed(value, model.fieldWidth, gridDecimals(column));
}

QColor TPreAppWin::gridColour(GridColour which) const
{
    return TTableWin::gridColour(which == GridColour::Total ? GridColour::Caption : which);
}

void TPreAppWin::gridTotalPressed(int column, bool rightButton)
{
    CellClick(TotalsEditRow, column, rightButton);
}

// ---------------------------------------------------------------- cell editing

void TPreAppWin::CellClick(int row, int column, bool feed)
{
    // In the totals row only the standard quota column opens an editor, and it edits the house
    // size. Elsewhere the name, -1, and the columns up to the population qualify, captions
    // included.
    const bool allowed = row == TotalsEditRow ? column == ColStandardQuota : column <= ColPopulation;
    if (!allowed)
        return;
    // Feeding is turned off in the column the table is sorted by, because re-sorting after an
    // entry could move the rows being stepped through.
    autoFeed_ = feed && column != model.orderColumn;
    if (const int code = EditCell(row, column))
        ShowError(code);
    UpdateCaption(false);
}

// Returns 0 or a failure code, which CellClick reports. A row outside the table is ignored and
// gives 0.
int TPreAppWin::EditCell(int row, int column)
{
    if (editing())
        return FailureCannotEdit;
    const bool header = row == HeaderRow;
    const bool totals = row == TotalsEditRow;
    if (!header && !totals && (row < 0 || row >= model.n))
        return 0;
    // From here on s is the state behind the display row, so the edit reaches the right state in
    // any sort order.
    const int s = header || totals ? -1 : model.order[std::size_t(row)];
    const bool isText = header || column < 0;
    QString copy;
    if (header)
        copy = model.captions[std::size_t(column < 0 ? NameCaption : column)];
    else if (totals)
        copy = FormatFixed(model.house(), 2, 0);
    else if (column < 0)
        copy = model.names[std::size_t(s)];
    else
        copy = FormatFixed(model.population(s), model.decimals[ColPopulation] + 2, model.decimals[ColPopulation]);
    QString text = copy;

    const int y = header ? grid()->HeaderTop() : totals ? grid()->TotalsTop() : grid()->CellCorner(row, 0).y();
    int code = 0;
    bool changed = false;
    if (RunCellEditor(y, column, text, EditBufferChars)) {
        // An emptied field falls back to the old content, so a name cannot be blanked this way.
        if (text.isEmpty())
            text = copy;
        if (header) {
            model.captions[std::size_t(column < 0 ? NameCaption : column)] = text.left(MaxCaptionChars);
        } else if (column < 0) {
            model.names[std::size_t(s)] = text.left(MaxNameChars);
            if (model.orderColumn == OrderByName && !autoFeed_)
                SortStates(model);
        } else {
            // Accepted numbers run from 1 to MaxTypedValue. Typing 0.5 gives FailureNotPositive,
            // and on any failure the old value stays in the model.
            long double v = 0;
            code = ParseReal(text, v);
            if (code == 0 && v < 1)
                code = FailureNotPositive;
            else if (code == 0 && v > MaxTypedValue)
                code = FailureOutOfRange;
            if (code == 0) {
                if (totals)
                    model.setHouse(RoundToInt(v));
                else
                    model.table[std::size_t(s)][ColPopulation] = v;
                changed = true;
            }
        }
        // Feeding ends on an error and after a caption or the house size, which have no next row
        // to go to.
        if (code)
            autoFeed_ = false;
        else if (totals || header)
            autoFeed_ = false;
        else
            AdvanceEdit(row, column, model.n);
    } else {
        autoFeed_ = false;
    }
    // Only a new population or house size calls for a new apportionment. Sorting comes after it,
    // and waits while feeding is on so that the display rows keep their places.
    if (changed) {
        Apportion(model);
        if (model.orderColumn == ColPopulation && !autoFeed_)
            SortStates(model);
    }
    if (code == 0) {
        setModified(true);
        if (isText)
            NewLayout();
        RefreshPlot();
    }
    Redraw();
    return code;
}

// ---------------------------------------------------------------- outputs

void TPreAppWin::CmText()
{
    // CmDistributionList also writes to textWindow(), so each command sets both the text and the
    // caption.
    TPreTextWin *text = textWindow();
    if (!text)
        return;
    text->setText(AppTableText(model));
    text->setWindowTitle(LoadString(TableTextCaptionId));
    text->show();
    text->raise();
}

void TPreAppWin::CmTeX()
{
    SaveTeXFile(*this, AppTableTeX(model));
}

void TPreAppWin::CmRecordDistribution()
{
    QString name = ShortMethodName(model.method).left(MaxDistributionNameChars);
    // The caption shows the number this recording would get: after two recordings it ends in #3.
    // Cancelling the dialog leaves both the counter and the list as they were.
    const QString caption = LoadString(DistributionCaptionId) + QStringLiteral(" #") + QString::number(recordings + 1);
    TInpDlg dialog(this, caption, LoadString(RecordPromptId), &name, MaxDistributionNameChars + 1);
    if (dialog.execute() != IdOk)
        return;
    distributions.push_back(RecordDistribution(model, name));
    ++recordings;
    refreshCommandStates();
}

void TPreAppWin::CmDistributionList()
{
    TPreTextWin *text = textWindow();
    // With nothing recorded the text window keeps its present content.
    if (!text || distributions.empty())
        return;
    text->setText(DistributionComparison(model, distributions));
    text->setWindowTitle(LoadString(ComparisonCaptionId));
    text->show();
    text->raise();
}

// The counter restarts with the list, so the next recording is offered as #1. TAppWin::Destroy
// calls this too.
void TPreAppWin::ClearDistributions()
{
    distributions.clear();
    recordings = 0;
}

}  // namespace kest
