// The Graph and Edit menus' editing commands, their pop-up twins and tool buttons: add a vertex, an
// arc or a text, conversions, graph properties, rename, arc weight and label text.
#include "ui/main_window.h"

#include "model/graph_limits.h"
#include "model/number_text.h"
#include "model/translation.h"
#include "ui/create_graph_dialog.h"
#include "ui/matrix_window.h"
#include "ui/view_settings_dialog.h"
#include "ui/window_stacking.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QRandomGenerator>
#include <QStyle>
#include <QTableView>
#include <QToolBar>

#include <algorithm>

namespace tavmap {

namespace {

// An arc weight typed by the user: an integer 1..kMaxWeight, else the message and nothing.
std::optional<int> typedWeight(const QString &text)
{
    // Text that is no integer and an integer out of range get different messages: "abc" leads to
    // Uncorrect_number, "0" to Load_must_be. As the user has already been told, callers simply
    // stop on an empty result.
    const std::optional<int> value = ParseInteger(text);
    if (!value) {
        Ui().ShowError(TranslateKey("Uncorrect_number"));
        return std::nullopt;
    }
    if (*value < 1 || *value > kMaxWeight) {
        Ui().ShowError(TranslateKey("Load_must_be"));
        return std::nullopt;
    }
    return value;
}

// A random offset 0..span - 1, at least the one value 0 on a narrow area.
int randomOffset(int span)
{
    // The upper bound of bounded() is exclusive: a span of 300 gives 0..299, and a negative span
    // of -20 is raised to 1 and gives 0.
    return int(QRandomGenerator::global()->bounded(std::max(1, span)));
}

} // namespace

// Builds the items without captions, which TranslateGraphItems supplies. It relies on N4, N5, N27
// and N31 from CreateFileItems, and on N1, N32, N76, N99, ToolBar1 and both pop-up menus being
// there already.
void TForm1::CreateGraphItems()
{
    // Makes an action, wires it to a slot and inserts it before another one. With a null `before`
    // Qt appends it at the end, which the N99 items use; an empty key sequence means no shortcut.
    auto item = [this](QMenu *menu, QAction *before, void (TForm1::*slot)(), QKeySequence key = {}) {
        auto *action = new QAction(QString(), this);
        connect(action, &QAction::triggered, this, slot);
        action->setShortcut(key);
        menu->insertAction(before, action);
        return action;
    };
    // Graph: after Create, before Delete; the rest after Delete.
    N26 = item(N1, N32, &TForm1::N26Click, QKeySequence(Qt::Key_F3));
    N81 = item(N1, N32, &TForm1::N81Click, QKeySequence(Qt::Key_F4));
    N82 = item(N1, N32, &TForm1::N82Click, QKeySequence(Qt::Key_F5));
    N26->setIcon(style()->standardIcon(QStyle::SP_DialogYesButton));
    N81->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    N82->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    N86 = N1->addMenu(QString());
    N45 = N86->addAction(QString(), this, [this] { Convert(Conversion::ToNonOriented); });
    N87 = N86->addAction(QString(), this, [this] { Convert(Conversion::ToOriented); });
    N88 = N86->addAction(QString(), this, [this] { Convert(Conversion::ToWeighted); });
    N89 = N86->addAction(QString(), this, [this] { Convert(Conversion::ToUnweighted); });
    N1->addSeparator();
    N61 = N1->addAction(QString(), this, &TForm1::N61Click);
    N93 = N1->addAction(QString(), this, &TForm1::N93Click);

    N99->addSeparator();
    N94 = item(N99, nullptr, &TForm1::N94Click, QKeySequence(Qt::CTRL | Qt::Key_R));
    N96 = item(N99, nullptr, &TForm1::N96Click, QKeySequence(Qt::CTRL | Qt::Key_W));
    N6 = item(N99, nullptr, &TForm1::N6Click, QKeySequence(Qt::CTRL | Qt::Key_T));
    // Nothing is selected yet, so these three start disabled; UpdateEditItems enables them once a
    // matching selection exists.
    for (QAction *disabled : {N94, N96, N6})
        disabled->setEnabled(false);

    // View, between Edit and Modes.
    N7 = new QMenu(this);
    menuBar()->insertMenu(N76->menuAction(), N7);
    N68 = N7->addAction(QString(), this, &TForm1::N68Click);
    N7->addSeparator();
    N7->addActions({N27, N31});
    N7->addSeparator();
    N103 = N7->addAction(QString(), this, &TForm1::N103Click);
    ViewSettings = new TViewSettings(this);

    N59 = new QAction(QString(), this);
    connect(N59, &QAction::triggered, this, &TForm1::N59Click);
    // value(0) gives null for an empty menu, in which case insertAction appends; otherwise N59
    // becomes the first entry.
    PopupMenu1->insertAction(PopupMenu1->actions().value(0), N59);
    // N35 has a slot of its own because its vertex must land where the menu was opened, not at a
    // random place as with N26. N36 and N83 share the slots of N81 and N82.
    N35 = PopupFreeSpace->addAction(QString(), this, &TForm1::N35Click);
    N36 = PopupFreeSpace->addAction(QString(), this, &TForm1::N81Click);
    N83 = PopupFreeSpace->addAction(QString(), this, &TForm1::N82Click);
    // Enabled states are refreshed at each opening, so the menu does not show those of an earlier
    // selection or run.
    connect(PopupFreeSpace, &QMenu::aboutToShow, this, &TForm1::UpdateMenus);

    // Tool bar: Create, Load, Save, Add vertex, Add arc, Add text, Delete ...
    ToolBar1->insertActions(N32, {N4, N5});
    ToolBar1->insertSeparator(N32);
    ToolBar1->insertActions(N32, {N26, N81, N82});
    ToolBar1->insertSeparator(N32);
}

void TForm1::TranslateGraphItems()
{
    N26->setText(TranslateKey("AddGraf"));
    N81->setText(TranslateKey("AddDuga"));
    N82->setText(TranslateKey("AddText"));
    N86->setTitle(TranslateKey("ConvertGraf"));
    N45->setText(TranslateKey("__notorgarf"));
    N87->setText(TranslateKey("__orgraf"));
    N88->setText(TranslateKey("__load"));
    N89->setText(TranslateKey("__notload"));
    N61->setText(TranslateKey("EditMatrix"));
    N93->setText(TranslateKey("PropGraf"));
    N7->setTitle(TranslateKey("View"));
    N68->setText(TranslateKey(MatrixForm->isVisible() ? "Hide_matrix" : "ShowMatrix"));
    N103->setText(TranslateKey("Settings..."));
    N94->setText(TranslateKey("EditNameGraf"));
    N96->setText(TranslateKey("EditLoadDuga"));
    N6->setText(TranslateKey("EditText"));
    N59->setText(TranslateKey("DrawDuga"));
    N35->setText(TranslateKey("AddGraf"));
    N36->setText(TranslateKey("AddDuga"));
    N83->setText(TranslateKey("AddText"));
    for (QAction *button : {N4, N5, N26, N81, N82})
        button->setToolTip(button->text());
}

// Matches each command's enabled state to the checks its slot makes. Selections count from 1, so 0
// means nothing is selected. The `idle &&` comes first, so doc_ is not read while busy, but it
// must exist whenever the window is idle.
void TForm1::UpdateEditItems()
{
    const bool idle = !IsBusy();
    N94->setEnabled(idle && doc_->SelectedVertex > 0 && doc_->HasManualTitles());
    N96->setEnabled(idle && doc_->SelectedArcFrom > 0 && doc_->SelectedArcTo > 0 && doc_->Weighted);
    N6->setEnabled(idle && doc_->SelectedLabel > 0);
    // What changes the graph waits while an algorithm runs.
    for (QAction *edit : {N4, N26, N81, N82, N32, N61, N93, N45, N87, N88, N89, N59, N35, N36, N83, N27, N31, N103})
        edit->setEnabled(idle);
    N110->setEnabled(idle);
    // The grid is locked as well, since typing in a cell changes the graph through
    // MatrixCellEdited.
    MatrixForm->currentMatrixGrid->setEnabled(idle);
}

// Reports nothing back: the caller carries on with its change whether the user saved, declined or
// cancelled the file dialog.
void TForm1::OfferSave()
{
    if (Ui().AskYesNo(JoinMessage(TranslateKey("Want_save_graf"), TranslateKey("Do_save"))))
        N5Click();
}

void TForm1::N26Click()
{
    if (!ReadyToEdit())
        return;
    // Tested before the name is asked and the undo state saved, so a refused command leaves no
    // trace in the history.
    if (doc_->VertexCount >= kMaxVertices) {
        Ui().ShowError(TranslateKey("Version_not_support_count"));
        return;
    }
    ResizePicture();
    QString name;
    if (doc_->HasManualTitles())
        name = Ui().InputBox(TranslateKey("Name_graf"), TranslateKey("Enter_name_graf"), QStringLiteral("A"));
    SaveUndoState();
    const int s = doc_->GetPointSize();
    // Places the vertex at random in the visible part, at least s from its edges. With a draw
    // width of 800, s = 20 and a scroll of 100, the offset is 0..759 and x is 120..879, so the
    // point spans at most 100..899, just what is in view.
    const int x = randomOffset(GetDrawWidth() - 2 * s) + GetScrollX() + s;
    const int y = randomOffset(GetDrawHeight() - 2 * s) + GetScrollY() + s;
    // A far scrolled view could push the sum past the limit, so the centre is capped to keep s
    // more units below kMaxCoordinate.
    doc_->AddVertex(std::min(x, kMaxCoordinate - s), std::min(y, kMaxCoordinate - s), name,
                    doc_->FindFreeTitleSlot(), s);
    RenderPicture();
    PaintBitmap(picture_, false);
    MatrixRefresh();
}

// Reuses the double-click path, which does its own checks. popupWindowPoint_ was stored by
// SendMouse when the pop-up opened and is in window coordinates, as FormDblClick expects.
void TForm1::N35Click()
{
    FormDblClick(popupWindowPoint_);
}

void TForm1::N81Click()
{
    if (!ReadyToEdit())
        return;
    int start = 0;
    int finish = 0;
    if (!SelectStartFinish(start, finish)) {
        Repaint();
        return;
    }
    int weight = 1;
    // Only a weighted graph asks for a weight; otherwise the arc gets 1. Cancelling the question
    // or typing an invalid weight ends the command before AddArc.
    if (doc_->Weighted) {
        QString text;
        if (!Ui().InputQuery(TranslateKey("Enter_load"), TranslateKey("Weight_line"), text))
            return;
        const std::optional<int> typed = typedWeight(text);
        if (!typed)
            return;
        weight = *typed;
    }
    doc_->AddArc(start, finish, false, weight);
    MatrixRefresh();
    Repaint();
}

// Creates no label itself: it only switches the drawing area to add-text mode.
void TForm1::N82Click()
{
    if (doc_ && !IsBusy())
        BeginAddText();
}

// Replays the last click as a constructor-mode right press, whatever MouseMode is. RouteMouseDown
// stores that point even when it lies outside the canvas, hence the test here. The copy is forced
// so that the result shows at once, past the throttle.
void TForm1::N59Click()
{
    if (!doc_ || IsBusy() || !InsideCanvas(lastClickPoint_))
        return;
    if (SendMouse(lastClickPoint_ - GetDrawArea().topLeft(), MouseEvent::RightPressConstructor))
        PaintBitmap(picture_, true);
}

void TForm1::Convert(Conversion conversion)
{
    if (!ReadyToEdit())
        return;
    const bool oriented = doc_->Orient == kOriented;
    const bool weighted = doc_->Weighted != 0;
    // True only if the conversion would alter the graph's kind. For an oriented graph
    // ToNonOriented gives true and ToOriented false, so the second asks no question.
    const bool changesKind = conversion == Conversion::ToNonOriented ? oriented
                           : conversion == Conversion::ToOriented    ? !oriented
                           : conversion == Conversion::ToWeighted    ? !weighted
                                                                     : weighted;
    // The offer has to come before the conversion, while the document still holds the graph in its
    // old kind.
    if (changesKind)
        OfferSave();
    SaveUndoState();
    switch (conversion) {
    case Conversion::ToNonOriented:
        doc_->MakeNonOriented();
        break;
    case Conversion::ToOriented:
        doc_->MakeOriented();
        break;
    case Conversion::ToWeighted:
        doc_->MakeWeighted();
        break;
    case Conversion::ToUnweighted:
        doc_->MakeUnweighted();
        break;
    }
    Repaint();
    MatrixRefresh();
    UpdateMenus();
}

void TForm1::N93Click()
{
    if (!ReadyToEdit())
        return;
    SaveUndoState();
    // The dialog shows this graph; a naming left as shown stays as it is (lower-case letters and
    // typed names, which the Create button would otherwise renumber).
    const bool oriented = doc_->Orient == kOriented;
    const bool weighted = doc_->Weighted != 0;
    // A copy by value, needed because UseSharedTitles below replaces the document's titles before
    // it is known whether they should be put back.
    const CTitleGraf naming = doc_->Titles();
    CreateForm2->PresetFrom(oriented, weighted, naming);
    // Read after PresetFrom, so it describes the untouched dialog; comparing it with the state
    // after closing tells whether the user changed the naming.
    const QString shownNaming = CreateForm2->NamingState();
    // The dialog is prepared for editing an existing graph here, so its button caption is set
    // before each showing.
    CreateForm2->SetCreateCaption(TranslateKey("Edit"));
    if (ExecInFront(*CreateForm2) != QDialog::Accepted)
        return;
    doc_->UseSharedTitles(CreateForm2->GetCurrentTitle());
    if (CreateForm2->NamingState() == shownNaming)
        doc_->Titles() = naming;

    // Limits the save question to one per dialog. Going from oriented and weighted to neither asks
    // once, then runs MakeNonOriented and MakeUnweighted.
    bool offered = false;
    if (CreateForm2->IsOriented() != oriented) {
        OfferSave();
        offered = true;
        if (oriented)
            doc_->MakeNonOriented();
        else
            doc_->MakeOriented();
    }
    if (CreateForm2->IsWeighted() != weighted) {
        if (!offered)
            OfferSave();
        if (weighted)
            doc_->MakeUnweighted();
        else
            doc_->MakeWeighted();
    }
    Repaint();
    MatrixRefresh();
    UpdateMenus();
}

void TForm1::N94Click()
{
    // ReadyToEdit is evaluated first because the other conditions read doc_. The index is checked
    // against VertexCount as well as 0, since it goes straight into Vertices.
    if (!ReadyToEdit() || doc_->SelectedVertex <= 0 || doc_->SelectedVertex > doc_->VertexCount
        || !doc_->HasManualTitles())
        return;
    // A vertex holds only the number of its title slot; the text lives in Titles(). Renaming
    // therefore writes to the slot and leaves the vertex record unchanged.
    const int slot = doc_->Vertices[doc_->SelectedVertex].TitleSlot;
    const QString name = doc_->Titles().GetTitle(slot);
    const QString answer = Ui().InputBox(TranslateKey("Name_graf"), TranslateKey("Enter_new_name") + name + u':', name);
    SaveUndoState();
    doc_->Titles().SetTitle(slot, answer);
    Repaint();
    MatrixRefresh();
}

void TForm1::N96Click()
{
    if (!ReadyToEdit() || !doc_->Weighted)
        return;
    const int from = doc_->SelectedArcFrom;
    const int to = doc_->SelectedArcTo;
    // Both ends must be vertices from 1 to VertexCount before HasArc and Arc use them as indexes.
    if (from <= 0 || to <= 0 || from > doc_->VertexCount || to > doc_->VertexCount || !doc_->HasArc(from, to))
        return;
    const QString answer = Ui().InputBox(TranslateKey("Enter_int"), TranslateKey("Enter_load"),
                                         QString::number(doc_->Arc(from, to).Weight));
    const std::optional<int> weight = typedWeight(answer);
    if (!weight)
        return;
    // Saved only once the weight is valid, so a rejected entry adds no undo step.
    SaveUndoState();
    doc_->Arc(from, to).Weight = *weight;
    // A non-oriented graph keeps an edge as two opposite arcs whose weights must agree: setting 7
    // on the edge 2-5 writes both Arc(2, 5) and Arc(5, 2).
    if (doc_->Orient != kOriented)
        doc_->Arc(to, from).Weight = *weight;
    Repaint();
    MatrixRefresh();
}

void TForm1::N6Click()
{
    if (!ReadyToEdit())
        return;
    const int k = doc_->SelectedLabel;
    if (k <= 0 || k > doc_->LabelCount)
        return;
    const QString text = Ui().InputBox(TranslateKey("Enter_text"), TranslateKey("Text_tip"), doc_->Labels[k].Text.text());
    SaveUndoState();
    doc_->Labels[k].Text.set(text);
    // The label's measurements depend on its text, so they are taken again before the repaint.
    doc_->MeasureLabel(k);
    Repaint();
}

void TForm1::N103Click()
{
    if (!ReadyToEdit())
        return;
    TAllGraf &d = *doc_;
    // SizeGraf is the radius in force, so both styles receive it before the dialog shows them. On
    // the way back NormalPointStyle alone decides: its radius becomes SizeGraf and is copied to
    // the vertices.
    d.NormalPointStyle.Radius = d.SizeGraf;
    d.ActivePointStyle.Radius = d.SizeGraf;
    ViewSettings->LoadStyles(d.NormalPointStyle, d.ActivePointStyle, d.ActiveLabelStyle, d.NormalLabelStyle,
                             d.ActiveArcStyle, d.NormalArcStyle);
    ExecInFront(*ViewSettings);
    // The dialog's own flag decides, not the result of ExecInFront; without a save the styles are
    // not read back.
    if (!ViewSettings->IsSaved())
        return;
    ViewSettings->StoreStyles(d.NormalPointStyle, d.ActivePointStyle, d.ActiveLabelStyle, d.NormalLabelStyle,
                              d.ActiveArcStyle, d.NormalArcStyle);
    d.SizeGraf = d.NormalPointStyle.Radius;
    for (int v = 1; v <= d.VertexCount; ++v)
        d.Vertices[v].Radius = d.SizeGraf;
    Repaint();
}

} // namespace tavmap
