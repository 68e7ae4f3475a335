/*
 * Takes a topic window from set-up to its final closing and handles the commands that topics
 * share. The first Create reads the settings, makes the hidden child windows and applies the
 * checked placement; Destroy runs once, deletes the children, writes the settings and gives back
 * the registry slot. Commands change flags and colour items held in the window and bring the menu
 * marks up to date where needed. The colour functions choose between screen, colour print and
 * black print, and the look functions copy the appearance to and from a document record.
 */
#include "framework/windows/tor_win.h"

#include "framework/string_table.h"
#include "framework/text_helpers.h"
#include "framework/windows/col_win.h"
#include "framework/windows/print_device.h"
#include "framework/windows/text_win.h"
#include "framework/windows/window_metrics.h"

#include <QMenuBar>

#include <limits>

namespace kest {

namespace {

constexpr int ColourCaptionId = 84;
constexpr int DelayPromptId = 24;
constexpr int SavedCaptionId = 88;
const QString TextExtension = QStringLiteral(".txt");

} // namespace

TTORWin::TTORWin(QWidget *owner, const QString &caption) : TPreWin(owner, caption)
{
    const MenuResource &menu = DefMenu();
    buildMenus(menu.menus);
    addAccelerators(menu.accelerators);
}

TTORWin::~TTORWin() = default;

// ---------------------------------------------------------------- life cycle

void TTORWin::Create(bool visible)
{
    // The flag is set before the set-up runs, so a nested call cannot start it again. Set-up waits
    // for Create because the launcher fills in fields such as loadSettings after construction.
    if (!setUp_) {
        setUp_ = true;
        SetupWindow();
    }
    if (visible)
        show();
    UpdateMenuChecks(false);
    // Shown once the window that starts instead is up, as File > Open shows it.
    if (const int code = takeInitialOpenFailure(); code > 0)
        ShowError(code);
}

void TTORWin::SetupWindow()
{
    settingsRead = ReadKindSettings();
    createChildren();
    // A settings file may carry a placement from another screen.
    checkPlacement();
    placeAtPlacement(false);
}

void TTORWin::createChildren()
{
    // Later calls return at once, so commands can call this without checking first. keepsNotes
    // must be set before the first call: set afterwards, it leaves notesWin_ null.
    if (helpWin_)
        return;
    const int slot = textFontSlot;
    const QString help = LoadString(HelpCaptionId);
    helpWin_ = new TPreTextWin(this, help, help, {}, slot);
    const QString text = LoadString(UntitledTextId) + TextExtension;
    textWin_ = new TPreTextWin(this, text, text, {}, slot);
    if (keepsNotes) {
        const QString notes = LoadString(NotesCaptionId) + TextExtension;
        notesWin_ = new TNoteWin(this, notes, notes, {}, slot);
        notesWin_->Clear();
    }
    colourWin_ = new TColWin(this, ColourCaptionId);
    colourWin_->editItem(colorItems[0].captionId, &colorItems[0].index, colorItems[0].notify);
    for (QWidget *child : {static_cast<QWidget *>(helpWin_), static_cast<QWidget *>(textWin_),
                           static_cast<QWidget *>(notesWin_), static_cast<QWidget *>(colourWin_)})
        if (child)
            child->hide();
}

void TTORWin::Destroy()
{
    // A second run would free a registry slot that may by then belong to another window.
    if (destroyed_)
        return;
    destroyed_ = true;
    delete helpWin_;
    helpWin_ = nullptr;
    delete textWin_;
    textWin_ = nullptr;
    delete colourWin_;
    colourWin_ = nullptr;
    delete notesWin_;
    notesWin_ = nullptr;
    DiscardDocFile();
    WriteKindSettings();
    // The default index of -1 marks a window without a registry entry; nothing is freed or
    // signalled for it.
    if (registryIndex >= 0 && registryIndex < WindowSlotCount) {
        FreeWindowSlot(registryIndex);
        emit registryEntryFreed(registryIndex);
    }
    TPreWin::Destroy();
}

bool TTORWin::CanClose()
{
    // Notes are stored in the document, so edits to them must mark it modified before the save
    // question; otherwise they could be dropped without asking.
    if (keepsNotes && notesWin_ && notesWin_->isModified())
        setModified(true);
    return QuerySaveChanges();
}

void TTORWin::Hide()
{
    // Plain hides: the notes window's own Hide would mark the document modified again.
    for (QWidget *child : {static_cast<QWidget *>(notesWin_), static_cast<QWidget *>(helpWin_),
                           static_cast<QWidget *>(textWin_), static_cast<QWidget *>(colourWin_)})
        if (child && !child->isHidden())
            child->hide();
    if (colourWin_ && colourWin_->rgbDialog())
        colourWin_->rgbDialog()->hide();
    TPreWin::Hide();
}

// ---------------------------------------------------------------- commands

bool TTORWin::executeCommand(int id)
{
    switch (id) {
    case Cmd::Print:
        CmPrint();
        return true;
    case Cmd::MultiFilePrint:
        CmMultiFilePrint();
        return true;
    case Cmd::SelectPrinter:
        CurrentPrintService().selectPrinter(this);
        return true;
    case Cmd::ImageSize:
        CmImageSize();
        return true;
    case Cmd::CopyBitmap:
        CmCopyBitmap();
        return true;
    case Cmd::PrintBackground:
        printWithBackground = !printWithBackground;
        UpdateMenuChecks(false);
        return true;
    case Cmd::ColourTracking:
        colourTracking = !colourTracking;
        UpdateMenuChecks(false);
        return true;
    case Cmd::Notes:
        CmNotes();
        return true;
    case Cmd::Delay:
        CmDelay();
        return true;
    case Cmd::NewDocument:
        if (QuerySaveChanges())
            NewDocument();
        return true;
    default:
        break;
    }
    // Item commands have consecutive ids: FirstItemColour + 3 edits colour item 3.
    if (id >= Cmd::FirstItemColour && id <= Cmd::LastItemColour) {
        EditItemColor(id - Cmd::FirstItemColour);
        return true;
    }
    return TPreWin::executeCommand(id);
}

CommandState TTORWin::commandState(int id)
{
    switch (id) {
    case Cmd::Notes:
        return {keepsNotes, false};
    case Cmd::ColourTracking:
        return {true, colourTracking};
    case Cmd::PrintBackground:
        return {true, printWithBackground};
    case Cmd::NewDocument:
        return {true, false};
    default:
        return TPreWin::commandState(id);
    }
}

void TTORWin::UpdateMenuChecks(bool redrawMenuBar)
{
    SetMenuCheck(Cmd::ColourTracking, colourTracking);
    SetMenuCheck(Cmd::PrintBackground, printWithBackground);
    UpdateExtraMenuChecks();
    if (redrawMenuBar)
        menuBar()->update();
}

// ---------------------------------------------------------------- document commands

void TTORWin::ShowHelp(const QString &name, const QString &find)
{
    QString text;
    if (const int code = LoadHelpText(name, text); code > 0) {
        ShowError(code);
        return;
    }
    createChildren();
    helpWin_->setText(text);
    helpWin_->show();
    helpWin_->raise();
    if (!find.isEmpty()) {
        helpWin_->searchText = find.left(MaxSearchChars);
        helpWin_->GoTop();
        helpWin_->Search();
    }
}

void TTORWin::SetTool(int16_t newTool)
{
    if (newTool == tool)
        return;
    tool = newTool;
    UpdateMenuChecks(false);
}

// Marks the document modified as soon as the picker opens, not when a colour is chosen, and only
// while both colourEditsModify and colourTracking hold. An item out of range opens nothing and
// returns the present state.
bool TTORWin::EditItemColor(int item)
{
    if (item < 0 || item >= ColorItemCount)
        return isModified();
    TColorItem &colourItem = colorItems[std::size_t(item)];
    ShowColorWindow(colourItem.captionId, &colourItem.index, colourItem.notify);
    if (colourEditsModify && colourTracking)
        setModified(true);
    return isModified();
}

void TTORWin::ShowColorWindow(int captionId, int16_t *index, int notify, const QString &captionText)
{
    createChildren();
    // A caption text takes precedence over the id, which is then passed as -1.
    colourWin_->editItem(captionText.isEmpty() ? captionId : -1, index, notify, captionText);
    colourWin_->show();
    colourWin_->raise();
    colourWin_->centralWidget()->update();
}

void TTORWin::CmNotes()
{
    if (!keepsNotes)
        return;
    createChildren();
    notesWin_->show();
    notesWin_->raise();
    setModified(true);
}

void TTORWin::CmDelay()
{
    // Asked into a local: a refused answer keeps the delay.
    int value = animationDelay;
    // A positive code is an error to show and 0 an accepted value; a negative one leaves the delay
    // as it was, without a message.
    const int code = AskInteger(InputCaptionId, DelayPromptId, 0, std::numeric_limits<int>::max(), value, false);
    if (code > 0) {
        ShowError(code);
        return;
    }
    if (code == 0)
        animationDelay = value;
}

void TTORWin::ReportSaved(int stringId, QString &path)
{
    MessageDialog(LoadString(SavedCaptionId), LoadString(stringId), 0);
    path = FileNamePart(path, true);
}

QString TTORWin::FormatNumber(long double value, bool compact) const
{
    // The compact width holds one digit, the point and the decimals: 2 decimals give 4, enough for
    // 3.14.
    const int width = compact ? numberFormat.decimals + 2 : numberFormat.width;
    return FormatFixed(value, width, numberFormat.decimals);
}

// ---------------------------------------------------------------- colours

QColor TTORWin::ContrastColor(int index) const
{
    // Outside printing, an index equal to item 0's gives way to another: 0 becomes 1, and a
    // different one such as 7 becomes 0.
    if (index == colorItems[0].index && !printing)
        index = index == 0 ? 1 : 0;
    return PaletteColor(index);
}

// Index 0 replaces whatever cannot be used: each index when printing without colour, otherwise
// those below 1 or from PaletteSize up.
int TTORWin::OutputColorIndex(int index) const
{
    const bool inColour = !printingInBlack();
    return (inColour && index >= 1 && index < PaletteSize) ? index : 0;
}

QColor TTORWin::OutputColor(int index, bool contrast) const
{
    if (printingInBlack())
        return PaletteColor(OutputColorIndex(index));
    return contrast ? ContrastColor(index) : PaletteColor(index);
}

// Differs from OutputColor when printing without colour: there each index falls to palette entry
// 0, here the grey still depends on the index.
QColor TTORWin::ItemColor(int index, bool contrast) const
{
    if (printingInBlack())
        return GreyColor(index);
    return contrast ? ContrastColor(index) : PaletteColor(index);
}

// ---------------------------------------------------------------- the look of the common block

TDocLook TTORWin::currentLook() const
{
    TDocLook look;
    look.secondSet = secondSetWord;
    // Read from the live window, not from the placement field, so moves and resizes are included.
    look.placement = PlacementOf(*this);
    look.colourTracking = colourTracking;
    look.print = printSpecs;
    look.fonts = fonts;
    for (int i = 0; i < ColorItemCount; ++i)
        look.colourItems[std::size_t(i)] = colorItems[std::size_t(i)].index;
    look.palette = palette;
    return look;
}

void TTORWin::applyLook(const TDocLook &look)
{
    secondSetWord = look.secondSet;
    placement = look.placement;
    colourTracking = look.colourTracking;
    printSpecs = look.print;
    fonts = look.fonts;
    for (int i = 0; i < ColorItemCount; ++i)
        colorItems[std::size_t(i)].index = look.colourItems[std::size_t(i)];
    palette = look.palette;
    // Greys, background and fonts are renewed only after the assignments, or they would come from
    // the old look. A field added to the look has to be handled both here and in currentLook.
    BuildGreyTable();
    updateBackground();
    for (int slot = 0; slot < FontSlotCount; ++slot)
        FontChanged(slot);
    InvalidateBackBuffers();
}

} // namespace kest
