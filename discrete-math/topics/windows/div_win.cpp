// TDivWin: menu, set-up, view, the plot on every device and the read-out.

#include "topics/windows/div_win.h"

#include "framework/string_table.h"
#include "framework/text_helpers.h"
#include "framework/windows/menus.h"

#include <QCloseEvent>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace kest {

namespace {

constexpr int FilterId = 321;
constexpr int PlotDecimals = 1;
constexpr int NameLeft = 6;
constexpr int SeatGap = 3;
constexpr int MarkHalfHeight = 4;

using Item = PlotMenuItem;

PlotMenuResource DivMenu()
{
    PlotMenuResource r;
    r.menus = {
        {QStringLiteral("&Файл"),
         {{Cmd::Print, QStringLiteral("&Печать ..."), QStringLiteral("Ctrl+P")},
          {Cmd::PrintFormat, QStringLiteral("&Формат ...")},
          {Cmd::SelectPrinter, QStringLiteral("В&ыбрать принтер ...")},
          {},
          {Cmd::CopyToClipboard, QStringLiteral("&Копировать в буфер обмена")},
          {Cmd::ExportEMF, QStringLiteral("&Метафайл ...")},
          {Cmd::PrintBackground, QStringLiteral("&С цветом фона"), {}, true},
          {Cmd::ImageSize, QStringLiteral("&Размеры изображения ...")},
          {Cmd::CopyBitmap, QStringLiteral("&Bitmap в буфер обмена")},
          {},
          {Cmd::FirstHelp, QStringLiteral("&Справка ...")},
          {Cmd::Close, QStringLiteral("&Закрыть")}}},
        {QStringLiteral("&Вид"),
         {Item::Submenu(QStringLiteral("&Масштаб"),
                        {{Cmd::ZoomOut, QStringLiteral("&отдалять"), QStringLiteral("PgDown")},
                         {Cmd::ZoomIn, QStringLiteral("&приближать"), QStringLiteral("PgUp")},
                         {Cmd::ZoomFactor, QStringLiteral("&коэффициент ...")}}),
          Item::Submenu(QStringLiteral("&Перемещение наблюдателя"),
                        {{Cmd::MoveLeft, QStringLiteral("&влево"), QStringLiteral("Left")},
                         {Cmd::MoveRight, QStringLiteral("&вправо"), QStringLiteral("Right")},
                         {Cmd::MoveDown, QStringLiteral("&вниз"), QStringLiteral("Down")},
                         {Cmd::MoveUp, QStringLiteral("&вверх"), QStringLiteral("Up")},
                         {Cmd::MovePercent, QStringLiteral("&процент ...")}}),
          {Cmd::PreviousView, QStringLiteral("&Последнее окно"), QStringLiteral("Ctrl+L")}}},
        {QStringLiteral("&Дополнительно"),
         {Item::Submenu(QStringLiteral("&Шрифт"),
                        {{Cmd::FirstFont + DivReadOutFont, QStringLiteral("&координаты ...")},
                         {Cmd::FirstFont + DivSeatsFont, QStringLiteral("&повторные ...")},
                         {Cmd::FirstFont + DivNamesFont, QStringLiteral("&обозначения осей ...")}}),
          Item::Submenu(QStringLiteral("&Цвет"),
                        {{Cmd::FirstItemColour + DivLinesItem, QStringLiteral("&оси ...")},
                         {Cmd::FirstItemColour, QStringLiteral("&фон ...")},
                         {Cmd::FirstItemColour + DivReadOutItem, QStringLiteral("&координаты ...")},
                         {Cmd::FirstItemColour + DivDivisorItem, QStringLiteral("&прямая делителя ...")},
                         {Cmd::FirstItemColour + DivSeatsItem, QStringLiteral("&повторные ...")},
                         {Cmd::FirstItemColour + DivNamesItem, QStringLiteral("о&бозначения осей ...")}}),
          {Cmd::Decimals, QStringLiteral("Деся&тичные разряды ...")}}},
    };
    r.accelerators = {{Cmd::Print, QStringLiteral("Ctrl+P")},        {Cmd::ZoomOut, QStringLiteral("PgDown")},
                      {Cmd::ZoomIn, QStringLiteral("PgUp")},         {Cmd::MoveLeft, QStringLiteral("Left")},
                      {Cmd::MoveRight, QStringLiteral("Right")},     {Cmd::MoveDown, QStringLiteral("Down")},
                      {Cmd::MoveUp, QStringLiteral("Up")},           {Cmd::PreviousView, QStringLiteral("Ctrl+L")}};
    return r;
}

}  // namespace

TDivWin::TDivWin(QWidget *owner, const AppModel &model, const QString &caption)
    : TBasWin(owner, caption), model_(model)
{
    kindId = KindDivisorPlot;
    settingsFileName = QStringLiteral("ksapp.ini");
    applicationName = QStringLiteral("kesapp");
    emfEnabled = true;
    fileData().filter = QtFileFilter(LoadString(FilterId));
    fileData().defaultExtension = QStringLiteral("ext");
    helpNames[0] = QStringLiteral("KSAMETHH");
    numberFormat.decimals = PlotDecimals;
    tool = Cmd::ToolCoordinates;
    const std::array<std::pair<int, int16_t>, 6> items{{{DivLinesItem, 0},
                                                         {DivSeatsItem, 4},
                                                         {DivDivisorItem, 4},
                                                         {DivReadOutItem, 6},
                                                         {DivSpareItem, 4},
                                                         {DivNamesItem, 0}}};
    for (const auto &[item, index] : items) {
        colorItems[std::size_t(item)].index = index;
        colorItems[std::size_t(item)].notify = item;
    }
    SetPlotMenu(DivMenu());
}

TDivWin::~TDivWin() = default;

void TDivWin::SetupWindow()
{
    TBasWin::SetupWindow();
    measure();
    UpdateMapping();
    ResetPlotView();
    MakeBackBuffers(BackgroundLayer);
    UpdateMenuChecks(false);
    raise();
}

void TDivWin::measure()
{
    const QFontMetrics seats(slotFont(DivSeatsFont));
    const int h = seats.boundingRect(slotText(DivSeatsFont, QStringLiteral("53"))).height();
    labelHeight_ = h + 2 * (h / 4);
    const QFontMetrics names(slotFont(DivNamesFont));
    const int rowText = names.boundingRect(slotText(DivNamesFont, QStringLiteral("South Carolina"))).height();
    rowHeight_ = std::max(1, rowText * 5 / 4);
}

// ---------------------------------------------------------------- view

void TDivWin::ResetPlotView()
{
    const DivisorView v = InitialDivisorView(model_, view.H, rowHeight_);
    view.SetViewWindow((v.xmin + v.xmax) / 2, (v.ymin + v.ymax) / 2, (v.xmax - v.xmin) / 2, (v.ymax - v.ymin) / 2,
                       true);
    laidOutSize_ = QSize(view.W, view.H);
    laidOutDivisor_ = StandardDivisor(model_);
    BackgroundChanged();
}

void TDivWin::UpdateMapping()
{
    TBasWin::UpdateMapping();
    if (!printing && QSize(view.W, view.H) != laidOutSize_)
        ResetPlotView();
}

void TDivWin::Zoom(bool zoomOut)
{
    const long double f = zoomOut ? view.zoomFactor : 1 / view.zoomFactor;
    SetViewBox(view.viewCentre.x, view.viewCentre.y, view.halfSize.x * f, view.halfSize.y, true);
}

DivisorView TDivWin::currentView() const
{
    DivisorView v;
    v.xmin = view.worldWindow.a;
    v.xmax = view.worldWindow.b;
    v.ymin = view.worldWindow.c;
    v.ymax = view.worldWindow.d;
    v.ux = view.worldPerPixel.x;
    v.uy = view.worldPerPixel.y;
    return v;
}

void TDivWin::Refresh()
{
    // Another census (or other populations or house) puts the marks elsewhere: the view follows them.
    if (StandardDivisor(model_) != laidOutDivisor_)
        ResetPlotView();
    BackgroundChanged();
    UpdateCaption(false);
}

void TDivWin::UpdateCaption(bool saving, const QString &suffix)
{
    if (printing)
        return;
    TBasWin::UpdateCaption(saving, suffix + DivisorTitleSuffix(model_, numberFormat.decimals, numberFormat.width));
}

void TDivWin::FontChanged(int slot)
{
    if (slot == DivSeatsFont || slot == DivNamesFont)
        BackgroundChanged();
}

void TDivWin::ColorChanged(int notify)
{
    if (notify < 0)
        return;
    if (notify == 0)
        updateBackground();
    BackgroundChanged();
}

// ---------------------------------------------------------------- painting

void TDivWin::PaintBackgroundLayer(QPainter &painter)
{
    drawPlot(painter);
}

void TDivWin::PaintForegroundLayer(QPainter &painter, int16_t)
{
    readOut_.Draw(painter, slotFont(DivReadOutFont), slotText(DivReadOutFont, readOut_.text),
                  OutputColor(colorItems[DivReadOutItem].index, true), clientWidth);
}

void TDivWin::PaintWhole(QPainter &painter)
{
    if (printing && printWithBackground)
        painter.fillRect(QRect(originX, originY, clientWidth, clientHeight), backgroundColor());
    drawPlot(painter);
}

void TDivWin::drawPlot(QPainter &painter)
{
    const DivisorView v = currentView();
    const DivisorPlot plot = BuildDivisorPlot(model_, v);
    const int scale = view.scaledOutput ? std::max(1, int(view.outputScale)) : 1;
    // Device positions of world points inside (or near) the view.
    const auto dx = [this](long double x) { return int(std::lround(double(view.WorldXToDevice(x)))); };
    const auto dy = [this](long double y) { return int(std::lround(double(view.WorldYToDevice(y)))); };
    const auto line = [&](long double x0, long double y0, long double x1, long double y1) {
        painter.drawLine(dx(x0), dy(y0), dx(x1), dy(y1));
    };
    const auto colour = [this](int item) { return OutputColor(colorItems[std::size_t(item)].index, true); };
    const int bottom = originY + clientHeight;

    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(ToQPen(MakePenRGB(colour(DivLinesItem), 1, 0)));
    if (v.xmin < 0 && 0 < v.xmax)
        line(0, v.ymin + v.uy, 0, v.ymax - v.uy);
    for (const DivisorPlotRow &row : plot.rows) {
        if (row.line)
            line(v.xmin + v.ux, row.y, v.xmax - v.ux, row.y);
        for (long double x : row.marks)
            if (v.xmin <= x && x <= v.xmax)
                line(x, row.y + MarkHalfHeight * v.uy, x, row.y - MarkHalfHeight * v.uy);
    }

    painter.setFont(slotFont(DivNamesFont));
    painter.setPen(colour(DivNamesItem));
    const QFontMetrics names = painter.fontMetrics();
    for (const DivisorPlotRow &row : plot.rows) {
        if (row.y >= v.ymax)
            continue;
        const QString name = slotText(DivNamesFont, model_.names[std::size_t(row.state)]);
        const QRect box(originX + NameLeft * scale, dy(row.y) - names.height() / 2, names.horizontalAdvance(name),
                        names.height());
        if (box.bottom() < bottom)
            painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, name);
    }

    if (plot.divisorLine) {
        painter.setPen(ToQPen(MakePenRGB(colour(DivDivisorItem), 1, 1)));
        line(model_.d, v.ymax - v.uy, model_.d, v.ymin + v.uy);
    }

    if (plot.seatNumbers) {
        painter.setFont(slotFont(DivSeatsFont));
        painter.setPen(colour(DivSeatsItem));
        const QFontMetrics metrics = painter.fontMetrics();
        const int x = dx(model_.d) + SeatGap * scale;
        for (int k = 0; k < model_.n; ++k) {
            const int y = dy(-k);
            if (y > bottom)
                break;
            if (y - originY <= labelHeight_ * scale)
                continue;
            const int seats = SeatsAtDivisor(model_, model_.order[std::size_t(k)]);
            const QString text = slotText(DivSeatsFont, QString::number(seats));
            painter.drawText(QRect(x, y - metrics.height(), metrics.horizontalAdvance(text), metrics.height()),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
        }
    }
    painter.restore();
}

// ---------------------------------------------------------------- the read-out and closing

QString TDivWin::ReadOutText(QPoint at) const
{
    return FormatNumber(view.PixelToWorldX(at.x()), true).trimmed();
}

bool TDivWin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == plotClient() && tool == Cmd::ToolCoordinates && !dragging()) {
        bool changed = false;
        const bool used = readOut_.HandleMouse(event, [this](QPoint at) { return ReadOutText(at); }, changed);
        if (changed) {
            InvalidateBackBuffer(FrontLayer);
            plotClient()->update();
        }
        if (used)
            return true;
    }
    return TBasWin::eventFilter(watched, event);
}

void TDivWin::closeEvent(QCloseEvent *event)
{
    event->ignore();
    Hide();
}

}  // namespace kest
