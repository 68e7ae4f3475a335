// TPrePackWin: layout, moves and the picture on every output. TPackWin: menu, commands, files and the
// packing dialog.

#include "topics/windows/pack_win.h"

#include "framework/string_table.h"
#include "framework/text_helpers.h"
#include "framework/windows/clipboard_text.h"
#include "framework/windows/text_win.h"
#include "framework/windows/window_metrics.h"
#include "topics/binpacking/bpa_file.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPushButton>

namespace kest {

namespace {

constexpr int BinPackingFilterId = 326;
constexpr int ItemsLabelId = 285;
constexpr int SizesLabelId = 286;
// Control id of the static label in the dialog; its wording comes from the string table under
// CapacityTextId.
constexpr int CapacityLabelId = 231;
constexpr int CapacityTextId = 288;
constexpr int InputBufferSize = 21;   // 20 characters
// Zero-based position of the export submenu in the first menu of PackMenu, separators counted: the
// open line is 0, the first separator 4, the second 10 and the submenu 11. Adding or removing a
// line above the submenu means changing this number too.
constexpr int PackMenuExportLine = 11;
// Set in the constructor and again in ClearDocument, so a cleared document starts from this step
// whatever was in use before.
constexpr long double PackMoveStep = 0.5L;

// The order is part of the data: entry r labels radio button r, rule() returns that same r to
// ApplyPacking, and SetupControls finds it again as model.code % 10. Reordering the names would
// attach them to other rules.
const char *const RuleNames[FitRuleCount] = {"следующий", "первый", "последний", "наилучший", "наихудший",
                                             "почти худший"};

// The window's picture on one output: the painter (screen, printer, bitmap) or the export writer that
// is active.
class WindowPackCanvas : public TPackCanvas {
public:
    // Holds references to the window and painter, so a canvas must not outlive the drawing call.
    // DrawPicture makes a new one for each picture.
    WindowPackCanvas(TPrePackWin &window, QPainter &dc) : w_(window), dc_(dc)
    {
        // The kind is settled once, at construction, so an export writer has to be active before
        // the canvas is made. With no writer the painter is used, and the printer and bitmaps
        // count as Screen too.
        kind_ = w_.TeXWriter() ? Kind::TeX : w_.EPSWriter() ? Kind::EPS : w_.SVGWriter() ? Kind::SVG : Kind::Screen;
    }
    Kind kind() const override { return kind_; }

    // For PiCTeX this draws nothing, because none of the three branches applies; areas reach that
    // output through OutlineRect and ShadeRect instead.
    void FillRect(int32_t x, int32_t y, int32_t w, int32_t h, int colourItem) override
    {
        // Areas keep their palette colour on every output: a black bar would hide the lines over it.
        const QColor colour = w_.PaletteColor(paletteIndex(colourItem));
        if (TEPSWriter *eps = w_.EPSWriter())
            eps->PixelRect(x, y, w, h, false, FromQColor(colour), 1, FromQColor(colour), 0, false);
        else if (TSVGWriter *svg = w_.SVGWriter())
            svg->Rect(x, y, w, h, false, FromQColor(colour), -1, FromQColor(colour), 0, 0, 0);
        else if (kind_ == Kind::Screen)
            dc_.fillRect(QRect(x, y, w, h), colour);
    }
    // Has an effect for PiCTeX alone. The other outputs show the area through FillRect, so the
    // caller can issue both calls without asking which output is active.
    void OutlineRect(int32_t x, int32_t y, int32_t w, int32_t h) override
    {
        if (TPicTeXWriter *tex = w_.TeXWriter())
            tex->PixelRectOutline(x, y, w, h);
    }
    void ShadeRect(int32_t x, int32_t y, int32_t w, int32_t h) override
    {
        if (TPicTeXWriter *tex = w_.TeXWriter())
            tex->ShadeRect(x, y, w, h, 2);
    }
    // Here paletteIndex is already a palette index and not a colour item as in FillRect and Text,
    // so it skips the lookup in colorItems. The parameter hides the member function of the same
    // name.
    void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int paletteIndex, int width) override
    {
        const int index = w_.OutputColorIndex(paletteIndex);
        // The writers take colour and width packed in one number, the index in the low 16 bits and
        // the width above it: index 7 with width 2 gives 7 + 131072 = 131079.
        const uint32_t pen = uint32_t(index) | (uint32_t(width) << 16);
        if (TEPSWriter *eps = w_.EPSWriter()) {
            eps->PixelLine(x0, y0, x1, y1, pen, 0);
        } else if (TSVGWriter *svg = w_.SVGWriter()) {
            svg->Line(x0, y0, x1, y1, pen, 0);
        } else if (TPicTeXWriter *tex = w_.TeXWriter()) {
            // The PiCTeX writer's Line takes world coordinates, unlike its PixelRectOutline, so
            // both end points are converted back from pixels through the view.
            tex->Line(w_.view.PixelToWorld(x0, y0), w_.view.PixelToWorld(x1, y1), 0);
        } else {
            // The pen is changed between save and restore, so the caller's painter state survives
            // the line.
            dc_.save();
            dc_.setPen(ToQPen(w_.MakePenRGB(w_.PaletteColor(index), width, 0)));
            dc_.drawLine(x0, y0, x1, y1);
            dc_.restore();
        }
    }
    // The sign of hAlign tells on which side of x the text lies: negative ends it at x, zero
    // centres it, positive starts it there. For vAlign, negative puts the top at y, zero centres,
    // positive puts the bottom at y.
    void Text(const QString &text, int32_t x, int32_t y, int hAlign, int vAlign, int colourItem, int fontSlot) override
    {
        const QColor colour = w_.OutputColor(paletteIndex(colourItem), true);
        // Export writers get the anchor and alignment untouched, since the pixel width measured
        // below belongs to the screen font and not to theirs.
        if (kind_ != Kind::Screen) {
            w_.OutputText(dc_, x, y, text, colour, fontSlot, hAlign, vAlign, std::nullopt, false);
            return;
        }
        const QFont font = w_.slotFont(fontSlot);
        // The width is measured on the string as slotText returns it, because that is the string
        // drawn; measuring the raw text could shift right-aligned and centred labels.
        const QString shown = w_.slotText(fontSlot, text);
        const QFontMetrics metrics(font);
        const int width = metrics.horizontalAdvance(shown);
        // With a width of 41 and x = 100, right alignment starts the text at 59, centring at 80
        // (41 / 2 is cut to 20) and left alignment at 100.
        const int left = hAlign < 0 ? x - width : hAlign == 0 ? x - width / 2 : x;
        const int top = vAlign < 0 ? y : vAlign == 0 ? y - metrics.height() / 2 : y - metrics.height();
        dc_.save();
        dc_.setFont(font);
        dc_.setPen(colour);
        // TextDontClip keeps strokes that reach beyond the advance width from being cut off at the
        // rectangle's edge.
        dc_.drawText(QRect(left, top, width, metrics.height()), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, shown);
        dc_.restore();
    }

private:
    int paletteIndex(int item) const
    {
        // An item outside the table is pulled to the nearest end instead of reading past it: -1
        // becomes item 0, the background.
        return w_.colorItems[std::size_t(std::clamp(item, 0, ColorItemCount - 1))].index;
    }

    TPrePackWin &w_;
    QPainter &dc_;
    Kind kind_;
};

using Item = PlotMenuItem;

// Builds the menu tree and the separate accelerator table. The key names written in the menu lines
// are text for display, so a changed shortcut has to be changed in both places.
PlotMenuResource PackMenu()
{
    PlotMenuResource r;
    r.menus = {
        {QStringLiteral("&Файл"),
         {{Cmd::Open, QStringLiteral("&Открыть ..."), QStringLiteral("Ctrl+O")},
          Item::Submenu(QStringLiteral("&Новый"),
                        {{PackCmd::NewRandom, QStringLiteral("&случайный ...")},
                         {PackCmd::Paste, QStringLiteral("&вставить предметы ...")},
                         {PackCmd::Shuffle, QStringLiteral("&перемешать")},
                         {PackCmd::Restore, QStringLiteral("в&осстановить")}}),
          {Cmd::Save, QStringLiteral("&Сохранить"), QStringLiteral("Ctrl+S")},
          {Cmd::SaveAs, QStringLiteral("Сохранить &как ..."), QStringLiteral("Ctrl+Shift+S")},
          {},
          {Cmd::Print, QStringLiteral("&Печать ..."), QStringLiteral("Ctrl+P")},
          {Cmd::PrintFormat, QStringLiteral("&Формат ..."), QStringLiteral("Ctrl+Shift+P")},
          {Cmd::SelectPrinter, QStringLiteral("В&ыбрать принтер ...")},
          {Cmd::CopyToClipboard, QStringLiteral("&Копировать в буфер обмена")},
          {Cmd::PrintBackground, QStringLiteral("&С цветом фона"), {}, true},
          {},
          Item::Submenu(QStringLiteral("&Экспорт графиков"),
                        {{Cmd::ExportEPS, QStringLiteral("&EPS ...")},
                         {Cmd::ExportSVG, QStringLiteral("&SVG ...")},
                         {Cmd::ExportTeX, QStringLiteral("&PiCTeX ...")},
                         {Cmd::ExportEMF, QStringLiteral("&метафайл ...")}}),
          {Cmd::ImageSize, QStringLiteral("&Размеры изображения ...")},
          {Cmd::CopyBitmap, QStringLiteral("&Bitmap в буфер обмена")},
          {},
          {Cmd::FirstHelp, QStringLiteral("&Справка ...")},
          {Cmd::Exit, QStringLiteral("В&ыход")}}},
        {QStringLiteral("&Вид"),
         {Item::Submenu(QStringLiteral("&Перемещение наблюдателя"),
                        {{Cmd::MoveRight, QStringLiteral("&вправо"), QStringLiteral("Right")},
                         {Cmd::MoveLeft, QStringLiteral("&влево"), QStringLiteral("Left")},
                         {Cmd::MovePercent, QStringLiteral("&процент ...")}}),
          {Cmd::PreviousView, QStringLiteral("&Последнее окно")},
          {PackCmd::AutoLayout, QStringLiteral("&Автоустановка")},
          {},
          {Cmd::FirstHelp + 1, QStringLiteral("&Справка ...")}}},
        {QStringLiteral("&Кнопки"),
         {{Cmd::ToolText, QStringLiteral("&Текст"), {}, true},
          {Cmd::ToolPictures, QStringLiteral("&Графики"), {}, true},
          {Cmd::ToolCoordinates, QStringLiteral("&Координаты"), {}, true},
          {},
          {Cmd::FirstHelp + 2, QStringLiteral("&Справка ...")}}},
        {QStringLiteral("&Дополнительно"),
         {Item::Submenu(QStringLiteral("&Шрифт"), {{Cmd::FirstFont, QStringLiteral("&итоговый текст ...")}}),
          Item::Submenu(QStringLiteral("&Цвет"),
                        {{Cmd::FirstItemColour, QStringLiteral("&фон ...")},
                         {Cmd::FirstItemColour + PackFilledItem, QStringLiteral("&заполненное место ...")},
                         {Cmd::FirstItemColour + PackEmptyItem, QStringLiteral("&пустое место ...")},
                         {Cmd::FirstItemColour + PackTextItem, QStringLiteral("&итоговый текст ...")},
                         {Cmd::FirstItemColour + PackCoordinatesItem, QStringLiteral("&координаты ...")}}),
          {Cmd::Decimals, QStringLiteral("Деся&тичные разряды ...")},
          {Cmd::DeleteTexts, QStringLiteral("Удалить те&кст")},
          {Cmd::Notes, QStringLiteral("&Записи ..."), QStringLiteral("Ctrl+Shift+N")},
          {},
          {PackCmd::Example, QStringLiteral("Пример &(копировать)")},
          {PackCmd::Solution, QStringLiteral("Решение &(копировать)")},
          {},
          {Cmd::MultiFilePrint, QStringLiteral("Одн&овременная печать ...")},
          {Cmd::FirstHelp + 3, QStringLiteral("&Справка ...")}}},
    };
    // Up and Down are listed although no menu line offers them; TPackWin::commandState reports
    // both as disabled.
    r.accelerators = {{Cmd::Open, QStringLiteral("Ctrl+O")},          {Cmd::Save, QStringLiteral("Ctrl+S")},
                      {Cmd::SaveAs, QStringLiteral("Ctrl+Shift+S")},  {Cmd::Print, QStringLiteral("Ctrl+P")},
                      {Cmd::PrintFormat, QStringLiteral("Ctrl+Shift+P")}, {Cmd::MoveRight, QStringLiteral("Right")},
                      {Cmd::MoveLeft, QStringLiteral("Left")},        {Cmd::MoveUp, QStringLiteral("Up")},
                      {Cmd::MoveDown, QStringLiteral("Down")},        {Cmd::Notes, QStringLiteral("Ctrl+Shift+N")}};
    return r;
}

}  // namespace

// ---------------------------------------------------------------- TPrePackWin

TPrePackWin::TPrePackWin(QWidget *owner, const QString &caption) : TPackBaseWin(owner, caption)
{
    // Each row gives the colour item, its first palette index and the string id of its caption.
    // The notify value equals the item number, which is what ColorChanged receives.
    const std::array<std::tuple<int, int16_t, int>, 4> items{{{PackFilledItem, 7, 283},
                                                              {PackEmptyItem, 4, 284},
                                                              {PackTextItem, 0, 857},
                                                              {PackCoordinatesItem, 0, 858}}};
    for (const auto &[item, index, captionId] : items) {
        TColorItem &c = colorItems[std::size_t(item)];
        c.index = index;
        c.captionId = captionId;
        c.notify = item;
    }
    // Zero is the value ColorChanged tests for, so changing item 0 also refreshes the window's
    // background colour.
    colorItems[0].notify = 0;
    tool = Cmd::ToolCoordinates;
    view.moveStep = PackMoveStep;
    emfEnabled = true;
    applicationName = QStringLiteral("kespack");
}

TPrePackWin::~TPrePackWin() = default;

TPackMeasures TPrePackWin::Measures() const
{
    const QFontMetrics metrics(slotFont(PackTextFont));
    // The factor ten makes the measured number one digit longer than the capacity: 100 is measured
    // as "1000". Widening to 64 bits first keeps a large capacity from overflowing in the product.
    const QString text = QString::number(int64_t(model.capacity) * 10);
    return {metrics.horizontalAdvance(slotText(PackTextFont, text)), metrics.height()};
}

void TPrePackWin::LayoutBins()
{
    // The base mapping runs first so that view.W and view.H are current when the layout is
    // computed. Calling the base version by name also avoids our own UpdateMapping, which calls
    // LayoutBins.
    TPackBaseWin::UpdateMapping();
    layout_ = kest::LayoutBins(ShownColumns(model), model.capacity, view.W, view.H, model.binWidth, Measures());
    // The new view window takes effect in pixels only after the UpdateMapping call that follows
    // it.
    view.SetViewWindow(layout_.centreX, layout_.centreY, layout_.halfWidth, layout_.halfHeight, true);
    view.UpdateMapping();
    // Remembering the size laid out for is what stops UpdateMapping from laying out again until
    // the client area changes.
    laidOutSize_ = QSize(view.W, view.H);
    // The left and right commands depend on layout_.doesNotFit, which may just have changed.
    refreshCommandStates();
    BackgroundChanged();
}

void TPrePackWin::UpdateMapping()
{
    TPackBaseWin::UpdateMapping();
    // A view the user has moved survives remapping as long as the size stays the same; a new size
    // starts a new layout. While printing, the page's size must not replace the layout made for
    // the window.
    if (!printing && QSize(view.W, view.H) != laidOutSize_)
        LayoutBins();
}

// Moves sideways only; the vertical distance is ignored. When the whole picture fits there is
// nothing to move to, and the view history is left alone as well.
void TPrePackWin::MoveView(long double dx, long double)
{
    if (!layout_.doesNotFit)
        return;
    // Recorded before SetViewWindow changes the centre, while the view still holds the window
    // being left.
    ViewHistory(1);
    // MovedCentre receives the layout and bin width along with dx, so the new centre is its
    // decision and not simply the old one plus dx. Height and both half sizes stay as they were.
    const long double centre = MovedCentre(view.viewCentre.x, view.halfSize.x, dx, layout_, model.binWidth);
    view.SetViewWindow(centre, view.viewCentre.y, view.halfSize.x, view.halfSize.y, true);
    view.UpdateMapping();
    BackgroundChanged();
}

void TPrePackWin::PaintBackgroundLayer(QPainter &painter)
{
    DrawPicture(painter);
}

void TPrePackWin::PaintForegroundLayer(QPainter &painter, int16_t)
{
    // The order is the stacking order: texts lie over pictures, and the read-out lies over both.
    DrawPictures(painter);
    DrawTextItems(painter);
    readOut_.Draw(painter, slotFont(PackCoordinatesFont), slotText(PackCoordinatesFont, readOut_.text),
                  OutputColor(colorItems[PackCoordinatesItem].index, true), clientWidth);
}

void TPrePackWin::PaintWhole(QPainter &painter)
{
    // Fills here only for printing with the background option on. The SVG and EPS bodies call
    // ExportBackground themselves before coming here.
    if (printing && printWithBackground)
        painter.fillRect(QRect(originX, originY, clientWidth, clientHeight), backgroundColor());
    DrawPicture(painter);
    if (!TeXWriter())
        DrawPictures(painter);
    DrawTextItems(painter);
}

void TPrePackWin::DrawPicture(QPainter &dc)
{
    // One path serves every output: DrawPackView decides what to draw and the canvas decides how,
    // so a change to the picture belongs there and not in the layer methods.
    WindowPackCanvas canvas(*this, dc);
    DrawPackView(model, view, Measures(), canvas);
}

// Unlike the SVG and EPS bodies, this one writes no background before the picture.
bool TPrePackWin::WriteTeXBody(QPainter &dc, int)
{
    PaintWhole(dc);
    return true;
}

bool TPrePackWin::WriteSVGBody(QPainter &dc, int)
{
    // Has to come before PaintWhole, since what is written later covers what was written earlier.
    ExportBackground();
    PaintWhole(dc);
    return true;
}

bool TPrePackWin::WriteEPSBody(QPainter &dc, int)
{
    ExportBackground();
    PaintWhole(dc);
    return true;
}

void TPrePackWin::ColorChanged(int notify)
{
    if (notify == 0)
        updateBackground();
    BackgroundChanged();
}

void TPrePackWin::FontChanged(int)
{
    // Measures depends on the result font, so a font change can alter the space the numbers need.
    // Any slot leads to a new layout, which also resets a moved view.
    LayoutBins();
}

void TPrePackWin::UpdateExtraMenuChecks()
{
    // The three tools exclude one another: comparing each id with the single tool field checks one
    // line and clears the others.
    for (int id : {Cmd::ToolText, Cmd::ToolPictures, Cmd::ToolCoordinates})
        SetMenuCheck(id, tool == id);
    TPackBaseWin::UpdateExtraMenuChecks();
}

QString TPrePackWin::CoordinatesAt(QPoint at) const
{
    // FormatNumber may pad its result, and the trimming keeps blanks out, giving a form such as
    // (3,2).
    const TRealPoint p = view.PixelToWorld(at.x(), at.y());
    return QLatin1Char('(') + FormatNumber(p.x, true).trimmed() + QLatin1Char(',') + FormatNumber(p.y, true).trimmed() +
           QLatin1Char(')');
}

void TPrePackWin::repaintFront()
{
    // Invalidates the front layer alone, so the packing itself need not be drawn again while the
    // read-out follows the mouse.
    InvalidateBackBuffer(FrontLayer);
    if (plotClient())
        plotClient()->update();
}

// The mouse tools: 125 shows the coordinates while the left button is held; 123 drags a text (left) or
// edits or makes one (right); 124 drags a picture (left) or opens the picture dialog, pasting when no
// picture is hit (right).
bool TPrePackWin::eventFilter(QObject *watched, QEvent *event)
{
    // While a drag is running, events go straight to the base class, so a second press cannot
    // start another tool action in the middle of it.
    if (watched != plotClient() || dragging())
        return TPackBaseWin::eventFilter(watched, event);
    if (tool == Cmd::ToolCoordinates) {
        // Two separate answers come back: changed asks for a repaint, used ends the handling. An
        // event can therefore alter the read-out and still reach the base class.
        bool changed = false;
        const bool used = readOut_.HandleMouse(event, [this](QPoint at) { return CoordinatesAt(at); }, changed);
        if (changed)
            repaintFront();
        if (used)
            return true;
    } else if ((tool == Cmd::ToolText || tool == Cmd::ToolPictures) && event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint at = mouse->position().toPoint();
        const bool text = tool == Cmd::ToolText;
        if (mouse->button() == Qt::LeftButton) {
            if (text)
                DragText(at, texts);
            else
                DragPicture(at);
            // The press counts as handled even when nothing lay under the mouse, so the base class
            // does not act on it as well.
            return true;
        }
        if (mouse->button() == Qt::RightButton) {
            if (text)
                EditTextAt(at);
            else
                PictureClick(at);
            repaintFront();
            return true;
        }
    }
    return TPackBaseWin::eventFilter(watched, event);
}

// ---------------------------------------------------------------- TPackDlg

TPackDlg::TPackDlg(TPackWin &owner, DialogPosition *position) : TDlg(&owner, QStringLiteral("BINS"), position)
{
    setWindowFlags(Qt::Tool);
    setWindowTitle(QStringLiteral("упаковка контейнеров"));
    auto *grid = new QGridLayout;
    body()->insertLayout(0, grid);
    addStatic(grid, 0, CapacityLabelId, LoadString(CapacityTextId));
    addEdit(grid, 0, FirstEditId, QString(), 20);
    for (int r = 0; r < FitRuleCount; ++r)
        addRadio(FirstRadioId + r, QString::fromUtf8(RuleNames[r]));
    addCheck(FirstCheckId, QStringLiteral("сортировка"));
    addCheck(FirstCheckId + 1, QStringLiteral("уменьшение"));
    // The two buttons run the window's commands and leave the dialog open.
    for (const auto &[id, text] : {std::pair{PackCmd::Apply, QStringLiteral("применить")},
                                   std::pair{PackCmd::DialogHelp, QStringLiteral("справка")}}) {
        QPushButton *button = addButton(id, text, id);
        // Cuts the button's clicked connections to this dialog only. The connection made next has
        // the window as its receiver and is not touched by it.
        disconnect(button, &QPushButton::clicked, this, nullptr);
        // The id is captured by value because the loop variable is gone by the time the button is
        // pressed.
        connect(button, &QPushButton::clicked, &owner, [&owner, id] { owner.triggerCommand(id); });
    }
}

void TPackDlg::SetupControls(const TPackModel &model)
{
    // The two boxes are read from the packing code: a code below OrderDecreasing clears the first,
    // a code from OrderIncreasing up clears the second. The last decimal digit is the rule, so a
    // code ending in 3 checks radio button 3, "наилучший".
    setChecked(FirstCheckId, model.code >= OrderDecreasing);
    setChecked(FirstCheckId + 1, model.code < OrderIncreasing);
    for (int r = 0; r < FitRuleCount; ++r)
        setChecked(FirstRadioId + r, r == model.code % 10);
    setControlText(FirstEditId, QString::number(model.capacity));
}

int TPackDlg::rule() const
{
    for (int r = 0; r < FitRuleCount; ++r)
        if (isChecked(FirstRadioId + r))
            return r;
    return 0;
}

QPoint TPackDlg::PlaceBeside(const QRect &window)
{
    QPoint at(window.left() + window.width() + RandomMod(20), 50 + RandomMod(50));
    // The later test wins. A window with left 300 and top 100 sends the dialog to x = 12 and keeps
    // the random height; with left 300 and top 400 the result is (300, 12).
    if (window.left() > 250)
        at.setX(12);
    if (window.top() > 250)
        at = QPoint(window.left(), 12);
    return at;
}

void TPackDlg::reject()
{
    // The dialog object stays alive with its settings, so CmApply can still read capacity, rule
    // and order from it while it is hidden.
    Hide();
}

// ---------------------------------------------------------------- TPackWin

TPackWin::TPackWin(const QString &caption, QWidget *owner) : TPrePackWin(owner, caption)
{
    kindId = KindBinPacking;
    keepsNotes = true;
    settingsFileName = QStringLiteral("kspack.ini");
    fileData().filter = QtFileFilter(LoadString(BinPackingFilterId));
    fileData().defaultExtension = QStringLiteral("bpa");
    helpNames[0] = QStringLiteral("KSPFILEH");
    helpNames[1] = QStringLiteral("KSPVIEWH");
    helpNames[2] = QStringLiteral("KSPBTNSH");
    helpNames[3] = QStringLiteral("KSPMISCH");
    exportSettings.creator = QStringLiteral("TORvik binpacking");
    exportSettings.title = QStringLiteral("TORvik binpacking");
    view.style.exportMenuPosition = PackMenuExportLine;
    // Sets up the model itself, which ClearDocument deliberately leaves alone; both are needed for
    // a fresh window.
    ClearPackDocument(model);
    ClearDocument();
    EnsureBins(model, 20);
    // Gives the new window a random list to show, so it does not open empty; a file opened later
    // in SetupWindow replaces it.
    NewRandomItems(model, 20, 9);
    const int height = DefaultWindowHeight();
    InitPlacement(placement, RandomMod(80), CaptionAndMenuHeight(*this) + RandomMod(30), height, height / 2, false);
}

TPackWin::~TPackWin() = default;

void TPackWin::SetupWindow()
{
    SetPlotMenu(PackMenu());
    AddBmpMenuItem();
    TPrePackWin::SetupWindow();
    // Runs before the dialog exists, which is why LoadFile tests dialog_. The SetupControls call
    // below then shows whatever was loaded.
    OpenInitialDocument();
    const QPoint at = TPackDlg::PlaceBeside(geometry());
    dialogPosition = {at.x(), at.y()};
    dialog_ = new TPackDlg(*this, &dialogPosition);
    dialog_->SetupControls(model);
    dialog_->show();
    raise();
    refreshCommandStates();
    UpdateMenuChecks(false);
    LayoutBins();
}

void TPackWin::Destroy()
{
    // The pointer is cleared before the base class tears the window down, so a command arriving
    // meanwhile finds null and CmApply returns at once.
    if (dialog_) {
        dialog_->hide();
        delete dialog_;
        dialog_ = nullptr;
    }
    TPrePackWin::Destroy();
}

// The list, capacity and packing stay: a file that is read replaces all of them, and one that is
// refused leaves the window's problem as it was.
void TPackWin::ClearDocument()
{
    view.moveStep = PackMoveStep;
    view.halfSize.x = 5;
    if (notesWindow())
        notesWindow()->Clear();
}

int TPackWin::LoadFile()
{
    const int32_t version = OpenDocFile();
    // Version 0 means the file was not opened, so there is nothing to discard on this path.
    if (version == 0)
        return FailureCannotOpen;
    // The file is read into a separate structure, so a damaged or truncated file fails before the
    // model has been touched.
    TPackFileData data;
    // The tests run left to right and stop at the first failure: a file newer than PackFileVersion
    // is not parsed at all, and notes are read only after the pack data, the order in which
    // SaveFile writes them.
    if (version > PackFileVersion || ReadPackData(*docFile(), data) != 0 || !ReadNotes()) {
        DiscardDocFile();
        return FailureCannotOpen;
    }
    CloseDocFile();
    // A file that reads correctly can still be refused for its contents; the code of that refusal
    // goes back to the caller, and dialog and layout stay unchanged.
    if (const int code = AdoptPackData(model, data))
        return code;
    if (dialog_)
        dialog_->SetupControls(model);
    LayoutBins();
    return 0;
}

bool TPackWin::SaveFile(QIODevice &out)
{
    if (!CreateDocFile(out))
        return false;
    // Notes are written only if the pack data went out without error. The document is closed in
    // both cases, and the caller learns of a failure from the result.
    const bool written = WritePackData(out, model) && WriteNotes();
    CloseDocFile();
    return written;
}

void TPackWin::modelChanged()
{
    // Marking comes with every edit made through the commands. LoadFile calls LayoutBins directly
    // instead, because a list just read has no unsaved changes.
    setModified(true);
    LayoutBins();
}

bool TPackWin::executeCommand(int id)
{
    switch (id) {
    case PackCmd::Apply:
        CmApply();
        return true;
    case PackCmd::DialogHelp:
        ShowHelp(QStringLiteral("KSPDIALH"), {});
        return true;
    case PackCmd::NewRandom:
        CmNewRandom();
        return true;
    case PackCmd::Paste:
        CmPaste();
        return true;
    case PackCmd::Shuffle:
        ShuffleItems(model);
        modelChanged();
        return true;
    case PackCmd::Restore:
        RestoreItems(model);
        modelChanged();
        return true;
    case PackCmd::AutoLayout:
        // Restores the standard view without marking the document as modified, since the model
        // does not change.
        LayoutBins();
        return true;
    case PackCmd::Example:
        CmExample();
        return true;
    case PackCmd::Solution:
        CmSolution();
        return true;
    default:
        return TPrePackWin::executeCommand(id);
    }
}

CommandState TPackWin::commandState(int id)
{
    switch (id) {
    case Cmd::MoveLeft:
    case Cmd::MoveRight:
        // Matches the test in MoveView, so the commands are offered just when a move would have an
        // effect.
        return {layout().doesNotFit, false};
    case Cmd::MoveUp:
    case Cmd::MoveDown:
        return {false, false};
    case PackCmd::Paste:
        return {ClipboardHasText(), false};
    default:
        return TPrePackWin::commandState(id);
    }
}

void TPackWin::CmApply()
{
    if (!dialog_)
        return;
    // ApplyPacking can alter the model and still return an error, so a copy is kept to detect
    // that.
    const TPackModel before = model;
    const int code = ApplyPacking(model, dialog_->capacityText(), dialog_->rule(), dialog_->sorted(),
                                  dialog_->decreasing());
    // On an error the picture is renewed only if capacity or view really differ. It happens before
    // the message, so the window behind the message already shows the present model.
    if (code == 0 || model.capacity != before.capacity || model.view != before.view)
        modelChanged();
    if (code != 0)
        ShowError(code);
}

void TPackWin::CmNewRandom()
{
    // The input fields start with the current number of items and the capacity, so confirming them
    // unchanged asks for a new list of the same dimensions.
    QString count = QString::number(model.count());
    QString bound = QString::number(model.capacity);
    const QString suffix = QStringLiteral(" <");
    TInp2Dlg dialog(this, LoadString(InputCaptionId), QStringLiteral("TWOINPUT"), LoadString(ItemsLabelId) + suffix,
                    LoadString(SizesLabelId) + suffix, &count, &bound, InputBufferSize);
    if (dialog.execute() != IdOk)
        return;
    // The two strings are checked in NewRandomList; a nonzero code is shown, and the document is
    // not marked as modified.
    if (const int code = NewRandomList(model, count, bound)) {
        ShowError(code);
        return;
    }
    modelChanged();
}

void TPackWin::CmPaste()
{
    // The present list is about to be replaced, so declining here ends the command before the
    // clipboard is read.
    if (!QuerySaveChanges())
        return;
    QString text;
    int code = GetClipboardText(text);
    if (code == 0)
        code = PasteItems(model, text);
    modelChanged();
    if (code != 0)
        ShowError(code);
}

void TPackWin::appendToNotes(const QString &block)
{
    // Works on a copy of the notes. If the block cannot be added, the error is shown and the notes
    // window keeps its old text.
    QString notes = notesText();
    if (const int code = AppendToNotes(notes, block)) {
        ShowError(code);
        return;
    }
    notesWindow()->setText(notes);
    CmNotes();
}

void TPackWin::CmExample()
{
    // The example text follows the window's number of decimals, so that setting affects what is
    // copied.
    appendToNotes(ExampleText(model, numberFormat.decimals));
}

void TPackWin::CmSolution()
{
    appendToNotes(SolutionText(model));
}

}  // namespace kest
