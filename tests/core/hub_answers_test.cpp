// The hub's own handler of server-wide answers, in the lobby and at a table, and its place
// in the frame: after the screen's controller, one item a frame, whatever screen exists.
#include <string>
#include <string_view>
#include <vector>

#include "core/SceneMain.h"
#include "core/SceneObjectManager.h"
#include "lobby/NotifyServerController.h"
#include "minigames/MoneyWinMiniGameController.h"
#include "platform/net/ParamArray.h"
#include "tests/lobby/LobbyFixture.h"

using namespace lobby_test;
using LC = LobbyController;

// The notice list, the jackpots and the wheel's prizes are static and survive from test to test,
// so SetUp puts them back to known values.
class HubAnswers : public lobby_test::LobbyFixture {
  protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        NotifyServerController::mListNotify.clear();
        Config::__JACKPOT_SLOTMACHINE__ = {0, 0, 0};
        Config::__JACKPOT_MINIPOKER__ = {0, 0, 0};
        Config::__LIST_ITEM_WHEEL__.clear();
    }

    SceneMain& hub() { return *client->hub(); }
    // The hub's handler called as the main loop calls it.
    bool Take(const std::string& cmd, const ParamObject& params = {}) {
        // Goes past the queue and the frame loop, so the effects can be checked right after the
        // call. True means that the hub took the answer, false that it declined it.
        return hub().UpdateResponse(cmd, params);
    }
    // The list must hold a notice: back() on an empty container is undefined.
    static const ServerNotice& LastNotice() { return NotifyServerController::mListNotify.back(); }
    // The line the banner shows now.
    static std::string BannerText() {
        // A missing banner or label is returned as a marked text rather than null, so a failed
        // comparison prints which part was absent.
        auto* banner = NotifyServerController::Instance.Get();
        if (!banner) return "<no banner>";
        platform::Transform* label = platform::FindChildByPath(banner->transform(), "0.0");
        return label ? testing_support::LabelText(label->gameObject()) : "<no label>";
    }
    // The win popups standing under the UI panel.
    static std::vector<GameObject*> WinPopups() {
        // Finds popups by their component, not by name, in child order; the tests rely on the
        // older popup coming first. Without a panel the list is empty.
        std::vector<GameObject*> popups;
        platform::Transform* panel = SceneObjectManager::Instance().UIPanelTransform();
        for (int i = 0; panel && i < panel->childCount(); ++i)
            if (panel->GetChild(i)->gameObject()->GetComponent<MoneyWinMiniGameController>())
                popups.push_back(panel->GetChild(i)->gameObject());
        return popups;
    }
};

namespace {

// The user name and the nick name differ on purpose: for "A" the user name is "user_A", so the
// expected banner text shows which of the two is displayed.
ParamObject Jackpot(const std::string& nick, int64_t won, int bet) {
    ParamObject p;
    p.PutParamArray("arr_jackpot", ParamArray{});
    p.PutUtfString("user_name", "user_" + nick);
    p.PutUtfString("nick_name", nick);
    p.PutLong("money_win_jackpot", won);
    p.PutInt("bet", bet);
    return p;
}

// money is the sender's whole balance after the message, not its price.
ParamObject Speaker(const std::string& nick, const std::string& message, int64_t money) {
    ParamObject p;
    p.PutBool("success", true);
    p.PutUtfString("nick_name", nick);
    p.PutUtfString("message", message);
    p.PutLong("money", money);
    return p;
}

// Carries no money field, so a handler that read the balance before checking success would be
// noticed.
ParamObject Refusal(const std::string& message) {
    ParamObject p;
    p.PutBool("success", false);
    p.PutUtfString("message", message);
    return p;
}

ParamObject Jackpots(const std::vector<int64_t>& values) {
    ParamArray list;
    for (size_t i = 0; i < values.size(); ++i) {
        ParamObject element;
        element.PutLong("jackpot", values[i]);
        // Bets rise with the position: 100, 200, 300 and so on.
        element.PutInt("bet", 100 * static_cast<int>(i + 1));
        list.AddParamObject(std::move(element));
    }
    ParamObject p;
    p.PutParamArray("arr_jackpot", std::move(list));
    return p;
}

// won is this round's gain, while money is the new total balance.
ParamObject BauCuaResult(int64_t won, int64_t money, std::vector<int> faces) {
    ParamObject p;
    p.PutLong("total_money_win", won);
    p.PutLong("money", money);
    p.PutIntArray("result", std::move(faces));
    return p;
}

}  // namespace

// ---- What each answer does ----

TEST_F(HubAnswers, JackpotAndBigWinNewsPassTwiceThroughTheBanner) {
    OpenLogin();
    ParamObject bigWin;
    bigWin.PutUtfString("nick_name", "Hùng").PutInt("money", 2500000).PutUtfString("game", "Poker");
    const struct {
        const char* cmd;
        ParamObject params;
        std::string text;
    } cases[] = {
        {"slotmachine_win_jackpot", Jackpot("A", 500, 100),
         "Xin Chúc mừng [00FFFDFF][A][-] đã [FF00EDFF]Vemo[-] Jackpot [ffff00ff]500[-] game "
         "[00ff00ff]Slotmachine[-] mức cược [ffff00ff]100[-]"},
        {"minipoker_win_jackpot", Jackpot("Lan", 12345678, 1000),
         "Xin Chúc mừng [00FFFDFF][Lan][-] đã [FF00EDFF]Vemo[-] Jackpot [ffff00ff]12.345.678[-] "
         "game [00ff00ff]Mini Poker[-] mức cược [ffff00ff]1.000[-]"},
        {"big_win_game", bigWin,
         "Xin Chúc mừng [00FFFDFF][Hùng][-] vừa chiến thắng game [00ff00ff]Poker[-] "
         "[ffff00ff]2.500.000[-]"},
    };
    // Calls the handler without running a frame, so the banner has no chance to use up notices and
    // the newest one is the case just tried.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cmd);
        ASSERT_TRUE(Take(c.cmd, c.params));
        // Amounts are grouped with dots: 12345678 becomes 12.345.678, while 500 stays as it is.
        EXPECT_EQ(LastNotice().GetUtfString("message"), c.text);
        EXPECT_EQ(LastNotice().GetInt("step"), 2);
    }
    EXPECT_TRUE(Take("notify_all_server"));
    // One notice from each of the three cases above; the fourth command is accepted but adds none.
    EXPECT_EQ(NotifyServerController::mListNotify.size(), 3u) << "notify_all_server shows nothing";
}

// Follows one answer over two frames. In the first the lobby polls and declines it, then the hub
// takes it, stores the balance and queues update_money_now. The lobby's turn has already passed,
// so its label changes in the second frame.
TEST_F(HubAnswers, ASpeakerMessagePassesOnceAndTheLobbyRedrawsTheBalanceTheFrameAfter) {
    EnterLobbyWithInfo();
    client->Frames(3);
    Connector::QueueResponse("speaker_all_server", Speaker("Minh Anh", "Chào cả nhà", 1224567));
    client->Frame();
    EXPECT_EQ(Queued("speaker_all_server"), 0) << "the hub takes what the lobby declines";
    EXPECT_EQ(Config::__MONEY__, 1224567);
    EXPECT_EQ(Queued("update_money_now"), 1);
    // The old text proves the order of the two polls: had the hub come first, the label could have
    // changed within the same frame.
    EXPECT_EQ(Text(LC::kGoldLabel), "1.234.567") << "the lobby polled before the hub";
    client->Frame();
    EXPECT_EQ(Queued("update_money_now"), 0);
    EXPECT_EQ(Text(LC::kGoldLabel), "1.224.567");
    EXPECT_EQ(BannerText(), "[00FFFDFF][Minh Anh][-]: Chào cả nhà");
}

TEST_F(HubAnswers, RefusedSpeakerMessagesAndSpinsOnlyShowTheServersText) {
    OpenLogin();
    // An arbitrary balance that must come through both refusals unchanged.
    Config::__MONEY__ = 777;
    const struct {
        const char* cmd;
        const char* message;
    } cases[] = {
        {"speaker_all_server", "Bạn không đủ tiền để gửi Loa lớn"},
        {"spine_wheel_play", "Bạn đã hết lượt quay"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cmd);
        // Otherwise the second case could be judged by the toast of the first.
        ClearToast();
        ASSERT_TRUE(Take(c.cmd, Refusal(c.message)));
        ExpectToast(c.message, 3);
    }
    EXPECT_EQ(Config::__MONEY__, 777);
    EXPECT_TRUE(NotifyServerController::mListNotify.empty());
    EXPECT_EQ(Queued("update_money_now"), 0);
}

TEST_F(HubAnswers, JackpotUpdatesStoreTheFirstThreeBetLevels) {
    OpenLogin();
    ParamArray mixed;
    mixed.AddParamObject(ParamObject{}.PutLong("jackpot", 11));
    mixed.AddInt(5);  // not an object: its level keeps its value
    mixed.AddParamObject(ParamObject{}.PutLong("jackpot", 33));
    ParamObject withMixed;
    withMixed.PutParamArray("arr_jackpot", std::move(mixed));
    const struct {
        const char* name;
        ParamObject params;
        std::vector<int64_t> stored;
    } cases[] = {
        {"three", Jackpots({5000000, 25000000, 50000000}), {5000000, 25000000, 50000000}},
        {"four", Jackpots({1, 2, 3, 4}), {1, 2, 3}},
        {"two", Jackpots({8, 9}), {8, 9, -1}},
        {"none", Jackpots({}), {-1, -1, -1}},
        {"no array", ParamObject{}, {-1, -1, -1}},
        {"not an object", withMixed, {11, -1, 33}},
    };
    for (const char* cmd : {"slotmachine_update_jackpot", "minipoker_update_jackpot"}) {
        // A reference, so that the reset and the comparison below work on the Config value itself
        // and not on a copy.
        auto& stored = std::string(cmd) == "slotmachine_update_jackpot"
                           ? Config::__JACKPOT_SLOTMACHINE__
                           : Config::__JACKPOT_MINIPOKER__;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(cmd) + ": " + c.name);
            // -1 marks a level the answer did not write: two values leave {8, 9, -1}, and a fourth
            // value is ignored.
            stored = {-1, -1, -1};
            ASSERT_TRUE(Take(cmd, c.params));
            EXPECT_EQ(stored, c.stored);
        }
    }
    EXPECT_EQ(Config::__JACKPOT_SLOTMACHINE__.size(), 3u);
}

TEST_F(HubAnswers, ABauCuaRoundWithoutAWinOnlyPushesTheBalance) {
    OpenLogin();
    // The balance is replaced, not added to: money is 98000 and Config must hold exactly that.
    ASSERT_TRUE(Take("baucua_finish_match", BauCuaResult(0, 98000, {1, 2, 3})));
    EXPECT_EQ(Config::__MONEY__, 98000);
    EXPECT_EQ(Queued("update_money_now"), 1);
    EXPECT_TRUE(WinPopups().empty());
}

TEST_F(HubAnswers, ABauCuaWinOpensThePopupThatCountsUpAndGoes) {
    OpenLogin();
    ASSERT_TRUE(Take("baucua_finish_match", BauCuaResult(2100, 150000, {4, 4, 0})));
    EXPECT_EQ(Config::__MONEY__, 150000);
    ASSERT_EQ(WinPopups().size(), 1u);
    // A result short of three faces still shows the win.
    ASSERT_TRUE(Take("baucua_finish_match", BauCuaResult(1000, 151000, {2})));
    ASSERT_EQ(WinPopups().size(), 2u);
    // Both pointers are fetched while the popups stand and are read before the popups go; after
    // the second Advance they must not be used.
    auto* first = WinPopups()[0]->GetComponent<MoneyWinMiniGameController>();
    auto* second = WinPopups()[1]->GetComponent<MoneyWinMiniGameController>();
    // Long enough for the counting to reach its final amount, yet short enough that both popups
    // still stand.
    client->Advance(4);
    EXPECT_EQ(testing_support::LabelText(first->labelMoney->gameObject()), "+ 2.100");
    EXPECT_EQ(testing_support::LabelText(second->labelMoney->gameObject()), "+ 1.000");
    // 6.5 s after opening, both popups have removed themselves without a press.
    client->Advance(2.5);
    EXPECT_TRUE(WinPopups().empty());
}

TEST_F(HubAnswers, TheWheelsAnswersStoreItsPrizes) {
    OpenLogin();
    ParamObject info;
    info.PutIntArray("list_item", {1000, 2000, 0, 5000}).PutLong("number_spin", 3);
    // Prizes are stored in the order received, and the zero keeps its place.
    ASSERT_TRUE(Take("get_wheel_spin_info", info));
    EXPECT_EQ(Config::__LIST_ITEM_WHEEL__, (std::vector<int>{1000, 2000, 0, 5000}));
    ParamObject spin;
    spin.PutBool("success", true)
        .PutLong("money", 10)
        .PutInt("item_id", 99)
        .PutInt("number_spin", 2);
    EXPECT_TRUE(Take("spine_wheel_play", spin));
    EXPECT_TRUE(Take("show_interstitial"));
}

// ---- Its place in the frame ----

TEST_F(HubAnswers, EveryAnswerOfTheHubsTableIsTakenFromTheQueueInTheLobby) {
    EnterLobbyWithInfo();
    client->Frames(3);
    // The system's list, in its order: the hub's table holds exactly these.
    const std::vector<std::string_view> commands = {
        "slotmachine_win_jackpot",  "minipoker_win_jackpot", "big_win_game",
        "notify_all_server",        "speaker_all_server",    "slotmachine_update_jackpot",
        "minipoker_update_jackpot", "baucua_finish_match",   "get_wheel_spin_info",
        "spine_wheel_play",         "show_interstitial"};
    // Compares order as well as content, so a command added to the hub's table has to be added
    // here at the same place.
    EXPECT_EQ(SceneMain::Answers().Commands(), commands);
    // Through the queue, so that the poll's filter and the dispatch are both tried.
    for (const std::string_view cmd : SceneMain::Answers().Commands()) {
        SCOPED_TRACE(cmd);
        // Queued without parameters, so each handler must also cope with an empty object.
        Connector::QueueResponse(std::string(cmd));
        // The hub takes one item a frame, so each command gets a frame of its own.
        client->Frame();
        EXPECT_EQ(Queued(std::string(cmd)), 0) << cmd << " was not taken";
    }
}

TEST_F(HubAnswers, OneHubAnswerAFrameWhatItDeclinesStaysAndItWaitsOutTheLoginScreen) {
    OpenLogin(false);
    Connector::QueueResponse("big_win_game");
    client->Frames(3);
    EXPECT_EQ(Queued("big_win_game"), 1) << "the hub does not poll on the login screen";
    // Left in the queue, the answer would be taken once the lobby opens and would blur the counts
    // below.
    Connector::ClearResponsesForTest();

    EnterLobbyWithInfo();
    client->Frames(3);
    // Stands first in the queue although neither the lobby nor the hub takes it; it must not hold
    // up the answers behind it.
    Connector::QueueResponse("public_message");
    Connector::QueueResponse("big_win_game");
    Connector::QueueResponse("notify_all_server");
    client->Frame();
    EXPECT_EQ(Queued("big_win_game"), 0);
    EXPECT_EQ(Queued("notify_all_server"), 1) << "one item a frame";
    client->Frame();
    EXPECT_EQ(Queued("notify_all_server"), 0);
    EXPECT_EQ(Queued("public_message"), 1);
    // Called directly, the hub refuses it as well, which is why it stayed in the queue.
    EXPECT_FALSE(Take("public_message"));
}

TEST_F(HubAnswers, AtATableTheHubTakesItsAnswersWhateverScreenExists) {
    EnterLobbyWithInfo();
    client->Frames(3);
    // The table is imitated by setting the state and the game id by hand; no table screen is
    // opened.
    hub().m_GameState = __GAME_PLAY__;
    Config::__GAME_ID__ = GameID::__TLMN__;
    // With the lobby screen gone, update_money_now has no taker and must stay queued, while the
    // hub still reaches the answer behind it.
    lobby().Destroy();
    Connector::QueueResponse("update_money_now");
    Connector::QueueResponse("minipoker_update_jackpot", Jackpots({7, 8, 9}));
    client->Frame();
    // The hub took its answer in a single frame with no lobby screen present.
    EXPECT_EQ(Config::__JACKPOT_MINIPOKER__, (std::vector<int64_t>{7, 8, 9}));
    EXPECT_EQ(Queued("update_money_now"), 1) << "the lobby's answer waits for the lobby";
}
