// TTORWinm: pasted pictures (paste, dialog, drag, drawing, file block) and the EMF export to files and
// to the clipboard.

#include "framework/windows/tor_winm.h"

#include "framework/binary_io.h"
#include "framework/emf_format.h"
#include "framework/plot_inputs.h"
#include "framework/string_table.h"
#include "framework/windows/emf_device.h"
#include "framework/windows/export_dialogs.h"
#include "framework/windows/text_dialogs.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QSaveFile>
#include <QScreen>

namespace kest {

namespace {

// Manages pictures pasted into the plot and exports the plot as an EMF, to files or to the
// clipboard. Pictures are kept as metafile bytes with a box in world units; for a linked picture
// the box is relative to its anchor and is made absolute only while it is used. Both export routes
// meet in WriteEMF, which gets its bytes from MetafileBytes. The file route first runs
// EMFSettings, which sets the base name and frame count, and then writes frame by frame.
constexpr int EmfFilterId = 99;
constexpr int EmfSavedId = 40;
constexpr int UntitledId = 29;
// Tried in this order when pasting; the first type the clipboard offers is used.
const char *const EmfMimeTypes[] = {"image/emf", "image/x-emf", "application/x-emf"};

} // namespace

TTORWinm::TTORWinm(QWidget *owner, const QString &caption) : TTORWint(owner, caption)
{
    emfBaseName = LoadString(UntitledId).left(44);
    // Measured once here and used later for the size of pasted pictures and the frame of exported
    // metafiles.
    deviceMetrics.screen = screenMeasures();
}

TTORWinm::~TTORWinm() = default;

TScreenMeasures TTORWinm::screenMeasures() const
{
    TScreenMeasures m;
    // Without a primary screen the measures keep their default values.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        m.horzRes = screen->geometry().width();
        m.vertRes = screen->geometry().height();
        // The size in millimetres is cut to whole numbers, so 527.9 becomes 527.
        m.horzSizeMm = int32_t(screen->physicalSize().width());
        m.vertSizeMm = int32_t(screen->physicalSize().height());
    }
    return m;
}

void TTORWinm::Destroy()
{
    // A second call does nothing, so the pictures and the base class are torn down once.
    if (isDestroyed())
        return;
    pictures.clear();
    TTORWint::Destroy();
}

bool TTORWinm::executeCommand(int id)
{
    switch (id) {
    case Cmd::CopyToClipboard:
        CmCopyToClipboard();
        return true;
    case Cmd::ExportEMF:
        CmExportEMF();
        return true;
    case Cmd::ScaledEMF:
        CmScaledEMF();
        return true;
    default:
        return TTORWint::executeCommand(id);
    }
}

CommandState TTORWinm::commandState(int id)
{
    switch (id) {
    case Cmd::CopyToClipboard:
    case Cmd::ExportEMF:
        return {emfEnabled, false};
    case Cmd::ScaledEMF:
        return {emfEnabled, scaledEMF};
    default:
        return TTORWint::commandState(id);
    }
}

void TTORWinm::UpdateMenuChecks(bool redrawMenuBar)
{
    SetMenuCheck(Cmd::ScaledEMF, scaledEMF);
    TTORWint::UpdateMenuChecks(redrawMenuBar);
}

// ---------------------------------------------------------------- pictures

void TTORWinm::PictureToAbsolute(TPictureItem &item)
{
    if (item.link < 0)
        return;
    const TRealPoint a = LinkAnchor(item.link);
    item.extent = {item.extent.a + a.x, item.extent.b + a.x, item.extent.c + a.y, item.extent.d + a.y};
}

void TTORWinm::PictureToRelative(TPictureItem &item)
{
    if (item.link < 0)
        return;
    const TRealPoint a = LinkAnchor(item.link);
    item.extent = {item.extent.a - a.x, item.extent.b - a.x, item.extent.c - a.y, item.extent.d - a.y};
}

// Returns the index of the first picture in the list that contains the point, or -1. On a miss
// offset and size are left untouched.
int TTORWinm::HitTestPicture(QPoint p, QPoint &offset, QSize &size)
{
    for (int i = 0; i < int(pictures.size()); ++i) {
        TPictureItem &item = pictures[std::size_t(i)];
        PictureToAbsolute(item);
        const TPixelRect r = view.WorldBoxToPixelRect(item.extent);
        PictureToRelative(item);
        const QPoint o(p.x() - r.left, p.y() - r.top);
        const QSize s(r.right - r.left, r.bottom - r.top);
        // Left and top edges belong to the picture, right and bottom do not: a picture from 10 to
        // 20 is hit at 10 but not at 20.
        if (0 <= o.x() && o.x() < s.width() && 0 <= o.y() && o.y() < s.height()) {
            offset = o;
            size = s;
            return i;
        }
    }
    return -1;
}

void TTORWinm::DrawPictures(QPainter &painter)
{
    const QColor background = PaletteColor(colorItems[0].index);
    for (TPictureItem &item : pictures) {
        PictureToAbsolute(item);
        const TPixelRect r = view.WorldBoxToPixelRect(item.extent);
        PictureToRelative(item);
        // A QRect built from two points includes both, hence the -1: edges 10 and 20 give pixels
        // 10 to 19, a width of 10.
        const QRect target(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
        // A transparent picture lets the plot show through. For scaled output, which includes EMF
        // export, the fill also needs printWithBackground.
        if (!item.transparent && (!view.scaledOutput || printWithBackground))
            painter.fillRect(target, background);
        PlayEmf(painter, item.metafile, QRectF(target));
    }
}

bool TTORWinm::DragPicture(QPoint p)
{
    QPoint offset;
    QSize size;
    const int hit = HitTestPicture(p, offset, size);
    if (hit < 0)
        return false;
    // The callback finds the picture again by id, so it depends on neither an index nor a
    // reference into the list.
    const int32_t id = pictures[std::size_t(hit)].id;
    DragOutline(p, offset, size, 0, [this, id](QPoint corner) {
        for (TPictureItem &item : pictures) {
            if (item.id != id)
                continue;
            PictureToAbsolute(item);
            // The corner is the top left of the outline, which in world units is (a, d). Moving
            // all four edges by the same difference keeps the size.
            const long double dx = view.PixelToWorldX(corner.x()) - item.extent.a;
            const long double dy = view.PixelToWorldY(corner.y()) - item.extent.d;
            item.extent = {item.extent.a + dx, item.extent.b + dx, item.extent.c + dy, item.extent.d + dy};
            PictureToRelative(item);
            break;
        }
        InvalidateBackBuffer(0);
        plotClient()->update();
    });
    setModified(true);
    return true;
}

void TTORWinm::PictureClick(QPoint p)
{
    QPoint offset;
    QSize size;
    const int hit = HitTestPicture(p, offset, size);
    if (hit < 0) {
        PastePicture(p);
        return;
    }
    TPictureItem &item = pictures[std::size_t(hit)];
    const int32_t id = item.id;
    // The dialog works with absolute coordinates, so the way out must either convert the box back
    // or delete the picture.
    PictureToAbsolute(item);
    int action = 0;
    TMetaDlg dialog(*this, item.extent, item.transparent, item.link, action, logicalDpiX());
    const int result = dialog.execute();
    // These results are actions of their own: 95 copies, 96 copies and deletes, 52 deletes. Other
    // results leave action as it stands after the dialog.
    if (result == 95 || result == 96 || result == 52)
        action = result;
    if (result == IdCancel || action == 0) {
        PictureToRelative(item);
        return;
    }
    // Copying comes before deleting, because the bytes belong to the item.
    if (action == 95 || action == 96)
        PutEmfOnClipboard(item.metafile);
    if (action == 52 || action == 96) {
        // After this call item may no longer refer to the picture, so it is not converted back or
        // used again.
        DeletePicture(pictures, id);
    } else {
        PictureToRelative(item);
    }
    setModified(true);
    InvalidateBackBuffer(0);
    plotClient()->update();
}

// Pastes the clipboard picture with its top left corner at p. Returns 0, or the failure code after
// the message has been shown.
int TTORWinm::PastePicture(QPoint p)
{
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    QByteArray bytes;
    if (mime) {
        for (const char *type : EmfMimeTypes)
            if (mime->hasFormat(QLatin1String(type))) {
                bytes = mime->data(QLatin1String(type));
                break;
            }
        // A plain image is used only when no metafile bytes were found; it is wrapped in an EMF so
        // that the list holds one kind of data.
        if (bytes.isEmpty() && mime->hasImage()) {
            const QImage image = qvariant_cast<QImage>(mime->imageData());
            if (!image.isNull())
                bytes = EmfFromImage(image, deviceMetrics.screen);
        }
    }
    if (bytes.isEmpty()) {
        ShowError(FailureNoPicture);
        return FailureNoPicture;
    }
    const TEmfCheck check = CheckEmf(bytes);
    if (!check.ok) {
        ShowError(FailureNoPicture);
        return FailureNoPicture;
    }
    const std::optional<TPixelSize> natural =
        NaturalPictureSize(check.frame.left, check.frame.top, check.frame.right, check.frame.bottom, deviceMetrics.screen);
    // Fits the picture into the space to the right of and below p. Without a natural size s stays
    // empty and the paste is refused further down.
    const TPixelSize s = natural ? FitPictureSize(*natural, clientWidth - p.x(), clientHeight - p.y()) : TPixelSize{};
    std::optional<uint32_t> refused;
    // An unsupported record is reported first, even when the size is missing too, because that
    // message names the cause. The bounds check needs the final rectangle and so runs only with a
    // known size.
    if (check.unsupported)
        refused = check.unsupportedType;
    else if (natural)
        refused = EmfRecordBeyondBounds(bytes, check, QRectF(p.x(), p.y(), s.w, s.h));
    if (refused) {
        // The failure box, naming the record.
        CurrentInteraction().messageBox(this, BoxKind::Failure, LoadString(FailureCaptionId, 255),
                                        FailureText(FailureUnsupportedRecord) + QLatin1Char(' ') +
                                            EmfRecordName(*refused));
        return FailureUnsupportedRecord;
    }
    if (!natural) {
        ShowError(FailureNoPicture);
        return FailureNoPicture;
    }
    TPictureItem item;
    item.metafile = bytes;
    item.extent = view.PixelRectToWorldBox(TPixelRect{p.x(), p.y(), p.x() + s.w, p.y() + s.h});
    item.transparent = true;
    // A new picture is not linked, so its absolute box can be stored without conversion.
    item.link = -1;
    item.id = NextPictureId(pictures);
    pictures.push_back(item);
    setModified(true);
    InvalidateBackBuffer(0);
    plotClient()->update();
    return 0;
}

bool TTORWinm::WritePictures(const TPictureList &list)
{
    if (!docFile())
        return false;
    ByteWriter out(*docFile());
    return WritePictureBlock(out, list);
}

// Needs an open document file. No value means there was none or the block could not be read, which
// differs from an empty list.
std::optional<TPictureList> TTORWinm::ReadPictures()
{
    if (!docFile())
        return std::nullopt;
    ByteReader in(*docFile());
    return ReadPictureBlock(in);
}

// ---------------------------------------------------------------- metafile export

QByteArray TTORWinm::MetafileBytes()
{
    // The scaled form draws on a grid nine times finer: a client area of 800 by 600 becomes 7200
    // by 5400.
    metafileScale = scaledEMF ? 9 : 1;
    const TEmfFrame frame = EmfFrameFor(clientWidth, clientHeight, deviceMetrics.screen, metafileScale);
    // An EMF description holds the application name and the picture name, each ended by a null
    // character, with one more null at the end.
    QString description = applicationName.left(43) + QChar(0) + currentPath() + QChar(0) + QChar(0);
    // Cut to a whole number: 1.33 * 72 = 95.76 gives 95, and nine times that, 861.84, gives 861.
    const int dpi = int(1.33L * 72 * metafileScale);
    EmfPaintDevice device(QSize(clientWidth * metafileScale, clientHeight * metafileScale), dpi, frame, description,
                          deviceMetrics.screen);
    bool ok = false;
    {
        ScaleFontsForDevice(true, dpi);
        QPainter painter(&device);
        ok = RenderMetafile(painter);
        if (ok)
            DrawFrame(painter);
        // The painter must finish before the bytes are taken from the device. The fonts and the
        // scale are then reset on failure too, so later drawing on the screen is not affected.
        painter.end();
        ScaleFontsForDevice(false, 0);
    }
    metafileScale = 1;
    return ok ? device.bytes() : QByteArray();
}

// Without a path the metafile goes to the clipboard. With one, it is rendered before the file is
// opened, so a failed rendering leaves an existing file alone.
bool TTORWinm::WriteEMF(const std::optional<QString> &path)
{
    const QByteArray bytes = MetafileBytes();
    if (!path) {
        if (!bytes.isEmpty())
            PutEmfOnClipboard(bytes);
        UpdateCaption(false);
        return !bytes.isEmpty();
    }
    if (bytes.isEmpty())
        return false;
    QSaveFile file(*path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QString TTORWinm::EMFFrameName(int frame) const
{
    return FrameFileName(emfBaseName, emfFrameCount, frame, QStringLiteral(".emf"));
}

bool TTORWinm::ExportEMFFrame(int frame)
{
    const QString name = EMFFrameName(frame);
    // Asks once per run: after a yes, later frames overwrite without a question until CmExportEMF
    // clears the flag. A no ends the run.
    if (!neverAskOverwrite && QFileInfo::exists(name)) {
        const BusyPause pause(*this);
        if (!ConfirmOverwrite(name))
            return false;
        neverAskOverwrite = true;
    }
    return WriteEMF(name);
}

bool TTORWinm::ExportEMF()
{
    // A count below 1 still writes one frame.
    for (int32_t i = 0; i < std::max(emfFrameCount, 1); ++i) {
        if (!ExportEMFFrame(i))
            return false;
        if (i + 1 < emfFrameCount && PollKey() == KeyQuit)
            return false;
    }
    return true;
}

bool TTORWinm::EMFSettings()
{
    const FileDialogData data{QtFileFilter(LoadString(EmfFilterId)), QStringLiteral("EMF"),
                              emfBaseName + QStringLiteral(".emf")};
    const std::optional<QString> chosen = CurrentInteraction().saveFileName(this, data);
    if (!chosen || chosen->isEmpty())
        return false;
    const qsizetype slash = std::max(chosen->lastIndexOf(QLatin1Char('/')), chosen->lastIndexOf(QLatin1Char('\\')));
    // Only the file name is searched, so ".emf" in a folder name does not count. For
    // "out/plot.emf" the base name becomes "out/plot".
    const qsizetype at = chosen->indexOf(QStringLiteral(".emf"), slash + 1);
    if (at < 0)
        return false;
    emfBaseName = chosen->left(at);
    exportSettings.frameParameter = 0;
    BeforeExportDialog(emfParameterText);
    if (exportSettings.animationKind == 0) {
        emfFrameCount = 1;
    } else {
        // A copy, so cancelling the dialog keeps the previous frame count.
        int32_t count = emfFrameCount;
        TSVGDlg dialog(this, 0, count, emfParameterText);
        if (dialog.execute() != IdOk)
            return false;
        emfFrameCount = count;
    }
    exportSettings.frameDigits = FrameNumberDigits(emfFrameCount);
    return true;
}

void TTORWinm::CmExportEMF()
{
    if (!EMFSettings() || !CanExportEMF())
        return;
    bool ok = false;
    {
        BusyGuard busy(*this);
        // Set only while the frames are drawn; DrawPictures, for one, reads it. It has to be off
        // again before the window is painted as usual.
        view.scaledOutput = true;
        ok = ExportEMF();
        view.scaledOutput = false;
        neverAskOverwrite = false;
    }
    // The frame list is written only for several frames, and if it fails the export is reported as
    // not saved.
    if (ok && emfFrameCount > 1)
        ok = WriteFrameList(emfFrameCount, emfBaseName);
    UpdateCaption(false);
    if (ok)
        ReportSaved(EmfSavedId, emfBaseName);
    else
        ShowError(FailureNotSaved);
}

void TTORWinm::CmCopyToClipboard()
{
    WriteEMF(std::nullopt);
}

void TTORWinm::CmScaledEMF()
{
    // Takes effect with the next metafile, when MetafileBytes reads the flag.
    scaledEMF = !scaledEMF;
    UpdateMenuChecks(false);
}

} // namespace kest
