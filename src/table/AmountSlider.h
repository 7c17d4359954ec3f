#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

// The amount chosen on a slider between min and max: v × (max − min) + min in single
// precision, truncated toward zero, v the slider value put into 0..1 (NaN counts as 0).
// It is worked out so that nothing overflows: the difference is taken without a 64-bit
// overflow, and a result beyond the 64-bit range saturates instead of converting. The
// amount then never goes above max, nor below min (single precision may round past
// either end), nor outside what the request's field carries (fieldMax and its negative
// counterpart): a 32-bit field offers at most 2,147,483,647. When min is above max the
// amount is max.
int64_t SliderAmount(int64_t min, int64_t max, float value, int64_t fieldMax);

// The request field "bet_money" or "money_join" of a 32-bit amount.
inline constexpr int64_t kInt32Field = std::numeric_limits<int32_t>::max();
// An amount put into a 32-bit field: beyond its range it saturates.
int32_t ToInt32Field(int64_t amount);

// The raise board of Poker and the stake board of Ba Cây: a board with the slider at its
// child 0 and the amount label at 1.0, opened by a first press of its button and sent by
// the second. It starts at 0.5; while it is open the table reads it once a frame; the
// label shows the amount in short form.
class AmountSlider {
  public:
    static constexpr const char* kSlider = "0";
    static constexpr const char* kLabel = "1.0";

    // The board and the largest amount its request carries.
    void Bind(platform::GameObject* board, int64_t fieldMax = kInt32Field);
    bool IsOpen() const;
    // Shows the board with the slider at 0.5; returns the amount shown.
    int64_t Open(int64_t min, int64_t max);
    void Close();
    // While open, once a frame: the slider put back into 0..1, the amount and its label
    // worked out again. Returns the amount.
    int64_t Update(int64_t min, int64_t max);
    // The amount last shown.
    int64_t Amount() const { return amount; }
    // The board's button: a closed board opens (nothing to send); an open one closes and
    // gives the amount shown, to send.
    std::optional<int64_t> Press(int64_t min, int64_t max);

  private:
    int64_t Show(int64_t min, int64_t max, float value);

    platform::Ref<platform::GameObject> board;
    platform::Ref<platform::ui::Slider> slider;
    platform::Ref<platform::ui::Label> label;
    int64_t fieldMax = kInt32Field;
    int64_t amount = 0;
};
