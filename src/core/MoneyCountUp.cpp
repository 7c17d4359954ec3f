/*
 * Saturating 64-bit arithmetic and the label count-up built on it. Each step works out its value
 * from the start amount rather than from the previous text, writes it if the label still exists,
 * then suspends for an equal share of dTime.
 */
#include "core/MoneyCountUp.h"

#include <limits>

#include "core/FormatMoney.h"

int64_t AddSaturated(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // An addition overflows only when both operands have the same sign, so the sign of b alone
    // picks the limit.
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

int64_t MulSaturated(int64_t a, int64_t b) {
    int64_t product = 0;
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min()
                              : std::numeric_limits<int64_t>::max();
}

platform::Routine CountMoneyUp(platform::Ref<platform::ui::Label> moneyLabel, int64_t money_old,
                               int64_t money_change, float dTime, std::string spaceChar,
                               bool plusBeforePositive) {
    constexpr int kSteps = 21;
    const int64_t m = money_change / kSteps;
    for (int i = 0; i < kSteps; ++i) {
        const int64_t running = AddSaturated(money_old, MulSaturated(i + 1, m));
        // Integer division drops a remainder: a change of 100 gives m = 4, so step 20 shows +80
        // and the last step jumps to +100.
        const int64_t shown = i == kSteps - 1 ? AddSaturated(money_old, money_change) : running;
        if (moneyLabel) {
            const std::string text = FormatMoney::Instance().formatAddChar(shown, spaceChar);
            moneyLabel->SetText(plusBeforePositive && running > 0 ? "+ " + text : text);
        }
        co_await platform::Wait(dTime / kSteps);
    }
}
