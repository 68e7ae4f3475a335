// TPreAppWin: construction, menus, files, census loads, ordering, state count and row deletion.

#include "topics/windows/app_win.h"

#include "framework/string_table.h"
#include "framework/text_helpers.h"
#include "framework/view_mapping.h"
#include "framework/windows/font_win.h"
#include "framework/windows/text_win.h"
#include "framework/windows/window_metrics.h"
#include "topics/apportionment/census.h"
#include "topics/apportionment/hor_file.h"
#include "topics/windows/ban_win.h"

#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include <cmath>

namespace kest {

using namespace app;

namespace {

constexpr int FilterId = 320;
constexpr int StateCountPromptId = 341;
constexpr int AutoFeedTextId = 611;

// Census t is the year 1790 + 10t with its own access letter: 0 gives 1790 and A, 22 gives 2010
// and W. The letters end there, so t must stay within 0..22.
QString CensusCaption(int t)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVW";
    return QStringLiteral("%1 (&%2)").arg(1790 + 10 * t).arg(QLatin1Char(letters[t]));
}

// Builds the menus flat, one list for each menu. NestAppMenus moves entries into submenus
// afterwards, finding the first two menus by position and the entries by command id, so a change
// of menu order here must be matched there.
std::vector<MenuTable> AppMenus()
{
    std::vector<MenuEntry> file{{Cmd::Open, QStringLiteral("&Открыть ..."), QStringLiteral("Ctrl+O")}};
    // The ids run on without gaps, and executeCommand gets the census number back by subtracting
    // FirstCensus.
    for (int t = 0; t < census::CensusCount; ++t)
        file.push_back({AppCmd::FirstCensus + t, CensusCaption(t)});
    const char *special[] = {"&a = 1970 [без военного контингента]", "&b = 1984 [гипотетическая]",
                             "&c = 1984 [гипотетическая]", "&d = 1990 [без военного контингента]"};
    for (int k = 0; k < 4; ++k)
        file.push_back({AppCmd::FirstSpecial + k, QString::fromUtf8(special[k])});
    const std::vector<MenuEntry> fileRest{{Cmd::Save, QStringLiteral("&Сохранить"), QStringLiteral("Ctrl+S")},
                                          {Cmd::SaveAs, QStringLiteral("Сохранить &как ..."), QStringLiteral("Ctrl+Shift+S")},
                                          {},
                                          {AppCmd::Text, QStringLiteral("&Текст ...")},
                                          {AppCmd::ExportTeX, QStringLiteral("Te&X  ...")},
                                          {AppCmd::PicTeX, QStringLiteral("&PiCTeX ...")},
                                          {Cmd::Print, QStringLiteral("&Печать ..."), QStringLiteral("Ctrl+P")},
                                          {},
                                          {Cmd::FirstHelp, QStringLiteral("&Справка ...")},
                                          {Cmd::Exit, QStringLiteral("В&ыход")}};
    file.insert(file.end(), fileRest.begin(), fileRest.end());

    const std::vector<MenuEntry> edit{
        {AppCmd::OrderName, QStringLiteral("&название"), {}, true},
        {AppCmd::OrderPopulation, QStringLiteral("&население"), {}, true},
        {AppCmd::OrderDivisor, QStringLiteral("&делитель"), {}, true},
        {AppCmd::OrderCritical, QStringLiteral("&критическое значение"), {}, true},
        {AppCmd::Ascending, QStringLiteral("&по возрастанию"), {}, true},
        {AppCmd::Numbering, QStringLiteral("&нумерация строк"), {}, true},
        {AppCmd::StateCount, QStringLiteral("&Количество штатов ...")},
        {AppCmd::DeleteRows, QStringLiteral("&Удаление строк ...")},
        {AppCmd::ColumnWidth, QStringLiteral("&Ширина столбцов ...")},
        {Cmd::Decimals, QStringLiteral("&Десятичные знаки ...")},
        {Cmd::FirstFont, QStringLiteral("&Шрифт ...")},
        {Cmd::FirstItemColour, QStringLiteral("&фон ...")},
        {Cmd::FirstItemColour + ItemCaption, QStringLiteral("&заголовок ...")},
        {Cmd::FirstItemColour + ItemValues, QStringLiteral("&таблица ...")},
        {Cmd::FirstItemColour + ItemNames, QStringLiteral("&левый край ...")},
        {AppCmd::MoveLeft, QStringLiteral("&влево"), QStringLiteral("Ctrl+Left")},
        {AppCmd::MoveRight, QStringLiteral("&вправо"), QStringLiteral("Ctrl+Right")},
        {AppCmd::MoveDown, QStringLiteral("&вниз"), QStringLiteral("Ctrl+Down")},
        {AppCmd::MoveUp, QStringLiteral("&вверх"), QStringLiteral("Ctrl+Up")},
        {},
        {Cmd::FirstHelp + 2, QStringLiteral("&Справка ...")}};

    std::vector<MenuEntry> methods;
    // The menu lists the methods by the digit of their captions.
    for (int m : {Hamilton, HamiltonMin, Lowndes, Jefferson, JeffersonMin, Webster, WebsterMin, Adams, HuntingtonHill, Dean}) {
        // Indexed by the method's value and not by its place in the menu, which is why the caption
        // with digit 2 stands last. A change in the numbering of the methods has to be repeated
        // here.
        static const char *captions[] = {"&0 = Гамильтон", "&1 = Гамильтон [min=1]", "&3 = Джефферсон",
                                         "&4 = Джефферсон [min=1]", "&5 = Вебстер", "&6 = Вебстер [min=1]",
                                         "&7 = Адамс", "&8 = Хантингтон-Хилл", "&9 = Дин", "&2 = Лаундес"};
        methods.push_back({AppCmd::FirstMethod + m, QString::fromUtf8(captions[m]), {}, true});
    }
    const std::vector<MenuEntry> methodRest{{},
                                            {AppCmd::DivisorDialog, QStringLiteral("&Делитель ...")},
                                            {AppCmd::Observation, QStringLiteral("&Наблюдение ...")},
                                            {AppCmd::Priority, QStringLiteral("&Приоритет (список) ...")},
                                            {},
                                            {Cmd::FirstHelp + 1, QStringLiteral("&Справка ...")}};
    methods.insert(methods.end(), methodRest.begin(), methodRest.end());

    return {{QStringLiteral("&Файл"), file},
            {QStringLiteral("&Редактор"), edit},
            {QStringLiteral("&Методы"), methods},
            {QStringLiteral("&Дополнительно"),
             {{AppCmd::Electoral, QStringLiteral("&Избирательная власть ...")},
              {AppCmd::Record, QStringLiteral("&Запись распределения ...")},
              {AppCmd::Compare, QStringLiteral("&Список ...")},
              {AppCmd::ClearRecords, QStringLiteral("&Очистить список")},
              {Cmd::Notes, QStringLiteral("&Записи ..."), QStringLiteral("Ctrl+Shift+N")},
              {},
              {Cmd::FirstHelp + 3, QStringLiteral("&Справка ...")}}}};
}

// Both ends are included; a last id below the first gives an empty list.
std::vector<int> Range(int first, int last)
{
    std::vector<int> ids;
    for (int id = first; id <= last; ++id)
        ids.push_back(id);
    return ids;
}

// "Файл" gets "Новый" with "Перепись" and "Специально"; "Редактор" gets "Упорядочить", "Цвет" and "Сдвиг".
void NestAppMenus(TFileMsgWin &window, QMenuBar *bar)
{
    // The code below takes menu 0 as the file menu and menu 1 as the edit menu, so a bar with
    // fewer than two is left as it is.
    const QList<QAction *> menus = bar->actions();
    if (menus.size() < 2)
        return;
    QMenu *file = menus[0]->menu();
    QMenu *census = GroupIntoSubmenu(window, file, QStringLiteral("&Перепись"), Range(AppCmd::FirstCensus, AppCmd::LatestCensus));
    QMenu *special = GroupIntoSubmenu(window, file, QStringLiteral("&Специально"), Range(AppCmd::FirstSpecial, AppCmd::LastSpecial));
    if (census && special) {
        // The new menu is inserted in front of the census submenu and so takes its place. This has
        // to come before the loop, which removes that submenu's action from the file menu and with
        // it the anchor for the insertion.
        auto *fresh = new QMenu(QStringLiteral("&Новый"), file);
        file->insertMenu(census->menuAction(), fresh);
        for (QMenu *sub : {census, special}) {
            file->removeAction(sub->menuAction());
            fresh->addMenu(sub);
        }
    }
    QMenu *edit = menus[1]->menu();
    GroupIntoSubmenu(window, edit, QStringLiteral("&Упорядочить"),
         {AppCmd::OrderName, AppCmd::OrderPopulation, AppCmd::OrderDivisor, AppCmd::OrderCritical, AppCmd::Ascending,
          AppCmd::Numbering});
    GroupIntoSubmenu(window, edit, QStringLiteral("&Цвет"),
         {Cmd::FirstItemColour, Cmd::FirstItemColour + ItemCaption, Cmd::FirstItemColour + ItemValues,
          Cmd::FirstItemColour + ItemNames});
    GroupIntoSubmenu(window, edit, QStringLiteral("&Сдвиг"), {AppCmd::MoveLeft, AppCmd::MoveRight, AppCmd::MoveDown, AppCmd::MoveUp});
}

}  // namespace

// ---------------------------------------------------------------- construction

TPreAppWin::TPreAppWin(const QString &caption) : TTableWin(nullptr, caption), model(NewAppModel())
{
    kindId = KindApportionment;
    keepsNotes = true;
    settingsFileName = QStringLiteral("hor.ini");
    fileData().filter = QtFileFilter(LoadString(FilterId));
    fileData().defaultExtension = QStringLiteral("hor");
    helpNames[0] = QStringLiteral("KSAFILEH");
    helpNames[1] = QStringLiteral("KSAMETHH");
    helpNames[2] = QStringLiteral("KSAEDITH");
    helpNames[3] = QStringLiteral("KSAMISCH");
    numberFormat.decimals = 3;
    colorItems[0].index = 34;
    updateBackground();
    const int height = DefaultWindowHeight();
    InitPlacement(placement, RandomMod(80), CaptionAndMenuHeight(*this) + RandomMod(30), height * 2, height * 3 / 4, false);
}

TPreAppWin::~TPreAppWin() = default;

void TPreAppWin::BuildMenu()
{
    // Nesting works on the actions already in the menu bar, so the flat menus must be built first.
    buildMenus(AppMenus());
    NestAppMenus(*this, menuBar());
}

void TPreAppWin::SetupWindow()
{
    BuildMenu();
    TTORWin::SetupWindow();
    const QScreen *screen = QGuiApplication::primaryScreen();
    // One seventieth of the screen width, but at least 8: a width of 1920 gives 27. Without a
    // screen a width of 1024 is assumed, which gives 14.
    grid()->scrollBarThickness = std::max(8, (screen ? screen->geometry().width() : 1024) / 70);
    // The model holds a complete census with its path before the initial document is tried, so the
    // window has something to show if none is loaded. The layout comes last, when the contents are
    // settled.
    LoadCensus(model, census::Latest);
    setCurrentPath(CensusFileName(census::Latest));
    OpenInitialDocument();
    refreshCommandStates();
    UpdateMenuChecks(false);
    NewLayout();
}

void TPreAppWin::ClearDocument()
{
    // Resets the view settings, the recorded distributions and the notes, but does not touch the
    // states in the model. A caller that wants a fresh document loads a census afterwards, as
    // CmOpen does.
    ResetAutoFeed();
    model.fieldWidth = app::DefaultFieldWidth;
    model.ascending = true;
    model.orderColumn = OrderByName;
    ClearDistributions();
    grid()->ScrollTo(0, 0);
    if (notesWindow())
        notesWindow()->Clear();
}

// ---------------------------------------------------------------- files

int TPreAppWin::LoadFile()
{
    // Version 0 means that the file could not be opened, so there is nothing to discard yet. The
    // later failures that return early must first give up the open file.
    const int32_t version = OpenDocFile();
    if (version == 0)
        return FailureCannotOpen;
    if (version > HorVersion) {
        DiscardDocFile();
        return FailureCannotOpen;
    }
    HideDivisorViews();
    // The file is read into a separate model, so data that cannot be read leave the current one
    // unchanged. The current model is passed along to the reader and replaced only once data and
    // notes have both been accepted.
    AppModel read;
    int code = ReadHorData(*docFile(), model, read);
    // The notes follow the data in the file and are read only when the data were accepted. Notes
    // that fail make the whole load fail.
    if (code == 0 && !ReadNotes())
        code = FailureCannotOpen;
    if (code == FailureCannotOpen) {
        DiscardDocFile();
        return code;
    }
    CloseDocFile();
    // This code is still returned after the census has been loaded, so the caller can report the
    // error although the window already shows a usable document.
    if (code == FailureIncompatible) {
        // The data are not this program's: the window shows the 2010 census instead.
        LoadCensus(model, census::Latest);
        setCurrentPath(CensusFileName(census::Latest));
    } else {
        model = read;
    }
    updateBackground();
    SyncDivisorDialog();
    NewLayout();
    return code;
}

bool TPreAppWin::SaveFile(QIODevice &out)
{
    if (!CreateDocFile(out))
        return false;
    // Data first, then notes, the order in which LoadFile reads them. When the data fail the notes
    // are not attempted, but the document file is closed either way.
    const bool written = WriteHorData(out, model) && WriteNotes();
    CloseDocFile();
    return written;
}

void TPreAppWin::CmOpen()
{
    if (!QuerySaveChanges())
        return;
    // The path and the named state are remembered here because the chosen path is set before the
    // file is opened, and a failed load needs the old ones to go back.
    const QString keptPath = currentPath();
    const bool keptNamed = isNamed();
    const std::optional<QString> chosen = CurrentInteraction().openFileName(this, fileData());
    if (!chosen || chosen->isEmpty())
        return;
    setCurrentPath(*chosen);
    const int code = OpenDocument();
    // Zero or a negative code needs no recovery; only positive codes are reported and handled
    // below.
    if (code <= 0)
        return;
    ShowError(code);
    // A file that could not be read: the kept document comes back when it has a file, else the 2010
    // census; a file of foreign data has already been replaced by the 2010 census.
    if (code != FailureIncompatible) {
        // Going back means reading the kept file again from disk. That happens only for a document
        // that had a name and a path; if it succeeds, nothing more is to be done.
        setCurrentPath(keptPath);
        if (keptNamed && !keptPath.isEmpty() && OpenDocument() == 0)
            return;
        ClearDocument();
        LoadCensus(model, census::Latest);
    }
    // Both kinds of failure end here with the latest census in the model. The document therefore
    // becomes unnamed and unmodified, and the dialog, plot, layout and caption are brought into
    // line with it.
    setCurrentPath(CensusFileName(census::Latest));
    setNamed(false);
    ClearModified();
    SyncDivisorDialog();
    RefreshPlot();
    NewLayout();
    UpdateCaption(false);
}

// ---------------------------------------------------------------- state shown

void TPreAppWin::UpdateCaption(bool saving, const QString &suffix)
{
    // Builds the bracketed part of the title: the method and, for a divisor method, the divisor
    // with two decimals and a word saying whether it is correct. The automatic-feed note stays
    // outside the brackets and is left out while saving.
    QString extra = suffix + QStringLiteral(" [") + MethodName(model.method);
    if (IsDivisorMethod(model.method))
        extra += QStringLiteral("; ") + FormatFixed(model.d, 4, 2) + QLatin1Char(' ') +
                 LoadString(IsCorrectDivisor(model) ? CorrectDivisorId : IncorrectDivisorId);
    extra += QLatin1Char(']');
    if (!saving && autoFeed_)
        extra += QStringLiteral("   ") + LoadString(AutoFeedTextId);
    TTORWin::UpdateCaption(saving, extra);
}

void TPreAppWin::Redraw()
{
    // Enough when only values, colours or row order change. Whatever affects the number of rows or
    // the size of cells has to go through NewLayout, which works out the grid geometry again.
    grid()->update();
    UpdateCaption(false);
}

void TPreAppWin::NewLayout()
{
    grid()->Relayout();
    UpdateCaption(false);
}

void TPreAppWin::FontChanged(int)
{
    NewLayout();
}

void TPreAppWin::ColorChanged(int notify)
{
    // A negative notification changes nothing here, neither background nor caption.
    if (notify < 0)
        return;
    updateBackground();
    Redraw();
}

void TPreAppWin::ResetFieldWidth()
{
    // Only widens: a column width above the default is kept, a smaller one is raised to it. The
    // decimals of the number format go to the three columns listed below and to no others.
    model.fieldWidth = std::max(model.fieldWidth, app::DefaultFieldWidth);
    for (int c : {ColStandardQuota, ColQuota, ColCritical})
        model.decimals[std::size_t(c)] = numberFormat.decimals;
    NewLayout();
}

void TPreAppWin::Recompute()
{
    Apportion(model);
    RefreshPlot();
    Redraw();
}

void TPreAppWin::ResetDivisorAndShow()
{
    // Used after the set of states has changed. The divisor is reset before sorting because the
    // rows may be ordered by the divisor or the critical value; the dialog, plot and grid follow
    // once the model is final.
    ResetDivisor(model);
    SortStates(model);
    SyncDivisorDialog();
    RefreshPlot();
    NewLayout();
}

// ---------------------------------------------------------------- commands

bool TPreAppWin::executeCommand(int id)
{
    if (id >= AppCmd::FirstCensus && id <= AppCmd::LatestCensus) {
        LoadCensusCommand(id - AppCmd::FirstCensus);
        return true;
    }
    if (id >= AppCmd::FirstSpecial && id <= AppCmd::LastSpecial) {
        // The special data sets get negative numbers, so they cannot be confused with census 0:
        // the first becomes -1 and the fourth -4.
        LoadCensusCommand(AppCmd::FirstSpecial - id - 1);
        return true;
    }
    switch (id) {
    case AppCmd::Text:
        CmText();
        return true;
    case AppCmd::ExportTeX:
        CmTeX();
        return true;
    case AppCmd::OrderName:
        SetOrderColumn(OrderByName);
        return true;
    case AppCmd::OrderPopulation:
        SetOrderColumn(ColPopulation);
        return true;
    case AppCmd::OrderDivisor:
        SetOrderColumn(ColDivisor);
        return true;
    case AppCmd::OrderCritical:
        SetOrderColumn(ColCritical);
        return true;
    case AppCmd::Ascending:
        // The direction is flipped before the menu check is refreshed and the rows are sorted,
        // since both read it from the model.
        model.ascending = !model.ascending;
        UpdateMenuChecks(false);
        SortStates(model);
        RefreshPlot();
        Redraw();
        return true;
    case AppCmd::Numbering:
        model.numbering = !model.numbering;
        UpdateMenuChecks(false);
        // Numbering needs a new layout and not just a repaint, unlike a change of sort direction.
        NewLayout();
        return true;
    case AppCmd::StateCount:
        CmStateCount();
        return true;
    case AppCmd::DeleteRows:
        CmDeleteRows();
        return true;
    case AppCmd::ColumnWidth:
        CmColumnWidth();
        return true;
    case AppCmd::MoveLeft:
    case AppCmd::MoveRight:
    case AppCmd::MoveDown:
    case AppCmd::MoveUp:
        ScrollTable(id);
        return true;
    case AppCmd::Record:
        CmRecordDistribution();
        return true;
    case AppCmd::Compare:
        CmDistributionList();
        return true;
    case AppCmd::ClearRecords:
        ClearDistributions();
        return true;
    default:
        // Ids not listed above go to the base class, and commandState passes its unlisted ids on
        // in the same way. A command handled here that can be disabled or checked needs a case in
        // both.
        return TTORWin::executeCommand(id);
    }
}

CommandState TPreAppWin::commandState(int id)
{
    const GridLayout &l = grid()->layout();
    switch (id) {
    case AppCmd::DeleteRows:
        // The result holds the enabled state first and the checked state second. Deletion is
        // offered from four states upwards.
        return {model.n > 3, false};
    case AppCmd::OrderName:
        return {true, model.orderColumn == OrderByName};
    case AppCmd::OrderPopulation:
        return {true, model.orderColumn == ColPopulation};
    case AppCmd::OrderDivisor:
        return {true, model.orderColumn == ColDivisor};
    case AppCmd::OrderCritical:
        return {true, model.orderColumn == ColCritical};
    case AppCmd::Ascending:
        return {true, model.ascending};
    case AppCmd::Numbering:
        return {true, model.numbering};
    case AppCmd::Compare:
    case AppCmd::ClearRecords:
        // Comparing and clearing both need at least one recorded distribution.
        return {!distributions.empty(), false};
    case AppCmd::MoveLeft:
        // Scrolling is possible only while some columns do not fit, and then only up to the edge.
        return {l.visibleColumns < Columns && l.firstColumn > 0, false};
    case AppCmd::MoveRight:
        return {l.visibleColumns < Columns && l.firstColumn + l.visibleColumns < Columns, false};
    case AppCmd::MoveUp:
        return {l.visibleRows < model.n && l.firstRow > 0, false};
    case AppCmd::MoveDown:
        // With 50 states and 20 visible rows, the last step down is allowed at first row 29 and
        // leads to 30, where 30 + 20 reaches the end and the command is disabled.
        return {l.visibleRows < model.n && l.firstRow + l.visibleRows < model.n, false};
    case AppCmd::PicTeX:
        // No picture of this window is written as PiCTeX.
        return {false, false};
    default:
        return TTORWin::commandState(id);
    }
}

void TPreAppWin::UpdateExtraMenuChecks()
{
    // The checks are taken from commandState, so menu marks and command states cannot disagree. A
    // new checkable command of this window must be added to this list too.
    for (int id : {AppCmd::OrderName, AppCmd::OrderPopulation, AppCmd::OrderDivisor, AppCmd::OrderCritical,
                   AppCmd::Ascending, AppCmd::Numbering})
        SetMenuCheck(id, commandState(id).checked);
}

void TPreAppWin::LoadCensusCommand(int t)
{
    if (!QuerySaveChanges())
        return;
    // The count is remembered because the recorded distributions survive a change of census only
    // when the number of states stays the same.
    const int before = model.n;
    // When loading fails, the path, the modified flag and the records all stay as they were.
    if (!LoadCensus(model, t))
        return;
    if (model.n != before)
        ClearDistributions();
    setCurrentPath(CensusFileName(t));
    setNamed(false);
    ClearModified();
    SyncDivisorDialog();
    RefreshPlot();
    NewLayout();
}

void TPreAppWin::CmStateCount()
{
    // The dialog works on a copy, so a cancelled or refused input cannot alter the model. Positive
    // codes are errors to show; negative ones, like an unchanged number, end the command quietly.
    int n = model.n;
    const int code = AskInteger(InputCaptionId, StateCountPromptId, 2, MaxStates, n, false);
    if (code > 0) {
        ShowError(code);
        return;
    }
    if (code < 0 || n == model.n)
        return;
    SetStateCount(model, n);
    // Records made for another number of states no longer match the rows, so they go together with
    // the old count.
    ClearDistributions();
    setModified(true);
    ResetDivisorAndShow();
}

void TPreAppWin::CmDeleteRows()
{
    int a = 0;
    int b = 0;
    const int code = AskRowRange(model.n, a, b);
    if (code > 0)
        ShowError(code);
    // Any code other than 0 ends the command, but only positive ones have been reported as errors.
    if (code != 0)
        return;
    ClearDistributions();
    // A range whose start lies after its end is empty: no state is deleted and the document is not
    // marked as modified.
    if (a > b)
        return;
    DeleteStates(model, a, b);
    setModified(true);
    ResetDivisorAndShow();
}

void TPreAppWin::CmColumnWidth()
{
    const int code = AskColumnWidth(model.fieldWidth);
    if (code > 0)
        ShowError(code);
    if (code == 0)
        NewLayout();
}

void TPreAppWin::SetOrderColumn(int column)
{
    // Choosing the current column again changes nothing, which saves the sort and the new plot.
    // The direction is switched by its own command.
    if (model.orderColumn == column)
        return;
    model.orderColumn = column;
    UpdateMenuChecks(false);
    SortStates(model);
    RefreshPlot();
    Redraw();
}

void TPreAppWin::ScrollTable(int id)
{
    // Uses the same limits as the menu state, so a step past the first or last row or column is
    // refused here and ScrollTo gets a position within the table.
    if (!commandState(id).enabled)
        return;
    const GridLayout &l = grid()->layout();
    // One of the two steps is always 0, so a command moves the view by a single row or a single
    // column.
    const int dx = id == AppCmd::MoveLeft ? -1 : id == AppCmd::MoveRight ? 1 : 0;
    const int dy = id == AppCmd::MoveUp ? -1 : id == AppCmd::MoveDown ? 1 : 0;
    grid()->ScrollTo(l.firstRow + dy, l.firstColumn + dx);
}

}  // namespace kest
