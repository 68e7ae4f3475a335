/*
 * Keeps one ballot count per preference order and derives rankings, winners, digraph and report
 * from those counts. Candidates are indexes 0 to n-1 and orders are indexes into the table
 * EnumerateOrders fills, so after a change of n the agenda and the counts must be set anew. Tally
 * fills place and pair first and then runs the voting rules on them; RandomElectorate and
 * EnumerateOrders leave that call to their caller. The report and the digraph only read the
 * tallies. The parse functions at the end write their result only on success.
 */
#include "topics/elections/elections_model.h"

#include <algorithm>
#include <limits>

#include "framework/string_table.h"
#include "framework/text_helpers.h"
#include "graph/graph_builders.h"

namespace kest {

namespace {

// Held as int64 so that a sum can be compared with it before it is narrowed to int32.
constexpr int64_t Int32Max = std::numeric_limits<int32_t>::max();
const QString CrLf = QStringLiteral("\r\n");

// String table entries of the report.
enum ReportText {
    TextVoterTotal = 362,
    TextCaption = 363,
    TextPluralityTitle = 364,
    TextFirstPlaced = 365,
    TextBallots = 366,
    TextAgenda = 367,
    TextTwoRound = 369,
    TextElimination = 370,
    TextRunoffTitle = 371,
    TextPointsTitle = 372,
    TextPoints = 373,
    TextPointsSpread = 374,
    TextCondorcetTitle = 376,
    TextBeats = 377,
};

int digits(int64_t v)
{
    return static_cast<int>(QString::number(v).size());
}

QString right(const QString &text, int width)
{
    return text.rightJustified(width, QLatin1Char(' '));
}

QString left(const QString &text, int width)
{
    return text.leftJustified(width, QLatin1Char(' '));
}

// Title, rule, body and closing rule of one report section.
QString section(int titleId, const QString &body, int closing)
{
    // The first rule is as long as the title; the closing one has the length the caller passes,
    // taken from its own table or lines.
    const QString title = LoadString(titleId);
    QString text = title + CrLf;
    AppendCharLine(text, static_cast<int>(title.size()), QLatin1Char('-'));
    text += body;
    AppendCharLine(text, closing, QLatin1Char('='));
    return text + CrLf;
}

}  // namespace

// Both tables get their full 720 records here, so enumerating for another n never has to resize
// them. With n at 5 the first 120 are filled.
ElectionsModel::ElectionsModel() : orders(MaxOrders), backup(MaxOrders)
{
    for (int c = 0; c < MaxCandidates; ++c)
        letters[c] = 'A' + c;
    savedLetters = letters;
    EnumerateOrders();
}

void ElectionsModel::StartElectorate()
{
    // RandomElectorate spreads whatever total holds, so it is set first; the draw does not tally,
    // so Tally comes last.
    total = DefaultVoterTotal;
    RandomElectorate();
    dataChanged = true;
    Tally();
}

// Starts from the identity order and steps through the permutations; n = 3 gives 012, 021, 102,
// 120, 201, 210. An order's index therefore depends on n alone. The counts are lost, while total
// and agenda stay as they were, so callers that change n must deal with both.
void ElectionsModel::EnumerateOrders()
{
    std::array<int32_t, MaxCandidates> order{};
    for (int c = 0; c < n; ++c)
        order[c] = c;
    orderCount = 0;
    // The identity order has to be stored before the first step, hence the test at the end;
    // next_permutation returns false after the last order.
    do {
        orders[orderCount].places = order;
        orders[orderCount].count = 0;
        ++orderCount;
    } while (std::next_permutation(order.begin(), order.begin() + n));
    for (int p = 0; p < n; ++p)
        points[p] = n - 1 - p;
}

// Compares the first n places only, so leftovers in later slots do not matter; the span must hold
// at least n entries.
int ElectionsModel::FindOrder(std::span<const int32_t> order) const
{
    for (int k = 0; k < orderCount; ++k)
        if (std::equal(order.begin(), order.begin() + n, orders[k].places.begin()))
            return k;
    return -1;
}

QString ElectionsModel::Letter(int candidate) const
{
    // A winner of -1, meaning a tie or no vote, comes out as "?" in the report through this test.
    if (candidate < 0 || candidate >= MaxCandidates)
        return QStringLiteral("?");
    return QString(QChar(static_cast<char16_t>(letters[candidate])));
}

QString ElectionsModel::OrderLetters(int index) const
{
    QString text;
    if (index < 0 || index >= orderCount)
        return text;
    for (int p = 0; p < n; ++p)
        text += Letter(orders[index].places[p]);
    return text;
}

void ElectionsModel::ClearTallies()
{
    for (auto &row : place)
        row.fill(0);
    for (auto &row : pair)
        row.fill(0);
    score.fill(0);
    wins.fill(0);
    losses.fill(0);
    ties.fill(0);
    for (QString &b : beaten)
        b.clear();
    // The rankings become the identity, not zeros or -1, so their entries remain distinct and
    // usable as candidate indexes when nothing is tallied.
    for (int c = 0; c < MaxCandidates; ++c)
        byPoints[c] = byPlurality[c] = byCondorcet[c] = c;
    twoRoundWinner = eliminationWinner = agendaWinner = -1;
    eliminated.clear();
}

// The sums below are added onto the arrays, so they must be cleared first. The order of the later
// steps matters too: the two-round and elimination rules read byPlurality, and the two-round,
// agenda and Condorcet rules read pair.
void ElectionsModel::Tally()
{
    // An empty electorate shows no results (and a digraph without arcs) rather than the last ones.
    ClearTallies();
    if (total < 1)
        return;
    for (int k = 0; k < orderCount; ++k) {
        const ElectionOrder &o = orders[k];
        for (int j = 0; j < n; ++j) {
            // An order B A C with 7 ballots adds 7 to place[B][0], place[A][1] and place[C][2],
            // and to pair[B][A], pair[B][C] and pair[A][C].
            const int a = o.places[j];
            place[a][j] += o.count;
            for (int later = j + 1; later < n; ++later)
                pair[a][o.places[later]] += o.count;
        }
    }
    for (int c = 0; c < n; ++c)
        for (int p = 0; p < n; ++p)
            score[c] += int64_t(place[c][p]) * points[p];
    rankBy([&](int c) { return score[c]; }, byPoints);
    rankBy([&](int c) { return int64_t(place[c][0]); }, byPlurality);
    runTwoRound();
    runRunoff();
    runAgenda();
    rankCondorcet();
}

// Picks the largest untaken value n times. The strict comparison gives a tie to the lower index:
// values 4, 7, 7 rank as 1, 2, 0. Slots from n on are not written.
void ElectionsModel::rankBy(const std::function<int64_t(int)> &value, std::array<int, MaxCandidates> &ranking) const
{
    std::array<bool, MaxCandidates> taken{};
    for (int r = 0; r < n; ++r) {
        int best = -1;
        // Starting below 0 lets a candidate with value 0 be picked.
        int64_t bestValue = -1;
        for (int c = 0; c < n; ++c) {
            if (!taken[c] && value(c) > bestValue) {
                best = c;
                bestValue = value(c);
            }
        }
        if (best < 0)   // values below -1 do not occur; keep the ranking whole all the same
            for (int c = 0; c < n && best < 0; ++c)
                if (!taken[c])
                    best = c;
        taken[best] = true;
        ranking[r] = best;
    }
}

// The two plurality leaders meet on all ballots: pair counts who stands higher, so voters of the
// other candidates are included. Equal sums leave -1. Needs at least two candidates.
void ElectionsModel::runTwoRound()
{
    const int p1 = byPlurality[0];
    const int p2 = byPlurality[1];
    twoRoundWinner = pair[p1][p2] > pair[p2][p1] ? p1 : pair[p1][p2] < pair[p2][p1] ? p2 : -1;
}

void ElectionsModel::runRunoff()
{
    std::array<bool, MaxCandidates> alive{};
    for (int c = 0; c < n; ++c)
        alive[c] = true;
    // The first to go is the last in the plurality ranking, which on a tie for fewest first places
    // is the highest index among the tied.
    int out = byPlurality[n - 1];
    int remaining = n;
    while (true) {
        alive[out] = false;
        eliminated.push_back(out);
        if (--remaining <= 1)
            break;
        // First places are counted afresh in each round, each order going to its highest candidate
        // still alive. Once C is out, the ballots of C A B count for A.
        std::array<int64_t, MaxCandidates> first{};
        for (int k = 0; k < orderCount; ++k) {
            const ElectionOrder &o = orders[k];
            for (int p = 0; p < n; ++p) {
                if (alive[o.places[p]]) {
                    first[o.places[p]] += o.count;
                    break;
                }
            }
        }
        out = -1;
        for (int c = 0; c < n; ++c)
            if (alive[c] && (out < 0 || first[c] < first[out]))
                out = c;
    }
    // The loop above ends with one candidate alive, so this scan finds exactly that one.
    eliminationWinner = -1;
    for (int c = 0; c < n; ++c)
        if (alive[c])
            eliminationWinner = c;
}

// The candidate in front meets the next one on the agenda and the winner goes on: for A B C, if A
// beats B and C beats A, C wins. It reads only pair and the agenda, so SetAgenda can run it
// without a full Tally.
void ElectionsModel::runAgenda()
{
    agendaWinner = -1;
    if (agenda < 0 || agenda >= orderCount)
        return;
    const ElectionOrder &o = orders[agenda];
    int w = o.places[0];
    for (int p = 1; p < n; ++p) {
        const int a = o.places[p];
        // A tie at any step ends the vote without a winner, even if later candidates remain.
        if (pair[w][a] == pair[a][w])
            return;
        if (pair[w][a] < pair[a][w])
            w = a;
    }
    agendaWinner = w;
}

void ElectionsModel::rankCondorcet()
{
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            if (i == j)
                continue;
            // Each ordered pair is visited, so a win noted for i here appears as a loss for j when
            // the two are swapped.
            if (pair[i][j] > pair[j][i]) {
                ++wins[i];
                beaten[i] += Letter(j);
            } else if (pair[i][j] < pair[j][i]) {
                ++losses[i];
            }
        }
        // What is neither won nor lost is tied: with n = 5, 2 wins and 1 loss leave 4 - 2 - 1 = 1.
        ties[i] = n - 1 - wins[i] - losses[i];
    }
    rankBy([&](int c) { return int64_t(wins[c]); }, byCondorcet);
}

int ElectionsModel::AddBallots(int index, int64_t amount)
{
    if (index < 0 || index >= orderCount)
        return ElectionCodeMismatch;
    // A negative amount takes ballots away, which is how an addition is undone. Both sums are
    // formed in int64 and checked before anything is stored, so a refusal leaves the model as it
    // was.
    const int64_t count = int64_t(orders[index].count) + amount;
    if (count < 0)
        return ElectionCodeMismatch;
    if (count > Int32Max || int64_t(total) + amount > Int32Max)
        return ElectionCodeOutOfRange;
    orders[index].count = static_cast<int32_t>(count);
    total = static_cast<int32_t>(total + amount);
    dataChanged = true;
    Tally();
    return 0;
}

void ElectionsModel::ClearBallots()
{
    // Goes over all the records, including those past orderCount. Candidates, points and agenda
    // stay.
    for (ElectionOrder &o : orders)
        o.count = 0;
    total = 0;
    dropped = false;
    dataChanged = false;
    ClearTallies();
}

bool ElectionsModel::RandomElectorate(const std::function<bool()> &stop,
                                      const std::function<void(int32_t, int32_t)> &progress)
{
    // Drawn apart, so a stopped draw leaves the last electorate.
    std::vector<int32_t> counts(std::size_t(orderCount), 0);
    // Chunks run from 1 to bound: 10000 voters over 120 orders give 83 + 1 = 84. With fewer voters
    // than orders the bound is 1 and voters are placed singly.
    int32_t bound = total / orderCount + 1;
    int32_t remaining = total;
    int64_t chunks = 0;
    while (remaining > 0) {
        // Counts rejected draws as well as placed chunks, so the number of draws between two polls
        // is fixed.
        if (++chunks % ElectoratePollChunks == 0) {
            if (progress)
                progress(total - remaining, total);
            if (stop && stop())
                return false;
        }
        const int32_t i = 1 + RandomMod(bound);
        // A chunk larger than the rest is drawn again, from then on as 1 or 2, so the rest is met
        // exactly. With one voter left a 2 is rejected until a 1 comes.
        if (i > remaining) {
            bound = 2;
            continue;
        }
        counts[std::size_t(RandomMod(orderCount))] += i;
        remaining -= i;
    }
    // Reached only by a finished draw; a total of 0 gets here at once and sets the counts to 0.
    for (int k = 0; k < orderCount; ++k)
        orders[k].count = counts[std::size_t(k)];
    return true;
}

int ElectionsModel::SearchParadox(bool search, const std::function<bool()> &stop,
                                  const std::function<void(int32_t, int32_t)> &progress)
{
    dataChanged = true;
    for (int draws = 0;; ++draws) {
        // The stop question is skipped before the first draw, so an electorate is at least begun.
        if (draws == ParadoxDrawLimit || (draws > 0 && stop && stop()))
            return ElectionCodeNotFound;
        if (!RandomElectorate(stop, progress)) {
            // The caller may have set a new total before the call, which the old counts do not add
            // up to, so it is summed again from them. After a later draw the counts already match
            // the total and are tallied.
            if (draws == 0) {
                // The electorate before the run stays, and with it its own total.
                int64_t sum = 0;
                for (int k = 0; k < orderCount; ++k)
                    sum += orders[k].count;
                total = int32_t(sum);
            }
            return ElectionCodeNotFound;
        }
        Tally();
        const int c = byCondorcet[0];
        const int p = byPlurality[0];
        const int b = byPoints[0];
        // Three different leaders cannot exist with two candidates, so such a search ends only at
        // the draw limit or by a stop. Comparing with second place rejects a Condorcet leader who
        // is first merely by the lower index.
        if (!search || (c != p && c != b && p != b && wins[c] > wins[byCondorcet[1]]))
            return 0;
    }
}

int ElectionsModel::DropCandidate(int d)
{
    if (n <= MinCandidates || d < 0 || d >= n)
        return ElectionCodeMismatch;
    // The copies must be taken before anything below changes. The total is saved although the drop
    // keeps it, since later additions or draws may alter it before a restore.
    backup = orders;
    dropped = true;
    savedLetters = letters;
    savedAgenda = agenda;
    savedTotal = total;

    // EnumerateOrders overwrites the table, so the old orders are reworked in a copy.
    std::vector<ElectionOrder> work(orders.begin(), orders.begin() + orderCount);
    for (ElectionOrder &o : work) {
        (void)std::remove(o.places.begin(), o.places.begin() + n, d);
        for (int p = 0; p < n - 1; ++p)
            if (o.places[p] > d)
                --o.places[p];
    }
    // Letters move down the same way as the indexes, so each remaining candidate keeps its letter.
    std::copy(letters.begin() + d + 1, letters.begin() + n, letters.begin() + d);

    // Must come before the enumeration and before FindOrder, which both work with n.
    --n;
    EnumerateOrders();
    dataChanged = true;
    agenda = RandomMod(orderCount);
    // Orders that differed only in the place of d now coincide, so counts are added: from 5
    // candidates to 4, five old orders fall on each new one. No ballot is lost, so the total
    // holds.
    for (const ElectionOrder &o : work)
        orders[FindOrder(o.places)].count += o.count;
    Tally();
    return 0;
}

int ElectionsModel::RestoreCandidate()
{
    if (!dropped)
        return ElectionCodeMismatch;
    // The backup already holds the orders, so only their number is worked out: 4 to 5 candidates
    // gives 24 * 5 = 120. Changes to the ballots since the drop are discarded with the table.
    ++n;
    orderCount *= n;
    orders = backup;
    letters = savedLetters;
    agenda = savedAgenda;
    total = savedTotal;
    dropped = false;
    dataChanged = true;
    Tally();
    return 0;
}

void ElectionsModel::SetCandidateNames(const std::vector<int32_t> &newLetters)
{
    const int count = static_cast<int>(newLetters.size());
    if (count < MinCandidates || count > MaxCandidates)
        return;
    // The saved table belongs to the former names, so it can no longer be restored.
    dropped = false;
    std::copy(newLetters.begin(), newLetters.end(), letters.begin());
    // With the same number of letters this is a plain renaming and the ballots stay. Otherwise the
    // old agenda index could lie past the new orders, so it is drawn again.
    if (count != n) {
        n = count;
        EnumerateOrders();
        agenda = RandomMod(orderCount);
        RandomElectorate();
    }
    dataChanged = true;
    Tally();
}

void ElectionsModel::SetAgenda(int index, bool markChanged)
{
    if (index < 0 || index >= orderCount)
        return;
    agenda = index;
    // An earlier change mark is kept even when markChanged is false.
    dataChanged = dataChanged || markChanged;
    runAgenda();
}

void ElectionsModel::BuildMajorityGraph(GraphModel &graph, TRealPoint halfSizes) const
{
    const bool arcs = sections.graph;
    MakeCircle(graph, halfSizes, n, arcs ? CircleCycle : CirclePoints);
    graph.options.digraph = true;
    for (int c = 0; c < n; ++c) {
        graph.nameLabels[c].text = Letter(c);
        graph.nameLabels[c].style = static_cast<int16_t>(arcs ? 8 * TextOwn : 0);
    }
    if (arcs) {
        for (int i = 1; i < n; ++i) {
            // With j below i each pair is handled once. The code is 1 when i beats j, -1 when j
            // beats i and 0 for a tie.
            for (int j = 0; j < i; ++j) {
                graph.SetEdge(i, j, 0);
                const int code = pair[i][j] < pair[j][i] ? -1 : pair[j][i] < pair[i][j] ? 1 : 0;
                graph.SetDirection(i, j, code);
            }
        }
    }
    graph.UpdateDegrees();
}

QString ElectionsModel::ReportCaption() const
{
    return LoadString(TextCaption) + QStringLiteral(" (") + QString::number(total) + QLatin1Char(' ') +
           LoadString(TextVoterTotal) + QLatin1Char(')');
}

// Divides by the total, so it needs at least one voter; Report sees to that. The variable line
// lives outside the loop because the last row's length sets the closing rule.
QString ElectionsModel::pluralitySection() const
{
    QString body;
    QString line;
    for (int r = 0; r < n; ++r) {
        const int c = byPlurality[r];
        const long double percent = 100.0L * place[c][0] / total;
        line = Letter(c) + QLatin1Char(' ') + LoadString(TextFirstPlaced) + QStringLiteral(": ") +
               QString::number(place[c][0]) + QLatin1Char(' ') + LoadString(TextBallots) + QStringLiteral(" (") +
               FormatFixed(percent, 4, 2) + QStringLiteral("%)");
        body += line + CrLf;
    }
    return section(TextPluralityTitle, body, static_cast<int>(line.size()) + 2);
}

QString ElectionsModel::runoffSection() const
{
    const QString agendaLine = LoadString(TextAgenda) + QLatin1Char(' ') + OrderLetters(agenda) +
                               QStringLiteral(": ") + Letter(agendaWinner);
    QString body = agendaLine + CrLf;
    body += LoadString(TextTwoRound) + QStringLiteral(": ") + Letter(twoRoundWinner) + CrLf;
    body += LoadString(TextElimination) + QStringLiteral(": ") + Letter(eliminationWinner) + CrLf;
    return section(TextRunoffTitle, body, static_cast<int>(agendaLine.size()));
}

QString ElectionsModel::pointsSection() const
{
    int32_t largestPlace = 0;
    int64_t largestScore = 0;
    for (int c = 0; c < n; ++c) {
        for (int p = 0; p < n; ++p)
            largestPlace = std::max(largestPlace, place[c][p]);
        largestScore = std::max(largestScore, score[c]);
    }
    const QString pointsWord = LoadString(TextPoints);
    // Columns are as wide as the longest number plus 2 blanks: a largest place count of 2345 gives
    // 6. The blank first header cell stands above the candidate letters.
    const int w1 = digits(largestPlace) + 2;
    const int w2 = std::max(digits(largestScore), static_cast<int>(pointsWord.size())) + 4;
    QString header(w1, QLatin1Char(' '));
    for (int p = 0; p < n; ++p)
        header += right(QString::number(p + 1), w1);
    header += right(pointsWord, w2);
    QString body = header + CrLf;
    AppendCharLine(body, static_cast<int>(header.size()), QLatin1Char('-'));
    for (int r = 0; r < n; ++r) {
        const int c = byPoints[r];
        QString row = left(Letter(c), w1);
        for (int p = 0; p < n; ++p)
            row += right(QString::number(place[c][p]), w1);
        body += row + right(QString::number(score[c]), w2) + CrLf;
    }
    QStringList spread;
    for (int p = 0; p < n; ++p)
        spread << QString::number(points[p]);
    body += CrLf + LoadString(TextPointsSpread) + QLatin1Char(' ') + spread.join(QLatin1Char(',')) + CrLf;
    return section(TextPointsTitle, body, static_cast<int>(header.size()));
}

QString ElectionsModel::condorcetSection() const
{
    int32_t largest = 0;
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b)
            largest = std::max(largest, pair[a][b]);
    const int w = digits(largest) + 2;
    QString header(w, QLatin1Char(' '));
    for (int c = 0; c < n; ++c)
        header += right(Letter(c), w);
    QString body = header + CrLf;
    AppendCharLine(body, static_cast<int>(header.size()), QLatin1Char('-'));
    for (int a = 0; a < n; ++a) {
        QString row = left(Letter(a), w);
        // The cell of a candidate against itself is blank, but padded so that the columns stay in
        // line.
        for (int b = 0; b < n; ++b)
            row += right(a == b ? QString() : QString::number(pair[a][b]), w);
        body += row + CrLf;
    }
    body += CrLf;
    int width = 0;
    for (int r = 0; r < n; ++r) {
        const int c = byCondorcet[r];
        QString line = Letter(c);
        if (!beaten[c].isEmpty())
            line += QLatin1Char(' ') + LoadString(TextBeats) + QLatin1Char(' ') + beaten[c];
        // The first row has the most wins and thus the longest list of beaten letters, so its
        // length plus 4 blanks sets a column where the other rows fit. The record reads
        // wins-losses, as in 3-1, with ties added only when there are some, as in 2-1-1.
        if (r == 0) {
            line += QStringLiteral("    ");
            width = static_cast<int>(line.size());
        } else {
            line = left(line, width);
        }
        line += QString::number(wins[c]) + QLatin1Char('-') + QString::number(losses[c]);
        if (ties[c] > 0)
            line += QLatin1Char('-') + QString::number(ties[c]);
        body += line + CrLf;
    }
    return section(TextCondorcetTitle, body, static_cast<int>(header.size()));
}

QString ElectionsModel::Report() const
{
    QString text;
    // Without voters the text is empty, which also keeps the percentages from dividing by 0.
    if (total > 0) {
        if (sections.plurality)
            text += pluralitySection();
        if (sections.runoff)
            text += runoffSection();
        if (sections.points)
            text += pointsSection();
        if (sections.condorcet)
            text += condorcetSection();
    }
    return text.left(ReportMaxChars);
}

// --- dialog input rules ----------------------------------------------------------------------------

int ParseCandidateNames(const QString &text, std::vector<int32_t> &out)
{
    // Other characters are skipped and repeated letters kept: "A, b A" gives three candidates.
    std::vector<int32_t> found;
    for (QChar ch : text.left(20)) {
        const char16_t u = ch.unicode();
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z'))
            found.push_back(u);
    }
    if (found.size() > MaxCandidates)
        return ElectionCodeTooLarge;
    if (found.size() < MinCandidates)
        return ElectionCodeTooFew;
    out = std::move(found);
    return 0;
}

int ParseTypedInteger(const QString &text, int maxChars, int64_t &value)
{
    // The range is tested on the wide value, so 2147483648 is refused while -2147483648 passes.
    const long long v = LeadingInteger(text.left(maxChars));
    if (v > Int32Max || v < std::numeric_limits<int32_t>::min())
        return ElectionCodeOutOfRange;
    value = v;
    return 0;
}

int ParsePlacePoints(std::span<const QString> texts, int n, std::array<int32_t, MaxCandidates> &points)
{
    // Works on a copy, so a bad later place cannot leave earlier ones changed. Each value is
    // compared with the one just parsed before it: 5, 3, 3 fails at the third.
    std::array<int32_t, MaxCandidates> parsed = points;
    for (int p = 0; p < n && p < static_cast<int>(texts.size()); ++p) {
        int64_t v = 0;
        if (ParseTypedInteger(texts[p], 10, v) != 0)
            return ElectionCodeOutOfRange;
        if (v < 0)
            return ElectionCodeNotPositive;
        if (p > 0 && v >= parsed[p - 1])
            return ElectionCodeMismatch;
        parsed[p] = static_cast<int32_t>(v);
    }
    points = parsed;
    return 0;
}

int ParseVoterTotal(const QString &text, int32_t &total)
{
    int64_t v = 0;
    if (ParseTypedInteger(text, 10, v) != 0)
        return ElectionCodeOutOfRange;
    // Zero is refused here as well as negative totals.
    if (v <= 0)
        return ElectionCodeNotPositive;
    total = static_cast<int32_t>(v);
    return 0;
}

}  // namespace kest
