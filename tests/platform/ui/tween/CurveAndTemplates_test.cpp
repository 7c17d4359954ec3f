/*
 * Tests the easing curves and the loading of tweens from JSON templates. The curve tests evaluate
 * hand-made keys and read others from JSON, including malformed ones. The template tests register
 * the components, parse and instantiate a small tree, then step a FrameDriver to see that the
 * loaded fields really drive the motion. A last test checks that wrong field values make the parse
 * fail.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Log.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/tween/AnimationCurve.h"
#include "platform/ui/tween/TweenAlpha.h"
#include "platform/ui/tween/TweenPosition.h"
#include "platform/ui/tween/TweenRotation.h"
#include "platform/ui/tween/TweenScale.h"
#include "tests/platform/ui/tween/TweenTestSupport.h"
#include "tests/support/FrameDriver.h"

using namespace platform;
using namespace platform::ui;
using testing_support::FrameDriver;
using tween_test::kTolerance;

using Interp = AnimationCurve::Interpolation;

// Between two keys the time is first scaled to 0..1, then mixed linearly or by a cubic. Before the
// first key and after the last one the end value holds, so linear gives 0 at t = -1 and 0.5 at t =
// 2.
TEST(AnimationCurve, EvaluatesLinearAndSmoothSegmentsAndHoldsItsEnds) {
    const AnimationCurve linear({{0, 0}, {0.5f, 1}, {1, 0.5f}}, Interp::Linear);
    // With flat tangents the cubic is 3t^2 - 2t^3: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
    const AnimationCurve smooth({{0, 0}, {1, 1}}, Interp::Smooth);
    // Tangents of 1 at both ends make the cubic a straight line.
    const AnimationCurve sloped({{0, 0, 0, 1}, {1, 1, 1, 0}}, Interp::Smooth);
    // Shows that time and value are both scaled: t = 2.5 is a quarter of the way from 2 to 4, so
    // the value is 10 + 20 * 0.15625 = 13.125.
    const AnimationCurve stretched({{2, 10}, {4, 30}}, Interp::Smooth);
    struct Case {
        const AnimationCurve* curve;
        float t, value;
    };
    const Case cases[] = {
        {&linear, -1, 0},        {&linear, 0.25f, 0.5f},      {&linear, 0.5f, 1},
        {&linear, 0.75f, 0.75f}, {&linear, 2, 0.5f},          {&smooth, 0.25f, 0.15625f},
        {&smooth, 0.5f, 0.5f},   {&smooth, 0.75f, 0.84375f},  {&smooth, 1, 1},
        {&sloped, 0.25f, 0.25f}, {&sloped, 0.8f, 0.8f},       {&stretched, 3, 20},
        {&stretched, 1, 10},     {&stretched, 2.5f, 13.125f},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.t), c.value, kTolerance) << c.t;
}

TEST(AnimationCurve, KeysAreKeptInTimeOrderAndAnEmptyCurveIsIdentity) {
    AnimationCurve curve;
    EXPECT_EQ(curve.Evaluate(0.3f), 0.3f);
    // The keys are added as 1, 0, 0.5 on purpose, so the checks below hold only if AddKey sorts
    // them by time.
    curve.AddKey({1, 100});
    EXPECT_EQ(curve.Evaluate(0.3f), 100);  // one key: constant
    curve.AddKey({0, 0});
    curve.AddKey({0.5f, 20});
    ASSERT_EQ(curve.keys().size(), 3u);
    EXPECT_EQ(curve.keys()[1].time, 0.5f);
    // Halfway between the keys 20 and 100, so 60.
    EXPECT_NEAR(curve.Evaluate(0.75f), 60, kTolerance);
    // Two keys at one time: a jump, the later key's value from there on.
    AnimationCurve step({{0, 0}, {0.5f, 0}, {0.5f, 1}, {1, 1}}, Interp::Linear);
    EXPECT_NEAR(step.Evaluate(0.5f), 1, kTolerance);
    EXPECT_NEAR(step.Evaluate(0.49f), 0, kTolerance);
    // The helpers take start time, start value, end time, end value. EaseInOut gives the
    // flat-tangent cubic, and Linear over 0..2 has covered a quarter of its way at 0.5.
    EXPECT_NEAR(AnimationCurve::EaseInOut(0, 0, 1, 1).Evaluate(0.25f), 0.15625f, kTolerance);
    EXPECT_NEAR(AnimationCurve::Linear(0, 0, 2, 1).Evaluate(0.5f), 0.25f, kTolerance);
}

TEST(AnimationCurve, ReadsFromTemplateValues) {
    TemplateContext ctx;
    std::string error;
    AnimationCurve curve;
    // A key is [time, value] or [time, value, inTangent, outTangent]. These come in reverse order,
    // so the sorted first key is the one with the outgoing tangent 2.
    ASSERT_TRUE(
        ReadField(nlohmann::json::parse(R"({"keys": [[1, 1], [0, 0, 0, 2]], "smooth": true})"),
                  curve, ctx, error))
        << error;
    EXPECT_EQ(curve.interpolation(), Interp::Smooth);
    ASSERT_EQ(curve.keys().size(), 2u);
    EXPECT_EQ(curve.keys()[0].outTangent, 2);
    // Reading into a curve that is already filled replaces it whole: the old keys go, and without
    // "smooth" the interpolation falls back to linear.
    ASSERT_TRUE(ReadField(nlohmann::json::parse(R"({"keys": []})"), curve, ctx, error));
    EXPECT_TRUE(curve.empty());
    EXPECT_EQ(curve.interpolation(), Interp::Linear);

    // In order: no object around the keys, a key without a value, a value that is no number, three
    // numbers where two or four are needed, "smooth" not a boolean, an unknown field, a number too
    // large for a float, and no "keys" at all.
    const char* bad[] = {
        R"([[0, 0], [1, 1]])",       R"({"keys": [[0]]})",           R"({"keys": [[0, "a"]]})",
        R"({"keys": [[0, 1, 2]]})",  R"({"keys": [], "smooth": 1})", R"({"keys": [], "wrap": 0})",
        R"({"keys": [[0, 1e300]]})", R"({"smooth": true})",
    };
    for (const char* text : bad) {
        // Emptied for each text, so a message left from an earlier one cannot pass for this one's.
        error.clear();
        EXPECT_FALSE(ReadField(nlohmann::json::parse(text), curve, ctx, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

namespace {

class TweenTemplates : public ::testing::Test {
  protected:
    // Component types are looked up by name while a template is parsed, so both registrations have
    // to run before the first test.
    static void SetUpTestSuite() {
        RegisterUiComponents();
        tween_test::RegisterListener();
    }
    FrameDriver driver{0.1f};
};

// A card that flies after a delay, eased by a curve, and reports to a listener; a board
// whose alpha tween fades its panel, and a turning and pulsing badge.
const char* kTemplate = R"({
  "name": "Root",
  "components": [{"type": "TweenTestListener"}],
  "children": [
    {"name": "Card", "position": [0, 0, 0],
     "components": [{"type": "TweenPosition", "from": [0, 0, 0], "to": [10, 0, 0],
                     "duration": 0.4, "delay": 0.1, "style": 0, "method": 0,
                     "animationCurve": {"keys": [[0, 0], [1, 2]]},
                     "ignoreTimeScale": false, "removeOnFinished": 1,
                     "onFinished": [{"ref": "", "component": "TweenTestListener",
                                     "method": "Finished"}]}]},
    {"name": "Board",
     "components": [{"type": "Panel"},
                    {"type": "TweenAlpha", "from": 1, "to": 0, "duration": 0.2,
                     "target": {"ref": "1"}}]},
    {"name": "Badge",
     "components": [{"type": "TweenRotation", "to": [0, 0, 90], "duration": 0.2,
                     "style": 1},
                    {"type": "TweenScale", "from": [1, 1, 1], "to": [2, 2, 2],
                     "duration": 0.2, "style": 2, "method": 3}]}
  ]
})";

}  // namespace

TEST_F(TweenTemplates, RegisteredTweensCarryTheirFieldsAndBindings) {
    for (const char* name : {"TweenAlpha", "TweenPosition", "TweenScale", "TweenRotation"})
        EXPECT_TRUE(ComponentRegistry::Instance().Contains(name)) << name;
    std::string error;
    auto tpl = Resources::Parse(kTemplate, "tweens.json", &error);
    ASSERT_TRUE(tpl) << error;
    GameObject* root = Instantiate(*tpl, nullptr);
    ASSERT_NE(root, nullptr);
    // The paths are child indexes: "0" is the card, "1" the board and "2" the badge.
    GameObject* card = testing_support::At(root, "0");
    GameObject* badge = testing_support::At(root, "2");
    auto* flight = card->GetComponent<TweenPosition>();
    ASSERT_NE(flight, nullptr);
    // The template gives enum fields as numbers; these checks pin which enumerator each of them
    // loads as.
    EXPECT_EQ(flight->removeOnFinished, TweenRemoval::AfterCallbacks);
    EXPECT_EQ(flight->onFinished.size(), 1u);
    EXPECT_EQ(badge->GetComponent<TweenRotation>()->style, TweenStyle::Loop);
    EXPECT_EQ(badge->GetComponent<TweenScale>()->method, TweenMethod::EaseInOut);

    // The first frame is used up by the 0.1 s delay, then 0.4 s take four frames. After one of
    // them progress is 0.25, the curve makes it 0.5, and x is 5. Curve values above 1 are not
    // clamped, so the card ends at 20, beyond its "to" of 10.
    const float xs[] = {0, 5, 10, 15, 20};  // the curve doubles the way
    for (size_t i = 0; i < std::size(xs); ++i) {
        driver.Frame();
        EXPECT_NEAR(card->transform()->localPosition.x, xs[i], kTolerance) << i;
    }
    auto* listener = root->GetComponent<tween_test::Listener>();
    EXPECT_EQ(listener->finished, 1);
    // The sender is the object that carries the tween, not the root that carries the listener.
    EXPECT_EQ(listener->lastSender, card);
    EXPECT_EQ(card->GetComponent<TweenPosition>(), nullptr);

    auto* panel = testing_support::At(root, "1")->GetComponent<Panel>();
    // The fade took two frames and has stayed at its end for the other three.
    EXPECT_NEAR(panel->alpha, 0, kTolerance);
    EXPECT_NEAR(badge->transform()->localEulerAngles.z, 45, kTolerance);  // 2.5 cycles
    // After 0.5 s the ping-pong has gone up and back and is halfway up again, where easing in and
    // out gives one half as well: 1.5.
    EXPECT_NEAR(badge->transform()->localScale.x, 1.5f, kTolerance);
}

TEST_F(TweenTemplates, WrongFieldValuesFailTheLoad) {
    const char* bad[] = {
        R"({"components": [{"type": "TweenPosition", "to": 5}]})",
        R"({"components": [{"type": "TweenAlpha", "from": [1, 1]}]})",
        R"({"components": [{"type": "TweenScale", "animationCurve": [[0, 0]]}]})",
        R"({"components": [{"type": "TweenRotation", "onFinished": [{"ref": "3"}]}]})",
        R"({"components": [{"type": "TweenAlpha", "target": {"ref": ""}}]})",
    };
    // The failures are expected, so their log output is swallowed. SetSink hands back the previous
    // sink, which has to be put back at the end or later tests would log nothing.
    auto old = log::SetSink([](LogLevel, std::string_view) {});
    for (const char* text : bad) {
        std::string error;
        // EXPECT rather than ASSERT, because leaving the test here would skip the restoring of the
        // log sink.
        EXPECT_FALSE(Resources::Parse(text, "bad.json", &error)) << text;
    }
    log::SetSink(std::move(old));
}
