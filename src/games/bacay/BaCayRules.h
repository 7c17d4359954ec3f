#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the Ba Cây table works out itself: the hand a "cards" list stands for, its centre
// text, the card views and pot spot of a seat, the bars' seconds and the stake amount.
// The server scores the hands; its points are shown as they come.
namespace BaCayRules {

inline constexpr int kSeats = 6;
inline constexpr int kHandSize = 3;
inline constexpr int kBack = 52;
// Another seat's three cards: their scale and the distance between them.
inline constexpr float kCardScale = 0.9f;
inline constexpr float kCardSpacing = 40;

// A seat of the six, or not.
bool IsSeat(int seat);
// The display slot of a seat drawn from the reference seat: (seat - reference + 6) % 6;
// -1 for a seat (or reference) outside the table.
int DisplaySlot(int seat, int reference);
// The card view of a seat's k-th card (3 × seat + k); -1 outside the seats or the hand.
int CardView(int seat, int k);
// The offset of a pot from its seat's slot position, by slot; none outside the slots.
std::optional<std::array<float, 2>> PotOffset(int slot);

// The hand a "cards" list stands for: its first three entries at most, so that nothing
// reads into another seat's views; an id outside the deck stands as the back.
std::vector<int> Hand(const std::vector<int>& cards);
// Three cards of one rank.
bool IsSap(const std::vector<int>& cards);
// The centre label of a shown hand: "Sáp", else the server's points + " điểm"; empty for
// an empty hand, which shows no label.
std::string CenterText(const std::vector<int>& cards, int totalPoints);

// A bar's whole seconds from the server's milliseconds (the fraction dropped); none below
// zero.
int BarSeconds(int64_t ms);
// The stake of the board's slider value, as "game.bet_master" carries it (32 bits).
int32_t StakeAmount(int64_t betMin, int64_t betMax, float value);

}  // namespace BaCayRules
