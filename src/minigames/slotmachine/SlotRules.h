#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "minigames/slotmachine/LineSlotmachineController.h"

// What the slot machine computes from the server's numbers, apart from the screen.
namespace slot_rules {

// The win popup: 0 win, 1 big win (above 4 times the total bet), 2 jackpot. A total bet
// of 0 or less (a bet level of 0 from the server) has no ratio: never a big win.
int PopupKind(int64_t win, int64_t jackpot, int betPerLine, int lines);

// The winning paylines of "arr_line_win" as (payline index 0 to 19, symbols from the
// left 0 to 5); a payline outside 1 to 20 and a last number without its pair are left out.
std::vector<std::pair<int, int>> WinLines(const std::vector<int>& arr_line_win);

// The reels' result: a fresh random hidden symbol over each reel, then the three rows at
// that reel's index. A symbol outside 0 to 11, or one a short row lacks, is the bar.
LineSlotmachineController::Result ReelResult(const std::vector<int>& line_1,
                                             const std::vector<int>& line_2,
                                             const std::vector<int>& line_3);

// The pay table's text for a value of that row: "n spin" in row 10, "n bonus" in row 11,
// "xn" in the others.
std::string PayText(int row, int value);

// a - b, held at the limits.
int64_t SubSaturated(int64_t a, int64_t b);

}  // namespace slot_rules
