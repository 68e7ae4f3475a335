// TVotWin: the elections window, its menu, its file hooks and its commands.

#include "topics/windows/vot_win.h"

#include "framework/string_table.h"
#include "framework/windows/interaction.h"
#include "framework/windows/text_win.h"
#include "framework/windows/window_metrics.h"
#include "topics/elections/vot_file.h"

#include <QBuffer>
#include <QFile>

namespace kest {

namespace {

constexpr int VotFilterId = 323;
constexpr int GraphFilterId = 321;
constexpr int TotalCaptionId = 5;
constexpr int TotalPromptId = 362;
constexpr int TotalBuffer = 11;   // 10 characters

using Item = PlotMenuItem;

Item C(int id, const char *text, const char *key = "")
{
    return Item(id, QString::fromUtf8(text), QString::fromUtf8(key));
}

// Used for the same five ids as SectionToggles, whose check marks UpdateExtraMenuChecks sets. A
// new toggle needs an entry in both places.
Item T(int id, const char *text)
{
    return Item(id, QString::fromUtf8(text), QString(), true);
}

PlotMenuResource BuildVotingMenu()
{
    PlotMenuResource r;
    r.menus = {
        {QString::fromUtf8("&Файл"),
         {C(Cmd::Open, "&Открыть ...", "Ctrl+O"), C(Cmd::Save, "&Сохранить", "Ctrl+S"),
          C(Cmd::SaveAs, "Сохранить &как ...", "Ctrl+Shift+S"), C(VotCmd::SaveGraph, "Сохранить &граф ..."), Item{},
          C(303, "&Печать ...", "Ctrl+P"), C(Cmd::PrintFormat, "&Формат ...", "Ctrl+Shift+P"),
          C(93, "В&ыбрать принтер ..."), Item{}, C(311, "&Копировать в буфер обмена"),
          C(221, "&С цветом фона"), C(90, "&Размеры изображения ..."), C(310, "&Bitmap в буфер обмена"), Item{},
          C(Cmd::FirstHelp, "&Справка ..."), C(Cmd::Exit, "В&ыход")}},
        {QString::fromUtf8("&Вид"),
         {T(VotCmd::Plurality, "&Большинство голосов"), T(VotCmd::Runoff, "&Повторные выборы"),
          T(VotCmd::Points, "&Борда"), C(VotCmd::PointsDialog, "Оч&ки ..."), T(VotCmd::Condorcet, "&Кондорсе"),
          T(VotCmd::Graph, "&Граф"), Item{}, C(Cmd::Notes, "&Записи ...", "Ctrl+Shift+N"),
          C(Cmd::FirstHelp + 1, "&Справка ...")}},
    };
    // The shortcuts stand here as well as in the item texts above, so a changed key has to be
    // changed in both.
    const std::pair<int, const char *> keys[] = {{59, "Ctrl+O"},  {57, "Ctrl+S"},        {58, "Ctrl+Shift+S"},
                                                 {303, "Ctrl+P"}, {304, "Ctrl+Shift+P"}, {75, "Ctrl+Shift+N"}};
    for (const auto &[id, key] : keys)
        r.accelerators.push_back({id, QString::fromLatin1(key)});
    return r;
}

// The section flag of each toggle.
constexpr std::pair<int, bool ElectionSections::*> SectionToggles[] = {
    {VotCmd::Plurality, &ElectionSections::plurality}, {VotCmd::Runoff, &ElectionSections::runoff},
    {VotCmd::Points, &ElectionSections::points},       {VotCmd::Condorcet, &ElectionSections::condorcet},
    {VotCmd::Graph, &ElectionSections::graph}};

GraphClassNames ElectionNames()
{
    GraphClassNames names;
    names.kindId = KindGraph;
    names.menuName = QStringLiteral("VOTMENU");
    names.settingsFile = QStringLiteral("vot.ini");
    names.appName = QStringLiteral("kesvot");
    // The order matters: the ballots dialog asks for its help by index 2.
    names.helpNames = {QStringLiteral("KSVFILEH"), QStringLiteral("KSVVIEWH"), QStringLiteral("KSVDIALH"), QString(), QString(), QString()};
    names.capacity = ElectionsCapacity;
    return names;
}

} // namespace

const PlotMenuResource &VotingMenu()
{
    // Built on the first call and shared by every elections window, so the returned reference
    // stays valid.
    static const PlotMenuResource menu = BuildVotingMenu();
    return menu;
}

TVotWin::TVotWin(const QString &caption) : TGraWin(caption, nullptr, ElectionNames())
{
    versionWord = VotFileVersion;
    fileData().filter = QtFileFilter(LoadString(VotFilterId));
    fileData().defaultExtension = QStringLiteral("vot");
    // The window is a square with five eighths of the default height: 800 gives 500.
    const int side = DefaultWindowHeight() * 5 / 8;
    InitPlacement(placement, RandomMod(80), CaptionAndMenuHeight(*this) + RandomMod(30), side, side, false);
    model.StartElectorate();
    registerElectionCommands();
    // Only created here; SetupWindow places, fills and shows it once the window has its frame.
    dialog_ = new TVotDlg(*this);
}

TVotWin::~TVotWin() = default;

const PlotMenuResource &TVotWin::WindowMenu() const
{
    return VotingMenu();
}

void TVotWin::registerElectionCommands()
{
    // The handlers capture nothing and get the window as a TGraWin. The cast holds because a
    // TVotWin registers them for itself. One handler serves all the toggles, since CmSection finds
    // the flag from the command id.
    for (const auto &[id, flag] : SectionToggles)
        RegisterCommand(id, [](TGraWin &w, int command) { static_cast<TVotWin &>(w).CmSection(command); },
                        [](TGraWin &, int) { return true; });
    RegisterCommand(VotCmd::PointsDialog, [](TGraWin &w, int) { static_cast<TVotWin &>(w).CmPoints(); },
                    [](TGraWin &, int) { return true; });
    RegisterCommand(VotCmd::SaveGraph, [](TGraWin &w, int) { static_cast<TVotWin &>(w).CmSaveGraph(); },
                    [](TGraWin &w, int) { return static_cast<TVotWin &>(w).model.sections.graph; });
}

void TVotWin::SetupWindow()
{
    TGraWin::SetupWindow();
    // A file may have been loaded before the window is set up. LoadTopicFile has then built the
    // digraph already, and the modified flag is left alone.
    if (!loaded_) {
        RebuildDigraph();
        setModified(false);
    }
    graph.options.digraph = true;
    // The dialog under the window, or at the top when the window sits low.
    const QRect frame = frameGeometry();
    // A frame at y = 100 with height 500 puts the dialog at y = 620; one at y = 200 puts it at 12.
    // A frame further right than 250 moves the dialog to x = 12.
    QPoint at(frame.x() > 250 ? 12 : frame.x(), frame.y() + frame.height() + 20);
    if (frame.y() > 150)
        at = QPoint(frame.x() > 250 ? 12 : frame.x(), 12);
    dialog_->move(at);
    // A loaded electorate keeps the agenda from its file. The lists are filled before the labels
    // and the report, which depend on the chosen agenda.
    dialog_->FillLists(loaded_);
    dialog_->UpdateLabels();
    dialog_->show();
    WriteReport();
    UpdateMenuChecks(false);
    // Showing the dialog and the report brings them to the front, so the elections window is
    // raised last.
    raise();
}

void TVotWin::Destroy()
{
    if (isDestroyed())
        return;
    if (dialog_)
        dialog_->hide();
    // The elections window keeps no graph settings of its own: the framework's closing only.
    TGra0Win::Destroy();
}

bool TVotWin::QuerySaveChanges()
{
    // Commands that change the electorate only set dataChanged. It is carried over to the window's
    // modified flag here, before the base class decides whether to ask, and a flag that is already
    // set is never cleared.
    if (model.dataChanged)
        setModified(true);
    return TGraWin::QuerySaveChanges();
}

bool TVotWin::CmExit()
{
    // The base class goes first: if the exit is refused, the dialog and the report stay on screen.
    if (!TGraWin::CmExit())
        return false;
    if (dialog_)
        dialog_->hide();
    if (textWindow())
        textWindow()->hide();
    return true;
}

void TVotWin::UpdateExtraMenuChecks()
{
    for (const auto &[id, flag] : SectionToggles)
        SetMenuCheck(id, model.sections.*flag);
    TGraWin::UpdateExtraMenuChecks();
}

void TVotWin::CmSection(int id)
{
    for (const auto &[toggle, flag] : SectionToggles)
        if (toggle == id)
            model.sections.*flag = !(model.sections.*flag);
    UpdateMenuChecks(false);
    // Only the graph toggle touches the picture; the other sections change just the report.
    if (id == VotCmd::Graph) {
        RebuildDigraph();
        RedrawWhole();
    }
    WriteReport();
}

void TVotWin::WriteReport()
{
    TPreTextWin *text = textWindow();
    if (!text)
        return;
    text->setText(model.Report());
    text->setWindowTitle(model.ReportCaption());
    // Text written by the program must not count as an edit by the user.
    text->ClearModified();
    // Brings the report back if it was hidden.
    text->show();
    text->raise();
}

void TVotWin::RebuildDigraph()
{
    const TRealBox box = view.worldWindow;
    // Passes half the width and half the height of the world window: a box from -10 to 10 by -8 to
    // 8 gives 10 and 8.
    model.BuildMajorityGraph(graph, {(box.b - box.a) / 2, (box.d - box.c) / 2});
    graph.options.digraph = true;
}

void TVotWin::ElectorateChanged()
{
    // The digraph has to be rebuilt before the redraw, or the picture would still show the old
    // majorities.
    WriteReport();
    RebuildDigraph();
    RedrawWhole();
    if (dialog_)
        dialog_->UpdateLabels();
}

void TVotWin::CmPoints()
{
    TPtsDlg dialog(*this);
    if (dialog.execute() != IdOk)
        return;
    // The dialog's CanClose has already stored the new points in the model. The recount must come
    // before ElectorateChanged, which writes the report from the model.
    model.Tally();
    model.dataChanged = true;
    ElectorateChanged();
}

int TVotWin::RandomElectorate(bool search)
{
    QString text = QString::number(model.total > 0 ? model.total : DefaultVoterTotal);
    // Cancelling returns 0, the same as a finished draw, so a caller cannot tell the two apart by
    // the code.
    if (AskString(TotalCaptionId, TotalPromptId, text, TotalBuffer) != IdOk)
        return 0;
    int32_t total = 0;
    if (const int code = ParseVoterTotal(text, total)) {
        ShowError(code);
        return code;
    }
    model.total = total;
    int code = 0;
    {
        // A long draw keeps the window busy, shows how many voters are placed and obeys Q; the
        // caption comes back when the run ends.
        std::unique_ptr<GraphRunHost> host = BeginRun();
        if (search) {
            // A search runs until Q: the keys go to the window, not to the ballots dialog it was started from.
            activateWindow();
            setFocus(Qt::OtherFocusReason);
        }
        const auto progress = [this, &host](int32_t placed, int32_t all) {
            // Without a host the search still runs, only with no progress shown.
            if (!host)
                return;
            host->ShowPrompt(PromptRunning, placed, all);
            setWindowTitle(windowTitle() + QStringLiteral(" %1/%2").arg(placed).arg(all));
        };
        code = model.SearchParadox(search, [this] { return PollKey() == KeyQuit; }, progress);
    }
    if (code != 0)
        ShowError(code);
    else
        model.dataChanged = true;
    // Also reached after a nonzero code, because the model's total was set before the search and
    // the views have to follow whatever the model now holds.
    ElectorateChanged();
    return code;
}

void TVotWin::CmSaveGraph()
{
    // SaveAs works on the window's current document, so its path, filter, extension and flags are
    // kept here and put back afterwards.
    const bool wasModified = isModified();
    const bool wasNamed = isNamed();
    const QString path = currentPath();
    const QString filter = fileData().filter;
    const QString extension = fileData().defaultExtension;
    fileData().filter = QtFileFilter(LoadString(GraphFilterId));
    fileData().defaultExtension = QStringLiteral("gra");
    // KeepsTopicFormat answers false while SaveAs runs, so the file is not treated as an elections
    // file.
    ownFormat_ = false;
    SaveAs();
    // Every way out (saved, cancelled, failed) gives the elections document back its own state.
    ownFormat_ = true;
    fileData().filter = filter;
    fileData().defaultExtension = extension;
    setCurrentPath(path);
    setNamed(wasNamed);
    setModified(wasModified);
    UpdateCaption(false);
}

int TVotWin::SaveTopicFile(QIODevice &out)
{
    if (!CreateDocFile(out, kindId))
        return VotCodeCannotSave;
    const bool written = WriteVotBody(out, model, notesText());
    // Closed before the result is checked, so a failed write closes the file too.
    CloseDocFile();
    if (!written)
        return VotCodeCannotSave;
    // Cleared only after a complete write; after a failure the ballots still count as unsaved.
    model.dataChanged = false;
    return 0;
}

int TVotWin::LoadTopicFile()
{
    TDocLook look = currentLook();
    // The file is read into copies, so one that cannot be opened leaves the model, the look and
    // the notes as they were.
    ElectionsModel parsed = model;
    QString notes;
    const int code = LoadVotFile(currentPath(), look, parsed, notes);
    // VotCodeRandomised still counts as loaded: its message is shown at the end and the result is
    // 0.
    if (code != 0 && code != VotCodeRandomised)
        return VotCodeCannotOpen;
    model = std::move(parsed);
    applyLook(look);
    if (notesWindow())
        notesWindow()->setText(notes);
    // Tells a later SetupWindow to keep this electorate and its agenda.
    loaded_ = true;
    RebuildDigraph();
    if (dialog_) {
        // The entries belong to the electorate that was just replaced.
        dialog_->undoList().Clear();
        dialog_->FillLists(true);
    }
    WriteReport();
    UpdateMapping();
    BackgroundChanged();
    if (code == VotCodeRandomised)
        ShowError(code);
    return 0;
}

} // namespace kest
