/*
 * Turns a slider position into an amount of money and runs the board on which the player picks it.
 * The arithmetic sits in free functions without state, while the class holds the board, its two
 * widgets and the last amount. Bind has to come first, since without a board IsOpen stays false.
 * Open and Update both go through Show, which stores the amount and writes the label together, so
 * the two agree when Press hands the amount over.
 */
#include "table/AmountSlider.h"

#include <algorithm>
#include <cmath>

#include "core/FormatMoney.h"
#include "core/ScreenController.h"

namespace {

// max − min in single precision, exact in 64 bits before the conversion however far
// apart the two are.
float Difference(int64_t min, int64_t max) {
    // Unsigned subtraction cannot overflow here, even from the lowest to the highest 64-bit value.
    // The larger is always the one subtracted from: min 10 and max -5 give -15.
    const auto umin = static_cast<uint64_t>(min);
    const auto umax = static_cast<uint64_t>(max);
    return max >= min ? static_cast<float>(umax - umin) : -static_cast<float>(umin - umax);
}

// Truncated toward zero; beyond the 64-bit range it saturates.
int64_t Truncate(float amount) {
    // 2^63 is exact in single precision; every float below it converts.
    constexpr float kLimit = 9223372036854775808.0f;
    // Written as a negated comparison so that NaN also ends here and never reaches the cast, which
    // is undefined for it.
    if (!(amount < kLimit)) return std::numeric_limits<int64_t>::max();
    if (!(amount > -kLimit)) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(amount);
}

}  // namespace

int64_t SliderAmount(int64_t min, int64_t max, float value, int64_t fieldMax) {
    // NaN is handled apart because std::clamp would let it through.
    const float v = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    // With min 100, max 1000 and v 0.5 this is 0.5 × 900 + 100 = 550.
    int64_t amount = Truncate(v * Difference(min, max) + static_cast<float>(min));
    // Brings back what rounding pushed out: a max of 2,147,483,647 becomes 2,147,483,648 as a
    // float. std::clamp needs its bounds in order, hence the separate case for min above max.
    amount = min <= max ? std::clamp(amount, min, max) : max;
    fieldMax = std::max<int64_t>(fieldMax, 0);
    // For a 32-bit field the lower bound is -2,147,483,648. A fieldMax of at least 0 keeps the
    // bounds in order.
    return std::clamp(amount, -fieldMax - 1, fieldMax);
}

int32_t ToInt32Field(int64_t amount) {
    return static_cast<int32_t>(std::clamp<int64_t>(amount, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

void AmountSlider::Bind(platform::GameObject* object, int64_t field) {
    board = object;
    platform::GameObject* s = ScreenBase::ChildOf(object, kSlider);
    platform::GameObject* l = ScreenBase::ChildOf(object, kLabel);
    // A missing child leaves a null reference: Update then works with 0.5, and Show skips the
    // label.
    slider = s ? s->GetComponent<platform::ui::Slider>() : nullptr;
    label = l ? l->GetComponent<platform::ui::Label>() : nullptr;
    fieldMax = field;
}

bool AmountSlider::IsOpen() const {
    return board && board->activeSelf();
}

int64_t AmountSlider::Show(int64_t min, int64_t max, float value) {
    amount = SliderAmount(min, max, value, fieldMax);
    if (label) label->SetText(FormatMoney::Instance().formatShorter(amount));
    return amount;
}

int64_t AmountSlider::Open(int64_t min, int64_t max) {
    if (board) board->SetActive(true);
    if (slider) slider->SetValue(0.5f);
    return Show(min, max, 0.5f);
}

void AmountSlider::Close() {
    if (board) board->SetActive(false);
}

int64_t AmountSlider::Update(int64_t min, int64_t max) {
    if (!IsOpen()) return amount;
    float v = slider ? slider->value() : 0.5f;
    // True for NaN as well as for negative values, so both become 0.
    if (!(v >= 0)) v = 0;
    if (v > 1) v = 1;
    // Written back only when the value was changed above. NaN differs from everything, so it is
    // replaced too.
    if (slider && slider->value() != v) slider->SetValue(v);
    return Show(min, max, v);
}

std::optional<int64_t> AmountSlider::Press(int64_t min, int64_t max) {
    if (!IsOpen()) {
        Open(min, max);
        return std::nullopt;
    }
    // The amount is not worked out again from min and max: what goes out is what the label last
    // showed.
    Close();
    return amount;
}
