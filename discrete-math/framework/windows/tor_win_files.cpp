// TTORWin: opening documents, the document file slot with its common block, notes and the settings file.

#include "framework/windows/tor_win.h"

#include "framework/string_table.h"
#include "framework/text_helpers.h"
#include "framework/windows/text_win.h"
#include "framework/windows/window_metrics.h"

#include <QFile>

namespace kest {

// Moves a window between its document file, its notes and its settings file. One slot, docDevice_,
// points either at a device the caller owns or at ownFile_. The header, string and notes routines
// work through that slot, so a Create or Open call has to come first and CloseDocFile or
// DiscardDocFile last. OpenDocument drives a whole load, then brings placement, title, menus and
// buffers in line with what was read.
void TTORWin::checkPlacement()
{
    if (PlacementOnScreen(placement))
        return;
    const int y = CaptionAndMenuHeight(*this) + RandomMod(30);
    const int x = RandomMod(80);
    const int height = DefaultWindowHeight();
    InitPlacement(placement, x, y, height, height, false);
}

void TTORWin::placeAtPlacement(bool show)
{
    ApplyPlacement(*this, placement);
    if (show) {
        // Plain show() would keep a maximized or minimized state and hide the placement just
        // applied.
        if (isMaximized() || isMinimized())
            showNormal();
        else
            this->show();
    }
}

int TTORWin::OpenDocument()
{
    // A failed read leaves fonts, colours and print format as they were.
    const TDocLook kept = currentLook();
    // The old document is gone before the read starts, so a failed load brings back only the look.
    ClearDocument();
    const int code = LoadFile();
    // Runs before the code is tested, so success and failure both leave the slot empty.
    DiscardDocFile();
    if (code > 0) {
        applyLook(kept);
        return code;
    }
    checkPlacement();
    // checkPlacement keeps an on-screen placement as it is, zoomed flag included, so the flag is
    // cleared here.
    placement.zoomed = false;
    placeAtPlacement(true);
    InvalidateBackBuffers();
    setNamed(true);
    ClearModified();
    UpdateCaption(false);
    // WriteKindSettings stores texts[0] as the last file name.
    texts[0] = currentPath();
    UpdateMenuChecks(redrawMenuBarWhenOpened);
    if (centralWidget())
        centralWidget()->update();
    return 0;
}

bool TTORWin::Save()
{
    const bool saved = TPreWin::Save();
    if (saved)
        texts[0] = currentPath();
    refreshNotesCaption();
    return saved;
}

void TTORWin::refreshNotesCaption()
{
    if (notesWin_)
        notesWin_->setWindowTitle(notesWin_->notesCaption(currentPath()));
}

QString TTORWin::notesText() const
{
    if (!notesWin_)
        return {};
    notesWin_->readText();
    return notesWin_->text().left(NotesMaxChars);
}

// ---------------------------------------------------------------- document file slot

bool TTORWin::CreateDocFile(QIODevice &out, int32_t kind)
{
    // Has to precede the assignment, because DiscardDocFile also clears docDevice_.
    DiscardDocFile();
    docDevice_ = &out;
    if (!WriteDocHeader(kind)) {
        docDevice_ = nullptr;
        return false;
    }
    return true;
}

bool TTORWin::CreateDocFile(const QString &path, int32_t kind)
{
    DiscardDocFile();
    // A kind of zero or below falls back to the window's own kindId.
    if (!ownFile_.Create(path, currentLook(), kind > 0 ? kind : kindId, versionWord))
        return false;
    docDevice_ = ownFile_.Device();
    return true;
}

int32_t TTORWin::OpenDocFile()
{
    DiscardDocFile();
    // The header is read into a copy, so a rejected file leaves the window's look alone. The
    // caller then gets 0, and headerStatus_ holds the reason.
    TDocLook look = currentLook();
    const DocHeaderResult result = ownFile_.Open(currentPath(), kindId, look);
    headerStatus_ = result.status;
    if (!result.ok())
        return 0;
    applyLook(look);
    docDevice_ = ownFile_.Device();
    return result.version;
}

bool TTORWin::WriteDocHeader(int32_t kind)
{
    // The kest:: prefix is needed: inside the class the member of the same name hides the free
    // function.
    return docDevice_ && kest::WriteDocHeader(*docDevice_, currentLook(), kind > 0 ? kind : kindId, versionWord);
}

int32_t TTORWin::ReadDocHeader()
{
    if (!docDevice_)
        return 0;
    TDocLook look = currentLook();
    const DocHeaderResult result = kest::ReadDocHeader(*docDevice_, kindId, look);
    headerStatus_ = result.status;
    if (!result.ok()) {
        // With the slot emptied, later ReadString and ReadNotes calls fail at once instead of
        // reading on after a bad header.
        DiscardDocFile();
        return 0;
    }
    applyLook(look);
    return result.version;
}

bool TTORWin::WriteString(const QString &text, int maxChars)
{
    return docDevice_ && kest::WriteString(*docDevice_, text, maxChars);
}

std::optional<QString> TTORWin::ReadString(int capacity)
{
    if (!docDevice_)
        return std::nullopt;
    return kest::ReadString(*docDevice_, capacity);
}

bool TTORWin::WriteNotes()
{
    if (!docDevice_)
        return false;
    const bool written = kest::WriteNotes(*docDevice_, notesText());
    if (written && notesWin_)
        notesWin_->ClearModified();
    return written;
}

bool TTORWin::ReadNotes()
{
    if (!docDevice_)
        return false;
    const std::optional<QString> notes = kest::ReadNotes(*docDevice_);
    if (!notes)
        return false;
    // Without a notes window the text is still read from the device, then dropped, and the call
    // succeeds.
    if (notesWin_) {
        notesWin_->setText(*notes);
        refreshNotesCaption();
    }
    return true;
}

bool TTORWin::CloseDocFile()
{
    docDevice_ = nullptr;
    // Only ownFile_ has something to commit. A device passed in by the caller is merely let go,
    // and the result is true.
    return ownFile_.IsOpen() ? ownFile_.Commit() : true;
}

void TTORWin::DiscardDocFile()
{
    docDevice_ = nullptr;
    ownFile_.Discard();
}

// ---------------------------------------------------------------- settings file

QString TTORWin::settingsPath() const
{
    return settingsFileName.isEmpty() ? QString() : KindSettingsPath(settingsFileName);
}

bool TTORWin::ReadKindSettings()
{
    // No settings file name (the launcher's service window): no settings file at all.
    if (!loadSettings || settingsFileName.isEmpty())
        return false;
    // Look and settings are read into copies and taken over only after the whole file has loaded.
    TDocLook look = currentLook();
    TKindSettings read = settings;
    if (!LoadKindSettingsFile(settingsPath(), kindId, look, read))
        return false;
    applyLook(look);
    settings = read;
    ApplyFrameworkWords(settings, animationDelay, colourSequence);
    texts[0] = QFile::decodeName(settings.lastFileName);
    return true;
}

bool TTORWin::WriteKindSettings()
{
    // Switched-off saving counts as success here, whereas ReadKindSettings returns false when
    // loading is off.
    if (!saveSettings || settingsFileName.isEmpty())
        return true;
    StoreFrameworkWords(settings, animationDelay, colourSequence);
    settings.lastFileName = QFile::encodeName(texts[0]);
    return SaveKindSettingsFile(settingsPath(), currentLook(), kindId, versionWord, settings);
}

} // namespace kest
