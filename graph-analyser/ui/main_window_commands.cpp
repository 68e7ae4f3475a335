// Graph creation, deletion, exit, undo and redo, map and mouse modes and menu enabling.
#include "ui/main_window.h"

#include "model/settings_document.h"
#include "model/translation.h"
#include "ui/create_graph_dialog.h"
#include "ui/map_scale_dialog.h"
#include "ui/program_settings.h"
#include "ui/select_vertex_dialog.h"
#include "ui/window_stacking.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPainter>

namespace tavmap {

// Cancel is hidden for the creation at start, when there is no earlier graph to go back to, and
// returns for later ones.
void TForm1::FormShow()
{
    CreateForm2->SetCancelVisible(false);
    while (!doc_)
        N2Click();
    CreateForm2->SetCancelVisible(true);
}

void TForm1::N2Click()
{
    if (IsBusy())
        return;
    if (doc_ && !Ui().AskYesNo(JoinMessage(TranslateKey("Lost_old_graf"), TranslateKey("Contin"))))
        return;
    EndAddText();
    const bool firstCreation = !doc_;
    // The first time, a provisional document receives the settings, and the translator is passed
    // along, before the dialog's caption is translated. It is replaced once the dialog is
    // accepted.
    if (firstCreation) {
        doc_ = MakeDocument();
        LoadSettings(*doc_, ReadProgramSettings(), &Translator());
    }
    CreateForm2->SetCreateCaption(TranslateKey("Create"));
    SaveUndoState();
    if (ExecInFront(*CreateForm2) != QDialog::Accepted)
        return;
    // The settings live in the document about to be destroyed. Writing them now lets
    // ReadProgramSettings below carry them into the new one; at the first creation they have just
    // been read.
    if (!firstCreation)
        SaveProgramSettings();

    // The old document is destroyed before the new one is made, so no pointer or reference into it
    // may be kept past this line.
    doc_.reset();
    doc_ = MakeDocument();
    doc_->NewGraph(CreateForm2->IsOriented(), CreateForm2->IsWeighted());
    doc_->FirstGraph = firstCreation ? 1 : 0;
    const Settings settings = ReadProgramSettings();
    LoadSettings(*doc_, settings, &Translator());
    UpdateRecentMenu();
    // The stored window position is applied at start only; later graphs leave the window where the
    // user has put it.
    if (firstCreation)
        setGeometry(settings.window.x, settings.window.y, settings.window.width, settings.window.height);
    doc_->UseSharedTitles(CreateForm2->GetCurrentTitle());

    // The opinion form asks once, on the fourth run (the counter steps at every close).
    if (doc_->CountRun == 3) {
        ShowOpinion();
        // Stepped and saved at once: with 3 turned into 4 in the settings, another graph created
        // in this session does not ask again.
        ++doc_->CountRun;
        SaveProgramSettings();
    }

    doc_->FirstGraph = 0;
    N10->setEnabled(true);
    // The new document knows nothing of the mode chosen in the menu, so it is taken from the check
    // mark.
    doc_->MouseMode = N39->isChecked() ? 1 : 0;
    MatrixRefresh();
    RefreshMapModeMenu();

    ResizePicture();
    {
        // The inner block ends the painter before PaintBitmap uses the picture.
        QPainter painter(&picture_);
        GraphPainter(*doc_, background_).DrawBackground(painter, picture_.size());
    }
    PaintBitmap(picture_, false);
    UpdateScrollBars();
    UpdateMenus();
}

// True means that a document exists, no algorithm runs and any text entry has been closed. A
// missing document is reported, a running search refuses silently.
bool TForm1::ReadyToEdit()
{
    if (!doc_) {
        Ui().ShowError(TranslateKey("First_need_create"));
        return false;
    }
    if (IsBusy())
        return false;
    EndAddText();
    return true;
}

void TForm1::N32Click()
{
    if (!ReadyToEdit())
        return;
    SaveUndoState();
    SendMouse(QPoint(0, 0), MouseEvent::DeleteObject);
    PaintBitmap(picture_, false);
    MatrixRefresh();
    UpdateMenus();
}

void TForm1::N28Click()
{
    close();
}

// Call before the change, since it captures the document as it stands.
void TForm1::SaveUndoState()
{
    if (!doc_)
        return;
    history_.AddState(CaptureState(*doc_));
    UpdateMenus();
}

void TForm1::RestoreState(const CStateDump &state)
{
    tavmap::RestoreState(*doc_, state);
    RefreshMatrix();
    // The menu shows the restored map mode and scale (they would keep the old ones otherwise).
    RefreshMapModeMenu();
    Repaint();
}

void TForm1::Undo()
{
    if (!doc_ || IsBusy() || !history_.CanUndo())
        return;
    // With nothing to redo, the present state is not yet in the history. It is added so that Redo
    // can come back to it after this step.
    if (!history_.CanRedo())
        history_.AddCurrentState(CaptureState(*doc_));
    if (const CStateDump *state = history_.Undo())
        RestoreState(*state);
    UpdateMenus();
}

void TForm1::Redo()
{
    if (!doc_ || IsBusy())
        return;
    if (const CStateDump *state = history_.Redo())
        RestoreState(*state);
    UpdateMenus();
}

// Map mode needs a weighted graph. Asked for on an unweighted one, it shows the error, stores 0
// and checks N79, so menu and document agree again.
void TForm1::SetMapMode(bool on)
{
    if (!doc_)
        return;
    if (on && !doc_->Weighted) {
        Ui().ShowError(TranslateKey("Only_load_graf_map"));
        on = false;
    }
    doc_->MapMode = on ? 1 : 0;
    (on ? N78 : N79)->setChecked(true);
    SetScaleCaption();
}

void TForm1::RefreshMapModeMenu()
{
    if (!doc_)
        return;
    (doc_->MapMode ? N78 : N79)->setChecked(true);
    SetScaleCaption();
}

// Reads doc_ unchecked; the callers test it first.
void TForm1::SetScaleCaption()
{
    N101->setText(TranslateKey("Scale_setting") + QString::number(doc_->ZoomMap));
}

void TForm1::ChooseMapMode(bool on)
{
    if (!doc_)
        return;
    if (IsBusy()) {
        // The click may already have moved the check mark, so it is set back from the document.
        RefreshMapModeMenu();
        return;
    }
    SaveUndoState();
    SetMapMode(on);
}

void TForm1::N101Click()
{
    if (!doc_ || IsBusy())
        return;
    SaveUndoState();
    doc_->ZoomMap = Form5->AskScale(doc_->ZoomMap);
    SetScaleCaption();
}

// The check mark is set even without a document, because N2Click reads the mode from the menu.
void TForm1::N38Click()
{
    N38->setChecked(true);
    if (doc_)
        doc_->MouseMode = 0;
}

void TForm1::N39Click()
{
    N39->setChecked(true);
    if (doc_)
        doc_->MouseMode = 1;
}

void TForm1::UpdateMenus()
{
    if (!doc_)
        return;
    N100->setEnabled(history_.CanUndo() && !IsBusy());
    N102->setEnabled(history_.CanRedo() && !IsBusy());
    UpdateEditItems();
    UpdateAlgorithmItems();
}

// Fills two parallel lists, names for the user and numbers for the code: index 2 in ComboBox1
// gives "3" in ComboBox2. On false, start may already have been overwritten, so callers must not
// use either value.
bool TForm1::SelectStartFinish(int &start, int &finish)
{
    if (!doc_)
        return false;
    Form2->ComboBox1->clear();
    Form2->ComboBox2->clear();
    for (int v = 1; v <= doc_->VertexCount; ++v) {
        Form2->ComboBox1->addItem(doc_->VertexName(v));
        Form2->ComboBox2->addItem(QString::number(v));
    }
    Form2->ComboBox1->setCurrentIndex(0);
    // The vertex number chosen in answer to `prompt`; none when cancelled.
    auto ask = [this](const char *prompt) -> std::optional<int> {
        if (!Form2->Ask(TranslateKey(prompt)))
            return std::nullopt;
        const int index = Form2->ComboBox1->currentIndex();
        // An index of -1, as in a graph without vertices, counts as cancelled.
        if (index < 0 || index >= Form2->ComboBox2->count())
            return std::nullopt;
        return Form2->ComboBox2->itemText(index).toInt();
    };
    const auto first = ask("Select_first_point");
    if (!first)
        return false;
    start = *first;
    const auto last = ask("Select_finish_point");
    if (!last)
        return false;
    finish = *last;
    if (finish == start) {
        Ui().ShowError(TranslateKey("First_and_last_must_be_different"));
        return false;
    }
    return true;
}

} // namespace tavmap
