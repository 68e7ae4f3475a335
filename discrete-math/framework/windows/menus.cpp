/*
 * Holds the menus of the topic, text, notes and colour windows as constant tables and reduces such
 * a table to the command ids it carries. Each accessor builds its table on the first call and
 * keeps it in a function-local static, so callers share one object and the reference stays good
 * for the rest of the run. The text and notes menus come from one builder and a flag. Id
 * collection ends in SortedCommandIds, which the plot menus call as well, so both kinds of menu
 * yield lists in the same form.
 */
#include "framework/windows/menus.h"

#include "framework/windows/font_win.h"

#include <algorithm>
#include <utility>

namespace kest {

namespace {

MenuResource MakeDefMenu()
{
    MenuResource r;
    r.menus = {
        {QStringLiteral("&Файл"),
         {{Cmd::Print, QStringLiteral("&Печать ..."), QStringLiteral("Ctrl+P")},
          {Cmd::MultiFilePrint, QStringLiteral("Печать &нескольких файлов ...")},
          {Cmd::SelectPrinter, QStringLiteral("В&ыбрать принтер ...")},
          {Cmd::PrintFormat, QStringLiteral("О&бласть печати ...")},
          {Cmd::PrintBackground, QStringLiteral("&С цветом фона"), {}, true},
          {},
          {Cmd::ImageSize, QStringLiteral("&Размеры изображения ...")},
          {Cmd::CopyBitmap, QStringLiteral("&Копировать рисунок")},
          {},
          {Cmd::Exit, QStringLiteral("В&ыход")}}},
        {QStringLiteral("&Настройка"),
         {{Cmd::FirstFont, QStringLiteral("&Шрифт ...")},
          {Cmd::FirstItemColour, QStringLiteral("&Цвет фона ...")},
          {Cmd::Delay, QStringLiteral("&Задержка ...")},
          {Cmd::Decimals, QStringLiteral("&Формат чисел ...")},
          {},
          {Cmd::Notes, QStringLiteral("&Записи")}}},
        {QStringLiteral("&Справка"), {{Cmd::MainHelp, QStringLiteral("&Справка ..."), QStringLiteral("F1")}}},
    };
    // Colour tracking has no line in the menus above, so this entry is the sole source of its id
    // 56 in MenuCommandIds.
    r.accelerators = {{Cmd::ColourTracking, QStringLiteral("Ctrl+Shift+K")}};
    return r;
}

MenuResource MakeTextMenu(bool withFiles)
{
    // Without files the list starts empty and the menu begins at the print line. The separator
    // belongs to the file group and is left out with it, so the notes menu does not open on a
    // separator.
    std::vector<MenuEntry> file;
    if (withFiles)
        file = {{Cmd::Open, QStringLiteral("&Открыть ..."), QStringLiteral("Ctrl+O")},
                {Cmd::Save, QStringLiteral("&Сохранить"), QStringLiteral("Ctrl+S")},
                {Cmd::SaveAs, QStringLiteral("Сохранить &как ...")},
                {}};
    const std::vector<MenuEntry> printing{{Cmd::PrintText, QStringLiteral("&Печать ...")},
                                          {Cmd::SelectPrinter, QStringLiteral("В&ыбрать принтер ...")},
                                          {Cmd::PrintFormat, QStringLiteral("О&бласть печати ...")},
                                          {},
                                          {Cmd::Close, QStringLiteral("&Закрыть")}};
    file.insert(file.end(), printing.begin(), printing.end());
    MenuResource r;
    r.menus = {
        {QStringLiteral("&Файл"), file},
        {QStringLiteral("&Редактор"),
         {{Cmd::Copy, QStringLiteral("&Копировать")},
          {Cmd::Cut, QStringLiteral("Вы&резать")},
          {Cmd::Paste, QStringLiteral("&Вставить")},
          {Cmd::SelectAll, QStringLiteral("Выделить &все")},
          {},
          {Cmd::Find, QStringLiteral("&Найти ..."), QStringLiteral("Ctrl+F")},
          {Cmd::FindNext, QStringLiteral("&Найти следующее"), QStringLiteral("F3")},
          {Cmd::GoTop, QStringLiteral("&Вернуться к началу")},
          {},
          {Cmd::TextFont, QStringLiteral("&Шрифт ...")},
          {Cmd::MinusSign, QStringLiteral("&Знак минус ...")}}},
        {QStringLiteral("&Справка"), {{Cmd::SearchHint, QStringLiteral("&Справка")}}},
    };
    // The accelerators stay empty, so MenuCommandIds gets the ids of these two menus from their
    // lines alone.
    return r;
}

MenuResource MakeColwMenu()
{
    MenuResource r;
    r.menus = {{QStringLiteral("&Закрыть"), {{Cmd::Close, QStringLiteral("&Закрыть")}}}};
    return r;
}

} // namespace

const MenuResource &DefMenu()
{
    static const MenuResource menu = MakeDefMenu();
    return menu;
}

const MenuResource &TextMenu()
{
    static const MenuResource menu = MakeTextMenu(true);
    return menu;
}

const MenuResource &NoteMenu()
{
    static const MenuResource menu = MakeTextMenu(false);
    return menu;
}

const MenuResource &ColwMenu()
{
    static const MenuResource menu = MakeColwMenu();
    return menu;
}

// The sort has to come first, because std::unique drops only neighbouring equals. Line ids 303, 75
// with accelerators 56, 303 sort to 56, 75, 303, 303 and end as 56, 75, 303.
std::vector<int> SortedCommandIds(std::vector<int> lineIds, const std::vector<AcceleratorEntry> &accelerators)
{
    for (const AcceleratorEntry &accelerator : accelerators)
        lineIds.push_back(accelerator.id);
    std::sort(lineIds.begin(), lineIds.end());
    lineIds.erase(std::unique(lineIds.begin(), lineIds.end()), lineIds.end());
    return lineIds;
}

std::vector<int> MenuCommandIds(const MenuResource &menu)
{
    std::vector<int> ids;
    // An entry with id 0 carries no command and must not reach the list.
    for (const MenuTable &table : menu.menus)
        for (const MenuEntry &entry : table.entries)
            if (entry.id != 0)
                ids.push_back(entry.id);
    return SortedCommandIds(std::move(ids), menu.accelerators);
}

} // namespace kest
