/*
 * Puts typed ballot additions into an ElectionsModel and turns the model into list and label
 * texts; the undo list changes only when AddBallots returns 0, so it holds accepted additions
 * alone.
 */
#include "topics/elections/ballot_dialog.h"

#include "framework/text_helpers.h"

namespace kest {

int BallotUndoList::Add(ElectionsModel &model, int order, const QString &amountText)
{
    int64_t amount = 0;
    int code = ParseTypedInteger(amountText, AmountTextChars, amount);
    if (code == 0)
        code = model.AddBallots(order, amount);
    // The cast loses nothing, since ParseTypedInteger has already refused amounts outside int32.
    if (code == 0)
        entries_.push_back({order, static_cast<int32_t>(amount)});
    return code;
}

int BallotUndoList::Undo(ElectionsModel &model)
{
    if (entries_.empty())
        return ElectionCodeMismatch;
    const BallotAddition last = entries_.back();
    // An entry of -3 is undone by adding 3. A refused undo keeps its entry on the list.
    const int code = model.AddBallots(last.order, -int64_t(last.amount));
    if (code == 0)
        entries_.pop_back();
    return code;
}

BallotLists FillBallotLists(ElectionsModel &model, bool keepAgenda)
{
    BallotLists lists;
    for (int c = 0; c < model.n; ++c)
        lists.letters << model.Letter(c);
    for (int k = 0; k < model.orderCount; ++k)
        lists.orders << model.OrderLetters(k);
    // A kept agenda is still redrawn when it is no index into the current orders.
    if (!keepAgenda || model.agenda < 0 || model.agenda >= model.orderCount)
        model.SetAgenda(RandomMod(model.orderCount), false);
    lists.agenda = model.agenda;
    return lists;
}

QString BallotCountLabel(const ElectionsModel &model, int order)
{
    const int32_t count = order >= 0 && order < model.orderCount ? model.orders[order].count : 0;
    return QString::number(count) + QStringLiteral(" / ") + QString::number(model.total);
}

}  // namespace kest
