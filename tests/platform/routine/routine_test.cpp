/*
 * Starts coroutine routines on a small scene and compares the strings they append to a journal
 * with the order expected. Each test builds a Fixture, starts routines through an owner component,
 * then steps the driver, whose default frame here is 0.1 s, so a wait of 0.3 falls due on the
 * third frame. The part of a routine before its first suspension runs inside StartRoutine, which
 * is why a journal may hold lines before any frame. Handles returned by StartRoutine serve to stop
 * a routine or ask whether it still runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Log.h"
#include "tests/support/FrameDriver.h"

using namespace platform;
using testing_support::FrameDriver;

namespace {

class Owner : public Component {};

// Declaration order matters: object is initialised from driver and owner from object. Both are
// plain pointers that the fixture doesn't delete.
struct Fixture {
    std::vector<std::string> journal;  // outlives the scene and its routines
    FrameDriver driver{0.1f};
    GameObject* object = driver.scene().CreateObject("owner");
    Owner* owner = object->AddComponent<Owner>();
};

// The name comes by value so that the coroutine keeps its own copy across the suspension. The
// journal is held by reference and must outlive the routine.
Routine Delay(double seconds, std::vector<std::string>& journal, std::string name) {
    journal.push_back(name + " start");
    co_await Wait(seconds);
    journal.push_back(name + " done");
}

}  // namespace

TEST(Routine, FirstPartRunsAtOnceAndWaitsCountScaledTime) {
    Fixture f;
    f.owner->StartRoutine(Delay(0.3, f.journal, "a"));
    EXPECT_EQ(f.journal, (std::vector<std::string>{"a start"}));
    f.driver.Frames(2);
    EXPECT_EQ(f.journal.size(), 1u);
    f.driver.Frame();  // 0.3 s after the start
    EXPECT_EQ(f.journal.back(), "a done");
}

TEST(Routine, TimeScaleZeroFreezesWaitsButNotFrames) {
    Fixture f;
    int frames = 0;
    // A coroutine lambda reaches its captures through the lambda object, not through a copy in the
    // coroutine frame. It therefore stays in a named local while the routine can still resume;
    // calling a temporary lambda here would leave the captures dangling after the first
    // suspension.
    auto counter = [&]() -> Routine {
        for (;;) {
            co_await NextFrame();
            ++frames;
        }
    };
    f.owner->StartRoutine(Delay(0.2, f.journal, "a"));
    f.owner->StartRoutine(counter());
    Time::SetTimeScale(0);
    f.driver.Frames(10);
    EXPECT_EQ(f.journal.size(), 1u);
    EXPECT_EQ(frames, 10);
    // The time scale is static, not part of the fixture, so it goes back to 1. The ten frozen
    // frames added nothing to the wait: it still needs two full frames for its 0.2 s.
    Time::SetTimeScale(1);
    f.driver.Frames(2);
    EXPECT_EQ(f.journal.back(), "a done");
}

TEST(Routine, ZeroWaitAndNextFrameResumeOnTheNextFrameNotTheSameOne) {
    Fixture f;
    f.owner->StartRoutine(Delay(0, f.journal, "zero"));
    EXPECT_EQ(f.journal.size(), 1u);
    f.driver.Frame();
    EXPECT_EQ(f.journal.back(), "zero done");
}

TEST(Routine, StoppedRoutineNeverResumesAndStoppingAgainIsHarmless) {
    Fixture f;
    RoutineHandle h = f.owner->StartRoutine(Delay(0.1, f.journal, "a"));
    EXPECT_TRUE(f.driver.scene().routines().IsRunning(h));
    f.owner->StopRoutine(h);
    f.owner->StopRoutine(h);
    f.driver.Frames(5);
    EXPECT_EQ(f.journal.size(), 1u);
    EXPECT_FALSE(f.driver.scene().routines().IsRunning(h));

    RoutineHandle done = f.owner->StartRoutine(Delay(0, f.journal, "b"));
    f.driver.Frame();
    f.owner->StopRoutine(done);  // finished already
    f.owner->StopRoutine(RoutineHandle{});
    EXPECT_EQ(f.journal.back(), "b done");
}

TEST(Routine, EndsWhenItsOwnerIsDestroyedOrItsObjectDeactivated) {
    Fixture f;
    GameObject* child = f.driver.scene().CreateObject("child", f.object->transform());
    auto* childOwner = child->AddComponent<Owner>();
    childOwner->StartRoutine(Delay(0.1, f.journal, "child"));
    f.owner->StartRoutine(Delay(0.1, f.journal, "parent"));
    f.object->SetActive(false);  // the parent's flag ends the child's routine too
    // Reactivating doesn't revive a routine that deactivation ended, so three frames later neither
    // 0.1 s wait has written its "done".
    f.object->SetActive(true);
    f.driver.Frames(3);
    EXPECT_EQ(f.journal, (std::vector<std::string>{"child start", "parent start"}));

    f.owner->StartRoutine(Delay(0.1, f.journal, "again"));
    // After the frames below, the object and its owner may no longer be dereferenced, so the
    // checks go through the journal and the scene.
    Destroy(f.object);
    f.driver.Frames(3);
    EXPECT_EQ(f.journal.back(), "again start");
    EXPECT_EQ(f.driver.scene().routines().Count(), 0);
}

TEST(Routine, InactiveOwnerStartsNothingAndLogsIt) {
    Fixture f;
    std::vector<std::string> lines;
    auto old = log::SetSink([&](LogLevel, std::string_view m) { lines.emplace_back(m); });
    f.object->SetActive(false);
    RoutineHandle h = f.owner->StartRoutine(Delay(0.1, f.journal, "a"));
    // The old sink returns before the assertions: ASSERT_EQ leaves the test on failure, and the
    // temporary sink refers to the local lines.
    log::SetSink(std::move(old));
    EXPECT_FALSE(h.IsValid());
    EXPECT_TRUE(f.journal.empty());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("inactive"), std::string::npos);
}

TEST(Routine, AwaitingAnotherRoutineRunsItAndResumesWhenItEnds) {
    Fixture f;
    auto outer = [&]() -> Routine {
        f.journal.push_back("outer start");
        co_await Delay(0.2, f.journal, "inner");
        f.journal.push_back("outer after inner");
        co_await Delay(0.1, f.journal, "second");
        f.journal.push_back("outer done");
    };
    RoutineHandle h = f.owner->StartRoutine(outer());
    EXPECT_EQ(f.journal, (std::vector<std::string>{"outer start", "inner start"}));
    // Two frames finish the inner wait of 0.2 s, and the outer routine goes on within that same
    // frame: it writes its own line and starts the second Delay, whose first line is then the last
    // in the journal. One more frame covers the remaining 0.1 s.
    f.driver.Frames(2);
    EXPECT_EQ(f.journal.back(), "second start");
    f.driver.Frame();
    EXPECT_EQ(f.journal.back(), "outer done");
    EXPECT_FALSE(f.driver.scene().routines().IsRunning(h));
}

TEST(Routine, StoppingTheOuterRoutineEndsTheNestedOne) {
    Fixture f;
    auto outer = [&]() -> Routine {
        co_await Delay(0.2, f.journal, "inner");
        f.journal.push_back("outer done");
    };
    RoutineHandle h = f.owner->StartRoutine(outer());
    f.owner->StopRoutine(h);
    f.driver.Frames(5);
    EXPECT_EQ(f.journal, (std::vector<std::string>{"inner start"}));
}

TEST(Routine, WaitUntilAndEndOfFrame) {
    Fixture f;
    bool ready = false;
    // Starts at a value no frame count takes, so a waiter that never got past EndOfFrame would
    // fail the comparison.
    int endOfFrameAt = -1;
    auto waiter = [&]() -> Routine {
        co_await WaitUntil([&] { return ready; });
        f.journal.push_back("ready");
        co_await EndOfFrame();
        endOfFrameAt = Time::frameCount();
    };
    f.owner->StartRoutine(waiter());
    f.driver.Frames(3);
    EXPECT_TRUE(f.journal.empty());
    ready = true;
    f.driver.Frame();
    EXPECT_EQ(f.journal, (std::vector<std::string>{"ready"}));
    EXPECT_EQ(endOfFrameAt, Time::frameCount()) << "EndOfFrame ends with the same frame";
}

TEST(Routine, RoutineMayStopItselfOrDestroyItsOwner) {
    Fixture f;
    RoutineHandle self;
    auto stopper = [&]() -> Routine {
        co_await NextFrame();
        // Reading self is valid here only because of the NextFrame before it: the first part runs
        // inside StartRoutine, before the returned handle has been assigned. Stopping takes effect
        // at the next suspension, not in the middle of the body, as "owner gone" after Destroy
        // shows too.
        f.owner->StopRoutine(self);
        co_await NextFrame();
        f.journal.push_back("after self stop");
    };
    self = f.owner->StartRoutine(stopper());
    auto destroyer = [&]() -> Routine {
        co_await NextFrame();
        Destroy(f.object);
        f.journal.push_back("owner gone");
        co_await NextFrame();
        f.journal.push_back("never");
    };
    f.owner->StartRoutine(destroyer());
    f.driver.Frames(4);
    EXPECT_EQ(f.journal, (std::vector<std::string>{"owner gone"}));
}

TEST(Routine, ExceptionEndsTheRoutineWithoutCrossingTheFrame) {
    Fixture f;
    auto old = log::SetSink([](LogLevel, std::string_view) {});
    auto thrower = [&]() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("boom");
    };
    f.owner->StartRoutine(thrower());
    EXPECT_NO_THROW(f.driver.Frames(2));
    log::SetSink(std::move(old));
    EXPECT_EQ(f.driver.scene().routines().Count(), 0);
}

TEST(Routine, ManyStartsAndStopsKeepTheResumeOrderOfTheRest) {
    Fixture f;
    auto* other = f.driver.scene().CreateObject("other")->AddComponent<Owner>();
    auto ticker = [&](std::string name) -> Routine {
        for (;;) {
            co_await NextFrame();
            f.journal.push_back(name);
        }
    };
    // Enough routines that finished ones are dropped from the runner's list meanwhile.
    std::vector<RoutineHandle> handles;
    std::vector<std::string> expected;
    for (int i = 0; i < 300; ++i) {
        Component* owner = i % 2 ? other : f.owner;
        handles.push_back(owner->StartRoutine(ticker(std::to_string(i))));
        // Keeps the even numbers not divisible by 3, thus 2, 4, 8, 10 and so on: 100 of the 300,
        // or 101 with "late".
        if (i % 2 == 0 && i % 3 != 0) expected.push_back(std::to_string(i));
    }
    // Multiples of 3 include odd ones such as 3, which were started on the other owner.
    // StopAllRoutines below ends the odd ones in any case, so the expected list doesn't depend on
    // stopping them through f.owner.
    for (size_t i = 0; i < handles.size(); i += 3) f.owner->StopRoutine(handles[i]);
    other->StopAllRoutines();
    f.owner->StartRoutine(ticker("late"));
    expected.push_back("late");
    f.driver.Frame();
    EXPECT_EQ(f.journal, expected);
    EXPECT_EQ(f.driver.scene().routines().Count(), static_cast<int>(expected.size()));
    EXPECT_TRUE(f.driver.scene().routines().IsRunning(handles[2]));
    EXPECT_FALSE(f.driver.scene().routines().IsRunning(handles[1]));
}
