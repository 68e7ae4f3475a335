// The network window's pick commands: their starters, what a click does while one is armed, double
// clicks (point and edge dialogs, edge decompositions) and moving between decomposition levels.

#include "editor/network_window.h"

#include "editor/busy_warning.h"
#include "editor/edge_attributes_dialog.h"
#include "editor/mouse_editing.h"
#include "editor/network_drawing.h"
#include "editor/point_attributes_dialog.h"
#include "model/clipboard_ops.h"
#include "model/decomposition_ops.h"
#include "model/edit_commands.h"
#include "editor/messages.h"
#include "model/network_ops.h"
#include "model/reachability.h"
#include "editor/program_settings.h"

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

#include <array>

namespace zelt {

namespace {

QString num(int n) { return QString::number(n); }

bool confirmEdits() { return GlobalOptions().editConfirmation != 0; }

// Asks an edit confirmation when the option is on; true to go ahead.
bool confirmed(const QString &title, const QString &question)
{
    return !confirmEdits() || AskConfirmation(title, question) == kAnswerYes;
}

struct Starter {
    int flag;
    const char *prompt;
    bool reset;       // ResetCommand (else ClearCommand)
    bool clearPicks;  // both picks (the move commands clear the first one only)
    bool enableItems; // DefEnableItem afterwards
};

constexpr std::array<Starter, 9> kStarters{{
    {kPickAddPoint, "Добавление вершины: Выберите место новой вершины щелчком левой кнопки мыши", false, false, true},
    {kPickAddEdge, "Добавление ребра: Отметьте первую вершину ребра", false, true, true},
    {kPickDeletePoint, "Удаление вершины: Отметьте вершину  для удаления", true, false, true},
    {kPickDeleteEdge, "Удаление ребра: Отметьте первую вершину ребра", true, true, true},
    {kPickDeleteComponent, "Удаление компоненты: Отметьте любую вершину в компоненте", true, false, true},
    {kPickMovePoint, "Перемещение вершины: Отметьте вершину ", false, false, false},
    {kPickMoveComponent, "Перемещение компоненты: Отметьте вершину ", false, false, false},
    {kPickSelectComponent, "Выбор компоненты: Отметьте любую вершину в компоненте", true, true, false},
    {kPickMerge, "Объединение двух вершин: Отметьте первую вершину (будет объединена со второй).", false, true, true},
}};

} // namespace

bool TMDIChild::refuseEdit() { return RefuseEditWhileBusy(*net_); }

void TMDIChild::setPicks(int first, int second)
{
    firstPick_ = first;
    secondPick_ = second;
}

void TMDIChild::armPick(int flag, const QString &prompt, bool reset, bool clearPicks, bool enableItems)
{
    if (reset)
        ResetCommand();
    else
        ClearCommand();
    SetStatusText(prompt);
    ResetBtn->setEnabled(true);
    commandFlags_[size_t(flag)] = 1;
    firstPick_ = 0;
    if (clearPicks)
        secondPick_ = 0;
    if (enableItems)
        DefEnableItem();
}

void TMDIChild::StartPickCommand(int flag)
{
    for (const Starter &starter : kStarters) {
        if (starter.flag != flag)
            continue;
        if (refuseEdit())
            return;
        if (flag == kPickSelectComponent && net_->count() < 2) {
            ShowWarning(kTrivialNetworkText);
            return;
        }
        armPick(flag, QString::fromUtf8(starter.prompt), starter.reset, starter.clearPicks, starter.enableItems);
        return;
    }
}

void TMDIChild::ArmProcedurePick(int flag, const QString &prompt)
{
    if (!IsProcedurePick(flag))
        return;
    armPick(flag, prompt, true, true, false);
}

void TMDIChild::GraphPaintBoxClick()
{
    const int x = mouseDownX_, y = mouseDownY_;
    const int p = FindPointAt(*net_, x, y);
    GraphPaintBox->unsetCursor();
    if (commandFlag(kPickPaste)) {
        clickPaste();
    } else if (commandFlag(kPickAddPoint)) {
        clickAddPoint(p);
    } else if (commandFlag(kPickAddEdge)) {
        clickAddEdge(p);
    } else if (commandFlag(kPickMerge)) {
        clickMerge(p);
    } else if (commandFlag(kPickDeleteEdge)) {
        clickDeleteEdge(p);
    } else if (commandFlag(kPickDeletePoint)) {
        clickDeletePoint(p);
    } else if (commandFlag(kPickSelectComponent)) {
        clickSelectComponent(p);
    } else if (commandFlag(kPickMoveComponent)) {
        clickMoveComponent(p);
    } else if (commandFlag(kPickDeleteComponent)) {
        clickDeleteComponent(p);
    } else {
        for (int flag = 0; flag < kPickCommandCount; ++flag)
            if (IsProcedurePick(flag) && commandFlag(flag)) {
                if (const ProcedurePickHandler &handler = CurrentProcedurePickHandler())
                    handler(*this, flag, p);
                return;
            }
    }
}

void TMDIChild::clickPaste()
{
    const GrafWithPtr &clip = ClipboardGraph();
    if (clip.header.kindName != net_->header.kindName)
        return;
    ClearCommand();
    switch (PasteFromClipboard(*net_, clip, mouseDownX_, mouseDownY_)) {
    case PasteOutcome::TooMany: ShowError(kTooManyPointsText); break;
    case PasteOutcome::Busy: ShowWarning(kProcedureBusyText); break;
    case PasteOutcome::Failed: ShowError(kInternalErrorText); break;
    case PasteOutcome::Done:
        DefEnableItem();
        repaintNetwork();
        break;
    default: break;
    }
}

void TMDIChild::clickAddPoint(int)
{
    const int x = mouseDownX_, y = mouseDownY_;
    if (FindPointNear(*net_, x, y)) {
        Beep();
        return;
    }
    if (refuseEdit())
        return;
    const QPointer<TMDIChild> guard(this);
    if (!confirmed(QStringLiteral("Добавление вершины"), QStringLiteral("Хотите добавить вершину?")) || !guard)
        return;
    if (WarnIfBusy(AddPointCommand(*net_, x, y, GlobalOptions())) != EditOutcome::Done)
        return;
    DrawPoint(net_->count(), OwnColorMarker());
    DefEnableItem();
    if (net_->count() >= kMaxPoints)
        ResetCommand();
}

void TMDIChild::clickAddEdge(int p)
{
    if (!p) {
        Beep();
        return;
    }
    if (!firstPick_) {
        firstPick_ = p;
        SetStatusText(QStringLiteral("Добавление ребра: Была отмечена вершина ") + num(p) + QStringLiteral(". ") +
                      QStringLiteral("Отметьте вторую вершину."));
        return;
    }
    secondPick_ = p;
    if (secondPick_ == firstPick_ || EdgeExists(*net_, firstPick_, secondPick_)) {
        SetStatusText(QStringLiteral("Добавление ребра: Отметьте другую вершину для вершины ") + num(firstPick_) +
                      QStringLiteral("."));
        return;
    }
    if (refuseEdit())
        return;
    const int first = firstPick_, second = secondPick_;
    const QPointer<TMDIChild> guard(this);
    const bool go = confirmed(QStringLiteral("Добавление ребра"), QStringLiteral("Хотите добавить ребро\r\nиз ") +
                                                                   num(first) + QStringLiteral(" ") +
                                                                   QStringLiteral("в") + QStringLiteral(" ") +
                                                                   num(second) + QStringLiteral("?"));
    if (!guard)
        return;
    if (go && WarnIfBusy(AddEdgeCommand(*net_, first, second, GlobalOptions())) == EditOutcome::Done) {
        DrawEdge(first, second, OwnColorMarker());
        if (net_->isDirected() && first < second && EdgeExists(*net_, second, first))
            PaintOnImage(GraphPaintBox, graphFont_, [&](TCanvas &canvas) {
                DrawEdgeLabel(*net_, canvas, first, second, true);
                DrawEdgeLabel(*net_, canvas, second, first, true);
            });
        setPicks(0, 0);
        DefEnableItem();
        if (!action(MenuItem::AddEdge)->isEnabled()) {
            ResetCommand();
            return;
        }
    } else {
        setPicks(0, 0);
    }
    SetStatusText(kAddEdgeFirstPrompt);
}

void TMDIChild::clickMerge(int p)
{
    if (!p) {
        Beep();
        return;
    }
    if (!firstPick_) {
        firstPick_ = p;
        SetStatusText(QStringLiteral("Объединение двух вершин: Была отмечена вершина  ") + num(p) +
                      QStringLiteral(". ") + QStringLiteral("Отметьте вторую вершину") + QStringLiteral("."));
        return;
    }
    secondPick_ = p;
    if (secondPick_ == firstPick_) {
        secondPick_ = 0;
        return;
    }
    const int remove = firstPick_, keep = secondPick_;
    if (IsDecompositionEnd(*net_, remove)) {
        Beep();
    } else if (!refuseEdit()) {
        const QPointer<TMDIChild> guard(this);
        const bool go = confirmed(QStringLiteral("Объединение двух вершин"),
                                  QStringLiteral("Хотите объединить вершины") + num(remove) + QStringLiteral(" ") +
                                      QStringLiteral("и") + QStringLiteral(" ") + num(keep) + QStringLiteral("?"));
        if (!guard)
            return;
        if (go && WarnIfBusy(MergePointsCommand(*net_, remove, keep, GlobalOptions())) == EditOutcome::Done)
            repaintNetwork();
    }
    setPicks(0, 0);
    DefEnableItem();
    if (!action(MenuItem::MergePoints)->isEnabled()) {
        ResetCommand();
        return;
    }
    SetStatusText(kMergeFirstPrompt);
}

void TMDIChild::clickDeleteEdge(int p)
{
    if (!p) {
        Beep();
        return;
    }
    if (!firstPick_) {
        firstPick_ = p;
        SetStatusText(QStringLiteral("Удаление ребра: Была отмечена вершина ") + num(p) + QStringLiteral(". ") +
                      QStringLiteral("Отметьте вторую вершину."));
        return;
    }
    secondPick_ = p;
    const int first = firstPick_, second = secondPick_;
    if (second == first || !EdgeExists(*net_, first, second)) {
        SetStatusText(QStringLiteral("Удаление ребра: Отметьте вторую вершину для вершины ") + num(first) +
                      QStringLiteral("."));
        return;
    }
    if (refuseEdit())
        return;
    const QPointer<TMDIChild> guard(this);
    const bool go = confirmed(QStringLiteral("Удаление ребра"), QStringLiteral("Хотите удалить ребро\r\nиз ") +
                                                                 num(first) + QStringLiteral(" ") +
                                                                 QStringLiteral("в") + QStringLiteral(" ") +
                                                                 num(second) + QStringLiteral("?"));
    if (!guard)
        return;
    if (go) {
        DrawEdge(first, second, BackgroundColor());
        if (WarnIfBusy(DeleteEdgeCommand(*net_, first, second)) == EditOutcome::Done)
            repaintNetwork();
    }
    setPicks(0, 0);
    DefEnableItem();
    if (!action(MenuItem::DeleteEdge)->isEnabled()) {
        ResetCommand();
        return;
    }
    SetStatusText(kDeleteEdgeFirstPrompt);
}

TMDIChild::DeleteAnswer TMDIChild::askDeleteClick(int p, bool protectedEnd, const QString &title,
                                                  const QString &question)
{
    if (!p) {
        Beep();
        return DeleteAnswer::Stopped;
    }
    firstPick_ = p;
    if (protectedEnd) {
        Beep();
        firstPick_ = 0;
        return DeleteAnswer::Stopped;
    }
    if (refuseEdit())
        return DeleteAnswer::Stopped;
    const QPointer<TMDIChild> guard(this);
    const bool go = confirmed(title, question);
    if (!guard)
        return DeleteAnswer::Stopped;
    return go ? DeleteAnswer::Yes : DeleteAnswer::No;
}

void TMDIChild::clickDeletePoint(int p)
{
    const DeleteAnswer answer =
        askDeleteClick(p, IsDecompositionEnd(*net_, p), QStringLiteral("Удаление вершины"),
                       QStringLiteral("Хотите удалить вершину ") + num(p) + QStringLiteral("?"));
    if (answer == DeleteAnswer::Stopped)
        return;
    firstPick_ = 0;
    if (answer == DeleteAnswer::No || WarnIfBusy(DeletePointCommand(*net_, p)) != EditOutcome::Done)
        return;
    repaintNetwork();
    DefEnableItem();
    if (!action(MenuItem::DeletePoint)->isEnabled())
        ClearCommand();
}

void TMDIChild::clickSelectComponent(int p)
{
    if (!firstPick_ && !p) {
        Beep();
        return;
    }
    ResetCommand();
    firstPick_ = p;
    const Components components = CountComponents(*net_);
    int count = 0;
    for (int i = 1; i <= net_->count(); ++i)
        if (components.componentOfPoint[size_t(i)] == components.componentOfPoint[size_t(p)]) {
            net_->points[i].selected = 1;
            ++count;
        }
    net_->selectedCount = count;
    net_->selectionActive = count > 0 ? 1 : 0;
    DrawSelectionMarks();
    firstPick_ = 0;
}

void TMDIChild::clickMoveComponent(int p)
{
    if (!firstPick_ && !p) {
        Beep();
        return;
    }
    if (!firstPick_) {
        firstPick_ = p;
        SetStatusText(QStringLiteral("Перемещение компоненты: Отметьте новую позицию для вершины компоненты ") +
                      num(p));
        return;
    }
    const int first = firstPick_;
    if (!refuseEdit()) {
        const QPointer<TMDIChild> guard(this);
        const bool go = confirmed(QStringLiteral("Перемещение компоненты"),
                                  QStringLiteral("Хотите переместить  компоненту с вершиной  ") + num(first) +
                                      QStringLiteral("?"));
        if (!guard)
            return;
        if (go && WarnIfBusy(MoveComponentCommand(*net_, first, mouseDownX_, mouseDownY_)) == EditOutcome::Done)
            repaintNetwork();
    }
    firstPick_ = 0;
    SetStatusText(kMoveComponentPrompt);
}

void TMDIChild::clickDeleteComponent(int p)
{
    const DeleteAnswer answer =
        askDeleteClick(p, ComponentHoldsDecompositionEnd(*net_, p), QStringLiteral("Удаление компоненты"),
                       QStringLiteral("Хотите удалить компоненту с вершиной ") + num(p) + QStringLiteral("?"));
    if (answer == DeleteAnswer::Stopped)
        return;
    if (answer == DeleteAnswer::No) {
        firstPick_ = 0;
        return;
    }
    if (WarnIfBusy(DeleteComponentCommand(*net_, p)) != EditOutcome::Done)
        return;
    repaintNetwork();
    DefEnableItem();
    if (!action(MenuItem::DeleteComponent)->isEnabled())
        ResetCommand();
}

void TMDIChild::GraphPaintBoxDblClick()
{
    releaseAfterDoubleClick_ = true;
    rubberBand_ = false;
    ClearSelection();
    if (IsCommandActive()) {
        GraphPaintBoxClick();
        return;
    }
    const int x = mouseDownX_, y = mouseDownY_;
    if (const int p = FindPointAt(*net_, x, y)) {
        editPointDialog(p);
        return;
    }
    int from = 0, to = 0;
    FindEdgeAtHandle(*net_, from, to, x, y);
    if (from && altClick_) {
        decomposeEdge(from, to);
        return;
    }
    if (from && (net_->showFlags[kShowEdgeMarks] || IsEdgeLabelShown(*net_))) {
        editEdgeDialog(from, to);
        return;
    }
    ResetSelection();
}

void TMDIChild::editPointDialog(int p)
{
    if (refuseEdit())
        return;
    TPointFormDlg &dialog = PointFormDlg();
    dialog.setData(net_->points[p], net_->visual, p, manualSimulation_);
    dialog.setNameLimit(80);
    dialog.setDescriptionFont(descriptionFont_);
    const QPointer<TMDIChild> guard(this);
    const int result = dialog.Execute();
    // The dialog ran an event loop: the window may be gone, or a procedure may have started.
    if (!guard || result != QDialog::Accepted || !net_->isPoint(p) || refuseEdit())
        return;
    drawPointWithEdges(p, true);
    tPointRecAttr edited = dialog.point();
    edited.selected = net_->points[p].selected;
    net_->points[p] = edited;
    NoteChangeWithoutUndo(*net_);
    repaintNetwork();
}

void TMDIChild::editEdgeDialog(int from, int to)
{
    if (refuseEdit())
        return;
    std::optional<TEdgeRecAttr> reverse;
    if (net_->isDirected() && EdgeExists(*net_, to, from))
        reverse = GetEdgeAttr(to, from, *net_);
    TEdgeRecAttr attr = GetEdgeAttr(from, to, *net_);
    TEdgeFormDlg &dialog = EdgeFormDlg();
    dialog.setData(from, to, net_->points[from].name, net_->points[to].name, attr, reverse);
    dialog.setNameLimit(80);
    dialog.setDescriptionFont(descriptionFont_);
    const QPointer<TMDIChild> guard(this);
    const int result = dialog.Execute();
    if (!guard)
        return;
    if (result != QDialog::Accepted) {
        dialog.descriptionMemo()->clear();
        return;
    }
    if (!EdgeExists(*net_, from, to) || refuseEdit())
        return;
    setModified(true);
    // The dialog edits attributes only: each arc keeps the sub-network it has now.
    const auto store = [&](int a, int b, TEdgeRecAttr edited) {
        edited.subGraph = GetEdgeSubGraph(a, b, *net_);
        DrawEdge(a, b, BackgroundColor());
        SetEdgeAttr(a, b, *net_, edited);
    };
    store(dialog.from(), dialog.to(), dialog.attributes());
    if (dialog.reverseAttributes() && EdgeExists(*net_, dialog.to(), dialog.from()))
        store(dialog.to(), dialog.from(), *dialog.reverseAttributes());
    NoteChangeWithoutUndo(*net_);
    repaintNetwork();
}

void TMDIChild::decomposeEdge(int from, int to)
{
    if (refuseEdit())
        return;
    if (GetEdgeSubGraph(from, to, *net_)) {
        const LevelChange change = EnterDecomposition(*net_, from, to);
        if (WarnIfBusy(change.outcome) == EditOutcome::Done)
            showLevel(change.level);
        return;
    }
    const QPointer<TMDIChild> guard(this);
    const int answer = AskConfirmation(QString(), kDecompositionQuestion);
    if (!guard || answer != kAnswerYes)
        return;
    const LevelChange change = CreateDecomposition(*net_, from, to);
    if (WarnIfBusy(change.outcome) == EditOutcome::Done)
        showLevel(change.level);
}

void TMDIChild::showLevel(GrafWithPtr *level)
{
    ResetCommand();
    net_ = level;
    SBtnUpLevel->setEnabled(net_->parent != nullptr);
    connect(SBtnUpLevel, &QToolButton::clicked, this, &TMDIChild::SBtnUpLevelClick, Qt::UniqueConnection);
    ResetSelection();
    repaintNetwork();
    setCaption(net_->header.name);
    LabelType->setText(net_->header.kindName);
    DefEnableItem();
}

void TMDIChild::SBtnUpLevelClick()
{
    if (!net_->parent) {
        SBtnUpLevel->setEnabled(false);
        return;
    }
    const LevelChange change = LeaveDecomposition(*net_);
    if (WarnIfBusy(change.outcome) == EditOutcome::Done)
        showLevel(change.level);
}

} // namespace zelt
