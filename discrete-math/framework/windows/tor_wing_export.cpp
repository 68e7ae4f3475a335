// TTORWing: the picture exports. The run of one format (settings step, can-export, the frames with
// the format's writer active, the frame list or animation wrapper, the report), the frame writers,
// the BMP front buffer and the text output every format shares.

#include "framework/windows/tor_wing.h"

#include "framework/export/bmp_writer.h"
#include "framework/plot_inputs.h"
#include "framework/string_table.h"
#include "framework/windows/export_dialogs.h"
#include "framework/windows/export_outputs.h"

#include <QDate>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLocale>
#include <QSaveFile>

namespace kest {

namespace {

using Format = TExportSettings::Format;

// Runs a picture export in one of four formats: TeX, EPS, SVG or BMP. CmExport maps the command to
// a format, runs its settings step and then its frame loop, and finally writes the animation
// wrapper or frame list and reports the result. The settings step must come first, because it
// fills the base name, frame count and prologue that the frame writers read from exportSettings.
// While a vector frame is written, frame_ holds the open sink, writer and plot output, and the
// drawing code finds its target through it. BMP frames use no writer and are read from back buffer
// 0.
struct FormatInfo {
    Format format;
    int command;
    // Id of the string that ChooseExportPath loads and turns into the file dialog's filter.
    int filterId;
    const char *extension;
    // Id handed to ReportSaved after a successful run.
    int savedId;
};
// Both CmExport and InfoOf search this table by value, so the order matters only for the first
// entry, which InfoOf returns when nothing matches.
constexpr std::array<FormatInfo, 4> Formats{{
    {TExportSettings::TeX, Cmd::ExportTeX, 98, "tex", 89},
    {TExportSettings::EPS, Cmd::ExportEPS, 96, "eps", 91},
    {TExportSettings::SVG, Cmd::ExportSVG, 97, "svg", 92},
    {TExportSettings::BMP, Cmd::ExportBMP, 19, "bmp", 90},
}};

const FormatInfo &InfoOf(Format f)
{
    for (const FormatInfo &info : Formats)
        if (info.format == f)
            return info;
    // Keeps the returned reference valid for a format that has no entry; such a format is treated
    // as TeX.
    return Formats[0];
}

// Gives the extension with its dot, for example ".svg" for SVG. The same text is used to build
// frame names and to find where the base name ends in a chosen path.
QString DotExtension(Format f)
{
    return QLatin1Char('.') + QLatin1String(InfoOf(f).extension);
}

// Writes bytes through QSaveFile: the file is in place only when every byte went out.
bool SaveBytes(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // Without buffering, a short write shows in the result of write itself, so the size comparison
    // below can catch it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

// Whatever way an export run ends, its active flag, the overwrite question's flag and any open frame
// are cleared.
class ExportRunGuard {
public:
    // Must be created after the settings step has succeeded and before the first frame. The window
    // has to outlive the guard, which keeps only a reference to it.
    ExportRunGuard(TTORWing &window, Format f) : window_(window), format_(f)
    {
        window_.exportSettings.active[format_] = true;
    }
    ~ExportRunGuard()
    {
        // An early return from the frame loop must not leave a writer behind, because OutputText
        // and ExportBackground choose their target by which writer exists.
        window_.frame_.reset();
        window_.exportSettings.active[format_] = false;
        // The permission to overwrite holds for one run only; the next export asks again.
        window_.neverAskOverwrite = false;
    }
    // A copy would clear the flags a second time, possibly in the middle of another run.
    ExportRunGuard(const ExportRunGuard &) = delete;
    ExportRunGuard &operator=(const ExportRunGuard &) = delete;

private:
    TTORWing &window_;
    Format format_;
};

// ---------------------------------------------------------------- the run

void TTORWing::CmExport(int id)
{
    // Commands that belong to none of the four formats are ignored without a message.
    const auto found = std::find_if(Formats.begin(), Formats.end(), [id](const FormatInfo &i) { return i.command == id; });
    if (found == Formats.end())
        return;
    const Format f = found->format;
    // The settings step runs before the can-export check, and the check is skipped when the
    // settings are cancelled. In both cases the command ends quietly, with no failure box.
    const bool ready = f == TExportSettings::TeX   ? TeXSettings() && CanExportTeX()
                       : f == TExportSettings::EPS ? EPSSettings() && CanExportEPS()
                       : f == TExportSettings::SVG ? SVGSettings() && CanExportSVG()
                                                   : BMPSettings() && CanExportBMP();
    if (!ready)
        return;
    // The inner block ends the busy state and the run flags before the follow-up files are written
    // and any message box opens.
    bool ok = false;
    {
        BusyGuard busy(*this);
        ExportRunGuard run(*this, f);
        ok = f == TExportSettings::TeX   ? ExportTeX()
             : f == TExportSettings::EPS ? ExportEPS()
             : f == TExportSettings::SVG ? ExportSVG()
                                         : ExportBMP();
    }
    // Read after the settings step, which may have changed it. With one frame no extra file is
    // needed. With several, TeX gets the animation wrapper, SVG and BMP get a frame list, and EPS
    // gets neither.
    const int32_t count = exportSettings.frameCount[f];
    if (ok && count > 1) {
        if (f == TExportSettings::TeX)
            ok = WriteAnimationTeX();
        else if (f != TExportSettings::EPS)
            ok = WriteFrameList(count, exportSettings.baseName[f]);
    }
    UpdateCaption(false);
    // A failed write, a refused overwrite and the quit key all arrive here as false and lead to
    // the same failure message.
    if (ok)
        ReportSaved(found->savedId, exportSettings.baseName[f]);
    else
        ShowError(FailureNotSaved);
}

// Writes the frames in order and stops at the first one that fails. Files of earlier frames stay
// on disk, since each frame is committed by itself.
bool TTORWing::ExportFrames(Format f)
{
    const int32_t count = std::max(exportSettings.frameCount[f], 1);
    // An off-screen surface for the drawing code, which needs a painter even when the output goes
    // to a writer. It is at least 1 by 1, because a painter cannot start on an empty image. BMP
    // frames do not use it.
    QImage memory(std::max(clientWidth, 1), std::max(clientHeight, 1), QImage::Format_RGB32);
    QPainter dc(&memory);
    for (int32_t i = 0; i < count; ++i) {
        const bool written = f == TExportSettings::BMP ? ExportBMPFrame(i)
                             : f == TExportSettings::TeX ? ExportTeXFrame(dc, i)
                             : f == TExportSettings::EPS ? ExportEPSFrame(dc, i)
                                                         : ExportSVGFrame(dc, i);
        if (!written)
            return false;
        // The quit key is polled between frames only. After the last frame there is nothing left
        // to stop, so a finished run is not turned into a failure.
        if (i + 1 < count && PollKey() == KeyQuit)
            return false;
    }
    return true;
}

bool TTORWing::ExportTeX()
{
    return ExportFrames(TExportSettings::TeX);
}

bool TTORWing::ExportEPS()
{
    return ExportFrames(TExportSettings::EPS);
}

bool TTORWing::ExportSVG()
{
    return ExportFrames(TExportSettings::SVG);
}

bool TTORWing::ExportBMP()
{
    return ExportFrames(TExportSettings::BMP);
}

// ---------------------------------------------------------------- settings steps

bool TTORWing::ChooseExportPath(Format f)
{
    const FormatInfo &info = InfoOf(f);
    const QString extension = QLatin1String(info.extension);
    QString &base = exportSettings.baseName[f];
    const FileDialogData data{QtFileFilter(LoadString(info.filterId)), extension, base + DotExtension(f)};
    const std::optional<QString> chosen = CurrentInteraction().saveFileName(this, data);
    if (!chosen || chosen->isEmpty())
        return false;
    // The extension is looked for in the file name only, in lower case as the filter writes it.
    const qsizetype slash = std::max(chosen->lastIndexOf(QLatin1Char('/')), chosen->lastIndexOf(QLatin1Char('\\')));
    // The search starts after the last separator, so a folder such as "a.svg/plot.svg" does not
    // match early and the base becomes "a.svg/plot". Without any separator slash is -1 and the
    // search starts at 0. A name without the extension ends the step.
    const qsizetype at = chosen->indexOf(DotExtension(f), slash + 1);
    if (at < 0)
        return false;
    // The reference points into exportSettings, so this assignment is what the frame writers later
    // see.
    base = chosen->left(at);
    return true;
}

bool TTORWing::TeXSettings()
{
    if (!ChooseExportPath(TExportSettings::TeX))
        return false;
    TExportSettings &s = exportSettings;
    // Box and stroke start from fixed values each time, while kind and width come from the last
    // export.
    int32_t box = 1;
    long double stroke = 0;
    // For animation kind 2 the dialog starts from the offered count instead of the one used last.
    int32_t count = s.animationKind == 2 ? s.offeredAnimationCount() : s.frameCount[TExportSettings::TeX];
    int32_t kind = s.texKind;
    long double width = s.texWidthCm;
    BeforeExportDialog(s.parameterText[TExportSettings::TeX]);
    TTeXDlg dialog(this, kind, box, count, width, stroke, s.parameterText[TExportSettings::TeX]);
    if (dialog.execute() != IdOk)
        return false;
    // Without an animation there is just one frame, whatever count the dialog returned.
    if (s.animationKind <= 0)
        count = 1;
    ApplyTeXSettings(kind, box, count, width, stroke);
    return true;
}

// Stores the dialog's values and derives from them what the frames need. The prologue is built
// from the settings themselves, so kind, width, stroke and animationHalf must be stored before it.
void TTORWing::ApplyTeXSettings(int32_t kind, int32_t box, int32_t count, long double width, long double stroke)
{
    TExportSettings &s = exportSettings;
    s.texKind = kind;
    s.frameCount[TExportSettings::TeX] = count;
    s.texWidthCm = width;
    s.strokeWidth = stroke;
    // Gives the animation box the proportions of the view. With animationHalf.x 3 and a view half
    // size of 4 by 2, y becomes 3 * 2 / 4 = 1.5.
    s.animationHalf.y = s.animationHalf.x * view.halfSize.y / view.halfSize.x;
    s.texPrologue = TPicTeXWriter::Prologue(view, s, box, numberFormat.decimals);
    // The digits depend on the number of frames, so they are worked out again whenever the count
    // is set.
    s.frameDigits = FrameNumberDigits(count);
}

bool TTORWing::EPSSettings()
{
    if (!ChooseExportPath(TExportSettings::EPS))
        return false;
    TExportSettings &s = exportSettings;
    s.frameParameter = 0;
    int32_t count = s.frameCount[TExportSettings::EPS];
    BeforeExportDialog(s.parameterText[TExportSettings::EPS]);
    // The dialog is shown only for an animation; a still picture goes straight on with one frame.
    // The number passed to TSVGDlg tells the formats apart: 1 for BMP, 2 for SVG, 3 for EPS.
    if (s.animationKind != 0) {
        TSVGDlg dialog(this, 3, count, s.parameterText[TExportSettings::EPS]);
        if (dialog.execute() != IdOk)
            return false;
    } else {
        count = 1;
    }
    BeforeEPSHeader();
    const QString date = QLocale::system().toString(QDate::currentDate(), QLocale::LongFormat);
    // The page is kept in epsPage_ because RunFrame hands it to the writer of every EPS frame of
    // the run.
    epsPage_ = EPSPrologue(s, view, count, deviceMetrics.dpi, FileNamePart(currentPath(), false), date);
    return true;
}

bool TTORWing::SVGSettings()
{
    if (!ChooseExportPath(TExportSettings::SVG))
        return false;
    TExportSettings &s = exportSettings;
    // The picture starts at the size of the client area. The prologue below reads the size back
    // from the settings after the dialog has closed.
    s.svgWidth = clientWidth;
    s.svgHeight = clientHeight;
    int32_t count = s.frameCount[TExportSettings::SVG];
    BeforeExportDialog(s.parameterText[TExportSettings::SVG]);
    TSVGDlg dialog(this, 2, count, s.parameterText[TExportSettings::SVG]);
    if (dialog.execute() != IdOk)
        return false;
    SVGPrologue(s, count, s.svgWidth, s.svgHeight);
    return true;
}

bool TTORWing::BMPSettings()
{
    if (!ChooseExportPath(TExportSettings::BMP))
        return false;
    TExportSettings &s = exportSettings;
    s.frameParameter = 0;
    int32_t &count = s.frameCount[TExportSettings::BMP];
    BeforeExportDialog(s.parameterText[TExportSettings::BMP]);
    if (s.animationKind != 0) {
        // The dialog works on a copy, so cancelling leaves the stored frame count as it was.
        int32_t chosen = count;
        TSVGDlg dialog(this, 1, chosen, s.parameterText[TExportSettings::BMP]);
        if (dialog.execute() != IdOk)
            return false;
        count = chosen;
    } else {
        count = 1;
    }
    s.frameDigits = FrameNumberDigits(count);
    return true;
}

// ---------------------------------------------------------------- frame writers

bool TTORWing::confirmFrameOverwrite(const QString &name)
{
    if (neverAskOverwrite || !QFileInfo::exists(name))
        return true;
    // The question runs in the middle of the busy frame loop: the user must be able to answer it.
    const BusyPause pause(*this);
    if (!ConfirmOverwrite(name))
        return false;
    // Only an answered question lets later frames of the run overwrite without asking.
    neverAskOverwrite = true;
    return true;
}

// Writes one vector frame: prologue, body, epilogue. The dc must not be null for these three
// formats, since the bodies draw through it. BMP frames go through ExportBMPFrame instead.
bool TTORWing::RunFrame(Format f, QPainter *dc, int frame)
{
    const QString name = FrameFileName(exportSettings.baseName[f], exportSettings.frameCount[f], frame, DotExtension(f));
    if (!confirmFrameOverwrite(name))
        return false;
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    // Set before the body runs, because the body reaches its writer and plot output through
    // ActiveExportOutput and the writer getters.
    frame_ = std::make_unique<OpenFrame>(file);
    TExportSink &sink = frame_->sink;
    const auto fontOf = [this](int slot) { return TextFontOf(slot); };
    bool body = false;
    switch (f) {
    case TExportSettings::TeX:
        frame_->tex = std::make_unique<TPicTeXWriter>(sink, view, exportSettings, numberFormat.decimals, printSpecs.frame);
        frame_->output = std::make_unique<TTeXPlotOutput>(*frame_->tex, view);
        sink.Text(exportSettings.texPrologue);
        body = WriteTeXBody(*dc, frame);
        // The epilogue is written even after a failed body, so that a frame kept on disk is still
        // closed properly.
        frame_->tex->Epilogue();
        break;
    case TExportSettings::EPS:
        frame_->eps = std::make_unique<TEPSWriter>(sink, view, exportSettings, epsPage_, palette);
        frame_->output = std::make_unique<TEPSPlotOutput>(*frame_->eps, view, fontOf);
        sink.Text(exportSettings.epsPrologue);
        body = WriteEPSBody(*dc, frame);
        sink.Text(exportSettings.epsEpilogue);
        break;
    case TExportSettings::SVG:
        frame_->svg = std::make_unique<TSVGWriter>(sink, view, exportSettings, palette);
        frame_->output = std::make_unique<TSVGPlotOutput>(*frame_->svg, view, fontOf);
        sink.Text(exportSettings.svgPrologue);
        body = WriteSVGBody(*dc, frame);
        sink.Text(exportSettings.svgEpilogue);
        break;
    case TExportSettings::BMP:
        break;
    }
    // The sink's state has to be read before frame_ is dropped, and frame_ is dropped before the
    // commit so that nothing refers to the file any more.
    const bool written = frame_->sink.ok();
    frame_.reset();
    if (!written) {
        file.cancelWriting();
        return false;
    }
    // A frame whose body failed is kept as written; the run stops there.
    return file.commit() && body;
}

bool TTORWing::ExportTeXFrame(QPainter &dc, int frame)
{
    return RunFrame(TExportSettings::TeX, &dc, frame);
}

bool TTORWing::ExportEPSFrame(QPainter &dc, int frame)
{
    return RunFrame(TExportSettings::EPS, &dc, frame);
}

bool TTORWing::ExportSVGFrame(QPainter &dc, int frame)
{
    return RunFrame(TExportSettings::SVG, &dc, frame);
}

bool TTORWing::ExportBMPFrame(int frame)
{
    const Format f = TExportSettings::BMP;
    const QString name = FrameFileName(exportSettings.baseName[f], exportSettings.frameCount[f], frame, DotExtension(f));
    if (!confirmFrameOverwrite(name))
        return false;
    // Marks the buffer as out of date, so that the picture of the previous frame or of the screen
    // is not saved again.
    InvalidateBackBuffer(0);
    if (!RenderBMPFrame(frame))
        return false;
    // Paints the plot again if the buffer is still invalid or has the wrong size; otherwise it
    // returns the buffer as it is.
    const QImage &image = FrontBuffer();
    const QByteArray bytes = BMPFileBytes(image.width(), image.height(), [&image](int32_t x, int32_t y) {
        // pixel returns alpha in the top byte; the mask leaves red, green and blue, so opaque red
        // 0xFFFF0000 becomes 0xFF0000.
        return uint32_t(image.pixel(x, y) & 0xFFFFFFu);
    });
    return !bytes.isEmpty() && SaveBytes(name, bytes);
}

// Writes a small TeX file that plays the frames through the animateinline environment. For base
// "plot" it is saved as "plotANIM.tex", next to the frames.
bool TTORWing::WriteAnimationTeX()
{
    const TExportSettings &s = exportSettings;
    const int32_t count = s.frameCount[TExportSettings::TeX];
    const QString &base = s.baseName[TExportSettings::TeX];
    const QString name = FileNamePart(base, false);
    QString text = QStringLiteral("\\begin{animateinline}[poster=first,controls]{1}\r\n");
    for (int32_t i = 0; i < count; ++i) {
        // The frames are named without folder or extension: TeX adds ".tex" itself, and the files
        // can be moved together.
        text += QStringLiteral("\\input{") + FrameFileName(name, count, i, QString()) + QStringLiteral("}\r\n");
        // The separator stands between frames only, so three frames get two of them.
        if (i + 1 < count)
            text += QStringLiteral("\\newframe\r\n");
    }
    text += QStringLiteral("\\end{animateinline}\r\n");
    return SaveBytes(base + QStringLiteral("ANIM.tex"), text.toUtf8());
}

// ---------------------------------------------------------------- what the bodies draw with

TPlotOutput *TTORWing::ActiveExportOutput()
{
    return frame_ ? frame_->output.get() : nullptr;
}

TPicTeXWriter *TTORWing::TeXWriter()
{
    return frame_ ? frame_->tex.get() : nullptr;
}

TEPSWriter *TTORWing::EPSWriter()
{
    return frame_ ? frame_->eps.get() : nullptr;
}

TSVGWriter *TTORWing::SVGWriter()
{
    return frame_ ? frame_->svg.get() : nullptr;
}

TTextFont TTORWing::TextFontOf(int slot) const
{
    // A slot outside the table is moved to the nearest valid one, so -1 reads slot 0.
    const std::size_t s = std::size_t(std::clamp(slot, 0, FontSlotCount - 1));
    const TLogFont &f = fonts.font[s];
    TTextFont font;
    font.face = f.face();
    // Unset sizes and weights fall back to 10 points and 400, the usual weight for normal text.
    font.pointSize = fonts.pointSize[s] > 0 ? fonts.pointSize[s] : 10;
    font.weight = f.weight > 0 ? f.weight : 400;
    font.italic = f.italic != 0;
    font.escapement = f.escapement;
    return font;
}

// Draws the background rectangle into an open SVG or EPS frame. With a TeX frame or no frame open
// it does nothing.
void TTORWing::ExportBackground()
{
    // 1 asks for a visible outline; -1 is passed when the frame is switched off.
    const int frameWidth = printSpecs.frame ? 1 : -1;
    const ColorRef background = FromQColor(backgroundColor());
    const ColorRef stroke = FromQColor(PaletteColor(0));
    if (TSVGWriter *svg = SVGWriter())
        svg->Rect(0, 0, clientWidth, clientHeight, false, background, frameWidth, stroke, 0, 0, 0);
    if (TEPSWriter *eps = EPSWriter()) {
        const TRealBox &w = view.worldWindow;
        // SVG takes pixels, but EPS takes world coordinates. One pixel's step is added to the d
        // and b edges.
        eps->Rect({w.a, w.d + view.worldPerPixel.y}, {w.b + view.worldPerPixel.x, w.c}, false, background, frameWidth,
                  stroke, 0, false);
    }
}

void TTORWing::WritePlotBody(QPainter &dc)
{
    // The background comes first, since whatever is drawn later covers what lies below it.
    ExportBackground();
    DrawAxesAndGrid(dc);
    DrawAxisNumbers(dc);
    if (TPlotOutput *out = ActiveExportOutput())
        DrawFrame(*out);
}

void TTORWing::OutputText(QPainter &dc, int32_t x, int32_t y, const QString &text, const QColor &colour, int fontSlot,
                          int hAlign, int vAlign, std::optional<QColor> background, bool math)
{
    // The open writer decides where text goes; with none open it is painted on dc. Drawing code
    // can therefore call this method for screen and export alike.
    if (SVGWriter()) {
        SVGPixelText(dc, x, y, text, colour, fontSlot, hAlign, vAlign, background);
    } else if (EPSWriter()) {
        EPSPixelText(dc, x, y, text, colour, fontSlot, hAlign, vAlign, background);
    } else if (TPicTeXWriter *tex = TeXWriter()) {
        // TeX positions text in world units and aligns it itself, so the pixel position is
        // converted and the alignment becomes a placement.
        tex->PutText(text, TPicTeXWriter::Placement(hAlign, vAlign), view.PixelToWorld(x, y), math);
    } else {
        // Font, pen and background mode are put back by restore, so the caller's painter is
        // unchanged.
        dc.save();
        dc.setFont(slotFont(fontSlot));
        dc.setPen(colour);
        if (background) {
            dc.setBackgroundMode(Qt::OpaqueMode);
            dc.setBackground(*background);
        }
        // The rectangle has no size and serves only as an anchor; TextDontClip lets the text run
        // beyond it.
        dc.drawText(QRect(x, y, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, slotText(fontSlot, text));
        dc.restore();
    }
}

void TTORWing::SVGPixelText(QPainter &, int32_t x, int32_t y, const QString &text, const QColor &colour, int fontSlot,
                            int hAlign, int vAlign, std::optional<QColor> background)
{
    TSVGWriter *svg = SVGWriter();
    if (!svg)
        return;
    const QString shown = slotText(fontSlot, text);
    const QFontMetrics metrics(slotFont(fontSlot));
    const TTextFont font = TextFontOf(fontSlot);
    // The text is measured with the slot's screen font, because position and alignment are given
    // in pixels. The layout also takes the font's rotation into account.
    const TTextLayout layout =
        TextLayout(x, y, metrics.horizontalAdvance(shown), metrics.height(), font.escapement, hAlign, vAlign);
    svg->Text(layout, shown, FromQColor(colour), font,
              background ? std::optional<ColorRef>(FromQColor(*background)) : std::nullopt);
}

void TTORWing::EPSPixelText(QPainter &, int32_t x, int32_t y, const QString &text, const QColor &colour, int fontSlot,
                            int hAlign, int vAlign, std::optional<QColor> background)
{
    TEPSWriter *eps = EPSWriter();
    if (!eps)
        return;
    const QFontMetrics metrics(slotFont(fontSlot));
    const TTextFont font = TextFontOf(fontSlot);
    const TTextLayout layout = TextLayout(x, y, metrics.horizontalAdvance(slotText(fontSlot, text)), metrics.height(),
                                          font.escapement, hAlign, vAlign);
    eps->Text(layout, text, FromQColor(colour), font,
              background ? std::optional<ColorRef>(FromQColor(*background)) : std::nullopt);
}

// ---------------------------------------------------------------- front buffer

void TTORWing::RenderFrontBuffer()
{
    QImage &buffer = backBuffers[0];
    const QSize size(std::max(clientWidth, 1), std::max(clientHeight, 1));
    if (buffer.size() != size)
        buffer = QImage(size, QImage::Format_RGB32);
    QPainter painter(&buffer);
    PaintPlot(painter);
    backBufferValid[0] = true;
}

// The reference points to the shared buffer, so a later repaint changes what it shows.
const QImage &TTORWing::FrontBuffer()
{
    const QSize size(std::max(clientWidth, 1), std::max(clientHeight, 1));
    if (!backBufferValid[0] || backBuffers[0].size() != size)
        RenderFrontBuffer();
    return backBuffers[0];
}

} // namespace kest
