// Tài Xỉu through the running client against the loopback peer: the panel opened from the
// menu over the lobby and over a table, the table information, the sessions, bets on both
// sides, the bowl, the peek, the floats, the history, the log, the in-panel toast, the
// close, and the lobby's round summary while the panel is closed.
#include <memory>
#include <string>
#include <vector>

#include "core/Config.h"
#include "core/SceneObjectManager.h"
#include "minigames/ButtonMiniGamesController.h"
#include "minigames/DialogInMiniGameController.h"
#include "minigames/MiniTaiXiuController.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/tween/TweenAlpha.h"
#include "tests/lobby/LobbyFixture.h"
#include "tests/support/SoundResources.h"
#include "tests/support/UiInput.h"

using namespace lobby_test;
using TX = MiniTaiXiuController;

namespace {

// Session numbers run on from firstSession and the side alternates, 0 for Xỉu and 1 for Tài,
// starting with Xỉu. Each entry carries the same dice text "123", whose sum of 6 would be Xỉu, so
// a Tài icon in the history can only come from "t".
ParamArray HistoryEntries(int n, int firstSession = 100) {
    ParamArray hs;
    for (int i = 0; i < n; ++i) {
        ParamObject e;
        e.PutLong("mi", firstSession + i);
        e.PutInt("t", i % 2);
        e.PutUtfString("statistic", "123");
        hs.AddParamObject(std::move(e));
    }
    return hs;
}

// The same message serves both phases. With playing true, tr is what the session's countdown
// starts from; with playing false it is the length of the wait, and the last dice come along (2,
// 2, 3, sum 7). The own bet on Tài is 20000 and on Xỉu 0, which is why tests that open through
// this message find "20.000" on the Tài side before they bet.
ParamObject TableInfo(bool playing, int tr, ParamArray hs = {}) {
    ParamObject p;
    p.PutLong("im", 5001);
    p.PutInt("tut", 12);
    p.PutInt("tux", 7);
    p.PutLong("tmbt", 20000);
    p.PutLong("tmbx", 0);
    p.PutLong("tmt", 1500000);
    p.PutLong("tmx", 830000);
    p.PutBool("imp", playing);
    if (!playing) {
        p.PutInt("tf", 0);
        p.PutInt("d1", 2);
        p.PutInt("d2", 2);
        p.PutInt("d3", 3);
    }
    p.PutInt("tr", tr);
    p.PutLong("m", 2000000);
    // The history is taken by value and moved in, so a caller may hand over a temporary or give up
    // its own array.
    p.PutParamArray("hs", std::move(hs));
    return p;
}

// A higher session number than the one shown lets a test see that the panel took up the new
// session; callers count up from a base well above the 5001 of TableInfo.
ParamObject NewMatch(int t, int64_t im) {
    ParamObject p;
    p.PutInt("t", t);
    p.PutLong("im", im);
    return p;
}

// The totals differ from those in TableInfo (3000000 against 1500000 for Tài), so a label that
// reads the new figure proves the result message updated it.
ParamObject Result(int d1, int d2, int d3) {
    ParamObject p;
    p.PutInt("tut", 20);
    p.PutInt("tux", 9);
    p.PutLong("tmt", 3000000);
    p.PutLong("tmx", 1000000);
    p.PutInt("d1", d1);
    p.PutInt("d2", d2);
    p.PutInt("d3", d3);
    return p;
}

// mw, mr and ml are the amounts won, returned and lost, and m is the player's balance after the
// round. bt and tmb matter when a stake is returned: they name its side and the stake it came
// from, so most callers leave the defaults.
ParamObject Finish(int64_t mw, int64_t mr, int64_t ml, int64_t m, int bt = 1, int64_t tmb = 0) {
    ParamObject p;
    p.PutLong("tmb", tmb);
    p.PutInt("t", 1);
    p.PutInt("bt", bt);
    p.PutLong("mw", mw);
    p.PutLong("mr", mr);
    p.PutLong("ml", ml);
    p.PutLong("m", m);
    return p;
}

// Here "mr" is the balance left after the bet, unlike in Finish, where the same key is the
// returned amount. "tmb" is the player's whole stake on that side in the session.
ParamObject BetReply(int side, int64_t tmb, int64_t mr) {
    ParamObject p;
    p.PutBool("is", true);
    p.PutLong("tmb", tmb);
    p.PutLong("mr", mr);
    p.PutInt("t", side);
    return p;
}

class TaiXiuTest : public LobbyFixture {
  protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        sound = std::make_unique<testing_support::SoundResources>(
            "taixiu", std::vector<std::string>{"Button_Click"});
    }
    void TearDown() override {
        // The base goes down first and the sound resources after it, the reverse of SetUp, so they
        // still exist while the client is being torn down.
        LobbyFixture::TearDown();
        sound.reset();
    }

    static TX& tx() { return TX::Instance(); }
    // Resolves a dotted path of child indices from the panel's root, for example "0.3.19". It
    // gives null when no panel is open as well as when the path leads nowhere, and it looks the
    // root up on each call, so a result must not be kept across a close and a reopen.
    static GameObject* P(const std::string& path) {
        GameObject* root = tx().m_ScreenObject.Get();
        if (!root) return nullptr;
        platform::Transform* t = platform::FindChildByPath(root->transform(), path);
        return t ? t->gameObject() : nullptr;
    }
    static std::string PText(const std::string& path) {
        return testing_support::LabelText(P(path));
    }
    static std::string PSprite(const std::string& path) {
        return testing_support::SpriteName(P(path));
    }
    // False covers three cases: no panel, no such object, and an object hidden by itself or by a
    // parent. Where a test expects false, it helps to have another check that the panel is open.
    static bool PShown(const std::string& path) {
        GameObject* o = P(path);
        return o && o->activeInHierarchy();
    }
    // The assertion returns from this helper alone. A failed tap is recorded, but the calling test
    // goes on to its next line.
    void PTap(const std::string& path) {
        ASSERT_TRUE(testing_support::Click(P(path))) << path << " is not touchable";
    }
    // Counts since the recorder started, so a test takes the number before an action and compares
    // the difference.
    int Clicks() {
        int n = 0;
        for (const auto& e : sound->recorder().Plays()) n += e.clip == "Button_Click";
        return n;
    }

    // The menu's entry, the room's join, the panel and its table-information request.
    void OpenPanel() {
        // The requests sent so far are counted before the click, so a second opening in one test
        // waits for its own request and is not satisfied by the first one's.
        const size_t asked = Sent("minigame_taixiu.minigame_taixiu_get_table_info").size();
        ButtonMiniGamesController::Instance().BtTaiXiuOnClick(nullptr);
        ASSERT_TRUE(Pump([&] { return tx().IsPanelOpen() && !MaskShown(); }))
            << "the panel did not open";
        ASSERT_TRUE(WaitSent("minigame_taixiu.minigame_taixiu_get_table_info", asked + 1));
        client->Frame();  // the panel's components start
    }
    // The panel open in a running session with nothing of the player's on it.
    void OpenInSession(int tr = 30) {
        OpenPanel();
        // Until this answer arrives the panel stays in INIT, so tests that bet or receive results
        // open through here.
        ASSERT_TRUE(Deliver("minigame_taixiu_get_table_info", TableInfo(true, tr)));
    }
    // Types the amount keys on the open keypad.
    void Keys(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            // The keypad is looked up again for each key, so a panel that goes away between two
            // presses fails here instead of leaving a stale pointer.
            GameObject* keypad = P(TX::kKeypad);
            ASSERT_NE(keypad, nullptr);
            platform::Transform* key = keypad->transform()->Find(name);
            ASSERT_NE(key, nullptr) << name;
            ASSERT_TRUE(testing_support::Click(key->gameObject())) << name;
        }
    }
    DialogInMiniGameController* Toast() {
        GameObject* o = P(TX::kToast);
        return o ? o->GetComponent<DialogInMiniGameController>() : nullptr;
    }
    // Gives an empty string unless the toast is showing at this moment, so one comparison checks
    // both that it is up and what it says.
    std::string ToastShown() {
        auto* t = Toast();
        return t && t->mIsShow && t->mLabel ? t->mLabel->text : "";
    }
    static bool Blinking(const char* path) {
        GameObject* o = P(path);
        if (!o) return false;
        for (const auto& c : o->AllComponents())
            if (auto* t = dynamic_cast<platform::ui::TweenAlpha*>(c.get());
                t && !t->IsDestroyed() && t->style == platform::ui::TweenStyle::PingPong)
                return true;
        return false;
    }
    // The copies of the win and loss floats under the bowl (the templates are inactive).
    static std::vector<std::string> Floats() {
        std::vector<std::string> texts;
        GameObject* bowl = P(TX::kBowl);
        if (!bowl) return texts;
        platform::Transform* t = bowl->transform();
        // The bowl's own eleven children, indices 0 to 10, come first and the copies are appended
        // after them. Adding or removing a fixed child of the bowl means changing this 11, or a
        // fixed part is read as a float.
        for (int i = 11; i < t->childCount(); ++i)
            texts.push_back(testing_support::LabelText(t->GetChild(i)->gameObject()));
        return texts;
    }
    std::vector<std::string> HistorySprites(int n) {
        std::vector<std::string> names;
        for (int i = 0; i < n; ++i)
            names.push_back(PSprite(std::string(TX::kHistory) + "." + std::to_string(i)));
        return names;
    }

    std::unique_ptr<testing_support::SoundResources> sound;
};

// ---- Opening, the table information ----

TEST_F(TaiXiuTest, OpensFromTheMenuAndShowsTheTableInformationMidSession) {
    EnterLobbyWithInfo();
    OpenPanel();
    GameObject* root = tx().m_ScreenObject.Get();
    EXPECT_EQ(root->transform()->parent(), SceneObjectManager::Instance().UIPanelTransform());
    EXPECT_EQ(root->name(), "taixiu");
    // The request must go to the mini game's room, since the player can be in another room at the
    // same time.
    EXPECT_EQ(Sent("minigame_taixiu.minigame_taixiu_get_table_info").back().Room(), tx().mRoom.id);
    EXPECT_EQ(tx().mGameState, INIT);
    EXPECT_FALSE(PShown(TX::kKeypad));
    // The frame's ordering: the panel and its log board's scroll area above it.
    tx().SetDepthPanel(215);
    EXPECT_EQ(root->GetComponent<platform::ui::Panel>()->depth, 215);
    // The log's scroll area has a Panel of its own, so the depth has to be passed on to it, one
    // above the frame's. Left at its old depth it could be drawn out of order with the frame.
    EXPECT_EQ(P("0.9.0")->GetComponent<platform::ui::Panel>()->depth, 216);

    ASSERT_TRUE(Deliver("minigame_taixiu_get_table_info", TableInfo(true, 30, HistoryEntries(3))));
    EXPECT_EQ(tx().mGameState, MATCH_PLAYING);
    EXPECT_EQ(PText(TX::kSession), "#5001");
    EXPECT_EQ(PText(TX::kTaiPlayers), "(12)");
    EXPECT_EQ(PText(TX::kTaiTotal), "1.500.000");
    EXPECT_EQ(PText(TX::kTaiButton), "Đặt Tài");
    EXPECT_EQ(PText(TX::kTaiOwnBet), "20.000");
    EXPECT_EQ(PText(TX::kXiuPlayers), "(7)");
    EXPECT_EQ(PText(TX::kXiuTotal), "830.000");
    EXPECT_EQ(PText(TX::kXiuButton), "Đặt Xỉu");
    EXPECT_EQ(PText(TX::kXiuOwnBet), "0");
    EXPECT_EQ(Config::__MONEY__, 2000000);
    // Sides 0, 1, 0 give Xỉu, Tài, Xỉu. The fourth slot has no entry and must show the empty icon.
    EXPECT_EQ(HistorySprites(4), (std::vector<std::string>{"taixiu_icon-xiu", "taixiu_icon-tai",
                                                           "taixiu_icon-xiu", "taixiu_icon-none"}));
    // The countdown runs from "tr".
    client->Advance(1.5);
    EXPECT_TRUE(PShown(TX::kCountdown));
    // 30 less 1.5 leaves 28.5, and the label drops the fraction.
    EXPECT_EQ(PText(TX::kCountdown), "00:28");
    EXPECT_FALSE(PShown(TX::kRing));
}

TEST_F(TaiXiuTest, BetweenSessionsTheRingEmptiesAndBettingWaits) {
    EnterLobbyWithInfo();
    // Left from an earlier opening in the session: it counts until the information comes.
    tx()._timeRemain = 25;
    OpenPanel();
    EXPECT_TRUE(PShown(TX::kCountdown));
    // The countdown was running from the preset 25, so this answer has to replace it with the ring
    // and not merely start the ring beside it.
    ASSERT_TRUE(Deliver("minigame_taixiu_get_table_info", TableInfo(false, 10)));
    EXPECT_EQ(tx().mGameState, FINISH_MATCH);
    EXPECT_EQ(tx().resultDice1 + tx().resultDice2 + tx().resultDice3, 7) << "kept, not shown";
    EXPECT_FALSE(PShown(TX::kDice[0]));
    client->Advance(5);
    ASSERT_TRUE(PShown(TX::kRing));
    // Five of the ten seconds are gone, so half the ring is left. The tolerance of 0.03 stands for
    // 0.3 s of frame steps.
    EXPECT_NEAR(P(TX::kRing)->GetComponent<platform::ui::Sprite>()->fillAmount(), 0.5f, 0.03f);
    EXPECT_FALSE(PShown(TX::kCountdown));

    for (const char* button : {TX::kTaiButton, TX::kXiuButton, TX::kPeekButton}) {
        PTap(button);
        EXPECT_EQ(ToastShown(), "Vui lòng đợi phiên chơi mới!") << button;
        EXPECT_FALSE(PShown(TX::kKeypad));
    }
    // 5 and 5.1 make 10.1 s, just past the ten of the wait, and the empty ring is hidden.
    client->Advance(5.1);
    EXPECT_FALSE(PShown(TX::kRing));
}

// Entries are filtered before they are counted: the number and the object with side 9 take up no
// place among the twenty. Counting them would end the list at session 117 instead of 119.
TEST_F(TaiXiuTest, TheHistoryKeepsTheFirstTwentyEntriesThatNameASide) {
    EnterLobbyWithInfo();
    OpenPanel();
    ParamArray hs;
    hs.AddInt(7);  // not an object
    ParamObject noSide;
    noSide.PutInt("t", 9);
    hs.AddParamObject(noSide);
    // Sessions 100 to 124, of which the last five must be dropped.
    ParamArray rest = HistoryEntries(25);
    for (size_t i = 0; i < rest.Size(); ++i) hs.AddParamObject(*rest.GetParamObject(i));
    ASSERT_TRUE(Deliver("minigame_taixiu_get_table_info", TableInfo(true, 30, std::move(hs))));
    ASSERT_EQ(tx().listHistory.Size(), 20u);
    EXPECT_EQ(tx().listHistory.GetParamObject(0)->GetLong("mi"), 100);
    EXPECT_EQ(tx().listHistory.GetParamObject(19)->GetLong("mi"), 119);
    // Entry 19 has side 19 % 2 = 1, hence Tài.
    EXPECT_EQ(PSprite("0.3.19"), "taixiu_icon-tai");
}

TEST_F(TaiXiuTest, OpensOverATableBesideTheTableRoom) {
    EnterLobbyWithInfo();
    OpenRoomList("TLMN", {{"tlmn_a"}, {"tlmn_b"}});
    // Row 1 is the second room, tlmn_b, which the peer's list of rooms must still hold after the
    // panel joins its own.
    ASSERT_TRUE(testing_support::Click(Rows(LobbyController::kRoomGrid)[1]));
    ASSERT_TRUE(Pump([&] { return LobbyScreen() == nullptr && !MaskShown(); })) << "no table";
    OpenInSession();
    // Joining the mini game's room must add to the joined rooms. If it replaced the table's room,
    // opening the panel would take the player out of the table.
    EXPECT_EQ(peer.RoomsOf(1), (std::vector<std::string>{"tlmn_b", "Room Minigame Tai Xiu"}));
    EXPECT_EQ(PText(TX::kSession), "#5001");
}

// ---- Betting ----

TEST_F(TaiXiuTest, ABetOnEachSideIsSentOnceAndItsReplySetsTheOwnBetAndTheSideRule) {
    // Each case names the pressed side and its opposite, so one body checks both directions,
    // including that the opposite side's label and own bet do not change.
    struct Case {
        const char* button;
        const char* other;
        int side;
        const char* ownBet;
        const char* otherOwnBet;
    };
    const Case cases[] = {{TX::kTaiButton, TX::kXiuButton, TAI, TX::kTaiOwnBet, TX::kXiuOwnBet},
                          {TX::kXiuButton, TX::kTaiButton, XIU, TX::kXiuOwnBet, TX::kTaiOwnBet}};
    EnterLobbyWithInfo();
    OpenInSession();
    int64_t session = 6000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        // A new session clears the own bets and the side rule. The second case relies on it: the
        // first ends with Xỉu refused and then bets on Xỉu.
        ASSERT_TRUE(Deliver("minigame_taixiu_new_match", NewMatch(40, ++session)));
        EXPECT_EQ(PText(TX::kSession), "#" + std::to_string(session));
        EXPECT_EQ(PText(c.ownBet), "0");
        const int clicks = Clicks();
        PTap(c.button);
        EXPECT_TRUE(PShown(TX::kKeypad));
        // Opening the keypad turns the side button's caption into the typed amount, starting at 0.
        // The caption comes back after "ok".
        EXPECT_EQ(PText(c.button), "0");
        // 10000 + 10000 + 1000 + 1000000 = 1021000: the keys add up, and a repeated key counts
        // again.
        Keys({"bet10K", "bet10K", "bet1K", "bet1M"});
        tx().ButtonBetOnClick(P(TX::kKeypad));  // a name of no key
        tx().ButtonBetOnClick(nullptr);
        EXPECT_EQ(PText(c.button), "1.021.000");
        EXPECT_EQ(PText(c.other), c.side == TAI ? "Đặt Xỉu" : "Đặt Tài");
        const size_t sent = Sent("minigame_taixiu.minigame_taixiu_bet").size();
        Keys({"ok"});
        // Six presses make a sound: the side button, four amount keys and "ok". It is a lower
        // bound because the two direct calls above may also have clicked.
        EXPECT_GE(Clicks(), clicks + 6);
        EXPECT_FALSE(PShown(TX::kKeypad));
        EXPECT_EQ(PText(c.button), c.side == TAI ? "Đặt Tài" : "Đặt Xỉu");
        ASSERT_TRUE(WaitSent("minigame_taixiu.minigame_taixiu_bet", sent + 1));
        // A second request would need a few frames to reach the peer, so the count is taken only
        // after them.
        client->Frames(3);
        ASSERT_EQ(Sent("minigame_taixiu.minigame_taixiu_bet").size(), sent + 1)
            << "one press, one bet";
        const auto bet = Sent("minigame_taixiu.minigame_taixiu_bet").back();
        EXPECT_EQ(bet.Params().GetLong("money"), 1021000);
        EXPECT_EQ(bet.Params().GetInt("type"), c.side);
        EXPECT_EQ(bet.Room(), tx().mRoom.id);
        EXPECT_EQ(tx()._sessionType, -1) << "only a reply sets the side";

        // 2000000 less the stake of 1021000 leaves 979000. The client takes both figures from the
        // reply.
        ASSERT_TRUE(Deliver("minigame_taixiu_bet", BetReply(c.side, 1021000, 979000)));
        EXPECT_EQ(PText(c.ownBet), "1.021.000");
        EXPECT_EQ(PText(c.otherOwnBet), "0");
        EXPECT_EQ(Config::__MONEY__, 979000);
        // The balance in Config changes with the reply, while the lobby's label is polled, since
        // it may follow some frames later.
        ASSERT_TRUE(Pump([&] { return Text(LobbyController::kGoldLabel) == "979.000"; }))
            << "the lobby's balance did not follow";
        // The other side is refused for the rest of the session, the same side is open.
        PTap(c.other);
        EXPECT_EQ(ToastShown(), "Không được đặt cả 2 cửa trong cùng 1 phiên chơi!");
        EXPECT_FALSE(PShown(TX::kKeypad));
        PTap(c.button);
        EXPECT_TRUE(PShown(TX::kKeypad));
        Keys({"huy"});
        EXPECT_FALSE(PShown(TX::kKeypad));
    }
}

TEST_F(TaiXiuTest, ARefusedBetShowsTheServersTextAndOkWithNothingSendsNothing) {
    EnterLobbyWithInfo();
    OpenInSession();
    PTap(TX::kTaiButton);
    // No amount key was pressed, so "ok" stands at 0: it closes the keypad like a cancel and sends
    // nothing.
    Keys({"ok"});
    EXPECT_FALSE(PShown(TX::kKeypad));
    client->Frames(5);
    EXPECT_TRUE(Sent("minigame_taixiu.minigame_taixiu_bet").empty());

    ParamObject refused;
    refused.PutBool("is", false);
    refused.PutUtfString("r", "Số dư không đủ");
    ASSERT_TRUE(Deliver("minigame_taixiu_bet", refused));
    EXPECT_EQ(ToastShown(), "Số dư không đủ");
    // A refusal changes neither the side rule nor the own bet nor the balance; the last two still
    // read as the table information set them.
    EXPECT_EQ(tx()._sessionType, -1);
    EXPECT_EQ(PText(TX::kTaiOwnBet), "20.000");
    EXPECT_EQ(Config::__MONEY__, 2000000);
}

TEST_F(TaiXiuTest, TheCountdownReadsMinutesAndSeconds) {
    struct Case {
        float t;
        const char* text;
    };
    // Seconds are cut, not rounded: 65.7 is one minute and 5 s, and 0.4 is already zero. Negative
    // time reads as zero, and anything too long for the label stops at 99:59. The limit has to
    // apply before a conversion to int, because converting a float outside the int range is
    // undefined.
    const Case cases[] = {{65.7f, "01:05"}, {9, "00:09"},  {600, "10:00"},
                          {0.4f, "00:00"},  {-3, "00:00"}, {1e12f, "99:59"}};
    for (const Case& c : cases) EXPECT_EQ(TX::GetTimeCountdown(c.t), c.text) << c.t;
}

TEST_F(TaiXiuTest, TheTypedAmountStopsAtTheLargestAmountInsteadOfOverflowing) {
    EnterLobbyWithInfo();
    OpenInSession();
    PTap(TX::kTaiButton);
    // Set after the tap, since opening the keypad starts the amount at 0. Only 5000 is left below
    // the limit, so the next key would run past it; signed overflow is undefined in C++, so the
    // sum has to be capped without being formed.
    tx()._moneyExpectedBet = INT64_MAX - 5000;
    Keys({"bet10M"});
    EXPECT_EQ(tx()._moneyExpectedBet, INT64_MAX);
    EXPECT_EQ(PText(TX::kTaiButton), "9.223.372.036.854.775.807");
}

// ---- The result ----

TEST_F(TaiXiuTest, AResultShakesTheBowlThenShowsTheDiceTheSumTheWinAndTheHistory) {
    EnterLobbyWithInfo();
    OpenInSession();
    ASSERT_TRUE(Deliver("minigame_taixiu_result_match", Result(3, 5, 6)));
    EXPECT_TRUE(tx().isRunAnimi);
    EXPECT_TRUE(PShown(TX::kShaking));
    EXPECT_FALSE(PShown(TX::kCountdown));
    EXPECT_EQ(PText(TX::kTaiTotal), "3.000.000");
    // The result message starts the shaking but does not end the session's state; the finish
    // message does that.
    EXPECT_EQ(tx().mGameState, MATCH_PLAYING);

    // The close button only clicks while the bowl shakes.
    const int clicks = Clicks();
    PTap(TX::kClose);
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_TRUE(tx().IsPanelOpen());

    // It comes in while the bowl still shakes. The state changes at once, but the win has to be
    // held until the dice show, or the float would give the result away.
    ASSERT_TRUE(Deliver("minigame_taixiu_finish_match", Finish(19600, 0, 0, 2019600)));
    EXPECT_EQ(tx().mGameState, FINISH_MATCH);
    client->Advance(2.1);
    EXPECT_FALSE(tx().isRunAnimi);
    EXPECT_FALSE(PShown(TX::kShaking));
    EXPECT_EQ(PSprite(TX::kDice[0]), "taixiu_dice3");
    EXPECT_EQ(PSprite(TX::kDice[1]), "taixiu_dice5");
    EXPECT_EQ(PSprite(TX::kDice[2]), "taixiu_dice6");
    EXPECT_TRUE(PShown(TX::kSumBox));
    // 3 + 5 + 6 = 14, which is Tài and picks the emblem that blinks.
    EXPECT_EQ(PText(TX::kSumLabel), "14");
    EXPECT_TRUE(Blinking(TX::kTaiEmblem));
    EXPECT_FALSE(Blinking(TX::kXiuEmblem));
    EXPECT_EQ(Floats(), std::vector<std::string>{"+ 19.600"});
    ASSERT_EQ(tx().listHistory.Size(), 1u);
    // The new entry is built by the client: the three dice written one after another, under the
    // session number that came with the table information.
    EXPECT_EQ(tx().listHistory.GetParamObject(0)->GetUtfString("statistic"), "356");
    EXPECT_EQ(tx().listHistory.GetParamObject(0)->GetLong("mi"), 5001);
    EXPECT_EQ(PSprite("0.3.0"), "taixiu_icon-tai");
    ASSERT_TRUE(Pump([&] { return Text(LobbyController::kGoldLabel) == "2.019.600"; }));

    client->Advance(3.6);
    EXPECT_TRUE(Floats().empty()) << "the float goes after 3.5 s";
    EXPECT_TRUE(Blinking(TX::kTaiEmblem));
    // 3.6 and 3.5 make 7.1 s since the check above, past the 7 s of the blink.
    client->Advance(3.5);
    EXPECT_FALSE(Blinking(TX::kTaiEmblem)) << "the blink stops 7 s after the show";

    // The close button works again.
    PTap(TX::kClose);
    EXPECT_FALSE(tx().IsPanelOpen());
}

TEST_F(TaiXiuTest, ALossFloatsInRedAWinOutranksALossAndTenIsXiu) {
    struct Case {
        int d1, d2, d3;
        int64_t mw, ml;
        const char* floatText;
        const char* emblem;
        const char* history;
    };
    // The first case sums to 10, the highest Xỉu, and the second to 11, the lowest Tài, so the two
    // pin the border between the sides. The second carries both a win and a loss, and just the win
    // may float.
    const Case cases[] = {{4, 4, 2, 0, 10000, "- 10.000", TX::kXiuEmblem, "taixiu_icon-xiu"},
                          {5, 4, 2, 500, 10000, "+ 500", TX::kTaiEmblem, "taixiu_icon-tai"}};
    EnterLobbyWithInfo();
    OpenInSession();
    int64_t session = 7000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.floatText);
        ASSERT_TRUE(Deliver("minigame_taixiu_new_match", NewMatch(40, ++session)));
        EXPECT_FALSE(Blinking(TX::kTaiEmblem) || Blinking(TX::kXiuEmblem))
            << "the new session stops it";
        ASSERT_TRUE(Deliver("minigame_taixiu_result_match", Result(c.d1, c.d2, c.d3)));
        ASSERT_TRUE(Deliver("minigame_taixiu_finish_match", Finish(c.mw, 0, c.ml, 100)));
        client->Advance(2.1);
        EXPECT_EQ(Floats(), std::vector<std::string>{c.floatText});
        EXPECT_TRUE(Blinking(c.emblem));
        // The list grows by one each round, so the newest entry is in the slot at Size() - 1.
        EXPECT_EQ(PSprite("0.3." + std::to_string(tx().listHistory.Size() - 1)), c.history);
        // Four seconds remove the 3.5 s float but leave the 7 s blink running, so on the next pass
        // it is the new session that stops it and not the timer.
        client->Advance(4);
    }
}

TEST_F(TaiXiuTest, APeekEndsInOneShowWhetherTheCoverIsDraggedAnyWayOrLeft) {
    struct Case {
        const char* name;
        platform::Vector2 drag;
        double seconds;  // after the shaking, until the show
    };
    // Each drag goes 300 along one axis, past the reveal distance of 280, and both signs are tried
    // because distance must count and not direction. The last case leaves the cover alone and
    // waits out its 7 s.
    const Case cases[] = {{"right", {300, 0}, 0.1},
                          {"left", {-300, 0}, 0.1},
                          {"up", {0, 300}, 0.1},
                          {"down", {0, -300}, 0.1},
                          {"not touched", {0, 0}, 7.1}};
    EnterLobbyWithInfo();
    OpenInSession();
    // Pressed once, before the loop: the mode stays on from session to session, so each case gets
    // its cover without another press.
    PTap(TX::kPeekButton);
    EXPECT_TRUE(tx().isNan);
    EXPECT_EQ(P(TX::kPeekButton)->GetComponent<platform::ui::Button>()->normalSprite(),
              "taixiu_btn-nan1");
    int64_t session = 8000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Deliver("minigame_taixiu_new_match", NewMatch(40, ++session)));
        const size_t history = tx().listHistory.Size();
        ASSERT_TRUE(Deliver("minigame_taixiu_result_match", Result(1, 2, 3)));
        client->Advance(2.1);
        EXPECT_TRUE(PShown(TX::kCover));
        EXPECT_TRUE(PShown(TX::kDice[0])) << "the dice lie under the cover";
        EXPECT_FALSE(PShown(TX::kSumBox));
        // The dice are already visible to someone who moves the cover, but the sum and the history
        // entry wait for the show. Adding the entry now would reveal the result in the history
        // row.
        EXPECT_EQ(tx().listHistory.Size(), history);
        if (c.drag.x != 0 || c.drag.y != 0) {
            ASSERT_TRUE(testing_support::Drag(P(TX::kCover), c.drag));
        }
        client->Advance(c.seconds);
        EXPECT_FALSE(PShown(TX::kCover));
        // The cover goes back to its origin once it is hidden; left where it was dragged, it would
        // uncover the dice at the start of the next peek.
        EXPECT_EQ(P(TX::kCover)->transform()->localPosition, (platform::Vector3{0, 0, 0}));
        EXPECT_TRUE(PShown(TX::kSumBox));
        EXPECT_EQ(PText(TX::kSumLabel), "6");
        EXPECT_EQ(tx().listHistory.Size(), history + 1) << "one show";
        client->Advance(1);
        // The drag and the time limit both lead to the show, and whichever comes first must be the
        // only one. A second run would add another entry or repeat the effects.
        EXPECT_EQ(tx().listHistory.Size(), history + 1);
        client->Advance(4);
    }
}

TEST_F(TaiXiuTest, AtExactlyTheRevealDistanceTheCoverStaysUntilTheTimeRunsOut) {
    EnterLobbyWithInfo();
    OpenInSession();
    PTap(TX::kPeekButton);
    ASSERT_TRUE(Deliver("minigame_taixiu_result_match", Result(6, 6, 6)));
    client->Advance(2.1);
    // Written straight to the transform, because a drag could not be relied on to stop at exactly
    // 280. Both axes are at the limit, so the cover may go only when a distance is greater than
    // it, not equal.
    P(TX::kCover)->transform()->localPosition = {280, -280, 0};
    client->Advance(6);
    EXPECT_TRUE(PShown(TX::kCover));
    EXPECT_FALSE(PShown(TX::kSumBox));
    // 6 and 1.1 make 7.1 s, so here it is the time limit that ends the peek.
    client->Advance(1.1);
    EXPECT_TRUE(PShown(TX::kSumBox));
    EXPECT_TRUE(Blinking(TX::kTaiEmblem));
    client->Advance(4.1);
    EXPECT_FALSE(Blinking(TX::kTaiEmblem)) << "4 s after a peeked show";
}

TEST_F(TaiXiuTest, ATwentyEntryHistoryDropsItsOldest) {
    EnterLobbyWithInfo();
    OpenPanel();
    // Sessions 100 to 119 fill all twenty slots, so the next result must push out 100 and move the
    // rest down by one.
    ASSERT_TRUE(Deliver("minigame_taixiu_get_table_info", TableInfo(true, 30, HistoryEntries(20))));
    ASSERT_TRUE(Deliver("minigame_taixiu_result_match", Result(1, 1, 1)));
    client->Advance(2.1);
    ASSERT_EQ(tx().listHistory.Size(), 20u);
    EXPECT_EQ(tx().listHistory.GetParamObject(0)->GetLong("mi"), 101);
    EXPECT_EQ(tx().listHistory.GetParamObject(19)->GetUtfString("statistic"), "111");
    EXPECT_EQ(PSprite("0.3.19"), "taixiu_icon-xiu");
}

TEST_F(TaiXiuTest, DiceThatAreNotOneToSixShowNothingOfAResult) {
    EnterLobbyWithInfo();
    OpenInSession();
    // One value below the range, one above it and the smallest int, each in a different position.
    // The smallest int is written as a subtraction because 2147483648 does not fit in an int
    // literal.
    for (const auto& dice : {std::vector<int>{0, 3, 4}, {3, 7, 4}, {3, 4, -2147483647 - 1}}) {
        ASSERT_TRUE(Deliver("minigame_taixiu_result_match", Result(dice[0], dice[1], dice[2])));
        EXPECT_FALSE(tx().isRunAnimi);
        EXPECT_FALSE(PShown(TX::kShaking));
        EXPECT_FALSE(PShown(TX::kKeypad));
        // Longer than the shaking takes, so a show that was only delayed would be caught as well.
        client->Advance(2.5);
        EXPECT_FALSE(PShown(TX::kDice[0]) || PShown(TX::kDice[1]) || PShown(TX::kDice[2]));
        EXPECT_EQ(tx().listHistory.Size(), 0u);
    }
    // The next good result shows.
    ASSERT_TRUE(Deliver("minigame_taixiu_result_match", Result(2, 3, 4)));
    client->Advance(2.1);
    EXPECT_EQ(PSprite(TX::kDice[2]), "taixiu_dice4");
    EXPECT_EQ(tx().listHistory.Size(), 1u);
}

TEST_F(TaiXiuTest, AReturnedStakeIsToastedAndAddedToTheBalance) {
    EnterLobbyWithInfo();
    OpenInSession();
    ASSERT_TRUE(Deliver("minigame_taixiu_result_match", Result(1, 2, 3)));
    ASSERT_TRUE(
        Deliver("minigame_taixiu_finish_match", Finish(0, 5000, 15000, 1985000, XIU, 20000)));
    EXPECT_EQ(ToastShown(), "Trả lại 5.000 từ cửa Xỉu");
    EXPECT_EQ(PText(TX::kXiuOwnBet), "15.000");
    EXPECT_EQ(Config::__MONEY__, 1985000);
    // The toast came up at once, while the loss waits for the shaking to end like any other
    // outcome.
    client->Advance(2.1);
    EXPECT_EQ(Floats(), std::vector<std::string>{"- 15.000"});
}

// ---- The log ----

TEST_F(TaiXiuTest, TheLogButtonAsksTheZoneAndTheAnswerFillsTheBoard) {
    EnterLobbyWithInfo();
    OpenInSession();
    PTap(TX::kLogButton);
    ASSERT_TRUE(WaitSent("lobby.get_log_taixiu"));
    // No room on the request: the log belongs to the zone, unlike the bet and the table
    // information, which go to the mini game's room.
    EXPECT_EQ(Sent("lobby.get_log_taixiu").back().Room(), std::nullopt);

    ParamArray log;
    for (int i = 0; i < 2; ++i) {
        ParamObject row;
        row.PutInt("session", 4990 + i);
        row.PutLong("gen_date", 1700000000000);
        // The two rows mirror each other: row 0 bets on Tài (1) and ends Xỉu (0), row 1 the other
        // way round. Swapped columns would show up in both.
        row.PutInt("bet_type", 1 - i);
        row.PutInt("result_type", i);
        row.PutInt("dice1", 3);
        row.PutInt("dice2", 5);
        row.PutInt("dice3", 6);
        row.PutInt("bet_money", 15000);
        row.PutInt("return_money", 0);
        row.PutInt("win_money", 1500000 * i);
        log.AddParamObject(row);
    }
    // Something that is not an object must be skipped without leaving an empty row, hence two
    // children below.
    log.AddUtfString("not a row");
    ParamObject answer;
    answer.PutParamArray("log_taixiu", log);
    ASSERT_TRUE(Deliver("get_log_taixiu", answer));
    GameObject* grid = P(TX::kLogGrid);
    ASSERT_EQ(grid->transform()->childCount(), 2);
    GameObject* first = grid->transform()->GetChild(0)->gameObject();
    auto cell = [](GameObject* row, int i) {
        return testing_support::LabelText(row->transform()->GetChild(i)->gameObject());
    };
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(cell(first, 0), "#4990");
    // Just the length of the date is checked, not its text.
    EXPECT_EQ(cell(first, 1).size(), 19u);
    EXPECT_EQ(cell(first, 2), "Tài");
    // 14 would be Tài by its sum. The text says Xỉu because the side comes from "result_type" and
    // the dice serve for the figures alone.
    EXPECT_EQ(cell(first, 3), "3:5:6 14(Xỉu)");
    EXPECT_EQ(cell(first, 4), "15K");
    GameObject* second = grid->transform()->GetChild(1)->gameObject();
    EXPECT_EQ(cell(second, 2), "Xỉu");
    EXPECT_EQ(cell(second, 3), "3:5:6 14(Tài)");
    // Amounts are shortened: 1500000 reads 1.5M, as 15000 reads 15K above.
    EXPECT_EQ(cell(second, 6), "1.5M");
    client->Advance(0.3);
    EXPECT_FLOAT_EQ(P(TX::kLogBoard)->GetComponent<platform::ui::Sprite>()->GetAlpha(), 1);

    // A second answer replaces the rows; an empty one leaves the board empty.
    ASSERT_TRUE(Deliver("get_log_taixiu", ParamObject()));
    EXPECT_EQ(grid->transform()->childCount(), 0);
}

TEST_F(TaiXiuTest, ABoardsCloseLiesOverThePanelsAndClosesOnlyTheBoard) {
    EnterLobbyWithInfo();
    OpenInSession();
    // Taken before a board opens, so the same point can be clicked with and without a board on
    // top.
    const platform::Vector3 at = P(TX::kClose)->transform()->position();
    auto alpha = [](const char* board) {
        return P(board)->GetComponent<platform::ui::Sprite>()->GetAlpha();
    };
    for (const auto& [button, board] :
         {std::pair{TX::kRules, TX::kRulesBoard}, std::pair{TX::kLogButton, TX::kLogBoard}}) {
        SCOPED_TRACE(board);
        PTap(button);
        // This compares addresses, not text, which works because the pair holds the very constant.
        // The log board needs an answer from the server, even an empty one, while the rules board
        // needs none.
        if (board == TX::kLogBoard) {
            ASSERT_TRUE(Deliver("get_log_taixiu", ParamObject()));
        }
        client->Advance(0.3);
        ASSERT_FLOAT_EQ(alpha(board), 1);
        // One close on screen: the board's, where the panel's stands.
        GameObject* hit = testing_support::ClickAt({at.x, at.y});
        ASSERT_NE(hit, nullptr);
        // Both closes cover the same rectangle, so the parent of the object hit is what tells the
        // board's from the panel's. Were the panel's on top, the tap would close the whole panel.
        EXPECT_EQ(hit->transform()->parent(), P(board)->transform());
        EXPECT_EQ(testing_support::WorldRect(hit), testing_support::WorldRect(P(TX::kClose)));
        client->Advance(0.3);
        EXPECT_FLOAT_EQ(alpha(board), 0);
        EXPECT_TRUE(tx().IsPanelOpen());
    }
    // With the boards closed the same place is the panel's close again.
    EXPECT_EQ(testing_support::ClickAt({at.x, at.y}), P(TX::kClose));
}

TEST_F(TaiXiuTest, TheLogResultTextAddsTheDiceWithoutOverflow) {
    EXPECT_EQ(TX::LogResultText(3, 5, 6, TAI), "3:5:6 14(Tài)");
    // Any side other than Tài reads as Xỉu, including a value such as 7 that is neither.
    EXPECT_EQ(TX::LogResultText(1, 2, 3, 7), "1:2:3 6(Xỉu)");
    // 2147483647 twice plus 1 is 4294967295, more than a 32-bit int holds, so the dice have to be
    // widened before they are added.
    EXPECT_EQ(TX::LogResultText(2147483647, 2147483647, 1, TAI),
              "2147483647:2147483647:1 4294967295(Tài)");
}

// ---- The in-panel toast ----

TEST_F(TaiXiuTest, TheToastShowsFadesAndIsReplacedInsideThePanel) {
    EnterLobbyWithInfo();
    OpenPanel();
    DialogInMiniGameController* toast = Toast();
    ASSERT_NE(toast, nullptr);
    ASSERT_TRUE(toast->mBg);
    EXPECT_FLOAT_EQ(toast->mBg->GetAlpha(), 0) << "nothing shows at start";

    toast->ShowSysDialog("Xin chào", 3);
    const platform::Vector2 printed = toast->mLabel->printedSize();
    // The background follows the printed text with 30 added in each direction. The fraction is cut
    // before the addition, and the expectation does it in the same order.
    EXPECT_EQ(toast->mBg->width(), static_cast<int>(printed.x) + 30);
    EXPECT_EQ(toast->mBg->height(), static_cast<int>(printed.y) + 30);
    client->Advance(1);
    EXPECT_FLOAT_EQ(toast->mBg->GetAlpha(), 1);
    toast->ShowSysDialog("Một tin nhắn dài hơn nhiều", 2);
    EXPECT_EQ(toast->mLabel->text, "Một tin nhắn dài hơn nhiều");
    EXPECT_NEAR(toast->mTimeShow, 2, 0.001);
    client->Advance(1.9);
    EXPECT_TRUE(toast->mIsShow) << "the second message has its full time";
    // 2.3 s after the second message its 2 s are over, and the rest leaves time for the fade.
    client->Advance(0.4);
    EXPECT_FALSE(toast->mIsShow);
    EXPECT_LT(toast->mBg->GetAlpha(), 0.01f);

    // An empty message shows the bare background.
    toast->ShowSysDialog("", 1);
    EXPECT_TRUE(toast->mIsShow);
    // Even with no text the size rule holds, so the background is the margin around whatever the
    // empty label prints.
    EXPECT_EQ(toast->mBg->width(), static_cast<int>(toast->mLabel->printedSize().x) + 30);
    client->Advance(0.5);
    EXPECT_GT(toast->mBg->GetAlpha(), 0.9f);
    // It moves with the panel.
    const platform::Vector3 before = toast->transform()->position();
    // The toast hangs under the panel's root, so shifting the root has to shift its world position
    // by the same amount.
    tx().m_ScreenObject->transform()->localPosition = {100, 50, 0};
    const platform::Vector3 moved = before + platform::Vector3{100, 50, 0};
    EXPECT_EQ(toast->transform()->position(), moved);
}

// ---- Closing ----

TEST_F(TaiXiuTest, CloseLeavesOnceClearsTheFlagAndPushesTheBalance) {
    EnterLobbyWithInfo();
    OpenInSession();
    // Nothing won, returned or lost: the message serves to set a balance that the lobby's label
    // does not show yet.
    ASSERT_TRUE(Deliver("minigame_taixiu_finish_match", Finish(0, 0, 0, 2345000)));
    const int clicks = Clicks();
    // Kept in a variable because the second call comes when the panel is closed and P would find
    // nothing. Both calls make the click sound, but only the first may leave the room.
    GameObject* close = P(TX::kClose);
    tx().CloseButtonOnClick(close);
    tx().CloseButtonOnClick(close);
    EXPECT_EQ(Clicks(), clicks + 2);
    EXPECT_FALSE(tx().IsPanelOpen());
    EXPECT_FALSE(Config::__TURN_ON_TAI_XIU__);
    ASSERT_TRUE(WaitSent("minigame_taixiu.minigame_taixiu_leave_room"));
    // Time for a second leave to arrive, if one were sent.
    client->Frames(5);
    EXPECT_EQ(Sent("minigame_taixiu.minigame_taixiu_leave_room").size(), 1u) << "one leave";
    // The room is still known after the close, so the leave goes to the right one and the panel
    // can be opened again.
    EXPECT_EQ(Sent("minigame_taixiu.minigame_taixiu_leave_room").back().Room(), tx().mRoom.id);
    ASSERT_TRUE(Pump([&] { return Text(LobbyController::kGoldLabel) == "2.345.000"; }));
}

TEST_F(TaiXiuTest, ClosingMidShowStopsEveryStepAndAReopenedPanelStartsClean) {
    EnterLobbyWithInfo();
    OpenInSession();
    ASSERT_TRUE(Deliver("minigame_taixiu_result_match", Result(4, 5, 6)));
    ASSERT_TRUE(Deliver("minigame_taixiu_finish_match", Finish(1000, 0, 0, 2001000)));
    client->Advance(1);
    // The hub closes every mini game (entering a table, joining the lobby room) during the
    // shaking, with no leave.
    ASSERT_NE(client->hub(), nullptr);
    client->hub()->ExitAllMinigames();
    EXPECT_FALSE(tx().IsPanelOpen());
    // Delayed steps outlive the objects they act on unless the close drops them, and the next
    // panel would then receive them.
    EXPECT_EQ(tx().Steps().Pending(), 0u);

    OpenPanel();
    // The close button is refused while this flag is set, so a flag left over from the interrupted
    // shaking would lock the new panel open.
    EXPECT_FALSE(tx().isRunAnimi) << "a reopened panel closes again";
    // With the 1 s before the close this makes 3 s, past the end of the old shaking.
    client->Advance(2);
    EXPECT_FALSE(PShown(TX::kDice[0])) << "the old shaking's end reached the new panel";
    EXPECT_TRUE(tx().listHistory.Size() == 0);
    EXPECT_TRUE(Floats().empty());
    EXPECT_TRUE(Sent("minigame_taixiu.minigame_taixiu_leave_room").empty());

    // A show, then a close before its float and blink steps: nothing reaches the next panel.
    ASSERT_TRUE(Deliver("minigame_taixiu_get_table_info", TableInfo(true, 20)));
    ASSERT_TRUE(Deliver("minigame_taixiu_result_match", Result(4, 5, 6)));
    ASSERT_TRUE(Deliver("minigame_taixiu_finish_match", Finish(1000, 0, 0, 2001000)));
    // Just past the shaking: the show has begun, while the steps that remove the float and stop
    // the blink are still to come.
    client->Advance(2.2);
    ASSERT_EQ(Floats().size(), 1u);
    PTap(TX::kClose);
    ASSERT_FALSE(tx().IsPanelOpen());
    OpenPanel();
    ASSERT_TRUE(Deliver("minigame_taixiu_get_table_info", TableInfo(true, 20)));
    // Longer than the 3.5 s of the float and the 7 s of the blink, so any step left from the
    // closed panel would have run by now.
    client->Advance(8);
    EXPECT_FALSE(Blinking(TX::kTaiEmblem));
    // A blink cut off halfway could leave the emblem partly transparent; it must be fully opaque.
    EXPECT_FLOAT_EQ(P(TX::kTaiEmblem)->GetComponent<platform::ui::Sprite>()->GetAlpha(), 1);
    // 20 less the 8 s, and less the few frames around them, falls a little under 12, and the
    // fraction is cut.
    EXPECT_EQ(PText(TX::kCountdown), "00:11") << "the reopened panel runs its own session";
}

TEST_F(TaiXiuTest, APanelDestroyedWithTheUIPanelLeavesNoStepForTheNextOne) {
    EnterLobbyWithInfo();
    OpenInSession();
    ASSERT_TRUE(Deliver("minigame_taixiu_result_match", Result(4, 5, 6)));
    // As the return to the login screen does: the panel goes with the UI panel's children.
    platform::Destroy(tx().m_ScreenObject.Get());
    client->Frame();
    EXPECT_FALSE(tx().IsPanelOpen());
    // Called directly with the room still stored, which skips the menu and the join and tests the
    // setup of the new panel by itself.
    tx().Init(tx().mRoom);
    ASSERT_TRUE(tx().IsPanelOpen());
    client->Advance(2.5);
    EXPECT_FALSE(PShown(TX::kDice[0])) << "the old shaking's end reached the new panel";
    EXPECT_EQ(tx().listHistory.Size(), 0u);
}

// ---- The lobby's summary ----

TEST_F(TaiXiuTest, TheLobbyLeavesTheRoundEndToTheOpenPanelAndTakesItOnceClosed) {
    EnterLobbyWithInfo();
    OpenInSession();
    // Clears earlier messages first, so the check below concerns this finish message alone.
    ClearToast();
    ASSERT_TRUE(Deliver("minigame_taixiu_finish_match", Finish(0, 0, 20000, 980000)));
    ExpectNoToast();
    EXPECT_EQ(tx().moneyLose, 20000) << "the panel took it";

    PTap(TX::kClose);
    // The same message as before, but with the panel closed: now the lobby must handle it, showing
    // the loss in short form (30000 as 30K) and the new balance.
    ASSERT_TRUE(Deliver("minigame_taixiu_finish_match", Finish(0, 0, 30000, 950000)));
    ExpectToast("Kết quả phiên Tài Xỉu thua: 30K ", 3);
    EXPECT_EQ(Text(LobbyController::kGoldLabel), "950.000");
}

}  // namespace

TEST_F(TaiXiuTest, RoundsPushedWhileThePanelIsClosedNeitherPileUpNorReplay) {
    EnterLobbyWithInfo();
    OpenInSession();
    const int room = tx().mRoom.id;
    // Closed by the hub (entering a table, joining the lobby room): no leave, the server
    // goes on sending the room's rounds.
    ASSERT_NE(client->hub(), nullptr);
    client->hub()->ExitAllMinigames();
    for (int i = 0; i < 200; ++i) {
        // Pushed directly, since no open panel is there to consume the messages: 400 in all, two
        // for each pass.
        peer.PushExtensionResponse("minigame_taixiu_get_table_info", TableInfo(true, 30), room);
        peer.PushExtensionResponse("minigame_taixiu_result_match", Result(4, 5, 6), room);
    }
    // The summary is still the lobby's while the panel is closed.
    peer.PushExtensionResponse("minigame_taixiu_finish_match", Finish(1000, 0, 0, 2001000), room);
    ASSERT_TRUE(Pump([&] { return Text(LobbyController::kGoldLabel) == "2.001.000"; }));
    EXPECT_EQ(Connector::ExtReponse().size(), 0u);

    OpenPanel();
    // A result still waiting anywhere would be handled in these frames and start a show.
    client->Frames(3);
    EXPECT_FALSE(PShown(TX::kDice[0])) << "no old result replays";
}

TEST_F(TaiXiuTest, TwoResultsOfOneSessionLeaveOneHistoryEntry) {
    EnterLobbyWithInfo();
    OpenInSession();
    // No new session between the two, so both belong to 5001. The second must replace the entry
    // "356" with "112" instead of adding another, which keeps one entry for each session.
    for (const auto& dice : {Result(3, 5, 6), Result(1, 1, 2)}) {
        ASSERT_TRUE(Deliver("minigame_taixiu_result_match", dice));
        ASSERT_TRUE(Deliver("minigame_taixiu_finish_match", Finish(0, 0, 0, 2000000)));
        // The first show has to finish before the second result comes; otherwise its entry might
        // not exist yet and nothing would be replaced.
        client->Advance(2.1);
    }
    ASSERT_EQ(tx().listHistory.Size(), 1u);
    EXPECT_EQ(tx().listHistory.GetParamObject(0)->GetUtfString("statistic"), "112")
        << "the later result stands";
}
