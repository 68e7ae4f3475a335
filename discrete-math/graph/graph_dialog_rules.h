#pragma once
// What the labels dialog ("обозначения") and the tool palette ("панель инструментов") of the graph
// window decide, without the dialogs: the proposed vertex list, the styles a list applies, and the
// palette's buttons with the ones a scheduling window disables.

#include <array>

#include <QString>

#include "graph/graph_model.h"

namespace kest {

// The labels dialog's vertex list when it opens: "A-" and the name of the highest present slot.
QString DefaultLabelList(const GraphModel &graph);
// Apply (button 91): every slot of the list (at most 256 characters, read as vertex names and ranges
// up to the window's highest slot index; group separators skipped) gets the name style 8 x text +
// icon. True when a listed slot holds a vertex: the window then marks the document modified and
// redraws the foreground.
bool ApplyLabelList(GraphModel &graph, const QString &list, int icon, int text);

// The icon radio buttons 250..254 and the text radio buttons 260..263 with their captions.
struct DialogButton {
    int id;
    const char *caption;   // UTF-8
};
inline constexpr std::array<DialogButton, 5> LabelIconButtons{{{250, "без метки"},
                                                               {251, "круг"},
                                                               {252, "окр-сть"},
                                                               {253, "полн.квадрат"},
                                                               {254, "пуст.квадрат"}}};
inline constexpr std::array<DialogButton, 4> LabelTextButtons{
    {{260, "без текста"}, {261, "алфавит"}, {262, "собств.имя"}, {263, "степень"}}};

// The palette's radio buttons in their order; each button's id is its tool.
inline constexpr std::array<DialogButton, 7> ToolPaletteButtons{{{120, "построение"},
                                                                 {122, "перемещение вершин"},
                                                                 {127, "стрелки (ПК)"},
                                                                 {123, "редактирование текста"},
                                                                 {126, "поворот"},
                                                                 {125, "коорд./центрировать"},
                                                                 {124, "графики из буфера обмена"}}};
// Whether a palette button can be chosen: the scheduling window disables rotation and coordinates.
bool ToolButtonEnabled(int tool, bool schedulingWindow);

}  // namespace kest
