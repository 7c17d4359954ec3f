// Bầu Cua through the running client against the loopback peer: the table information,
// the match clock, bets on the symbols and their refusals, the reveal with its pulses and
// marks, the settlement with the win popup, and closing the panel while steps are pending.
#include <array>
#include <string>
#include <vector>

#include "minigames/MiniGameBauCuaController.h"
#include "minigames/MoneyWinMiniGameController.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture.h"
#include "platform/ui/tween/TweenScale.h"
#include "tests/minigames/MiniGameFixture.h"

using namespace minigame_test;
using platform::net::ParamArray;
using Longs = std::vector<int64_t>;

namespace {

// Pointers to the controller's own child lookups, so the tests reach areas, chips and history
// cells by index. The order of children in the panel's hierarchy is therefore part of what they
// check.
constexpr auto Nth = &MiniGameBauCuaController::NthChild;
constexpr auto Count = &MiniGameBauCuaController::ChildCount;

// Indexed by symbol id, in the order the server numbers the faces: a result of {2, 2, 5} shows Ga,
// Ga, Tom. A reordering here would break every history and dice expectation built on it.
const char* const kFacePictures[] = {"baucua_face_nai", "baucua_face_bau", "baucua_face_ga",
                                     "baucua_face_ca",  "baucua_face_cua", "baucua_face_tom"};

// Match ids rise from 100 with the position in the list, so the first entry given is the oldest.
ParamArray History(const std::vector<std::vector<int>>& results) {
    ParamArray history;
    for (size_t i = 0; i < results.size(); ++i) {
        ParamObject entry;
        entry.PutLong("id_match", static_cast<int64_t>(100 + i));
        entry.PutIntArray("result", results[i]);
        history.AddParamObject(std::move(entry));
    }
    return history;
}

// `seconds` is the betting time left when `playing`, otherwise the wait until the next match;
// `items` is sent only in the second case and is ignored in the first. The own bets lie on symbols
// 1 and 5, the totals differ from them, so a label filled from the wrong array shows up.
ParamObject TableInfo(bool playing, int seconds, std::vector<int> items = {0, 0, 0}) {
    ParamObject info;
    info.PutLongArray("bets", {0, 1000, 0, 0, 0, 2000});
    info.PutLongArray("total_bets", {5000, 1000, 0, 0, 25000, 1234567});
    info.PutParamArray("history", History({{0, 1, 2}}));
    // One amount for each of the five chips: Chip(1) stakes 1,000 and Chip(2) stakes 5,000 in the
    // betting tests.
    info.PutIntArray("unit_bets", {100, 1000, 5000, 10000, 50000});
    info.PutLong("money", 1234567);
    info.PutLong("id_match", 77);
    info.PutBool("is_playing", playing);
    if (playing) {
        info.PutInt("time_remain", seconds);
    } else {
        info.PutIntArray("items", std::move(items));
        info.PutInt("time_finish", seconds);
    }
    return info;
}

ParamObject NewMatch(int64_t id, int seconds) {
    ParamObject match;
    match.PutLong("id_match", id);
    match.PutInt("time_remain", seconds);
    return match;
}

// The totals are id + 1 for each symbol, so one label is enough to tell that the result's totals
// reached the right area: symbol 3 must read "4".
ParamObject Result(std::vector<int> items) {
    ParamObject result;
    result.PutIntArray("items", std::move(items));
    result.PutLongArray("total_bets", {1, 2, 3, 4, 5, 6});
    result.PutParamArray("history", History({{0, 1, 2}}));
    return result;
}

// `money` is the whole balance after the settlement, not an amount to add; `won` is what decides
// about the popup.
ParamObject Finish(int64_t won, int64_t money, std::vector<int> result) {
    ParamObject finish;
    finish.PutLong("total_money_win", won);
    finish.PutLong("money", money);
    finish.PutIntArray("result", std::move(result));
    return finish;
}

// Drives the one shared controller through its panel: helpers that press or answer act as the
// player or the server, the static ones read the board back from the scene.
class BauCuaTest : public MiniGameFixture {
  protected:
    // The clips the tests count by name with Plays(); the first one also names the set of sound
    // resources.
    BauCuaTest()
        : MiniGameFixture(
              {"to", "Button_Click", "xocdia_open_disk", "xocdia_shuffle", "minipoker_win"}) {}

    void SetUp() override {
        MiniGameFixture::SetUp();
        // The controller is reached through Instance() and keeps its fields from one test to the
        // next, so the state, the pulse flag and both clocks are put back before the panel opens.
        game().mGameState = STATE_FINISH;
        game().addScalePulse = false;
        game().time_remain = game().time_finish = 0;
        Open();
    }
    void TearDown() override {
        // The panel goes first, while the client and the recorded sounds that it uses still exist;
        // the base class then ends the lobby and drops the sounds last.
        game().Destroy();
        MiniGameFixture::TearDown();
    }
    // Also serves to reopen the panel within a test. It waits for one more table request than was
    // sent before, stores the joined room again and clears the recorded sounds, so Plays() counts
    // from the last opening.
    void Open() {
        OpenGame(&ButtonMiniGamesController::BtBauCuaOnClick, "lobby.play_baucua", "play_baucua",
                 "bc_room", "baucua.baucua_get_table_info",
                 [] { return MiniGameBauCuaController::Instance().IsPanelOpen(); });
    }

    static MiniGameBauCuaController& game() { return MiniGameBauCuaController::Instance(); }
    // Valid only while the panel is open. It is looked up on each call, so after a reopening it
    // reads the new board and not the destroyed one.
    static const BauCuaBehaviour& board() { return *game().bauCuaBehaviour; }
    // The six symbols are siblings, with the id as the child index; btNai only serves to find
    // their parent.
    static GameObject* Symbol(int id) {
        return Nth(board().btNai->transform()->parent()->gameObject(), id);
    }
    static GameObject* Chip(int i) { return Nth(board().listBtBet.Get(), i); }
    // Child 0 of an area holds the player's own bet, child 1 the bets of the whole table.
    static std::string AreaText(int id, int child) {
        return testing_support::LabelText(Nth(Nth(board().cuaDat.Get(), id), child));
    }
    // Child 2 is the mark for a face that came up twice, child 3 for three times. A symbol without
    // that child counts as unmarked.
    static bool Mark(int id, int child) {
        GameObject* mark = Nth(Symbol(id), child);
        return mark && mark->activeSelf();
    }
    // A tween that is destroyed or has stopped can still be found on the object, so finding the
    // component alone does not mean the symbol pulses.
    static bool Pulsing(int id) {
        auto* tween = Symbol(id)->GetComponent<platform::ui::TweenScale>();
        return tween && !tween->IsDestroyed() && tween->IsPlaying();
    }
    // A hidden die reads "-" whatever picture it still carries, so a face left over from the last
    // match is not taken for a shown one.
    static std::vector<std::string> Dice() {
        std::vector<std::string> shown;
        for (const auto* dice :
             {&board().textureDice1, &board().textureDice2, &board().textureDice3})
            shown.push_back((*dice)->gameObject()->activeSelf() ? (*dice)->pictureName : "-");
        return shown;
    }
    static std::string Clock() { return board().lbTimeRemain->text; }
    static std::string Notice() { return board().lbNoti->text; }
    // The assertion returns from this helper only: a press that fails marks the test as failed,
    // but the lines after the call still run.
    void Press(GameObject* object) { ASSERT_TRUE(testing_support::Click(object)); }
    // The push must be taken at once, so the panel has to be open. The id is 5 on every call; the
    // tests that start several matches do not depend on a new one.
    void StartMatch(int seconds = 30) { Answer("baucua_new_match", NewMatch(5, seconds)); }
    // One entry for each request in the order sent, each with a slot for every symbol.
    std::vector<Longs> BetsSent() const {
        std::vector<Longs> bets;
        for (const auto& r : Sent("baucua.baucua_bet"))
            bets.push_back(r.Params().GetLongArray("bets"));
        return bets;
    }
    // Searches the children of the shared UI panel and not the board, so a popup is found after
    // the game's panel has closed too.
    static std::vector<MoneyWinMiniGameController*> Popups() {
        std::vector<MoneyWinMiniGameController*> found;
        platform::Transform* ui = SceneObjectManager::Instance().UIPanelTransform();
        for (int i = 0; i < ui->childCount(); ++i)
            if (auto* p = ui->GetChild(i)->gameObject()->GetComponent<MoneyWinMiniGameController>())
                found.push_back(p);
        return found;
    }
};

}  // namespace

TEST_F(BauCuaTest, TheTableInformationFillsTheBoardTheChipsAndTheClock) {
    ASSERT_NE(game().bauCuaBehaviour.Get(), nullptr);
    EXPECT_EQ(UIPanelChildrenWith("baucua"), 1);
    ParamObject info = TableInfo(true, 25);
    // Three chip amounts rename the first three chips only; the history has more entries
    // than rows.
    info.PutIntArray("unit_bets", {500, 2000, 20000});
    std::vector<std::vector<int>> entries;
    // Entry i holds the faces i, i + 1 and i + 2 modulo 6, so neighbouring rows differ and a shift
    // by one row or one cell is noticed.
    for (int i = 0; i < 12; ++i) entries.push_back({i % 6, (i + 1) % 6, (i + 2) % 6});
    info.PutParamArray("history", History(entries));
    Answer("baucua_get_table_info", info);

    EXPECT_EQ(AreaText(1, 0), "1,000");
    EXPECT_EQ(AreaText(5, 0), "2,000");
    EXPECT_EQ(AreaText(5, 1), "1,234,567");
    EXPECT_EQ(board().lbIdMatch->text, "#77");
    EXPECT_EQ(Config::__MONEY__, 1234567);
    // The names carry the plain number, while the labels group the digits: "20000" against
    // "20,000".
    const std::vector<std::string> names = {"500", "2000", "20000", "10000", "50000"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Chip(i)->name(), names[static_cast<size_t>(i)]);
    EXPECT_EQ(testing_support::LabelText(Nth(Chip(2), 1)), "20,000");
    EXPECT_EQ(testing_support::LabelText(Nth(Chip(3), 1)), "10,000");
    EXPECT_EQ(game().moneyChoiceBet, 2000) << "chip 1 is chosen";
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Nth(Chip(i), 0)->activeSelf(), i == 1) << i;

    // Row 0 shows the newest of the rows' worth of entries: entry 9 of 0..9 (10 rows).
    GameObject* rows = board().historyMatch.Get();
    const int shownRows = Count(rows);
    ASSERT_EQ(shownRows, 10);
    for (int r = 0; r < shownRows; ++r) {
        // The rows run against the list: row 0 shows entry 9 with faces 3, 4, 5 and row 9 shows
        // entry 0 with faces 0, 1, 2. Entries 10 and 11 have no row.
        const int entry = shownRows - 1 - r;
        for (int k = 0; k < 3; ++k) {
            auto* cell = Nth(Nth(rows, r), k)->GetComponent<platform::ui::Texture>();
            EXPECT_EQ(cell->pictureName, kFacePictures[(entry + k) % 6]) << r << "," << k;
        }
    }

    EXPECT_EQ(game().mGameState, STATE_BET);
    // One frame takes a fraction off the 25 s and the clock drops the fraction, hence 24 and not
    // 25.
    client->Frames(1);
    EXPECT_EQ(Clock(), "00:24");
    EXPECT_EQ(Notice(), "Mời bạn chọn cửa để đặt cược!");
    client->Advance(25);
    EXPECT_EQ(Clock(), "");
    EXPECT_EQ(Notice(), "") << "between matches of an open panel the notice is empty";
}

TEST_F(BauCuaTest, JoiningDuringAResultRevealsTheLastFacesAndCountsTheWaitDown) {
    // With 8 s of waiting left the result is still revealed; the next test covers the case with 1
    // s.
    Answer("baucua_get_table_info", TableInfo(false, 8, {2, 2, 5}));
    EXPECT_EQ(game().mGameState, STATE_FINISH);
    EXPECT_EQ(Dice(),
              (std::vector<std::string>{"baucua_face_ga", "baucua_face_ga", "baucua_face_tom"}));
    EXPECT_EQ(Plays("xocdia_open_disk"), 1);
    EXPECT_EQ(board().animXocDia->currentState(), "BauCuaMoBat");
    client->Frames(1);
    EXPECT_EQ(Notice(), "Ván chơi mới sẽ diễn ra sau 7s");
    EXPECT_FALSE(Pulsing(2)) << "the pulse waits a second";
    // The faces appear with the answer but the pulse follows 1 s later, so 1.05 s is just past it.
    // The wait has then fallen below 7 s and reads 6.
    client->Advance(1.05);
    EXPECT_EQ(Notice(), "Ván chơi mới sẽ diễn ra sau 6s");
    EXPECT_TRUE(Pulsing(2));
    EXPECT_TRUE(Pulsing(5));
    EXPECT_TRUE(Mark(2, 2)) << "Ga came up twice";
    EXPECT_FALSE(Mark(5, 2));
    EXPECT_FALSE(Mark(5, 3));

    // The next match clears the reveal and shakes the bowl 1.5 s later.
    StartMatch();
    EXPECT_FALSE(Pulsing(2));
    EXPECT_FALSE(Mark(2, 2));
    // The pulse works on the symbol's scale, so stopping it midway must also put the scale back,
    // or the symbol would stay enlarged.
    EXPECT_EQ(Symbol(2)->transform()->localScale, (platform::Vector3{1, 1, 1}));
    EXPECT_EQ(AreaText(5, 1), "0");
    EXPECT_TRUE(board().animXocDia->GetBool("reset"));
    // 1.4 s is just short of the shake and 1.6 s just past it: the old faces stay visible until
    // then, and "reset" is dropped only with the shake.
    client->Advance(1.4);
    EXPECT_NE(Dice()[0], "-");
    client->Advance(0.2);
    EXPECT_EQ(Dice(), (std::vector<std::string>{"-", "-", "-"}));
    EXPECT_EQ(Plays("xocdia_shuffle"), 1);
    EXPECT_FALSE(board().animXocDia->GetBool("reset"));
    EXPECT_EQ(board().animXocDia->currentState(), "BauCuaAnim");
}

TEST_F(BauCuaTest, AResultWithLittleTimeLeftIsNotRevealedOnJoining) {
    Answer("baucua_get_table_info", TableInfo(false, 1, {1, 1, 1}));
    EXPECT_EQ(Dice(), (std::vector<std::string>{"-", "-", "-"}));
    EXPECT_EQ(Plays("xocdia_open_disk"), 0);
    StartMatch();
    // Long enough to pass the 1.5 s at which a shake would have come.
    client->Advance(2);
    EXPECT_EQ(Plays("xocdia_shuffle"), 0) << "no result was on show: no shake";
}

TEST_F(BauCuaTest, TheFacesThatCameUpPulseAndTwoOrThreeOfAKindAreMarked) {
    struct Case {
        std::vector<int> faces;
        std::vector<std::string> dice;  // as shown, "-" for hidden
        std::vector<int> pulsing;
        int x2, x3;  // the marked symbol, -1 for none
    };
    // The faces, the dice shown, the symbols that pulse, then the marked pair and triple. In
    // {2147483647, 3, 3} the first die stays hidden, yet the two valid ones still count as a pair
    // of symbol 3.
    const Case cases[] = {
        {{2, 2, 5}, {"baucua_face_ga", "baucua_face_ga", "baucua_face_tom"}, {2, 5}, 2, -1},
        {{0, 0, 0}, {"baucua_face_nai", "baucua_face_nai", "baucua_face_nai"}, {0}, -1, 0},
        {{1, 3, 4}, {"baucua_face_bau", "baucua_face_ca", "baucua_face_cua"}, {1, 3, 4}, -1, -1},
        // Ids outside the six symbols show no face and pulse nothing.
        {{6, -1, 3}, {"-", "-", "baucua_face_ca"}, {3}, -1, -1},
        {{2147483647, 3, 3}, {"-", "baucua_face_ca", "baucua_face_ca"}, {3}, 3, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.faces));
        StartMatch();
        // Lets the shake that clears the previous case's dice, due 1.5 s after the match starts,
        // pass before the new result arrives. Otherwise it would fall into this case's reveal.
        client->Advance(1.6);
        Answer("baucua_result_match", Result(c.faces));
        EXPECT_EQ(game().mGameState, STATE_FINISH);
        EXPECT_EQ(AreaText(3, 1), "4");
        EXPECT_EQ(Dice(), c.dice);
        client->Advance(1.05);
        // Goes over all six symbols, so a pulse or mark left from the previous case fails as well.
        // An expected mark of -1 equals no id and so demands that none is shown.
        for (int id = 0; id < 6; ++id) {
            const bool pulses =
                std::find(c.pulsing.begin(), c.pulsing.end(), id) != c.pulsing.end();
            EXPECT_EQ(Pulsing(id), pulses) << id;
            EXPECT_EQ(Mark(id, 2), id == c.x2) << id;
            EXPECT_EQ(Mark(id, 3), id == c.x3) << id;
        }
    }
}

TEST_F(BauCuaTest, BetsGoOutOnSeveralSymbolsAndTheAnswersFillTheOwnLabels) {
    Answer("baucua_get_table_info", TableInfo(true, 30));
    Press(Chip(1));  // 1,000
    Press(Symbol(Ca));
    Press(Chip(2));  // 5,000
    Press(Symbol(Nai));
    Press(Symbol(Nai));
    ASSERT_TRUE(WaitSent("baucua.baucua_bet", 3));
    // Each press sends its own stake and not a running sum: the second press on Nai is again
    // 5,000, not 10,000.
    EXPECT_EQ(
        BetsSent(),
        (std::vector<Longs>{{0, 0, 0, 1000, 0, 0}, {5000, 0, 0, 0, 0, 0}, {5000, 0, 0, 0, 0, 0}}));
    EXPECT_EQ(RoomRequests("baucua.baucua_bet"), 3u);
    EXPECT_EQ(Plays("to"), 3);
    EXPECT_EQ(Config::__MONEY__, 1234567) << "the balance waits for the answer";
    EXPECT_TRUE(Nth(Chip(2), 0)->activeSelf());
    EXPECT_FALSE(Nth(Chip(1), 0)->activeSelf());

    ParamObject accepted;
    // The answer carries the sums after all three bets: 2 x 5,000 on Nai and 1,000 on Ca, and
    // 1,234,567 - 11,000 = 1,223,567 as the balance.
    accepted.PutBool("is_success", true);
    accepted.PutLong("money_remain", 1223567);
    accepted.PutLongArray("bets", {10000, 0, 0, 1000, 0, 0});
    Answer("baucua_bet", accepted);
    EXPECT_EQ(AreaText(Nai, 0), "10,000");
    EXPECT_EQ(AreaText(Ca, 0), "1,000");
    EXPECT_EQ(Config::__MONEY__, 1223567);
    // The lobby's gold label follows the stored balance in later frames, so it is waited for; it
    // groups digits with dots, unlike the areas.
    ASSERT_TRUE(Pump([] { return Gold() == "1.223.567"; }));

    ParamObject totals;
    totals.PutLongArray("total_bets", {90000, 0, 0, 7000, 0, 0});
    Answer("baucua_update_match", totals);
    EXPECT_EQ(AreaText(Nai, 1), "90,000");

    // Removes earlier toasts, so the one expected below can only come from the refusal.
    ClearToast();
    ParamObject refused;
    refused.PutBool("is_success", false);
    refused.PutUtfString("reason", "Đã hết thời gian đặt cược");
    Answer("baucua_bet", refused);
    ExpectToast("Đã hết thời gian đặt cược", 3);
    // A refusal brings neither bets nor a balance, so both must stay as the accepted answer left
    // them.
    EXPECT_EQ(AreaText(Nai, 0), "10,000");
    EXPECT_EQ(Config::__MONEY__, 1223567);
}

TEST_F(BauCuaTest, BetsOutsideTheBettingTimeOrAboveTheBalanceAreRefusedHere) {
    // Joins while a result is on show, when the controller is in STATE_FINISH and takes no bets.
    Answer("baucua_get_table_info", TableInfo(false, 8, {1, 2, 3}));
    ClearToast();
    Press(Symbol(Bau));
    ExpectToast("Vui lòng chờ ván chơi tiếp theo!", 3);
    EXPECT_EQ(Plays("Button_Click"), 1);

    StartMatch();
    Press(Chip(2));  // 5,000
    struct Case {
        int64_t balance;
        bool sent;
    };
    // The stake is 5,000: a balance equal to it is enough, one less is not.
    for (const Case c :
         {Case{4000, false}, Case{4999, false}, Case{5000, true}, Case{5001, true}}) {
        SCOPED_TRACE(c.balance);
        ClearToast();
        // Set directly for each case, since the bets sent here get no answer that would change the
        // balance.
        Config::__MONEY__ = c.balance;
        const size_t before = Sent("baucua.baucua_bet").size();
        const int tos = Plays("to");
        Press(Symbol(Cua));
        // The chip's sound comes with the press in both cases, before or without a request; only
        // the toast and the request tell them apart.
        EXPECT_EQ(Plays("to"), tos + 1);
        if (c.sent) {
            ExpectNoToast();
            ASSERT_TRUE(WaitSent("baucua.baucua_bet", before + 1));
        } else {
            ExpectToast("Bạn không đủ tiền để đặt cược!", 3);
            // Gives a request time to reach the peer, so that an unchanged count means none was
            // sent.
            client->Frames(5);
            EXPECT_EQ(Sent("baucua.baucua_bet").size(), before);
        }
    }
    EXPECT_EQ(BetsSent().back(), (Longs{0, 0, 0, 0, 5000, 0}));
}

TEST_F(BauCuaTest, TheSettlementPaysTheBalanceAndAWinOpensThePopupBesideThePanel) {
    StartMatch();
    Answer("baucua_result_match", Result({1, 1, 4}));
    // Nothing was won, but the balance still has to be taken from the push.
    Answer("baucua_finish_match", Finish(0, 1230000, {1, 1, 4}));
    EXPECT_EQ(Config::__MONEY__, 1230000);
    EXPECT_TRUE(Popups().empty()) << "no win, no popup";

    Answer("baucua_finish_match", Finish(3000, 1233000, {1, 1, 4}));
    EXPECT_EQ(Config::__MONEY__, 1233000);
    ASSERT_EQ(Popups().size(), 1u);
    MoneyWinMiniGameController* popup = Popups().front();
    EXPECT_EQ(popup->textureDice1->pictureName, "baucua_face_bau");
    EXPECT_EQ(popup->textureDice3->pictureName, "baucua_face_cua");
    EXPECT_EQ(Plays("xocdia_open_disk"), 1) << "the board's reveal is not repeated";
    EXPECT_EQ(game().mGameState, STATE_FINISH);

    // Closing the panel leaves the popup to count to its end.
    Press(board().btClose.Get());
    // The popup has counted up to the full amount by 3.5 s and is gone by 6.5 s, though the board
    // it came from was closed at the start.
    client->Advance(3.5);
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_EQ(testing_support::LabelText(Popups().front()->labelMoney->gameObject()), "+ 3.000");
    client->Advance(3);
    EXPECT_TRUE(Popups().empty());
}

// The popup stays its whole time into the next match; it lies clear of the six betting
// areas and takes no touch, so every symbol takes its bets meanwhile.
TEST_F(BauCuaTest, AWinPopupLeavesTheNextMatchsBettingFree) {
    StartMatch();
    Answer("baucua_result_match", Result({1, 1, 4}));
    Answer("baucua_finish_match", Finish(3000, 1233000, {1, 1, 4}));
    ASSERT_EQ(Popups().size(), 1u);
    client->Advance(2);
    StartMatch(6);
    ASSERT_EQ(Popups().size(), 1u);

    // Left, right, bottom and top of a rectangle, taking the object's position as its centre.
    const auto bounds = [](const GameObject* o, int width, int height) {
        const platform::Vector3 at = o->transform()->position();
        return std::array<float, 4>{at.x - width / 2.0f, at.x + width / 2.0f, at.y - height / 2.0f,
                                    at.y + height / 2.0f};
    };
    // Child 0 is the popup's background, whose size stands for the space the whole popup takes.
    const auto* back = Nth(Popups().front()->gameObject(), 0)->GetComponent<platform::ui::Sprite>();
    ASSERT_NE(back, nullptr);
    const auto popup = bounds(back->gameObject(), back->width(), back->height());
    for (int id = Nai; id <= Tom; ++id) {
        SCOPED_TRACE(id);
        const auto* area = Symbol(id)->GetComponent<platform::ui::Sprite>();
        ASSERT_NE(area, nullptr);
        const auto a = bounds(Symbol(id), area->width(), area->height());
        // Two rectangles are apart when one ends before the other begins on either axis; touching
        // edges count as apart.
        const bool apart =
            a[1] <= popup[0] || popup[1] <= a[0] || a[3] <= popup[2] || popup[3] <= a[2];
        EXPECT_TRUE(apart) << "the popup covers the area";
        Press(Symbol(id));
    }
    // One request for each of the six symbols; no bet was sent earlier in this test.
    ASSERT_TRUE(WaitSent("baucua.baucua_bet", 6)) << "every press sent its bet";
    EXPECT_EQ(Popups().size(), 1u) << "the popup keeps its time";
    // Together with the 2 s before the new match this makes 6.5 s, the same span after which the
    // popup is gone in the settlement test.
    client->Advance(4.5);
    EXPECT_TRUE(Popups().empty());
}

TEST_F(BauCuaTest, ClosingMidRevealStopsItsStepsAndTheClosedPanelTakesNothing) {
    Answer("baucua_get_table_info", TableInfo(true, 30));
    // Two of symbol 0 would start pulses and set a mark 1 s from now; the panel is closed before
    // that.
    Answer("baucua_result_match", Result({0, 0, 3}));
    ClearToast();
    Press(board().btClose.Get());
    EXPECT_FALSE(game().IsPanelOpen());
    EXPECT_FALSE(Config::__TURN_ON_MINI_BAU_CUA__);
    EXPECT_EQ(Plays("Button_Click"), 1);
    ASSERT_TRUE(WaitSent("baucua.baucua_leave_room"));
    EXPECT_EQ(RoomRequests("baucua.baucua_leave_room"), 1u);
    EXPECT_EQ(UIPanelChildrenWith("baucua"), 0);

    // While closed: the match push waits, the settlement goes to the hub.
    ASSERT_TRUE(DeliverAndStay("baucua_new_match", NewMatch(6, 20)));
    ASSERT_TRUE(Deliver("baucua_finish_match", Finish(2000, 1236567, {0, 0, 3})));
    // The balance, 1,234,567 + 2,000, is stored even though no panel is open to take the push.
    EXPECT_EQ(Config::__MONEY__, 1236567);
    EXPECT_EQ(Popups().size(), 1u);
    EXPECT_EQ(Queued("baucua_new_match"), 1);

    // Reopened before the old pulse step's time: nothing of the old reveal reaches it.
    Open();
    // Passes the moment at which the old reveal would have pulsed symbols 0 and 3 and marked 0,
    // now with a new board in place for such a step to hit.
    client->Advance(1.2);
    for (int id = 0; id < 6; ++id) {
        EXPECT_FALSE(Pulsing(id)) << id;
        EXPECT_FALSE(Mark(id, 2)) << id;
    }
    EXPECT_EQ(Queued("baucua_new_match"), 0) << "the new panel takes the waiting push";
    EXPECT_EQ(game().mGameState, STATE_BET);
    EXPECT_EQ(board().lbIdMatch->text, "#6");
}

TEST_F(BauCuaTest, TheHubClosingThePanelSendsNoLeaveAndTheRuleBoardToggles) {
    Press(board().btRule.Get());
    EXPECT_TRUE(board().boardRule->activeSelf());
    Press(board().btCloseRule.Get());
    EXPECT_FALSE(board().boardRule->activeSelf());
    EXPECT_EQ(Plays("Button_Click"), 2);

    // Closes the panel without the close button. Only the button's way out tells the server that
    // the player leaves.
    game().Destroy();
    client->Frames(5);
    EXPECT_FALSE(game().IsPanelOpen());
    EXPECT_TRUE(Sent("baucua.baucua_leave_room").empty());
    // The update can still be called after the panel is gone and must then return without touching
    // the board.
    game().Update(0.1f);  // nothing to act on
}

// The panel in front stands at 215 with inner panels up to 217: what must be seen over
// it (the wait mask, the dialog, the toast that refuses a bet, the win popup) lies above.
TEST_F(BauCuaTest, TheToastTheMaskTheDialogAndTheWinPopupShowAboveTheFrontPanel) {
    game().SetDepthPanel(215);
    // The panel's own depth plus 2 for its inner panels: 215 + 2 = 217. Whatever is to be seen
    // over it needs a depth strictly above that.
    const int front = platform::ui::Panel::Of(game().m_ScreenObject.Get())->depth + 2;
    for (const char* path :
         {"Loading/Templates/LoadingMask", "Dialog/Templates/DisconnectDialog",
          "Dialog/Templates/DialogToast", "MiniGame/BauCua/Templates/BauCuaPanelWinMoney"}) {
        // Reads the depth from the stored template's root components, so none of these windows has
        // to be opened.
        const auto source = platform::Resources::Load(path);
        ASSERT_TRUE(source) << path;
        for (const auto& component : source->Tree().at("components"))
            if (component.at("type") == "Panel") {
                EXPECT_GT(component.at("depth").get<int>(), front) << path;
            }
    }
}
