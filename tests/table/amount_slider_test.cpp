// The amount slider of Poker's raise board and Ba Cây's stake board: the amount policy as
// a table of cases, and the board on the table template (two presses, the start at 0.5,
// the label in short form, the 32-bit cap of the request).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "games/bacay/BaCayController.h"
#include "games/poker/PokerController.h"
#include "platform/ui/Slider.h"
#include "table/AmountSlider.h"
#include "tests/table/PanelFixture.h"

using table_test::PanelFixture;

namespace {

// All three are 64 bits wide, even the 32-bit limit, so that kMax32 + 1 and -kMax32 - 1 below do
// not overflow.
constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax32 = std::numeric_limits<int32_t>::max();

// The expected amount is min + (max − min) × value, with value held to 0..1, cut to a whole
// number, then held to the range and last to the field. For 100 to 500 at 0.3 that is 100 + 400 ×
// 0.3 = 220.
TEST(SliderAmount, FollowsTheSliderWithinTheRangeAndTheField) {
    struct Case {
        int64_t min, max;
        float value;
        int64_t field, amount;
        const char* what;
    };
    // Just above 2^24 a float holds only even numbers: 16777219 becomes 16777220, one past max,
    // and 16777217 becomes 16777216, one below min. With min −1 the difference is exactly 2^63,
    // and next to its quarter, 2^61, the −1 is lost to rounding. Half of 5000000000 is 2500000000,
    // still over 2147483647.
    const Case cases[] = {
        {2000, 10000, 0.5f, kMax32, 6000, "the middle"},
        {2000, 10000, 0.0f, kMax32, 2000, "the left end is the minimum"},
        {2000, 10000, 1.0f, kMax32, 10000, "the right end is the maximum"},
        {1000, 5000, 0.5f, kMax32, 3000, "Poker's middle"},
        {100, 500, 0.5f, kMax32, 300, "Ba Cây's middle"},
        {100, 500, 0.3f, kMax32, 220, "truncated toward zero"},
        {100, 500, -2.0f, kMax32, 100, "below 0 counts as 0"},
        {100, 500, 7.0f, kMax32, 500, "above 1 counts as 1"},
        {100, 500, std::nanf(""), kMax32, 100, "NaN counts as 0"},
        {0, 0, 0.5f, kMax32, 0, "nothing to choose"},
        {700, 700, 0.0f, kMax32, 700, "min = max at 0"},
        {700, 700, 1.0f, kMax32, 700, "min = max at 1"},
        {900, 300, 0.5f, kMax32, 300, "min above max gives max"},
        // Single precision steps beyond 2^24, never past either end.
        {0, 16777219, 1.0f, kMax32, 16777219, "rounded up past max"},
        {16777217, 16777300, 0.0f, kMax32, 16777217, "rounded down below min"},
        // max − min near and past the 64-bit limit neither overflows nor converts beyond.
        {0, kMax64, 1.0f, kMax64, kMax64, "the whole positive range"},
        {kMin64, kMax64, 1.0f, kMax64, kMax64, "a difference beyond 64 bits"},
        {kMin64, kMax64, 0.5f, kMax64, 0, "its middle"},
        {kMin64, kMax64, 0.0f, kMax64, kMin64, "its bottom"},
        {-1, kMax64, 0.25f, kMax64, 2305843009213693952, "a quarter of 2^63"},
        // The 32-bit request fields.
        {0, 5000000000, 1.0f, kMax32, kMax32, "a max above the 32-bit field"},
        {0, 5000000000, 0.5f, kMax32, kMax32, "half of it is still too much"},
        {0, 4000000000, 0.25f, kMax32, 1000000000, "a quarter fits"},
        {3000000000, 9000000000, 0.0f, kMax32, kMax32, "a min beyond the field"},
        {0, kMax64, 1.0f, kMax32, kMax32, "the 64-bit limit in a 32-bit field"},
        {kMin64, -5, 0.0f, kMax32, -kMax32 - 1, "nor below the field"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SliderAmount(c.min, c.max, c.value, c.field), c.amount) << c.what;

    // The conversion stops at both 32-bit ends: 2147483648 is sent as 2147483647, where a plain
    // narrowing would wrap to a negative amount.
    const struct {
        int64_t amount;
        int32_t sent;
    } fields[] = {{6000, 6000},
                  {kMax32, static_cast<int32_t>(kMax32)},
                  {kMax32 + 1, static_cast<int32_t>(kMax32)},
                  {kMax64, static_cast<int32_t>(kMax32)},
                  {-5, -5},
                  {kMin64, std::numeric_limits<int32_t>::min()}};
    for (const auto& f : fields) EXPECT_EQ(ToInt32Field(f.amount), f.sent) << f.amount;
}

class AmountBoard : public PanelFixture {
  protected:
    platform::ui::Slider* SliderOf(const char* path) {
        return P(path)->GetComponent<platform::ui::Slider>();
    }
};

// Both boards go through the same presses, and the range is passed anew with each Press and
// Update.
TEST_F(AmountBoard, TwoPressesOpenAtTheMiddleAndSendWhatTheLabelShows) {
    struct Board {
        const char* game;
        const char* board;
        const char* slider;
        const char* label;
    };
    const Board boards[] = {
        {"Poker", PokerController::kRaiseBoard, PokerController::kRaiseSlider,
         PokerController::kRaiseLabel},
        {"Ba Cây", BaCayController::kStakeBoard, BaCayController::kStakeSlider,
         BaCayController::kStakeLabel},
    };
    for (const auto& b : boards) {
        // A new object for each board, so no open state or amount carries over from the game
        // before.
        AmountSlider amount;
        amount.Bind(P(b.board));
        ASSERT_FALSE(amount.IsOpen()) << b.game << ": the board starts closed";
        EXPECT_EQ(amount.Press(2000, 10000), std::nullopt)
            << b.game << ": the first press sends nothing";
        EXPECT_TRUE(P(b.board)->activeInHierarchy()) << b.game;
        // The middle of 2000 to 10000 is 2000 + 8000 × 0.5 = 6000, which the label shortens to 6K.
        EXPECT_FLOAT_EQ(SliderOf(b.slider)->value(), 0.5f) << b.game;
        EXPECT_EQ(testing_support::LabelText(P(b.label)), "6K") << b.game;

        // Update reads the moved slider, returns the amount and brings the label in line; the
        // press after it must return that same 10000.
        SliderOf(b.slider)->SetValue(1);
        EXPECT_EQ(amount.Update(2000, 10000), 10000) << b.game;
        EXPECT_EQ(testing_support::LabelText(P(b.label)), "10K") << b.game;
        EXPECT_EQ(amount.Press(2000, 10000), std::optional<int64_t>(10000)) << b.game;
        EXPECT_FALSE(P(b.board)->activeSelf()) << b.game << ": the second press closes it";
        // A slider read with the range 1 to 2 could give no more than 2, so 10000 proves that the
        // last amount is kept after closing.
        EXPECT_EQ(amount.Update(1, 2), 10000) << b.game << ": a closed board reads nothing";

        // A third press opens it again at the middle.
        EXPECT_EQ(amount.Press(100, 500), std::nullopt) << b.game;
        EXPECT_FLOAT_EQ(SliderOf(b.slider)->value(), 0.5f) << b.game;
        // 100 + 400 × 0.5 = 300, so nothing of the earlier 10000 is left after reopening.
        EXPECT_EQ(amount.Amount(), 300) << b.game;

        // A stake beyond the 32-bit request is offered at its limit, in short form.
        SliderOf(b.slider)->SetValue(0.9f);
        // 0.9 of 50000000000 is about 45000000000, so the amount stops at 2147483647, which the
        // label rounds to 2.1B.
        EXPECT_EQ(amount.Update(0, 50000000000), kMax32) << b.game;
        EXPECT_EQ(testing_support::LabelText(P(b.label)), "2.1B") << b.game;
        // The third press left the board open, and no fourth one follows to close it.
        amount.Close();
    }
}

}  // namespace
