// The Xóc Đĩa table against the loopback peer: entering idle and mid-round, the betting
// countdown, the chip panel's owners, and the host's sign-up and cancel.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/table/XocDiaFixture.h"

using namespace table_test;

namespace {

class XocDiaEntry : public XocDiaTable {};

TEST_F(XocDiaEntry, EnteringIdleShowsTheBoardAndTheFeesChips) {
    Enter(Info());
    client->Advance(0.3);
    EXPECT_TRUE(XShown(XD::kBoard));
    EXPECT_EQ(XText(TableController::kTitle),
              "Bàn " + std::to_string(Config::__TABLE_INDEX__) + " - 200");
    EXPECT_EQ(xd()._coin_buttons_units, (xocdia_rules::ChipValues{200, 1000, 2000, 10000, 20000}));
    const char* labels[] = {"200", "1K", "2K", "10K", "20K"};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(XText(Chip(k) + ".0"), labels[k]) << k;
    EXPECT_EQ(xd()._game_state, __XD_INIT__);
    EXPECT_EQ(xd().mChipBet.size(), 100u);
    EXPECT_EQ(ChipsFlying(), 0);
    EXPECT_FALSE(XShown(XD::kButtonBetPanel));
    EXPECT_FALSE(XShown(XD::kBtDkCai)) << "an onlooker signs up for nothing";
    EXPECT_FALSE(XShown(XD::kBtHuyDkCai));
    EXPECT_EQ(Config::__AVATAR_LINK__, "http://img/own.png");
    ASSERT_TRUE(xd().Seat(1));
    ASSERT_TRUE(xd().Seat(3));

    // A fee whose chips would pass the 32-bit limit: held there, never wrapped.
    ParamObject dear = Info();
    dear.PutInt("table_fee", 50000000);
    ASSERT_TRUE(Deliver("table_info", dear));
    EXPECT_EQ(xd()._coin_buttons_units,
              (xocdia_rules::ChipValues{50000000, 250000000, 500000000, 2147483647, 2147483647}));
}

// Mid-round: the totals (a negative one as 0), the state and the time left; a state the
// table does not know leaves the state as it was. Each case is a later table information.
TEST_F(XocDiaEntry, EnteringMidRoundRestoresTotalsStateAndTimeLeft) {
    auto midRound = [](int gameState, int timeRemain) {
        ParamObject info = Info();
        info.PutBool("is_playing", true);
        ParamObject match = Totals({{DOOR_CHAN, 12000}, {DOOR_3, 1500}, {DOOR_LE, -400}});
        match.PutInt("game_state", gameState);
        match.PutInt("time_remain", timeRemain);
        info.PutParamObject("match_info", match);
        return info;
    };
    Enter(midRound(3, 12));
    client->Frame();
    EXPECT_EQ(xd()._game_state, __XD_BET__);
    EXPECT_EQ(DoorTotal(DOOR_CHAN), "12K");
    EXPECT_EQ(DoorTotal(DOOR_3), "1.5K");
    EXPECT_EQ(DoorTotal(DOOR_LE), "0") << "a total never goes below 0";
    EXPECT_EQ(xd().mbig_odd, 0);
    EXPECT_EQ(DoorTotal(DOOR_4), "0");
    EXPECT_EQ(XText(XD::kTimeCountdownLb), "11");
    EXPECT_FALSE(XShown(XD::kButtonBetPanel)) << "an onlooker has no chips";

    struct Case {
        int gameState;
        StateXocDia state;
    };
    const Case cases[] = {{2, __XD_NEW_MATCH__},
                          {7, __XD_NEW_MATCH__},
                          {4, __XD_CHOICE_BAN_CUA__},
                          {5, __XD_FINISH_MATCH__},
                          {0, __XD_FINISH_MATCH__}};
    for (const Case& c : cases) {
        ASSERT_TRUE(Deliver("table_info", midRound(c.gameState, 0)));
        EXPECT_EQ(xd()._game_state, c.state) << c.gameState;
    }
    client->Advance(0.5);
    EXPECT_EQ(XText(XD::kTimeCountdownLb), "11") << "no time left keeps the countdown";
    ParamObject idle = Info();
    ASSERT_TRUE(Deliver("table_info", idle));
    EXPECT_EQ(DoorTotal(DOOR_CHAN), "12K") << "an idle table touches no total";
}

// "begin_bet" in milliseconds (under a second leaves the countdown), the last part second
// shows "0", and the result stops the countdown.
TEST_F(XocDiaEntry, TheBettingCountdownRunsInWholeSecondsAndStopsWithTheResult) {
    SeatedAt(4);
    BeginBet(15500);
    EXPECT_FLOAT_EQ(std::ceil(xd().mCountdownTimeBet), 15);
    client->Advance(0.5);
    EXPECT_EQ(XText(XD::kTimeCountdownLb), "14");
    ClearToast();
    BeginBet(999);
    EXPECT_GT(xd().mCountdownTimeBet, 14) << "under a second leaves the countdown";
    ExpectToast("Đặt Cửa", 3);
    EXPECT_TRUE(XShown(XD::kButtonBetPanel));
    xd().mCountdownTimeBet = 0.45f;
    client->Frame();
    EXPECT_EQ(XText(XD::kTimeCountdownLb), "0");
    client->Advance(0.5);
    EXPECT_EQ(XText(XD::kTimeCountdownLb), "");

    BeginBet(9000);
    client->Frame();
    ASSERT_TRUE(Deliver("finish_match", With({{"big_result", 0}, {"small_result", 2}})));
    EXPECT_EQ(xd().mCountdownTimeBet, 0);
    EXPECT_EQ(XText(XD::kTimeCountdownLb), "");
    EXPECT_FALSE(XShown(XD::kButtonBetPanel));
    EXPECT_EQ(xd()._id_button_bet_select, -1);

    ClearToast();
    ASSERT_TRUE(Deliver("ban_cua", With({{"time", 8000}, {"host_id", 1}})));
    ExpectToast("Chờ nhà cái bán cửa!", 3);
    EXPECT_EQ(xd()._game_state, __XD_CHOICE_BAN_CUA__);
    EXPECT_FLOAT_EQ(std::ceil(xd().mCountdownTimeBet), 8);
}

// Betting opens for a seated player who is not the host: at "begin_bet" and on sitting
// down while it is open; the panel goes when the player stands up or becomes the host.
TEST_F(XocDiaEntry, OnlyASeatedPlayerWhoIsNotTheHostGetsTheChipPanel) {
    Enter(Info(1));
    BeginBet();
    EXPECT_FALSE(XShown(XD::kButtonBetPanel)) << "an onlooker";
    EXPECT_EQ(xd()._id_button_bet_select, 0) << "chip 0 for everyone";
    ASSERT_TRUE(testing_support::Click(xd().Anchor(4)));
    ASSERT_TRUE(Deliver("choose_seat", With({{"can_seat", 1}})));
    ClearToast();
    ParamObject seated = With({{"can_seat", 1}, {"seat", 4}, {"host_id", 1}});
    seated.PutLong("total_money", 2500000);
    ASSERT_TRUE(Deliver("player_seat", seated));
    EXPECT_TRUE(XShown(XD::kButtonBetPanel)) << "sat down while betting is open";
    EXPECT_TRUE(XShown(Chip(0) + ".1"));
    ExpectToast("Đặt Cửa", 3);

    ASSERT_TRUE(Deliver("update_host", With({{"host_id", 4}})));
    EXPECT_FALSE(XShown(XD::kButtonBetPanel)) << "the host takes the bets";
    BeginBet();
    EXPECT_FALSE(XShown(XD::kButtonBetPanel));

    ASSERT_TRUE(Deliver("update_host", With({{"host_id", 1}})));
    BeginBet();
    EXPECT_TRUE(XShown(XD::kButtonBetPanel));
    ASSERT_TRUE(Deliver("player_leave", With({{"seat", 4}, {"reason", 3}})));
    EXPECT_FALSE(XShown(XD::kButtonBetPanel)) << "stood up";
    EXPECT_FALSE(XShown(XD::kBtDkCai));
    EXPECT_FALSE(XShown(XD::kBtHuyDkCai));
}

// The host buttons: a sign-up and a cancel sent with the own seat, their refusals giving
// the buttons back, and the marks moving with every host change.
TEST_F(XocDiaEntry, SignUpAndCancelShowTheirButtonsAgainWhenRefused) {
    SeatedAt(4);
    EXPECT_TRUE(XShown(XD::kBtDkCai)) << "no host at the table";
    EXPECT_FALSE(XShown(XD::kBtHuyDkCai));

    XTap(XD::kBtDkCai);
    ASSERT_TRUE(WaitSent("game.player_register_host"));
    EXPECT_EQ(RoomSent("game.player_register_host").back().Params().GetInt("seat"), 4);
    EXPECT_FALSE(XShown(XD::kBtDkCai));
    ParamObject refused;
    refused.PutBool("is_success", false);
    refused.PutUtfString("message", "Bạn không đủ tiền làm cái");
    ASSERT_TRUE(Deliver("player_register_host", refused));
    ExpectToast("Bạn không đủ tiền làm cái", 3);
    EXPECT_TRUE(XShown(XD::kBtDkCai)) << "the player may try again";

    XTap(XD::kBtDkCai);
    ASSERT_TRUE(WaitSent("game.player_register_host", 2));
    ParamObject taken;
    taken.PutBool("is_success", true);
    taken.PutUtfString("message", "Đăng ký thành công");
    ASSERT_TRUE(Deliver("player_register_host", taken));
    EXPECT_FALSE(XShown(XD::kBtDkCai));
    EXPECT_FALSE(XShown(XD::kBtHuyDkCai));
    ASSERT_TRUE(Deliver("update_host", With({{"host_id", 4}})));
    ExpectToast("Đăng ký làm cái thành công!", 3);
    EXPECT_TRUE(XShown(XD::kBtHuyDkCai));
    EXPECT_FALSE(XShown(XD::kBtDkCai));
    EXPECT_TRUE(XD::ChildOf(xd().Seat(4)->gameObject(), "2.0.0")->activeSelf());

    XTap(XD::kBtHuyDkCai);
    ASSERT_TRUE(WaitSent("game.player_cancel_host"));
    EXPECT_EQ(RoomSent("game.player_cancel_host").back().Params().GetInt("seat"), 4);
    EXPECT_FALSE(XShown(XD::kBtHuyDkCai));
    ASSERT_TRUE(Deliver("player_cancel_host", refused));
    EXPECT_TRUE(XShown(XD::kBtHuyDkCai)) << "a refused cancel gives the button back";

    // "register_host" and "ban_cua" move the marks with the host.
    auto mark = [](int seat) {
        return XD::ChildOf(xd().Seat(seat)->gameObject(), "2.0.0")->activeSelf();
    };
    ASSERT_TRUE(Deliver("register_host", With({{"host_id", 1}})));
    EXPECT_TRUE(mark(1));
    EXPECT_FALSE(mark(4));
    EXPECT_FALSE(XShown(XD::kBtDkCai)) << "another seat is the host";
    EXPECT_FALSE(XShown(XD::kBtHuyDkCai));
    ASSERT_TRUE(Deliver("ban_cua", With({{"time", 5000}, {"host_id", -1}})));
    EXPECT_FALSE(mark(1));
    EXPECT_TRUE(XShown(XD::kBtDkCai)) << "the mark and the buttons agree";
    ClearToast();
    ASSERT_TRUE(Deliver("update_host", [] {
        ParamObject p = With({{"host_id", 3}});
        p.PutUtfString("message", "Châu làm cái");
        return p;
    }()));
    ExpectToast("Châu làm cái", 3);
    EXPECT_TRUE(mark(3));

    // During the result the buttons keep their look.
    ASSERT_TRUE(Deliver("finish_match", With({{"big_result", 1}, {"small_result", 1}})));
    ASSERT_TRUE(Deliver("register_host", With({{"host_id", -1}})));
    EXPECT_FALSE(XShown(XD::kBtDkCai));
    ASSERT_TRUE(Deliver("new_match", ParamObject{}));
    EXPECT_TRUE(XShown(XD::kBtDkCai));
}

}  // namespace
