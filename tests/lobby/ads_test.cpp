// Rewarded videos from the lobby's gift button to the gift, the wait before the next one,
// videos that fail, and the interstitial that the server asks the hub for.
#include <string>

#include "lobby/AdsController.h"
#include "tests/lobby/MoneyFixture.h"

using namespace lobby_test;
using LC = LobbyController;
using platform::services::ShowResult;

namespace {

// The tests drive the gift button, the server's answers and the fake advertisement network
// together. A tap sends "request_ads", a granted answer plays a rewarded video, and its finish
// makes the client send "get_gift_by_ads", whose answer pays the balances and starts the wait. The
// wait is a shared Config value that the hub counts down each frame, which both the label and the
// button depend on, so tests set it before they tap or read.
constexpr const char* kWaitLabel = "0.1.1.1";
constexpr const char* kReadyMark = "0.1.1.1.0";
constexpr const char* kNoVideo =
    "Hiện tại chưa tải được video quảng cáo, mời bạn quay lại sau ít phút!";

class LobbyAds : public MoneyFixture {
  protected:
    // The callback sits in a singleton that outlives the test, so it is cleared before the lobby
    // it may refer to is torn down.
    void TearDown() override {
        AdsController::Instance().OnVideoFinished = nullptr;
        MoneyFixture::TearDown();
    }
    // The gift button asks, the server grants the video.
    void AskAndGrant() {
        // A negative wait means that the time is over. Without it, a wait left by an earlier gift
        // would keep the button from asking.
        Config::__WAIT_TIME_ADS__ = -1;
        const size_t asked = Sent("lobby.request_ads").size();
        Tap(LC::kAdsGiftButton);
        ASSERT_TRUE(WaitSent("lobby.request_ads", asked + 1));
        // Cleared between the request and the grant, so a toast seen afterwards comes from the
        // grant or the video's outcome.
        ClearToast();
        ASSERT_TRUE(Deliver("request_ads", Obj().PutBool("success", true)));
    }
};

TEST_F(LobbyAds, AVideoWatchedToTheEndPaysItsGiftAndTheWaitShows) {
    EnterLobbyWithInfo();
    AskAndGrant();
    EXPECT_EQ(ads->shown, std::vector<std::string>{"rewardedVideo"});
    ASSERT_TRUE(WaitSent("lobby.get_gift_by_ads"));
    EXPECT_EQ(Sent("lobby.get_gift_by_ads").front().Params().GetInt("video_type"), REWARDED_AD);
    // The network reports the same finish again: paid once.
    AdsController::Instance().HandleShowResult(ShowResult::Finished);
    client->Frames(3);
    EXPECT_EQ(Sent("lobby.get_gift_by_ads").size(), 1u);

    ASSERT_TRUE(
        Deliver("get_gift_by_ads", Obj()
                                       .PutBool("success", true)
                                       .PutInt("time_wait_ads", 3600)
                                       .PutLong("money", 1300000)
                                       .PutLong("diamond", 900)
                                       .PutUtfString("message", "Bạn nhận được 5.000 Vàng")));
    ExpectToast("Bạn nhận được 5.000 Vàng", 5);
    EXPECT_EQ(Text(LC::kGoldLabel), "1.300.000");
    EXPECT_EQ(Text(LC::kDiamondLabel), "900");
    // The hub may already have counted a few frames off; 0.1 s leaves room for about six frames of
    // 1/60 s.
    EXPECT_NEAR(Config::__WAIT_TIME_ADS__, 3600, 0.1);
    client->Frame();
    EXPECT_NE(Text(kWaitLabel), "") << "the wait is not shown";
    EXPECT_FALSE(Shown(kReadyMark));
    // While it waits the button asks for nothing.
    Tap(LC::kAdsGiftButton);
    client->Frames(3);
    EXPECT_EQ(Sent("lobby.request_ads").size(), 1u);
}

TEST_F(LobbyAds, TheWaitLabelShowsTheTimeLeftAndTheReadyMarkOnceItIsOver) {
    EnterLobbyWithInfo();
    struct Case {
        float wait;
        const char* label;
        bool ready;
    };
    // Set after the hub's count-down of the frame, read by the label in the next.
    const Case cases[] = {{3600.5f, "1h0m0s", false},
                          {75.9f, "1m15s", false},
                          {0.5f, "", false},
                          {-0.5f, "", true},
                          {3e9f, "24855d3h14m7s", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wait);
        // The added 1/60 is what the hub takes off in the coming frame, so the label reads the
        // case's own value.
        Config::__WAIT_TIME_ADS__ = c.wait + 1.0f / 60;
        client->Frame();
        EXPECT_EQ(Text(kWaitLabel), c.label);
        EXPECT_EQ(Shown(kReadyMark), c.ready);
    }
}

TEST_F(LobbyAds, AVideoThatFailsOrCannotPlayGivesTheNoVideoToastAndNoGift) {
    struct Case {
        const char* what;
        bool supported;
        bool ready;
        ShowResult result;
        bool toast;
    };
    // The last two rows would report a finish if they played, so a missing gift request shows that
    // the outcome of an unplayed video is not used. Only the first two reach the network, hence
    // the 2 videos counted below.
    const Case cases[] = {{"failed", true, true, ShowResult::Failed, true},
                          {"skipped", true, true, ShowResult::Skipped, true},
                          {"no advertisements here", false, true, ShowResult::Finished, true},
                          {"no video ready", true, false, ShowResult::Finished, false}};
    EnterLobbyWithInfo();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ads->supported = c.supported;
        ads->ready =
            c.ready ? std::vector<std::string>{"rewardedVideo"} : std::vector<std::string>{};
        ads->result = c.result;
        AskAndGrant();
        if (c.toast)
            ExpectToast(kNoVideo, 3);
        else
            ExpectNoToast();
    }
    client->Frames(3);
    EXPECT_TRUE(Sent("lobby.get_gift_by_ads").empty());
    EXPECT_EQ(ads->shown.size(), 2u) << "only the supported, ready videos play";

    // A refused request shows the server's text and plays nothing.
    ClearToast();
    ASSERT_TRUE(Deliver(
        "request_ads",
        Obj().PutBool("success", false).PutUtfString("message", "Hết lượt xem video hôm nay")));
    ExpectToast("Hết lượt xem video hôm nay", 3);
    EXPECT_EQ(ads->shown.size(), 2u);
}

TEST_F(LobbyAds, AnInterstitialTheHubShowsReportsNothingAndALaterVideoStillPays) {
    EnterLobbyWithInfo();
    AskAndGrant();
    ASSERT_TRUE(WaitSent("lobby.get_gift_by_ads"));

    // The rewarded video has already been recorded, so the list is emptied to leave the
    // interstitial alone in it.
    ads->shown.clear();
    ASSERT_TRUE(Deliver("show_interstitial", Obj()));
    EXPECT_EQ(ads->shown, std::vector<std::string>{"video"});
    client->Frames(3);
    EXPECT_EQ(Sent("lobby.get_gift_by_ads").size(), 1u) << "an interstitial was reported";

    // A new video starts its own count.
    AskAndGrant();
    ASSERT_TRUE(WaitSent("lobby.get_gift_by_ads", 2));

    // Not ready or not supported: nothing is shown.
    ads->ready = {};
    ASSERT_TRUE(Deliver("show_interstitial", Obj()));
    ads->supported = false;
    // The video is ready again here, so only the missing support can keep it from being shown.
    ads->ready = {"video"};
    ASSERT_TRUE(Deliver("show_interstitial", Obj()));
    EXPECT_EQ(ads->shown, (std::vector<std::string>{"video", "rewardedVideo"}));
}

}  // namespace
