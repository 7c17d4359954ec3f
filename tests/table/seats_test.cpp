// A Tiến lên miền Nam table against the loopback peer: entering, the seats and their
// rotation, players coming and going, standing up and leaving, the host and the start
// countdown, and numbers from the server that are no seat.
#include <gtest/gtest.h>

#include "core/SystemDialogController.h"
#include "games/bacay/BaCayController.h"
#include "games/poker/PokerController.h"
#include "games/xocdia/XocDiaController.h"
#include "tests/table/TableFixture.h"

using namespace table_test;
using TC = TableController;

namespace {

// Adds nothing to the fixture; the empty class just gives these tests a suite of their own.
class TableSeats : public TableFixture {};

// A missing player gives a point far off the table, so a position check on it fails with a
// readable distance instead of following a null pointer.
platform::Vector3 Position(const PlayerController* p) {
    return p ? p->transform()->localPosition : platform::Vector3{-9999, -9999, 0};
}

// Half a unit of play absorbs rounding, and z is left out. The label in `what` tells which seat
// was off, since one test checks several in a row.
void ExpectAt(platform::Vector3 actual, platform::Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.5f) << what;
}

TEST_F(TableSeats, EnteringShowsTheSeatedPlayersTheHostAndTheTitle) {
    Config::__TABLE_INDEX__ = 0;
    EnterTable();
    EXPECT_EQ(client->hub()->m_GameState, __GAME_PLAY__);
    EXPECT_EQ(RoomSent("game.get_table_info").size(), 1u) << "asked of the table room";
    ASSERT_TRUE(Deliver("get_table_info",
                        TableInfo({{1, "Bình", "binh02", 1234567}, {3, "Châu", "chau03"}}, 1)));
    EXPECT_EQ(Played("JoinRoom"), 1);
    EXPECT_EQ(TText(TC::kTitle), "Bàn 2 - 5K");
    EXPECT_EQ(TText(TC::kGameName), GameID::GetGameName(GameID::__TLMN__));
    EXPECT_EQ(Config::__MONEY__, 4321000);
    ASSERT_TRUE(table().Seat(1) && table().Seat(3)) << DumpLog();
    // Seats that the answer does not list stay null, which is how the rest of the table code and
    // these tests tell an empty seat.
    EXPECT_FALSE(table().Seat(0) || table().Seat(2));
    EXPECT_EQ(SeatText(1, "0.0"), "Bình");
    EXPECT_EQ(SeatText(1, "1"), "1.234.567");
    EXPECT_EQ(table().Seat(3)->GetUserName(), "chau03");
    EXPECT_TRUE(SeatPart(1, "2.0.0")->activeSelf()) << "the host mark";
    EXPECT_FALSE(SeatPart(3, "2.0.0")->activeSelf());
    // An onlooker sees seat i in slot i: seat 1 at the right, seat 3 at the left.
    ExpectAt(Position(table().Seat(1)), T("2.0.1")->transform()->localPosition, "seat 1");
    ExpectAt(Position(table().Seat(3)), T("2.0.3")->transform()->localPosition, "seat 3");
    EXPECT_TRUE(TShown("2.0.0") && TShown("2.0.2")) << "the empty seats offer themselves";
    EXPECT_FALSE(TShown("2.0.1") || TShown("2.0.3"));
    EXPECT_FALSE(TShown("2.1") || TShown("2.2") || TShown("2.3")) << "other games' anchors";
}

// The table has seats 0 to 3, so of the four entries only 0 and 2 can be used. The valid seat 2
// comes after 7 and -1 on purpose: a loop that stopped at the first bad entry would leave it
// empty.
TEST_F(TableSeats, EnteringMidMatchSeatsThePlayersAndDropsEntriesThatAreNoSeat) {
    EnterTable();
    ASSERT_TRUE(Deliver(
        "table_info",
        TableInfo({{0, "An", "an00"}, {7, "Bảy", "bay07"}, {-1, "Âm", "am"}, {2, "Cường", "cuong"}},
                  9, true)));
    EXPECT_TRUE(table().Seat(0) && table().Seat(2));
    // The host number is kept as sent even though no seat is numbered 9. The visible effect is
    // that neither player bears the host mark.
    EXPECT_EQ(table().mHostID, 9);
    for (int seat : {0, 2}) EXPECT_FALSE(SeatPart(seat, "2.0.0")->activeSelf()) << seat;
    EXPECT_FALSE(TShown(TC::kStartButton));
}

// Sitting down takes two exchanges: the tap sends choose_seat, its answer makes the client send
// player_seat, and the answer to that places the player, the host and the balance. The view turns
// so that the own seat is at the bottom.
TEST_F(TableSeats, ChoosingASeatSitsThePlayerAndTurnsTheTable) {
    EnterWithTwoPlayers();
    TTap("2.0.2");
    ASSERT_TRUE(WaitSent("game.choose_seat"));
    EXPECT_EQ(RoomSent("game.choose_seat")[0].Params().GetInt("seat"), 2);
    // Before the answer the table acts as seated: another tap asks for the invitations.
    TTap("2.0.0");
    ASSERT_TRUE(WaitSent("game.get_list_invite"));
    EXPECT_EQ(Sent("game.choose_seat").size(), 1u);

    ASSERT_TRUE(Deliver("choose_seat", With({{"can_seat", 1}})));
    // The choose_seat answer carries no number, so the 2 sent here is the one remembered from the
    // first tap. The tap on seat 0 in between must not have replaced it.
    ASSERT_TRUE(WaitSent("game.player_seat"));
    EXPECT_EQ(RoomSent("game.player_seat")[0].Params().GetInt("seat"), 2);
    // This one answer also moves the host to seat 3 and carries a new balance, so the checks below
    // cover the marks and the money as well as the seat.
    ParamObject seated = With({{"can_seat", 1}, {"seat", 2}, {"state", 0}, {"host_id", 3}});
    seated.PutLong("total_money", 2500000);
    ClearSounds();
    ASSERT_TRUE(Deliver("player_seat", seated));
    client->Advance(0.5);

    EXPECT_EQ(Played("startgame"), 1);
    EXPECT_EQ(table().mMySeat, 2);
    // mCalculateSeat is the seat the view is turned to. A seat's slot is its distance from it,
    // counted round the four seats: with 2 at the bottom, seat 3 gets slot 1, seat 0 slot 2 (0 - 2
    // + 4) and seat 1 slot 3 (1 - 2 + 4).
    EXPECT_EQ(table().mCalculateSeat, 2);
    EXPECT_EQ(Config::__MONEY__, 2500000);
    ASSERT_TRUE(table().Seat(2));
    EXPECT_EQ(SeatText(2, "0.0"), "Minh Anh");
    EXPECT_EQ(SeatText(2, "1"), "2.500.000");
    EXPECT_EQ(table().Seat(2)->GetUserName(), "alice01");
    EXPECT_TRUE(SeatPart(3, "2.0.0")->activeSelf()) << "the host moved to seat 3";
    EXPECT_FALSE(SeatPart(1, "2.0.0")->activeSelf());
    // Seat 2 at the bottom: seat 3 to the right, 0 at the top, 1 to the left.
    const auto& pos = table().mUserPos;
    ExpectAt(Position(table().Seat(2)), {-510, -245, 0}, "the own seat");
    ExpectAt(Position(table().Seat(3)), pos[1], "seat 3");
    ExpectAt(Position(table().Seat(1)), pos[3], "seat 1");
    // Empty anchors turn with the players, but keep their seat number in their path. "2.0.0"
    // therefore still means seat 0 after the turn, wherever it is drawn.
    ExpectAt(T("2.0.0")->transform()->localPosition, pos[2], "the anchor of seat 0");
    EXPECT_TRUE(SeatPart(2, "7.1")->activeSelf()) << "the own emotion button";
    EXPECT_FALSE(SeatPart(3, "7.1")->activeSelf());
    // The own name plate beside the avatar (the corner's mini-game button is under it),
    // the others' under theirs (their card piles stand beside them).
    for (const char* part : {"0", "1", "3"}) {
        EXPECT_EQ(SeatPart(2, part)->transform()->localPosition.x, 46) << part;
        EXPECT_EQ(SeatPart(3, part)->transform()->localPosition.x, 0) << part;
        EXPECT_EQ(SeatPart(1, part)->transform()->localPosition.x, 0) << part;
    }
}

// Either of the two answers can refuse. Both refusals must put mMySeat back to -1, or the next tap
// on an empty seat would ask for invitations instead of a seat.
TEST_F(TableSeats, ARefusedSeatShowsWhyOnlyWhereTheServerSaysSo) {
    EnterWithTwoPlayers();
    TTap("2.0.2");
    ASSERT_TRUE(WaitSent("game.choose_seat"));
    ParamObject refused = With({{"can_seat", 0}});
    refused.PutUtfString("des", "Ghế đã có người");
    // No reason is sent here, and the text is shown all the same; the reason matters in the
    // player_seat answer below.
    ASSERT_TRUE(Deliver("choose_seat", refused));
    EXPECT_EQ(table().mMySeat, -1);
    ExpectToast("Ghế đã có người", 3);

    // player_seat refused: the text only for reason 1.
    const struct {
        int reason;
        const char* toast;
    } cases[] = {{2, ""}, {1, "Hết chỗ"}};
    for (const auto& c : cases) {
        // The toast of an earlier round must not count for this one. The tap then makes the table
        // act as seated again, so the -1 checked below is the work of this answer and not a
        // leftover.
        ClearToast();
        TTap("2.0.0");
        ParamObject no = With({{"can_seat", 0}, {"reason", c.reason}});
        no.PutUtfString("des", "Hết chỗ");
        ASSERT_TRUE(Deliver("player_seat", no));
        EXPECT_EQ(table().mMySeat, -1) << c.reason;
        EXPECT_EQ(ToastText(), c.toast) << c.reason;
        EXPECT_FALSE(table().Seat(0)) << c.reason;
    }
    // Seated afterwards from a fresh tap: choose_seat sends the seat of that tap.
    TTap("2.0.2");
    // Nothing was delivered since the tap, so the tap itself sets mMySeat. That early value is
    // what a refusal has to take back.
    EXPECT_EQ(table().mMySeat, 2);
}

TEST_F(TableSeats, PlayersArriveAndLeaveAndTheOwnLeaveDependsOnTheReason) {
    EnterWithTwoPlayers();
    // The newcomer is also named as host, so one message has to seat the player, move the host
    // mark to seat 0 and hide that seat's anchor.
    ParamObject arrives = With({{"seat_player", 0}, {"player_state", 0}, {"host_id", 0}});
    arrives.PutLong("player_money", 300000);
    arrives.PutUtfString("player_avatar", "");
    arrives.PutUtfString("name", "Dũng");
    arrives.PutUtfString("user_id", "dung04");
    ClearSounds();
    ASSERT_TRUE(Deliver("new_player", arrives));
    EXPECT_EQ(Played("update_host"), 1);
    ASSERT_TRUE(table().Seat(0));
    EXPECT_EQ(SeatText(0, "1"), "300.000");
    EXPECT_TRUE(SeatPart(0, "2.0.0")->activeSelf());
    EXPECT_FALSE(TShown("2.0.0"));

    ASSERT_TRUE(Deliver("player_leave", With({{"seat", 0}, {"reason", 0}})));
    EXPECT_FALSE(table().Seat(0));
    EXPECT_TRUE(TShown("2.0.0")) << "the anchor is back";
    EXPECT_TRUE(TableScreen()) << "another's leave keeps the table";

    // From here the leaves concern the own seat, where the reason decides: 3 leaves an onlooker
    // without any message, 4 does the same with a toast about money, and 1 closes the table and
    // returns to the lobby.
    SitAt(2);
    ASSERT_TRUE(Deliver("player_leave", With({{"seat", 2}, {"reason", 3}})));
    EXPECT_EQ(table().mMySeat, -1);
    EXPECT_EQ(table().mCalculateSeat, 2) << "the view keeps its rotation";
    EXPECT_FALSE(table().Seat(2));
    EXPECT_EQ(ToastText(), "");
    TTap("2.0.2");
    // The count runs from the start of the test and SitAt has already sent one choose_seat, so the
    // tap is proven by the second.
    EXPECT_TRUE(WaitSent("game.choose_seat", 2)) << "an onlooker chooses again";
    // The refusal ends the choice begun by the tap above. Without it the table would still act as
    // seated, and the tap inside the next SitAt would not ask for a seat.
    ASSERT_TRUE(Deliver("choose_seat", With({{"can_seat", 0}})));

    SitAt(0);
    ASSERT_TRUE(Deliver("player_leave", With({{"seat", 0}, {"reason", 4}})));
    ExpectToast("Bạn không đủ tiền để tiếp tục chơi!", 3);
    EXPECT_TRUE(TableScreen());

    SitAt(2);
    ASSERT_TRUE(Deliver("player_leave", With({{"seat", 2}, {"reason", 1}})));
    EXPECT_TRUE(Pump([&] { return InLobby() && LobbyScreen(); })) << "back to the lobby";
    EXPECT_FALSE(TableScreen());
}

// The same button has two meanings: while seated it asks to stand up and waits for the server's
// player_leave, and as an onlooker it leaves the room without waiting for an answer.
TEST_F(TableSeats, BackStandsUpWhileSeatedAndLeavesForTheLobbyOtherwise) {
    EnterWithTwoPlayers();
    SitAt(2);
    TTap(TC::kBackButton);
    ASSERT_TRUE(WaitSent("game.stand_up"));
    EXPECT_TRUE(TableScreen()) << "standing up keeps the table";
    EXPECT_TRUE(Sent("game.leave_room").empty());
    // The seat is given up by this message, not by the tap. Until it arrives another tap on the
    // button would still count as coming from a seated player.
    ASSERT_TRUE(Deliver("player_leave", With({{"seat", 2}, {"reason", 3}})));
    // Queued before the tap because leaving asks for the room list straight away, and the peer
    // needs its answer ready by then.
    peer.QueueAnswer(
        "lobby.get_full_list_table",
        {"get_full_list_table", lobby_test::RoomList({{"tlmn_a"}, {"tlmn_b"}}), false});
    TTap(TC::kBackButton);
    ASSERT_TRUE(WaitSent("game.leave_room"));
    EXPECT_EQ(RoomSent("game.leave_room").size(), 1u);
    EXPECT_FALSE(TableScreen()) << "the lobby comes at once";
    EXPECT_TRUE(InLobby());
    // The first request of this kind was made on the way to the table, so the second is the one
    // that leaving caused.
    ASSERT_TRUE(WaitSent("lobby.get_full_list_table", 2)) << "that game's room list";
    EXPECT_EQ(Sent("lobby.get_full_list_table").back().Params().GetInt("game_id"),
              GameID::__TLMN__);
    EXPECT_TRUE(Pump([&] { return Rows(LobbyController::kRoomGrid).size() == 2; }))
        << "the room list is shown again";
}

TEST_F(TableSeats, ANewMatchCountsDownForOthersAndOffersTheHostTheStart) {
    EnterWithTwoPlayers();
    // An onlooker while a host exists: 15 s in whole seconds, a sound at each.
    ClearSounds();
    ASSERT_TRUE(Deliver("new_match", {}));
    std::vector<std::string> shown;
    // Up to 160 steps of 0.1 s cover 16 s, a little more than the countdown. Only changes of the
    // text are recorded, which should give 16 entries: 14 down to 0 and then "-" for the hidden
    // label. The limit of 20 ends the loop early if the label flickers.
    for (int i = 0; i < 16 * 10 && shown.size() < 20; ++i) {
        client->Advance(0.1);
        const std::string text = TShown(TC::kCountdown) ? TText(TC::kCountdownLabel) : "-";
        if (shown.empty() || shown.back() != text) shown.push_back(text);
    }
    std::vector<std::string> expected;
    // The list begins with 14 because the first look comes 0.1 s after the start, when 14.9 s are
    // left and the fraction is cut off. For the same reason 0 stays on show during the last
    // second.
    for (int t = 14; t >= 0; --t) expected.push_back(std::to_string(t));
    expected.push_back("-");
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(Played("CountDown"), 15);
    EXPECT_FALSE(TShown(TC::kStartButton));

    // The host sees the start button; its tap sends ready with the seat; "ready" hides it.
    SitAt(2);
    // The start button depends on the own seat being the host's, so both are set to 2 before
    // new_match arrives.
    ASSERT_TRUE(Deliver("update_host", With({{"host_id", 2}})));
    ASSERT_TRUE(Deliver("new_match", {}));
    EXPECT_TRUE(TShown(TC::kStartButton));
    EXPECT_FALSE(TShown(TC::kCountdown));
    TTap(TC::kStartButton);
    ASSERT_TRUE(WaitSent("game.ready"));
    EXPECT_EQ(RoomSent("game.ready")[0].Params().GetInt("seat"), 2);
    ASSERT_TRUE(Deliver("ready", {}));
    EXPECT_FALSE(TShown(TC::kStartButton));

    // Without a host nobody counts down.
    ASSERT_TRUE(Deliver("update_host", With({{"host_id", -1}})));
    ASSERT_TRUE(Deliver("new_match", {}));
    client->Advance(0.5);
    EXPECT_FALSE(TShown(TC::kCountdown) || TShown(TC::kStartButton));
}

TEST_F(TableSeats, ALeaveThatLeavesOnePlayerEndsTheCountdown) {
    EnterWithTwoPlayers();
    ASSERT_TRUE(Deliver("new_match", {}));
    // The countdown has to be running when the player leaves, otherwise its absence afterwards
    // would prove nothing.
    client->Advance(1);
    ASSERT_TRUE(TShown(TC::kCountdown));
    ASSERT_TRUE(Deliver("player_leave", With({{"seat", 3}, {"reason", 0}})));
    // Seat 1 is now the last player left. The short step lets the table run a frame before the
    // label is looked at.
    client->Advance(0.1);
    EXPECT_FALSE(TShown(TC::kCountdown));
}

// The numbers lie on both sides of 0 to 3, and 2147483647 is the largest int, where even adding
// one before a range check would overflow. The leave from seat -3 carries reason 1, which would
// close the table if it were taken for the own leave.
TEST_F(TableSeats, NumbersThatAreNoSeatChangeNothing) {
    EnterWithTwoPlayers();
    ParamObject money = With({{"seat", 9}});
    money.PutLong("new_money", 1);
    money.PutLong("delta_money", 5);
    ParamObject stranger = With({{"seat_player", 4}, {"host_id", 1}});
    stranger.PutUtfString("name", "X");
    for (const auto& [cmd, params] : std::vector<std::pair<std::string, ParamObject>>{
             {"update_money", money},
             {"new_player", stranger},
             {"player_leave", With({{"seat", -3}, {"reason", 1}})},
             {"player_leave", With({{"seat", 2147483647}})},
             {"update_host", With({{"host_id", 77}})},
             {"player_seat", With({{"can_seat", 1}, {"seat", 12}})}}) {
        ASSERT_TRUE(Deliver(cmd, params)) << cmd;
        EXPECT_TRUE(TableScreen()) << cmd;
        EXPECT_TRUE(table().Seat(1) && table().Seat(3)) << cmd;
        // An onlooker's seat is -1. The last message grants seat 12, and that must not turn the
        // onlooker into a seated player.
        EXPECT_EQ(table().mMySeat, -1) << cmd;
    }
    EXPECT_FALSE(SeatPart(1, "2.0.0")->activeSelf() || SeatPart(3, "2.0.0")->activeSelf());
}

TEST_F(TableSeats, MoneyChangesFloatOnTheSeatAndDieWithIt) {
    EnterWithTwoPlayers();
    ParamObject won = With({{"seat", 1}});
    won.PutLong("new_money", 1500000);
    won.PutLong("delta_money", 500000);
    ClearSounds();
    ASSERT_TRUE(Deliver("update_money", won));
    EXPECT_EQ(Played("AnBaiRac"), 1);
    GameObject* changes = SeatPart(1, "5.1");
    // Two children belong to this part permanently, so the label for a change is the third, at
    // index 2, and the count falls back to 2 when it is removed.
    ASSERT_EQ(changes->transform()->childCount(), 3);
    // The floating change has a sign and groups its digits with spaces, while the balance on the
    // seat uses dots.
    EXPECT_EQ(testing_support::LabelText(changes->transform()->GetChild(2)->gameObject()),
              "+500 000");
    EXPECT_EQ(SeatText(1, "1"), "1.500.000");
    // The label shows new_money, 1,000,000 + 500,000, but GetMoney still returns the amount from
    // before the change. Code that needs the current balance cannot take it from there.
    EXPECT_EQ(table().Seat(1)->GetMoney(), 1000000) << "the stored money stays";
    client->Advance(3.6);
    EXPECT_EQ(changes->transform()->childCount(), 2) << "removed after 3.5 s";
    EXPECT_TRUE(table().Seat(1)->PendingSteps().empty()) << "a removal that ran lets go";

    ParamObject lost = With({{"seat", 3}});
    lost.PutLong("new_money", 0);
    lost.PutLong("delta_money", -1000000);
    ASSERT_TRUE(Deliver("update_money", lost));
    EXPECT_EQ(Played("AnBaiRac"), 1) << "no sound for a loss";
    ASSERT_EQ(table().Seat(3)->PendingSteps().size(), 1u);
    // Copied while the player is still there: after the leave Seat(3) is null, and its list of
    // steps can no longer be asked.
    const auto step = table().Seat(3)->PendingSteps()[0];
    ASSERT_TRUE(Deliver("player_leave", With({{"seat", 3}, {"reason", 0}})));
    // A removal still waiting would act on a label whose seat is gone, so leaving has to stop the
    // step as well as clear the seat.
    EXPECT_FALSE(client->scene().routines().IsRunning(step)) << "the leave stopped the removal";
}

TEST_F(TableSeats, TheOtherTablesOpenAndLeadBackToTheLobby) {
    EnterLobbyWithInfo();
    OpenRoomList("POKER", {{"poker_a", 1, 1}});
    ASSERT_TRUE(testing_support::Click(Rows(LobbyController::kRoomGrid)[0]));
    auto& poker = PokerController::Instance();
    ASSERT_TRUE(Pump([&] { return poker.m_ScreenObject.Get() != nullptr; }));
    // Seats are numbered from 0, so an anchor with index 6 is the seventh.
    EXPECT_TRUE(poker.Anchor(6) && poker.Anchor(6)->activeInHierarchy()) << "seven seats";
    // The back button is found by the same path as at the four-seat table, which holds as long as
    // the table screens share their layout.
    ASSERT_TRUE(testing_support::Click(
        platform::FindChildByPath(poker.m_ScreenObject->transform(), TC::kBackButton)
            ->gameObject()));
    EXPECT_TRUE(InLobby());
    EXPECT_FALSE(poker.m_ScreenObject.Get());
}

// Ba Cây counts 10 s to the next match, Poker 15 and Xóc Đĩa none, on the same answers.
TEST_F(TableSeats, TheStartCountdownLastsAsLongAsEachGameSays) {
    struct Case {
        const char* tile;
        TableController* table;
        const char* first;  // the first number shown, or "" for no countdown
    };
    const Case cases[] = {{"BA_CAY", &BaCayController::Instance(), "9"},
                          {"POKER", &PokerController::Instance(), "14"}};
    EXPECT_EQ(XocDiaController::Instance().CountdownSeconds(), 0) << "Xóc Đĩa has none";
    EnterLobbyWithInfo();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tile);
        // A round ends in the room list, so from the second round on the back button is needed to
        // reach the game tiles again.
        if (lobby().mLobbyState == __LOBBY_CHOICE_ROOM__) {
            client->Advance(0.5);
            Tap(LobbyController::kBackButton);
            client->Advance(0.5);
        }
        OpenRoomList(c.tile, {{std::string(c.tile) + "_a", 1, 1}});
        ASSERT_TRUE(testing_support::Click(Rows(LobbyController::kRoomGrid)[0]));
        ASSERT_TRUE(Pump([&] { return c.table->Child("") != nullptr; }));
        // Seat 1 is the host and the player is an onlooker, the case in which the number is shown
        // rather than the start button.
        ASSERT_TRUE(Deliver("get_table_info", TableInfo({{1, "Bình", "binh02"}}, 1)));
        ASSERT_TRUE(Deliver("new_match", {}));
        // After 0.1 s a countdown of 10 has 9.9 s left and shows 9, and one of 15 shows 14. That
        // is why the expected numbers are one below the lengths.
        client->Advance(0.1);
        GameObject* countdown = c.table->Child(TC::kCountdown);
        ASSERT_TRUE(countdown);
        EXPECT_EQ(countdown->activeInHierarchy(), *c.first != 0);
        if (*c.first) {
            EXPECT_EQ(testing_support::LabelText(c.table->Child(TC::kCountdownLabel)), c.first);
        }
        peer.QueueAnswer("lobby.get_full_list_table",
                         {"get_full_list_table", lobby_test::RoomList({{"x"}}), false});
        ASSERT_TRUE(testing_support::Click(c.table->Child(TC::kBackButton)));
        // The loading mask has to be gone too, because the next round begins with taps in the
        // lobby.
        ASSERT_TRUE(Pump([&] { return InLobby() && !MaskShown(); }));
    }
}

}  // namespace
