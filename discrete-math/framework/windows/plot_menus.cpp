/*
 * Builds the plot windows' menu tree and its key table once, and flattens such a tree into a list
 * of command ids. PlotMenuDefault keeps the finished tree in a function-local static that its
 * callers share. PlotMenuCommandIds walks the menus through the recursive CollectIds, then passes
 * the raw list and the accelerators to SortedCommandIds, which merges the two sources. The tree
 * and the key table name the same shortcuts separately, so a changed key has to be entered in
 * both, or the menu would show a key other than the one that works.
 */
#include "framework/windows/plot_menus.h"

#include "framework/windows/font_win.h"

#include <utility>

namespace kest {

namespace {

using Item = PlotMenuItem;

PlotMenuResource MakePlotMenu()
{
    PlotMenuResource r;
    r.menus = {
        {QStringLiteral("&Файл"),
         {{Cmd::Open, QStringLiteral("&Открыть ..."), QStringLiteral("Ctrl+O")},
          {Cmd::Save, QStringLiteral("&Сохранить"), QStringLiteral("Ctrl+S")},
          {Cmd::SaveAs, QStringLiteral("Сохранить &как ...")},
          {},
          {Cmd::Print, QStringLiteral("&Печать ..."), QStringLiteral("Ctrl+P")},
          {Cmd::MultiFilePrint, QStringLiteral("Печать &нескольких файлов ...")},
          {Cmd::SelectPrinter, QStringLiteral("В&ыбрать принтер ...")},
          {Cmd::PrintFormat, QStringLiteral("О&бласть печати ...")},
          {Cmd::PrintBackground, QStringLiteral("&С цветом фона"), {}, true},
          {},
          {Cmd::ImageSize, QStringLiteral("&Размеры изображения ...")},
          {Cmd::CopyBitmap, QStringLiteral("&Копировать рисунок")},
          Item::Submenu(QStringLiteral("Э&кспорт графиков"),
                        {{Cmd::ExportTeX, QStringLiteral("&PiCTeX ...")},
                         {Cmd::ExportEPS, QStringLiteral("&EPS ...")},
                         {Cmd::ExportSVG, QStringLiteral("&SVG ...")}}),
          {},
          {Cmd::Exit, QStringLiteral("В&ыход")}}},
        {QStringLiteral("&Вид"),
         {Item::Submenu(QStringLiteral("К&оординатные оси"),
                        {{Cmd::AxisWidthScreen, QStringLiteral("&толщина (экран) ...")},
                         {Cmd::AxisWidthPrint, QStringLiteral("&толщина (печать) ...")},
                         {Cmd::AxisLabels, QStringLiteral("&обозначение ...")},
                         {Cmd::ToggleAxes, QStringLiteral("&оси"), {}, true},
                         {Cmd::HighlightArrows, QStringLiteral("выде&лить стрелки"), {}, true},
                         {Cmd::OpaqueLabels, QStringLiteral("&непрозрачный фон"), {}, true}}),
          Item::Submenu(QStringLiteral("Лин&ии сетки"),
                        {{Cmd::GridWidthScreen, QStringLiteral("&толщина линий (экран) ...")},
                         {Cmd::GridWidthPrint, QStringLiteral("&толщина линий (печать) ...")}}),
          Item::Submenu(QStringLiteral("&Масштаб"),
                        {{Cmd::ZoomFactor, QStringLiteral("&коэффициент ...")},
                         {Cmd::ZoomOut, QStringLiteral("&отдалять"), QStringLiteral("PgDown")},
                         {Cmd::ZoomIn, QStringLiteral("&приближать"), QStringLiteral("PgUp")}}),
          Item::Submenu(QStringLiteral("&Перемещение наблюдателя"),
                        {{Cmd::MovePercent, QStringLiteral("&процент ...")},
                         {Cmd::MoveLeft, QStringLiteral("&влево"), QStringLiteral("Left")},
                         {Cmd::MoveRight, QStringLiteral("&вправо"), QStringLiteral("Right")},
                         {Cmd::MoveDown, QStringLiteral("&вниз"), QStringLiteral("Down")},
                         {Cmd::MoveUp, QStringLiteral("&вверх"), QStringLiteral("Up")}}),
          {},
          {Cmd::PreviousView, QStringLiteral("&Последнее окно"), QStringLiteral("Ctrl+L")},
          {Cmd::GridDialog, QStringLiteral("&Координатная сетка ..."), QStringLiteral("Ctrl+G")},
          {Cmd::ViewDialog, QStringLiteral("&Вид ...")}}},
        {QStringLiteral("&Настройка"),
         {{Cmd::FirstFont, QStringLiteral("&Шрифт ...")},
          {Cmd::MinusSign, QStringLiteral("&длина дефиса ...")},
          {Cmd::FirstItemColour, QStringLiteral("&Цвет фона ...")},
          {Cmd::Delay, QStringLiteral("&Задержка ...")},
          {Cmd::Decimals, QStringLiteral("&Формат чисел ...")},
          {},
          {Cmd::Notes, QStringLiteral("&Записи")}}},
        {QStringLiteral("&Справка"), {{Cmd::MainHelp, QStringLiteral("&Справка ..."), QStringLiteral("F1")}}},
    };
    // The shortcuts are window-wide accelerators (the menu lines only show them), so a key works
    // whether or not a menu is open and a disabled command's key does nothing.
    // (Ctrl+Shift+K of colour tracking is in the topic window base's table, menus.cpp.)
    r.accelerators = {{Cmd::Open, QStringLiteral("Ctrl+O")},
                      {Cmd::Save, QStringLiteral("Ctrl+S")},
                      {Cmd::Print, QStringLiteral("Ctrl+P")},
                      {Cmd::MainHelp, QStringLiteral("F1")},
                      {Cmd::ZoomOut, QStringLiteral("PgDown")},
                      {Cmd::ZoomIn, QStringLiteral("PgUp")},
                      {Cmd::MoveLeft, QStringLiteral("Left")},
                      {Cmd::MoveRight, QStringLiteral("Right")},
                      {Cmd::MoveDown, QStringLiteral("Down")},
                      {Cmd::MoveUp, QStringLiteral("Up")},
                      {Cmd::PreviousView, QStringLiteral("Ctrl+L")},
                      {Cmd::GridDialog, QStringLiteral("Ctrl+G")}};
    // All twelve accelerators repeat commands that also have a menu line, so they bring no new id
    // to PlotMenuCommandIds, only duplicates that it removes.
    return r;
}

// Appends to ids in menu order and leaves sorting to the caller: for the scale submenu it adds
// 108, 106, 107.
void CollectIds(const std::vector<PlotMenuItem> &items, std::vector<int> &ids)
{
    for (const PlotMenuItem &item : items) {
        // The submenu test must come first: Submenu() gives its item id 0, so a test of the id
        // alone would take it for a separator and lose the commands below it.
        if (item.isSubmenu)
            CollectIds(item.items, ids);
        else if (item.id != 0)
            ids.push_back(item.id);
    }
}

} // namespace

const PlotMenuResource &PlotMenuDefault()
{
    static const PlotMenuResource menu = MakePlotMenu();
    return menu;
}

// The grid dialog's id 320 arrives twice, from its menu line and from Ctrl+G, and leaves once. A
// resource without lines and accelerators gives an empty list.
std::vector<int> PlotMenuCommandIds(const PlotMenuResource &menu)
{
    std::vector<int> ids;
    for (const PlotMenu &table : menu.menus)
        CollectIds(table.items, ids);
    return SortedCommandIds(std::move(ids), menu.accelerators);
}

} // namespace kest
