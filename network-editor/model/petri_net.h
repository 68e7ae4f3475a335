#pragma once
// The firing rule of ordinary Petri nets, shared by the manual and the automatic simulation. Points
// of the transition shapes are transitions, every other point is a place; a place's token count and
// a transition's priority are the same field of the point record.

#include "model/network.h"

#include <functional>
#include <vector>

namespace zelt {

// A place receives a token only while it holds at most this many minus one.
inline constexpr int kMaxPlaceTokens = 10000;

inline const QString kNotBipartiteText = QStringLiteral("Граф не является двудольным!\r\nПроцедура прервана! ");
inline const QString kPetriNetNotLiveText =
    QStringLiteral("Сеть Петри не является живой!\r\nПроцесс моделирования завершен!");

bool IsTransition(const GrafWithPtr &g, int p);
// Transition t is enabled when every point k (k != t) with an edge k->t holds a token; a transition
// without inputs always is.
bool IsTransitionEnabled(const GrafWithPtr &g, int t);
// The enabled transitions in increasing number.
std::vector<int> FindEnabledTransitions(const GrafWithPtr &g);
// Every input place (edge i->t, i != t) with a token loses one, then every output place (edge t->j,
// j != t) below the cap gains one. Returns the places whose count changed, in increasing number.
std::vector<int> FireTransition(GrafWithPtr &g, int t);

// Draws an integer from 0 .. bound - 1 (bound >= 1).
using DrawInteger = std::function<int(int bound)>;
// The enabled transitions get ranges of their priority's length in point order; r := draw(total)
// picks the one whose range holds r. 0 when none is enabled or every priority is 0.
int PickTransitionToFire(const GrafWithPtr &g, const DrawInteger &draw);

} // namespace zelt
