// The deal and the turns at a Tiến lên miền Nam table against the loopback peer.
#include <gtest/gtest.h>

#include <cmath>

#include "core/UtilsFunction.h"
#include "platform/net/ParamArray.h"
#include "platform/ui/Sprite.h"
#include "tests/support/UiInput.h"
#include "tests/table/TableFixture.h"

using namespace table_test;
using TC = TableController;

namespace {

// The cases enter the table, deliver server messages to the client, advance the manual clock past
// the animations and compare the controller's state with the screen. A check right after a Deliver
// sees what the message set at once; a check after an Advance sees where the flights and fades
// ended.
class TableDeal : public TableFixture {
  protected:
    // time_wait is in milliseconds while the table keeps seconds: 20000 is read back as a
    // mTimeWait of 20, and the default gives a turn of 15 s.
    static ParamObject Deal(std::vector<int> cards, int turn, int timeWait = 15000) {
        ParamObject deal;
        deal.PutIntArray("cards", std::move(cards));
        deal.PutInt("time_wait", timeWait);
        deal.PutInt("fight_turn", turn);
        return deal;
    }
    // A reference to the table's own list, so its content changes as messages arrive.
    static const std::vector<int>& Hand() { return table().mCardsOnHand; }
};

// Card ids run from 0 to 51: id % 13 gives the rank (1 is a 2, 2 is a 3) and id / 13 the suit.
// This hand has four cards each of the ranks 0, 1 and 2 and the single card 3, 13 in all.
const std::vector<int> kHand{0, 13, 26, 39, 1, 14, 27, 40, 2, 15, 28, 41, 3};

// Seat 2 is dealt in with opponents at 1 and 3 and nobody at 0. The first checks run with no time
// passed since the deal, so the hand list, the buttons and the timer have to be set by the message
// itself and not by the landing cards.
TEST_F(TableDeal, TheOwnHandFliesFaceDownAndLandsFaceUpInHandOrder) {
    EnterWithTwoPlayers();
    SitAt(2);
    ASSERT_TRUE(Deliver("new_match", {}));
    client->Advance(0.5);
    ASSERT_TRUE(Deliver("deal_card", Deal(kHand, 2, 20000)));
    EXPECT_EQ(Hand(), kHand);
    EXPECT_FLOAT_EQ(table().mTimeWait, 20);
    EXPECT_FALSE(TShown(TC::kCountdown)) << "the deal ends the countdown";
    EXPECT_TRUE(TShown(TC::kPlayButton)) << "the own turn offers the play";
    EXPECT_FALSE(TShown(TC::kPassButton));
    EXPECT_TRUE(SeatPart(2, "4")->activeSelf()) << "the own turn timer";
    // Card 3 is the last of kHand. Sprite number 52, one past the highest card id, is the card
    // back.
    CardController& last = table().mCardController[3];
    EXPECT_EQ(testing_support::SpriteName(last.m_CardObject.Get()), "card_52") << "face down";
    // Long enough for all 13 flights to land; the other cases use the same time after a deal.
    client->Advance(1.6);
    for (size_t k = 0; k < kHand.size(); ++k) {
        CardController& card = table().mCardController[static_cast<size_t>(kHand[k])];
        SCOPED_TRACE(k);
        EXPECT_TRUE(card.IsActivite());
        EXPECT_EQ(testing_support::SpriteName(card.m_CardObject.Get()),
                  "card_" + std::to_string(kHand[k]));
        // With 13 cards the step is 75, so the first card lies at -375 and the last at 525.
        EXPECT_NEAR(card.m_Transf->localPosition.x, -510 + 60 + 75 * (k + 1.0f), 0.5f);
        EXPECT_NEAR(card.m_Transf->localPosition.y, -265, 0.5f);
        EXPECT_NEAR(card.m_Transf->localScale.x, 1.8f, 0.01f);
    }
    // The opponents' piles show 13 once their cards land; the own pile stays hidden.
    for (int seat : {1, 3}) {
        EXPECT_TRUE(table().mCardFakeController[static_cast<size_t>(seat)].IsVisible()) << seat;
        EXPECT_EQ(testing_support::LabelText(
                      table().mCardFakeController[static_cast<size_t>(seat)].m_PileObject.Get()),
                  "13");
    }
    EXPECT_FALSE(table().mCardFakeController[2].IsVisible());
    EXPECT_FALSE(table().mCardFakeController[0].IsVisible()) << "an empty seat gets no cards";
    for (const auto& view : table().mCardEffect) EXPECT_FALSE(view.IsActivite());
}

// The same client is first an onlooker and then a player, since it takes seat 2 only halfway
// through. The first deal must still give the opponents their piles while it gives this client
// neither a hand nor a play button.
TEST_F(TableDeal, CardsThatAreNoCardOrComeTwiceAreDroppedAndAnOnlookerGetsNoHand) {
    EnterWithTwoPlayers();
    ASSERT_TRUE(Deliver("deal_card", Deal({5, 6}, 1)));
    EXPECT_TRUE(Hand().empty()) << "an onlooker has no hand";
    client->Advance(1.6);
    EXPECT_TRUE(table().mCardFakeController[1].IsVisible());
    EXPECT_FALSE(TShown(TC::kPlayButton));

    SitAt(2);
    // 52, -1 and 2147483647 lie outside 0 to 51 and the second 7 is a repeat. That leaves 14
    // cards, and since a hand holds 13, the last one, 23, is dropped too.
    ASSERT_TRUE(Deliver(
        "deal_card",
        Deal({52, -1, 7, 7, 2147483647, 8, 9, 10, 11, 12, 16, 17, 18, 19, 20, 21, 22, 23}, 3)));
    EXPECT_EQ(Hand(), (std::vector<int>{7, 8, 9, 10, 11, 12, 16, 17, 18, 19, 20, 21, 22}));
}

TEST_F(TableDeal, ADealsLandingsNeverActOnTheNextDeal) {
    EnterWithTwoPlayers();
    SitAt(2);
    ASSERT_TRUE(Deliver("deal_card", Deal(kHand, 1)));
    client->Advance(0.15);
    // A second deal before the first has landed: its cards stay face down until their own
    // flights end, whatever the first deal's flights do.
    std::vector<int> second{4, 5, 6, 7, 8, 9, 10, 11, 12, 16, 17, 18, 19};
    ASSERT_TRUE(Deliver("deal_card", Deal(second, 1)));
    client->Advance(0.05);
    // Only 0.05 s have passed since the second deal, too little for card 4 to land. It leads the
    // second hand and is not in the first, so a face here would mean that an old landing had
    // turned it.
    EXPECT_EQ(testing_support::SpriteName(table().mCardController[4].m_CardObject.Get()),
              "card_52");
    client->Advance(1.6);
    EXPECT_EQ(testing_support::SpriteName(table().mCardController[4].m_CardObject.Get()), "card_4");
}

// Walks the turn through its cases: another seat's turn, an own turn that can be passed with and
// without a beating play, a free lead, and a turn for a seat that does not exist. The hand and the
// cards to beat are written straight into the table, so no plays have to be exchanged first.
TEST_F(TableDeal, TheOwnTurnOffersPassAndTheNoMoveHintWhereThePlayCanBePassed) {
    EnterWithTwoPlayers();
    SitAt(2);
    ASSERT_TRUE(Deliver("deal_card", Deal(kHand, 1)));
    EXPECT_FALSE(TShown(TC::kPlayButton));
    EXPECT_TRUE(SeatPart(1, "4")->activeSelf());
    // A single 2 on the table: this hand's four 2s beat it, so no hint.
    table().mCardsFight = {1 + 13 * 3};
    // The same message is delivered twice; only the hand and the cards on the table differ, so the
    // hint must come from comparing those two.
    ParamObject turn = With({{"fight_turn", 2}, {"can_skip", 1}});
    ASSERT_TRUE(Deliver("fight_turn", turn));
    EXPECT_TRUE(TShown(TC::kPlayButton) && TShown(TC::kPassButton));
    EXPECT_FALSE(TShown(TC::kNoMoveHint));
    // A hand of threes against a 2: nothing beats it, the hint shows.
    table().mCardsOnHand = {2, 15};
    table().mCardsFight = {1};
    ASSERT_TRUE(Deliver("fight_turn", turn));
    EXPECT_TRUE(TShown(TC::kNoMoveHint));
    EXPECT_FALSE(SeatPart(1, "4")->activeSelf());
    EXPECT_TRUE(SeatPart(2, "4")->activeSelf());
    ASSERT_TRUE(Deliver("fight_turn", With({{"fight_turn", 2}, {"can_skip", 0}})));
    EXPECT_TRUE(TShown(TC::kPlayButton));
    EXPECT_FALSE(TShown(TC::kPassButton)) << "a free lead cannot be passed";
    // No seat has the number 9. The turn still leaves seat 2, so the timers of all three seats are
    // off.
    ASSERT_TRUE(Deliver("fight_turn", With({{"fight_turn", 9}, {"can_skip", 1}})));
    for (int seat : {1, 2, 3}) EXPECT_FALSE(SeatPart(seat, "4")->activeSelf()) << seat;
}

// Follows one card, id 2, from the tap through a refused and an accepted play until the round
// clears it. Each step builds on the state left by the one before, so the order of the messages
// matters.
TEST_F(TableDeal, APlayIsSentAcceptedOrRefusedAndPassesAndRoundsClearTheTable) {
    EnterWithTwoPlayers();
    SitAt(2);
    ASSERT_TRUE(Deliver("deal_card", Deal(kHand, 2)));
    client->Advance(1.6);
    // A tap raises a card (and what completes it); a second tap lowers it.
    CardController& three = table().mCardController[2];
    // Selecting lifts the card by 40, from -265 to -225.
    ASSERT_TRUE(testing_support::Click(three.m_CardObject.Get()));
    EXPECT_EQ(table().mCardsSelected, std::vector<int>{2});
    EXPECT_NEAR(three.m_Transf->localPosition.y, -225, 0.5f);
    ASSERT_TRUE(testing_support::Click(three.m_CardObject.Get()));
    EXPECT_TRUE(table().mCardsSelected.empty());
    EXPECT_NEAR(three.m_Transf->localPosition.y, -265, 0.5f);
    ASSERT_TRUE(testing_support::Click(three.m_CardObject.Get()));

    TTap(TC::kPlayButton);
    ASSERT_TRUE(WaitSent("game.fight"));
    // RoomSent keeps only requests that carry a room, so this also checks that the play was
    // addressed to the table.
    const ParamObject fight = RoomSent("game.fight")[0].Params();
    EXPECT_EQ(fight.GetInt("seat"), 2);
    EXPECT_EQ(fight.GetIntArray("cards"), std::vector<int>{2});
    // The button still takes the press, but no second request may leave while the first is
    // unanswered. A few frames give a wrong one time to go out.
    TTap(TC::kPlayButton);
    client->Frames(3);
    EXPECT_EQ(Sent("game.fight").size(), 1u) << "one press, one play, until an answer";

    // An earlier toast must not be taken for the one that the refusal shows.
    ClearToast();
    ASSERT_TRUE(Deliver("fight", With({{"can_fight", 0}})));
    ExpectToast("Đánh bài không hợp lệ!", 3);
    EXPECT_EQ(Hand().size(), 13u) << "a refusal keeps the hand";
    // The refusal counts as the answer, so the buttons work again and the player can try other
    // cards.
    EXPECT_TRUE(table().mCanClickButton);

    // The own play comes back as a message naming seat 2; only this takes the card out of the
    // hand, not the press on the button.
    ParamObject played = With({{"can_fight", 1}, {"player_fight", 2}});
    played.PutIntArray("cards", {2});
    ASSERT_TRUE(Deliver("fight", played));
    client->Advance(0.3);
    EXPECT_EQ(Hand().size(), 12u);
    EXPECT_EQ(table().mCardsFight, std::vector<int>{2});
    EXPECT_FALSE(TShown(TC::kPlayButton));
    EXPECT_TRUE(table().mCardsSelected.empty());
    // A played card shrinks from the hand's scale of 1.8 to 1.3.
    EXPECT_NEAR(three.m_Transf->localScale.x, 1.3f, 0.01f);
    EXPECT_LT(std::abs(three.m_Transf->localPosition.y), 1) << "the first row";
    EXPECT_NEAR(table().mCardController[static_cast<size_t>(Hand()[0])].m_Transf->localPosition.x,
                -510 + 60 + 80, 0.5f)
        << "the hand closes up with the step of 12 cards";

    // Another seat's play names a card of the own hand and one twice: neither moves it.
    ParamObject theirs = With({{"can_fight", 1}, {"player_fight", 1}});
    // 13 is in the own hand, the second 5 is a repeat and 99 is no card, so only one 5 is played.
    // The pile of seat 1 drops by that one card, from 13 to 12, and not by the four that were
    // named.
    theirs.PutIntArray("cards", {13, 5, 5, 99});
    ASSERT_TRUE(Deliver("fight", theirs));
    client->Advance(0.3);
    EXPECT_EQ(table().mCardsFight, std::vector<int>{5});
    EXPECT_EQ(Hand().size(), 12u);
    EXPECT_NEAR(table().mCardController[13].m_Transf->localPosition.y, -265, 0.5f);
    EXPECT_EQ(testing_support::LabelText(table().mCardFakeController[1].m_PileObject.Get()), "12");
    EXPECT_NEAR(
        table().mCardController[2].m_CardObject->GetComponent<platform::ui::Sprite>()->color.r,
        0.4f, 1e-4)
        << "the earlier play dims";

    ASSERT_TRUE(Deliver("skip", With({{"can_skip", 1}, {"id", 3}})));
    client->Advance(0.2);
    EXPECT_EQ(SeatText(3, "5.0.0"), "Bỏ Lượt");
    // A new round takes both plays off the table, the older card 2 as well as the latest card 5.
    ASSERT_TRUE(Deliver("new_round", {}));
    EXPECT_TRUE(table().mCardsFight.empty()) << "a free lead";
    EXPECT_FALSE(table().mCardController[5].IsActivite());
    EXPECT_FALSE(table().mCardController[2].IsActivite());
    EXPECT_TRUE(table().mCardController[13].IsActivite()) << "hand cards stay";
}

// A player leaving mid-match takes their seat and pile, even while their turn timer runs;
// the own seat's leave stops the hand and the buttons but keeps the view.
TEST_F(TableDeal, APlayerLeavingMidMatchTakesTheirSeatPileAndTurnAndTheOwnLeaveStopsTheHand) {
    EnterWithTwoPlayers();
    SitAt(2);
    ASSERT_TRUE(Deliver("deal_card", Deal(kHand, 1)));
    client->Advance(1.6);
    ASSERT_TRUE(SeatPart(1, "4")->activeSelf());
    // The turn is on seat 1 at this moment, so its timer is running when the player goes.
    ASSERT_TRUE(Deliver("player_leave", With({{"seat", 1}, {"reason", 0}})));
    EXPECT_EQ(table().Seat(1), nullptr);
    // Only the player's widget goes; the anchor for the seat stays active.
    EXPECT_TRUE(table().Anchor(1)->activeSelf());
    EXPECT_FALSE(table().mCardFakeController[1].IsVisible());
    EXPECT_TRUE(TableScreen()) << "another seat's leave keeps the table";
    // The deal gave a wait of 15 s, so 16 s takes the clock past the end of that turn.
    client->Advance(16);  // the left seat's turn timer runs out on nothing
    // Card 13 is in the own hand, so a play wrongly accepted for the empty seat would show as a
    // missing card.
    ParamObject ghost = With({{"can_fight", 1}, {"player_fight", 1}});
    ghost.PutIntArray("cards", {13});
    ASSERT_TRUE(Deliver("fight", ghost));
    client->Advance(0.3);
    EXPECT_EQ(Hand(), kHand) << "a play of the empty seat takes nothing from the hand";

    // Gives the own seat the turn first, so that there are buttons for the leave to hide.
    ASSERT_TRUE(Deliver("fight_turn", With({{"fight_turn", 2}, {"can_skip", 1}})));
    ASSERT_TRUE(TShown(TC::kPlayButton));
    ASSERT_TRUE(Deliver("player_leave", With({{"seat", 2}, {"reason", 3}})));
    EXPECT_EQ(table().mMySeat, -1);
    EXPECT_TRUE(TableScreen()) << "reason 3 keeps the player at the table";
    for (const char* button : {TC::kPlayButton, TC::kPassButton, TC::kNoMoveHint})
        EXPECT_FALSE(TShown(button)) << button;
    CardController& card = table().mCardController[static_cast<size_t>(kHand[0])];
    const float y = card.m_Transf->localPosition.y;
    // The result of the click is ignored on purpose: whether or not the press reaches the card, it
    // must neither be selected nor move from the height noted above.
    testing_support::Click(card.m_CardObject.Get());
    EXPECT_TRUE(table().mCardsSelected.empty()) << "the hand no longer takes taps";
    EXPECT_FLOAT_EQ(card.m_Transf->localPosition.y, y);
}

TEST_F(TableDeal, AMatchEndsWithPlacesMoneyTheCardsLeftAndTheResultBoard) {
    EnterWithTwoPlayers();
    SitAt(2);
    ASSERT_TRUE(Deliver("deal_card", Deal(kHand, 2)));
    client->Advance(1.6);
    // Seat 1 has played its last card before the match ends; its place must show at once and not
    // wait for the result message.
    ASSERT_TRUE(Deliver("fight_all_card", With({{"seat", 1}, {"rank", 1}})));
    client->Advance(1.1);
    EXPECT_EQ(SeatText(1, "5.2.0"), "Nhất");

    ParamArray results;
    // Builds one result row. The same change goes into both money fields, and the balance follows
    // from it: a change of -15000 gives a total of 985000.
    const auto entry = [&](int seat, int rank, int64_t change, std::vector<int> left) {
        ParamObject e = With({{"seat", seat}, {"rank", rank}, {"number_card_remain", 0}});
        e.PutLong("total_money", 1000000 + change);
        e.PutLong("money_change_in_table", change);
        e.PutLong("money_change", change);
        e.PutIntArray("card_remains", std::move(left));
        return e;
    };
    results.AddParamObject(entry(1, 1, 20000, {}));
    // A rank of -1 is the last place and reads "Bét". The two ids in list_two_card become "thối 2
    // Heo" and remain_three_cub adds "thối 3 Bích".
    ParamObject last = entry(3, -1, -15000, {4, 5, 9});
    last.PutIntArray("list_two_card", {14, 27});
    last.PutBool("remain_three_cub", true);
    results.AddParamObject(std::move(last));
    // There is no seat 7, so this entry gets no row, but it still counts in the numbering: the own
    // entry after it is the fourth of the list and shows "4" although it is the third row.
    results.AddParamObject(entry(7, 2, 0, {}));
    results.AddParamObject(entry(2, 2, -5000, {}));
    ParamObject finish;
    finish.PutParamArray("game_result", std::move(results));
    // Drops the sounds of the deal, so the count below covers the end of the match alone.
    ClearSounds();
    ASSERT_TRUE(Deliver("finish_match", finish));
    EXPECT_EQ(Played("lose"), 1) << "the own second place";
    GameObject* grid = T(TC::kResultGrid);
    ASSERT_EQ(grid->transform()->childCount(), 3) << "no row for a seat that is none";
    GameObject* second = grid->transform()->GetChild(1)->gameObject();
    EXPECT_EQ(testing_support::LabelText(testing_support::At(second, "4")),
              "Bét, thối 2 Heo, thối 3 Bích.");
    EXPECT_EQ(testing_support::LabelText(testing_support::At(second, "3")), "-15K");
    EXPECT_EQ(testing_support::LabelText(
                  testing_support::At(grid->transform()->GetChild(2)->gameObject(), "1")),
              "4")
        << "rows are numbered by their place in the list";
    // The cards that seat 3 still held are laid open, and its face-down pile goes.
    for (int id : {4, 5, 9})
        EXPECT_TRUE(table().mCardController[static_cast<size_t>(id)].IsActivite());
    EXPECT_FALSE(table().mCardFakeController[3].IsVisible());

    // The board opens 3.5 s later; a new match clears the cards and the places.
    client->Advance(3.8);
    EXPECT_NEAR(UtilsFunction::Instance().GetAlphaByTranfrom(T(TC::kResultBoard)->transform()), 1,
                0.01f);
    ASSERT_TRUE(Deliver("new_match", {}));
    EXPECT_TRUE(Hand().empty());
    for (int id : {4, 5, 9})
        EXPECT_FALSE(table().mCardController[static_cast<size_t>(id)].IsActivite());
    // Time for the place label to fade out; its alpha is checked, not whether it is active.
    client->Advance(0.3);
    EXPECT_NEAR(UtilsFunction::Instance().GetAlphaByTranfrom(SeatPart(1, "5.2.0")->transform()), 0,
                0.01f);
}

// Delivers an instant win twice, with a new match in between. The first names a known hand with
// its effect, and its delayed steps must not reach the new match; the second has a type without a
// name or an effect.
TEST_F(TableDeal, AnInstantWinNamesTheHandShowsItsCardsAndEffectAndNeverReachesTheNextMatch) {
    EnterWithTwoPlayers();
    SitAt(2);
    ASSERT_TRUE(Deliver("deal_card", Deal(kHand, 2)));
    client->Advance(1.6);
    // The winner's entry carries a 2 as a penalty, which its row must leave out. The own entry has
    // a money_change of 0 but -30000 in the table, so the "-30K" on the board shows which of the
    // two it uses.
    const auto special = [&](int type) {
        ParamArray results;
        ParamObject winner = With({{"seat", 1}});
        winner.PutLong("money_change", 90000);
        winner.PutLong("money_change_in_table", 90000);
        winner.PutIntArray("list_two_card", {1});
        winner.PutIntArray("card_remains", {});
        results.AddParamObject(std::move(winner));
        ParamObject own = With({{"seat", 2}});
        own.PutLong("money_change", 0);
        own.PutLong("money_change_in_table", -30000);
        own.PutIntArray("list_two_card", {14, 27});
        // The note is appended as it stands, so its leading space separates it from the penalties.
        own.PutUtfString("note", " Hết bài");
        results.AddParamObject(std::move(own));
        ParamObject finish = With({{"finish_type", type}});
        finish.PutParamArray("game_result", std::move(results));
        // 99 is no card and the second 1 is a repeat, which leaves the four 2s.
        finish.PutIntArray("set_special", {1, 14, 27, 40, 99, 1});
        return finish;
    };
    const char* kTuQuy = "5.2";  // the effect layer's "tuquy"
    ClearSounds();
    ASSERT_TRUE(Deliver("finish_special", special(6)));
    EXPECT_EQ(Played("Mom"), 1) << "the own seat lost";
    GameObject* grid = T(TC::kResultGrid);
    ASSERT_EQ(grid->transform()->childCount(), 2);
    const auto rowText = [&](int row, const char* part) {
        return testing_support::LabelText(
            testing_support::At(grid->transform()->GetChild(row)->gameObject(), part));
    };
    EXPECT_EQ(rowText(0, "4"), "Thắng lớn Tứ Quý 2.") << "no penalties for the winner";
    EXPECT_EQ(rowText(1, "4"), "Thua Trắng, thối 2 Heo. Hết bài");
    EXPECT_EQ(rowText(1, "3"), "-30K");
    for (int id : {1, 14, 27, 40}) {
        // The winning hand has card views of its own. These four ids are also in kHand, so the
        // cards in the own hand could not be used to show them.
        const CardController& card = table().mSpecialCardController[static_cast<size_t>(id)];
        EXPECT_TRUE(card.IsActivite()) << id;
    }
    EXPECT_NEAR(table().mSpecialCardController[1].m_Transf->localPosition.x, -150, 0.5f);
    EXPECT_TRUE(TShown(kTuQuy));
    EXPECT_FALSE(TShown("5.5"));

    // The next match clears the hand and its effect; the board's pending steps stop.
    ASSERT_TRUE(Deliver("new_match", {}));
    // The new deal follows with no time passed, so the delayed opening of the board is still
    // pending when it arrives.
    ASSERT_TRUE(Deliver("deal_card", Deal(kHand, 2)));
    EXPECT_FALSE(table().mSpecialCardController[40].IsActivite());
    EXPECT_FALSE(TShown(kTuQuy));
    // The board opens 3.5 s after a result, so after 4 s an opening that was not stopped would be
    // visible.
    client->Advance(4);
    EXPECT_NEAR(UtilsFunction::Instance().GetAlphaByTranfrom(T(TC::kResultBoard)->transform()), 0,
                0.01f)
        << "the last result never opens on the next deal";

    // Type 9 stands for no named hand here: the title stays plain and none of the six effects,
    // children 0 to 5 of the layer, may show.
    ASSERT_TRUE(Deliver("finish_special", special(9)));
    EXPECT_EQ(rowText(0, "4"), "Thắng lớn.");
    for (int effect = 0; effect < 6; ++effect)
        EXPECT_FALSE(TShown("5." + std::to_string(effect))) << effect;
}

// The client enters while a match is running and takes no seat. Everything it shows has to come
// from the single table information message, since it saw neither the deal nor the plays.
TEST_F(TableDeal, EnteringMidMatchShowsTheLastPlayTheTurnAndThePiles) {
    EnterTable();
    // With playing set, TableInfo puts in an empty match_info; the filled one below takes its
    // place.
    ParamObject info = TableInfo({{1, "Bình", "binh02"}, {3, "Châu", "chau03"}}, 1, true);
    ParamArray states;
    // Seat 1 still plays with 7 cards and has no place yet, which is rank 0. Seat 3 is out of
    // cards with rank 1, so it gets the label "Nhất" and no pile. Seat 12 does not exist and must
    // be skipped.
    states.AddParamObject(With({{"seat", 1}, {"number_remains_cards", 7}, {"rank", 0}}));
    states.AddParamObject(With({{"seat", 3}, {"number_remains_cards", 0}, {"rank", 1}}));
    states.AddParamObject(With({{"seat", 12}, {"number_remains_cards", 3}, {"rank", 0}}));
    // The cards on the table were played by seat 3, while the turn is already on seat 1.
    ParamObject match = With({{"fight_turn", 1}, {"last_fight_turn", 3}});
    match.PutParamArray("list_player_state", std::move(states));
    match.PutIntArray("card_on_table", {30, 31});
    info.PutParamObject("match_info", std::move(match));
    ASSERT_TRUE(Deliver("get_table_info", info));
    client->Advance(1.1);
    EXPECT_EQ(table().mCardsFight, (std::vector<int>{30, 31}));
    EXPECT_TRUE(table().mCardController[30].IsActivite());
    EXPECT_TRUE(SeatPart(1, "4")->activeSelf()) << "the turn runs on seat 1";
    EXPECT_TRUE(table().mCardFakeController[1].IsVisible());
    EXPECT_EQ(testing_support::LabelText(table().mCardFakeController[1].m_PileObject.Get()), "7");
    EXPECT_FALSE(table().mCardFakeController[3].IsVisible());
    EXPECT_EQ(SeatText(3, "5.2.0"), "Nhất");
}

}  // namespace
