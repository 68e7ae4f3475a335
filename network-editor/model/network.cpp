/*
 * Holds the out-of-line parts of the network record: the radius lookup and the caption table for
 * small-world measures.
 */
#include "model/network.h"

namespace zelt {

GrafWithPtr::GrafWithPtr() = default;

GrafWithPtr::~GrafWithPtr() = default;

int GrafWithPtr::pointRadius(int n) const
{
    // Tested against the slot range, not the point count, so a slot above count still answers; 0
    // and out-of-range numbers get the network's radius.
    if (n < 1 || n > kMaxPoints)
        return visual.radius;
    const tPointRecAttr &p = points[n];
    return p.ownOptions ? p.visual.radius : visual.radius;
}

// Indexed [caption kind][measure], so one row holds the three captions of one kind.
const std::array<std::array<QString, 3>, 6> SmallWorldModeNames = {{
    {QStringLiteral("Среднее расстояние"), QStringLiteral("Коэф. кластеризации"), QStringLiteral("Степень")},
    {QStringLiteral("Центр. вершины (Мин. среднее расстояние)"),
     QStringLiteral("Вершины с макс. коэф. кластеризации"), QStringLiteral("Вершины максимальной степени")},
    {QStringLiteral("От центра (%)"), QStringLiteral("От макс. коэф.(%)"), QStringLiteral("От макс. степени (%)")},
    {QStringLiteral("Окраина (Макс. среднее расстояние)"), QStringLiteral("Вершины с мин. коэф. кластеризации"),
     QStringLiteral("Вершины минимальной степени")},
    {QStringLiteral("От окраины (%)"), QStringLiteral("От мин. коэф.(%)"), QStringLiteral("От мин. степени (%)")},
    {QStringLiteral("Середина"), QStringLiteral("Срединные коэф. кластеризации"), QStringLiteral("Срединные степени")},
}};

} // namespace zelt
