// The Ba Cây table against the loopback peer: entering idle and mid-match, the stake
// window with its board and bar, the stakes the server takes or refuses, a banker change.
#include <gtest/gtest.h>

#include "core/SystemDialogController.h"
#include "games/bacay/BaCayController.h"
#include "platform/ui/DragMove.h"
#include "platform/ui/Slider.h"
#include "tests/table/BaCayFixture.h"

namespace bacay_test {
namespace {

TEST_F(BaCayTable, EnteringIdleShowsNoPotsNorCards) {
    Enter(TableInfo({{1, "Bình", "binh02"}, {3, "Châu", "chau03"}}, 1));
    client->Advance(0.5);
    for (int seat = 0; seat < 6; ++seat) EXPECT_FALSE(PotShown(seat)) << seat;
    for (const CardController& card : bc().mCardController) EXPECT_FALSE(card.IsActivite());
    EXPECT_FALSE(BShown(BC::kBtBet));
    EXPECT_FALSE(BShown(BC::kBar));
}

// Mid-match: the pots of "bet_money_info" for the seats there (others are skipped), and
// backs for the seats that take part once the cards are dealt.
TEST_F(BaCayTable, EnteringMidMatchRestoresPotsAndBacks) {
    ParamObject info = TableInfo({}, 1, true);
    ParamArray players;
    for (auto [seat, state] : {std::pair{1, 1}, {2, 1}, {4, 0}}) {
        ParamObject p =
            PlayerObject({seat, "P" + std::to_string(seat), "p" + std::to_string(seat)});
        p.PutInt("state", state);
        players.AddParamObject(p);
    }
    info.PutParamArray("list_players", players);
    ParamObject match;
    match.PutBool("is_deal_card", true);
    ParamArray stakes;
    for (auto [seat, bet] : {std::pair{2, 2000}, {3, 7000}, {9, 5000}, {-1, 5000}}) {
        ParamObject s = With({{"seat", seat}});
        s.PutLong("money_bet", bet);
        s.PutLong("money", 880000);
        stakes.AddParamObject(s);
    }
    match.PutParamArray("bet_money_info", stakes);
    info.PutParamObject("match_info", match);
    Enter(info);
    client->Advance(0.85);

    ASSERT_TRUE(PotShown(2));
    EXPECT_EQ(PotAmount(2), "2K");
    ExpectNear(Pot(2)->transform()->localPosition, bc().GetPositionPotBet(2));
    ExpectNear(bc().GetPositionPotBet(2), bc().SlotPosition(2) + platform::Vector3{-150, -30, 0});
    EXPECT_EQ(bc().Seat(2)->GetMoney(), 880000);
    EXPECT_FALSE(PotShown(3)) << "no one sits at 3";
    for (int seat : {1, 2}) {
        const platform::Vector3 at = bc().SlotPosition(seat);
        for (int k = 0; k < 3; ++k) {
            const CardController& card = bc().mCardController[static_cast<size_t>(3 * seat + k)];
            SCOPED_TRACE(3 * seat + k);
            EXPECT_TRUE(card.IsActivite());
            EXPECT_EQ(card.GetCardId(), 52) << "a back";
            ExpectNear(card.m_Transf->localPosition, at + platform::Vector3{-40.0f + 40 * k, 0, 0});
        }
    }
    for (int k = 0; k < 3; ++k)
        EXPECT_FALSE(bc().mCardController[static_cast<size_t>(12 + k)].IsActivite());
}

// The stake window: pots with the minimum for all but the banker, the bar, the board at
// 0.5 and at its ends, the stake sent, taken and refused; the bar ends with its time.
TEST_F(BaCayTable, TheStakeWindowSendsTheBoardsStakeAndShowsOnlyTakenStakes) {
    SeatedAt4();
    ClearSounds();
    ASSERT_TRUE(Deliver("start_bet_money", StakeTime(1000, 5000, 9999)));
    client->Advance(0.85);
    EXPECT_EQ(Played("to"), 1);
    EXPECT_FALSE(PotShown(1)) << "the banker stakes nothing";
    for (int seat : {3, 4}) EXPECT_EQ(PotAmount(seat), "1K") << seat;
    ExpectNear(Pot(4)->transform()->localPosition,
               bc().SlotPosition(0) + platform::Vector3{0, 120, 0});
    EXPECT_TRUE(BShown(BC::kBtBet));
    EXPECT_TRUE(BShown(BC::kBar));
    EXPECT_EQ(testing_support::LabelText(B(BC::kBarCaption)), "Đặt Cược");
    EXPECT_FLOAT_EQ(bc().mBetBar.mTimeWait, 9);

    BTap(BC::kBtBet);
    client->Frame();
    ASSERT_TRUE(BShown(BC::kStakeBoard));
    EXPECT_FLOAT_EQ(StakeSlider()->value(), 0.5f);
    EXPECT_EQ(bc().mMoneyBet, 3000);
    EXPECT_EQ(testing_support::LabelText(B(BC::kStakeLabel)), "3K");
    for (auto [value, amount, label] :
         {std::tuple{1.0f, 5000, "5K"}, {-2.0f, 1000, "1K"}, {4.0f, 5000, "5K"}}) {
        StakeSlider()->SetValue(value);
        client->Frame();
        EXPECT_EQ(bc().mMoneyBet, amount) << value;
        EXPECT_EQ(testing_support::LabelText(B(BC::kStakeLabel)), label);
    }
    BTap(BC::kBtBet);
    ASSERT_TRUE(WaitSent("game.bet_master"));
    const ParamObject sent = RoomSent("game.bet_master").back().Params();
    EXPECT_EQ(sent.GetInt("seat"), 4);
    EXPECT_EQ(sent.GetInt("bet_money"), 5000);
    EXPECT_FALSE(BShown(BC::kStakeBoard));
    EXPECT_TRUE(BShown(BC::kBtBet)) << "the player may stake again";

    ASSERT_TRUE(Deliver("bet_master", Stake(1, 4, 4000)));
    client->Advance(0.85);
    EXPECT_EQ(PotAmount(4), "4K") << "the stake, not a sum";
    ClearToast();
    ASSERT_TRUE(Deliver("bet_master", Stake(0, 4, 5000, "Bạn không đủ tiền cược")));
    ExpectToast("Bạn không đủ tiền cược", 3);
    client->Advance(0.85);
    EXPECT_EQ(PotAmount(4), "4K") << "a refused stake is never shown";
    ClearToast();
    ASSERT_TRUE(Deliver("bet_master", Stake(2, 3, 5000)));
    ExpectNoToast();
    for (int seat : {9, -1, 0}) ASSERT_TRUE(Deliver("bet_master", Stake(1, seat, 5000))) << seat;
    client->Advance(0.85);
    EXPECT_EQ(PotAmount(3), "1K");
    EXPECT_FALSE(PotShown(0)) << "a free seat gets no pot";

    client->Advance(9);
    EXPECT_FALSE(BShown(BC::kBar)) << "the bar ends with its time";
    ASSERT_TRUE(Deliver("new_match", ParamObject{}));
    for (int seat = 0; seat < 6; ++seat) EXPECT_FALSE(PotShown(seat)) << seat;
    EXPECT_FALSE(BShown(BC::kBtBet));
}

TEST_F(BaCayTable, AStakePressWhileStandingSendsNothing) {
    SeatedAt4();
    ASSERT_TRUE(Deliver("start_bet_money", StakeTime(100, 500, 10000)));
    ASSERT_TRUE(Deliver("player_leave", With({{"seat", 4}, {"reason", 3}})));
    ASSERT_TRUE(BShown(BC::kBtBet));
    BTap(BC::kBtBet);
    client->Frame();
    EXPECT_EQ(bc().mMoneyBet, 300);
    BTap(BC::kBtBet);
    client->Frames(5);
    EXPECT_TRUE(Sent("game.bet_master").empty());
    EXPECT_FALSE(BShown(BC::kStakeBoard));
}

// The bank passes: "Cướp chương" on the new banker, whose stake controls go; a banker
// outside the seats shows nothing.
TEST_F(BaCayTable, ANewBankerHasNoStakeButton) {
    SeatedAt4();
    ASSERT_TRUE(Deliver("start_bet_money", StakeTime(1000, 5000, 10000)));
    BTap(BC::kBtBet);
    client->Frame();
    ASSERT_TRUE(BShown(BC::kStakeBoard));
    ClearSounds();
    ASSERT_TRUE(Deliver("update_master", With({{"host_id", 4}})));
    client->Advance(0.3);
    EXPECT_EQ(Played("update_host"), 1);
    EXPECT_EQ(bc().mHostID, 4);
    EXPECT_EQ(CentreText(4), "Cướp chương");
    EXPECT_FALSE(BShown(BC::kBtBet));
    EXPECT_FALSE(BShown(BC::kStakeBoard));

    ASSERT_TRUE(Deliver("update_master", With({{"host_id", 3}})));
    EXPECT_EQ(CentreText(3), "Cướp chương");
    ASSERT_TRUE(Deliver("update_master", With({{"host_id", 9}})));
    EXPECT_EQ(bc().mHostID, 9);
}

// The deal: backs to the others at x - 40, x, x + 40 of their slots, the own three stacked
// at slot 0, grown to 1.8 and face up once landed; the stake bar gives way to "Nặn bài".
TEST_F(BaCayDeal, TheDealGivesBacksToOthersAndTheOwnCardsFaceUpStacked) {
    SeatedAt4();
    ASSERT_TRUE(Deliver("start_bet_money", StakeTime(1000, 5000, 10000)));
    ASSERT_TRUE(Deliver("deal_card", DealOf(kOwn)));
    EXPECT_FLOAT_EQ(bc().mOpenCardBar.mTimeWait, 9);
    EXPECT_FALSE(BShown(BC::kBtBet));
    EXPECT_TRUE(BShown(BC::kBtMoBai));
    client->Advance(0.6);
    EXPECT_EQ(testing_support::LabelText(B(BC::kBarCaption)), "Nặn bài");
    for (int seat : {1, 3}) {
        const platform::Vector3 at = bc().SlotPosition(bc().DisplayPosition(seat));
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(3 * seat + k);
            EXPECT_EQ(Face(3 * seat + k), "card_52");
            ExpectNear(Where(3 * seat + k), at + platform::Vector3{-40.0f + 40 * k, 0, 0});
        }
    }
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Face(12 + k), "card_" + std::to_string(kOwn[static_cast<size_t>(k)]));
        ExpectNear(Where(12 + k), bc().SlotPosition(0));
        EXPECT_NEAR(Card(12 + k).m_Transf->localScale.x, 1.8f, 0.01f);
    }
}

// A short open-card time after a running stake bar: no bar stays behind.
TEST_F(BaCayDeal, AShortOpenCardTimeLeavesNoBarShowing) {
    SeatedAt4();
    ASSERT_TRUE(Deliver("start_bet_money", StakeTime(1000, 5000, 10000)));
    client->Advance(0.3);
    ASSERT_TRUE(BShown(BC::kBar));
    ASSERT_TRUE(Deliver("deal_card", DealOf(kOwn, 999)));
    client->Advance(0.3);
    EXPECT_FALSE(BShown(BC::kBar));
    ASSERT_TRUE(Deliver("deal_card", DealOf(kOwn, 3000)));
    client->Advance(0.3);
    ASSERT_TRUE(BShown(BC::kBar));
    ASSERT_TRUE(Deliver("new_match", ParamObject{}));
    client->Frame();
    EXPECT_FALSE(BShown(BC::kBar)) << "a new match ends every bar";
}

// The squeeze: the first drag end moves the top card aside, the second spreads the three
// and shows them; every later one asks again.
TEST_F(BaCayDeal, DragEndsSqueezeTheOwnCardsOpen) {
    SeatedAt4();
    ASSERT_TRUE(Deliver("deal_card", DealOf(kOwn)));
    client->Advance(0.6);
    const platform::Vector3 at = bc().SlotPosition(0);
    ASSERT_TRUE(testing_support::Drag(Card(14).m_CardObject.Get(), {30, 30}));
    client->Advance(0.3);
    ExpectNear(Where(14), at + platform::Vector3{90, 0, 0});
    EXPECT_TRUE(RoomSent("game.show_cards").empty());
    ASSERT_TRUE(testing_support::Drag(Card(13).m_CardObject.Get(), {30, 30}));
    ASSERT_TRUE(WaitSent("game.show_cards"));
    client->Advance(0.3);
    for (int k = 0; k < 3; ++k)
        ExpectNear(Where(12 + k), at + platform::Vector3{-90.0f + 90 * k, 0, 0});
    EXPECT_EQ(RoomSent("game.show_cards").back().Params().GetInt("seat"), 4);
    bc().OnDragEndCallback(nullptr);
    EXPECT_TRUE(WaitSent("game.show_cards", 2));
}

// The open button within the deal's flights, then the own answer: the stopped flights
// still land face up.
TEST_F(BaCayDeal, OpeningDuringTheDealStillShowsTheOwnFaces) {
    SeatedAt4();
    ASSERT_TRUE(Deliver("deal_card", DealOf(kOwn)));
    BTap(BC::kBtMoBai);
    ASSERT_TRUE(WaitSent("game.show_cards"));
    ASSERT_TRUE(Deliver("show_cards", ShownHand(4, 7, kOwn)));
    client->Advance(0.6);
    const platform::Vector3 at = bc().SlotPosition(0);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Face(12 + k), "card_" + std::to_string(kOwn[static_cast<size_t>(k)]));
        ExpectNear(Where(12 + k), at + platform::Vector3{-90.0f + 90 * k, 0, 0});
    }
    EXPECT_EQ(CentreText(4), "7 điểm");
}

// Another seat's hand: turned up with "Sáp" or the points; short, long and foreign lists
// touch no other seat's views; an empty one shows no label.
TEST_F(BaCayDeal, ShownHandsTurnUpWithTheirLabel) {
    SeatedAt4();
    ASSERT_TRUE(Deliver("deal_card", DealOf(kOwn)));
    client->Advance(0.6);
    struct Case {
        std::vector<int> cards;
        int points;
        std::vector<std::string> faces;
        std::string label;
    };
    const Case cases[] = {
        {{1, 14, 27}, 4, {"card_1", "card_14", "card_27"}, "Sáp"},
        {{9, 10, 11}, 0, {"card_9", "card_10", "card_11"}, "0 điểm"},
        {{2, 15, 28, 41, 7}, 5, {"card_2", "card_15", "card_28"}, "Sáp"},
        {{99, -4, 8}, 8, {"card_52", "card_52", "card_8"}, "8 điểm"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Deliver("new_match", ParamObject{}));
        ASSERT_TRUE(Deliver("deal_card", DealOf(kOwn)));
        client->Advance(0.6);
        ASSERT_TRUE(Deliver("show_cards", ShownHand(3, c.points, c.cards)));
        client->Advance(0.3);
        SCOPED_TRACE(c.label);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(Face(9 + k), c.faces[static_cast<size_t>(k)]) << k;
        EXPECT_EQ(Face(12), "card_0") << "the next seat's views are untouched";
        EXPECT_EQ(CentreText(3), c.label);
    }
    ASSERT_TRUE(Deliver("new_match", ParamObject{}));
    client->Advance(1.5);
    ASSERT_TRUE(Deliver("show_cards", ShownHand(1, 6, {})));
    EXPECT_NE(CentreText(1), "6 điểm") << "an empty hand shows no points";
    for (int seat : {9, -1}) ASSERT_TRUE(Deliver("show_cards", ShownHand(seat, 3, {1, 2, 3})));
}

// The settlement: a hand shown before is not turned again, one not shown turns with its
// points; rows of no seat are skipped; the own row's sounds.
TEST_F(BaCayDeal, TheSettlementTurnsTheHandsLeftAndPlaysTheOwnSounds) {
    SeatedAt4();
    ASSERT_TRUE(Deliver("deal_card", DealOf(kOwn)));
    client->Advance(0.6);
    ASSERT_TRUE(Deliver("show_cards", ShownHand(3, 2, {1, 2, 12})));
    client->Advance(0.3);
    ClearSounds();
    ASSERT_TRUE(
        Deliver("finish_match",
                Finish({ResultRow(3, -2000, 9, {40, 41, 42}), ResultRow(1, 1000, 6, {3, 4, 25}),
                        ResultRow(9, 500, 1, {0, 1, 2}), ResultRow(4, 1000, 7, kOwn)})));
    client->Advance(0.4);
    EXPECT_EQ(Face(9), "card_1") << "a shown hand is not turned again";
    EXPECT_EQ(CentreText(3), "2 điểm");
    EXPECT_EQ(Face(5), "card_25");
    EXPECT_EQ(CentreText(1), "6 điểm");
    EXPECT_EQ(Face(12), "card_0");
    EXPECT_FALSE(BShown(BC::kBtMoBai));
    EXPECT_EQ(Played("Thang"), 1);
    EXPECT_EQ(Played("Mom"), 1);
    EXPECT_EQ(Played("ToiTrang"), 0);
    client->Advance(5.5);
    EXPECT_EQ(testing_support::LabelText(BC::ChildOf(bc().Seat(1)->gameObject(), "1")),
              "1.001.000");
    EXPECT_EQ(testing_support::LabelText(BC::ChildOf(bc().Seat(3)->gameObject(), "1")), "998.000");

    struct Case {
        const char* what;
        ParamObject row;
        int thang, toiTrang, mom;
    };
    const Case cases[] = {
        {"no change counts as a win", ResultRow(4, 0, 3, kOwn), 1, 0, 1},
        {"three of a kind", ResultRow(4, 5000, 10, {1, 14, 27}, true), 0, 1, 1},
        {"a loss", ResultRow(4, -5000, 1, kOwn), 0, 0, 1},
        {"no own row", ResultRow(3, 100, 1, kOwn), 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Deliver("new_match", ParamObject{}));
        ClearSounds();
        ASSERT_TRUE(Deliver("finish_match", Finish({c.row})));
        EXPECT_EQ(Played("Thang"), c.thang);
        EXPECT_EQ(Played("ToiTrang"), c.toiTrang);
        EXPECT_EQ(Played("Mom"), c.mom);
    }
}

// A table entered mid-match with Bình (1) and Châu (3) dealt in; `own` lists the player
// at 4 too, as a player coming back to the match.
ParamObject DealtTable(bool own) {
    ParamObject info = TableInfo({}, 1, true);
    ParamArray players;
    std::vector<TestPlayer> list{{1, "Bình", "binh02"}, {3, "Châu", "chau03"}};
    if (own) list.push_back({4, "Minh Anh", "alice01"});
    for (const TestPlayer& player : list) {
        ParamObject p = PlayerObject(player);
        p.PutInt("state", 1);
        players.AddParamObject(p);
    }
    info.PutParamArray("list_players", players);
    ParamObject match;
    match.PutBool("is_deal_card", true);
    info.PutParamObject("match_info", match);
    return info;
}

class BaCaySeats : public BaCayDeal {
  protected:
    // The backs of the seat side by side at its slot as it is drawn now.
    void ExpectSideBySide(int seat) {
        const platform::Vector3 at = bc().SlotPosition(bc().DisplayPosition(seat));
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(3 * seat + k);
            EXPECT_TRUE(Card(3 * seat + k).IsActivite());
            ExpectNear(Where(3 * seat + k), at + platform::Vector3{-40.0f + 40 * k, 0, 0});
            EXPECT_NEAR(Card(3 * seat + k).m_Transf->localScale.x, 0.9f, 0.01f);
        }
    }
    void Sit(int seat) {
        ASSERT_TRUE(testing_support::Click(bc().Anchor(seat)));
        ASSERT_TRUE(Deliver("choose_seat", With({{"can_seat", 1}})));
        ASSERT_TRUE(
            Deliver("player_seat", With({{"can_seat", 1}, {"seat", seat}, {"host_id", 1}})));
        client->Advance(0.5);
    }
    void StandUp(int seat) {
        ASSERT_TRUE(Deliver("player_leave", With({{"seat", seat}, {"reason", 3}})));
        client->Frame();
    }
    // Drags each own card; nothing of the squeeze may answer.
    void ExpectSqueezeInert(int seat) {
        std::vector<platform::Vector3> before;
        for (int k = 0; k < 3; ++k) before.push_back(Where(3 * seat + k));
        for (int k = 2; k >= 0; --k) {
            auto* drag = Card(3 * seat + k).m_CardObject->GetComponent<platform::ui::DragMove>();
            EXPECT_TRUE(drag && !drag->enabled()) << k;
            testing_support::Drag(Card(3 * seat + k).m_CardObject.Get(), {30, 30});
        }
        client->Advance(0.3);
        for (int k = 0; k < 3; ++k) ExpectNear(Where(3 * seat + k), before[static_cast<size_t>(k)]);
        EXPECT_TRUE(RoomSent("game.show_cards").empty());
    }
};

// An onlooker sits down in a dealt match: the backs move with their seats' slots.
TEST_F(BaCaySeats, ASeatTakenMidMatchMovesTheCardsWithTheSeats) {
    Enter(DealtTable(false));
    client->Advance(0.5);
    ExpectSideBySide(1);
    Sit(4);
    ASSERT_EQ(bc().DisplayPosition(1), 3);
    ExpectSideBySide(1);
    ExpectSideBySide(3);
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(Card(12 + k).IsActivite()) << "not dealt in";
}

// The player squeezes once and stands up: the own cards are no longer draggable, even one
// still in flight; seated again elsewhere, the old hand lies side by side at its seat.
TEST_F(BaCaySeats, LeavingTheSeatEndsTheSqueeze) {
    SeatedAt4();
    ASSERT_TRUE(Deliver("deal_card", DealOf(kOwn)));
    client->Advance(0.6);
    ASSERT_TRUE(testing_support::Drag(Card(14).m_CardObject.Get(), {30, 30}));
    client->Advance(0.3);
    StandUp(4);
    ExpectSqueezeInert(4);
    Sit(5);
    ExpectSideBySide(4);
    ExpectSideBySide(3);

    ASSERT_TRUE(Deliver("new_match", ParamObject{}));
    ASSERT_TRUE(Deliver("deal_card", DealOf(kOwn)));
    client->Advance(0.15);
    StandUp(5);
    client->Advance(0.6);
    ExpectSqueezeInert(5);
    EXPECT_EQ(Face(17), "card_22") << "a flight ended off the seat still lands";
}

// Back at the table after the deal: the own seat shows backs side by side at slot 0, none
// draggable, no open button; the own shown hand spreads them with its points.
TEST_F(BaCaySeats, ARejoinAfterTheDealShowsBacksAndNoSqueeze) {
    Enter(DealtTable(true));
    client->Advance(0.5);
    ParamObject seated = With({{"can_seat", 1}, {"seat", 4}, {"host_id", 1}});
    seated.PutLong("total_money", 2500000);
    ASSERT_TRUE(Deliver("player_seat", seated));
    client->Advance(0.5);
    ASSERT_EQ(bc().DisplayPosition(4), 0);
    ExpectSideBySide(4);
    ExpectSideBySide(1);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(Face(12 + k), "card_52");
    EXPECT_FALSE(BShown(BC::kBtMoBai));
    ExpectSqueezeInert(4);

    ASSERT_TRUE(Deliver("show_cards", ShownHand(4, 7, kOwn)));
    client->Advance(0.3);
    const platform::Vector3 at = bc().SlotPosition(0);
    for (int k = 0; k < 3; ++k)
        ExpectNear(Where(12 + k), at + platform::Vector3{-90.0f + 90 * k, 0, 0});
    EXPECT_EQ(CentreText(4), "7 điểm");
}

}  // namespace
}  // namespace bacay_test
