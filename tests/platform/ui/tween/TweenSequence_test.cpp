/*
 * Runs chains of timed steps on one object of a live scene and checks both the values they write
 * and the frames their callbacks ran in. Each test builds a Fixture, appends steps to a
 * TweenSequence and then advances the driver to make time pass. Callbacks made by Mark write
 * name@frame into the journal. The frame count begins again with each Fixture, so the expected
 * numbers are frames since the start of the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Log.h"
#include "platform/scene/Time.h"
#include "platform/ui/tween/TweenSequence.h"
#include "platform/ui/tween/Tweener.h"
#include "tests/platform/ui/tween/TweenTestSupport.h"
#include "tests/support/FrameDriver.h"

using namespace platform;
using namespace platform::ui;
using testing_support::FrameDriver;
using tween_test::kTolerance;

namespace {

struct Fixture {
    std::vector<std::string> journal;
    // Must stay above symbol and t: members initialise in declaration order, and both come out of
    // this driver's scene.
    FrameDriver driver{0.1f};
    GameObject* symbol = driver.scene().CreateObject("symbol");
    Transform* t = symbol->transform();

    // Records the frame a callback ran in.
    TweenSequence::Callback Mark(std::string name) {
        // The frame number is read when the callback runs, not when it is made. The name is
        // copied, but this is captured as a pointer, so the Fixture must outlive any run of the
        // callback.
        return [this, name] { journal.push_back(name + "@" + std::to_string(Time::frameCount())); };
    }
};

}  // namespace

TEST(TweenSequence, WinningSymbolWobblesStepByStep) {
    Fixture f;
    auto* seq = TweenSequence::Create(f.symbol);
    seq->AppendTo("localScale", Vector3{1.05f, 1.05f, 1.05f}, 0.1f)
        .AppendTo("rotation", Vector3{0, 0, 12}, 0.1f)
        .AppendBy("rotation", Vector3{0, 0, -12}, 0.2f)
        .AppendTo("rotation", Vector3{0, 0, 12}, 0.2f)
        .AppendTo("rotation", Vector3{0, 0, -12}, 0.2f)
        .AppendTo("rotation", Vector3{0, 0, 0}, 0.1f)
        .AppendTo("localScale", Vector3{1, 1, 1}, 0.8f)
        .OnStepComplete(f.Mark("frame hidden"))
        .OnComplete(f.Mark("complete"));
    EXPECT_NEAR(seq->Duration(), 1.7f, kTolerance);
    struct Expect {
        float scale, angle;
    };
    // The relative step runs from the 12 degrees its step began at, down to 0.
    const Expect expected[] = {
        {1.05f, 0},  {1.05f, 12},   {1.05f, 6},   {1.05f, 0},    {1.05f, 6},   {1.05f, 12},
        {1.05f, 0},  {1.05f, -12},  {1.05f, 0},   {1.04375f, 0}, {1.0375f, 0}, {1.03125f, 0},
        {1.025f, 0}, {1.01875f, 0}, {1.0125f, 0}, {1.00625f, 0}, {1, 0}};
    // Only the step in progress writes: the scale holds 1.05 through frame 9, then loses 0.05 / 8
    // = 0.00625 a frame, so frame 10 shows 1.04375.
    for (size_t i = 0; i < std::size(expected); ++i) {
        f.driver.Frame();
        EXPECT_NEAR(f.t->localScale.x, expected[i].scale, kTolerance) << "frame " << i + 1;
        EXPECT_NEAR(f.t->localScale.z, expected[i].scale, kTolerance) << "frame " << i + 1;
        EXPECT_NEAR(f.t->localEulerAngles.z, expected[i].angle, kTolerance) << "frame " << i + 1;
    }
    EXPECT_EQ(f.journal, (std::vector<std::string>{"frame hidden@17", "complete@17"}));
    // A finished sequence takes its component off the object, so seq must not be used from here
    // on.
    EXPECT_EQ(f.symbol->GetComponent<TweenSequence>(), nullptr);
    f.driver.Frames(3);
    EXPECT_EQ(f.journal.size(), 2u);
}

TEST(TweenSequence, StepCallbacksRunWhenTheirStepsEnd) {
    // The win popup: grow, settle, hold, hold, shrink; callbacks after the 3rd and 4th.
    Fixture f;
    TweenSequence::Create(f.symbol)
        ->AppendTo("localScale", 1.05f, 0.2f)
        .AppendTo("localScale", 1.0f, 0.1f)
        .AppendTo("localScale", 1.0f, 0.2f)
        .OnStepComplete(f.Mark("amount in"))
        .AppendTo("localScale", 1.0f, 4.0f)
        .OnStepComplete(f.Mark("amount out"))
        .AppendTo("localScale", 0.0f, 0.2f)
        .OnComplete(f.Mark("gone"));
    f.driver.Frames(2);
    EXPECT_NEAR(f.t->localScale.y, 1.05f, kTolerance);
    f.driver.Frames(60);
    // The first three steps end at 0.5 s, the 4 s hold at 4.5 s and the shrink at 4.7 s: frames 5,
    // 45 and 47.
    EXPECT_EQ(f.journal, (std::vector<std::string>{"amount in@5", "amount out@45", "gone@47"}));
    EXPECT_EQ(f.t->localScale, (Vector3{0, 0, 0}));
}

TEST(TweenSequence, IntervalsCallbacksAndRelativeSteps) {
    Fixture f;
    f.t->localPosition = {100, 0, 0};
    TweenSequence::Create(f.symbol)
        ->AppendBy("localPosition", Vector3{10, 0, 0}, 0.2f)
        .AppendInterval(0.3f)  // three float frames of 0.1 s fall a hair short of it
        .AppendCallback(f.Mark("between"))
        .AppendBy("localPosition", Vector3{10, -4, 0}, 0.2f)
        .OnComplete(f.Mark("complete"));
    // Each relative step starts from where the object stands when its turn comes: 100 to 110, a
    // hold of three frames, then 110 to 120.
    const float xs[] = {105, 110, 110, 110, 110, 115, 120, 120};
    for (size_t i = 0; i < std::size(xs); ++i) {
        f.driver.Frame();
        EXPECT_NEAR(f.t->localPosition.x, xs[i], kTolerance) << "frame " << i + 1;
    }
    EXPECT_NEAR(f.t->localPosition.y, -4, kTolerance);
    EXPECT_EQ(f.journal, (std::vector<std::string>{"between@5", "complete@7"}));
}

TEST(TweenSequence, ALongFrameCarriesIntoTheNextSteps) {
    Fixture f;
    TweenSequence::Create(f.symbol)
        ->AppendTo("localPosition", Vector3{10, 0, 0}, 0.1f)
        .OnStepComplete(f.Mark("a"))
        .AppendTo("localPosition", Vector3{20, 0, 0}, 0.1f)
        .OnStepComplete(f.Mark("b"))
        .AppendTo("localPosition", Vector3{40, 0, 0}, 0.2f);
    // The first two steps use 0.2 s of the frame, and the remaining 0.1 s takes the third halfway
    // from 20 to 40.
    f.driver.Frame(0.3f);
    EXPECT_NEAR(f.t->localPosition.x, 30, kTolerance);
    EXPECT_EQ(f.journal, (std::vector<std::string>{"a@1", "b@1"}));
}

TEST(TweenSequence, FadesTheRectOnItsObject) {
    Fixture f;
    auto* rect = f.symbol->AddComponent<tween_test::TestRect>();
    rect->alpha = 0.2f;
    // From 0.2 the first frame reaches 0.6 and the second 1, from which the relative step takes
    // 0.5 in the third.
    TweenSequence::Create(f.symbol)->AppendTo("alpha", 1.0f, 0.2f).AppendBy("alpha", -0.5f, 0.1f);
    f.driver.Frame();
    EXPECT_NEAR(rect->alpha, 0.6f, kTolerance);
    f.driver.Frames(2);
    EXPECT_NEAR(rect->alpha, 0.5f, kTolerance);
}

TEST(TweenSequence, KillAndRemovalStopWithoutCallbacks) {
    Fixture f;
    auto* killed = TweenSequence::Create(f.symbol);
    killed->AppendTo("localScale", 2.0f, 0.2f)
        .OnStepComplete(f.Mark("step"))
        .OnComplete(f.Mark("complete"));
    f.driver.Frame();
    killed->Kill();
    GameObject* other = f.driver.scene().CreateObject("other");
    TweenSequence::Create(other)->AppendInterval(0.1f).OnComplete(f.Mark("removed"));
    EXPECT_EQ(RemoveTweens<TweenSequence>(other), 1);
    f.driver.Frames(5);
    EXPECT_TRUE(f.journal.empty());
    // Kill leaves the value where the one frame put it, halfway from 1 to 2.
    EXPECT_NEAR(f.t->localScale.x, 1.5f, kTolerance);
}

TEST(TweenSequence, CallbackThatDestroysTheObjectEndsTheSequence) {
    Fixture f;
    TweenSequence::Create(f.symbol)
        ->AppendInterval(0.1f)
        .AppendCallback([&] { Destroy(f.symbol); })
        .AppendCallback(f.Mark("after"))
        .OnComplete(f.Mark("complete"));
    // The destroy, the later callback and the completion would all fall in frame 1; the destroy
    // must cut off the other two.
    f.driver.Frames(3);
    EXPECT_TRUE(f.journal.empty());
    EXPECT_EQ(f.driver.scene().FindRoot("symbol"), nullptr);
}

TEST(TweenSequence, CallbackMayAppendMoreSteps) {
    Fixture f;
    auto* seq = TweenSequence::Create(f.symbol);
    // This callback ends what is the last step so far, so the sequence must look for further steps
    // after running it, before it counts itself complete. The new step then fills frame 2.
    seq->AppendTo("localPosition", Vector3{10, 0, 0}, 0.1f).OnStepComplete([&f, seq] {
        seq->AppendTo("localPosition", Vector3{20, 0, 0}, 0.1f).OnStepComplete(f.Mark("more"));
    });
    f.driver.Frames(3);
    EXPECT_NEAR(f.t->localPosition.x, 20, kTolerance);
    EXPECT_EQ(f.journal, (std::vector<std::string>{"more@2"}));
}

TEST(TweenSequence, TimeScaleZeroFreezesIt) {
    Fixture f;
    TweenSequence::Create(f.symbol)->AppendTo("localPosition", Vector3{10, 0, 0}, 0.2f);
    f.driver.Frame();
    Time::SetTimeScale(0);
    f.driver.Frames(5);
    EXPECT_NEAR(f.t->localPosition.x, 5, kTolerance);
    Time::SetTimeScale(1);
    f.driver.Frame();
    EXPECT_NEAR(f.t->localPosition.x, 10, kTolerance);
}

TEST(TweenSequence, UnknownPropertyIsLoggedAndKeepsItsTime) {
    Fixture f;
    std::vector<std::string> lines;
    auto old = log::SetSink([&](LogLevel, std::string_view m) { lines.emplace_back(m); });
    TweenSequence::Create(f.symbol)
        ->AppendTo("colour", 1.0f, 0.2f)
        .AppendTo("localPosition", Vector3{10, 0, 0}, 0.1f)
        .OnComplete(f.Mark("complete"));
    // The complaint comes while the chain is built, so the sink goes back before any frame runs.
    // It also has to go before the ASSERT, which can leave the test and destroy lines while the
    // sink still refers to it.
    log::SetSink(std::move(old));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"colour\""), std::string::npos);
    // The unknown step still takes its 0.2 s, so the move starts only in frame 3.
    f.driver.Frames(2);
    EXPECT_EQ(f.t->localPosition.x, 0);
    f.driver.Frame();
    EXPECT_EQ(f.journal, (std::vector<std::string>{"complete@3"}));
    EXPECT_EQ(TweenSequence::PropertyByName("localEulerAngles"),
              TweenSequence::Property::LocalEulerAngles);
}
