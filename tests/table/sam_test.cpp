// The Sâm table against the loopback peer: the deal of ten, the Báo Sâm window, plays with
// the one-card notice, the three match ends and the hints of Sâm's hand rules.
#include <gtest/gtest.h>

#include "core/FormatMoney.h"
#include "core/UtilsFunction.h"
#include "platform/net/ParamArray.h"
#include "platform/ui/Sprite.h"
#include "tests/table/TableFixture.h"

using namespace table_test;
using TC = TableController;
using SC = SamController;

namespace {

// Ids: rank = id % 13 (0 ace, 1 two, 2..9 the cards 3..10, 10 J, 11 Q, 12 K).
const std::vector<int> kHand{2, 16, 30, 44, 5, 19, 7, 21, 9, 23};

// Fixture for a client at the Sâm table with a scripted peer. Tests feed server answers in with
// Deliver, let time run with client->Advance, then read the controller's state and the scene
// objects. Which seats are filled depends on the opening helper, so a test calls Seated() or
// enters as an onlooker before it delivers a deal.
class SamTable : public TableFixture {
  protected:
    static SamController& Sam() { return SamController::Instance(); }
    // Both times travel in milliseconds, while the controllers hold seconds: the defaults 20000
    // and 12500 come back as 20 and 12.5 in the deal test.
    static ParamObject Deal(std::vector<int> cards, int fightMs = 20000, int samMs = 12500) {
        ParamObject deal;
        deal.PutIntArray("cards", std::move(cards));
        deal.PutInt("time_wait_fight", fightMs);
        deal.PutInt("time_wait_sam", samMs);
        return deal;
    }
    // An object that is not found gives -1, which lies outside the alpha range, so a check for
    // "faded to 0" fails instead of passing on a wrong path.
    static float AlphaOf(GameObject* o) {
        return o ? UtilsFunction::Instance().GetAlphaByTranfrom(o->transform()) : -1;
    }
    static float SeatAlpha(int seat, const std::string& path) {
        return AlphaOf(SeatPart(seat, path));
    }
    // The -1 again keeps an absent ring or sprite apart from a ring that has emptied to 0.
    static float RingFill() {
        GameObject* fill = T(SC::kSamRingFill);
        auto* sprite = fill ? fill->GetComponent<platform::ui::Sprite>() : nullptr;
        return sprite ? sprite->fillAmount() : -1;
    }
    // This is not the negation of ButtonsHidden: with one button up and the other down both return
    // false, so either check catches a half-switched pair.
    static bool ButtonsShown() { return TShown(SC::kBaoSamButton) && TShown(SC::kHuySamButton); }
    static bool ButtonsHidden() { return !TShown(SC::kBaoSamButton) && !TShown(SC::kHuySamButton); }
    // Leaves the client on seat 2 with opponents on seats 1 and 3, and seat 0 empty. The seat
    // numbers in the tests below rest on this layout.
    void Seated() {
        EnterWithTwoPlayers("SAM");
        SitAt(2);
    }
    // An accepted "fight" answer: can_fight is 1, and player_fight names the seat that played. A
    // refusal is built by hand with can_fight 0 and nothing else.
    static ParamObject Play(int seat, std::vector<int> cards) {
        ParamObject p = With({{"can_fight", 1}, {"player_fight", seat}});
        p.PutIntArray("cards", std::move(cards));
        return p;
    }
    // The bounds check runs before GetChild, and a row that does not exist yields a marker text
    // that matches no expected value, so a short grid shows up as a readable mismatch.
    std::string RowText(int row, const char* part) {
        GameObject* grid = T(TC::kResultGrid);
        if (!grid || row >= grid->transform()->childCount()) return "<no row>";
        return testing_support::LabelText(
            testing_support::At(grid->transform()->GetChild(row)->gameObject(), part));
    }
};

TEST_F(SamTable, TheDealGivesTenCardsAndOpensTheWindowWithItsRingAndButtons) {
    Seated();
    ASSERT_TRUE(Deliver("deal_card", Deal(kHand)));
    EXPECT_EQ(table().mCardsOnHand, kHand);
    EXPECT_FLOAT_EQ(Sam().mTimeWait, 20) << "the turn time of every later turn";
    EXPECT_FLOAT_EQ(Sam().mSamRing.mTimeWait, 12.5f);
    EXPECT_TRUE(ButtonsShown());
    EXPECT_FALSE(TShown(TC::kPlayButton)) << "no turn comes with the deal";
    // Part "4" of a seat marks whose turn it is. It stays off on all three seats until finish_sam
    // names the first player.
    for (int seat : {1, 2, 3}) EXPECT_FALSE(SeatPart(seat, "4")->activeSelf()) << seat;
    // Deal views lie in blocks of 13 per seat. Ten cards use offsets 0 to 9 of a block, so index
    // 22 is in use and index 23 is not.
    EXPECT_TRUE(table().mCardEffect[13 + 9].IsActivite()) << "ten deal views a seat";
    EXPECT_FALSE(table().mCardEffect[13 + 10].IsActivite());
    client->Advance(1.3);
    for (size_t k = 0; k < kHand.size(); ++k) {
        const CardController& card = table().mCardController[static_cast<size_t>(kHand[k])];
        SCOPED_TRACE(k);
        EXPECT_EQ(testing_support::SpriteName(card.m_CardObject.Get()),
                  "card_" + std::to_string(kHand[k]));
        // Ten cards stand 90 apart: the first lands at -510 + 60 + 90 = -360 and the tenth at -450
        // + 900 = 450. They keep the order of the deal.
        EXPECT_NEAR(card.m_Transf->localPosition.x, -510 + 60 + 90 * (k + 1.0f), 0.5f);
    }
    // Face-down piles belong to the opponents only. The own seat 2 shows real cards instead, and
    // seat 0 has nobody to deal to.
    for (int seat : {1, 3}) {
        EXPECT_TRUE(table().mCardFakeController[static_cast<size_t>(seat)].IsVisible());
        EXPECT_EQ(testing_support::LabelText(
                      table().mCardFakeController[static_cast<size_t>(seat)].m_PileObject.Get()),
                  "10");
    }
    EXPECT_FALSE(table().mCardFakeController[2].IsVisible());
    EXPECT_FALSE(table().mCardFakeController[0].IsVisible());
    // The ring empties evenly over the window.
    const float left = Sam().mSamRing.mCountdownTime;
    EXPECT_TRUE(TShown(SC::kSamRing));
    // The fill is the time left over the window's length. The time left is read from the running
    // ring, so the check does not depend on when during the deal the countdown began; with 10 s
    // left the fill would be 0.8.
    EXPECT_NEAR(RingFill(), left / 12.5f, 0.01f);
    client->Advance(5);
    EXPECT_NEAR(Sam().mSamRing.mCountdownTime, left - 5, 0.05f);
    EXPECT_NEAR(RingFill(), (left - 5) / 12.5f, 0.01f);

    // Báo Sâm: sent with nothing but the choice, the buttons gone at once.
    TTap(SC::kBaoSamButton);
    // The request has to reach the peer before RoomSent(...).at(0) is read, because at() throws on
    // an empty list.
    ASSERT_TRUE(WaitSent("game.sam"));
    const ParamObject sent = RoomSent("game.sam").at(0).Params();
    EXPECT_EQ(sent.GetInt("notify"), 1);
    EXPECT_FALSE(sent.ContainsKey("seat"));
    EXPECT_TRUE(ButtonsHidden());
    EXPECT_TRUE(TShown(SC::kSamRing)) << "the window runs on";

    // Clears the counts so that the totals below come from these four answers alone.
    ClearSounds();
    ASSERT_TRUE(Deliver("sam", With({{"seat", 2}, {"notify", 1}})));
    ASSERT_TRUE(Deliver("sam", With({{"seat", 1}, {"notify", 0}})));
    // Seat 0 is empty and 99 is no seat at all. Were either one taken, "half_time" or "fold" would
    // count 2 instead of 1.
    ASSERT_TRUE(Deliver("sam", With({{"seat", 0}, {"notify", 1}})));
    ASSERT_TRUE(Deliver("sam", With({{"seat", 99}, {"notify", 0}})));
    client->Advance(1.1);
    EXPECT_EQ(SeatText(2, "5.3.0"), "Báo Sâm");
    EXPECT_NEAR(SeatAlpha(2, "5.3.0"), 1, 0.01f);
    EXPECT_EQ(SeatText(1, "5.3.1"), "Bỏ Sâm");
    EXPECT_NEAR(SeatAlpha(1, "5.3.1"), 1, 0.01f);
    EXPECT_EQ(Played("half_time"), 1) << "a seat without a widget hears nothing";
    EXPECT_EQ(Played("fold"), 1);
    EXPECT_TRUE(ButtonsHidden());

    // The window's end gives the first turn; every notice fades 2 s later.
    Sam().mCanClickButton = false;
    ASSERT_TRUE(Deliver("finish_sam", With({{"fight_turn", 2}, {"player_sam_id", 2}})));
    EXPECT_TRUE(TShown(TC::kPlayButton));
    // The first player leads and has nothing to pass on. The pass button comes with a later turn
    // whose can_skip is 1.
    EXPECT_FALSE(TShown(TC::kPassButton));
    // The flag was set to false by hand just before the answer, so finding it true shows that
    // finish_sam itself turns the buttons back on.
    EXPECT_TRUE(Sam().mCanClickButton);
    EXPECT_TRUE(SeatPart(2, "4")->activeSelf());
    EXPECT_FLOAT_EQ(Sam().mSamRing.mCountdownTime, 0);
    EXPECT_FALSE(TShown(SC::kSamRing));
    // The two steps straddle the 2 s delay: at 1.5 s the notice still stands in full, at 2.5 s it
    // has gone.
    client->Advance(1.5);
    EXPECT_NEAR(SeatAlpha(2, "5.3.0"), 1, 0.01f) << "the declarer's notice shows again";
    client->Advance(1);
    EXPECT_NEAR(SeatAlpha(2, "5.3.0"), 0, 0.01f);
    EXPECT_NEAR(SeatAlpha(1, "5.3.1"), 0, 0.01f);
}

TEST_F(SamTable, AWindowDeclinedRunOutOrOfNoLengthLeavesTheServerToEndIt) {
    Seated();
    // A window of 2000 ms, short enough to be outlived by the steps further down; the turn time of
    // 15 s plays no part here.
    ASSERT_TRUE(Deliver("deal_card", Deal(kHand, 15000, 2000)));
    TTap(SC::kHuySamButton);
    ASSERT_TRUE(WaitSent("game.sam"));
    EXPECT_EQ(RoomSent("game.sam").at(0).Params().GetInt("notify"), 0);
    EXPECT_TRUE(ButtonsHidden());

    // Run out on the client: the ring goes, the buttons stay and nothing is sent.
    ASSERT_TRUE(Deliver("new_match", {}));
    ASSERT_TRUE(Deliver("deal_card", Deal(kHand, 15000, 2000)));
    client->Advance(0.5);
    EXPECT_TRUE(TShown(SC::kSamRing));
    // Together with the 0.5 s before, 2.5 s have passed, which is beyond the 2 s window.
    client->Advance(2);
    EXPECT_FALSE(TShown(SC::kSamRing));
    EXPECT_TRUE(ButtonsShown());
    // The one request is the earlier refusal. A second would mean that the client had answered for
    // the player when time ran out.
    EXPECT_EQ(Sent("game.sam").size(), 1u);

    // A window of no length draws no ring; the buttons wait for the server.
    ASSERT_TRUE(Deliver("new_match", {}));
    // With a length of 0 the ring's fill, time left over length, has no value, so this case must
    // be settled before anything is drawn.
    ASSERT_TRUE(Deliver("deal_card", Deal(kHand, 15000, 0)));
    client->Advance(0.5);
    EXPECT_FALSE(TShown(SC::kSamRing));
    EXPECT_TRUE(ButtonsShown());
    // Nobody declared and another seat leads: no play button, every notice fades.
    ASSERT_TRUE(Deliver("finish_sam", With({{"fight_turn", 1}, {"player_sam_id", -1}})));
    EXPECT_TRUE(ButtonsHidden());
    EXPECT_FALSE(TShown(TC::kPlayButton));
    EXPECT_TRUE(SeatPart(1, "4")->activeSelf());
    client->Advance(2.2);
    // Covers the seats that never showed a notice as well, since the fade must not bring one up.
    for (int seat : {1, 2, 3})
        for (const char* notice : {"5.3.0", "5.3.1"})
            EXPECT_NEAR(SeatAlpha(seat, notice), 0, 0.01f) << seat << notice;
}

TEST_F(SamTable, AnOnlookerSeesEveryDealAndTheRingButNeverTheButtons) {
    EnterTable("SAM");
    ASSERT_TRUE(Deliver("get_table_info", TableInfo({{0, "An", "an00"},
                                                     {1, "Bình", "binh02"},
                                                     {2, "Dũng", "dung02"},
                                                     {3, "Châu", "chau03"}},
                                                    1)));
    // Card ids that reach an onlooker are not taken as a hand. Three are sent, the hand stays
    // empty, and the piles still read 10, so their count does not come from this list.
    ASSERT_TRUE(Deliver("deal_card", Deal({1, 2, 3})));
    EXPECT_TRUE(table().mCardsOnHand.empty());
    EXPECT_TRUE(ButtonsHidden());
    client->Advance(1.3);
    EXPECT_TRUE(TShown(SC::kSamRing));
    // Unlike the seated case, all four seats get a pile, because none of them is the client's own.
    for (size_t seat = 0; seat < 4; ++seat) {
        EXPECT_TRUE(table().mCardFakeController[seat].IsVisible()) << seat;
        EXPECT_EQ(testing_support::LabelText(table().mCardFakeController[seat].m_PileObject.Get()),
                  "10");
    }
    // One who sits down while the window runs was dealt nothing to declare on.
    ASSERT_TRUE(Deliver("player_leave", With({{"seat", 0}, {"reason", 0}})));
    SitAt(0);
    // Gives the per-frame updates a chance to run with the client now seated, which is when
    // buttons tied only to the open window would appear.
    client->Frames(2);
    EXPECT_TRUE(ButtonsHidden());
}

TEST_F(SamTable, PlaysPassesAndTheOneCardNoticeAndWhatTheTableDoesNotTake) {
    Seated();
    ASSERT_TRUE(Deliver("deal_card", Deal(kHand)));
    client->Advance(1.3);
    ASSERT_TRUE(Deliver("finish_sam", With({{"fight_turn", 2}, {"player_sam_id", -1}})));
    ASSERT_TRUE(testing_support::Click(table().mCardController[9].m_CardObject.Get()));
    TTap(TC::kPlayButton);
    ASSERT_TRUE(WaitSent("game.fight"));
    EXPECT_EQ(RoomSent("game.fight").at(0).Params().GetIntArray("cards"), std::vector<int>{9});
    ASSERT_TRUE(Deliver("fight", Play(2, {9})));
    client->Advance(0.3);
    EXPECT_EQ(table().mCardsOnHand.size(), 9u);
    // The same formula as at the deal with a step of 95: the first card moves from -360 to -510 +
    // 60 + 95 = -355. The spacing depends on the number of cards held, so it has to be worked out
    // again after each play.
    EXPECT_NEAR(table().mCardController[static_cast<size_t>(kHand[0])].m_Transf->localPosition.x,
                -510 + 60 + 95, 0.5f)
        << "the hand closes up with the step of nine cards";
    EXPECT_FALSE(TShown(TC::kPlayButton));

    // The server flags a play that leaves one card; a flag that is false or absent shows
    // nothing, and one for a seat that is none is dropped.
    ParamObject flagged = Play(1, {10});
    flagged.PutBool("notify_one_card", true);
    ASSERT_TRUE(Deliver("fight", flagged));
    ParamObject unflagged = Play(3, {11});
    unflagged.PutBool("notify_one_card", false);
    ASSERT_TRUE(Deliver("fight", unflagged));
    // Seat 9 is no seat at this table, so neither the play nor its notice has a widget to go to.
    ParamObject nobody = Play(9, {12});
    nobody.PutBool("notify_one_card", true);
    ASSERT_TRUE(Deliver("fight", nobody));
    client->Advance(0.2);
    EXPECT_EQ(SeatText(1, "5.0.0"), "Báo 1 lá");
    EXPECT_NEAR(SeatAlpha(1, "5.0"), 1, 0.01f);
    EXPECT_NEAR(SeatAlpha(3, "5.0"), 0, 0.01f);
    // A refusal carries no player_fight and no cards, so can_fight has to be checked before
    // anything else in the answer is used.
    ASSERT_TRUE(Deliver("fight", With({{"can_fight", 0}})));
    EXPECT_TRUE(table().mCanClickButton) << "a refused play";
    // A pass writes over the notice; a new round fades it.
    ASSERT_TRUE(Deliver("skip", With({{"can_skip", 1}, {"id", 1}})));
    // The one-card notice and the pass share the label "5.0.0"; whichever comes last replaces the
    // text.
    EXPECT_EQ(SeatText(1, "5.0.0"), "Bỏ Lượt");
    ASSERT_TRUE(Deliver("new_round", {}));
    client->Advance(1.2);
    EXPECT_NEAR(SeatAlpha(1, "5.0"), 0, 0.01f);
    // The cards to beat go with the round, so the next leader is not measured against the old
    // play.
    EXPECT_TRUE(table().mCardsFight.empty());

    // DeliverAndStay is for an answer that nobody takes: it remains in the queue, which the count
    // of 1 confirms.
    ASSERT_TRUE(DeliverAndStay("fight_all_card", With({{"seat", 1}, {"rank", 1}})));
    EXPECT_EQ(Queued("fight_all_card"), 1) << "no one goes out at this table";
    // The untaken answer has to be cleared by hand, or it would still be queued when the next one
    // is delivered.
    Connector::ClearResponsesForTest();

    // A newcomer's seat comes under "player_seat".
    ParamObject newcomer = With({{"player_seat", 0}, {"seat_player", 3}, {"host_id", 1}});
    newcomer.PutUtfString("name", "Hùng");
    newcomer.PutLong("player_money", 5000);
    ASSERT_TRUE(Deliver("new_player", newcomer));
    ASSERT_NE(table().Seat(0), nullptr);
    EXPECT_EQ(SeatText(0, "0.0"), "Hùng");
    EXPECT_EQ(SeatText(3, "0.0"), "Châu");
}

TEST_F(SamTable, AResetOrLeavingTheSeatClosesTheWindowAndHidesEveryControl) {
    Seated();
    ASSERT_TRUE(Deliver("deal_card", Deal(kHand)));
    client->Advance(0.5);
    // These controls are switched on by hand so that finding them hidden afterwards is the work of
    // the reset and not their state from before.
    for (const char* control : {TC::kPassButton, TC::kPlayButton, TC::kNoMoveHint})
        T(control)->SetActive(true);
    ASSERT_TRUE(Deliver("reset_match", {}));
    for (const char* control : {TC::kPassButton, TC::kPlayButton, TC::kNoMoveHint,
                                SC::kHuySamButton, SC::kBaoSamButton, SC::kSamRing})
        EXPECT_FALSE(TShown(control)) << control;
    EXPECT_FLOAT_EQ(Sam().mSamRing.mCountdownTime, 0);
    // Lets the ring's update run a while: a countdown left above 0 would draw the ring again.
    client->Advance(0.5);
    EXPECT_FALSE(TShown(SC::kSamRing)) << "the ring stays closed";
    EXPECT_TRUE(table().mCardsOnHand.empty());

    ASSERT_TRUE(Deliver("deal_card", Deal(kHand)));
    ASSERT_TRUE(ButtonsShown());
    // The client's own seat leaves while the window is still open, with no reset in between, so
    // leaving must close the buttons by itself.
    ASSERT_TRUE(Deliver("player_leave", With({{"seat", 2}, {"reason", 3}})));
    EXPECT_TRUE(ButtonsHidden());
    EXPECT_FALSE(table().IsSeated());
}

// One result of the own seat 2. The fields down to note go into the server's answer; those from
// text on are what the board row, the sound, the seat label and the effect layer must then show.
struct EndCase {
    const char* what;
    const char* answer;
    int matchType;
    // The seat that pays the one-card penalty; 2 is the own seat and -1 is nobody. Another seat's
    // number must leave the own text alone, as in the last-two case, where this is 1.
    int notifyOne;
    int fightTwo;
    // Matters for the instant win only, where it picks the winner's label and the effect. A type
    // without a name leaves the label empty.
    int finishType;
    // The sign decides between winner and loser, but 0 depends on the end: it is a win at an
    // ordinary end and a loss after a declared Sâm, a Sâm penalty or an instant win.
    int64_t change;
    // Ten means that no card was played, which turns an ordinary loss into "Thua Cóng."; fewer are
    // counted out in the text.
    int cardsLeft;
    int twos;
    bool threeSpades;
    // Counts cards, not pairs: 6 reads as "3 Đôi Thông".
    int pairCards;
    const char* note;
    std::string text;
    const char* ownSound;
    int label;  // 0 the win label, 1 the lose label
    std::string labelText;
    bool boardInTable;  // the row's amount is "money_change_in_table"
    // The child is finishType - 1 while that falls within the six children: type 2 shows child 1
    // and type 5 child 4, but type 9 shows none.
    int effect;         // the effect layer's child shown, -1 none
};

// Every result kind of the three ends, as the own seat's row, label and sound.
TEST_F(SamTable, EveryMatchEndReadsItsTextLabelSoundAndAmount) {
    const char* M = "finish_match";
    const char* P = "finish_by_penalty_sam";
    const char* S = "finish_special";
    // clang-format off
    const std::vector<EndCase> cases{
        {"a whole hand lost, also the one-card penalty seat", M, 0, 2, -1, 0, -20000, 10, 0, false, 0, nullptr,
         "Thua Cóng.", "Mom", 1, "Thua Cóng", false, -1},
        {"cards left with two 2s and a note", M, 0, -1, -1, 0, -8000, 5, 2, false, 0, "x",
         " còn 5 lá, thối 2 Heo.x", "lose", 1, "Thua", false, -1},
        {"the 3 of spades is not read here", M, 0, -1, -1, 0, -8000, 3, 0, true, 0, nullptr,
         " còn 3 lá.", "lose", 1, "Thua", false, -1},
        {"a winner's penalties are read", M, 0, -1, -1, 0, 40000, 0, 0, false, 6, nullptr,
         "Thắng, thối 3 Đôi Thông.", "Thang", 0, "Thắng", false, -1},
        {"nothing won at an ordinary end is a win", M, 0, -1, -1, 0, 0, 4, 0, false, 0, nullptr,
         "Thắng.", "Thang", 0, "Thắng", false, -1},
        {"the one-card penalty", M, 0, 2, 3, 0, -30000, 4, 0, false, 0, nullptr,
         "Đền Làng.", "Mom", 1, "Đền Làng", false, -1},
        {"the last-two penalty", M, 0, 1, 2, 0, -30000, 4, 0, false, 0, nullptr,
         "Thối 2 cuối.", "Mom", 1, "Thối 2 cuối", false, -1},
        {"a declared Sâm won", M, 1, -1, -1, 0, 60000, 0, 0, false, 0, nullptr,
         "Thắng Sâm.", "ToiTrang", 0, "Thắng Sâm", false, -1},
        {"a declared Sâm lost", M, 2, -1, -1, 0, -60000, 10, 1, false, 0, nullptr,
         "Thua Sâm, thối 1 Heo.", "Mom", 1, "Thua Sâm", false, -1},
        {"a declared Sâm with nothing won reads and shows lost", M, 1, -1, -1, 0, 0, 3, 0, false, 0, nullptr,
         "Thua Sâm.", "Mom", 1, "Thua Sâm", false, -1},
        {"the Sâm penalty paid", P, 0, -1, -1, 0, -90000, 10, 2, false, 0, " Báo sai",
         "Phạt Sâm. Báo sai", "Mom", 1, "Phạt Sâm", false, -1},
        {"the Sâm penalty with nothing won reads and shows paid", P, 0, -1, -1, 0, 0, 10, 0, false, 0, nullptr,
         "Phạt Sâm.", "Mom", 1, "Phạt Sâm", false, -1},
        {"the Sâm penalty gained", P, 0, -1, -1, 0, 30000, 10, 2, false, 0, nullptr,
         "Thắng Sâm.", "ToiTrang", 0, "Thắng Sâm", false, -1},
        {"an instant win of four 2s", S, 0, -1, -1, 2, 90000, 0, 1, false, 0, nullptr,
         "Thắng lớn Tứ Quý.", "ToiTrang", 0, "Tứ Quý 2", true, 1},
        {"an instant win of a type without a name", S, 0, -1, -1, 9, 90000, 0, 0, false, 0, nullptr,
         "Thắng lớn.", "ToiTrang", 0, "", true, -1},
        {"an instant win's loser with nothing lost reads and shows lost", S, 0, -1, -1, 1, 0, 10, 0, false, 0, nullptr,
         "Thua Trắng.", "Mom", 1, "Thua Trắng", true, 0},
        {"an instant win's loser pays the 3 of spades", S, 0, -1, -1, 5, -45000, 10, 0, true, 0, nullptr,
         "Thua Trắng, thối 3 Bích.", "Mom", 1, "Thua Trắng", true, 4},
    };
    // clang-format on
    Seated();
    ASSERT_TRUE(Deliver("new_match", {}));
    client->Advance(0.2);
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The in-table amount 7000 equals no change in the list, so a row that reads the wrong one
        // of the two amounts is noticed.
        ParamObject own = ResultEntry(2, c.change, c.cardsLeft, 7000);
        own.PutIntArray("list_two_card", {});  // present and empty: no suffix
        PutPenalties(own, static_cast<size_t>(c.twos), c.threeSpades, 0,
                     static_cast<size_t>(c.pairCards), c.note);
        ParamArray results;
        results.AddParamObject(std::move(own));
        // Each answer gets all four keys, also those that its kind of end does not use, so a
        // handler that reads a foreign key would give a wrong text.
        ParamObject finish = With({{"match_type", c.matchType},
                                   {"penalty_notify_one", c.notifyOne},
                                   {"penalty_fight_two", c.fightTwo},
                                   {"finish_type", c.finishType}});
        finish.PutParamArray("game_result", std::move(results));
        // These four ids are all rank 0, the aces, yet type 2 must read "Tứ Quý 2": the name comes
        // from finish_type and not from the cards.
        finish.PutIntArray("set_special", {0, 13, 26, 39});
        ClearSounds();
        ASSERT_TRUE(Deliver(c.answer, finish));
        // Checked before any time passes, so the sound belongs to the answer itself and does not
        // wait for the label or the board.
        EXPECT_EQ(Played(c.ownSound), 1);
        EXPECT_EQ(RowText(0, "4"), c.text);
        EXPECT_EQ(RowText(0, "3"),
                  FormatMoney::Instance().formatShorter(c.boardInTable ? 7000 : c.change));
        client->Advance(1.1);
        const std::string shown = "5.2." + std::to_string(c.label);
        const std::string other = "5.2." + std::to_string(1 - c.label);
        EXPECT_EQ(SeatText(2, shown), c.labelText);
        EXPECT_NEAR(SeatAlpha(2, shown), 1, 0.01f);
        EXPECT_NEAR(SeatAlpha(2, other), 0, 0.01f);
        for (int effect = 0; effect < 6; ++effect)
            EXPECT_EQ(TShown("5." + std::to_string(effect)), effect == c.effect) << effect;
        EXPECT_FALSE(table().mCardFakeController[2].IsVisible());
        // Clears the label, the effect and the rows, so that the next case is not judged on what
        // this one left behind.
        ASSERT_TRUE(Deliver("new_match", {}));
        client->Advance(0.2);
    }
}

// Rows keep their place in the list, seats without a widget get no row, the others' cards
// left open, and an onlooker hears the end of each kind.
TEST_F(SamTable, AnOnlookerHearsEachEndAndRowsKeepTheirPlaceInTheList) {
    EnterWithTwoPlayers("SAM");
    for (const auto& [answer, sound] :
         {std::pair{"finish_match", "Thang"}, std::pair{"finish_by_penalty_sam", "Thang"},
          std::pair{"finish_special", "ToiTrang"}}) {
        SCOPED_TRACE(answer);
        ParamArray results;
        // Seats 0 and 77 have no widget. The rows for seats 3 and 1 therefore read "2" and "4",
        // their positions in this list, and are not renumbered to 1 and 2.
        for (const auto& [seat, change] : {std::pair{0, 0}, {3, -10000}, {77, 0}, {1, 10000}}) {
            ParamObject e = With({{"seat", seat}});
            e.PutLong("money_change", change);
            e.PutLong("total_money", 100000);
            e.PutIntArray("card_remains", seat == 3 ? std::vector<int>{4, 17} : std::vector<int>{});
            results.AddParamObject(std::move(e));
        }
        ParamObject finish = With({{"match_type", 0}, {"finish_type", 1}});
        finish.PutParamArray("game_result", std::move(results));
        ClearSounds();
        ASSERT_TRUE(Deliver(answer, finish));
        EXPECT_EQ(Played(sound), 1);
        EXPECT_EQ(Played("Mom") + Played("lose") + Played("ToiTrang") + Played("Thang"), 1)
            << "no own seat";
        // Two rows on every pass also shows that the grid is filled afresh at each end and does
        // not grow.
        ASSERT_EQ(T(TC::kResultGrid)->transform()->childCount(), 2);
        EXPECT_EQ(RowText(0, "1"), "2");
        EXPECT_EQ(RowText(1, "1"), "4");
        EXPECT_TRUE(table().mCardController[17].IsActivite()) << "seat 3's cards left";
        ASSERT_TRUE(Deliver("new_match", {}));
    }
}

// Penalty seats the answer leaves out name no seat: a loser at seat 0 counts its cards.
TEST_F(SamTable, AMatchEndWithoutPenaltySeatsBlamesNobody) {
    EnterWithTwoPlayers("SAM");
    SitAt(0);
    ParamArray results;
    results.AddParamObject(ResultEntry(0, -5000, 4, 0));
    // No match_type and no penalty seats are given. If an absent seat were read as 0, the own seat
    // 0 would be blamed and show a penalty text instead of its four cards.
    ParamObject finish;
    finish.PutParamArray("game_result", std::move(results));
    ClearSounds();
    ASSERT_TRUE(Deliver("finish_match", finish));
    EXPECT_EQ(RowText(0, "4"), " còn 4 lá.");
    EXPECT_EQ(Played("lose"), 1);
    client->Advance(1.1);
    EXPECT_EQ(SeatText(0, "5.2.1"), "Thua");
}

TEST_F(SamTable, EnteringMidMatchShowsThePilesWithoutPlacesAndTheRulesAreSams) {
    EnterTable("SAM");
    ParamObject info = TableInfo({{1, "Bình", "binh02"}, {3, "Châu", "chau03"}}, 1, true);
    ParamArray states;
    states.AddParamObject(With({{"seat", 1}, {"number_remains_cards", 6}, {"rank", 1}}));
    // A player with no cards left gets no pile, where one with 6 gets a pile labelled "6".
    states.AddParamObject(With({{"seat", 3}, {"number_remains_cards", 0}, {"rank", 2}}));
    // A seat below 0 has to be dropped before it is used as an index into the piles.
    states.AddParamObject(With({{"seat", -4}, {"number_remains_cards", 3}}));
    // The two turns differ so that the marker can be told apart: it follows fight_turn, seat 3,
    // and not the seat that played last.
    ParamObject match = With({{"fight_turn", 3}, {"last_fight_turn", 1}});
    match.PutParamArray("list_player_state", std::move(states));
    match.PutIntArray("card_on_table", {30});
    info.PutParamObject("match_info", std::move(match));
    ASSERT_TRUE(Deliver("get_table_info", info));
    client->Advance(1.1);
    EXPECT_EQ(testing_support::LabelText(table().mCardFakeController[1].m_PileObject.Get()), "6")
        << "a place is never read";
    EXPECT_TRUE(table().mCardFakeController[1].IsVisible());
    EXPECT_FALSE(table().mCardFakeController[3].IsVisible());
    EXPECT_NE(SeatText(1, "5.2.0"), "Nhất");
    EXPECT_TRUE(SeatPart(3, "4")->activeSelf()) << "the turn runs on seat 3";
    EXPECT_EQ(table().mCardsFight, std::vector<int>{30});

    TTap(TC::kRuleButton);
    EXPECT_TRUE(TShown("4.3.0.2"));
    EXPECT_FALSE(TShown("4.3.0.1"));
}

TEST_F(SamTable, TheResultBoardNeverOpensOnTheNextDealNorAfterTheTableIsLeft) {
    EnterWithTwoPlayers("SAM");
    ParamArray results;
    ParamObject e = With({{"seat", 1}});
    e.PutLong("money_change", 1000);
    results.AddParamObject(std::move(e));
    ParamObject finish;
    finish.PutParamArray("game_result", std::move(results));
    ASSERT_TRUE(Deliver("finish_by_penalty_sam", finish));
    // Comes at once after the end, while the result board is still waiting to open; the new match
    // has to cancel that wait.
    ASSERT_TRUE(Deliver("new_match", {}));
    ASSERT_TRUE(Deliver("deal_card", Deal(kHand)));
    client->Advance(4);
    EXPECT_NEAR(AlphaOf(T(TC::kResultBoard)), 0, 0.01f);

    ASSERT_TRUE(Deliver("finish_match", finish));
    auto& routines = client->scene().routines();
    // Taken while the board's delayed opening is pending, so the lower count after going back
    // shows that the table's routines end with it.
    const int before = routines.Count();
    TTap(TC::kBackButton);
    ASSERT_TRUE(InLobby());
    client->Frame();
    EXPECT_LT(routines.Count(), before);
    // Long enough for a leftover routine to fire in the lobby and touch a table that is gone.
    client->Advance(8);
    EXPECT_TRUE(InLobby());
}

// The hints follow Sâm's rules: ranks alone decide, and a run may be completed upwards only
// from its top card.
TEST_F(SamTable, TheHintsFollowSamsHandRules) {
    Seated();
    // 5, 2, 3, 4, 5, 7 (second suit), 6, K, Q, 6
    const std::vector<int> hand{17, 1, 2, 3, 4, 19, 5, 12, 37, 44};
    ASSERT_TRUE(Deliver("deal_card", Deal(hand)));
    client->Advance(1.3);
    ASSERT_TRUE(Deliver("finish_sam", With({{"fight_turn", 2}, {"player_sam_id", -1}})));
    // An ASSERT inside a lambda leaves only the lambda, so after a failed tap the test itself goes
    // on.
    const auto tap = [&](int id) {
        ASSERT_TRUE(testing_support::Click(table().mCardController[size_t(id)].m_CardObject.Get()));
    };
    const auto y = [&](int id) {
        return table().mCardController[static_cast<size_t>(id)].m_Transf->localPosition.y;
    };
    tap(2);
    tap(3);
    // The 3 and the 4 are completed at the top. Ids 17 and 4 are both a 5, and 17 wins because it
    // comes first in the hand.
    EXPECT_EQ(table().mCardsSelected, (std::vector<int>{2, 3, 17})) << "the first 5, not the 2";
    // A selected card stands 40 higher than one at rest, -225 against -265.
    EXPECT_NEAR(y(17), -225, 0.5f);
    EXPECT_NEAR(y(1), -265, 0.5f);
    // After the first tap the 4 and the 5 are still selected and a 6 is in the hand. The empty
    // selection at the end shows that taking cards back does not set off the hint.
    for (int id : {2, 3, 17}) tap(id);
    EXPECT_TRUE(table().mCardsSelected.empty());
    EXPECT_NEAR(y(17), -265, 0.5f);

    // A single 7 of the first suit against the hand's 7 of the second: an equal rank never
    // beats, so only the K, the Q and the 2 answer it; without them the hint shows.
    ASSERT_TRUE(Deliver("fight", Play(1, {6})));
    ASSERT_TRUE(Deliver("fight_turn", With({{"fight_turn", 2}, {"can_skip", 1}})));
    EXPECT_TRUE(TShown(TC::kPassButton));
    EXPECT_FALSE(TShown(TC::kNoMoveHint));
    // Replaces the hand directly with ranks 5, 3, 4, 5, 7 and 6, none above 7. The turn is then
    // delivered again, since the hint is worked out when a turn arrives.
    table().mCardsOnHand = {17, 2, 3, 4, 19, 5};
    ASSERT_TRUE(Deliver("fight_turn", With({{"fight_turn", 2}, {"can_skip", 1}})));
    EXPECT_TRUE(TShown(TC::kNoMoveHint)) << "the own 7 of a higher suit does not beat";
}

}  // namespace
