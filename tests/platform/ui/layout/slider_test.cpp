/*
 * Tests how Slider clamps a value, shows it through the foreground and thumb, and reports changes.
 * The first test builds sliders by hand in the driver's scene and sets values directly. The second
 * loads one from a JSON template and moves it by drag calls, then by touches sent through Input.
 * The template reaches ChangeCounter by registered name, so registration has to come before
 * parsing. Each slider gets a frame before its values are checked, so that its start is over by
 * then.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Input.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TouchArea.h"
#include "platform/ui/UiComponents.h"
#include "tests/support/FrameDriver.h"

using namespace platform;
using namespace platform::ui;
using testing_support::FrameDriver;

namespace {

// Counts the template-bound change events.
class ChangeCounter : public Component {
  public:
    // The registration and the template use this same string, so a rename has to change all of
    // them together.
    const char* TypeName() const override { return "LayoutTestChangeCounter"; }
    void Changed(GameObject* sender) {
        ++count;
        lastSender = sender;
    }
    int count = 0;
    GameObject* lastSender = nullptr;
};

class SliderTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        RegisterUiComponents();
        ComponentRegistry::Instance()
            .Register<ChangeCounter>("LayoutTestChangeCounter")
            .Method("Changed", &ChangeCounter::Changed);
    }
    // Input is reached through static calls, so a press left over from one test would otherwise
    // carry into the next.
    void SetUp() override { Input::Reset(); }

    // A bar 200 wide whose foreground grows from its left end at x = -100.
    Slider* MakeSlider(SpriteType type) {
        // With the left pivot at x = -100 and a width of 200, a value v ends at x = -100 + 200 *
        // v, which is where the expected positions below come from.
        GameObject* root = driver.scene().CreateObject("Timer");
        auto* slider = root->AddComponent<Slider>();
        auto* fg = GameObject::Create("Foreground", root->transform())->AddComponent<Sprite>();
        fg->type = type;
        fg->pivot = Pivot::Left;
        fg->SetDimensions(200, 20);
        fg->transform()->localPosition = {-100, 0, 0};
        slider->foreground = fg;
        return slider;
    }

    FrameDriver driver{0.25f};
};

}  // namespace

TEST_F(SliderTest, ValueIsClampedAndTheForegroundFollowsIt) {
    Slider* slider = MakeSlider(SpriteType::Filled);
    std::vector<float> seen;
    slider->onValueChanged.push_back([&](float v) { seen.push_back(v); });
    driver.Frame();

    struct Case {
        float set;
        float value;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Each case differs in its clamped value from the one before it, so each raises exactly one
    // event. NaN counts as 0, and the infinities clamp to the nearer end.
    const Case cases[] = {{0.25f, 0.25f},     {-0.5f, 0}, {1.5f, 1}, {0.5f, 0.5f},
                          {std::nanf(""), 0}, {inf, 1},   {-inf, 0}};
    for (const auto& c : cases) {
        slider->SetValue(c.set);
        EXPECT_EQ(slider->value(), c.value) << c.set;
        EXPECT_EQ(slider->foreground->fillAmount(), c.value) << c.set;
    }
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0, 1, 0.5f, 0, 1, 0}));
    // The loop ended at 0 through -inf, so setting 0 again is no change. The silent setter then
    // moves the foreground to 0.75 but leaves the event count at seven.
    slider->SetValue(0);
    slider->SetValueWithoutNotify(0.75f);
    EXPECT_EQ(seen.size(), 7u) << "no event without a change, nor when asked for none";
    EXPECT_EQ(slider->foreground->fillAmount(), 0.75f);

    // A plain sprite is cut to the value's share of its width; a thumb rides at the value.
    Slider* bar = MakeSlider(SpriteType::Simple);
    GameObject* thumb = GameObject::Create("Thumb", bar->transform());
    // A depth other than 0 shows that riding along the bar changes x alone and leaves the thumb's
    // z as it was.
    thumb->transform()->localPosition.z = -1;
    bar->thumb = thumb;
    driver.Frame();
    EXPECT_EQ(bar->foreground->width(), 0) << "value 0 when it starts";
    bar->SetValue(0.25f);
    EXPECT_EQ(bar->foreground->width(), 50);
    // A quarter of the way along the bar: -100 + 0.25 * 200 = -50.
    EXPECT_FLOAT_EQ(thumb->transform()->position().x, -50);
    EXPECT_FLOAT_EQ(thumb->transform()->position().y, 0);
    EXPECT_FLOAT_EQ(thumb->transform()->position().z, -1);
    // The sprite is only 50 wide at this point. The new width has to be taken from the full 200,
    // since scaling the current width would leave it at 50.
    bar->SetValue(1);
    EXPECT_EQ(bar->foreground->width(), 200) << "the full size is remembered";
    EXPECT_FLOAT_EQ(thumb->transform()->position().x, 100);

    bar->direction = SliderDirection::Vertical;
    bar->foreground->pivot = Pivot::Bottom;
    // The vertical direction cuts the height instead: half of the full 20 is 10.
    bar->SetValue(0.5f);
    EXPECT_EQ(bar->foreground->height(), 10);
}

TEST_F(SliderTest, DragsMoveTheValueWithTheFingerAndTemplatesBindChanges) {
    std::string error;
    auto tpl = Resources::Parse(R"({
      "name": "Raise",
      "components": [{"type": "Slider", "value": 0.5, "foreground": "0",
                      "onChange": [{"ref": "", "component": "LayoutTestChangeCounter",
                                    "method": "Changed"}]},
                     {"type": "TouchArea", "size": [200, 40]},
                     {"type": "LayoutTestChangeCounter"}],
      "children": [{"name": "Fill", "position": [-100, 0, 0],
                    "components": [{"type": "Sprite", "pivot": 3, "width": 200,
                                    "height": 20}]}]
    })",
                                "raise.json", &error);
    ASSERT_TRUE(tpl) << error;
    GameObject* root = Instantiate(*tpl, nullptr);
    // The first frame brings the foreground in line with the template's value: 0.5 of 200 is 100.
    driver.Frame();
    auto* slider = root->GetComponent<Slider>();
    auto* counter = root->GetComponent<ChangeCounter>();
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    EXPECT_EQ(slider->foreground->width(), 100);
    EXPECT_EQ(counter->count, 0) << "the template's value is no change";

    // The entry points: the value follows the drag, past the end and back exactly.
    slider->OnDragStart();
    // OnDrag takes a movement, not a position: 50 units of a 200 wide bar add 0.25 to the starting
    // 0.5.
    slider->OnDrag({50, 0});
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    slider->OnDrag({1000, 0});
    EXPECT_FLOAT_EQ(slider->value(), 1);
    // The drag keeps its unclamped total: 50 + 1000 - 1000 = 50, which is 0.75 again. Adding the
    // movement to the clamped value 1 would end at 0.
    slider->OnDrag({-1000, 0});
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    slider->OnDragEnd();
    // One event for each changed value, 0.75, 1 and 0.75; ending the drag adds none.
    EXPECT_EQ(counter->count, 3);
    EXPECT_EQ(counter->lastSender, root);

    // Through the touch routing: a press puts the value under the finger, a drag moves it.
    Input::Press({-50, 5});
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    Input::Move({0, 5});
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    Input::Move({400, 0});
    EXPECT_FLOAT_EQ(slider->value(), 1) << "dragged outside 0 to 1, it stays in range";
    Input::Release({400, 0});
    EXPECT_FLOAT_EQ(slider->value(), 1);
}
