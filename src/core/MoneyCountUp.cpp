/*
 * Steps a money label from an old amount to a new one by writing a text, waiting and repeating.
 * The sums stop at the int64 limits instead of wrapping. The scoped variant prepares the closing
 * text beforehand with the helper the routine uses, so an early stop and a full run end on the
 * same text.
 */
#include "core/MoneyCountUp.h"

#include <limits>
#include <utility>

#include "core/FormatMoney.h"

// A sum can overflow only when both operands have the same sign, so the sign of b alone tells
// which limit was passed.
int64_t AddSaturated(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

int64_t MulSaturated(int64_t a, int64_t b) {
    int64_t product = 0;
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min()
                              : std::numeric_limits<int64_t>::max();
}

namespace {

constexpr int kSteps = 21;

std::string CountText(int64_t shown, int64_t running, const std::string& spaceChar,
                      bool plusBeforePositive) {
    const std::string text = FormatMoney::Instance().formatAddChar(shown, spaceChar);
    return plusBeforePositive && running > 0 ? "+ " + text : text;
}

}  // namespace

platform::Routine CountMoneyUp(platform::Ref<platform::ui::Label> moneyLabel, int64_t money_old,
                               int64_t money_change, float dTime, std::string spaceChar,
                               bool plusBeforePositive) {
    // Division cuts toward zero: a change of 100 gives m = 4, so step 20 adds 80 and the last step
    // shows the full 100 added, while its running value counts only 84.
    const int64_t m = money_change / kSteps;
    for (int i = 0; i < kSteps; ++i) {
        const int64_t running = AddSaturated(money_old, MulSaturated(i + 1, m));
        const int64_t shown = i == kSteps - 1 ? AddSaturated(money_old, money_change) : running;
        if (moneyLabel)
            moneyLabel->SetText(CountText(shown, running, spaceChar, plusBeforePositive));
        // The wait follows the last text too, so the routine ends about dTime after it began.
        co_await platform::Wait(dTime / kSteps);
    }
}

platform::RoutineHandle CountMoneyUpIn(StepScope& scope, platform::Ref<platform::ui::Label> label,
                                       int64_t money_old, int64_t money_change, float dTime,
                                       std::string spaceChar, bool plusBeforePositive) {
    // The last step's text: the exact sum, its sign as the last running value gives it.
    const int64_t last = AddSaturated(money_old, MulSaturated(kSteps, money_change / kSteps));
    // Must be built before the call below, which moves spaceChar away.
    const std::string final =
        CountText(AddSaturated(money_old, money_change), last, spaceChar, plusBeforePositive);
    return scope.Start(CountMoneyUp(label, money_old, money_change, dTime, std::move(spaceChar),
                                    plusBeforePositive),
                       [label, final] {
                           if (label) label->SetText(final);
                       });
}
