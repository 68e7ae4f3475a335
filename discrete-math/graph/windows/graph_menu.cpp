// The graph window's menu "GRFMENU" and its accelerators, as data.

#include "graph/windows/gra_win.h"

#include <algorithm>

namespace kest {

namespace {

using Item = PlotMenuItem;

// Makes a plain command line. The captions are Cyrillic literals and must be read as UTF-8, while
// an ampersand marks the letter that picks the line from the keyboard. key is the text shown
// beside the caption, which is why it may hold words such as "стрелка вправо"; the accelerators
// themselves come from the separate table at the end of BuildGraphMenu.
Item C(int id, const char *text, const char *key = "")
{
    return Item(id, QString::fromUtf8(text), QString::fromUtf8(key));
}

// A line with a check mark (options and tools).
Item T(int id, const char *text, const char *key = "")
{
    // The last argument is what sets these lines apart from those made by C, so turning a command
    // into a switch means changing C to T and keeping the id.
    return Item(id, QString::fromUtf8(text), QString::fromUtf8(key), true);
}

// Takes the lines by value and moves them into the submenu. As the result is an Item like any
// other, S calls can be nested to any depth and the source then has the shape of the menu it
// describes.
Item S(const char *title, std::vector<Item> items)
{
    return Item::Submenu(QString::fromUtf8(title), std::move(items));
}

// A default-made item is the separator. It takes up a place in its menu like a command does, so it
// counts wherever a line is found by its position.
const Item Line{};

// Gives the texts consecutive ids in their order: nine texts from 810 get 810 to 818, and seven
// from 864 get 864 to 870. A text put in the middle therefore changes the command of each one
// after it. The range must also stay clear of ids used elsewhere: an eleventh text in the list
// from 810 would get 820, which already belongs to "&пример + 1".
std::vector<Item> NumberedItems(int firstId, std::initializer_list<const char *> texts)
{
    std::vector<Item> items;
    int id = firstId;
    for (const char *text : texts)
        items.push_back(C(id++, text));
    return items;
}

// Builds the "&Новый" submenu of "&Файл". A line is tied to its command by the id and not by its
// place, so lines made by C and T can be moved freely with their ids, which is why 709 may follow
// 796. The lists made by NumberedItems are the exception, since there the place decides the id.
std::vector<Item> NewMenu()
{
    return {
        S("&окружность", {C(796, "&окружность ..."), C(709, "по&лный ..."), C(797, "&точки ..."),
                          C(799, "цирк&улянтный ...")}),
        S("&решетка", {C(710, "&решетка ..."), C(798, "&точки ...")}),
        C(714, "&точка"),
        S("&случайный выбор", {C(712, "&задача о коммивояжере"), C(711, "&Краскал"), C(781, "ос&тов ..."),
                               C(845, "&плоский ..."), C(849, "&восстановить")}),
        S("в&ставить", {C(751, "&координаты"), C(762, "&смежные вершины"), T(763, "&начинать с нуля"),
                        C(750, "&вес"), C(752, "&валентности (степени)"), T(780, "св&язный"),
                        C(863, "&LCF описание"), C(793, "&граф6 описание"), C(833, "&Бувкэмп описание")}),
        S("граф6 &(просмотр)",
          {S("&кубические многогранники",
             NumberedItems(810, {"&0: 4-вершинник", "&1: 6-вершинник", "&2: 8-вершинник", "&3: 10-вершинник",
                                 "&4: 12-вершинник", "&5: 14-вершинник", "&6: 16-вершинник", "&7: 18-вершинник",
                                 "&8: 20-вершинник"})),
           S("кла&ссические многогранники", {C(846, "Платон"), C(847, "Архимед"), C(848, "Джонсон")}),
           S("снар&ки", NumberedItems(864, {"&0: 10-вершинник", "&1: 18-вершинник", "&2: 20-вершинник",
                                            "&3: 22-вершинник", "&4: 24-вершинник", "&5: 26-вершинник",
                                            "&6: 28-вершинник"})),
           C(830, "&дополнительно ..."),
           Line,
           C(820, "&пример + 1", "F5"),
           C(821, "п&ример + 10", "Ctrl+F5"),
           C(822, "пр&имер + 100", "Ctrl+Shift+F5"),
           C(825, "при&мер - 1", "F4"),
           C(826, "прим&ер - 10", "Ctrl+F4"),
           C(827, "приме&р - 100", "Ctrl+Shift+F4"),
           C(823, "&следующий вид", "F6")}),
        S("ку&бические графы",
          {S("&негамильтоновы многогранники",
             NumberedItems(881, {"&1. Барнетт 38", "&2. Гринберг 42", "&3. Фолкнер-Юнджер 42", "&4. Гринберг 44",
                                 "&5. Фолкнер-Юнджер 44", "&6. Татт 46", "&7. Гринберг 46", "&8. Томассен 94"})),
           C(784, "&призма ..."), C(782, "П&етерсен ..."), C(785, "&Мебиус ..."), C(786, "&двенадцатигранник"),
           C(788, "&3 колодца")}),
        C(839, "&квадрируемые прямоугольники ..."),
        S("&смесь", {C(787, "&1. маршрут шахматного коня ..."), C(789, "&2. США"), C(862, "&3. Дезарг"),
                     C(790, "&4. Гершель"), C(910, "&5. Голднер-Харари"), C(860, "&6. Грецш"), C(861, "&7. Хивуд"),
                     C(911, "&8. Холт")}),
    };
}

// Builds the menu tree and the accelerator list together. Besides bare numbers and Cmd names, ids
// are formed as a base plus an offset, and the offset carries the meaning, not the place of the
// line. The help lines show it: "&Файл" uses FirstHelp itself, "&Редактор", "&Кнопки" and
// "&Алгоритмы" add 2, 3 and 4, "&Вид" adds 1 although it stands fifth, and "&Дополнительно" adds
// 5. Reordering the menus must leave these offsets as they are.
PlotMenuResource BuildGraphMenu()
{
    // The line number below counts from 0: "&Открыть ..." is 0, "&Новый" 1, the first separator 4,
    // "&Печать ..." 5, the second separator 10 and the export submenu 11. A line added or removed
    // above it shifts that place, and the number used for adding "&BMP ..." has to follow.
    PlotMenuResource r;
    // The export submenu stands at line 11 of "&Файл" (separators count), where "&BMP ..." is added.
    r.menus = {
        {QStringLiteral("&Файл"),
         {C(Cmd::Open, "&Открыть ...", "Ctrl+O"),
          S("&Новый", NewMenu()),
          C(Cmd::Save, "&Сохранить", "Ctrl+S"),
          C(Cmd::SaveAs, "Сохранить &как ...", "Ctrl+Shift+S"),
          Line,
          C(Cmd::Print, "&Печать ...", "Ctrl+P"),
          C(Cmd::PrintFormat, "&Формат ...", "Ctrl+Shift+P"),
          C(Cmd::SelectPrinter, "В&ыбрать принтер ..."),
          C(Cmd::CopyToClipboard, "&Копировать в буфер обмена"),
          T(Cmd::PrintBackground, "&С цветом фона"),
          Line,
          S("Э&кспорт графиков", {C(Cmd::ExportEPS, "&EPS ..."), C(Cmd::ExportSVG, "&SVG ..."),
                                  C(Cmd::ExportTeX, "&PiCTeX ..."), C(Cmd::ExportEMF, "&метафайл ...")}),
          C(Cmd::ImageSize, "&Размеры изображения ..."),
          C(Cmd::CopyBitmap, "&Bitmap в буфер обмена"),
          Line,
          C(Cmd::FirstHelp, "&Справка ..."),
          C(Cmd::Exit, "В&ыход")}},
        {QStringLiteral("&Редактор"),
         {C(736, "&Обозначения (отдельно) ..."),
          S("&Обозначения (общее)",
            {C(631, "&круг", "Ctrl+B"), C(632, "&окружность"), C(633, "&полный квадрат"), C(634, "&пустой квадрат"),
             C(630, "без &иконки"), Line, C(636, "&алфавит", "Ctrl+A"), C(637, "&собственные буквы", "Ctrl+U"),
             C(638, "&валентность (степень)", "Ctrl+V"), C(635, "без &текста", "Ctrl+T"), Line,
             C(719, "&на точке", "Home"), C(720, "&рядом с точкой", "Ctrl+Home")}),
          T(705, "&Вес"),
          T(704, "&Орграф"),
          S("&Случайный граф", {C(717, "&связный"), C(716, "&направления"), C(715, "&вес")}),
          C(713, "&Дополнение"),
          C(801, "По&лный"),
          C(802, "Расст&ояния ..."),
          C(831, "&Многогранный граф (тест)"),
          C(824, "Следующий &вид", "F7"),
          Line,
          C(Cmd::FirstHelp + 2, "&Справка ...")}},
        {QStringLiteral("&Кнопки"),
         {T(Cmd::ToolBuild, "&Построение", "Ctrl+D"), T(Cmd::ToolMoveVertices, "&Перемещение вершин", "Ctrl+M"),
          T(Cmd::ToolArrows, "&Стрелки"), T(Cmd::ToolText, "&Текст"), T(Cmd::ToolRotate, "&Поворот"),
          T(Cmd::ToolCoordinates, "&Координаты"), T(Cmd::ToolPictures, "&Графики"), Line,
          T(650, "Стер&еть рисунок"), T(840, "Пане&ль инструментов"), Line, C(Cmd::FirstHelp + 3, "&Справка ...")}},
        {QStringLiteral("&Алгоритмы"),
         {C(733, "&Раскраска вершин", "Ctrl+C"),
          T(708, "Использовать &числа"),
          T(842, "&Уэлш-Пауэлл"),
          Line,
          S("&Гамильтон", {C(721, "&цикл"), C(722, "&путь")}),
          S("&Задача о коммивояжере", {C(725, "&сортировка ребер"), C(724, "&ближайший сосед ..."),
                                       C(729, "&случайный поиск"), C(734, "&лучшее текущее решение"),
                                       C(800, "&улучшить (пары ребер)")}),
          C(731, "&Эйлер"),
          S("&Остов минимального веса", {C(726, "&Краскал"), C(727, "&Прим"), T(706, "&минимальный вес")}),
          C(728, "&Дейкстра"),
          C(723, "&Ориентировать"),
          Line,
          C(730, "&Обновить"),
          T(764, "Еди&нственное решение"),
          T(707, "&Пошаговое решение"),
          Line,
          C(Cmd::FirstHelp + 4, "&Справка ...")}},
        {QStringLiteral("&Вид"),
         {C(Cmd::ViewDialog, "&Вид ..."),
          S("&Масштаб", {C(Cmd::ZoomOut, "&отдалять", "PgDown"), C(Cmd::ZoomIn, "&приближать", "PgUp"),
                         C(Cmd::ZoomFactor, "&коэффициент ...")}),
          S("&Перемещение наблюдателя",
            {C(Cmd::MoveRight, "&вправо", "стрелка вправо"), C(Cmd::MoveLeft, "&влево", "стрелка влево"),
             C(Cmd::MoveUp, "&вверх", "стрелка вверх"), C(Cmd::MoveDown, "&вниз", "стрелка вниз"),
             C(Cmd::MovePercent, "&процент ...")}),
          C(Cmd::PreviousView, "&Последнее окно", "Ctrl+L"),
          C(703, "&Автоустановка", "Ctrl+F"),
          Line,
          C(700, "&Поворот", "Ctrl+R"),
          C(701, "У&гол ..."),
          Line,
          C(Cmd::GridDialog, "&Координатная сетка ...", "Ctrl+G"),
          S("К&оординатные оси", {T(Cmd::ToggleAxes, "&оси"), C(Cmd::FirstItemColour + 3, "&цвет ..."),
                                  C(Cmd::AxisWidthScreen, "&толщина (экран) ..."),
                                  C(Cmd::AxisWidthPrint, "&толщина (печать) ..."),
                                  C(Cmd::AxisLabels, "&обозначение ..."), C(Cmd::FirstFont + 5, "&шрифт ..."),
                                  T(Cmd::OpaqueLabels, "&непрозрачный фон"),
                                  T(Cmd::HighlightArrows, "выде&лить стрелки")}),
          S("Лин&ии сетки", {C(Cmd::FirstItemColour + 10, "&цвет ..."),
                             C(Cmd::GridWidthScreen, "&толщина линий (экран) ..."),
                             C(Cmd::GridWidthPrint, "&толщина линий (печать) ...")}),
          C(791, "Шле&гель ..."),
          S("Кв&адрируемые прямоугольники", {T(835, "скрыть &квадраты"), T(834, "скрыть гр&аф"),
                                             C(836, "&восстановить"), T(837, "&числа"),
                                             T(838, "&вертикальные отрезки")}),
          Line,
          C(Cmd::FirstHelp + 1, "&Справка ...")}},
        {QStringLiteral("&Дополнительно"),
         {S("&Шрифт", {C(Cmd::FirstFont + 0, "&обозначения ..."), C(Cmd::FirstFont + 8, "&координаты ..."),
                       C(Cmd::FirstFont + 2, "&веса ..."), C(Cmd::FirstFont + 4, "&текст (окно) ..."),
                       C(Cmd::FirstFont + 6, "та&блицы ..."), C(Cmd::FirstFont + 7, "&итоговый текст ..."),
                       C(Cmd::FirstFont + 9, "&числа (квадр. поля) ..."), C(Cmd::FirstFont + 1, "шкала на о&сях ..."),
                       C(Cmd::MinusSign, "&длина дефиса ...")}),
          S("&Цвет", {C(Cmd::FirstItemColour + 0, "&фон ..."), C(Cmd::FirstItemColour + 4, "&обозначения ..."),
                      C(Cmd::FirstItemColour + 2, "&иконки (точки) ..."), C(Cmd::FirstItemColour + 5, "&вес ..."),
                      C(Cmd::FirstItemColour + 6, "&ребро ..."), C(Cmd::FirstItemColour + 7, "&итоговый текст ..."),
                      C(Cmd::FirstItemColour + 8, "&координаты ..."),
                      C(Cmd::FirstItemColour + 9, "добавленные &ребра ..."),
                      C(Cmd::FirstItemColour + 10, "&выделенные обозначения ..."),
                      C(Cmd::FirstItemColour + 11, "кв&адратные поля ..."),
                      C(Cmd::FirstItemColour + 12, "&числа (квадр. поля) ...")}),
          C(732, "&Данные ..."),
          C(702, "&Размеры иконки (точки) ..."),
          C(Cmd::Decimals, "Деся&тичные разряды ..."),
          C(718, "&Диапазон весов ..."),
          C(Cmd::DeleteTexts, "Удаление те&кста"),
          C(Cmd::Notes, "&Записи ...", "Ctrl+Shift+N"),
          Line,
          C(747, "&Текст (описание)"),
          C(794, "&Граф6 описание"),
          C(795, "&Редкий граф6 описание"),
          C(841, "&Бувкэмп описание"),
          Line,
          C(735, "&Дополнительная толщина (печать) ..."),
          C(Cmd::MultiFilePrint, "Одн&овременная печать ..."),
          C(Cmd::FirstHelp + 5, "&Справка ...")}},
    };
    // Pairs a command id with the key that fires it. The ids are bare numbers even where the menu
    // uses a Cmd name: 59 goes with Ctrl+O, the key shown for Cmd::Open. A change of key thus has
    // to be made twice, here and in the menu line's text. An entry needs no numbered menu line of
    // its own: 766 and 767 are reached by Shift+Home and Ctrl+Shift+Home, and UnboundKey by F12.
    const std::pair<int, const char *> keys[] = {
        {636, "Ctrl+A"}, {631, "Ctrl+B"}, {733, "Ctrl+C"}, {120, "Ctrl+D"}, {703, "Ctrl+F"}, {320, "Ctrl+G"},
        {111, "Ctrl+L"}, {122, "Ctrl+M"}, {75, "Ctrl+Shift+N"}, {59, "Ctrl+O"}, {303, "Ctrl+P"},
        {304, "Ctrl+Shift+P"}, {700, "Ctrl+R"}, {57, "Ctrl+S"}, {58, "Ctrl+Shift+S"}, {635, "Ctrl+T"},
        {637, "Ctrl+U"}, {638, "Ctrl+V"}, {323, "Right"}, {322, "Left"}, {325, "Up"}, {324, "Down"},
        {719, "Home"}, {720, "Ctrl+Home"}, {767, "Ctrl+Shift+Home"}, {766, "Shift+Home"}, {106, "PgDown"},
        {107, "PgUp"}, {820, "F5"}, {821, "Ctrl+F5"}, {822, "Ctrl+Shift+F5"}, {823, "F6"}, {824, "F7"},
        {GraCmd::UnboundKey, "F12"}};
    // The key names are plain ASCII, so Latin-1 is enough here, unlike for the captions.
    for (const auto &[id, key] : keys)
        r.accelerators.push_back({id, QString::fromLatin1(key)});
    return r;
}

} // namespace

// Hands out one shared menu by reference. It lives until the program ends, so a caller may keep
// the reference, and being const it cannot be changed through it.
const PlotMenuResource &GraphMenu()
{
    // Built at the first call and kept; C++ guarantees that a local static is initialised just
    // once, even when several threads arrive together.
    static const PlotMenuResource menu = BuildGraphMenu();
    return menu;
}

// Tells whether an id belongs to the graph menu, by looking it up in the ids taken from the same
// resource that GraphMenu returns. A line added to the menu needs no second entry here.
bool TGraWin::IsMenuCommand(int id)
{
    // Collected once, as the menu does not change afterwards. The binary search below needs
    // ascending ids, and nothing here sorts them, so PlotMenuCommandIds has to deliver them in
    // that order.
    static const std::vector<int> ids = PlotMenuCommandIds(GraphMenu());
    // UnboundKey is in the accelerator table under F12 but is no menu command, so it is refused
    // whatever the id list holds.
    return id != GraCmd::UnboundKey && std::binary_search(ids.begin(), ids.end(), id);
}

} // namespace kest
