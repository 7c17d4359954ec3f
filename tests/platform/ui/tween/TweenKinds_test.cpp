/*
 * Tests what each kind of tween changes and where it starts. Begin reads the current position,
 * scale, rotation or alpha as the start, and the tests step frames of a known length to compare
 * halfway and end values. The alpha tests also cover which rect a fade works on, how two fades on
 * one object combine, and a fade that has no rect. The last test sets up a tween without Begin and
 * uses it twice.
 */
#include <gtest/gtest.h>

#include "platform/ui/Panel.h"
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
using tween_test::TestRect;

namespace {

struct Fixture {
    FrameDriver driver{0.1f};
    // Made from the driver's scene, so the driver has to be declared first.
    GameObject* board = driver.scene().CreateObject("board");
};

}  // namespace

TEST(TweenAlpha, FadesAPanelAndEverythingUnderIt) {
    Fixture f;
    auto* panel = f.board->AddComponent<Panel>();
    GameObject* child = f.driver.scene().CreateObject("label", f.board->transform());
    auto* label = child->AddComponent<TestRect>();
    label->alpha = 0.5f;
    auto* fade = TweenAlpha::Begin(f.board, 0.2f, 0);
    fade->removeOnFinished = TweenRemoval::AfterCallbacks;
    EXPECT_EQ(fade->Rect(), panel);
    EXPECT_EQ(fade->from, 1);
    f.driver.Frame();
    EXPECT_NEAR(panel->alpha, 0.5f, kTolerance);
    // A rect's final alpha is its own times that of the panel above it: 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(label->FinalAlpha(), 0.25f, kTolerance);
    f.driver.Frame();
    EXPECT_NEAR(label->FinalAlpha(), 0, kTolerance);
    EXPECT_EQ(label->alpha, 0.5f);  // only the panel's own alpha changed
    EXPECT_EQ(f.board->GetComponent<TweenAlpha>(), nullptr);
}

TEST(TweenAlpha, FadesAPlainRectFromItsCurrentAlpha) {
    Fixture f;
    auto* rect = f.board->AddComponent<TestRect>();
    rect->alpha = 0.4f;
    TweenAlpha::Begin(f.board, 0.2f, 1);
    f.driver.Frame();
    // Halfway from 0.4 to 1 is 0.7; a start from a fixed 0 or 1 would give another value.
    EXPECT_NEAR(rect->alpha, 0.7f, kTolerance);
    f.driver.Frame();
    EXPECT_NEAR(rect->alpha, 1, kTolerance);
}

TEST(TweenAlpha, TargetPicksOneOfTwoRectsOnTheObject) {
    // A board with a panel and a sprite: one fade for each, from different values.
    Fixture f;
    auto* panel = f.board->AddComponent<Panel>();
    auto* sprite = f.board->AddComponent<TestRect>();
    auto* spriteFade = TweenAlpha::Begin(f.board, 0.2f, 0);
    // Without a target the fade works on the panel here, so Begin read its start from there. Once
    // the target is changed, the start has to be set again from the sprite.
    spriteFade->target = sprite;
    spriteFade->from = sprite->alpha;
    auto* panelFade = TweenAlpha::Begin(f.board, 0.2f, 0);
    panelFade->from = 0;  // the board's sprite-less value: drops at once
    EXPECT_EQ(panelFade->Rect(), panel);
    f.driver.Frame();
    // The sprite is halfway while the panel is already at 0, which shows that each fade writes to
    // its own rect.
    EXPECT_NEAR(sprite->alpha, 0.5f, kTolerance);
    EXPECT_NEAR(panel->alpha, 0, kTolerance);
}

TEST(TweenAlpha, TheLaterOfTwoFadesDecidesTheEnd) {
    // Closing a board and opening it again while the close still runs.
    Fixture f;
    auto* rect = f.board->AddComponent<TestRect>();
    TweenAlpha::Begin(f.board, 0.2f, 0)->removeOnFinished = TweenRemoval::AfterCallbacks;
    f.driver.Frame();
    ASSERT_NEAR(rect->alpha, 0.5f, kTolerance);
    // Starts from the 0.5 the first fade has reached. On the next frame the first fade ends at 0,
    // but this one writes after it: halfway from 0.5 to 1 is 0.75.
    TweenAlpha::Begin(f.board, 0.2f, 1)->removeOnFinished = TweenRemoval::AfterCallbacks;
    f.driver.Frame();
    EXPECT_NEAR(rect->alpha, 0.75f, kTolerance);
    f.driver.Frames(3);
    EXPECT_NEAR(rect->alpha, 1, kTolerance);
    // Both fades removed themselves when they finished, so none is left to pull the alpha back.
    EXPECT_EQ(f.board->GetComponent<TweenAlpha>(), nullptr);
}

TEST(TweenAlpha, WithoutARectItFinishesAndChangesNothing) {
    Fixture f;
    auto* fade = TweenAlpha::Begin(f.board, 0.2f, 0);
    EXPECT_EQ(fade->Rect(), nullptr);
    int finished = 0;
    fade->AddOnFinished([&] { ++finished; });
    f.driver.Frames(3);
    // The finish still comes, so code waiting for the end of a fade is not stuck when there is
    // nothing to fade.
    EXPECT_EQ(finished, 1);
}

TEST(TweenKinds, BeginStartsFromTheCurrentValueOfEachKind) {
    Fixture f;
    Transform* t = f.board->transform();
    t->localPosition = {100, 50, 0};
    t->localScale = {0.5f, 0.5f, 1};
    t->localEulerAngles = {0, 0, 90};
    auto* move = TweenPosition::Begin(f.board, 0.2f, {0, 0, 0});
    auto* scale = TweenScale::Begin(f.board, 0.2f, {1, 1, 1});
    auto* turn = TweenRotation::Begin(f.board, 0.2f, {0, 0, 180});
    EXPECT_EQ(move->from, (Vector3{100, 50, 0}));
    EXPECT_EQ(scale->from, (Vector3{0.5f, 0.5f, 1}));
    EXPECT_EQ(turn->from, (Vector3{0, 0, 90}));
    // Half of the 0.2 s: the position is halved, the scale goes from 0.5 to 0.75, and the turn
    // stands midway between 90 and 180. Scale z starts and ends at 1 and must not drift.
    f.driver.Frame();
    EXPECT_NEAR(t->localPosition.x, 50, kTolerance);
    EXPECT_NEAR(t->localPosition.y, 25, kTolerance);
    EXPECT_NEAR(t->localScale.x, 0.75f, kTolerance);
    EXPECT_NEAR(t->localScale.z, 1, kTolerance);
    EXPECT_NEAR(t->localEulerAngles.z, 135, kTolerance);
    f.driver.Frame();
    // Compared exactly, because the last step has to land on the end value with no rounding left
    // over.
    EXPECT_EQ(t->localPosition, (Vector3{0, 0, 0}));
    EXPECT_EQ(t->localScale, (Vector3{1, 1, 1}));
    EXPECT_EQ(t->localEulerAngles, (Vector3{0, 0, 180}));
}

TEST(TweenKinds, BeginOnAMissingObjectGivesNothing) {
    Fixture f;
    GameObject* gone = f.driver.scene().CreateObject("gone");
    // No frame runs after this, so a destroyed object has to count as missing at once.
    Destroy(gone);
    EXPECT_EQ(TweenPosition::Begin(nullptr, 1, {}), nullptr);
    EXPECT_EQ(TweenScale::Begin(gone, 1, {}), nullptr);
    EXPECT_EQ(TweenAlpha::Begin(gone, 1, 0), nullptr);
}

TEST(TweenKinds, PulseReusesOneScaleTweenPingPong) {
    // A symbol pulsed between scale 1 and 1.1, 0.15 s each way, set up again by a second
    // pulse instead of stacking a second tween.
    FrameDriver driver(0.05f);
    GameObject* symbol = driver.scene().CreateObject("symbol");
    for (int pulse = 0; pulse < 2; ++pulse) {
        auto* tween = symbol->GetComponent<TweenScale>();
        // Only the first pass adds the component; the second one finds it and sets it up again.
        if (tween == nullptr) tween = symbol->AddComponent<TweenScale>();
        tween->from = {1, 1, 1};
        tween->to = {1.1f, 1.1f, 1.1f};
        tween->duration = 0.15f;
        tween->style = TweenStyle::PingPong;
        // A repeated pulse may catch the tween partway or on its way back, so it is put back to
        // the start and then told to run forward.
        tween->ResetToBeginning();
        tween->PlayForward();
    }
    int scaleTweens = 0;
    // Counts over the whole component list, since GetComponent would return a single tween even if
    // two had been stacked.
    for (const auto& c : symbol->AllComponents())
        if (dynamic_cast<TweenScale*>(c.get())) ++scaleTweens;
    EXPECT_EQ(scaleTweens, 1);
    // 0.15 s are three frames of 0.05 s, so each step is 0.1 / 3. The peak comes on the third
    // frame, the return to 1 on the sixth, and the seventh rises again.
    const float expected[] = {1.0333333f, 1.0666667f, 1.1f, 1.0666667f, 1.0333333f, 1, 1.0333333f};
    for (size_t i = 0; i < std::size(expected); ++i) {
        driver.Frame();
        EXPECT_NEAR(symbol->transform()->localScale.y, expected[i], kTolerance) << i;
    }
}
