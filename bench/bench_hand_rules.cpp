// Cost of the two hand hints per call, as a table makes them: build the rules over the
// hand and the play on the table, then ask. Random hands against random plays of every
// shape the table sees, fixed seed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "games/sam/SamRules.h"
#include "games/tienlen/TienLenRules.h"

namespace {

using Cards = std::vector<int>;

// One question to the rules. An empty fight is a free lead, selected is a part of the hand, and
// cardNew is its last card, as if just tapped.
struct Case {
    Cards hand;
    Cards fight;
    Cards selected;
    int cardNew = -1;
};

// Rank index of the card at strength s (0 the 3 ... 11 the ace, 12 the 2).
int RankOfStrength(int s) {
    // Card ids carry their rank as id % 13, with the ace at 0. Strength 0 gives 2, the three; 11
    // gives 13 % 13 = 0, the ace; 12 gives 1, the two.
    return (s + 2) % 13;
}

// Takes count cards of the rank from the pool (the cards outside the hand); false when
// the pool holds fewer.
bool Take(std::mt19937& rng, Cards& pool, int rank, int count, Cards& out) {
    Cards ofRank;
    for (int id : pool)
        if (id % 13 == rank) ofRank.push_back(id);
    // Fails before touching pool or out.
    if (static_cast<int>(ofRank.size()) < count) return false;
    // Shuffled so that the suits taken vary.
    std::shuffle(ofRank.begin(), ofRank.end(), rng);
    for (int i = 0; i < count; ++i) {
        out.push_back(ofRank[static_cast<size_t>(i)]);
        pool.erase(std::find(pool.begin(), pool.end(), ofRank[static_cast<size_t>(i)]));
    }
    return true;
}

// Draws a shape and tries to fill it from the cards outside the hand, which must not be empty. Of
// the eight draws one is a single, three are sets of one rank, two are runs and two are runs of
// pairs. A shape the pool cannot fill is drawn anew; after 20 failures a single card is played.
Cards RandomPlay(std::mt19937& rng, const Cards& outsideHand) {
    std::uniform_int_distribution<int> shapeOf(0, 7);
    for (int attempt = 0; attempt < 20; ++attempt) {
        // A fresh copy for each attempt, since a failed run may already have taken cards.
        Cards pool = outsideHand;
        Cards play;
        bool ok = true;
        switch (shapeOf(rng)) {
            case 0:
                return {pool[std::uniform_int_distribution<size_t>(0, pool.size() - 1)(rng)]};
            case 1:
            case 2:
            case 3: {
                // A second draw picks the size: 0, 3 and 6 give a pair, 1, 4 and 7 three, 2 and 5
                // four.
                const int count = shapeOf(rng) % 3 + 2;  // pair, three or four of a kind
                ok = Take(rng, pool, std::uniform_int_distribution<int>(0, 12)(rng), count, play);
                break;
            }
            case 4:
            case 5: {
                const int length = std::uniform_int_distribution<int>(3, 9)(rng);
                // The run ends at strength 11 at most, so it may reach the ace but never the two.
                // With length 9 the start is at most 3, and 3 + 8 = 11.
                const int start = std::uniform_int_distribution<int>(0, 12 - length)(rng);
                for (int s = start; ok && s < start + length; ++s)
                    ok = Take(rng, pool, RankOfStrength(s), 1, play);
                break;
            }
            default: {
                const int pairs = std::uniform_int_distribution<int>(3, 4)(rng);
                // The same limit for pairs: four of them start at 8 at the latest and end with the
                // aces.
                const int start = std::uniform_int_distribution<int>(0, 12 - pairs)(rng);
                for (int s = start; ok && s < start + pairs; ++s)
                    ok = Take(rng, pool, RankOfStrength(s), 2, play);
                break;
            }
        }
        if (ok) return play;
    }
    return {outsideHand.front()};
}

std::vector<Case> MakeCases(size_t handSize) {
    // The fixed seed gives the same cases in each run of one build, so timings can be compared.
    std::mt19937 rng(20240531);
    std::vector<Case> cases;
    Cards deck(52);
    std::iota(deck.begin(), deck.end(), 0);
    for (int i = 0; i < 1024; ++i) {
        std::shuffle(deck.begin(), deck.end(), rng);
        Case c;
        c.hand.assign(deck.begin(), deck.begin() + static_cast<long>(handSize));
        // Plays come from these cards only, so no card is both in the hand and on the table.
        const Cards outside(deck.begin() + static_cast<long>(handSize), deck.end());
        // One case in eight is a free lead.
        if (i % 8 != 0) c.fight = RandomPlay(rng, outside);
        const size_t picks = std::uniform_int_distribution<size_t>(1, 3)(rng);
        // Shuffles a copy, so c.hand keeps its order while the selection is random.
        Cards hand = c.hand;
        std::shuffle(hand.begin(), hand.end(), rng);
        c.selected.assign(hand.begin(), hand.begin() + static_cast<long>(picks));
        c.cardNew = c.selected.back();
        cases.push_back(std::move(c));
    }
    return cases;
}

// Built on the first call, before the timed loop starts.
const std::vector<Case>& TienLenCases() {
    static const std::vector<Case> cases = MakeCases(13);
    return cases;
}

const std::vector<Case>& SamCases() {
    static const std::vector<Case> cases = MakeCases(10);
    return cases;
}

template <typename Rules>
void SuggetsSelectedCard(benchmark::State& state, const std::vector<Case>& cases) {
    size_t i = 0;
    for (auto _ : state) {
        const Case& c = cases[i++ % cases.size()];
        // Inside the loop on purpose, as a table builds the rules anew for each question. The
        // index wraps, so a long run goes through the cases again.
        const Rules rules(c.hand, c.fight);
        benchmark::DoNotOptimize(rules.SuggetsSelectedCard(c.selected, c.cardNew));
    }
}

template <typename Rules>
void SuggestionPass(benchmark::State& state, const std::vector<Case>& cases) {
    size_t i = 0;
    for (auto _ : state) {
        const Case& c = cases[i++ % cases.size()];
        const Rules rules(c.hand, c.fight);
        benchmark::DoNotOptimize(rules.SuggestionPass(c.fight));
    }
}

void BM_TienLenSuggetsSelectedCard(benchmark::State& state) {
    SuggetsSelectedCard<TienLenRules>(state, TienLenCases());
}
void BM_TienLenSuggestionPass(benchmark::State& state) {
    SuggestionPass<TienLenRules>(state, TienLenCases());
}
void BM_SamSuggetsSelectedCard(benchmark::State& state) {
    SuggetsSelectedCard<SamRules>(state, SamCases());
}
void BM_SamSuggestionPass(benchmark::State& state) {
    SuggestionPass<SamRules>(state, SamCases());
}

}  // namespace

// Nine repetitions with only mean, median and spread shown, so one disturbed repetition stands out
// less.
BENCHMARK(BM_TienLenSuggetsSelectedCard)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_TienLenSuggestionPass)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_SamSuggetsSelectedCard)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_SamSuggestionPass)->Repetitions(9)->ReportAggregatesOnly(true);
