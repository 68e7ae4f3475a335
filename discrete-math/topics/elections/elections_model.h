#pragma once
// The elections topic without its window: an electorate of ballots over 2..6 candidates (one count per
// preference order), its tallies by plurality, two-round, elimination, agenda, points and Condorcet
// rules, random electorates and the search for paradoxical ones, dropping and restoring one candidate,
// the majority digraph and the text report.
//
// Counts and the voter total are int32 (as stored); every change that would push a count below 0 or
// the total past 2147483647 is refused. Place and pair sums stay within the total; scores are int64.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include <QString>
#include <QStringList>

#include "framework/geometry.h"
#include "graph/graph_model.h"

namespace kest {

inline constexpr int MaxCandidates = 6;
inline constexpr int MinCandidates = 2;
inline constexpr int MaxOrders = 720;                // 6!
inline constexpr int32_t DefaultVoterTotal = 10000;
inline constexpr int ParadoxDrawLimit = 1000;
// A long random electorate reports its progress and asks whether to stop every this many chunks.
inline constexpr int64_t ElectoratePollChunks = 1 << 16;
inline constexpr int ReportMaxChars = 64000;

// Failure codes (string 400 + code).
inline constexpr int ElectionCodeNotFound = 2;       // "нельзя найти"
inline constexpr int ElectionCodeMismatch = 6;       // "несовместимые данные"
inline constexpr int ElectionCodeNotPositive = 14;   // "положительная величина?"
inline constexpr int ElectionCodeOutOfRange = 17;    // "за пределами"
inline constexpr int ElectionCodeTooLarge = 20;      // "слишком большой"
inline constexpr int ElectionCodeTooFew = 105;       // "не достаточно данных"

// One preference order: the candidates at places 1..6 (the first n used) and its ballot count.
struct ElectionOrder {
    std::array<int32_t, MaxCandidates> places{};
    int32_t count = 0;
    bool operator==(const ElectionOrder &) const = default;
};

struct ElectionSections {
    bool plurality = true;
    bool points = false;
    bool condorcet = false;
    bool runoff = true;
    bool graph = false;
    bool operator==(const ElectionSections &) const = default;
};

class ElectionsModel {
public:
    // Five candidates "A".."E", points 4..0, no ballots.
    ElectionsModel();
    // What a new window shows: a random electorate of DefaultVoterTotal ballots, tallied.
    void StartElectorate();

    // --- the electorate ----------------------------------------------------------------------------
    int n = 5;
    int orderCount = 0;
    int32_t total = 0;
    int agenda = 0;
    std::vector<ElectionOrder> orders;                  // MaxOrders records, orderCount used
    std::array<int32_t, MaxCandidates> letters{};       // character codes
    std::array<int32_t, MaxCandidates> points{};        // points for places 1..6
    ElectionSections sections;
    bool dataChanged = true;

    // --- one level of restoring ---------------------------------------------------------------------
    bool dropped = false;
    std::vector<ElectionOrder> backup;
    std::array<int32_t, MaxCandidates> savedLetters{};
    int savedAgenda = 0;
    int32_t savedTotal = 0;

    // --- tallies -----------------------------------------------------------------------------------
    std::array<std::array<int32_t, MaxCandidates>, MaxCandidates> place{};   // place[c][p]
    std::array<std::array<int32_t, MaxCandidates>, MaxCandidates> pair{};    // pair[a][b]: a above b
    std::array<int64_t, MaxCandidates> score{};
    std::array<int, MaxCandidates> byPoints{};
    std::array<int, MaxCandidates> byPlurality{};
    std::array<int, MaxCandidates> byCondorcet{};
    std::array<int, MaxCandidates> wins{};
    std::array<int, MaxCandidates> losses{};
    std::array<int, MaxCandidates> ties{};
    std::array<QString, MaxCandidates> beaten;          // letters of the candidates each one beats
    int twoRoundWinner = -1;
    int eliminationWinner = -1;
    int agendaWinner = -1;
    std::vector<int> eliminated;                         // the elimination order of the last runoff

    // --- operations --------------------------------------------------------------------------------
    // All n! orders in lexicographic order with counts 0; points n-1 .. 0 for places 1..n.
    void EnumerateOrders();
    // Index of an order given by its first n places, or -1.
    int FindOrder(std::span<const int32_t> order) const;
    QString Letter(int candidate) const;
    // The letters of order index (or of an explicit order).
    QString OrderLetters(int index) const;
    // Tallies the counts (nothing when the total is below 1: the tallies stay as they were cleared).
    void Tally();
    void ClearTallies();
    // Adds amount ballots to an order: 6 when its count would fall below 0, 17 when the count or the
    // total would pass 2147483647; nothing changes then. On success the model is tallied.
    int AddBallots(int index, int64_t amount);
    // Every count and the total 0, tallies cleared, the dropped state ended, data unchanged.
    void ClearBallots();
    // Spreads the total over the orders in random chunks; the total is met exactly. Every
    // ElectoratePollChunks chunks, progress (when given) gets the voters placed so far and the total,
    // then stop (when given) is asked: a stop leaves the counts as they were and gives false.
    bool RandomElectorate(const std::function<bool()> &stop = {},
                          const std::function<void(int32_t placed, int32_t total)> &progress = {});
    // Draws random electorates of the total until one is accepted: at once without search; with it,
    // when the Condorcet, plurality and points leaders are three different candidates and the Condorcet
    // leader beats strictly more candidates than the runner-up. stop() is asked between draws and
    // during a long draw. Returns 0, or 2 after ParadoxDrawLimit draws or a stop: the last electorate
    // stays (stopped in its first draw: the electorate before it, with its own total).
    int SearchParadox(bool search, const std::function<bool()> &stop,
                      const std::function<void(int32_t placed, int32_t total)> &progress = {});
    // 6 with 2 candidates or for a bad index. The table before the drop is kept for one restore (a
    // second drop keeps the table it starts from instead). The agenda becomes a random order.
    int DropCandidate(int candidate);
    // 6 when nothing is dropped.
    int RestoreCandidate();
    // New letters (2..6 of them, checked by ParseCandidateNames). A different count enumerates the
    // orders again and draws a random electorate of the total. Ends the dropped state.
    void SetCandidateNames(const std::vector<int32_t> &newLetters);
    // Sets the agenda order and runs the agenda vote again (a choice of the user changes the data; the
    // dialog's filling of its lists does not).
    void SetAgenda(int index, bool markChanged = true);

    // The majority digraph: n points on the circle of the view's half sizes, each named by its letter,
    // arcs from the majority winner of every pair (only when the graph section is on). Only vertices,
    // labels and arcs change.
    void BuildMajorityGraph(GraphModel &graph, TRealPoint halfSizes) const;

    // The report text (CR LF lines) and the caption of the text window.
    QString Report() const;
    QString ReportCaption() const;

private:
    void rankBy(const std::function<int64_t(int)> &value, std::array<int, MaxCandidates> &ranking) const;
    void runTwoRound();
    void runRunoff();
    void runAgenda();
    void rankCondorcet();
    QString pluralitySection() const;
    QString runoffSection() const;
    QString pointsSection() const;
    QString condorcetSection() const;
};

// --- dialog input rules ----------------------------------------------------------------------------
// Letters A-Z and a-z of a names text (at most 20 characters read); 20 for 7 or more letters, 105
// for fewer than 2.
int ParseCandidateNames(const QString &text, std::vector<int32_t> &letters);
// A typed integer (at most maxChars characters read, like atoi): 17 when it lies outside int32.
int ParseTypedInteger(const QString &text, int maxChars, int64_t &value);
// The points of places 1..n: 14 for a negative value, 6 for one not strictly below the previous, 17
// out of range. points is untouched on failure.
int ParsePlacePoints(std::span<const QString> texts, int n, std::array<int32_t, MaxCandidates> &points);
// The voter total of the random electorates: 14 for 0 or less, 17 out of range.
int ParseVoterTotal(const QString &text, int32_t &total);

}  // namespace kest
