// The network window's tabs: switching, the adjacency table (weights or names, a moved header swaps
// two points) and the description and macro memos kept as comma text.

#include "editor/network_window.h"

#include "editor/busy_warning.h"
#include "editor/comma_text.h"
#include "editor/messages.h"
#include "editor/program_settings.h"
#include "model/edit_commands.h"
#include "model/number_text.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>

namespace zelt {

namespace {

// Longest point or edge name the table stores (as the attribute dialogs allow).
constexpr int kMaxTableNameLength = 80;

} // namespace

NetTab TMDIChild::tabOfIndex(int index) const { return NetTab(std::clamp(index, 0, 3)); }

int TMDIChild::indexOfTab(NetTab tab) const { return int(tab); }

bool TMDIChild::isTabVisible(NetTab tab) const { return PageControl->isTabVisible(indexOfTab(tab)); }

void TMDIChild::selectTab(NetTab tab) { PageControl->setCurrentIndex(indexOfTab(tab)); }

void TMDIChild::PageControlChange(int index)
{
    const NetTab tab = tabOfIndex(index);
    if (tab == currentTab_)
        return;
    leaveTab(currentTab_);
    leftTab_ = currentTab_;
    enterTab(tab);
}

void TMDIChild::leaveTab(NetTab tab)
{
    filling_ = true;
    switch (tab) {
    case NetTab::Network: SBtnUpLevel->hide(); break;
    case NetTab::Table:
        ReadTable();
        NetGrid->setColumnCount(0);
        NetGrid->setRowCount(0);
        break;
    case NetTab::Description:
        net_->description = ToCommaText(MemoLines(MemoDescription->toPlainText()));
        MemoDescription->clear();
        break;
    case NetTab::Macro:
        net_->macros = ToCommaText(MemoLines(MemoMacro->toPlainText()));
        MemoMacro->clear();
        break;
    }
    filling_ = false;
}

void TMDIChild::enterTab(NetTab tab)
{
    currentTab_ = tab;
    filling_ = true;
    switch (tab) {
    case NetTab::Network:
        SBtnUpLevel->show();
        // Table edits may have changed weights, names and numbers.
        ClearPicture();
        RedrawNet(OwnColorMarker());
        break;
    case NetTab::Description:
        SBtnUpLevel->hide();
        MemoDescription->setPlainText(MemoText(FromCommaText(net_->description)));
        MemoDescription->setFocus();
        break;
    case NetTab::Macro:
        SBtnUpLevel->hide();
        MemoMacro->setPlainText(MemoText(FromCommaText(net_->macros)));
        MemoMacro->setFocus();
        break;
    case NetTab::Table: {
        const int n = net_->count();
        tableCursorColumn_ = tableCursorRow_ = 0;
        NetGrid->setColumnCount(n);
        NetGrid->setRowCount(n);
        NetGrid->verticalHeader()->setDefaultSectionSize(QFontMetrics(NetGrid->font()).height() + 4);
        NetGrid->setFocus();
        filling_ = false;
        FillTable();
        break;
    }
    }
    filling_ = false;
    DefEnableItem();
}

// The text of the open tab goes into the network (before a save writes it).
void TMDIChild::storeOpenTab()
{
    switch (currentTab_) {
    case NetTab::Table: ReadTable(); break;
    case NetTab::Description: net_->description = ToCommaText(MemoLines(MemoDescription->toPlainText())); break;
    case NetTab::Macro: net_->macros = ToCommaText(MemoLines(MemoMacro->toPlainText())); break;
    case NetTab::Network: break;
    }
}

void TMDIChild::FillTable()
{
    const QSignalBlocker blocker(NetGrid);
    const GrafWithPtr &g = *net_;
    const int n = g.count();
    NetGrid->setColumnCount(n);
    NetGrid->setRowCount(n);
    QStringList headers;
    for (int i = 1; i <= n; ++i)
        headers.append(RBtnShowNames->isChecked() ? g.points[i].name : QString::number(i));
    NetGrid->setHorizontalHeaderLabels(headers);
    NetGrid->setVerticalHeaderLabels(headers);
    tableWeightMode_ = RBtnEditWeight->isChecked();
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            QString text;
            if (i == j)
                text = tableWeightMode_ ? RealToStr(6, g.points[i].weight) : g.points[i].name;
            else if (EdgeExists(g, i, j))
                text = tableWeightMode_ ? RealToStr(6, GetEdgeValue(kEdgeWeight, i, j, g)) : GetEdgeName(i, j, g);
            NetGrid->setItem(i - 1, j - 1, new QTableWidgetItem(text));
        }
    // Every number and name shows whole (no column narrower than the default); a table wider than the
    // window scrolls.
    NetGrid->resizeColumnsToContents();
    for (int c = 0; c < n; ++c)
        NetGrid->setColumnWidth(c, std::max(NetGrid->columnWidth(c), NetGrid->horizontalHeader()->defaultSectionSize()));
}

void TMDIChild::ReadTable()
{
    GrafWithPtr &g = *net_;
    const int n = std::min({g.count(), NetGrid->rowCount(), NetGrid->columnCount()});
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            const QTableWidgetItem *item = NetGrid->item(i - 1, j - 1);
            const QString text = item ? item->text() : QString();
            if (i != j && !EdgeExists(g, i, j))
                continue;
            if (!tableWeightMode_) {
                if (i == j)
                    g.points[i].name = text.left(kMaxTableNameLength);
                else
                    SetEdgeName(i, j, text.left(kMaxTableNameLength), g);
                continue;
            }
            const QString number = text.trimmed();
            // A cell that holds no number keeps the old weight.
            if (!IsNumberText(number))
                continue;
            const double value = StrToReal(number);
            if (i == j)
                g.points[i].weight = value;
            else if (value >= 0)
                SetEdgeValue(kEdgeWeight, i, j, value, g);
        }
}

bool TMDIChild::tableCellHasObject(int row, int column) const
{
    return row == column || EdgeExists(*net_, row, column);
}

void TMDIChild::NetGridSelectCell(int row, int column, int, int)
{
    if (filling_ || row < 0 || column < 0)
        return;
    const int r = row + 1;
    const int c = column + 1;
    if (r == c)
        LblObjType->setText(QStringLiteral("Вершина ") + QString::number(c));
    else if (EdgeExists(*net_, r, c))
        LblObjType->setText(QStringLiteral("Ребро (") + QString::number(r) + QLatin1Char(',') + QString::number(c) +
                            QLatin1Char(')'));
    else
        LblObjType->clear();

    const bool cursorInside = tableCursorRow_ >= 1 && tableCursorColumn_ >= 1 &&
                              tableCursorRow_ <= NetGrid->rowCount() && tableCursorColumn_ <= NetGrid->columnCount();
    if (tableCellHasObject(r, c) && tableWeightMode_ && cursorInside &&
        (tableCursorRow_ != r || tableCursorColumn_ != c)) {
        const QTableWidgetItem *previous = NetGrid->item(tableCursorRow_ - 1, tableCursorColumn_ - 1);
        const QString text = previous ? previous->text() : QString();
        const bool onDiagonal = tableCursorRow_ == tableCursorColumn_;
        if (!text.trimmed().isEmpty() && !IsValidNumber(text, onDiagonal)) {
            ShowError(kBadTableNumberText);
            // The move is refused: the cell with the bad number keeps the focus.
            const QSignalBlocker blocker(NetGrid);
            NetGrid->setCurrentCell(tableCursorRow_ - 1, tableCursorColumn_ - 1);
            return;
        }
    }
    tableCursorRow_ = r;
    tableCursorColumn_ = c;
}

void TMDIChild::NetGridSetEditText(QTableWidgetItem *item)
{
    if (filling_ || !item)
        return;
    const int r = item->row() + 1;
    const int c = item->column() + 1;
    const QSignalBlocker blocker(NetGrid);
    if (RefuseEditWhileBusy(*net_)) {
        // The cell shows the network's value again once this edit has finished.
        QMetaObject::invokeMethod(this, &TMDIChild::FillTable, Qt::QueuedConnection);
        return;
    }
    if (!tableCellHasObject(r, c)) {
        item->setText(QString());
        return;
    }
    if (net_->isUndirected() && r != c)
        if (QTableWidgetItem *mirror = NetGrid->item(c - 1, r - 1))
            mirror->setText(item->text());
    NetGrid->resizeColumnToContents(c - 1);
    NetGrid->resizeColumnToContents(r - 1);
    NoteChangeWithoutUndo(*net_);
}

void TMDIChild::NetGridHeaderMoved(int, int oldVisual, int newVisual)
{
    auto *header = qobject_cast<QHeaderView *>(sender());
    if (!header || oldVisual == newVisual)
        return;
    {
        // The header goes back where it was: the two points exchange their numbers instead.
        const QSignalBlocker blocker(header);
        header->moveSection(newVisual, oldVisual);
    }
    ReadTable();
    // The ends of a decomposed edge keep their numbers.
    if (WarnIfBusy(SwapPointsCommand(*net_, oldVisual + 1, newVisual + 1)) == EditOutcome::Protected)
        Beep();
    FillTable();
}

void TMDIChild::RBtnClick()
{
    // The grid goes into the network in the mode it was filled in, then it is filled in the new one.
    ReadTable();
    FillTable();
}

} // namespace zelt
