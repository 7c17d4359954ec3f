// The Xóc Đĩa round against the loopback peer: the shake, the result's timeline step by
// step, a new round during the show, the coins and marks of each result, the history.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/Animator.h"
#include "platform/ui/Sprite.h"
#include "tests/table/XocDiaFixture.h"

using namespace table_test;

namespace {

class XocDiaRound : public XocDiaTable {
  protected:
    static ParamObject Entry(int seat, std::vector<int64_t> returns, int64_t change,
                             int64_t money) {
        ParamObject e = With({{"seat", seat}});
        e.PutLongArray("list_money_return", std::move(returns));
        e.PutLongArray("list_money_win", {});
        e.PutLong("money_change", change);
        e.PutLong("money", money);
        return e;
    }
    static ParamObject Result(int big, int small, const std::vector<ParamObject>& entries) {
        ParamObject p = With({{"big_result", big}, {"small_result", small}, {"host_id", -1}});
        ParamArray list;
        for (const auto& e : entries) list.AddParamObject(e);
        p.PutParamArray("list_players_result", list);
        return p;
    }
    static platform::ui::Animator* Plate() {
        return X(XD::kDia)->GetComponent<platform::ui::Animator>();
    }
    static std::string CoinSprite(const std::string& path) {
        GameObject* o = X(path);
        auto* s = o ? o->GetComponent<platform::ui::Sprite>() : nullptr;
        return s ? s->spriteName : "<none>";
    }
    static std::vector<std::string> Coins(const std::string& parent) {
        std::vector<std::string> coins;
        for (int k = 0; k < 4; ++k) coins.push_back(CoinSprite(parent + "." + std::to_string(k)));
        return coins;
    }
    // Seated at 4 (2.500.000) with Bình at 1 and Châu at 3 (1.000.000 each), and bets on
    // the even, odd and three-red doors.
    void BetRound() {
        SeatedAt(4);
        Bets();
    }
    void Bets() {
        ASSERT_TRUE(Deliver("new_match", ParamObject{}));
        BeginBet();
        ASSERT_TRUE(Deliver("update_bet_money",
                            Totals({{DOOR_CHAN, 5000}, {DOOR_LE, 3000}, {DOOR_3, 800}})));
        client->Advance(0.3);
        ClearSounds();
        ClearToast();
    }
};

TEST_F(XocDiaRound, ANewMatchShakesTheBowlAndClearsTheDoors) {
    SeatedAt(4);
    ASSERT_TRUE(Deliver("update_bet_money", Totals({{DOOR_CHAN, 5000}})));
    EXPECT_EQ(DoorTotal(DOOR_CHAN), "5K");
    ClearSounds();
    ASSERT_TRUE(Deliver("new_match", ParamObject{}));
    EXPECT_EQ(xd()._game_state, __XD_NEW_MATCH__);
    EXPECT_EQ(Played("xocdia_shuffle"), 1);
    EXPECT_TRUE(Plate()->IsInState("XocDiaAnim"));
    EXPECT_FALSE(Plate()->GetBool("reset"));
    EXPECT_EQ(DoorTotal(DOOR_CHAN), "0");
    EXPECT_EQ(xd().mbig_even, 0);
    ASSERT_TRUE(Deliver("reset_match", ParamObject{}));
    EXPECT_EQ(xd()._game_state, __XD_INIT__);
    EXPECT_TRUE(Plate()->GetBool("reset"));
}

// The result, step by step: the coins under the closed bowl at once, the refunds at 1 s
// (chips, totals, sound, the own toast), the money 0.2 s later, the bowl at 3 s, the marks
// at 3.5 s and the money changes at 7 s. An entry for an empty seat only sounds.
TEST_F(XocDiaRound, TheResultOpensTheBowlPaysBackMarksAndShowsTheMoneyChanges) {
    BetRound();
    ASSERT_TRUE(Deliver(
        "finish_match",
        Result(
            0, 2,
            {Entry(4, {1000, 0, 0, 0, 0, 0, 50}, 2000, 2502000), Entry(1, {0, 500}, -3000, 997000),
             Entry(3, {0, 0, 0, 0, 0}, 0, 1000000), Entry(3, {0, 0, 0, 0, 900}, 0, 1000000),
             Entry(6, {0, 0, 300}, 100, 1), Entry(-1, {1}, 1, 1)})));
    EXPECT_EQ(xd()._game_state, __XD_FINISH_MATCH__);
    EXPECT_EQ(Coins(XD::kCoins), (std::vector<std::string>{"black-elip-to", "black-elip-to",
                                                           "red-elip-to", "red-elip-to"}));
    client->Advance(0.85);
    EXPECT_EQ(ChipsFlying(), 0);
    EXPECT_EQ(Played("xocdia_money_back"), 0);

    client->Advance(0.2);
    EXPECT_EQ(ChipsFlying(), 3) << "the own even chip, Bình's odd one and Châu's three red";
    EXPECT_EQ(DoorTotal(DOOR_CHAN), "4K");
    EXPECT_EQ(DoorTotal(DOOR_LE), "2.5K");
    EXPECT_EQ(DoorTotal(DOOR_3), "0") << "a refund above the total leaves 0";
    EXPECT_EQ(xd().msmall_3, 0);
    EXPECT_EQ(Played("xocdia_money_back"), 5) << "seats 4, 1, 3, 6 and -1 had refunds";
    ExpectToast("Cân cửa đặt!", 3);
    EXPECT_EQ(MoneyText(4), "2.500.000");
    client->Advance(0.25);
    EXPECT_EQ(ChipsFlying(), 0);
    EXPECT_EQ(MoneyText(4), "2.501.050") << "the money before the round and every refund";
    EXPECT_EQ(MoneyText(1), "1.000.500");
    EXPECT_EQ(MoneyText(3), "1.000.900") << "the last entry of the seat";
    EXPECT_FALSE(Plate()->IsInState("XocDiaMoBat"));

    client->Advance(1.75);
    EXPECT_TRUE(Plate()->IsInState("XocDiaMoBat"));
    EXPECT_EQ(Played("xocdia_open_disk"), 1);
    const auto at = [](int k) {
        return X(std::string(XD::kCoins) + "." + std::to_string(k))->transform()->localPosition;
    };
    EXPECT_TRUE(at(0).x == 0 && at(0).y >= 10 && at(0).y <= 19);
    EXPECT_TRUE(at(1).y == 0 && at(1).x >= 12 && at(1).x <= 19);
    EXPECT_TRUE(at(2).y == 0 && at(2).x >= -10 && at(2).x <= -1);
    EXPECT_TRUE(at(3).x == 0 && at(3).y <= -12 && at(3).y >= -19);
    for (const auto& door : xocdia_rules::kDoors) EXPECT_FALSE(WinMarked(door.door));

    client->Advance(0.5);
    EXPECT_TRUE(WinMarked(DOOR_CHAN));
    for (XocDiaDoor door : {DOOR_LE, DOOR_0, DOOR_1, DOOR_3, DOOR_4})
        EXPECT_FALSE(WinMarked(door)) << "2 marks no small door";

    EXPECT_EQ(Floats(4), 0);
    client->Advance(3.5);
    EXPECT_EQ(Played("xocdia_win"), 1) << "the own gain";
    EXPECT_EQ(Played("xocdia_lose"), 1) << "Bình's loss";
    EXPECT_EQ(Played("xocdia_money_back"), 5) << "no widget at 6: no sound at 7 s";
    EXPECT_EQ(MoneyText(4), "2.502.000");
    EXPECT_EQ(MoneyText(1), "997.000");
    EXPECT_EQ(MoneyText(3), "1.000.000");
    EXPECT_EQ(Floats(4), 1);
    EXPECT_EQ(Floats(1), 1);
    EXPECT_EQ(Floats(3), 0) << "no change, no float";
    EXPECT_EQ(Config::__MONEY__, 2500000) << "the result leaves the own balance";
    EXPECT_TRUE(WinMarked(DOOR_CHAN)) << "the marks stay until the next round";
}

// A new round during the show stops every step of the last one: the seats show their
// final money at once and nothing of the old show runs into the new one.
TEST_F(XocDiaRound, ANewRoundDuringTheShowStopsItsStepsWithTheFinalMoney) {
    SeatedAt(4);
    for (const char* next : {"new_match", "reset_match"}) {
        SCOPED_TRACE(next);
        Bets();
        ASSERT_TRUE(Deliver(
            "finish_match",
            Result(1, 3, {Entry(4, {0, 600}, 4000, 2504000), Entry(1, {}, -2000, 998000)})));
        client->Advance(1.1);
        EXPECT_EQ(ChipsFlying(), 1);
        ASSERT_TRUE(Deliver(next, ParamObject{}));
        EXPECT_EQ(ChipsFlying(), 0) << "the refund chip landed";
        EXPECT_EQ(MoneyText(4), "2.504.000");
        EXPECT_EQ(MoneyText(1), "998.000");
        EXPECT_EQ(DoorTotal(DOOR_LE), "0");
        ClearSounds();
        client->Advance(7);
        EXPECT_EQ(Played("xocdia_open_disk"), 0);
        EXPECT_EQ(Played("xocdia_win") + Played("xocdia_lose"), 0);
        for (const auto& door : xocdia_rules::kDoors) EXPECT_FALSE(WinMarked(door.door));
        EXPECT_EQ(Floats(4), 0);
        EXPECT_EQ(MoneyText(4), "2.504.000");
    }
}

// Leaving the table during the show ends it: nothing of it runs in the lobby.
TEST_F(XocDiaRound, LeavingDuringTheShowEndsIt) {
    Enter(Info());
    ASSERT_TRUE(Deliver("update_bet_money", Totals({{DOOR_LE, 3000}})));
    ASSERT_TRUE(Deliver("finish_match", Result(1, 1, {Entry(1, {0, 3000}, 6000, 1006000)})));
    client->Advance(1.1);
    ASSERT_EQ(ChipsFlying(), 1);
    peer.QueueAnswer("lobby.get_full_list_table",
                     {"get_full_list_table", lobby_test::RoomList({{"x"}}), false});
    XTap(TableController::kBackButton);
    ASSERT_TRUE(Pump([&] { return InLobby(); }));
    ClearSounds();
    client->Advance(7);
    EXPECT_EQ(Played("xocdia_open_disk") + Played("xocdia_win") + Played("xocdia_money_back"), 0);
    EXPECT_EQ(X(""), nullptr);
}

// Each result's coins under the bowl and its marks.
TEST_F(XocDiaRound, EachResultLaysItsCoinsAndMarksItsDoors) {
    struct Case {
        int big;
        int small;
        int black;
        std::vector<XocDiaDoor> marked;
    };
    const Case cases[] = {{0, 0, 4, {DOOR_CHAN, DOOR_0}}, {1, 1, 3, {DOOR_LE, DOOR_1}},
                          {0, 2, 2, {DOOR_CHAN}},         {1, 3, 1, {DOOR_LE, DOOR_3}},
                          {0, 4, 0, {DOOR_CHAN, DOOR_4}}, {1, 9, 0, {DOOR_LE}}};
    SeatedAt(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.small);
        ASSERT_TRUE(Deliver("new_match", ParamObject{}));
        ASSERT_TRUE(Deliver("finish_match", Result(c.big, c.small, {})));
        const auto coins = Coins(XD::kCoins);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(coins[static_cast<size_t>(k)], k < c.black ? "black-elip-to" : "red-elip-to");
        client->Advance(3.6);
        for (const auto& door : xocdia_rules::kDoors) {
            const bool expected =
                std::find(c.marked.begin(), c.marked.end(), door.door) != c.marked.end();
            EXPECT_EQ(WinMarked(door.door), expected) << door.button;
        }
    }
}

// A win mark blinks its glow every half second from its first half second on; the bowl
// rises off the coins as it opens and is down again for the next shake.
TEST_F(XocDiaRound, TheWinMarksBlinkAndTheBowlLiftsOffTheCoins) {
    SeatedAt(4);
    ASSERT_TRUE(Deliver("new_match", ParamObject{}));
    ASSERT_TRUE(Deliver("finish_match", Result(1, 4, {})));
    GameObject* bowl = X(std::string(XD::kDia) + ".0");
    client->Advance(2.9);
    EXPECT_FLOAT_EQ(bowl->transform()->localPosition.y, 0);
    client->Advance(0.65);
    EXPECT_GT(bowl->transform()->localPosition.y, 100) << "lifted";
    ASSERT_TRUE(WinMarked(DOOR_4));
    const std::string glow = Door(DOOR_4) + ".2.0";
    EXPECT_FALSE(XShown(glow));
    client->Advance(0.4);
    EXPECT_FALSE(XShown(glow)) << "as it was for the first half second";
    client->Advance(0.2);
    EXPECT_TRUE(XShown(glow));
    client->Advance(0.5);
    EXPECT_FALSE(XShown(glow));
    ASSERT_TRUE(Deliver("new_match", ParamObject{}));
    client->Frame();
    EXPECT_FLOAT_EQ(bowl->transform()->localPosition.y, 0) << "closed for the shake";
    EXPECT_FALSE(WinMarked(DOOR_4));
}

// The strip draws the list from its end; a value outside 0 to 4 keeps its slot's coins
// and still takes the slot; a long list draws only its last 15.
TEST_F(XocDiaRound, TheHistoryStripDrawsTheLastResultsFirst) {
    Enter(Info());
    const std::string strip = XD::kHistory;
    ParamObject p;
    p.PutIntArray("list_history", {4, 0, 2});
    ASSERT_TRUE(Deliver("update_history", p));
    EXPECT_EQ(Coins(strip + ".0"), (std::vector<std::string>{"black-elip-to", "black-elip-to",
                                                             "red-elip-to", "red-elip-to"}));
    EXPECT_EQ(Coins(strip + ".1"), std::vector<std::string>(4, "black-elip-to"));
    EXPECT_EQ(Coins(strip + ".2"), std::vector<std::string>(4, "red-elip-to"));
    EXPECT_EQ(Coins(strip + ".3"), std::vector<std::string>(4, "xocdia_coin_none"));

    std::vector<int> twenty(20, 1);
    twenty[4] = 0;   // the 16th from the end: not drawn
    twenty[5] = 4;   // the 15th from the end: the last slot
    twenty[18] = 7;  // slot 1 keeps its coins
    p.PutIntArray("list_history", twenty);
    ASSERT_TRUE(Deliver("update_history", p));
    EXPECT_EQ(Coins(strip + ".0")[0], "black-elip-to");
    EXPECT_EQ(Coins(strip + ".0")[3], "red-elip-to");
    EXPECT_EQ(Coins(strip + ".1"), std::vector<std::string>(4, "black-elip-to")) << "kept";
    EXPECT_EQ(Coins(strip + ".14"), std::vector<std::string>(4, "red-elip-to"));
}

}  // namespace
