#pragma once
// TTORWin: the base of every topic window. It owns the hidden child windows (help, text, notes, colour
// picker), the topic's settings file, the document file slot with the common block every document starts
// with, the opening step that places the window, printing of one document or of up to twelve documents on
// one page, the picture size, the bitmap copy, the colour items and the animation delay.
//
// How a launcher brings a topic window up (a factory per kind constructs it parentless with the path or
// the untitled name as caption):
//   window->versionWord = 6;            // DocumentVersion
//   window->registryIndex = index;      // 0..27; Destroy frees it (FreeWindowSlot) and emits registryEntryFreed
//   window->reopenLastFile = option;
//   window->loadSettings = !standardSettings;
//   window->initialFileName = path;     // may be empty
//   window->Create();                   // set-up (settings, children, initial document), then shown
// Closing the window runs CanClose (on no the close is ignored), then Destroy: children, settings file,
// registry entry. File > Exit only hides it. Whoever created the window deletes it after it closed.

#include "framework/document_codec.h"
#include "framework/windows/font_win.h"
#include "framework/windows/launcher_registry.h"
#include "framework/windows/menus.h"

#include <QPainter>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

namespace kest {

class TColWin;
class TNoteWin;
class TOutputDevice;
class TPreTextWin;

// Most documents printed together on one page.
inline constexpr int MaxPrintFiles = 12;

class TTORWin : public TPreWin {
    Q_OBJECT
public:
    TTORWin(QWidget *owner, const QString &caption);
    ~TTORWin() override;

    // --- life cycle ---
    // Set-up once (a topic's set-up override opens its initial document), then shown unless told not to.
    void Create(bool visible = true);
    virtual void SetupWindow();
    void Destroy() override;
    bool CanClose() override;
    void Hide() override;
    bool isDestroyed() const { return destroyed_; }

    // --- commands ---
    bool executeCommand(int id) override;
    CommandState commandState(int id) override;
    void UpdateMenuChecks(bool redrawMenuBar) override;
    virtual void UpdateExtraMenuChecks() {}

    // --- document ---
    void ClearDocument() override {}
    int OpenDocument() override;
    bool Save() override;
    void ShowHelp(const QString &name, const QString &find) override;
    virtual void NewDocument() {}
    virtual void SetTool(int16_t tool);
    virtual bool EditItemColor(int item);
    void CmNotes();
    void CmDelay();
    void ShowColorWindow(int captionId, int16_t *index, int notify, const QString &captionText = {});
    // An OK box "успешно" with string id's text; the path then holds its file name without folder and extension.
    void ReportSaved(int stringId, QString &path);
    QString FormatNumber(long double value, bool compact) const;

    // --- the document file slot and the common block ---
    // Writes the common block onto out (the protocol's QSaveFile inside SaveFile) and makes out the open
    // file; kind 0 or below writes the window's own kind id. False on a write error.
    bool CreateDocFile(QIODevice &out, int32_t kind = 0);
    // The same on a file of its own, committed by CloseDocFile.
    bool CreateDocFile(const QString &path, int32_t kind = 0);
    // Opens the current document path and reads the common block: the version word, or 0 (file closed)
    // when it cannot be opened, holds another kind, version 0 or a damaged block (see headerStatus()).
    int32_t OpenDocFile();
    // The open file's status of the last header read.
    DocHeaderStatus headerStatus() const { return headerStatus_; }
    bool WriteDocHeader(int32_t kind = 0);
    int32_t ReadDocHeader();
    bool WriteString(const QString &text, int maxChars = DefaultStringChars);
    std::optional<QString> ReadString(int capacity = DefaultStringChars + 1);
    // The notes text (at most 64000 characters); reading shows it and names the notes window.
    bool WriteNotes();
    bool ReadNotes();
    // Closes the open file: a writer of its own is committed (true when in place), a bound device is let go.
    bool CloseDocFile();
    // Closes the open file without committing anything written to a file of its own.
    void DiscardDocFile();
    QIODevice *docFile() const { return docDevice_; }

    // --- settings file of the kind ---
    bool ReadKindSettings();
    bool WriteKindSettings();
    QString settingsPath() const;

    // --- output ---
    virtual bool Print();
    // One page of the print list (or the current document) on the device; false when a page was refused.
    // The window's client measures are back on the screen afterwards.
    bool PrintToDevice(TOutputDevice &device);
    void CmPrint();
    void CmMultiFilePrint();
    void CmImageSize();
    void CmCopyBitmap();
    virtual void ApplyClientSize();
    virtual void RestoreClientSize();
    virtual bool PrintPage(QPainter &painter) { return painter.isActive(); }
    virtual bool CopyBitmapTo(QPainter &painter) { return painter.isActive(); }
    virtual void LoadForPrint(const QString &path);
    // Printed width of the picture in inches.
    virtual long double PrintWidth() { return 3.0L; }
    void DrawFrame(QPainter &painter);
    // Records the device's vertical resolution and printable size (the fonts and free texts of a
    // printed page take their heights from it); the device scale is the printout's.
    void SetDeviceScale(const TOutputDevice &device);
    // The scale that brings a page of the given size (device pixels from the client origin) within the
    // printable area: 1 when it fits there.
    qreal PageFitScale(QSize page) const;
    void ScaleFontsForDevice(bool on, int pixelsPerInch);

    // --- colours ---
    QColor ContrastColor(int index) const;
    // True while printing to a printer without colour: colours give way to black or grey.
    bool printingInBlack() const { return printing && !printSpecs.colourPrinter; }
    int OutputColorIndex(int index) const;
    // The colour a window draws a palette index in: black while printing without colour, else the
    // index's contrast colour (contrast) or palette colour.
    QColor OutputColor(int index, bool contrast) const;
    QColor ItemColor(int index, bool contrast) const;
    int16_t SequenceColorIndex(int k) const { return colourSequence[std::size_t(((k % 10) + 10) % 10)]; }

    // --- the whole look as the common block stores it ---
    TDocLook currentLook() const;
    void applyLook(const TDocLook &look);

    // --- children ---
    TPreTextWin *helpWindow() const { return helpWin_; }
    TPreTextWin *textWindow() const { return textWin_; }
    TNoteWin *notesWindow() const { return notesWin_; }
    TColWin *colourWindow() const { return colourWin_; }
    // The notes as the document stores them.
    QString notesText() const;

    // --- launcher and kind ---
    int32_t registryIndex = -1;
    bool keepsNotes = false;
    bool colourEditsModify = true;
    bool loadSettings = true;
    bool saveSettings = true;
    bool settingsRead = false;
    bool eraseWhenOpened = true;
    bool redrawMenuBarWhenOpened = false;
    bool colourTracking = true;
    bool printWithBackground = false;

    // --- output state ---
    bool printing = false;
    long double deviceScale = 1.0L;
    int32_t devicePixelsPerInchY = 72;
    int32_t deviceHorizontalResolution = 0;
    int32_t deviceVerticalResolution = 0;
    int32_t frameLineWidth = 0;
    bool scaleFrame = false;
    int32_t frameScaleFactor = 1;
    QStringList printList;
    bool multiFileMode = false;
    struct DeviceRecord {
        int dpiX = 0;
        int dpiY = 0;
        QPoint offset;
    } deviceRecord;

    int16_t tool = 0;
    int32_t animationDelay = 0;
    std::array<int16_t, ColorSequenceLength> colourSequence{24, 6, 7, 0, 10, 8, 13, 2, 14, 17};
    TKindSettings settings;

signals:
    // The window closed for good: its registry entry (0..27) is free again.
    void registryEntryFreed(int index);

private:
    void createChildren();
    void placeAtPlacement(bool show);
    void checkPlacement();
    void refreshNotesCaption();
    // Client size as the window shows it, laid out even while hidden.
    QSize measuredClientSize();

    bool setUp_ = false;
    int printLoads_ = 0;
    bool destroyed_ = false;
    TPreTextWin *helpWin_ = nullptr;
    TPreTextWin *textWin_ = nullptr;
    TNoteWin *notesWin_ = nullptr;
    TColWin *colourWin_ = nullptr;
    TDocFile ownFile_;
    QIODevice *docDevice_ = nullptr;
    DocHeaderStatus headerStatus_ = DocHeaderStatus::Ok;
    std::optional<std::array<TLogFont, FontSlotCount>> screenFonts_;
};

} // namespace kest
