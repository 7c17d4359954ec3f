// Mini Poker through the running client against the loopback peer: the bet levels and
// their jackpots, the lever and the spin request, the staggered reveal, the hand images
// and sounds, the jackpot, the jackpot log, and closing the panel while a spin is running.
#include <functional>
#include <string>
#include <vector>

#include "core/FormatMoney.h"
#include "core/UtilsFunction.h"
#include "minigames/MiniPokerController.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIRect.h"
#include "tests/minigames/MiniGameFixture.h"

using namespace minigame_test;
using platform::net::ParamArray;
using Poker = MiniPokerController;

namespace {

// Builds the "arr_jackpot" list that both the table info and a jackpot push carry. Entries keep
// the caller's order and duplicates are not merged, so a test can decide where a bet stands. The
// bet goes in as an int and the jackpot as a long, which leaves room for amounts beyond 32 bits.
ParamArray Jackpots(const std::vector<std::pair<int, int64_t>>& levels) {
    ParamArray list;
    for (const auto& [bet, jackpot] : levels) {
        ParamObject entry;
        entry.PutInt("bet", bet);
        entry.PutLong("jackpot", jackpot);
        list.AddParamObject(std::move(entry));
    }
    return list;
}

// The answer nests as info, then "bets_arr", then a single level of type 3. The caller picks the
// bets, but the jackpots stay fixed for 1000, 10000 and 100000, so a fourth bet such as 1000000
// has no jackpot entry of its own.
ParamObject TableInfo(std::vector<int> bets) {
    ParamObject level;
    level.PutLong("money", 0);
    level.PutInt("type", 3);
    level.PutIntArray("bets", std::move(bets));
    level.PutParamArray("arr_jackpot",
                        Jackpots({{1000, 5000000}, {10000, 50000000}, {100000, 500000000}}));
    ParamArray levels;
    levels.AddParamObject(std::move(level));
    ParamObject info;
    info.PutFloatArray("factor_arr", {2.5f, 5});
    info.PutParamArray("bets_arr", std::move(levels));
    return info;
}

// The defaults describe a small win: a final balance of 1239567 less the win of 5000 gives
// 1234567, the same balance the tests expect before a spin. Changing one number means changing the
// other, or the interim checks no longer add up.
struct Spin {
    std::vector<int> cards{0, 13, 26, 39, 1};
    // Positions within the hand, not card ids: {0, 1} highlights the first two cards whatever they
    // are.
    std::vector<int> selected{0, 1};
    int64_t money = 1239567;
    int win = 5000;
    int type = Poker::PAIR_J;
    int64_t jackpot = -1;  // -1: no key
};

// Describes an accepted spin; a refusal is built by hand in its own test. A negative jackpot
// leaves the key out altogether, while 0 would still send the key, which is a different answer for
// the client to read.
ParamObject SpinAnswer(const Spin& s) {
    ParamObject answer;
    answer.PutInt("can_bet", 1);
    answer.PutIntArray("cards", s.cards);
    answer.PutIntArray("cards_selected", s.selected);
    answer.PutLong("money", s.money);
    answer.PutInt("money_win", s.win);
    answer.PutInt("card_type", s.type);
    if (s.jackpot >= 0) answer.PutLong("money_win_jackpot", s.jackpot);
    return answer;
}

// The clip names given to the base fixture are the ones the tests count with Plays. A test that
// counts a further clip should have its name added here.
class MiniPokerTest : public MiniGameFixture {
  protected:
    MiniPokerTest()
        : MiniGameFixture({"minipoker_bet", "minipoker_spin", "minipoker_win", "minipoker_win_1",
                           "minipoker_win_2", "minipoker_jackpot", "Button_Click"}) {}

    // The controller is a singleton that outlives a test, so the bets and the selected level of an
    // earlier test have to be cleared before Open. The panel is left waiting for its table info: a
    // test sends its own, or calls Ready.
    void SetUp() override {
        MiniGameFixture::SetUp();
        game().mBets.reset();
        game().currentBet = game().typeBet = 0;
        Open();
    }
    // The panel is destroyed before the base fixture is taken down, so that no panel of the
    // singleton is left for the next test.
    void TearDown() override {
        game().Destroy(false);
        MiniGameFixture::TearDown();
    }
    // Goes through the menu's click handler instead of calling Init, so joining the room and
    // requesting the table info are exercised too. Tests also use it to open the panel again after
    // a close.
    void Open() {
        OpenGame(&ButtonMiniGamesController::BtMiniPokerOnClick, "lobby.play_minipoker",
                 "play_minipoker", "mp_room", "minipoker.minipoker_get_table_info",
                 [] { return Poker::Instance().IsPanelOpen(); });
    }
    void Ready() { Answer("minipoker_get_table_info", TableInfo({1000, 10000, 100000})); }

    static Poker& game() { return Poker::Instance(); }
    // The path is looked up on every call, so the helpers built on it find the objects of the
    // current panel after a reopen. A pointer kept from before a close belongs to the old panel.
    static GameObject* P(const std::string& path) { return game().Child(path); }
    // A path that leads to no object counts as hidden, so asking about it gives false instead of a
    // crash.
    static bool Shown(const std::string& path) { return P(path) && P(path)->activeSelf(); }
    static std::string PText(const std::string& path) {
        return testing_support::LabelText(P(path));
    }
    static std::string Card(int i) {
        return testing_support::SpriteName(P("0.3." + std::to_string(i)));
    }
    static std::vector<int> ShownOf(const std::string& parent, int from, int to,
                                    const std::string& suffix = "") {
        std::vector<int> shown;
        for (int i = from; i <= to; ++i)
            if (Shown(parent + "." + std::to_string(i) + suffix)) shown.push_back(i);
        return shown;
    }
    static std::vector<int> Covers() { return ShownOf("0.4", 0, 4); }
    static std::vector<int> Highlights() { return ShownOf("0.3", 0, 4, ".0"); }
    // The range runs to 10 because the jackpot's image sits after the nine hand images: a royal
    // flush with a jackpot gives {9, 10}.
    static std::vector<int> Images() { return ShownOf("0.5", 1, 10); }
    static platform::Vector3 LeverAt() { return P(Poker::kLever)->transform()->localPosition; }

    // Pulls the lever and waits for the lever step (0.2 s).
    void Pull() {
        // A fatal assertion leaves only this helper; the calling test carries on after it. It also
        // requires the helper to return void.
        ASSERT_TRUE(testing_support::Click(P(Poker::kLever)));
        client->Advance(0.25);
    }
    // One accepted spin from the pull to its result step and count-ups.
    void PlaySpin(const Spin& s) {
        Pull();
        Answer("minipoker_bet", SpinAnswer(s));
        // The last cover is off and the result is in by about 2.45 s, so 3.3 s leaves the win
        // label time to finish counting before a test reads it.
        client->Advance(3.3);
    }
};

}  // namespace

TEST_F(MiniPokerTest, OpeningShowsRandomCardsAndTheTableLabelsTheLevelsAndCountsTheJackpot) {
    for (int i = 0; i < 5; ++i) {
        const std::string name = Card(i);
        // rfind with start 0 matches at the beginning only, so this is a prefix test. It is fatal
        // because the next line skips those five characters and std::stoi throws when no number
        // follows.
        ASSERT_EQ(name.rfind("card_", 0), 0u) << name;
        const int id = std::stoi(name.substr(5));
        EXPECT_TRUE(id >= 0 && id < 52) << name;
    }
    EXPECT_EQ(Highlights(), std::vector<int>{});
    // Four levels: only the first three have buttons.
    Answer("minipoker_get_table_info", TableInfo({1000, 10000, 100000, 1000000}));
    EXPECT_EQ(PText("0.0.0"), "1K");
    EXPECT_EQ(PText("0.0.1"), "10K");
    EXPECT_EQ(PText("0.0.2"), "100K");
    // The table info alone selects the first level: its mark is on and currentBet becomes 1000
    // without a press. That is also why the click count at the end is 2, from the two presses, and
    // not 3.
    EXPECT_EQ(ShownOf("0.0", 0, 2, ".0"), std::vector<int>{0});
    EXPECT_EQ(game().currentBet, 1000);
    EXPECT_EQ(game().typeBet, 3);
    client->Advance(1.0);
    EXPECT_EQ(PText(Poker::kJackpotLabel), "5.000.000");

    // The same level again counts to the same value and keeps the mark.
    ASSERT_TRUE(testing_support::Click(P("0.0.0")));
    client->Advance(1.0);
    EXPECT_EQ(PText(Poker::kJackpotLabel), "5.000.000");
    EXPECT_EQ(ShownOf("0.0", 0, 2, ".0"), std::vector<int>{0});
    ASSERT_TRUE(testing_support::Click(P("0.0.2")));
    client->Advance(1.0);
    EXPECT_EQ(PText(Poker::kJackpotLabel), "500.000.000");
    EXPECT_EQ(ShownOf("0.0", 0, 2, ".0"), std::vector<int>{2});
    EXPECT_EQ(Plays("Button_Click"), 2);
}

TEST_F(MiniPokerTest, EachBetLevelSpinsWithItsAmountAndAPressDuringASpinSendsNothing) {
    Ready();
    const platform::Vector3 rest = LeverAt();
    int spins = 0;
    for (const auto& [button, bet] :
         {std::pair{"0.0.0", 1000}, std::pair{"0.0.1", 10000}, std::pair{"0.0.2", 100000}}) {
        SCOPED_TRACE(bet);
        ASSERT_TRUE(testing_support::Click(P(button)));
        ASSERT_TRUE(testing_support::Click(P(Poker::kLever)));
        EXPECT_FALSE(Shown(Poker::kLeverHint));
        // The lever step takes 0.2 s, so this stops halfway: the lever has moved, yet the number
        // of requests is still that of the earlier rounds. The next 0.15 s passes the 0.2 s mark
        // and the request goes out.
        client->Advance(0.1);
        EXPECT_LT(LeverAt().y, rest.y) << "the lever goes down";
        EXPECT_EQ(Sent("minipoker.minipoker_bet").size(), static_cast<size_t>(spins));
        client->Advance(0.15);
        ASSERT_TRUE(WaitSent("minipoker.minipoker_bet", static_cast<size_t>(++spins)));
        const ParamObject sent = Sent("minipoker.minipoker_bet").back().Params();
        // The type is checked apart from the value, as the bet has to travel as an int and not
        // merely read back as the right number.
        EXPECT_EQ(sent.GetType("bet_money"), platform::net::ParamType::Int);
        EXPECT_EQ(sent.GetInt("bet_money"), bet);
        EXPECT_EQ(sent.GetInt("type"), 3);
        EXPECT_EQ(Covers(), (std::vector<int>{0, 1, 2, 3, 4}));
        EXPECT_EQ(Plays("minipoker_spin"), spins);

        // Pulled again before the answer: the lever moves, nothing is sent.
        ASSERT_TRUE(testing_support::Click(P(Poker::kLever)));
        client->Advance(0.5);
        EXPECT_EQ(Sent("minipoker.minipoker_bet").size(), static_cast<size_t>(spins));
        EXPECT_EQ(LeverAt(), rest) << "the lever is back at rest";

        Answer("minipoker_bet", SpinAnswer(Spin{}));
        // This wait has to reach the result step, which lets the lever send again. If it were
        // shorter, the next round's pull would send nothing and WaitSent would fail.
        client->Advance(2.1);
    }
    EXPECT_EQ(RoomRequests("minipoker.minipoker_bet"), 3u);
    // Two pulls in each of three rounds: the lever's sound also plays for a pull that is blocked.
    // "minipoker_spin" does not, since its count equals the number of accepted spins in every
    // round.
    EXPECT_EQ(Plays("minipoker_bet"), 6);
}

TEST_F(MiniPokerTest, EachHandTypeShowsItsImageSoundAndCountedWin) {
    Ready();
    struct Case {
        int type;
        int win;
        std::vector<int> images;
        const char* sound;  // null: no win sound
        const char* text;
    };
    const Case cases[] = {
        {Poker::HIGH_CARD, 0, {}, nullptr, ""},
        {Poker::PAIR_J, 5000, {1}, "minipoker_win", "+ 5.000"},
        {Poker::TWO_PAIR, 12000, {2}, "minipoker_win_1", "+ 12.000"},
        {Poker::THREE_OF_KIND, 20000, {3}, "minipoker_win_1", "+ 20.000"},
        {Poker::STRAIGHT, 30000, {4}, "minipoker_win_1", "+ 30.000"},
        {Poker::FLUSH, 50000, {5}, "minipoker_win_2", "+ 50.000"},
        {Poker::FULL_HOUSE, 80000, {6}, "minipoker_win_2", "+ 80.000"},
        {Poker::FOUR_OF_A_KIND, 150000, {7}, "minipoker_win_2", "+ 150.000"},
        {Poker::STRAIGHT_FLUSH, 1000000, {8}, "minipoker_win_2", "+ 1.000.000"},
        {Poker::ROYAL_FLUSH, 2000000, {9}, nullptr, "+ 2.000.000"},
        // Types the server does not define show no image (10 is not the jackpot's).
        {10, 700, {}, nullptr, "+ 700"},
        {-1, 700, {}, nullptr, "+ 700"},
        {2147483647, 700, {}, nullptr, "+ 700"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Plays counts from the last Clear, so without this the sounds of earlier cases would add
        // up and the expected 0 or 1 would be wrong from the second case on.
        sound->recorder().Clear();
        Spin s;
        s.type = c.type;
        s.win = c.win;
        // Holds the interim balance at 2000000 for all cases, as money less win. PAIR_J then ends
        // at 2005000, so for a hand with a win the balance check below fails if the result step
        // did not pay it.
        s.money = 2000000 + c.win;
        PlaySpin(s);
        EXPECT_EQ(Images(), c.images);
        EXPECT_EQ(PText(Poker::kResultLabel), c.text);
        const std::vector<const char*> sounds = {"minipoker_win", "minipoker_win_1",
                                                 "minipoker_win_2", "minipoker_jackpot"};
        // Goes through all the win clips and not just the expected one, so a second sound played
        // by mistake is caught too. The null test comes first because a std::string must not be
        // built from a null pointer.
        for (const char* clip : sounds)
            EXPECT_EQ(Plays(clip), c.sound && std::string(c.sound) == clip ? 1 : 0) << clip;
        EXPECT_EQ(Config::__MONEY__, s.money);
    }
}

TEST_F(MiniPokerTest, TheRevealLiftsTheCoversInTurnAndTheBalanceStepsTwice) {
    Ready();
    Pull();
    Spin s;
    // Ids outside the deck show the back; positions outside the hand highlight nothing.
    s.cards = {12, 52, -3, 51, 2147483647};
    // Only 0 and 3 lie inside the five-card hand. 5 is one past its end, and -1 and 2147483647 are
    // far outside, so the highlights end up as {0, 3}.
    s.selected = {0, 3, 5, -1, 2147483647};
    s.money = 1239567;
    s.win = 5000;
    Answer("minipoker_bet", SpinAnswer(s));
    // Read right after the answer, without advancing time: the faces are already set while all
    // five covers still lie over them. The reveal then only has to take the covers off.
    EXPECT_EQ(Card(0), "card_12");
    EXPECT_EQ(Card(1), "card_52");
    EXPECT_EQ(Card(2), "card_52");
    EXPECT_EQ(Card(3), "card_51");
    EXPECT_EQ(Card(4), "card_52");
    EXPECT_EQ(Config::__MONEY__, 1234567) << "the win waits for the result";
    EXPECT_EQ(Covers(), (std::vector<int>{0, 1, 2, 3, 4}));
    // The checks fall between steps instead of on them: at 1.05 s one cover is off, at 1.45 s
    // three are, and by 2.45 s the last cover has gone and the result step has run.
    client->Advance(1.05);
    EXPECT_EQ(Covers(), (std::vector<int>{1, 2, 3, 4}));
    client->Advance(0.4);
    EXPECT_EQ(Covers(), (std::vector<int>{3, 4}));
    EXPECT_FALSE(game().canSpin);
    client->Advance(1.0);
    EXPECT_EQ(Covers(), std::vector<int>{});
    EXPECT_TRUE(game().canSpin);
    EXPECT_EQ(Config::__MONEY__, 1239567);
    EXPECT_EQ(Highlights(), (std::vector<int>{0, 3}));
    EXPECT_TRUE(Shown(Poker::kLeverHint));
    // Config::__MONEY__ is final as soon as the result step runs, but the gold label gets there
    // over some frames, so the test pumps until it matches.
    ASSERT_TRUE(Pump([] { return Gold() == "1.239.567"; }));

    // The next pull clears the result and the highlights.
    client->Advance(1);
    EXPECT_EQ(PText(Poker::kResultLabel), "+ 5.000");
    Pull();
    EXPECT_EQ(Images(), std::vector<int>{});
    EXPECT_EQ(PText(Poker::kResultLabel), "");
    EXPECT_EQ(Highlights(), std::vector<int>{});
}

TEST_F(MiniPokerTest, AJackpotShowsBothImagesAndCountsTheJackpot) {
    Ready();
    Spin s;
    s.cards = {35, 36, 37, 38, 26};
    s.selected = {0, 1, 2, 3, 4};
    s.type = Poker::ROYAL_FLUSH;
    s.win = 0;
    s.jackpot = 5000000;
    // 6234567 less the jackpot of 5000000 is again 1234567. With a win of 0, the whole amount in
    // the result label comes from the jackpot.
    s.money = 6234567;
    PlaySpin(s);
    EXPECT_EQ(Images(), (std::vector<int>{9, 10}));
    EXPECT_EQ(Plays("minipoker_jackpot"), 1);
    EXPECT_EQ(Plays("minipoker_win"), 0);
    EXPECT_EQ(PText(Poker::kResultLabel), "+ 5.000.000");
    EXPECT_EQ(Config::__MONEY__, 6234567);

    // Without the key: no jackpot.
    sound->recorder().Clear();
    s.jackpot = -1;
    s.win = 100;
    PlaySpin(s);
    EXPECT_EQ(Images(), std::vector<int>{9});
    EXPECT_EQ(Plays("minipoker_jackpot"), 0);
}

TEST_F(MiniPokerTest, ARefusedSpinShowsTheMessageAndAllowsTheNext) {
    Ready();
    Pull();
    // Removes any earlier toast, so the one found below can only come from the refusal.
    ClearToast();
    ParamObject refused;
    refused.PutInt("can_bet", 0);
    refused.PutUtfString("message", "Bạn không đủ tiền");
    Answer("minipoker_bet", refused);
    ExpectToast("Bạn không đủ tiền", 3);
    EXPECT_EQ(Covers(), std::vector<int>{});
    EXPECT_TRUE(game().canSpin);
    EXPECT_EQ(Config::__MONEY__, 1234567);
    Pull();
    // The count includes the refused request, so 2 means that the pull after the refusal was sent.
    EXPECT_TRUE(WaitSent("minipoker.minipoker_bet", 2));
}

TEST_F(MiniPokerTest, JackpotPushesStoreThreeLevelsAndTheLabelFollowsTheSelectedLevel) {
    Ready();
    // Lets the opening count reach 5.000.000 first. The push then starts from a known value, which
    // the first-frame check of 5.001.000 depends on.
    client->Advance(1.0);
    ParamObject push;
    // The selected level (1000) stands last of four.
    push.PutParamArray("arr_jackpot",
                       Jackpots({{10000, 60000000}, {100000, 600000000}, {7, 7}, {1000, 5021000}}));
    Answer("minipoker_update_jackpot", push);
    // The first three jackpots are stored in the order they arrive, whatever their bets, and the
    // fourth is dropped. The label still finds its value by bet, so it follows the entry for 1000
    // although that one is not stored.
    EXPECT_EQ(Config::__JACKPOT_MINIPOKER__, (std::vector<int64_t>{60000000, 600000000, 7}));
    client->Frames(1);
    EXPECT_EQ(PText(Poker::kJackpotLabel), "5.001.000")
        << "from the old value, the first step at once";
    client->Advance(1.0);
    EXPECT_EQ(PText(Poker::kJackpotLabel), "5.021.000");
}

TEST_F(MiniPokerTest, TheJackpotLogReplacesItsRowsOnEveryAnswer) {
    ASSERT_TRUE(testing_support::Click(P(Poker::kLogButton)));
    ASSERT_TRUE(WaitSent("lobby.minipoker_jackpot_log"));
    // The log is asked of the lobby extension, so the request carries no room, unlike a spin.
    EXPECT_FALSE(Sent("lobby.minipoker_jackpot_log").back().Room().has_value());
    const auto log = [](int rows) {
        ParamArray list;
        for (int i = 0; i < rows; ++i) {
            ParamObject row;
            // The index in the name shows which row is which, so the order can be checked:
            // rows()[2] has to read "Người 2".
            row.PutUtfString("fb_name", "Người " + std::to_string(i));
            row.PutInt("bet", 10000);
            row.PutLong("money", 51200000);
            row.PutLong("gen_date", 0);
            list.AddParamObject(std::move(row));
        }
        ParamObject answer;
        answer.PutParamArray("jackpots", std::move(list));
        return answer;
    };
    const auto rows = [] {
        GameObject* grid = P(Poker::kLogGrid);
        std::vector<GameObject*> found;
        for (int i = 0; i < grid->transform()->childCount(); ++i)
            found.push_back(grid->transform()->GetChild(i)->gameObject());
        return found;
    };
    Answer("minipoker_jackpot_log", log(3));
    client->Advance(0.3);
    ASSERT_EQ(rows().size(), 3u);
    EXPECT_TRUE(rows()[2]->activeSelf());
    EXPECT_EQ(testing_support::LabelText(Poker::ChildOf(rows()[2], "1")), "Người 2");
    EXPECT_EQ(testing_support::LabelText(Poker::ChildOf(rows()[2], "2")), "10.000");
    EXPECT_EQ(testing_support::LabelText(Poker::ChildOf(rows()[2], "3")), "51.200.000");
    // The expected text comes from the same formatter as the row's, so the check does not depend
    // on the time zone of the machine.
    EXPECT_EQ(testing_support::LabelText(Poker::ChildOf(rows()[0], "0")),
              FormatMoney::Instance().formatDate(0, "yyyy-MM-dd hh:mm:ss"));
    EXPECT_FLOAT_EQ(UtilsFunction::Instance().GetAlphaByTranfrom(P(Poker::kLogBoard)->transform()),
                    1);

    Answer("minipoker_jackpot_log", log(0));
    client->Frames(2);
    EXPECT_TRUE(rows().empty());

    // A long log joins a row a frame, so no frame builds it whole; a new answer starts over.
    Answer("minipoker_jackpot_log", log(400));
    // The rows present at this point serve as the base, so the next check measures growth alone:
    // 20 frames have to add exactly 20 rows.
    const size_t first = rows().size();
    EXPECT_LE(first, 3u);
    client->Frames(20);
    EXPECT_EQ(rows().size(), first + 20);
    Answer("minipoker_jackpot_log", log(2));
    // Enough frames for the interrupted 400-row log to have finished if it were still being built;
    // ending with 2 rows shows that the new answer stopped it.
    client->Frames(400);
    ASSERT_EQ(rows().size(), 2u);
    EXPECT_EQ(testing_support::LabelText(Poker::ChildOf(rows()[1], "1")), "Người 1");
}

// The jackpot log and the guide close on their ✕ as a whole: nothing of them stays over
// the cards to take the taps, and each opens again with its content and its ✕.
TEST_F(MiniPokerTest, TheLogAndTheGuideCloseWholeAndOpenAgain) {
    const auto alpha = [](const std::string& path) {
        return UtilsFunction::Instance().GetAlphaByTranfrom(P(path)->transform());
    };
    // Returns -1 when the object or its sprite is missing. That equals neither the 0 nor the 1 the
    // test expects, so a lost ✕ fails both checks instead of passing as faded out.
    const auto shownAlpha = [](const std::string& path) {
        const GameObject* object = P(path);
        const auto* rect = object ? object->GetComponent<platform::ui::Sprite>() : nullptr;
        return rect ? rect->FinalAlpha() : -1.0f;
    };
    struct Case {
        const char* name;
        std::string board;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"jackpot log", Poker::kLogBoard,
         [this] {
             ASSERT_TRUE(testing_support::Click(P(Poker::kLogButton)));
             Answer("minipoker_jackpot_log", ParamObject{});
         }},
        {"guide", Poker::kGuideBoard,
         [] { ASSERT_TRUE(testing_support::Click(P(Poker::kGuideButton))); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string close = c.board + ".1";
        // The second round is the one that shows the board can be opened again after its own
        // close, with its ✕ back at full alpha.
        for (int round = 0; round < 2; ++round) {
            c.open();
            client->Advance(0.4);
            EXPECT_FLOAT_EQ(alpha(c.board), 1);
            EXPECT_FLOAT_EQ(shownAlpha(close), 1) << "its ✕ shows, round " << round;
            EXPECT_FALSE(testing_support::Click(P("0.0.0"))) << "the open board takes the tap";
            ASSERT_TRUE(testing_support::Click(P(close)));
            client->Advance(0.4);
            EXPECT_FLOAT_EQ(alpha(c.board), 0) << "the board itself fades out";
            EXPECT_FLOAT_EQ(shownAlpha(close), 0);
            EXPECT_TRUE(testing_support::Click(P("0.0.0"))) << "a bet button under it takes taps";
        }
    }
}

TEST_F(MiniPokerTest, ClosingBetweenTheAnswerAndTheResultPaysAtOnceAndStopsTheReveal) {
    Ready();
    Pull();
    Answer("minipoker_bet", SpinAnswer(Spin{}));
    EXPECT_EQ(Config::__MONEY__, 1234567);
    // At 1.1 s the first cover is off and the result step is still to come, so the close lands in
    // the middle of the reveal with the win unpaid.
    client->Advance(1.1);
    ASSERT_TRUE(testing_support::Click(P(Poker::kClose)));
    EXPECT_FALSE(game().IsPanelOpen());
    EXPECT_FALSE(Config::__TURN_ON_MINI_POKER__);
    EXPECT_EQ(Config::__MONEY__, 1239567) << "the spin's balance at once";
    ASSERT_TRUE(WaitSent("minipoker.minipoker_leave_room"));
    EXPECT_EQ(RoomRequests("minipoker.minipoker_leave_room"), 1u);
    EXPECT_EQ(game().Steps().Pending(), 0u);
    // Together with the 1.1 s before the close this passes the time of the result step, so a step
    // left behind would have played its sound by now.
    client->Advance(2);
    EXPECT_EQ(Plays("minipoker_win"), 0) << "the result step never ran";

    // The leave answer waits for the next panel, which takes it without effect.
    ASSERT_TRUE(DeliverAndStay("minipoker_leave_room", ParamObject()));
    Open();
    client->Frames(2);
    EXPECT_EQ(Queued("minipoker_leave_room"), 0);
    EXPECT_EQ(Covers(), std::vector<int>{});
    EXPECT_EQ(Images(), std::vector<int>{});
}

TEST_F(MiniPokerTest, TheHubClosingMidSpinLeavesTheInterimBalanceAndAReopenedPanelIsUntouched) {
    Ready();
    Pull();
    Answer("minipoker_bet", SpinAnswer(Spin{}));
    Config::__MONEY__ = 1234567;
    game().Destroy(false);
    EXPECT_EQ(Config::__MONEY__, 1234567) << "money - money_win until the server says more";
    EXPECT_TRUE(Sent("minipoker.minipoker_leave_room").empty());
    // Longer than the reveal of about 2.45 s: had a step survived Destroy, the balance would now
    // read 1239567.
    client->Advance(2.5);
    EXPECT_EQ(Config::__MONEY__, 1234567);

    // A panel built again over pending steps (the return to the login screen removes the
    // panel without Destroy): the old spin's steps do not reach the new one.
    Config::__TURN_ON_MINI_POKER__ = false;
    Open();
    Ready();
    Pull();
    Answer("minipoker_bet", SpinAnswer(Spin{}));
    // Builds the panel again in the same room without a Destroy in between, while the steps of the
    // spin just answered are still pending.
    game().Init(game().mRoom);
    client->Advance(2.5);
    EXPECT_EQ(Covers(), std::vector<int>{});
    EXPECT_EQ(Images(), std::vector<int>{});
    EXPECT_EQ(Highlights(), std::vector<int>{});
    EXPECT_TRUE(game().canSpin);
}

TEST_F(MiniPokerTest, AnUnansweredSpinBlocksTheLeverUntilThePanelOpensAgain) {
    Ready();
    Pull();
    ASSERT_TRUE(WaitSent("minipoker.minipoker_bet"));
    // No time limit frees the lever: after 5 s without an answer the next pull still sends
    // nothing, and only closing and reopening the panel clears the wait.
    client->Advance(5);
    Pull();
    client->Frames(5);
    EXPECT_EQ(Sent("minipoker.minipoker_bet").size(), 1u);
    EXPECT_EQ(Covers(), (std::vector<int>{0, 1, 2, 3, 4})) << "the covers stay on";
    ASSERT_TRUE(testing_support::Click(P(Poker::kClose)));
    Open();
    Ready();
    Pull();
    EXPECT_TRUE(WaitSent("minipoker.minipoker_bet", 2));
}

TEST_F(MiniPokerTest, AnswersOfItsRoomAfterTheCloseNeverReachTheReopenedPanel) {
    Ready();
    ASSERT_TRUE(testing_support::Click(P(Poker::kClose)));
    ASSERT_FALSE(game().IsPanelOpen());
    const int64_t money = Config::__MONEY__;
    Spin late;
    // Differs from the balance the test starts with, so a late answer that got through would be
    // visible in Config::__MONEY__.
    late.money = 5249900;
    peer.PushExtensionResponse("minipoker_bet", SpinAnswer(late), roomId);
    // Sent after it on the same connection: once this is queued, the spin has arrived.
    ASSERT_TRUE(DeliverAndStay("minipoker_leave_room", ParamObject()));
    EXPECT_EQ(Queued("minipoker_bet"), 0);

    Open();
    Ready();
    // Covers a full reveal from the reopening, so even an answer taken up late would have changed
    // the balance by now.
    client->Advance(4);
    EXPECT_EQ(Config::__MONEY__, money);
    EXPECT_EQ(Covers(), std::vector<int>{});
    EXPECT_TRUE(game().canSpin);
}
