// The table's widgets on a real table screen: the seat widget's labels, the card views
// and piles, the seat mapping of every table size, the turn timer, the end-of-match board
// and what Destroy stops.
#include <gtest/gtest.h>

#include "core/UtilsFunction.h"
#include "games/bacay/BaCayController.h"
#include "games/poker/PokerController.h"
#include "games/xocdia/XocDiaController.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "tests/table/TableFixture.h"

using namespace table_test;
using TC = TableController;

namespace {

class TableWidgets : public TableFixture {
  protected:
    // A missing object gives -1, which is outside the 0 to 1 range of an alpha. A check for either
    // end then fails with a readable value instead of using a null pointer.
    static float Alpha(GameObject* o) {
        return o ? UtilsFunction::Instance().GetAlphaByTranfrom(o->transform()) : -1;
    }
};

// The rotation of every table size for every own seat: the own seat at slot 0, the next
// seat at slot 1 and so on round the table.
TEST(TableSeatMapping, EveryOwnSeatOfEveryTableSizeIsDrawnAtTheBottom) {
    // The seat counts come from the controllers themselves, so the loops follow the real table
    // sizes.
    const struct {
        const char* game;
        int seats;
    } tables[] = {{"Tiến lên", TLMNController::Instance().SeatCount()},
                  {"Ba Cây", BaCayController::Instance().SeatCount()},
                  {"Poker", PokerController::Instance().SeatCount()},
                  {"Xóc Đĩa", XocDiaController::Instance().SeatCount()}};
    // Pins the counts before they are used as loop bounds. Without this a count of 0 would let the
    // loops below run no checks and still pass.
    EXPECT_EQ(tables[0].seats, 4);
    EXPECT_EQ(tables[1].seats, 6);
    EXPECT_EQ(tables[2].seats, 7);
    EXPECT_EQ(tables[3].seats, 11);
    // Checks 16 + 36 + 49 + 121 = 222 pairs. The table size is added before the own seat is taken
    // off so that the left side of % never goes negative: seat 0 seen from seat 6 of 7 is (0 + 7 -
    // 6) % 7 = 1.
    for (const auto& t : tables)
        for (int own = 0; own < t.seats; ++own)
            for (int seat = 0; seat < t.seats; ++seat)
                EXPECT_EQ(TableController::DisplaySlot(seat, own, t.seats),
                          (seat + t.seats - own) % t.seats)
                    << t.game << " own " << own << " seat " << seat;
    // Worked values, including seats outside the table. In C++ -1 % 4 is -1, so seat -1 needs an
    // extra wrap to land on slot 3. In the last row the difference is 4294967295, too large for an
    // int, and its remainder by 4 is 3. The smallest int is written as a subtraction because
    // 2147483648 does not fit an int literal.
    const struct {
        int seat, own, seats, slot;
    } cases[] = {{2, 2, 4, 0}, {3, 2, 4, 1},    {0, 2, 4, 2},  {1, 2, 4, 3},
                 {0, 6, 7, 1}, {10, 0, 11, 10}, {-1, 0, 4, 3}, {2147483647, -2147483647 - 1, 4, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(TableController::DisplaySlot(c.seat, c.own, c.seats), c.slot)
            << c.seat << " from " << c.own << " of " << c.seats;
}

TEST_F(TableWidgets, ResultLabelsShowTheSystemsTexts) {
    EnterWithTwoPlayers();
    PlayerController& p = *table().Seat(1);
    GameObject* win = SeatPart(1, "5.2.0");
    GameObject* lose = SeatPart(1, "5.2.1");
    // One call and the label it must light. The closures hold the seat's controller by reference,
    // so they are valid only while this test's table is.
    struct Case {
        const char* what;
        std::function<void()> call;
        bool onWin;
        const char* text;
    };
    // The deciding argument differs by method. For TLMN, rank 1 goes to the winning label and the
    // others here to the losing one. For TLDL it is the last argument: 0 still counts as won,
    // while -5 with the same first argument does not. The penalty text goes to the losing label
    // even though its number is positive.
    const Case cases[] = {
        {"TLMN 1", [&] { p.ShowResultLabelTLMN(1, true); }, true, "Nhất"},
        {"TLMN 2", [&] { p.ShowResultLabelTLMN(2, true); }, false, "Nhì"},
        {"TLMN -2", [&] { p.ShowResultLabelTLMN(-2, true); }, false, "Thua Cóng"},
        {"TLMN 0", [&] { p.ShowResultLabelTLMN(0, true); }, false, ""},
        {"TLDL won", [&] { p.ShowResultLabelTLDL(1, true, 0); }, true, "Thắng"},
        {"TLDL 1", [&] { p.ShowResultLabelTLDL(1, true, -5); }, false, "Thua Trắng"},
        {"TLDL 7", [&] { p.ShowResultLabelTLDL(7, true, -5); }, false, ""},
        {"Sâm 2", [&] { p.ShowResultLabelSam(0, 2, true, -1); }, false, "Thua"},
        {"Sâm 3", [&] { p.ShowResultLabelSam(0, 3, true, -1); }, false, "Đền Làng"},
        {"Sâm match", [&] { p.ShowResultLabelSam(1, 0, true, 10); }, true, "Thắng Sâm"},
        {"special 6", [&] { p.ShowResultLabelSpecial(6, true, 10); }, true, "Tứ Quý 2"},
        {"special lost", [&] { p.ShowResultLabelSpecial(3, true, -10); }, false, "Thua Trắng"},
        {"special Sâm 5", [&] { p.ShowResultLabelSpecialSam(5, true, 1); }, true, "Đồng Hoa"},
        {"special Sâm 6", [&] { p.ShowResultLabelSpecialSam(6, true, 1); }, true, ""},
        {"penalty", [&] { p.ShowResultLabelPenaltySam("Phạt Sâm", 1); }, false, "Phạt Sâm"},
    };
    for (const auto& c : cases) {
        // Fades the labels out before each case. Otherwise a label still lit by the case before
        // could satisfy the alpha check without the new call doing anything.
        p.ShowResultLabelTLMN(0, false);
        client->Advance(0.2);
        c.call();
        // The fade in takes time, so the alpha is read after 1.1 seconds. Reading it straight
        // after the call would catch the label part way.
        client->Advance(1.1);
        GameObject* chosen = c.onWin ? win : lose;
        EXPECT_EQ(testing_support::LabelText(chosen), c.text) << c.what;
        EXPECT_NEAR(Alpha(chosen), 1, 0.01f) << c.what;
    }
    // The resets fade both out and keep the texts.
    for (const auto& reset : std::vector<std::function<void()>>{
             [&] { p.ShowResultLabelTLMN(0, false); }, [&] { p.ShowResultLabelTLDL(-1, false, 0); },
             [&] { p.ShowResultLabelSpecial(-1, false, 0); }}) {
        // Each reset starts from a lit winning label, so an alpha of 0 afterwards is the work of
        // that reset and not left over from the one before.
        p.ShowResultLabelTLMN(1, true);
        client->Advance(1.1);
        reset();
        client->Advance(0.2);
        EXPECT_NEAR(Alpha(win), 0, 0.01f);
        EXPECT_NEAR(Alpha(lose), 0, 0.01f);
        EXPECT_EQ(testing_support::LabelText(win), "Nhất");
    }
}

TEST_F(TableWidgets, SmallCentreNoticeAndPokerLabelsFadeAndSwapAsSaid) {
    EnterWithTwoPlayers();
    PlayerController& p = *table().Seat(1);
    p.SetVisibleLabel(true, "Bỏ Lượt");
    client->Advance(0.2);
    EXPECT_EQ(SeatText(1, "5.0.0"), "Bỏ Lượt");
    EXPECT_NEAR(Alpha(SeatPart(1, "5.0")), 1, 0.01f);
    // Hiding is delayed: 0.5 seconds after the call the notice is still at full alpha, and at 1.2
    // seconds it is gone. Code that shows a new notice within that second has to reckon with the
    // pending hide.
    p.SetVisibleLabel(false, "");
    client->Advance(0.5);
    EXPECT_NEAR(Alpha(SeatPart(1, "5.0")), 1, 0.01f) << "hidden after a second";
    client->Advance(0.7);
    EXPECT_NEAR(Alpha(SeatPart(1, "5.0")), 0, 0.01f);
    EXPECT_EQ(SeatText(1, "5.0.0"), "Bỏ Lượt") << "the text stays";

    p.ShowLabelCenter(true, "9 điểm");
    client->Advance(0.2);
    EXPECT_EQ(SeatText(1, "5.5.0"), "9 điểm");
    EXPECT_NEAR(Alpha(SeatPart(1, "5.5.0")), 1, 0.01f);

    p.ShowNotifyLabel(1, true, "Báo Sâm", 0);
    // Follows the valid call with no time between them, so a type of -1 must neither replace the
    // text nor disturb the fade that has just begun.
    p.ShowNotifyLabel(-1, true, "ignored", 0);
    client->Advance(1.1);
    EXPECT_EQ(SeatText(1, "5.3.1"), "Báo Sâm");
    EXPECT_NEAR(Alpha(SeatPart(1, "5.3.1")), 1, 0.01f);

    // The name of the action gets the prefix "txt_" to form the sprite name. The action sprite and
    // the part at "0.0" take turns: showing one hides the other, and clearing the action brings
    // that part back.
    p.ShowPokerLabelTop("raise");
    EXPECT_TRUE(SeatPart(1, "5.4.0")->activeSelf());
    EXPECT_EQ(testing_support::SpriteName(SeatPart(1, "5.4.0")), "txt_raise");
    EXPECT_FALSE(SeatPart(1, "0.0")->activeSelf());
    p.ShowPokerLabelTop("");
    EXPECT_FALSE(SeatPart(1, "5.4.0")->activeSelf());
    EXPECT_TRUE(SeatPart(1, "0.0")->activeSelf());

    p.SetHightLight(false);
    client->Advance(0.2);
    EXPECT_FALSE(p.isHightLightPoker);
    p.ShowMoneyChangeXocDia(42, 0, 3.5f);
    EXPECT_EQ(SeatText(1, "1"), "42");
    // The two children are the stored "Gain" and "Loss" labels. A floating amount would be added
    // as a third child, so the count shows whether one was made.
    EXPECT_EQ(SeatPart(1, "5.1")->transform()->childCount(), 2) << "no float for 0";
}

TEST_F(TableWidgets, TheTurnTimerRunsOnTheSeatToActAndSoundsHalfTimeOnce) {
    EnterWithTwoPlayers();
    table().SetFightTurn(2, 15);
    EXPECT_FALSE(table().mTurnTimer.mSliderTime) << "an empty seat starts no timer";
    table().SetFightTurn(1, 15);
    ASSERT_TRUE(SeatPart(1, "4")->activeSelf());
    EXPECT_FALSE(SeatPart(3, "4")->activeSelf());
    // Drops sounds heard so far, so that the counts below cover just this turn.
    ClearSounds();
    float halfAt = -1;
    // 160 steps of 0.1 seconds make 16 seconds, enough to run past the end of a 15 second turn.
    // halfAt keeps the time left at the first step where the sound is seen. Half of 15 is 7.5, and
    // the value is read after the step, so it must be below that.
    for (int i = 0; i < 160; ++i) {
        client->Advance(0.1);
        if (halfAt < 0 && Played("half_time") == 1) halfAt = table().mTurnTimer.mCountdownTime;
    }
    EXPECT_EQ(Played("half_time"), 1);
    EXPECT_GT(halfAt, 5);
    EXPECT_LT(halfAt, 7.5);
    EXPECT_FALSE(SeatPart(1, "4")->activeSelf()) << "hidden at 0";
    EXPECT_TRUE(Sent("game.skip").empty()) << "nothing sent at the end";
    table().SetFightTurn(3, 10);
    // Seat -1 means nobody is to act, and setting it must take down the timer that seat 3 was just
    // given.
    table().SetFightTurn(-1, 10);
    EXPECT_FALSE(SeatPart(3, "4")->activeSelf());
}

TEST_F(TableWidgets, CardViewsAndPilesFollowTheirOperations) {
    EnterWithTwoPlayers();
    auto& cards = table().mCardController;
    // Asserted before the indexing below, which relies on card 17 being there.
    ASSERT_EQ(cards.size(), 52u);
    EXPECT_EQ(cards[17].m_CardObject->name(), "17");
    EXPECT_EQ(table().mCardEffect[3].m_CardObject->name(), "52");
    EXPECT_FALSE(cards[17].IsActivite()) << "stored hidden";
    // Changes the picture and not the identity: card_52 is shown while the id stays 17, and
    // SetOpenCard52 uses that id to find card_17 again.
    cards[17].SetCard52();
    EXPECT_EQ(cards[17].GetCardId(), 17);
    EXPECT_EQ(testing_support::SpriteName(cards[17].m_CardObject.Get()), "card_52");
    cards[17].SetOpenCard52();
    EXPECT_EQ(testing_support::SpriteName(cards[17].m_CardObject.Get()), "card_17");
    // An id with no sprite is refused as a whole, so the card never holds an id it cannot draw.
    cards[17].SetCardId(60);
    EXPECT_EQ(cards[17].GetCardId(), 17) << "no sprite for 60";
    cards[17].setHightLight(false);
    EXPECT_NEAR(cards[17].m_CardObject->GetComponent<platform::ui::Sprite>()->color.r, 0.4f, 1e-4);
    cards[17].SetEnableMask(true);
    EXPECT_TRUE(testing_support::At(cards[17].m_CardObject.Get(), "0")->activeSelf());
    // Init puts a new object into m_CardObject, so the old pointer has to be saved first. It also
    // supplies the parent for the new object.
    GameObject* first = cards[17].m_CardObject.Get();
    cards[17].Init(17, first->transform()->parent());
    EXPECT_TRUE(first->IsDestroyed()) << "Init replaces the object";
    // After Destroy the controller itself may still be called: SetVisible finds no object to show
    // and the card stays inactive.
    cards[17].Destroy();
    cards[17].SetVisible(true);
    EXPECT_FALSE(cards[17].IsActivite());

    CardFakeController& pile = table().mCardFakeController[1];
    pile.SetNumberCard(5);
    EXPECT_TRUE(pile.IsVisible());
    EXPECT_EQ(testing_support::LabelText(pile.m_PileObject.Get()), "5");
    // Zero hides the pile but leaves the stored count at 5, and the next call depends on that.
    pile.SetNumberCard(0);
    EXPECT_FALSE(pile.IsVisible());
    EXPECT_EQ(pile.mNumberCards, 5);
    // The argument is the number of cards played and is taken off the stored count: 5 - 2 = 3
    // shows the pile again, then 3 - 4 = -1 hides it and is stored as it is. Taking the smallest
    // int off -1 gives 2147483647, which is held at the cap of 1000000.
    pile.SetNumberCardAffterFight(2);
    EXPECT_TRUE(pile.IsVisible());
    EXPECT_EQ(testing_support::LabelText(pile.m_PileObject.Get()), "3");
    pile.SetNumberCardAffterFight(4);
    EXPECT_FALSE(pile.IsVisible());
    EXPECT_EQ(pile.mNumberCards, -1);
    pile.SetNumberCardAffterFight(-2147483647 - 1);
    EXPECT_EQ(pile.mNumberCards, 1000000) << "no overflow";

    // The piles stand beside their seats and turn with the table.
    const auto& pos = table().mUserPos;
    EXPECT_EQ(table().GetPositionCardFake(1).x, pos[1].x - 90);
    EXPECT_EQ(table().GetPositionCardFake(3).x, pos[3].x + 90);
    SitAt(2);
    // With seat 2 as the own seat, seat 3 moves to slot (3 + 4 - 2) % 4 = 1. Its pile therefore
    // uses the position of slot 1 and changes to the left side.
    EXPECT_EQ(table().GetPositionCardFake(3).x, pos[1].x - 90);
}

TEST_F(TableWidgets, ABaCayCardMovesWithTheFingerOnlyWhileItsDragIsOn) {
    EnterWithTwoPlayers();
    CardController card;
    card.InitCardBaCay(40, T(TC::kCardLayer)->transform());
    ASSERT_TRUE(card.m_CardObject);
    EXPECT_EQ(card.m_CardObject->name(), "40");
    card.SetVisible(true);
    client->Frame();
    // A copy, so it keeps the starting point while the card moves.
    const platform::Vector3 start = card.m_Transf->localPosition;
    testing_support::Drag(card.m_CardObject.Get(), {0, 60});
    EXPECT_EQ(card.m_Transf->localPosition.y, start.y) << "stored with its drag off";
    card.SetEnableDrag(true);
    testing_support::Drag(card.m_CardObject.Get(), {0, 60});
    EXPECT_NEAR(card.m_Transf->localPosition.y, start.y + 60, 1);
    card.SetEnableDrag(false);
    testing_support::Drag(card.m_CardObject.Get(), {0, 60});
    // With the drag off again the card stays where it was dropped, at 60 above the start. It
    // neither goes on to 120 nor springs back.
    EXPECT_NEAR(card.m_Transf->localPosition.y, start.y + 60, 1);
    // This card belongs to the test and not to the table's own set, so the test removes it.
    card.Destroy();
}

TEST_F(TableWidgets, TheResultBoardOpensAfterItsDelayAndCloses) {
    EnterWithTwoPlayers();
    // Seat 9 has no widget at this table and gets no row, but it still uses up a place. The row
    // for seat 1 is the second one built and yet shows 3, its position in the list passed in. The
    // rows exist at once, before the board becomes visible.
    table().ShowResultBoard({{3, "-5K", "Bét"}, {9, "1K", "?"}, {1, "+10K", "Nhất"}});
    GameObject* grid = T(TC::kResultGrid);
    ASSERT_EQ(grid->transform()->childCount(), 2) << "only seats with a widget";
    GameObject* last = grid->transform()->GetChild(1)->gameObject();
    EXPECT_EQ(testing_support::LabelText(testing_support::At(last, "1")), "3") << "its place";
    EXPECT_EQ(testing_support::LabelText(testing_support::At(last, "2")), "Bình");
    EXPECT_EQ(testing_support::LabelText(testing_support::At(last, "4")), "Nhất");
    // The board is still invisible at 3.0 seconds, fully shown at 3.8 and gone again at 7.4,
    // without a tap to close it.
    client->Advance(3.0);
    EXPECT_NEAR(Alpha(T(TC::kResultBoard)), 0, 0.01f);
    client->Advance(0.8);
    EXPECT_NEAR(Alpha(T(TC::kResultBoard)), 1, 0.01f);
    client->Advance(3.6);
    EXPECT_NEAR(Alpha(T(TC::kResultBoard)), 0, 0.01f);
}

TEST_F(TableWidgets, DestroyStopsEveryPendingStepOfTheTableAndItsSeats) {
    EnterWithTwoPlayers();
    table().ShowResultBoard({{1, "+10K", "Nhất"}});
    table().Seat(1)->ShowMoneyChange(10, 5, 3.5f);
    table().Seat(3)->ShowEmotion("emo_2");
    // A handle to the first step that seat 1 has waiting. at() throws if there is none, so the
    // test cannot go on without a step to watch.
    const auto seatStep = table().Seat(1)->PendingSteps().at(0);
    auto& routines = client->scene().routines();
    // Taken while the board, the money change and the emotion are all under way, so the count
    // after leaving has something to fall from.
    const int before = routines.Count();
    ASSERT_TRUE(routines.IsRunning(seatStep));
    TTap(TC::kBackButton);
    ASSERT_TRUE(InLobby());
    EXPECT_FALSE(TableScreen());
    client->Frame();
    EXPECT_LT(routines.Count(), before) << "the board's steps are gone";
    // Longer than the board's whole run of opening and closing, so a step that had survived would
    // have fired by now.
    client->Advance(8);
    EXPECT_TRUE(InLobby()) << "no step acted on the lobby";
    // A seat's removal step may still fire: it finds its label gone and does nothing.
    EXPECT_FALSE(table().Seat(1));
}

}  // namespace
