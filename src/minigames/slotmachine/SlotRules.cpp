/*
 * Turns raw server numbers into values for the slot screen. The functions share no state and can
 * be called in any order; only ReelResult draws random numbers. Paylines and symbols out of range
 * are dropped or replaced, so that they stay valid as indexes into the controller's and the reels'
 * tables.
 */
#include "minigames/slotmachine/SlotRules.h"

#include <algorithm>
#include <limits>

#include "platform/scene/Random.h"

namespace slot_rules {

namespace {

constexpr double kBigWinRatio = 4.0;
constexpr int kFreeSpinRow = 10;
constexpr int kBonusRow = 11;

}  // namespace

int PopupKind(int64_t win, int64_t jackpot, int betPerLine, int lines) {
    if (jackpot > 0) return 2;
    // Widened before multiplying, so that two large ints do not overflow.
    const int64_t total = static_cast<int64_t>(betPerLine) * lines;
    if (total <= 0) return 0;
    // Strictly above the ratio: 100 on each of 20 lines is 2000, so 8000 is a plain win and 8001 a
    // big one.
    return static_cast<double>(win) / static_cast<double>(total) > kBigWinRatio ? 1 : 0;
}

std::vector<std::pair<int, int>> WinLines(const std::vector<int>& arr_line_win) {
    std::vector<std::pair<int, int>> lines;
    // The input holds pairs of payline number and symbol count: {3, 4, 25, 5, 7} gives only (2,
    // 4). Testing i + 1 avoids size() - 1, which would wrap around on an empty list.
    for (size_t i = 0; i + 1 < arr_line_win.size(); i += 2) {
        const int line = arr_line_win[i] - 1;
        if (line < 0 || line >= LineSlotmachineController::kLineCount) continue;
        lines.emplace_back(
            line, std::clamp(arr_line_win[i + 1], 0, LineSlotmachineController::kReelCount));
    }
    return lines;
}

LineSlotmachineController::Result ReelResult(const std::vector<int>& line_1,
                                             const std::vector<int>& line_2,
                                             const std::vector<int>& line_3) {
    const std::vector<int>* rows[] = {&line_1, &line_2, &line_3};
    LineSlotmachineController::Result result{};
    for (size_t r = 0; r < result.size(); ++r) {
        result[r][0] = platform::Random::Range(0, slot_symbol::kCount);
        for (size_t row = 0; row < 3; ++row) {
            const std::vector<int>& line = *rows[row];
            const int id = r < line.size() ? line[r] : 0;
            result[r][row + 1] = slot_symbol::IsSymbol(id) ? id : 0;
        }
    }
    return result;
}

std::string PayText(int row, int value) {
    const std::string n = std::to_string(value);
    if (row == kFreeSpinRow) return n + " spin";
    if (row == kBonusRow) return n + " bonus";
    return "x" + n;
}

int64_t SubSaturated(int64_t a, int64_t b) {
    int64_t out = 0;
    if (!__builtin_sub_overflow(a, b, &out)) return out;
    // After an overflow the sign of b tells the side: subtracting a negative number can only pass
    // the maximum, a positive one only the minimum.
    return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

}  // namespace slot_rules
