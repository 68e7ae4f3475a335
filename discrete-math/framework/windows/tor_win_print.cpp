// TTORWin: printing one document or several on one page, the picture size and the bitmap copy.

#include "framework/windows/tor_win.h"

#include "framework/string_table.h"
#include "framework/text_helpers.h"
#include "framework/windows/print_device.h"
#include "framework/windows/window_metrics.h"

#include <QApplication>
#include <QClipboard>
#include <QLayout>

namespace kest {

namespace {

// Prints the window's picture, sets an exact client size and copies the picture to the clipboard.
// Printing borrows the window's own geometry: PrintToDevice overwrites origin, client size and
// deviceScale for each entry, draws through PrintPage, and RestoreClientSize then returns to the
// screen size and scale. CmPrint and CmMultiFilePrint set printList and multiFileMode before they
// call Print. In a multi-file job each document is loaded into this same window, so its own
// document has to be brought back afterwards.
constexpr int FilesCaptionId = 23;
constexpr int FilesPromptId = 22;
constexpr int ImageSizeCaptionId = 26;
constexpr int WidthLabelId = 27;
constexpr int HeightLabelId = 28;
constexpr int FilesBufferSize = 9;
constexpr int SizeBufferSize = 20;
constexpr long double MinImageCm = 0.5L;
constexpr long double MaxImageCm = 27.0L;
constexpr int MinImagePixels = 50;
constexpr int ScreenSpare = 8;
constexpr int ImageCorner = 10;
constexpr int WhiteEntry = 1;

} // namespace

QSize TTORWin::measuredClientSize()
{
    // The layout follows a resize only later (never while hidden); measure what it will give.
    if (layout()) {
        layout()->invalidate();
        layout()->activate();
    }
    return centralWidget() ? centralWidget()->size() : size();
}

// Rebuilds what depends on the client geometry, so PrintToDevice calls it after setting size,
// origin and scale. TTORWing extends it to pass the new area to its view.
void TTORWin::ApplyClientSize()
{
    BuildGreyTable();
    MakeClipRegion();
}

void TTORWin::RestoreClientSize()
{
    SetClientArea(measuredClientSize());
    MakeClipRegion();
    deviceScale = 1.0L;
}

void TTORWin::SetDeviceScale(const TOutputDevice &device)
{
    devicePixelsPerInchY = device.dpiY();
    deviceHorizontalResolution = device.printableSize().width();
    deviceVerticalResolution = device.printableSize().height();
}

qreal TTORWin::PageFitScale(QSize page) const
{
    // Starting at 1 means a page is only ever shrunk. With 2400 printable pixels, originX 400 and
    // a page 4000 wide, the width gives 2000 / 4000 = 0.5; the smaller of the two ratios wins.
    qreal scale = 1;
    if (deviceHorizontalResolution > originX && page.width() > 0)
        scale = std::min(scale, qreal(deviceHorizontalResolution - originX) / page.width());
    if (deviceVerticalResolution > originY && page.height() > 0)
        scale = std::min(scale, qreal(deviceVerticalResolution - originY) / page.height());
    return scale;
}

void TTORWin::ScaleFontsForDevice(bool on, int pixelsPerInch)
{
    if (on) {
        // Saved on the first call only, so scaling twice in a row can't replace the screen fonts
        // with scaled ones.
        if (!screenFonts_)
            screenFonts_ = fonts.font;
        // Computed from the point size, not the current height, so repeated calls don't add up. 12
        // points at 300 pixels per inch give 12 * 300 / 72 = 50, stored as -50.
        for (int i = 0; i < FontSlotCount; ++i)
            fonts.font[std::size_t(i)].height = -MulDiv(std::abs(fonts.pointSize[std::size_t(i)]), pixelsPerInch, 72);
    } else if (screenFonts_) {
        fonts.font = *screenFonts_;
        screenFonts_.reset();
    }
}

void TTORWin::DrawFrame(QPainter &painter)
{
    if (!printSpecs.frame)
        return;
    int lineWidth = frameLineWidth;
    if (scaleFrame)
        lineWidth *= frameScaleFactor;
    painter.save();
    // The added 1 keeps the pen at least one pixel wide for a frameLineWidth of 0. Square caps
    // fill the corners where the four separate lines meet.
    painter.setPen(QPen(Qt::black, lineWidth + 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    const int x0 = originX;
    const int y0 = originY;
    const int w = clientWidth;
    const int h = clientHeight;
    painter.drawLine(x0, y0, x0 + w, y0);
    painter.drawLine(x0 + w - 1, y0, x0 + w - 1, y0 + h);
    painter.drawLine(x0 + w - 1, y0 + h - 1, x0, y0 + h - 1);
    painter.drawLine(x0, y0 + h - 1, x0, y0);
    painter.restore();
}

void TTORWin::CmPrint()
{
    printList = QStringList{currentPath()};
    // With this off, PrintToDevice skips LoadForPrint and prints the document as it stands in the
    // window, unsaved changes included.
    multiFileMode = false;
    Print();
    printList.clear();
}

bool TTORWin::Print()
{
    std::unique_ptr<TOutputDevice> device = CurrentPrintService().openPrinter(this, printJobTitle(), true);
    // Without a device the call ends before any colour or geometry has been touched.
    if (!device)
        return false;
    // The page is white whatever the window's background.
    const int16_t keptBackground = colorItems[0].index;
    colorItems[0].index = WhiteEntry;
    const bool printed = PrintToDevice(*device);
    RestoreClientSize();
    colorItems[0].index = keptBackground;
    // The table was last built while the background entry was white, so it is rebuilt once the old
    // index is back.
    BuildGreyTable();
    if (centralWidget())
        centralWidget()->update();
    return printed;
}

bool TTORWin::PrintToDevice(TOutputDevice &device)
{
    const long double width = std::max(PrintWidth(), MinPrintInches);
    deviceRecord = DeviceRecord{device.dpiX(), device.dpiY(), device.physicalOffset()};
    SetDeviceScale(device);
    QPainter &painter = device.painter();
    if (!painter.isActive())
        return false;
    const QStringList entries = multiFileMode ? printList : QStringList{currentPath()};
    for (const QString &entry : entries) {
        if (multiFileMode)
            LoadForPrint(entry);
        // Each picture keeps the proportions of its own window.
        const QSize screen = measuredClientSize();
        // At least 1, since the height and deviceScale are divided by it.
        const long double c = std::max(screen.width(), 1);
        printing = true;
        // The margin counts from the paper edge, but drawing starts at the printable area, so the
        // offset is taken off: 300 dpi, a 1 inch margin and an offset of 50 give 250.
        originX = RoundToInt(deviceRecord.dpiX * printSpecs.left) - deviceRecord.offset.x();
        originY = RoundToInt(deviceRecord.dpiY * printSpecs.top) - deviceRecord.offset.y();
        clientWidth = RoundToInt(deviceRecord.dpiX * width);
        // The height uses dpiY, so proportions hold on devices with unequal resolutions. For 6
        // inches, an 800 by 600 window and 300 by 600 dpi, the width is 1800, the height 600 * 6 *
        // 600 / 800 = 2700 and deviceScale 2.25.
        clientHeight = RoundToInt(deviceRecord.dpiY * width * std::max(screen.height(), 1) / c);
        deviceScale = clientWidth / c;
        ApplyClientSize();
        painter.save();
        const bool drawn = PrintPage(painter);
        if (drawn)
            DrawFrame(painter);
        painter.restore();
        // Must be cleared before RestoreClientSize: TTORWing's override calls SyncClient, which
        // would otherwise set up the print area again.
        printing = false;
        if (!drawn) {
            // One picture that can't be drawn cancels the whole job, including pages already
            // drawn.
            device.abort();
            RestoreClientSize();
            return false;
        }
    }
    RestoreClientSize();
    return device.finish();
}

void TTORWin::LoadForPrint(const QString &path)
{
    // Counts attempts, not successes; CmMultiFilePrint reads 0 as "the window's document was never
    // replaced".
    ++printLoads_;
    setCurrentPath(path);
    ClearDocument();
    // A document that cannot be read is printed as the reader left the window.
    LoadFile();
    DiscardDocFile();
    checkPlacement();
    // Sizes the window without showing it, since PrintToDevice takes the picture's proportions
    // from that size.
    placeAtPlacement(false);
    ClearModified();
    InvalidateBackBuffers();
}

void TTORWin::CmMultiFilePrint()
{
    // Asked first because loading the files to print discards the window's document.
    if (!QuerySaveChanges())
        return;
    QString answer = QStringLiteral("2");
    if (AskString(FilesCaptionId, FilesPromptId, answer, FilesBufferSize) != IdOk)
        return;
    const long long count = LeadingInteger(answer);
    if (count < 1 || count > MaxPrintFiles) {
        ShowError(FailureOutOfRange);
        return;
    }
    printList.clear();
    for (long long i = 0; i < count; ++i) {
        const std::optional<QString> chosen = CurrentInteraction().openFileName(this, fileData());
        // Cancelling a file dialog ends the selection, but files already chosen are still printed.
        if (!chosen || chosen->isEmpty())
            break;
        printList << *chosen;
    }
    if (printList.isEmpty())
        return;
    const bool wasNamed = isNamed();
    const QString keptPath = currentPath();
    const TDocLook keptLook = currentLook();
    hide();
    multiFileMode = true;
    printLoads_ = 0;
    Print();
    printList.clear();
    multiFileMode = false;
    if (printLoads_ == 0) {
        // The job was cancelled before any document was loaded: the window's own is untouched.
        placeAtPlacement(true);
        return;
    }
    // Back to the window's own document: never the data of the last printed file.
    ClearDocument();
    setCurrentPath(keptPath);
    // An unnamed window has no file to reload, so it takes the same path as a failed reload:
    // cleared, with its old look.
    const bool reloaded = wasNamed && LoadFile() == 0;
    DiscardDocFile();
    if (!reloaded) {
        ClearDocument();
        applyLook(keptLook);
        dropName(wasNamed);
    }
    // The placement from before the job wins over the one the reload may have set.
    placement = keptLook.placement;
    ClearModified();
    UpdateCaption(false);
    InvalidateBackBuffers();
    placeAtPlacement(true);
}

void TTORWin::CmImageSize()
{
    const QSize client = measuredClientSize();
    const QSize outer = size();
    // What surrounds the client area, menu bar included; placements hold outer sizes, so this is
    // added back below.
    const QSize frame = outer - client;
    const int dpiX = logicalDpiX();
    const int dpiY = logicalDpiY();
    QString width = FormatFixed(client.width() * CmPerInch / dpiX, 4, 1);
    QString height = FormatFixed(client.height() * CmPerInch / dpiY, 4, 1);
    TInp2Dlg dialog(this, LoadString(ImageSizeCaptionId), QStringLiteral("TWOINPUT"), LoadString(WidthLabelId),
                    LoadString(HeightLabelId), &width, &height, SizeBufferSize);
    if (dialog.execute() != IdOk)
        return;
    bool pixels = false;
    for (QString *text : {&width, &height}) {
        // A trailing @ in either field switches both to pixels: "640@" and "480" mean 640 by 480
        // pixels. A lone @ is left as text.
        if (text->size() > 1 && text->endsWith(QLatin1Char('@'))) {
            text->chop(1);
            pixels = true;
        }
    }
    const long double w = TextToReal(width);
    const long double h = TextToReal(height);
    int clientW = 0;
    int clientH = 0;
    bool valid = false;
    const QRect area = ScreenArea();
    if (pixels) {
        clientW = RoundToInt(w);
        clientH = RoundToInt(h);
        // The sums are done in 64 bits so that a huge entry can't overflow and pass the screen
        // check.
        valid = clientW >= MinImagePixels && clientH >= MinImagePixels
            && qint64(clientW) + frame.width() + ScreenSpare <= area.width()
            && qint64(clientH) + frame.height() + ScreenSpare <= area.height();
    } else if (w >= MinImageCm && w <= MaxImageCm && h >= MinImageCm && h <= MaxImageCm) {
        clientW = RoundToInt(dpiX * w / CmPerInch);
        clientH = RoundToInt(dpiY * h / CmPerInch);
        valid = true;
    }
    if (!valid) {
        ShowError(FailureOutOfRange);
        return;
    }
    hide();
    TPlacement target{ImageCorner, ImageCorner, clientW + frame.width(), clientH + frame.height(), false};
    ApplyPlacement(*this, target);
    show();
    // The menu bar may take another line at the new width.
    const QSize laidOut = measuredClientSize();
    // Corrects the outer size by what the client area missed: if 480 was asked for and a wrapped
    // menu left 460, the window grows by 20.
    target.height += clientH - laidOut.height();
    target.width += clientW - laidOut.width();
    placement = target;
    placeAtPlacement(true);
    // Called for its side effect of activating the layout; the result isn't needed.
    measuredClientSize();
    InvalidateBackBuffers();
}

void TTORWin::CmCopyBitmap()
{
    const QSize client = measuredClientSize();
    QImage image(client, QImage::Format_RGB32);
    if (image.isNull()) {
        ShowError(FailureNoMemory);
        return;
    }
    image.fill(backgroundColor());
    {
        // The inner block ends the painter before the image goes to the clipboard.
        QPainter painter(&image);
        if (CopyBitmapTo(painter))
            DrawFrame(painter);
    }
    QApplication::clipboard()->setImage(image);
}

} // namespace kest
