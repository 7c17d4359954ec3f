/*
 * Checks how a tween turns frame time into a value, using TweenPosition on an object that moves
 * along x. Fixture::Tween starts the tween and sets its delay and style before the first frame,
 * Run steps the scene and collects x after each frame, and ExpectValues compares that series with
 * one worked out by hand. Over 0.4 s from 0 to 10, a frame of 0.1 s is worth 2.5 units, which is
 * the step seen in many of the series.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/Time.h"
#include "platform/ui/tween/TweenPosition.h"
#include "tests/platform/ui/tween/TweenTestSupport.h"
#include "tests/support/FrameDriver.h"

using namespace platform;
using namespace platform::ui;
using testing_support::FrameDriver;
using tween_test::kTolerance;

namespace {

// An object on a scene of 0.1 s frames, with a position tween from x = 0 to x = 10.
struct Fixture {
    FrameDriver driver{0.1f};
    GameObject* object = driver.scene().CreateObject("card");
    int finished = 0;

    TweenPosition* Tween(float duration, float delay = 0, TweenStyle style = TweenStyle::Once) {
        // Begin takes the object's present position as from, so a test that wants another start
        // must place the object first.
        auto* tween = TweenPosition::Begin(object, duration, {10, 0, 0});
        tween->delay = delay;
        tween->style = style;
        tween->AddOnFinished([this] { ++finished; });
        return tween;
    }
    float x() const { return object->transform()->localPosition.x; }
    // x after each of the next frames.
    std::vector<float> Run(int frames) {
        std::vector<float> xs;
        for (int i = 0; i < frames; ++i) {
            driver.Frame();
            xs.push_back(x());
        }
        return xs;
    }
};

void ExpectValues(const std::vector<float>& actual, const std::vector<float>& expected) {
    // An ASSERT here leaves only this helper, not the calling test; it keeps the loop from
    // indexing past the shorter series.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], kTolerance) << "frame " << i + 1;
}

}  // namespace

TEST(Tweener, StartsFromTheCurrentValueAfterItsDelayAndFinishesOnce) {
    Fixture f;
    f.object->transform()->localPosition = {-10, 5, 1};
    auto* tween = f.Tween(0.4f, 0.2f);
    EXPECT_EQ(tween->from.x, -10);
    // The delay leaves the value alone, then 0.4 s of motion: 5 units a frame.
    ExpectValues(f.Run(6), {-10, -10, -5, 0, 5, 10});
    EXPECT_EQ(f.finished, 1);
    EXPECT_FALSE(tween->IsPlaying());
    EXPECT_EQ(f.object->transform()->localPosition.y, 0);  // from (-10,5,1) to (10,0,0)
    ExpectValues(f.Run(3), {10, 10, 10});
    EXPECT_EQ(f.finished, 1);
}

TEST(Tweener, StylesOnceLoopAndPingPong) {
    struct Case {
        TweenStyle style;
        std::vector<float> xs;
        int finished;
    };
    // All three agree until frame 4, when the factor reaches 1: Once holds 10 and finishes, Loop
    // wraps to 0 without showing 10, and PingPong turns back from 10. The two endless styles
    // report no finish.
    const Case cases[] = {
        {TweenStyle::Once, {2.5f, 5, 7.5f, 10, 10, 10, 10, 10, 10}, 1},
        {TweenStyle::Loop, {2.5f, 5, 7.5f, 0, 2.5f, 5, 7.5f, 0, 2.5f}, 0},
        {TweenStyle::PingPong, {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0, 2.5f}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        Fixture f;
        auto* tween = f.Tween(0.4f, 0, c.style);
        ExpectValues(f.Run(9), c.xs);
        EXPECT_EQ(f.finished, c.finished);
        EXPECT_EQ(tween->IsPlaying(), c.style != TweenStyle::Once);
    }
}

TEST(Tweener, TimeLeftByDelaysAndLongFramesIsKept) {
    Fixture d;
    d.Tween(0.4f, 0.15f);
    d.Run(2);  // 0.05 s of motion after the delay
    // 0.05 / 0.4 of the 10 units; dropping the rest of the delay frame would leave x at 0.
    EXPECT_NEAR(d.x(), 1.25f, kTolerance);

    Fixture f;
    f.Tween(0.4f, 0, TweenStyle::PingPong);
    f.driver.Frame(0.3f);  // 0.75
    f.driver.Frame(0.3f);  // 1.5 of the way: back at 0.5
    EXPECT_NEAR(f.x(), 5, kTolerance);
    f.driver.Frame(0.3f);  // 2.25: forward again at 0.25
    EXPECT_NEAR(f.x(), 2.5f, kTolerance);

    Fixture g;
    g.Tween(0.2f, 0, TweenStyle::Loop);
    g.driver.Frame(0.25f);  // a cycle and a quarter
    EXPECT_NEAR(g.x(), 2.5f, kTolerance);
}

TEST(Tweener, PlayReverseRunsBackAndWaitsTheDelayAgain) {
    Fixture f;
    auto* tween = f.Tween(0.4f, 0.2f);
    f.Run(6);
    ASSERT_EQ(f.finished, 1);
    tween->PlayReverse();
    EXPECT_FALSE(tween->IsForward());
    // The delay of 0.2 s holds 10 for two frames before the value falls, and arriving at from
    // counts as a second finish.
    ExpectValues(f.Run(6), {10, 10, 7.5f, 5, 2.5f, 0});
    EXPECT_EQ(f.finished, 2);
    // ResetToBeginning in reverse puts the tween at `to`.
    tween->ResetToBeginning();
    EXPECT_NEAR(f.x(), 10, kTolerance);
}

TEST(Tweener, TurningRoundWhileRunningWaitsNoDelay) {
    Fixture f;
    auto* tween = f.Tween(0.4f, 0.1f);
    ExpectValues(f.Run(3), {0, 2.5f, 5});
    // In mid-run the direction changes at once: the next frame already goes from 5 to 2.5, with no
    // delay frame between.
    tween->PlayReverse();
    ExpectValues(f.Run(2), {2.5f, 0});
    EXPECT_EQ(f.finished, 1);
    tween->Play(true);  // stood finished at 0: waits its delay, then runs forward
    ExpectValues(f.Run(3), {0, 2.5f, 5});
}

TEST(Tweener, ResetToBeginningAppliesFromAtOnceAndRestartsTheDelay) {
    Fixture f;
    auto* tween = f.Tween(0.4f, 0.1f);
    f.Run(3);
    ASSERT_NEAR(f.x(), 5, kTolerance);
    tween->from = {4, 0, 0};
    tween->ResetToBeginning();
    EXPECT_NEAR(f.x(), 4, kTolerance);
    EXPECT_EQ(tween->factor(), 0);
    // One frame of delay at 4, then 6 units over four frames, 1.5 each.
    ExpectValues(f.Run(3), {4, 5.5f, 7});
    EXPECT_TRUE(tween->IsPlaying());
}

TEST(Tweener, StoppingHoldsTheValueWithoutFinishing) {
    // Stop and clearing the enabled flag must behave alike: the value holds, no finish is
    // reported, and PlayForward goes on from 5 rather than from the start.
    for (const bool byEnabledFlag : {false, true}) {
        SCOPED_TRACE(byEnabledFlag);
        Fixture f;
        auto* tween = f.Tween(0.4f);
        f.Run(2);
        if (byEnabledFlag)
            tween->SetEnabled(false);
        else
            tween->Stop();
        ExpectValues(f.Run(5), {5, 5, 5, 5, 5});
        EXPECT_EQ(f.finished, 0);
        EXPECT_FALSE(tween->IsPlaying());
        tween->PlayForward();  // on from where it stands
        ExpectValues(f.Run(2), {7.5f, 10});
        EXPECT_EQ(f.finished, 1);
    }
}

TEST(Tweener, TimeScaleZeroFreezesUnlessTheTweenIgnoresIt) {
    Fixture f;
    auto* scaled = f.Tween(0.4f);
    GameObject* other = f.driver.scene().CreateObject("other");
    auto* unscaled = TweenPosition::Begin(other, 0.4f, {10, 0, 0});
    unscaled->ignoreTimeScale = true;
    f.Run(1);
    Time::SetTimeScale(0);
    // With the first frame this makes five frames of unscaled time, more than the four the other
    // tween needs, while the scaled one gains nothing.
    f.Run(4);
    EXPECT_NEAR(f.x(), 2.5f, kTolerance);
    EXPECT_EQ(f.finished, 0);
    EXPECT_NEAR(other->transform()->localPosition.x, 10, kTolerance);
    EXPECT_FALSE(unscaled->IsPlaying());
    Time::SetTimeScale(1);
    ExpectValues(f.Run(3), {5, 7.5f, 10});
    EXPECT_EQ(f.finished, 1);
    EXPECT_FALSE(scaled->IsPlaying());
}

TEST(Tweener, TweenOfAnInactiveObjectStandsStill) {
    Fixture f;
    GameObject* child = f.driver.scene().CreateObject("child", f.object->transform());
    TweenPosition::Begin(child, 0.4f, {10, 0, 0});
    f.Run(1);
    f.object->SetActive(false);  // the parent: child inactive in the hierarchy
    f.Run(5);
    EXPECT_NEAR(child->transform()->localPosition.x, 2.5f, kTolerance);
    f.object->SetActive(true);
    // Five frames passed while the parent was inactive, but none is made up: this one adds the
    // usual 2.5.
    f.Run(1);
    EXPECT_NEAR(child->transform()->localPosition.x, 5, kTolerance);
}

TEST(Tweener, FinishesOnTheFrameItsTimeIsUp) {
    // Float frame times add up to a hair under the time: three frames of 0.1 s fall short
    // of 0.3 s. The tween still finishes on the third frame, not the fourth.
    struct Case {
        float frame, delay, duration;
        int frames;
    };
    // The frame count is (delay + duration) / frame, such as (0.1 + 0.2) * 60 = 18. The last case
    // has no duration and finishes on the first frame.
    const Case cases[] = {{1.0f / 60, 0, 0.2f, 12},     {1.0f / 60, 0.1f, 0.2f, 18},
                          {1.0f / 60, 0.5f, 2.0f, 150}, {0.1f, 0, 0.3f, 3},
                          {0.1f, 0.3f, 0.3f, 6},        {0.1f, 0, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame << " " << c.delay << " " << c.duration);
        FrameDriver driver(c.frame);
        GameObject* object = driver.scene().CreateObject("card");
        auto* tween = TweenPosition::Begin(object, c.duration, {10, 0, 0});
        tween->delay = c.delay;
        int finishedAt = 0;
        tween->AddOnFinished([&] { finishedAt = Time::frameCount(); });
        // Two frames beyond the expected one, so that a slightly late finish shows its own frame
        // number instead of 0.
        driver.Frames(c.frames + 2);
        EXPECT_EQ(finishedAt, c.frames);
    }
}

namespace {
// Plays a stopped tween from its own Update, which runs before the tween's in the frame.
class Starter : public Component {
  public:
    Ref<Tweener> tween;
    bool go = false;

  protected:
    void Update() override {
        if (go && tween) tween->PlayForward();
        go = false;
    }
};
}  // namespace

TEST(Tweener, PlayedDuringAFrameMovesFromTheNextOne) {
    Fixture f;
    // The test needs this Update to come before the tween's. The other way round, the expected
    // values would be the same even if a replayed tween moved at once.
    auto* starter = f.driver.scene().CreateObject("starter")->AddComponent<Starter>();
    auto* tween = f.Tween(0.4f);
    starter->tween = tween;
    f.Run(1);
    tween->Stop();
    starter->go = true;  // replayed in the next frame, before the tween's own update
    ExpectValues(f.Run(3), {2.5f, 5, 7.5f});
}

TEST(Tweener, EasingMethodsAndCurveShapeTheProgress) {
    struct Case {
        TweenMethod method;
        float factor, value;
    };
    // The eased values follow a sine: 10 * (1 - cos 45°) = 2.9289, 10 * sin 45° = 7.0711, and for
    // EaseInOut at 0.25, 10 * (1 - cos 45°) / 2 = 1.4645.
    const Case cases[] = {
        {TweenMethod::Linear, 0.25f, 2.5f},          {TweenMethod::EaseIn, 0.5f, 2.9289322f},
        {TweenMethod::EaseOut, 0.5f, 7.0710678f},    {TweenMethod::EaseInOut, 0.5f, 5},
        {TweenMethod::EaseInOut, 0.25f, 1.4644661f}, {TweenMethod::EaseIn, 1, 10},
    };
    for (const auto& c : cases) {
        Fixture f;
        auto* tween = f.Tween(1);
        tween->method = c.method;
        // SetFactor writes the value at once; no frame is run here.
        tween->SetFactor(c.factor);
        EXPECT_NEAR(f.x(), c.value, kTolerance) << static_cast<int>(c.method) << " " << c.factor;
    }
    // A curve up and back down: the tween rises to `to` halfway and returns to `from`.
    Fixture f;
    auto* tween = f.Tween(0.4f);
    tween->animationCurve =
        AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}}, AnimationCurve::Interpolation::Linear);
    // Factors 0.25, 0.5, 0.75 and 1 read 0.5, 1, 0.5 and 0 off the curve. The finish goes by time,
    // so it comes although x is back at 0.
    ExpectValues(f.Run(4), {5, 10, 5, 0});
    EXPECT_EQ(f.finished, 1);
}
