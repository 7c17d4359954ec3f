// Xóc Đĩa bets against the loopback peer: a bet on each door and the chip it flies, bets
// the client must not send, refused and foreign bets, returned bets, the host's sale and
// the ring of 100 chips.
#include <gtest/gtest.h>

#include "core/FormatMoney.h"
#include "tests/table/XocDiaFixture.h"

using namespace table_test;

namespace {

class XocDiaBets : public XocDiaTable {
  protected:
    static ParamObject Bet(int seat, int type, int cua, int64_t remain,
                           std::initializer_list<std::pair<XocDiaDoor, int64_t>> totals) {
        ParamObject p = Totals(totals);
        p.PutBool("is_success", true);
        p.PutInt("seat", seat);
        p.PutInt("type", type);
        p.PutInt("cua", cua);
        p.PutLong("money_bet", 200);
        p.PutLong("money_remain", remain);
        return p;
    }
    static platform::Vector3 World(GameObject* o) { return o->transform()->position(); }
};

// Each door sends its type and cua with the selected chip's value; the server's answer
// flies a chip from the seat to that door, whose total shows when it lands.
TEST_F(XocDiaBets, ABetOnEachDoorSendsItsTypeAndCuaAndFliesAChipToIt) {
    struct Case {
        XocDiaDoor door;
        int type;
        int cua;
        const char* totalKey;
    };
    const Case cases[] = {{DOOR_CHAN, 1, 0, "money_big_even"}, {DOOR_LE, 1, 1, "money_big_odd"},
                          {DOOR_0, 0, 0, "money_small_0"},     {DOOR_1, 0, 1, "money_small_1"},
                          {DOOR_3, 0, 3, "money_small_3"},     {DOOR_4, 0, 4, "money_small_4"}};
    SeatedAt(4);
    BeginBet();
    XTap(Chip(2));
    EXPECT_TRUE(XShown(Chip(2) + ".1"));
    EXPECT_FALSE(XShown(Chip(0) + ".1"));
    int64_t remain = 2500000;
    size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.totalKey);
        ClearSounds();
        XTap(Door(c.door));
        ASSERT_TRUE(WaitSent("game.bet", ++sent));
        const ParamObject bet = RoomSent("game.bet").back().Params();
        EXPECT_EQ(bet.GetInt("type"), c.type);
        EXPECT_EQ(bet.GetInt("cua"), c.cua);
        EXPECT_EQ(bet.GetLong("money"), 2000);
        EXPECT_EQ(Played("Button_Click"), 1);

        remain -= 2000;
        ParamObject answer = Bet(4, c.type, c.cua, remain, {});
        answer.PutLong(c.totalKey, 2000 + 500);
        ASSERT_TRUE(Deliver("player_bet", answer));
        EXPECT_EQ(Played("to"), 1);
        EXPECT_EQ(xd().Total(c.door), 2500);
        EXPECT_EQ(MoneyText(4), FormatMoney::Instance().formatAddChar(remain, "."));
        EXPECT_EQ(Config::__MONEY__, remain);
        ASSERT_EQ(ChipsFlying(), 1);
        GameObject* chip = xd().mChipBet[static_cast<size_t>(xd().indexChipBet)].Get();
        EXPECT_NE(DoorTotal(c.door), "2.5K") << "the total waits for the chip";
        client->Advance(0.25);
        EXPECT_EQ(ChipsFlying(), 0);
        EXPECT_NEAR(World(chip).x, World(X(Door(c.door))).x, 0.5f);
        EXPECT_NEAR(World(chip).y, World(X(Door(c.door))).y, 0.5f);
        EXPECT_EQ(DoorTotal(c.door), "2.5K");
    }
}

// Nothing is sent without a chip, without a seat or outside betting; a refused bet only
// shows its reason; a bet on no door, or by a seat without a widget, flies nothing.
TEST_F(XocDiaBets, BetsTheClientMustNotSendAndBetsThatFlyNothing) {
    Enter(Info());
    BeginBet();
    XTap(Door(DOOR_CHAN));
    client->Frames(3);
    EXPECT_TRUE(RoomSent("game.bet").empty()) << "an onlooker";
    ASSERT_TRUE(Deliver("player_leave", With({{"seat", 3}, {"reason", 1}})));

    ASSERT_TRUE(testing_support::Click(xd().Anchor(4)));
    ASSERT_TRUE(Deliver("choose_seat", With({{"can_seat", 1}})));
    ParamObject seated = With({{"can_seat", 1}, {"seat", 4}, {"host_id", -1}});
    seated.PutLong("total_money", 2500000);
    ASSERT_TRUE(Deliver("player_seat", seated));
    ASSERT_TRUE(Deliver("finish_match", With({{"big_result", 0}, {"small_result", 0}})));
    ASSERT_TRUE(Deliver("new_match", ParamObject{}));
    ClearSounds();
    XTap(Door(DOOR_LE));
    client->Frames(3);
    EXPECT_TRUE(RoomSent("game.bet").empty()) << "betting is not open";
    EXPECT_EQ(Played("Button_Click"), 1);
    xd()._game_state = __XD_BET__;
    XTap(Door(DOOR_LE));
    client->Frames(3);
    EXPECT_TRUE(RoomSent("game.bet").empty()) << "no chip selected since the result";

    ParamObject refused;
    refused.PutBool("is_success", false);
    refused.PutUtfString("reason", "Bạn không đủ tiền");
    refused.PutLong("money_big_even", 90000);
    ClearToast();
    ASSERT_TRUE(Deliver("player_bet", refused));
    ExpectToast("Bạn không đủ tiền", 3);
    EXPECT_EQ(xd().mbig_even, 0) << "a refusal changes nothing";

    ASSERT_TRUE(Deliver("player_bet", Bet(4, 0, 2, 2400000, {{DOOR_1, 700}})));
    EXPECT_EQ(xd().msmall_1, 700);
    EXPECT_EQ(DoorTotal(DOOR_1), "0") << "stored, not shown";
    EXPECT_EQ(MoneyText(4), "2.400.000");
    EXPECT_EQ(ChipsFlying(), 0) << "type 0 and cua 2 name no door";
    for (int seat : {3, 11, -1}) {
        ASSERT_TRUE(Deliver("player_bet", Bet(seat, 1, 0, 5, {{DOOR_CHAN, 900}}))) << seat;
        EXPECT_EQ(xd().mbig_even, 900);
        EXPECT_EQ(ChipsFlying(), 0) << seat;
    }
    EXPECT_EQ(DoorTotal(DOOR_CHAN), "0");
}

// "dat_lai": one chip from each door with an amount, the odd total shown as the chip
// leaves, the even one as it lands, the seat's money on arrival; a short list reads the
// missing doors as 0, a seat without a widget changes no label.
TEST_F(XocDiaBets, ReturnedBetsFlyBackFromTheirDoorsOnly) {
    SeatedAt(4);
    BeginBet();
    ParamObject back = Totals({{DOOR_CHAN, 300}, {DOOR_LE, 1000}});
    back.PutInt("seat", 4);
    back.PutLong("money", 2600000);
    back.PutLongArray("list_money_return", {400, 500});
    ASSERT_TRUE(Deliver("dat_lai", back));
    EXPECT_EQ(Config::__MONEY__, 2600000);
    EXPECT_EQ(ChipsFlying(), 2);
    EXPECT_EQ(DoorTotal(DOOR_LE), "1K") << "shown as the chip leaves";
    EXPECT_EQ(DoorTotal(DOOR_CHAN), "0") << "shown as the chip lands";
    EXPECT_EQ(MoneyText(4), "2.500.000");
    client->Advance(0.25);
    EXPECT_EQ(ChipsFlying(), 0);
    EXPECT_EQ(DoorTotal(DOOR_CHAN), "300");
    EXPECT_EQ(MoneyText(4), "2.600.000");

    back.PutInt("seat", 2);
    back.PutLong("money_big_odd", 100);
    ASSERT_TRUE(Deliver("dat_lai", back));
    EXPECT_EQ(xd().mbig_odd, 100);
    EXPECT_EQ(DoorTotal(DOOR_LE), "1K") << "no widget at 2: no label changes";
    EXPECT_EQ(ChipsFlying(), 0);
    EXPECT_EQ(Config::__MONEY__, 2600000) << "not the own seat";
}

// The sale: only the host sends it, with the selected chip's value, and the door's toast
// waits for the server to take it; a sale without a chip sends nothing.
TEST_F(XocDiaBets, TheHostSellsADoorAndItsToastWaitsForTheServer) {
    SeatedAt(4, 4);
    BeginBet();
    EXPECT_FALSE(XShown(XD::kButtonBetPanel));
    ASSERT_TRUE(Deliver("ban_cua", With({{"time", 5000}, {"host_id", 4}})));
    ClearToast();
    XTap(Door(DOOR_LE));
    ASSERT_TRUE(WaitSent("game.player_ban_cua"));
    const ParamObject sale = RoomSent("game.player_ban_cua").back().Params();
    EXPECT_EQ(sale.GetInt("type"), 1);
    EXPECT_EQ(sale.GetInt("cua"), 1);
    EXPECT_EQ(sale.GetLong("money"), 200);
    ExpectNoToast();
    ParamObject taken;
    taken.PutBool("is_success", true);
    taken.PutUtfString("message", "");
    ASSERT_TRUE(Deliver("player_ban_cua", taken));
    ExpectToast("Bán cửa Lẻ", 3);

    XTap(Door(DOOR_4));
    ASSERT_TRUE(WaitSent("game.player_ban_cua", 2));
    ParamObject refused;
    refused.PutBool("is_success", false);
    refused.PutUtfString("message", "Không thể bán cửa này");
    ClearToast();
    ASSERT_TRUE(Deliver("player_ban_cua", refused));
    ExpectToast("Không thể bán cửa này", 3);

    EXPECT_TRUE(RoomSent("game.bet").empty()) << "a sale is no bet";
    ASSERT_TRUE(Deliver("finish_match", With({{"big_result", 0}, {"small_result", 0}})));
    ASSERT_TRUE(Deliver("ban_cua", With({{"time", 5000}, {"host_id", 4}})));
    ClearToast();
    XTap(Door(DOOR_CHAN));
    client->Frames(3);
    EXPECT_EQ(RoomSent("game.player_ban_cua").size(), 2u) << "no chip selected";
    ExpectNoToast();
}

TEST_F(XocDiaBets, APlayerWhoIsNotTheHostSellsNothing) {
    SeatedAt(4, 1);
    BeginBet();
    ASSERT_TRUE(Deliver("ban_cua", With({{"time", 5000}, {"host_id", 1}})));
    XTap(Door(DOOR_LE));
    client->Frames(3);
    EXPECT_TRUE(RoomSent("game.player_ban_cua").empty());
    EXPECT_TRUE(RoomSent("game.bet").empty());
}

// The pool: the first chip after entering is chip 1; the 101st flight takes chip 1 again,
// and a chip taken again while still flying lands first.
TEST_F(XocDiaBets, TheHundredAndFirstChipReusesTheFirst) {
    SeatedAt(4);
    BeginBet();
    ASSERT_TRUE(Deliver("player_bet", Bet(4, 1, 0, 1000, {{DOOR_CHAN, 1}})));
    EXPECT_EQ(xd().indexChipBet, 1);
    GameObject* first = xd().mChipBet[1].Get();
    for (int n = 2; n <= 100; ++n) xd().GetChipBet();
    EXPECT_EQ(xd().indexChipBet, 0);
    EXPECT_TRUE(first->activeSelf()) << "still flying";
    EXPECT_EQ(DoorTotal(DOOR_CHAN), "0");
    EXPECT_EQ(xd().GetChipBet(), first);
    EXPECT_EQ(DoorTotal(DOOR_CHAN), "1") << "its flight ended where it was going";
    EXPECT_FALSE(first->activeSelf());
}

}  // namespace
