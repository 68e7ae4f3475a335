// TBanWin: construction, menus, files, enabling and the commands of the Редактор, Вычисления and
// Дополнительно menus.

#include "topics/windows/ban_win.h"

#include "framework/string_table.h"
#include "framework/text_helpers.h"
#include "framework/windows/text_win.h"
#include "framework/windows/window_metrics.h"
#include "topics/windows/pwr_win.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

namespace kest {

namespace {

constexpr int FeudFirstListId = 295;
constexpr int FeudSecondListId = 296;
constexpr int BlockCountPromptId = 342;
constexpr int QuotaPromptId = 192;
constexpr int BannerFilterId = 322;
constexpr int MinBlockCount = 2;

MenuTable FileMenu()
{
    return {QStringLiteral("&Файл"),
            {{Cmd::Open, QStringLiteral("&Открыть ..."), QStringLiteral("Ctrl+O")},
             {VotingCmd::NewRandom, QStringLiteral("&Новый (случайный)")},
             {Cmd::Save, QStringLiteral("&Сохранить"), QStringLiteral("Ctrl+S")},
             {Cmd::SaveAs, QStringLiteral("Сохранить &как ..."), QStringLiteral("Ctrl+Shift+S")},
             {},
             {VotingCmd::Text, QStringLiteral("&Текст ...")},
             {VotingCmd::ExportTeX, QStringLiteral("Te&X ...")},
             {Cmd::Print, QStringLiteral("&Печать ..."), QStringLiteral("Ctrl+P")},
             {},
             {Cmd::FirstHelp, QStringLiteral("&Справка ...")},
             {Cmd::Exit, QStringLiteral("В&ыход")}}};
}

// BANMENU, or POWMENU (electoral): names are "имя", no weight range and no coalition sheet. The sort and
// colour lines of "Редактор" become its submenus (NestEditMenu).
std::vector<MenuTable> VotingMenus(bool electoral)
{
    // The label with its mnemonic serves twice: as the sort line and, with " ..." appended, as the
    // line for the name colour.
    const QString name = electoral ? QStringLiteral("&имя") : QStringLiteral("&название");
    std::vector<MenuEntry> edit{{VotingCmd::SortByName, name, {}, true},
                                {VotingCmd::SortByWeight, QStringLiteral("&вес"), {}, true},
                                {VotingCmd::Ascending, QStringLiteral("&по возрастанию"), {}, true},
                                {VotingCmd::Numbering, QStringLiteral("&нумерация строк"), {}, true},
                                {VotingCmd::BlockCount, QStringLiteral("&Количество блоков ...")},
                                {VotingCmd::Quota, QStringLiteral("&Квота ...")},
                                {VotingCmd::DeleteRows, QStringLiteral("&Удаление строк ...")}};
    // The weight range is added here, before the common tail, so both menu kinds keep the same
    // order around it.
    if (!electoral)
        edit.push_back({VotingCmd::WeightRange, QStringLiteral("&Диапазон весов ...")});
    // Colour commands are FirstItemColour plus the index of the item, so a line and its entry in
    // colorItems must keep the same offset.
    const std::vector<MenuEntry> rest{{VotingCmd::FieldWidth, QStringLiteral("&Ширина столбцов ...")},
                                      {Cmd::FirstFont, QStringLiteral("&Шрифт ...")},
                                      {Cmd::FirstItemColour, QStringLiteral("&фон ...")},
                                      {Cmd::FirstItemColour + ItemValues, QStringLiteral("&таблица ...")},
                                      {Cmd::FirstItemColour + ItemNames, name + QStringLiteral(" ...")},
                                      {Cmd::FirstItemColour + ItemCaption, QStringLiteral("&заголовок ...")},
                                      {},
                                      {Cmd::FirstHelp + 1, QStringLiteral("&Справка ...")}};
    edit.insert(edit.end(), rest.begin(), rest.end());
    std::vector<MenuEntry> more{{VotingCmd::BasisLargest, QStringLiteral("&Большая власть"), {}, true},
                                {VotingCmd::BasisSmallest, QStringLiteral("&Маленькая власть"), {}, true},
                                {VotingCmd::Opposition, QStringLiteral("&Оппозиция ...")}};
    if (!electoral)
        more.push_back({VotingCmd::Sheet, QStringLiteral("&Вычисления...")});
    more.push_back({Cmd::Notes, QStringLiteral("&Записи ..."), QStringLiteral("Ctrl+Shift+N")});
    more.push_back({Cmd::FirstHelp + 3, QStringLiteral("&Справка")});
    std::vector<MenuTable> menus{
        FileMenu(),
        {QStringLiteral("&Редактор"), edit},
        {QStringLiteral("&Вычисления"),
         {{VotingCmd::Exact, QStringLiteral("&Общая оценка")},
          {VotingCmd::MonteCarlo, QStringLiteral("&Монте Карло")},
          {},
          {VotingCmd::Banzhaf, QStringLiteral("&Банцаф"), {}, true},
          {VotingCmd::Shapley, QStringLiteral("&Шепли"), {}, true},
          {},
          {Cmd::FirstHelp + 2, QStringLiteral("&Справка")}}},
        {QStringLiteral("&Дополнительно"), more},
    };
    // The closing menu goes last. NestEditMenu finds the edit menu by position, so a menu inserted
    // before it would break that lookup.
    if (electoral)
        menus.push_back({QStringLiteral("Зак&рыть"), {{Cmd::Close, QStringLiteral("Зак&рыть")}}});
    return menus;
}

// The Редактор menu gets its two submenus.
void NestEditMenu(TFileMsgWin &window, QMenuBar *bar)
{
    const QList<QAction *> menus = bar->actions();
    // Index 1 is the second table returned by VotingMenus. With fewer than two menus edit stays
    // null and GroupIntoSubmenu does nothing.
    QMenu *edit = menus.size() > 1 ? menus[1]->menu() : nullptr;
    GroupIntoSubmenu(window, edit, QStringLiteral("&Упорядочить"),
                     {VotingCmd::SortByName, VotingCmd::SortByWeight, VotingCmd::Ascending, VotingCmd::Numbering});
    // These four lines must exist in the menu built before; GroupIntoSubmenu needs at least the
    // first of them as its anchor.
    GroupIntoSubmenu(window, edit, QStringLiteral("&Цвет"),
                     {Cmd::FirstItemColour, Cmd::FirstItemColour + ItemValues, Cmd::FirstItemColour + ItemNames,
                      Cmd::FirstItemColour + ItemCaption});
}

}  // namespace

// Moves the lines of the given commands out of a menu into a submenu that takes the place of the first.
QMenu *GroupIntoSubmenu(TFileMsgWin &window, QMenu *menu, const QString &title, const std::vector<int> &ids)
{
    // The first id decides where the submenu goes. An empty list, an unknown command or a line of
    // another menu ends the call before anything is changed.
    QAction *first = ids.empty() ? nullptr : window.action(ids.front());
    if (!menu || !first || !menu->actions().contains(first))
        return nullptr;
    auto *submenu = new QMenu(title, menu);
    // The submenu is inserted while the first line is still in the menu. Once that line is removed
    // it can no longer mark the place.
    menu->insertMenu(first, submenu);
    for (int id : ids)
        if (QAction *a = window.action(id)) {
            // removeAction only detaches the action and does not delete it, so the same object
            // moves across and the window still finds it by its command id. Ids without an action
            // are skipped.
            menu->removeAction(a);
            submenu->addAction(a);
        }
    // A submenu sends its own aboutToShow, so the enabled and checked states are refreshed when it
    // opens as well.
    QObject::connect(submenu, &QMenu::aboutToShow, &window, &TFileMsgWin::refreshCommandStates);
    return submenu;
}

// ---------------------------------------------------------------- the FEUD dialog

TFeudDlg::TFeudDlg(QWidget *parent, const QStringList &names, BlockPair current, DialogPosition *position)
    : TDlg(parent, QStringLiteral("FEUD"), position)
{
    setWindowTitle(QStringLiteral("конфликтующие блоки"));
    auto *grid = new QGridLayout;
    body()->insertLayout(0, grid);
    // Without a stored pair the lists start on the first two blocks. With a single name the
    // minimum of 1 and 0 selects it in both lists; with no names the second index becomes -1,
    // which means no selection.
    if (!current.isSet())
        current = {0, std::min<int32_t>(1, int32_t(names.size()) - 1)};
    int column = 0;
    // Both lists hold the same names in the same order, so a list index is also the index into
    // names. Registering each list under its id is what lets chosen and choose find it.
    for (const auto &[id, selected] : {std::pair{FeudFirstListId, current.first}, std::pair{FeudSecondListId, current.second}}) {
        auto *list = new QComboBox(this);
        list->addItems(names);
        list->setCurrentIndex(selected);
        grid->addWidget(list, 0, column++);
        registerControl(id, list);
    }
    addButton(IdOk, QStringLiteral("конфликт"), IdOk);
    addButton(IdCancel, QStringLiteral("без конфликта"), IdCancel);
}

// Reads the two list indexes back. The casts rely on the constructor having registered combo boxes
// under these ids. The lists may show the same name, and the caller has to refuse such a pair.
BlockPair TFeudDlg::chosen() const
{
    return {static_cast<QComboBox *>(control(FeudFirstListId))->currentIndex(),
            static_cast<QComboBox *>(control(FeudSecondListId))->currentIndex()};
}

void TFeudDlg::choose(int first, int second)
{
    static_cast<QComboBox *>(control(FeudFirstListId))->setCurrentIndex(first);
    static_cast<QComboBox *>(control(FeudSecondListId))->setCurrentIndex(second);
}

// ---------------------------------------------------------------- construction

TBanWin::TBanWin(const QString &caption, QWidget *owner) : TTableWin(owner, caption)
{
    // The constructor prepares only data and placement. Menus and the sheet wait for SetupWindow,
    // because a virtual BuildMenu called from here would not reach the override in TPowWin.
    kindId = KindVotingPower;
    keepsNotes = true;
    settingsFileName = QStringLiteral("banz.ini");
    fileData().filter = QtFileFilter(LoadString(BannerFilterId));
    fileData().defaultExtension = QStringLiteral("bnz");
    helpNames[0] = QStringLiteral("KSBFILEH");
    helpNames[1] = QStringLiteral("KSBEDITH");
    helpNames[2] = QStringLiteral("KSBCALCH");
    helpNames[3] = QStringLiteral("KSBMISCH");
    updateBackground();
    // The view settings are reset first, so the ten random blocks that follow are created with the
    // default sort column and direction already in place.
    ClearDocument();
    NewRandomBlocks(model, 10);
    // The sizes multiply before dividing to keep integer rounding small: a default height of 600
    // gives 800 and 540. The random offsets keep several new windows from covering each other
    // exactly.
    const int height = DefaultWindowHeight();
    InitPlacement(placement, RandomMod(80), CaptionAndMenuHeight(*this) + RandomMod(30), height * 4 / 3,
                  height * 9 / 10, false);
}

TBanWin::~TBanWin() = default;

void TBanWin::BuildMenu()
{
    buildMenus(VotingMenus(false));
    NestEditMenu(*this, menuBar());
}

void TBanWin::SetupWindow()
{
    // The call is virtual, so a TPowWin builds its own menu here. The menu must exist before the
    // command states and check marks are refreshed below.
    BuildMenu();
    TTORWin::SetupWindow();
    const QScreen *screen = QGuiApplication::primaryScreen();
    // The bar is one seventieth of the screen width but at least 8: a width of 1920 gives 27.
    // Without a screen 1024 is assumed, which gives 14.
    grid()->scrollBarThickness = std::max(8, (screen ? screen->geometry().width() : 1024) / 70);
    // sheet_ is still null at this point, so code reached from here has to cope without a sheet,
    // as LoadFile and hideSheet do.
    OpenInitialDocument();
    // The sheet is created once and starts hidden. hasSheet_ is false in a TPowWin, where sheet_
    // therefore stays null for the whole life of the window.
    if (hasSheet_ && !sheet_) {
        sheet_ = new TPwrWin(this);
        sheet_->LoadBlocks();
        sheet_->hide();
    }
    refreshCommandStates();
    UpdateMenuChecks(false);
    NewLayout();
}

// The sheet is taken down before the base class closes this window, which is its parent. Clearing
// the pointer turns later hideSheet calls and a second Destroy into harmless no-ops for the sheet.
void TBanWin::Destroy()
{
    if (sheet_) {
        sheet_->hide();
        sheet_->Destroy();
        delete sheet_;
        sheet_ = nullptr;
    }
    TTORWin::Destroy();
}

// Resets the column width, the sorting, auto-feed, the scroll position and the notes. Block names,
// weights and quota are not touched here; the caller supplies them by loading or by
// NewRandomBlocks.
void TBanWin::ClearDocument()
{
    model.fieldWidth = DefaultFieldWidth;
    model.sortColumn = SortByName;
    model.ascending = true;
    ResetAutoFeed();
    grid()->ScrollTo(0, 0);
    if (notesWindow())
        notesWindow()->Clear();
}

// ---------------------------------------------------------------- files

int TBanWin::LoadFile()
{
    const int32_t version = OpenDocFile();
    if (version == 0)
        return FailureCannotOpen;
    // A file with a higher version number than this program writes is refused as unopenable
    // instead of being read by the wrong layout.
    if (version > VotingFileVersion) {
        DiscardDocFile();
        return FailureCannotOpen;
    }
    // Blocks are read into a separate structure and become the window's model only after the notes
    // were read too. The order of the two reads matches the order in which SaveFile writes them,
    // and notes are not attempted when the blocks fail.
    VotingFileData data;
    if (ReadVotingData(*docFile(), version, model, data) != 0 || !ReadNotes()) {
        DiscardDocFile();
        return FailureCannotOpen;
    }
    CloseDocFile();
    model = data.model;
    // The sheet colours are optional in the data; when they are absent the current ones stay in
    // use.
    if (data.sheet)
        sheetColours = *data.sheet;
    // The indexes are passed by address so they can be corrected in place. This has to precede
    // updateBackground, which should work with the corrected values.
    RepairTableColours({&colorItems[0].index, &colorItems[ItemCaption].index, &colorItems[ItemValues].index,
                        &colorItems[ItemNames].index});
    updateBackground();
    // An open sheet would still show the blocks of the previous document, so it is hidden before
    // it takes over the colours.
    hideSheet();
    if (sheet_)
        sheet_->applySheetColours();
    NewLayout();
    return 0;
}

bool TBanWin::SaveFile(QIODevice &out)
{
    if (!CreateDocFile(out))
        return false;
    // The notes are written only if the blocks were, and the document file is closed in either
    // case. The result is false if one of the two failed.
    const bool written = WriteVotingData(out, model, sheetColours) && WriteNotes();
    CloseDocFile();
    return written;
}

// ---------------------------------------------------------------- state shown

void TBanWin::UpdateCaption(bool saving, const QString &suffix)
{
    // The auto-feed mark is added behind the caller's suffix, and only outside saving. A caller
    // that changes autoFeed_ must call this again for the mark to appear or go.
    QString extra = suffix;
    if (!saving && autoFeed_)
        extra += QStringLiteral("   ") + LoadString(611);
    TTORWin::UpdateCaption(saving, extra);
}

void TBanWin::Redraw()
{
    grid()->update();
}

// Needed when the shape of the table changes, such as its rows, column width, font or name texts.
// Redraw is enough when only values or their order change.
void TBanWin::NewLayout()
{
    grid()->Relayout();
}

void TBanWin::FontChanged(int)
{
    NewLayout();
}

void TBanWin::ColorChanged(int)
{
    updateBackground();
    Redraw();
}

// Only the flag is cleared. The computed numbers stay in the table, but gridColumnShown hides
// their columns, so callers follow up with a Redraw or NewLayout.
void TBanWin::invalidateResults()
{
    model.resultsValid = false;
}

void TBanWin::hideSheet()
{
    if (sheet_)
        sheet_->hide();
}

// ---------------------------------------------------------------- commands

bool TBanWin::executeCommand(int id)
{
    switch (id) {
    case VotingCmd::NewRandom:
        CmNewRandom();
        return true;
    case VotingCmd::WeightRange:
        CmWeightRange();
        return true;
    case VotingCmd::BlockCount:
        CmBlockCount();
        return true;
    case VotingCmd::Quota:
        CmQuota();
        return true;
    case VotingCmd::DeleteRows:
        CmDeleteRows();
        return true;
    case VotingCmd::FieldWidth:
        CmFieldWidth();
        return true;
    case VotingCmd::SortByName:
        CmSort(SortByName);
        return true;
    case VotingCmd::SortByWeight:
        CmSort(ColWeight);
        return true;
    case VotingCmd::Ascending:
        // Changing the direction re-sorts the rows but neither marks the document as modified nor
        // drops the results.
        model.ascending = !model.ascending;
        UpdateMenuChecks(false);
        SortRows(model);
        Redraw();
        return true;
    case VotingCmd::Numbering:
        model.numbering = !model.numbering;
        UpdateMenuChecks(false);
        // Row numbers are part of the name text, so switching them changes its length and calls
        // for a new layout.
        NewLayout();
        return true;
    case VotingCmd::Exact:
    case VotingCmd::MonteCarlo:
        CmCompute(id == VotingCmd::Exact);
        return true;
    case VotingCmd::Banzhaf:
    case VotingCmd::Shapley:
        CmIndexKind(id == VotingCmd::Banzhaf ? PowerIndexKind::Banzhaf : PowerIndexKind::Shapley);
        return true;
    case VotingCmd::BasisLargest:
    case VotingCmd::BasisSmallest:
        CmBasis(id == VotingCmd::BasisLargest);
        return true;
    case VotingCmd::Opposition:
        CmOpposition();
        return true;
    case VotingCmd::Sheet:
        CmSheet();
        return true;
    case VotingCmd::Text:
        CmText();
        return true;
    case VotingCmd::ExportTeX:
        CmTeX();
        return true;
    default:
        // Commands that are not handled above belong to the base window, which also reports
        // whether it knew them.
        return TTORWin::executeCommand(id);
    }
}

CommandState TBanWin::commandState(int id)
{
    switch (id) {
    case VotingCmd::DeleteRows:
        // Deleting needs at least four blocks: with three the line is disabled.
        return {model.blockCount > 3, false};
    case VotingCmd::Sheet:
        // The sheet is tied to the Banzhaf count and to a limited number of blocks. In a TPowWin
        // hasSheet_ keeps the command disabled.
        return {hasSheet_ && model.kind == PowerIndexKind::Banzhaf && model.blockCount <= MaxSheetBlocks, false};
    case VotingCmd::Ascending:
        return {true, model.ascending};
    case VotingCmd::SortByName:
        return {true, model.sortColumn == SortByName};
    case VotingCmd::SortByWeight:
        return {true, model.sortColumn == ColWeight};
    case VotingCmd::Numbering:
        return {true, model.numbering};
    case VotingCmd::Banzhaf:
        return {true, model.kind == PowerIndexKind::Banzhaf};
    case VotingCmd::Shapley:
        return {true, model.kind == PowerIndexKind::Shapley};
    case VotingCmd::BasisLargest:
        return {true, model.basisLargest};
    case VotingCmd::BasisSmallest:
        return {true, !model.basisLargest};
    default:
        return TTORWin::commandState(id);
    }
}

// The marks are taken from commandState, so menu and command state cannot disagree. A new
// checkable command has to be added to this list as well as to that switch.
void TBanWin::UpdateExtraMenuChecks()
{
    for (int id : {VotingCmd::Ascending, VotingCmd::SortByName, VotingCmd::SortByWeight, VotingCmd::Numbering,
                   VotingCmd::Banzhaf, VotingCmd::Shapley, VotingCmd::BasisLargest, VotingCmd::BasisSmallest})
        SetMenuCheck(id, commandState(id).checked);
}

void TBanWin::CmNewRandom()
{
    if (!QuerySaveChanges())
        return;
    // The number of blocks is kept. The new blocks count as an unmodified document, so leaving
    // them does not ask for saving.
    NewRandomBlocks(model, model.blockCount);
    hideSheet();
    setModified(false);
    NewLayout();
}

void TBanWin::CmWeightRange()
{
    if (!QuerySaveChanges())
        return;
    QString low = QString::number(model.randomMin);
    QString high = QString::number(model.randomMax);
    TGenDlg dialog(this, {QStringLiteral("RNDRANGE"), QStringLiteral("случайные веса"), {QStringLiteral("min"), QStringLiteral("max")}},
                   29, {&low, &high});
    if (dialog.execute() != IdOk)
        return;
    // The texts are read into a wider type so that values beyond int32_t are still compared
    // correctly before narrowing. Limits 5 and 5 are accepted, 5 and 3 are refused.
    const long long a = LeadingInteger(low);
    const long long b = LeadingInteger(high);
    if (a < 1 || b < a || b > std::numeric_limits<int32_t>::max()) {
        ShowError(FailureOutOfRange);
        return;
    }
    // The limits are only stored here; the weights now in the table stay as they are.
    model.randomMin = int32_t(a);
    model.randomMax = int32_t(b);
}

void TBanWin::CmBlockCount()
{
    int n = model.blockCount;
    // The code is positive for an error to report, negative when the user gave up and zero for a
    // valid number. An unchanged number also ends the command, so the document is not marked as
    // modified for nothing.
    const int code = AskInteger(InputCaptionId, BlockCountPromptId, MinBlockCount, MaxBlocks, n, false);
    if (code > 0) {
        ShowError(code);
        return;
    }
    if (code < 0 || n == model.blockCount)
        return;
    SetBlockCount(model, n);
    setModified(true);
    hideSheet();
    NewLayout();
}

void TBanWin::CmQuota()
{
    QString text = QString::number(model.quota);
    if (AskString(InputCaptionId, QuotaPromptId, text, 30) != IdOk)
        return;
    const long long q = LeadingInteger(text);
    // The quota must lie between 1 and the rounded total weight: with a total of 100, 100 is
    // accepted and 101 refused.
    if (q < 1 || q > RoundToInt(model.totalWeight())) {
        ShowError(FailureOutOfRange);
        return;
    }
    if (q == model.quota)
        return;
    // The power counts depend on the quota, so the results and the sheet are dropped together with
    // the old value.
    model.quota = q;
    setModified(true);
    hideSheet();
    invalidateResults();
    Redraw();
}

void TBanWin::CmDeleteRows()
{
    int a = 0;
    int b = 0;
    const int code = AskRowRange(model.blockCount, a, b);
    if (code > 0)
        ShowError(code);
    // A reversed range removes nothing.
    if (code != 0 || a > b)
        return;
    DeleteRows(model, a, b);
    setModified(true);
    hideSheet();
    NewLayout();
}

void TBanWin::CmFieldWidth()
{
    // Zero means a width was accepted and the columns are laid out again; a negative code leaves
    // the table alone without a message.
    const int code = AskColumnWidth(model.fieldWidth);
    if (code > 0)
        ShowError(code);
    if (code == 0)
        NewLayout();
}

void TBanWin::CmSort(int column)
{
    if (model.sortColumn == column)
        return;
    // The column is set before SortRows, which gets its sorting rule from the model.
    model.sortColumn = column;
    UpdateMenuChecks(false);
    SortRows(model);
    Redraw();
}

void TBanWin::CmIndexKind(PowerIndexKind kind)
{
    if (model.kind == kind)
        return;
    model.kind = kind;
    // The sheet is available for Banzhaf only, so it must not stay open after the change to
    // Shapley.
    if (kind == PowerIndexKind::Shapley)
        hideSheet();
    UpdateMenuChecks(false);
    // Only the first letter of the ratio caption changes, B or S, and the rest of the text is
    // kept. The test protects the access to the first character of an empty caption.
    QString &caption = captions.columns[ColRatio];
    if (!caption.isEmpty())
        caption[0] = kind == PowerIndexKind::Banzhaf ? QLatin1Char('B') : QLatin1Char('S');
    invalidateResults();
    Redraw();
}

void TBanWin::CmBasis(bool largest)
{
    if (model.basisLargest == largest)
        return;
    model.basisLargest = largest;
    UpdateMenuChecks(false);
    // The basis affects only the shares, so they are derived again from the counts already present
    // and the results stay valid. Without valid results the new choice waits for the next run.
    if (model.resultsValid)
        ComputePowerShares(model);
    Redraw();
}

void TBanWin::CmOpposition()
{
    QStringList names;
    // Names are listed by block number and not in display order, so the indexes chosen in the
    // dialog can be stored in the pair directly.
    for (int b = 0; b < model.blockCount; ++b)
        names << model.names[std::size_t(b)];
    TFeudDlg dialog(this, names, model.pair, &feudPosition);
    const int answer = dialog.execute();
    // Results are dropped after every answer, including a refused pair, because both buttons of
    // the dialog can change the pair.
    invalidateResults();
    setModified(true);
    if (answer == IdOk) {
        const BlockPair pair = dialog.chosen();
        // One block cannot oppose itself; the pair stays as it was.
        if (pair.first == pair.second || !pair.isSet())
            ShowError(FailureOutOfRange);
        else
            model.pair = pair;
    } else {
        // There is no neutral way out of this dialog: its cancel button means "no conflict", so
        // every answer other than IdOk clears the pair.
        model.pair = {};
    }
    // Names in the pair carry an asterisk, so their texts can become longer or shorter.
    NewLayout();
}

// ---------------------------------------------------------------- the electoral-power window

TPowWin::TPowWin(QWidget *owner, const QString &caption) : TBanWin(caption, owner)
{
    // This must be set before SetupWindow runs, since the sheet is created there. The Qt::Window
    // flag below makes this a top-level window although it has an owner.
    hasSheet_ = false;
    saveSettings = false;
    setWindowFlag(Qt::Window);
}

// Reached through the virtual call in SetupWindow. The electoral menus leave the edit menu in
// second place, so the same nesting works.
void TPowWin::BuildMenu()
{
    buildMenus(VotingMenus(true));
    NestEditMenu(*this, menuBar());
}

}  // namespace kest
