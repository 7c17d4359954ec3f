/*
 * Steps the Animator, SkeletonAnimation and SpriteAnimation components through frames of known
 * length and checks the state, time, events and sprite names they show. The fixture builds objects
 * in the scene that its FrameDriver runs, so time in a test passes when driver.Frame() or
 * driver.Frames(n) is called, and what the components log or report gathers in shared lists that a
 * test clears before a new phase. Two tests build their objects from JSON templates instead, which
 * depends on the component types having been registered once before the suite runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/resources/Resources.h"
#include "platform/scene/Log.h"
#include "platform/scene/Time.h"
#include "platform/ui/Animator.h"
#include "platform/ui/SkeletonAnimation.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteAnimation.h"
#include "platform/ui/UiComponents.h"
#include "tests/support/FrameDriver.h"

using namespace platform;
using namespace platform::ui;
using testing_support::FrameDriver;

namespace {

// Frames of a quarter second keep every sum exact.
class AnimationTest : public ::testing::Test {
  protected:
    // Runs once before the first test. Template JSON names components by type string, such as
    // "Animator", so the types have to be known before Resources::Parse meets them.
    static void SetUpTestSuite() { RegisterUiComponents(); }
    void SetUp() override {
        // The lambda holds this fixture's pointer, so the earlier sink is kept in old and has to
        // be put back before the fixture goes away.
        old = log::SetSink([this](LogLevel, std::string_view m) { lines.emplace_back(m); });
    }
    // Without this, a later log line would call into a destroyed fixture.
    void TearDown() override { log::SetSink(std::move(old)); }

    // The bowl of the dice table: a shake that repeats, an opening that plays once, and
    // the parameter that sends it back to rest.
    Animator* MakeBowl() {
        auto* a = driver.scene().CreateObject("Bowl")->AddComponent<Animator>();
        // Each state is name, length in seconds, whether it loops, and the state to go to at the
        // end of a pass; an empty last field means it stays.
        a->states = {
            {"Idle", 1, true, ""}, {"XocDiaAnim", 0.5f, true, ""}, {"XocDiaMoBat", 1, false, ""}};
        // Source, target, parameter and the value that triggers it. The empty source lets this
        // transition leave from whichever state is playing.
        a->transitions = {{"", "Idle", "reset", true}};
        a->defaultState = "Idle";
        return a;
    }
    // Builds a skeleton with two named animations, 1 s and 0.5 s long, whose two callbacks write
    // to events. One shared list keeps the order between complete and end visible, with the track
    // number in each entry.
    SkeletonAnimation* MakeSkeleton() {
        auto* s = driver.scene().CreateObject("Effect")->AddComponent<SkeletonAnimation>();
        s->animations = {{"ani_1", 1.0f}, {"ani_2", 0.5f}};
        s->onComplete = [this](int track, const std::string& name) {
            events.push_back("complete " + std::to_string(track) + " " + name);
        };
        s->onEnd = [this](int track, const std::string& name) {
            events.push_back("end " + std::to_string(track) + " " + name);
        };
        return s;
    }

    // Length of one frame in seconds; the frame counts in the tests are worked out from it.
    FrameDriver driver{0.25f};
    // Log messages since the start of the test or the last clear(), one entry per message.
    std::vector<std::string> lines;
    std::vector<std::string> events;
    // The sink that was active before the test, held for TearDown.
    log::Sink old;
};

}  // namespace

TEST_F(AnimationTest, AnimatorPlaysNamedStatesAndCountsTheirTime) {
    Animator* bowl = MakeBowl();
    driver.Frame();
    EXPECT_EQ(bowl->currentState(), "Idle") << "the default state on start";

    bowl->Play("XocDiaMoBat");
    EXPECT_TRUE(bowl->IsInState("XocDiaMoBat"));
    EXPECT_FLOAT_EQ(bowl->normalizedTime(), 0);
    EXPECT_FLOAT_EQ(bowl->stateLength(), 1);
    // Two frames are 0.5 s of a 1 s state, so the normalized time is 0.5.
    driver.Frames(2);
    EXPECT_FLOAT_EQ(bowl->normalizedTime(), 0.5f);
    // Eight frames make 2 s in all, twice the state's length, yet the time is held at 1 and the
    // state stays current because it names no follower.
    driver.Frames(6);
    EXPECT_FLOAT_EQ(bowl->normalizedTime(), 1) << "a state that plays once stops at its end";
    EXPECT_EQ(bowl->currentState(), "XocDiaMoBat");

    bowl->Play("XocDiaAnim");
    // Play starts the time from zero: 5 x 0.25 s = 1.25 s, divided by the 0.5 s length, gives 2.5
    // passes.
    driver.Frames(5);
    EXPECT_FLOAT_EQ(bowl->normalizedTime(), 2.5f) << "a repeating state goes on counting";

    // Emptied so that the count below covers just the refused Play. An unknown name leaves the
    // running state alone and logs one line naming it.
    lines.clear();
    bowl->Play("Missing");
    EXPECT_EQ(bowl->currentState(), "XocDiaAnim");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Missing"), std::string::npos);

    // A state followed by another moves on when its pass ends.
    bowl->states.push_back({"Open", 0.5f, false, "Idle"});
    // The length is 0.5 s: after one frame 0.25 s has passed and the state holds, and the second
    // frame reaches the end and enters Idle.
    bowl->Play("Open");
    driver.Frame();
    EXPECT_EQ(bowl->currentState(), "Open");
    driver.Frame();
    EXPECT_EQ(bowl->currentState(), "Idle");
}

TEST_F(AnimationTest, AnimatorBoolParametersDriveTransitions) {
    Animator* bowl = MakeBowl();
    // Unlike the bowl's own transition, this one has a source, so it applies while XocDiaMoBat is
    // playing.
    bowl->transitions.push_back({"XocDiaMoBat", "XocDiaAnim", "again", true});
    driver.Frame();
    EXPECT_FALSE(bowl->GetBool("reset")) << "a parameter never set reads false";

    // A new match: not at rest, shake.
    bowl->SetBool("reset", false);
    bowl->Play("XocDiaAnim");
    driver.Frames(3);
    EXPECT_EQ(bowl->currentState(), "XocDiaAnim");

    // The reset sends it to rest on the next frame, and holds it there while it is set.
    bowl->SetBool("reset", true);
    EXPECT_TRUE(bowl->GetBool("reset"));
    // Setting a parameter moves nothing by itself; transitions are tested when the frame runs, so
    // the old state is still current here.
    EXPECT_EQ(bowl->currentState(), "XocDiaAnim");
    driver.Frame();
    EXPECT_EQ(bowl->currentState(), "Idle");
    EXPECT_FLOAT_EQ(bowl->normalizedTime(), 0);
    // Play does enter the state, but reset is still true, so the following frame sends the bowl
    // back to Idle.
    bowl->Play("XocDiaAnim");
    driver.Frame();
    EXPECT_EQ(bowl->currentState(), "Idle");
    driver.Frames(8);
    EXPECT_EQ(bowl->currentState(), "Idle") << "no transition into the state it is in";

    // Cleared, the shake plays again; a transition with a source only leaves that state.
    bowl->SetBool("reset", false);
    // This is already true while XocDiaAnim plays and has no effect there; it counts once
    // XocDiaMoBat is entered, and one frame later the shake is back.
    bowl->SetBool("again", true);
    bowl->Play("XocDiaAnim");
    driver.Frames(3);
    EXPECT_EQ(bowl->currentState(), "XocDiaAnim");
    bowl->Play("XocDiaMoBat");
    driver.Frame();
    EXPECT_EQ(bowl->currentState(), "XocDiaAnim");
}

TEST_F(AnimationTest, AnimatorAndSkeletonComeFromTemplates) {
    // Several keys are left out on purpose of the checks below: the transition has no source and
    // no value, and the Rest state has just a name.
    auto tpl = Resources::Parse(R"({
      "name": "Table",
      "children": [
        {"name": "Plate", "components": [{"type": "Animator", "defaultState": "BauCuaAnim",
           "states": [{"name": "BauCuaAnim", "length": 0.5, "loop": true},
                      {"name": "BauCuaMoBat", "length": 1, "next": "Rest"},
                      {"name": "Rest"}],
           "transitions": [{"to": "Rest", "parameter": "reset"}]}]},
        {"name": "Emotion", "components": [{"type": "SkeletonAnimation", "timeScale": 2,
           "animations": [{"name": "emo_0", "duration": 1.5}], "animationName": "emo_0",
           "loop": true}]}
      ]
    })",
                                "bowl.json");
    ASSERT_TRUE(tpl);
    GameObject* table = Instantiate(*tpl, nullptr);
    driver.Frame();
    auto* plate = table->transform()->GetChild(0)->gameObject()->GetComponent<Animator>();
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->currentState(), "BauCuaAnim");
    plate->Play("BauCuaMoBat");
    // Four frames are the full 1 s of BauCuaMoBat, after which its "next" takes over.
    driver.Frames(4);
    EXPECT_EQ(plate->currentState(), "Rest");
    plate->Play("BauCuaAnim");
    plate->SetBool("reset", true);
    driver.Frame();
    EXPECT_EQ(plate->currentState(), "Rest") << "a transition's value defaults to true";

    auto* emotion =
        table->transform()->GetChild(1)->gameObject()->GetComponent<SkeletonAnimation>();
    ASSERT_NE(emotion, nullptr);
    // The template's animationName starts the animation without a call to SetAnimation. At time
    // scale 2 the five or more frames so far are at least 2.5 s of a 1.5 s animation, so it can
    // still be playing just because it loops.
    EXPECT_EQ(emotion->CurrentAnimation(), "emo_0");
    EXPECT_TRUE(emotion->IsPlaying());

    struct Case {
        const char* component;
        const char* message;
    };
    // Each entry breaks one rule of the template format: an unknown key, a missing required key, a
    // wrong value type, or a plain string where an object is expected.
    const Case bad[] = {
        {R"({"type": "Animator", "states": [{"name": "A", "speed": 2}]})", "unknown key \"speed\""},
        {R"({"type": "Animator", "states": [{"length": 2}]})", "needs a \"name\""},
        {R"({"type": "Animator", "transitions": [{"to": "A"}]})", "needs \"to\" and \"parameter\""},
        {R"({"type": "SkeletonAnimation", "animations": [{"name": "a", "duration": "x"}]})",
         "\"animations\""},
        {R"({"type": "SkeletonAnimation", "animations": ["a"]})", "expected {"},
    };
    // The fragment is wrapped into a one-component template. Parsing has to fail, and the error
    // has to contain the given text, so a failure for another reason does not pass.
    for (const auto& c : bad) {
        std::string error;
        EXPECT_FALSE(Resources::Parse(std::string(R"({"components": [)") + c.component + "]}",
                                      "bad.json", &error))
            << c.component;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST_F(AnimationTest, SkeletonPlaysOnceAndReportsCompleteThenEnd) {
    SkeletonAnimation* effect = MakeSkeleton();
    driver.Frame();
    EXPECT_TRUE(effect->CurrentAnimation().empty());
    EXPECT_FALSE(effect->IsPlaying());

    ASSERT_TRUE(effect->SetAnimation(0, "ani_1", false));
    EXPECT_TRUE(effect->IsPlaying());
    // Three frames reach 0.75 s of 1 s, so nothing is reported yet; the fourth lands exactly on
    // the end and brings both events, complete first.
    driver.Frames(3);
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(effect->TrackTime(), 0.75f);
    driver.Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"complete 0 ani_1", "end 0 ani_1"}));
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_EQ(effect->CurrentAnimation(), "ani_1") << "it stays on its last pose";
    driver.Frames(8);
    EXPECT_EQ(events.size(), 2u) << "an ended animation reports nothing more";

    // Chained from its own end: the second plays at once, the first's time is gone.
    events.clear();
    // Replaces the fixture's callback and calls SetAnimation while the component is still
    // reporting the end. The name check stops ani_2 from starting another animation when it ends
    // in turn.
    effect->onEnd = [&](int, const std::string& name) {
        events.push_back("end " + name);
        if (name == "ani_1") effect->SetAnimation(0, "ani_2", false);
    };
    effect->SetAnimation(0, "ani_1", false);
    // The fourth frame ends ani_1 and starts ani_2 within the same update, so the new track time
    // is still 0. Two more frames then cover its 0.5 s.
    driver.Frames(4);
    EXPECT_EQ(effect->CurrentAnimation(), "ani_2");
    EXPECT_FLOAT_EQ(effect->TrackTime(), 0);
    driver.Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"complete 0 ani_1", "end ani_1", "complete 0 ani_2",
                                                "end ani_2"}));
}

TEST_F(AnimationTest, SkeletonLoopsCompleteEachPassAndFollowTheTimeScale) {
    SkeletonAnimation* effect = MakeSkeleton();
    effect->SetAnimation(0, "ani_2", true);
    driver.Frames(7);  // 1.75 s of a 0.5 s pass
    // 1.75 s holds three full passes of 0.5 s with 0.25 s left over. A loop reports each pass as
    // complete but gives no end event.
    EXPECT_EQ(events, (std::vector<std::string>(3, "complete 0 ani_2")));
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_FLOAT_EQ(effect->TrackTime(), 0.25f);

    struct Case {
        float timeScale;
        float sceneScale;
        int frames;
        float trackTime;
    };
    // Expected time is frames x 0.25 x time scale x scene scale, as in 2 x 0.25 x 2 x 0.5 = 0.5
    // for the last case. A zero in either scale stops the track, and a negative time scale also
    // holds it at 0 instead of running backwards.
    const Case cases[] = {{2, 1, 1, 0.5f}, {0.5f, 1, 2, 0.25f}, {0, 1, 4, 0},
                          {-1, 1, 4, 0},   {1, 0, 4, 0},        {2, 0.5f, 2, 0.5f}};
    for (const auto& c : cases) {
        effect->timeScale = c.timeScale;
        driver.scene().time().timeScale = c.sceneScale;
        // Setting the animation again starts the track at 0, so no time carries over from the case
        // before.
        effect->SetAnimation(0, "ani_1", false);
        driver.Frames(c.frames);
        EXPECT_FLOAT_EQ(effect->TrackTime(), c.trackTime)
            << "time scale " << c.timeScale << ", scene scale " << c.sceneScale;
    }
    // The last case left the scene at half speed, which would halve the frames counted below.
    driver.scene().time().timeScale = 1;

    // Tracks are independent; clearing one stops it quietly.
    events.clear();
    effect->timeScale = 1;
    // Track 0 was still part way through ani_1 from the last case. Replacing it reports no end, as
    // the event list below shows.
    effect->SetAnimation(0, "ani_1", true);
    effect->SetAnimation(1, "ani_2", false);
    driver.Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"complete 1 ani_2", "end 1 ani_2"}));
    // Eight more frames would be two passes of the 1 s loop, so an unchanged event count proves
    // that the track stopped and that clearing it reported nothing.
    effect->ClearTrack(0);
    driver.Frames(8);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_TRUE(effect->CurrentAnimation(0).empty());
}

TEST_F(AnimationTest, SkeletonRefusesUnknownNamesAndSurvivesItsListeners) {
    SkeletonAnimation* effect = MakeSkeleton();
    effect->SetAnimation(0, "ani_1", true);
    lines.clear();
    EXPECT_FALSE(effect->SetAnimation(0, "emo_9", false));
    // Valid tracks run from 0 to kTrackCount - 1, so this is the first number past the end. Each
    // of the three refused calls returns false and logs one line.
    EXPECT_FALSE(effect->SetAnimation(SkeletonAnimation::kTrackCount, "ani_1", false));
    EXPECT_FALSE(effect->SetAnimation(-1, "ani_1", false));
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("emo_9"), std::string::npos);
    EXPECT_EQ(effect->CurrentAnimation(), "ani_1") << "the running animation goes on";
    EXPECT_TRUE(effect->CurrentAnimation(99).empty());

    // A listener that destroys the object ends the update safely.
    Ref<GameObject> object = effect->gameObject();
    effect->SetAnimation(1, "ani_2", true);
    // ani_2 completes on the second frame, so the object is destroyed from inside its own
    // component's update while track 0 is still running.
    effect->onComplete = [&](int, const std::string&) { Destroy(object.Get()); };
    driver.Frames(4);
    EXPECT_FALSE(object);
}

TEST_F(AnimationTest, SpriteAnimationShowsFramesByPrefixOverTime) {
    GameObject* chest = driver.scene().CreateObject("Chest");
    auto* sprite = chest->AddComponent<Sprite>();
    sprite->spriteName = "ruong0";
    auto* anim = chest->AddComponent<SpriteAnimation>();
    // Frame names are the prefix plus an index from 0, here ruong0 to ruong3. At 4 frames per
    // second, each driver frame moves one picture on.
    anim->namePrefix = "ruong";
    anim->frameCount = 4;
    anim->framesPerSecond = 4;
    anim->loop = false;

    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) {
        driver.Frame();
        shown.push_back(sprite->spriteName);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"ruong1", "ruong2", "ruong3", "ruong3", "ruong3"}));
    EXPECT_FALSE(anim->isPlaying()) << "without a loop it stops on the last frame";

    // A pause, the closed picture set by hand, then play: a finished run starts again.
    anim->Pause();
    sprite->spriteName = "ruong0";
    driver.Frame();
    EXPECT_EQ(sprite->spriteName, "ruong0");
    // The finished run counts from frame 0 again, so the next driver frame shows ruong1 and not
    // the last picture.
    anim->Play();
    EXPECT_EQ(sprite->spriteName, "ruong0");
    driver.Frame();
    EXPECT_EQ(sprite->spriteName, "ruong1");

    // Paused mid-way it holds, and goes on from there.
    anim->Pause();
    // Three frames of pause add no time: after Play the next picture is ruong2, directly after the
    // one it held.
    driver.Frames(3);
    EXPECT_EQ(sprite->spriteName, "ruong1");
    EXPECT_FALSE(anim->isPlaying());
    anim->Play();
    driver.Frame();
    EXPECT_EQ(sprite->spriteName, "ruong2");

    // Reset goes back to the first frame at once and keeps playing.
    anim->Reset();
    // Reset writes the first picture to the sprite itself, without waiting for a frame.
    EXPECT_EQ(sprite->spriteName, "ruong0");
    EXPECT_TRUE(anim->isPlaying());
    driver.Frame();
    EXPECT_EQ(sprite->spriteName, "ruong1");
    anim->Pause();
    anim->Reset();
    driver.Frame();
    EXPECT_EQ(sprite->spriteName, "ruong0") << "a paused reset stays paused";
}

TEST_F(AnimationTest, SpriteAnimationLoopsAnExplicitListFromATemplate) {
    auto tpl = Resources::Parse(R"({
      "name": "Bowl",
      "components": [{"type": "Sprite", "spriteName": "still"},
                     {"type": "SpriteAnimation", "frames": ["shake_a", "shake_b", "shake_c"],
                      "framesPerSecond": 8, "playOnStart": false}]
    })",
                                "bowl.json");
    ASSERT_TRUE(tpl);
    GameObject* bowl = Instantiate(*tpl, nullptr);
    auto* sprite = bowl->GetComponent<Sprite>();
    auto* anim = bowl->GetComponent<SpriteAnimation>();
    driver.Frames(2);
    EXPECT_EQ(sprite->spriteName, "still") << "not playing until asked";
    EXPECT_EQ(anim->FrameTotal(), 3);
    // Valid indexes are 0 to 2; one past the end gives an empty name.
    EXPECT_EQ(anim->FrameName(3), "");

    anim->Reset();
    anim->Play();
    EXPECT_EQ(sprite->spriteName, "shake_a");
    std::vector<std::string> shown;
    // Each step moves two pictures and wraps at three: index 0 goes to 2, then 4 % 3 = 1, then 6 %
    // 3 = 0, which reads c, b, a.
    for (int i = 0; i < 3; ++i) {
        driver.Frame();  // two frames of the animation per quarter second
        shown.push_back(sprite->spriteName);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"shake_c", "shake_b", "shake_a"}));
    EXPECT_TRUE(anim->isPlaying());

    bowl->SetActive(false);
    driver.Frames(3);
    bowl->SetActive(true);
    EXPECT_EQ(sprite->spriteName, "shake_a") << "hidden, it does not run";
}
