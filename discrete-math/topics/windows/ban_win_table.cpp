// TBanWin: the table as the grid shows it, cell editing with auto-feed, the power runs, the text and TeX
// outputs, printing and the coalition sheet command.

#include "topics/windows/ban_win.h"

#include "framework/document_codec.h"
#include "framework/string_table.h"
#include "framework/text_helpers.h"
#include "framework/windows/text_win.h"
#include "topics/windows/pwr_win.h"

#include <QElapsedTimer>
#include <QSaveFile>

#include <memory>

namespace kest {

namespace {

constexpr int EditBufferChars = 255;
constexpr int SamplesTextId = 337;
constexpr int QuitPromptId = 601;
constexpr int TableTextCaptionId = 334;
constexpr int TeXFilterId = 98;
constexpr int TeXSavedId = 89;
// Milliseconds between two looks at the keyboard during a run.
constexpr qint64 PollMilliseconds = 30;

}  // namespace

// ---------------------------------------------------------------- grid source

int TBanWin::gridDecimals(int column) const
{
    // Clamping keeps the name column, -1, and columns past the end inside the array.
    return ColumnDecimals[std::size_t(std::clamp(column, 0, TableColumns - 1))];
}

QString TBanWin::gridCaption(int column) const
{
    return captions.columns[std::size_t(std::clamp(column, 0, TableColumns - 1))];
}

QString TBanWin::gridName(int row) const
{
    // The row is translated into a block number through the display order. The clamp protects the
    // order array, not the number of blocks in use.
    const int b = model.order[std::size_t(std::clamp(row, 0, MaxBlocks - 1))];
    QString name;
    // The number belongs to the displayed row, so it does not move with the block when the sorting
    // changes: row 0 shows "01. " and row 11 shows "12. ".
    if (model.numbering)
        name = StrPadLeft(2, QString::number(row + 1), QLatin1Char('0')) + QStringLiteral(". ");
    name += model.names[std::size_t(b)];
    // The pair holds block numbers, so the asterisk follows its block through each sort.
    if (model.pair.contains(b))
        name += QLatin1Char('*');
    return name;
}

bool TBanWin::gridColumnShown(int column) const
{
    // Names and the input columns are always visible; computed columns appear only while the
    // results match the model.
    return column <= ColWeightPercent || model.resultsValid;
}

bool TBanWin::gridTotalShown(int column) const
{
    if (column <= ColWeightPercent)
        return true;
    return model.resultsValid && (column == ColKeys || column == ColShare);
}

long double TBanWin::gridValue(int row, int column) const
{
    // There is no clamping here, so row and column must be valid. The table is indexed by block
    // number and only order changes the sequence of rows.
    return model.table[std::size_t(model.order[std::size_t(row)])][std::size_t(column)];
}

long double TBanWin::gridTotal(int column) const
{
    return model.table[TotalsRow][std::size_t(column)];
}

// ---------------------------------------------------------------- cell editing

void TBanWin::CellClick(int row, int column, bool feed)
{
    // Auto-feed is refused in the column that sorts the rows, where sorting after an entry could
    // move rows under the advancing editor.
    autoFeed_ = feed && column != model.sortColumn;
    if (const int code = EditCell(row, column))
        ShowError(code);
    UpdateCaption(false);
}

int TBanWin::EditCell(int row, int column)
{
    // Only one cell editor may run at a time; a second request is refused before anything is
    // changed.
    if (editing())
        return FailureCannotEdit;
    // A click outside the rows is not an error, so it returns 0 and no message appears.
    if (row < 0 || row >= model.blockCount)
        return 0;
    const int b = model.order[std::size_t(row)];
    const bool isName = column < 0;
    const QString copy = isName ? model.names[std::size_t(b)]
                                : FormatFixed(model.weight(b), ColumnDecimals[ColWeight] + 2, ColumnDecimals[ColWeight]);
    QString text = copy;

    int code = 0;
    if (RunCellEditor(grid()->CellCorner(row, 0).y(), isName ? -1 : ColWeight, text, EditBufferChars)) {
        if (isName) {
            // An empty entry keeps the old name, and longer ones are cut to the permitted length.
            model.names[std::size_t(b)] = (text.isEmpty() ? copy : text).left(MaxBlockNameChars);
            if (model.sortColumn == SortByName && !autoFeed_)
                SortRows(model);
        } else if (!text.isEmpty()) {
            const long double w = TextToReal(text);
            // Written as a negation so that a value that is not a number fails too. A weight of 1
            // is accepted, 0.5 is refused.
            if (!(w >= 1))
                code = FailureNotPositive;
            else if (w > MaxTypedWeight)
                code = FailureOutOfRange;
            else {
                model.table[std::size_t(b)][ColWeight] = w;
            }
        }
        // An error ends auto-feed, so the editor does not move on past the rejected cell.
        if (code)
            autoFeed_ = false;
        else
            AdvanceEdit(row, column, model.blockCount);
    } else {
        autoFeed_ = false;
    }
    if (!isName) {
        // Whatever the outcome: the quota returns to its default and the results go.
        ComputeTotals(model);
        // Sorting waits until auto-feed is over, because a new order would change which block the
        // next row stands for.
        if (model.sortColumn == ColWeight && !autoFeed_ && code == 0)
            SortRows(model);
        invalidateResults();
        hideSheet();
    }
    if (code == 0) {
        setModified(true);
        if (isName)
            NewLayout();
    }
    Redraw();
    UpdateCaption(false);
    return code;
}

// ---------------------------------------------------------------- power runs

PowerRunControl TBanWin::runControl()
{
    PowerRunControl control;
    // The timer is shared because the lambda outlives this function and may be copied; all copies
    // then measure the same interval. The lambdas also hold this, so the control must not outlive
    // the window.
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    control.stopRequested = [this, timer] {
        if (stopOverride)
            return stopOverride();
        // The keyboard is looked at no more than once in 30 milliseconds, which keeps the question
        // cheap inside a long counting loop.
        if (timer->elapsed() < PollMilliseconds)
            return false;
        timer->restart();
        return PollKey() == KeyQuit;
    };
    const QString quit = LoadString(QuitPromptId);
    control.showPercent = [this, quit](int p) {
        setWindowTitle(StrPadLeft(2, QString::number(p), QLatin1Char(' ')) + QStringLiteral("% ") +
                       LoadString(ReadyTextId) + QStringLiteral("; ") + quit);
    };
    control.showSamples = [this, quit](uint64_t samples) {
        setWindowTitle(QString::number(samples) + QLatin1Char(' ') + LoadString(SamplesTextId) + QStringLiteral("; ") + quit);
    };
    return control;
}

void TBanWin::CmCompute(bool exact)
{
    const bool banzhaf = model.kind == PowerIndexKind::Banzhaf;
    int code = 0;
    // Exact Shapley runs directly, with no progress or key poll. The other three runs first ask
    // whether the model is refused, so a refusal leaves the caption and the focus alone.
    if (exact && !banzhaf) {
        code = ExactShapley(model);
    } else {
        code = exact ? ExactBanzhafRefusal(model) : SamplingRefusal(model);
        if (code == 0) {
            ShowStatusCaption(1, 0, 0);
            setFocus();
            // The guard lasts to the end of this block, so the busy state is over before an error
            // is shown.
            BusyGuard busy(*this);
            const PowerRunControl control = runControl();
            if (exact)
                code = ExactBanzhaf(model, control);
            else
                code = banzhaf ? MonteCarloBanzhaf(model, control) : MonteCarloShapley(model, control);
        }
    }
    if (code)
        ShowError(code);
    // The run used the window title for its progress, so the normal caption is restored after
    // success, failure or a stop alike.
    UpdateCaption(false);
    Redraw();
}

void TBanWin::CmSheet()
{
    if (!sheet_)
        return;
    // The blocks are loaded before the count starts; if the sheet cannot take them, no count is
    // made and the sheet disappears.
    if (!sheet_->LoadBlocks()) {
        sheet_->hide();
        return;
    }
    CmCompute(true);
    sheet_->setWindowTitle(LoadString(162) + QStringLiteral(" [") + FileNamePart(currentPath(), true) +
                           QLatin1Char(']'));
    sheet_->show();
    sheet_->raise();
}

// ---------------------------------------------------------------- outputs

void TBanWin::CmText()
{
    TPreTextWin *text = textWindow();
    if (!text)
        return;
    text->setText(TableText(model, captions));
    text->setWindowTitle(LoadString(TableTextCaptionId));
    text->show();
    text->raise();
}

void TBanWin::CmTeX()
{
    SaveTeXFile(*this, TableTeX(model, captions));
}

void SaveTeXFile(TTORWin &window, const QString &text)
{
    FileDialogData data;
    data.filter = QtFileFilter(LoadString(TeXFilterId));
    data.defaultExtension = QStringLiteral("TEX");
    data.fileName = LoadString(UntitledTextId) + QStringLiteral(".tex");
    const std::optional<QString> chosen = CurrentInteraction().saveFileName(&window, data);
    // The order matters: overwriting is confirmed only for a real, non-empty name. Each way of
    // giving up ends silently.
    if (!chosen || chosen->isEmpty() || !window.ConfirmOverwrite(*chosen))
        return;
    // QSaveFile replaces the target only on commit, so a failed write leaves an existing file as
    // it was. The byte count is compared after encoding, since that is the size the file receives.
    QSaveFile file(*chosen);
    const QByteArray bytes = EncodeCp1251(text);
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                         file.write(bytes) == bytes.size() && file.commit();
    if (!written) {
        window.ShowError(FailureNotSaved);
        return;
    }
    QString path = *chosen;
    window.ReportSaved(TeXSavedId, path);
}

}  // namespace kest
