/*
 * Exercises the running hub: start-up settings, delayed steps, money count-ups, card flights,
 * balance pushes and card names. The fixture's first client frame starts the hub and sets
 * SceneMain::Instance. The tests then start routines on it, move simulated time with Advance or
 * with single driver frames, and read labels, transforms and Config afterwards. Config, Connector,
 * Time and the social login are static state that outlives a client, so tests set or clear what
 * they depend on. The two plain TEST cases build their own client because they need control before
 * its first frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Config.h"
#include "core/Connector.h"
#include "core/FormatMoney.h"
#include "core/HubRoutines.h"
#include "core/SceneObjectManager.h"
#include "platform/resources/Preferences.h"
#include "platform/services/SocialLogin.h"
#include "platform/ui/Label.h"
#include "platform/ui/tween/TweenPosition.h"
#include "tests/support/TestClient.h"

using platform::GameObject;
using platform::Ref;
using platform::Time;
using platform::ui::Label;
using testing_support::TestClient;

namespace {

class HubTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The response queue is static, so entries from an earlier test would break the exact
        // count that the balance push test expects.
        Connector::ClearResponsesForTest();
        client.Frame();  // the hub starts
        // A fatal failure in SetUp skips the test body, which is why the tests can use hub()
        // without a null check.
        ASSERT_NE(hub(), nullptr);
    }
    SceneMain* hub() { return SceneMain::Instance.Get(); }
    Label* NewLabel() {
        GameObject* o = client.scene().CreateObject("label");
        return o->AddComponent<Label>();
    }

    TestClient client;
};

}  // namespace

TEST_F(HubTest, StartUpInitialisesConfigFindsTheUIRootAndEntersLoading) {
    EXPECT_EQ(hub()->m_GameState, __LOADING__);
    EXPECT_EQ(Config::__MAC_ADDRESS__, "Android_test-device_Tamzo");
    EXPECT_EQ(Config::__PAYMENT_GATEWAY__, "doi_thuong");
    EXPECT_TRUE(Config::__IS_AUTO_LOGIN__);
    auto& objects = SceneObjectManager::Instance();
    ASSERT_NE(objects.UIPanelTransform(), nullptr);
    EXPECT_EQ(objects.UIPanelTransform()->gameObject()->name(), "UIPanel");
    EXPECT_TRUE(objects.m_UICamera);
    EXPECT_TRUE(objects.m_MainCamera);
    EXPECT_TRUE(client.device().neverSleep);
    EXPECT_TRUE(client.device().fullScreen);
    EXPECT_EQ(client.device().orientation, platform::services::Orientation::LandscapeLeft);
    // The frame rate is read one frame later than the other settings, so it need not be in force
    // in the start-up frame itself.
    client.Frame();
    EXPECT_EQ(Time::targetFrameRate(), 60);
}

TEST_F(HubTest, FirstStartWritesTheSoundSettingsAndALaterStartReadsThem) {
    EXPECT_EQ(Config::__SOUND__, 1);
    EXPECT_EQ(platform::Preferences::GetString("default_setting"), "1");
    EXPECT_EQ(platform::Preferences::GetInt("vibration"), 1);
    platform::Preferences::SetInt("sound", 0);
    // A second Init stands in for a later start. Only "sound" was changed in the store, so the
    // music setting must still come out as 1.
    Config::Init();
    EXPECT_EQ(Config::__SOUND__, 0);
    EXPECT_EQ(Config::__MUSIC__, 1);
}

TEST_F(HubTest, WaitTimeAdsSettlesJustBelowZero) {
    Config::__WAIT_TIME_ADS__ = 3;
    client.Advance(3.5);
    const float settled = Config::__WAIT_TIME_ADS__;
    // The countdown may overshoot zero by at most about one frame. At 60 frames a second that is
    // 0.0167, inside the 0.02 allowed here.
    EXPECT_LT(settled, 0);
    EXPECT_GT(settled, -0.02f);
    client.Advance(1);
    // Exact equality shows that the countdown has stopped; another second must not take anything
    // more off.
    EXPECT_EQ(Config::__WAIT_TIME_ADS__, settled);
}

TEST_F(HubTest, HiddenGameFreezesDelayedSteps) {
    bool ran = false;
    hub()->StartRoutine(hub()->DelayAction(0.5f, [&] { ran = true; }));
    // The argument says whether the game is shown, so false freezes time and true lets it go on.
    hub()->OnHideGame(false);
    client.Advance(2);
    EXPECT_FALSE(ran);
    hub()->OnHideGame(true);
    // The two hidden seconds must not count towards the wait: after showing the game again, the
    // 0.5 s still have to pass, and 0.55 s covers them.
    client.Advance(0.55);
    EXPECT_TRUE(ran);
}

TEST_F(HubTest, StoppedDelayedStepNeverRuns) {
    int runs = 0;
    auto handle = hub()->StartRoutine(hub()->DelayAction(0.3f, [&] { ++runs; }));
    // Different weights tell the outcomes apart: 10 means only this step ran, 11 that the stop had
    // no effect, 0 that it ended both.
    hub()->StartRoutine(hub()->DelayAction(0.3f, [&] { runs += 10; }));
    client.Advance(0.1);
    hub()->StopRoutine(handle);
    client.Advance(1);
    EXPECT_EQ(runs, 10);
}

// The services start their steps through HubRoutines: on the hub once it has started,
// ending with it, and nowhere before or after.
TEST(HubRoutines, StepsRunOnTheStartedHubOnlyAndEndWithIt) {
    TestClient client;
    int runs = 0;
    // Each step adds its own decimal digit to runs, so the sum names the steps that ran. The two
    // refused steps weigh 1000 and would stand out at once.
    auto step = [&](int weight) { return [&runs, weight] { runs += weight; }; };
    EXPECT_FALSE(HubRoutines::StartDelayed(0, step(1000)).IsValid()) << "no hub yet";

    client.Frame();
    ASSERT_EQ(HubRoutines::hub.Get(), SceneMain::Instance.Get());
    const auto stopped = HubRoutines::StartDelayed(0.3f, step(1));
    ASSERT_TRUE(stopped.IsValid());
    HubRoutines::StartDelayed(0.3f, step(10));
    HubRoutines::StartDelayed(5, step(100));
    client.Advance(0.1);
    HubRoutines::Stop(stopped);
    // Stopping an empty handle must do nothing; the step of weight 10 is still pending here and
    // has to survive it.
    HubRoutines::Stop({});
    client.Advance(1);
    EXPECT_EQ(runs, 10);

    // At this point 1.1 s have passed and the 5 s step is still waiting. The destruction must
    // clear the hub reference at once, as no frame runs before the next check.
    platform::Destroy(SceneMain::Instance->gameObject());
    EXPECT_FALSE(HubRoutines::hub);
    EXPECT_FALSE(HubRoutines::StartDelayed(0, step(1000)).IsValid()) << "the hub is gone";
    client.Advance(10);
    EXPECT_EQ(runs, 10) << "the hub's pending step ended with it";
}

TEST_F(HubTest, MoneyCountUpShowsTwentyOneStepsAndTheExactTotalLast) {
    // Frames of dTime / 21, so every step shows once.
    struct Case {
        int64_t old, change;
        std::vector<std::string> texts;
    };
    // Builds the expected texts: twenty running values old + i * m, then the exact total. m is the
    // change divided by 21 in whole numbers, so 100 gives 4 and the twentieth text is 1.080. The
    // last step has to show the total itself, because adding 4 once more would give only 1.084.
    auto steps = [](int64_t old, int64_t m, int64_t total) {
        std::vector<std::string> t;
        for (int i = 1; i <= 20; ++i)
            t.push_back(FormatMoney::Instance().formatAddChar(old + i * m, "."));
        t.push_back(FormatMoney::Instance().formatAddChar(total, "."));
        return t;
    };
    const Case cases[] = {
        {1000, 100, steps(1000, 4, 1100)},
        {1000, 0, steps(1000, 0, 1000)},
        {1000, -100, steps(1000, -4, 900)},
    };
    EXPECT_EQ(cases[0].texts.front(), "1.004");
    EXPECT_EQ(cases[0].texts[19], "1.080");
    EXPECT_EQ(cases[0].texts.back(), "1.100");
    EXPECT_EQ(cases[2].texts.front(), "996");
    for (const auto& c : cases) {
        Label* label = NewLabel();
        hub()->StartRoutine(hub()->ShowEffectMoneyLabel(label, c.old, c.change, 2.1f, "."));
        std::vector<std::string> seen{label->text};  // the first step is at once
        for (int i = 0; i < 20; ++i) {
            // One frame of 0.1 s is exactly one step, since 2.1 s are split into 21. Longer frames
            // could skip a text and shorter ones would repeat it.
            client.driver().Frame(0.1f);
            seen.push_back(label->text);
        }
        EXPECT_EQ(seen, c.texts) << c.old << " + " << c.change;
    }
}

TEST_F(HubTest, SignedCountUpPrefixesOnlyPositiveRunningValues) {
    auto run = [&](int64_t change) {
        Label* label = NewLabel();
        // The fifth argument must not reach the label: none of the expected texts contains it.
        hub()->StartRoutine(hub()->ShowEffectMoneyLabel2(label, 0, change, 2.1f, "ignored", "."));
        std::vector<std::string> seen{label->text};
        for (int i = 0; i < 20; ++i) {
            client.driver().Frame(0.1f);
            seen.push_back(label->text);
        }
        return seen;
    };
    std::vector<std::string> small(20, "0");
    // The final total comes without a sign although it is positive, because the prefix follows the
    // running value, which stayed at 0 (10 / 21 in whole numbers).
    small.push_back("10");
    EXPECT_EQ(run(10), small) << "m is 0, so the running value never rises above 0";
    const auto big = run(2100);
    // 2100 / 21 is 100 a step, so the tenth text, at index 9, is 1.000.
    EXPECT_EQ(big.front(), "+ 100");
    EXPECT_EQ(big[9], "+ 1.000");
    EXPECT_EQ(big.back(), "+ 2.100");
}

TEST_F(HubTest, CountUpGoesOnSilentlyWhenItsLabelIsDestroyed) {
    Label* label = NewLabel();
    auto handle = hub()->StartRoutine(hub()->ShowEffectMoneyLabel(label, 0, 2100, 2.1f, "."));
    client.driver().Frame(0.1f);
    platform::Destroy(label->gameObject());
    // One frame before the destruction and nineteen after it make 2.0 s of the 2.1 s, so the
    // routine must still be running. The next 0.2 s take it past its end.
    for (int i = 0; i < 19; ++i) client.driver().Frame(0.1f);
    EXPECT_TRUE(client.scene().routines().IsRunning(handle));
    client.driver().Frame(0.2f);
    EXPECT_FALSE(client.scene().routines().IsRunning(handle)) << "ends dTime after the start";
}

TEST_F(HubTest, CountUpOfExtremeAmountsDoesNotOverflow) {
    Label* label = NewLabel();
    // The true sum lies far beyond int64_t, so the count-up has to stop at INT64_MAX instead of
    // wrapping to a negative amount.
    hub()->StartRoutine(hub()->ShowEffectMoneyLabel(label, INT64_MAX - 5, INT64_MAX, 0.21f, "."));
    client.Advance(0.5);
    EXPECT_EQ(label->text, FormatMoney::Instance().formatAddChar(INT64_MAX, "."));
}

TEST_F(HubTest, FlightOfAnInactiveCardPlacesItAtOnceWithoutCallback) {
    GameObject* card = client.scene().CreateObject("card");
    card->SetActive(false);
    bool called = false;
    hub()->MoveToPos(card->transform(), {100, 50, 0}, 0.5f, [&] { called = true; });
    // Checked before any frame runs: the card must already be at its target. Activating it later
    // must neither start a flight nor deliver the callback.
    EXPECT_EQ(card->transform()->localPosition, (platform::Vector3{100, 50, 0}));
    card->SetActive(true);
    client.Advance(1);
    EXPECT_FALSE(called);
    EXPECT_EQ(card->GetComponent<platform::ui::TweenPosition>(), nullptr);
}

TEST_F(HubTest, FlightOfAnActiveCardCallsBackAndLeavesNoTween) {
    GameObject* card = client.scene().CreateObject("card");
    bool called = false;
    hub()->MoveToPos(card->transform(), {100, 0, 0}, 0.5f, [&] {
        called = true;
        // The callback runs before the tween leaves.
        EXPECT_NE(card->GetComponent<platform::ui::TweenPosition>(), nullptr);
    });
    client.Advance(0.25);
    // Half of the 0.5 s flight puts the card near 50. It covers 200 units a second, about 3.3 a
    // frame, so 3.5 allows for one frame of difference.
    EXPECT_NEAR(card->transform()->localPosition.x, 50, 3.5);
    EXPECT_FALSE(called);
    client.Advance(0.3);
    EXPECT_TRUE(called);
    EXPECT_EQ(card->transform()->localPosition.x, 100);
    EXPECT_EQ(card->GetComponent<platform::ui::TweenPosition>(), nullptr);
}

TEST_F(HubTest, DealtCardWaitsItsDelayAndRemovesTheTweenBeforeTheCallback) {
    GameObject* card = client.scene().CreateObject("card");
    bool called = false;
    // The 0.5 is the wait and the 0.25 the flight, so it all ends after 0.75 s: at 0.45 s the card
    // has not moved, at 0.80 s it has arrived. Unlike with MoveToPos, the tween is already gone
    // when the callback runs.
    hub()->MoveToPosDealCard(card->transform(), {0, 200, 0}, 0.5f, 0.25f, [&] {
        called = true;
        EXPECT_EQ(card->GetComponent<platform::ui::TweenPosition>(), nullptr);
    });
    client.Advance(0.45);
    EXPECT_EQ(card->transform()->localPosition.y, 0) << "still waiting";
    client.Advance(0.35);
    EXPECT_TRUE(called);
    EXPECT_EQ(card->transform()->localPosition.y, 200);
    hub()->MoveToPos(nullptr, {}, 1);  // a missing object: nothing
}

TEST_F(HubTest, BalancePushStoresTheMoneyAndQueuesUpdateMoneyNow) {
    hub()->UpdateMoneyCrossMultiGame(123456);
    EXPECT_EQ(Config::__MONEY__, 123456);
    ASSERT_EQ(Connector::ExtReponse().size(), 1u);
    EXPECT_EQ(Connector::ExtReponse().back().ExtCmd, "update_money_now");
    EXPECT_TRUE(Connector::ExtReponse().back().ExtParams.IsEmpty());
    client.Frames(3);
    EXPECT_EQ(Connector::ExtReponse().size(), 1u) << "only the lobby takes it";
}

TEST_F(HubTest, CardNames) {
    struct Case {
        int id;
        const char* name;
    };
    // The names fit a rank of id % 13 and a suit of id / 13: 23 gives rank index 10 (J) in suit 1
    // (Rô). Ids outside 0 to 51 still give a text: 52 is suit 4, which has no name, and -1 gives
    // rank 0 in suit 0, as C++ division truncates towards zero.
    const Case cases[] = {{0, "Át  Cơ"}, {9, "10  Cơ"}, {23, "J  Rô"}, {51, "K  Tép"},
                          {52, "Át "},   {14, "2  Rô"}, {-1, "0  Cơ"}};
    for (const auto& c : cases) EXPECT_EQ(Config::GetCardNameByCardId(c.id), c.name) << c.id;
}

TEST(HubStartUp, AFailingFacebookSdkIsIgnoredAndItsVisibilityCallbackFreezesTime) {
    auto sdk = std::make_unique<platform::services::FakeSocialLogin>();
    // Ownership moves to SocialLogin below; this plain pointer keeps steering the fake and may be
    // used only while the fake is the current login.
    auto* facebook = sdk.get();
    facebook->initThrows = true;
    platform::services::SocialLogin::SetCurrent(std::move(sdk));
    {
        TestClient client;
        client.Frame();
        ASSERT_NE(SceneMain::Instance.Get(), nullptr);
        EXPECT_EQ(SceneMain::Instance->m_GameState, __LOADING__) << "the start-up went on";
    }
    facebook->initThrows = false;
    TestClient client;
    client.Frame();
    facebook->SetGameShown(false);
    EXPECT_EQ(Time::timeScale(), 0);
    // Time scale is static, so showing the game again also keeps later tests from starting with
    // frozen time.
    facebook->SetGameShown(true);
    EXPECT_EQ(Time::timeScale(), 1);
    platform::services::SocialLogin::SetCurrent(nullptr);
}
