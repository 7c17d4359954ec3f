// The Poker table against the loopback peer: its pools of pots and cards, the pots and the
// dealer button by slot, the blinds, the deal and the turned cards, the action bar with its
// pre-select row and raise board, and the per-hand reset.
#include <gtest/gtest.h>

#include <tuple>

#include "platform/ui/Sprite.h"
#include "tests/table/PokerFixture.h"

using namespace table_test;
using PC = PokerController;

namespace {

using platform::Vector3;

class PokerTable : public PokerFixture {
  protected:
    static std::string Mark(const char* button) {
        return testing_support::SpriteName(PC::ChildOf(P(button), "1"));
    }
    static void ExpectNoSelection(int id = -1) {
        EXPECT_EQ(pc().idAutoButtonSelect, id);
        for (const char* b :
             {PC::kBtCheckCallAny, PC::kBtCheckCall, PC::kBtCheckCheck, PC::kBtCheckFold})
            EXPECT_EQ(Mark(b), "bt_unselect") << b;
    }
    static bool AnyActionShown() {
        for (const char* b :
             {PC::kBtRaise, PC::kBtCall, PC::kBtCheck, PC::kBtFold, PC::kBtRaiseMin})
            if (PShown(b)) return true;
        return false;
    }
    static bool PreselectRowShown() {
        for (const char* b :
             {PC::kBtCheckCallAny, PC::kBtCheckCall, PC::kBtCheckCheck, PC::kBtCheckFold})
            if (!PShown(b)) return false;
        return true;
    }
    // The own turn's row with its amounts, as the turn shows it.
    void OwnTurn(PokerButtonRow row, int64_t raiseMin = 2000, int64_t raiseMax = 10000,
                 int64_t call = 1000) {
        pc().mRaiseMin = raiseMin;
        pc().mRaiseMax = raiseMax;
        pc().mMoneyCall = call;
        pc().ShowPlayRow(row);
        pc().ShowCheckButtonControll(-1);
    }
    ParamObject LastBet() { return RoomSent("game.player_bet").back().Params(); }
};

// An earlier table's hand leaves nothing here: the entry clears its fields, and the pools
// are built once, all hidden, the seat cards at 0.6 with depths 13 up, the community cards
// in a row.
TEST_F(PokerTable, EnteringBuildsThePoolsAndClearsAnEarlierTablesHand) {
    PC& t = pc();
    t.dealerID = 3;
    t.smallBlindID = 4;
    t.bigBlindID = 5;
    t.currentTotalBet = 90000;
    t.mTableFee = 777;
    t.betRound = 3;
    t.mRaiseMin = t.mRaiseMax = t.mMoneyCall = 5000;
    t.mCardsOnHand = {3, 4};
    t.idAutoButtonSelect = 2;
    t.iPlaying = true;
    Enter(TableInfo({{1, "Bình", "binh02"}}, 1));
    client->Advance(0.3);

    EXPECT_EQ(t.dealerID, -1);
    EXPECT_EQ(t.smallBlindID, -1);
    EXPECT_EQ(t.bigBlindID, -1);
    EXPECT_EQ(t.currentTotalBet, 0);
    EXPECT_EQ(t.betRound, 0);
    EXPECT_EQ(t.mRaiseMin, 0);
    EXPECT_EQ(t.mRaiseMax, 0);
    EXPECT_EQ(t.mMoneyCall, 0);
    EXPECT_TRUE(t.mCardsOnHand.empty());
    EXPECT_EQ(t.idAutoButtonSelect, -1);
    EXPECT_FALSE(t.iPlaying);

    ASSERT_EQ(t.mCardController.size(), 52u);
    for (size_t i = 0; i < t.mCardController.size(); ++i) {
        const CardController& card = t.mCardController[i];
        EXPECT_FALSE(card.IsActivite()) << i;
        EXPECT_EQ(card.GetCardId(), 52) << i;
        EXPECT_NEAR(card.m_Transf->localScale.x, 0.6f, 0.001f);
    }
    EXPECT_EQ(t.mCtrlDepthCard, 65);
    ASSERT_EQ(t.mCommunityCardController.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        const CardController& card = t.mCommunityCardController[static_cast<size_t>(k)];
        EXPECT_FALSE(card.IsActivite()) << k;
        ExpectNear(Where(card), {-220.0f + 110 * k, 10, 0});
    }
    ASSERT_EQ(t.mPotBetLabel.size(), 7u);
    for (int seat = 0; seat < 7; ++seat) {
        ASSERT_TRUE(Pot(seat)) << seat;
        EXPECT_FALSE(PotShown(Pot(seat))) << seat;
    }
    ASSERT_TRUE(t.TotalPot());
    EXPECT_NE(t.TotalPot(), Pot(0));
    EXPECT_FALSE(PotShown(t.TotalPot()));
    EXPECT_FALSE(PShown(PC::kDealer));
    EXPECT_FALSE(AnyActionShown());
}

// Each slot's pot and dealer button offsets, for the seat drawn there: before sitting seat
// s is slot s, once seated at 4 seat 4 is slot 0 and the dealer button glides along.
TEST_F(PokerTable, PotsAndTheDealerButtonStandAtTheirSlotsOffsets) {
    ParamObject info = TableInfo({}, 1);
    ParamArray players;
    for (int seat : {0, 1, 2, 3, 5, 6})
        players.AddParamObject(
            PlayerObject({seat, "P" + std::to_string(seat), "p" + std::to_string(seat)}));
    info.PutParamArray("list_players", players);
    Enter(info);
    const std::tuple<int, Vector3, Vector3> offsets[] = {
        {0, {0, 120, 0}, {0, 160, 0}},     {1, {40, 120, 0}, {92, 78, 0}},
        {2, {120, 0, 0}, {92, 60, 0}},     {3, {0, -120, 0}, {98, -120, 0}},
        {4, {0, -120, 0}, {-92, -120, 0}}, {5, {-150, 0, 0}, {-92, 60, 0}},
        {6, {-40, 120, 0}, {-92, 78, 0}},
    };
    for (const auto& [slot, pot, dealer] : offsets) {
        SCOPED_TRACE(slot);
        ExpectNear(pc().GetPositionPotBet(slot), pc().SlotPosition(slot) + pot);
        ExpectNear(pc().GetPositionDealerIcon(slot), pc().SlotPosition(slot) + dealer);
        pc().SetIconDealer(slot);
        ASSERT_TRUE(PShown(PC::kDealer));
        ExpectNear(P(PC::kDealer)->transform()->localPosition, pc().SlotPosition(slot) + dealer);
    }
    for (int seat : {-1, 7, 1000}) {
        EXPECT_EQ(pc().GetPositionPotBet(seat), Vector3{}) << seat;
        pc().SetIconDealer(seat);
        EXPECT_FALSE(PShown(PC::kDealer)) << seat;
    }

    pc().dealerID = 2;
    pc().SetIconDealer(2);
    pc().ShowSeatPot(2, 1500);
    ASSERT_TRUE(testing_support::Click(pc().Anchor(4)));
    ASSERT_TRUE(Deliver("choose_seat", With({{"can_seat", 1}})));
    ParamObject seated = With({{"can_seat", 1}, {"seat", 4}, {"host_id", 1}});
    seated.PutLong("total_money", 2500000);
    ASSERT_TRUE(Deliver("player_seat", seated));
    client->Advance(0.8);
    EXPECT_EQ(pc().DisplayPosition(4), 0);
    const int slot2 = pc().DisplayPosition(2);
    EXPECT_EQ(slot2, 5);
    ExpectNear(pc().GetPositionPotBet(4), pc().SlotPosition(0) + Vector3{0, 120, 0});
    ExpectNear(Pot(2)->transform()->localPosition, pc().SlotPosition(slot2) + Vector3{-150, 0, 0});
    ExpectNear(P(PC::kDealer)->transform()->localPosition,
               pc().SlotPosition(slot2) + Vector3{-92, 60, 0});
    EXPECT_EQ(PotAmount(Pot(2)), "1.5K");
}

// The blinds: the two pots with their bets and the two stacks after posting, one "to";
// a blind at a free seat or outside the table is skipped.
TEST_F(PokerTable, TheBlindsShowTheirBetsAndStacks) {
    SeatedAt(4);
    ClearSounds();
    PC& t = pc();
    t.smallBlindID = 1;
    t.smallBlindBetMoney = 500;
    t.smallBlindTotalMoney = 999500;
    t.bigBlindID = 4;
    t.bigBlindBetMoney = 3000000000;
    t.bigBlindTotalMoney = 7000000000;
    t.CreateSmallAndBigBlindCoin();
    client->Advance(0.75);
    EXPECT_EQ(Played("to"), 1);
    EXPECT_EQ(PotAmount(Pot(1)), "500");
    ExpectNear(Pot(1)->transform()->localPosition, t.GetPositionPotBet(1));
    EXPECT_EQ(t.Seat(1)->GetMoney(), 999500);
    EXPECT_EQ(PotAmount(Pot(4)), "3B") << "a 64-bit bet";
    EXPECT_EQ(t.Seat(4)->GetMoney(), 7000000000);
    for (int seat = 0; seat < 7; ++seat)
        if (seat != 1 && seat != 4) {
            EXPECT_FALSE(PotShown(Pot(seat))) << seat;
        }

    t.ResetMatch();
    for (auto [small, big] : {std::pair{2, 9}, {-1, 0}}) {
        t.smallBlindID = small;
        t.bigBlindID = big;
        t.CreateSmallAndBigBlindCoin();
    }
    client->Advance(0.75);
    for (int seat = 0; seat < 7; ++seat) EXPECT_FALSE(PotShown(Pot(seat))) << seat;
}

// The deal: backs at 0.6 beside each other seat; the own two grow to 1.2, tilt 8° and −2°
// and show their faces as each lands (0.2 s, 0.3 s). A seat without a widget gets none.
TEST_F(PokerTable, TheDealGivesBacksAndTheOwnFacesAsTheyLand) {
    SeatedAt(4);
    pc().mCardsOnHand = {12, 25};
    pc().DealCard();
    client->Advance(0.25);
    EXPECT_EQ(Face(Hole(4, 0)), "card_12");
    EXPECT_EQ(Face(Hole(4, 1)), "card_52") << "the second lands at 0.3 s";
    client->Advance(0.15);
    EXPECT_EQ(Face(Hole(4, 1)), "card_25");
    const Vector3 own = pc().SlotPosition(0);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const CardController& card = Hole(4, k);
        EXPECT_TRUE(card.IsActivite());
        ExpectNear(Where(card), own + Vector3{110.0f + 30 * k, 30, 0});
        EXPECT_NEAR(card.m_Transf->localScale.x, 1.2f, 0.01f);
        EXPECT_NEAR(card.m_Transf->localEulerAngles.z, 8.0f - 10 * k, 0.01f);
    }
    for (int seat : {1, 3}) {
        const Vector3 at = pc().SlotPosition(pc().DisplayPosition(seat));
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE(2 * seat + k);
            const CardController& card = Hole(seat, k);
            EXPECT_TRUE(card.IsActivite());
            EXPECT_EQ(Face(card), "card_52");
            ExpectNear(Where(card), at + Vector3{70.0f + 20 * k, -58, 0});
            EXPECT_NEAR(card.m_Transf->localScale.x, 0.6f, 0.01f);
            EXPECT_NEAR(card.m_Transf->localEulerAngles.z, 8.0f - 10 * k, 0.01f);
        }
    }
    for (int seat : {0, 2, 5, 6})
        for (int k = 0; k < 2; ++k) EXPECT_FALSE(Hole(seat, k).IsActivite()) << seat;
}

// The own seat gets a card for each id it holds: none without them, one for a single id,
// never a read past the list.
TEST_F(PokerTable, TheOwnSeatGetsOnlyTheCardsItWasDealt) {
    SeatedAt(4);
    for (const auto& [hand, shown] : {std::pair{std::vector<int>{}, 0}, {std::vector<int>{7}, 1}}) {
        SCOPED_TRACE(hand.size());
        pc().ResetMatch();
        pc().mCardsOnHand = hand;
        pc().DealCard();
        client->Advance(0.4);
        EXPECT_EQ(Hole(4, 0).IsActivite(), shown >= 1);
        EXPECT_FALSE(Hole(4, 1).IsActivite());
        if (shown) {
            EXPECT_EQ(Face(Hole(4, 0)), "card_7");
        }
        EXPECT_TRUE(Hole(1, 1).IsActivite()) << "the others are dealt";
    }
}

// An onlooker sees backs on every occupied seat, whatever ids were kept.
TEST_F(PokerTable, AnOnlookerIsDealtBacksOnly) {
    Enter(TableInfo({{0, "An", "an00"}, {1, "Bình", "binh02"}}, 1));
    pc().mCardsOnHand = {12, 25};
    pc().DealCard();
    client->Advance(0.4);
    for (int seat : {0, 1}) {
        const Vector3 at = pc().SlotPosition(seat);
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE(2 * seat + k);
            EXPECT_TRUE(Hole(seat, k).IsActivite());
            EXPECT_EQ(Face(Hole(seat, k)), "card_52");
            EXPECT_NEAR(Hole(seat, k).m_Transf->localScale.x, 0.6f, 0.01f);
            ExpectNear(Where(Hole(seat, k)), at + Vector3{70.0f + 20 * k, -58, 0});
        }
    }
}

// A card turns from its back: the back at once, the face at the edge-on moment after
// 0.1 s, flat again after 0.2 s; a face already shown goes back first. Views the table
// lacks are ignored.
TEST_F(PokerTable, OpenCardsTurnsFromTheBackToTheFace) {
    Enter(TableInfo({{1, "Bình", "binh02"}}, 1));
    CardController& first = *pc().CommunityCard(0);
    pc().OpenCards(&first, 13);
    EXPECT_TRUE(first.IsActivite());
    EXPECT_EQ(Face(first), "card_52");
    client->Advance(0.12);
    EXPECT_EQ(Face(first), "card_13");
    client->Advance(0.15);
    EXPECT_NEAR(first.m_Transf->localEulerAngles.y, 0, 0.5f);

    pc().OpenCards(&first, 40);
    EXPECT_EQ(Face(first), "card_52") << "the back before the new face";
    client->Advance(0.25);
    EXPECT_EQ(Face(first), "card_40");

    EXPECT_EQ(pc().CommunityCard(5), nullptr);
    EXPECT_EQ(pc().CommunityCard(-1), nullptr);
    EXPECT_EQ(pc().HoleCard(7, 0), nullptr);
    EXPECT_EQ(pc().HoleCard(3, 2), nullptr);
    pc().OpenCards(pc().CommunityCard(5), 3);
    client->Frames(3);
    for (int k = 1; k < 5; ++k) EXPECT_FALSE(pc().CommunityCard(k)->IsActivite()) << k;
}

// The rows of the own turn: the buttons from the right at 348, 116, −116, −348 with their
// labels; the others hidden.
TEST_F(PokerTable, EachRowShowsItsButtonsLaidOutFromTheRight) {
    SeatedAt(4);
    struct Case {
        PokerButtonRow row;
        int64_t raiseMin, raiseMax;
        std::vector<std::tuple<const char*, float, const char*>> shown;
    };
    const Case cases[] = {
        {PokerButtonRow::Check,
         2000,
         10000,
         {{PC::kBtRaise, 348, nullptr},
          {PC::kBtRaiseMin, 116, "RAISE 2K"},
          {PC::kBtCheck, -116, nullptr},
          {PC::kBtFold, -348, nullptr}}},
        {PokerButtonRow::Call,
         2000,
         10000,
         {{PC::kBtRaise, 348, nullptr},
          {PC::kBtRaiseMin, 116, "RAISE 2K"},
          {PC::kBtCall, -116, "CALL 1K"},
          {PC::kBtFold, -348, nullptr}}},
        // The minimum raise takes the whole stack.
        {PokerButtonRow::Call,
         2500000,
         2500000,
         {{PC::kBtRaise, 348, nullptr},
          {PC::kBtRaiseMin, 116, "ALL IN"},
          {PC::kBtCall, -116, "CALL 1K"},
          {PC::kBtFold, -348, nullptr}}},
        {PokerButtonRow::AllIn,
         2000,
         10000,
         {{PC::kBtCall, 348, "ALL IN"}, {PC::kBtFold, 116, nullptr}}},
        {PokerButtonRow::None, 2000, 10000, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.row));
        SCOPED_TRACE(c.raiseMin);
        OwnTurn(c.row, c.raiseMin, c.raiseMax);
        for (const char* b :
             {PC::kBtRaise, PC::kBtCall, PC::kBtCheck, PC::kBtFold, PC::kBtRaiseMin}) {
            bool listed = false;
            for (const auto& [path, x, label] : c.shown) {
                if (std::string(path) != b) continue;
                listed = true;
                ASSERT_TRUE(PShown(b)) << b;
                EXPECT_FLOAT_EQ(P(b)->transform()->localPosition.x, x) << b;
                if (label) {
                    EXPECT_EQ(PText(std::string(b) + ".0"), label) << b;
                }
            }
            if (!listed) {
                EXPECT_FALSE(PShown(b)) << b;
            }
        }
    }
}

// Each action button sends its choice and amount; then nothing is pre-selected, the
// buttons go and the pre-select row shows, but for a fold, which hides it.
TEST_F(PokerTable, EachActionButtonSendsItsBetAndLeavesTheRows) {
    SeatedAt(4);
    struct Case {
        const char* button;
        PokerButtonRow row;
        int choice;
        int money;
        bool rowAfter;
    };
    const Case cases[] = {
        {PC::kBtCall, PokerButtonRow::Call, POKER_CALL, 0, true},
        {PC::kBtCheck, PokerButtonRow::Check, POKER_CHECK, 0, true},
        {PC::kBtFold, PokerButtonRow::Call, POKER_FOLD, 0, false},
        {PC::kBtRaiseMin, PokerButtonRow::Check, POKER_RAISE, 2000, true},
    };
    size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        OwnTurn(c.row);
        pc().ControllCheckButtons(2);
        ClearSounds();
        PTap(c.button);
        ASSERT_TRUE(WaitSent("game.player_bet", ++sent));
        EXPECT_EQ(LastBet().GetInt("bet_choice"), c.choice);
        EXPECT_EQ(LastBet().GetInt("bet_money"), c.money);
        EXPECT_EQ(Played("Button_Click"), 1);
        ExpectNoSelection();
        EXPECT_FALSE(AnyActionShown());
        EXPECT_EQ(PreselectRowShown(), c.rowAfter);
        if (!c.rowAfter) {
            for (const char* b :
                 {PC::kBtCheckCallAny, PC::kBtCheckCall, PC::kBtCheckCheck, PC::kBtCheckFold})
                EXPECT_FALSE(PShown(b)) << b;
        }
    }
}

// The raise board: 2,000 to 10,000 opens at 6K, the slider's right end shows 10K and the
// second press sends 10000; values outside 0..1 are put back.
TEST_F(PokerTable, TheRaiseBoardOpensInTheMiddleAndTheSecondPressSends) {
    SeatedAt(4);
    OwnTurn(PokerButtonRow::Call);
    PTap(PC::kBtRaise);
    client->Frame();
    ASSERT_TRUE(PShown(PC::kRaiseBoard));
    EXPECT_TRUE(RoomSent("game.player_bet").empty()) << "the first press sends nothing";
    EXPECT_FLOAT_EQ(RaiseSlider()->value(), 0.5f);
    EXPECT_EQ(pc().mMoneyRaise, 6000);
    EXPECT_EQ(PText(PC::kRaiseLabel), "6K");
    for (auto [value, amount, label] :
         {std::tuple{-3.0f, 2000, "2K"}, {0.25f, 4000, "4K"}, {1.0f, 10000, "10K"}}) {
        RaiseSlider()->SetValue(value);
        client->Frame();
        EXPECT_EQ(pc().mMoneyRaise, amount) << value;
        EXPECT_EQ(PText(PC::kRaiseLabel), label) << value;
    }
    EXPECT_FLOAT_EQ(RaiseSlider()->value(), 1.0f);
    PTap(PC::kBtRaise);
    ASSERT_TRUE(WaitSent("game.player_bet"));
    EXPECT_EQ(LastBet().GetInt("bet_choice"), POKER_RAISE);
    EXPECT_EQ(LastBet().GetInt("bet_money"), 10000);
    EXPECT_FALSE(PShown(PC::kRaiseBoard));
    EXPECT_FALSE(AnyActionShown());
    EXPECT_TRUE(PreselectRowShown());
}

// Amounts beyond the 32-bit "bet_money" go out as its largest value, never wrapped.
TEST_F(PokerTable, ARaiseBeyondTheBetFieldIsSentAsItsLargestValue) {
    SeatedAt(4);
    OwnTurn(PokerButtonRow::Call, 3000000000, 9000000000);
    PTap(PC::kBtRaiseMin);
    ASSERT_TRUE(WaitSent("game.player_bet"));
    EXPECT_EQ(LastBet().GetInt("bet_money"), 2147483647);
    OwnTurn(PokerButtonRow::Call, 3000000000, 9000000000);
    PTap(PC::kBtRaise);
    client->Frame();
    EXPECT_EQ(pc().mMoneyRaise, 2147483647);
    PTap(PC::kBtRaise);
    ASSERT_TRUE(WaitSent("game.player_bet", 2));
    EXPECT_EQ(LastBet().GetInt("bet_money"), 2147483647);
}

// Standing up with the board open: the second press sends nothing and closes it.
TEST_F(PokerTable, TheSecondRaisePressOffTheSeatSendsNothing) {
    SeatedAt(4);
    OwnTurn(PokerButtonRow::Check);
    PTap(PC::kBtRaise);
    client->Frame();
    ASSERT_TRUE(PShown(PC::kRaiseBoard));
    ASSERT_TRUE(Deliver("player_leave", With({{"seat", 4}, {"reason", 3}})));
    pc().ShowPlayRow(PokerButtonRow::Check);
    PTap(PC::kBtRaise);
    client->Frames(5);
    EXPECT_TRUE(RoomSent("game.player_bet").empty());
    EXPECT_FALSE(PShown(PC::kRaiseBoard));
}

// A pre-select click always selects its own action: twice leaves it selected, another
// moves the one mark.
TEST_F(PokerTable, APreselectClickSelectsItsActionAlone) {
    SeatedAt(4);
    pc().ShowCheckButtonControll(1);
    ASSERT_TRUE(PreselectRowShown());
    ExpectNoSelection();
    for (int n = 0; n < 2; ++n) {
        PTap(PC::kBtCheckFold);
        EXPECT_EQ(pc().idAutoButtonSelect, 3);
        EXPECT_EQ(Mark(PC::kBtCheckFold), "bt_select");
    }
    const std::pair<const char*, int> order[] = {
        {PC::kBtCheckCheck, 2}, {PC::kBtCheckCall, 1}, {PC::kBtCheckCallAny, 0}};
    for (const auto& [button, id] : order) {
        PTap(button);
        EXPECT_EQ(pc().idAutoButtonSelect, id) << button;
        for (const char* b :
             {PC::kBtCheckCallAny, PC::kBtCheckCall, PC::kBtCheckCheck, PC::kBtCheckFold})
            EXPECT_EQ(Mark(b), b == std::string(button) ? "bt_select" : "bt_unselect") << b;
    }
    pc().ControllCheckButtons(7);
    ExpectNoSelection(7);
}

// A new hand clears the last one: backs again on every seat card, pots, the total, the
// board, the hint and the banner hidden, the seats lit without their words, no
// pre-selection and no action row, the hand's fields cleared; a landing still due from
// the last deal never shows its face.
TEST_F(PokerTable, ANewHandClearsEverythingOfTheLast) {
    SeatedAt(4);
    PC& t = pc();
    t.mCardsOnHand = {0, 1};
    t.DealCard();
    client->Advance(0.4);
    t.smallBlindID = 1;
    t.bigBlindID = 3;
    t.bigBlindBetMoney = 2000;
    t.CreateSmallAndBigBlindCoin();
    t.ShowTotalPot(40000);
    t.currentTotalBet = 40000;
    t.betRound = 2;
    t.mTableFee = 5000;
    for (int k = 0; k < 5; ++k) t.OpenCards(t.CommunityCard(k), 20 + k);
    t.CommunityCard(2)->SetEnableMask(true);
    t.SetActive(PC::kHandName, true);
    t.SetActive(PC::kWinnerBanner, true);
    t.Seat(1)->ShowPokerLabelTop("fold");
    t.Seat(1)->SetHightLight(false);
    OwnTurn(PokerButtonRow::Call);
    t.ShowCheckButtonControll(1);
    t.ControllCheckButtons(0);
    client->Advance(0.8);

    ASSERT_TRUE(Deliver("new_match", ParamObject{}));
    client->Advance(0.3);
    for (int seat = 0; seat < 7; ++seat) {
        EXPECT_FALSE(PotShown(Pot(seat))) << seat;
        for (int k = 0; k < 2; ++k) {
            EXPECT_FALSE(Hole(seat, k).IsActivite());
            EXPECT_EQ(Hole(seat, k).GetCardId(), 52);
        }
    }
    EXPECT_FALSE(PotShown(t.TotalPot()));
    for (int k = 0; k < 5; ++k) EXPECT_FALSE(t.CommunityCard(k)->IsActivite()) << k;
    EXPECT_FALSE(PShown(PC::kHandName));
    EXPECT_FALSE(PShown(PC::kWinnerBanner));
    EXPECT_FALSE(SeatPart(1, "5.4.0") && SeatPart(1, "5.4.0")->activeInHierarchy());
    EXPECT_TRUE(t.Seat(1)->isHightLightPoker);
    ExpectNoSelection();
    EXPECT_FALSE(AnyActionShown());
    EXPECT_FALSE(PShown(PC::kBtCheckCallAny));
    EXPECT_TRUE(t.mCardsOnHand.empty());
    EXPECT_EQ(t.currentTotalBet, 0);
    EXPECT_EQ(t.betRound, 0);
    EXPECT_EQ(t.smallBlindID, -1);
    EXPECT_EQ(t.bigBlindID, -1);
    EXPECT_EQ(t.mRaiseMin, 0);
    EXPECT_EQ(t.mTableFee, 5000) << "the table's fee stays";

    // A deal stopped by the reset before its cards land.
    t.mCardsOnHand = {5, 6};
    t.DealCard();
    client->Advance(0.05);
    t.ResetMatch();
    client->Advance(0.4);
    EXPECT_FALSE(Hole(4, 0).IsActivite());
    EXPECT_EQ(Face(Hole(4, 0)), "card_52");
    // The next deal shows backs on the others again.
    t.mCardsOnHand = {8, 9};
    t.DealCard();
    client->Advance(0.4);
    EXPECT_EQ(Face(Hole(1, 0)), "card_52");
    EXPECT_EQ(Face(Hole(4, 0)), "card_8");
}

}  // namespace
