// The Tiến lên đếm lá table against the loopback peer: a match's end scored by won or
// lost and the cards left, entering mid-match without places, no one going out.
#include <gtest/gtest.h>

#include <tuple>

#include "core/FormatMoney.h"
#include "platform/net/ParamArray.h"
#include "tests/table/TableFixture.h"

using namespace table_test;
using TC = TableController;

namespace {

// Tests play the server: they build an answer as a ParamObject, hand it to Deliver and read the
// outcome back from labels, sounds and controller state. The end tests sit the own player at seat
// 2; the mid-match test stays an onlooker, as it never calls Enter.
class DemLaTable : public TableFixture {
  protected:
    // The table must be entered before a seat can be taken. Seat 2 becomes the own seat, so the
    // result entries for seat 2 decide which end sound plays.
    void Enter() {
        EnterWithTwoPlayers("TLDL");
        SitAt(2);
    }
};

// One end as sent, then what it must read as. The two card fields count cards, not sets: 8 cards
// read as 2 Tứ Quý and 6 as 3 Đôi Thông. Of the twos just the number is passed on, and a null note
// adds nothing to the text.
struct EndCase {
    const char* what;
    int64_t change;
    int cardsLeft;
    std::vector<int> twos;
    bool threeSpades;
    int fourOfKindCards;
    int pairCards;
    const char* note;
    std::string text;
    const char* ownSound;
};

// The own seat's row of "finish_match" for each case.
TEST_F(DemLaTable, AMatchEndReadsWonOrTheCardsLeftWithThePenaltiesOfALoser) {
    // The sign of the change is read first: zero or more is a win whatever penalties come along.
    // Below zero, 13 cards left read as a whole hand lost and fewer are counted, with the
    // penalties following in either case.
    const std::vector<EndCase> cases{
        {"a whole hand lost",
         -26000,
         13,
         {14, 27},
         false,
         0,
         0,
         nullptr,
         "Thua Cóng, thối 2 Heo.",
         "Mom"},
        {"four left", -8000, 4, {}, true, 0, 0, nullptr, "Còn 4 lá, thối 3 Bích.", "lose"},
        {"nothing won is a win", 0, 0, {}, false, 0, 0, nullptr, "Thắng.", "Thang"},
        {"a winner's penalties are not read", 30000, 0, {}, true, 4, 0, nullptr, "Thắng.", "Thang"},
        {"four of a kind and pairs counted by sets",
         -5000,
         9,
         {},
         false,
         8,
         6,
         "!",
         "Còn 9 lá, thối 2 Tứ Quý, thối 3 Đôi Thông.!",
         "lose"},
    };
    Enter();
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The 777 matches no case's change, so a row that took its amount from this argument would
        // fail the money check below.
        ParamObject own = ResultEntry(2, c.change, c.cardsLeft, 777);
        PutPenalties(own, c.twos.size(), c.threeSpades, static_cast<size_t>(c.fourOfKindCards),
                     static_cast<size_t>(c.pairCards), c.note);
        ParamArray results;
        results.AddParamObject(std::move(own));
        ParamObject finish;
        finish.PutParamArray("game_result", std::move(results));
        ClearSounds();
        ASSERT_TRUE(Deliver("finish_match", finish));
        EXPECT_EQ(Played(c.ownSound), 1);
        GameObject* grid = T(TC::kResultGrid);
        // Stops the test before GetChild(0) is tried on an empty grid, and shows that the previous
        // case's row is gone.
        ASSERT_EQ(grid->transform()->childCount(), 1);
        GameObject* row = grid->transform()->GetChild(0)->gameObject();
        EXPECT_EQ(testing_support::LabelText(testing_support::At(row, "4")), c.text);
        EXPECT_EQ(testing_support::LabelText(testing_support::At(row, "3")),
                  FormatMoney::Instance().formatShorter(c.change))
            << "the row shows the match's money change";
        ASSERT_TRUE(Deliver("new_match", {}));
    }
}

// An instant win: nothing won is a loss here, counted by the cards left.
TEST_F(DemLaTable, AnInstantWinsLosersCountTheirCardsAndNothingWonIsALoss) {
    Enter();
    ParamArray results;
    // Seat, change and cards left. The own seat 2 has a change of 0, which "finish_match" would
    // read as a win; here its 13 cards make it a full loss.
    for (auto [seat, change, left] : {std::tuple{1, 50000, 0}, {2, 0, 13}, {3, -20000, 5}}) {
        ParamObject e = With({{"seat", seat}});
        e.PutLong("money_change", change);
        // Unlike the change in every entry, so the amount checked in the third row proves which of
        // the two keys is shown.
        e.PutLong("money_change_in_table", 1);
        // The cards left are counted from the list's length, so one repeated id is enough: five
        // entries read as "Còn 5 lá.".
        e.PutIntArray("card_remains", std::vector<int>(static_cast<size_t>(left), 7));
        results.AddParamObject(std::move(e));
    }
    ParamObject finish = With({{"finish_type", 1}});
    finish.PutParamArray("game_result", std::move(results));
    ClearSounds();
    ASSERT_TRUE(Deliver("finish_special", finish));
    EXPECT_EQ(Played("Mom"), 1);
    GameObject* grid = T(TC::kResultGrid);
    ASSERT_EQ(grid->transform()->childCount(), 3);
    const auto row = [&](int i, const char* part) {
        return testing_support::LabelText(
            testing_support::At(grid->transform()->GetChild(i)->gameObject(), part));
    };
    EXPECT_EQ(row(0, "4"), "Thắng lớn Sảnh Rồng.");
    EXPECT_EQ(row(1, "4"), "Thua Trắng.");
    EXPECT_EQ(row(2, "4"), "Còn 5 lá.");
    EXPECT_EQ(row(2, "3"), FormatMoney::Instance().formatShorter(-20000));
    EXPECT_TRUE(TShown("5.0")) << "the effect layer's \"sanhrong\"";
}

TEST_F(DemLaTable, EnteringMidMatchShowsEveryPileAndNoPlaceAndNobodyGoesOut) {
    EnterTable("TLDL");
    ParamObject info = TableInfo({{1, "Bình", "binh02"}, {3, "Châu", "chau03"}}, 1, true);
    ParamArray states;
    // Both states carry a rank, and seat 1 has one while still holding 7 cards. A table that read
    // ranks would label the seats and could hide that pile.
    states.AddParamObject(With({{"seat", 1}, {"number_remains_cards", 7}, {"rank", 1}}));
    states.AddParamObject(With({{"seat", 3}, {"number_remains_cards", 0}, {"rank", 2}}));
    ParamObject match = With({{"fight_turn", 1}, {"last_fight_turn", 3}});
    match.PutParamArray("list_player_state", std::move(states));
    match.PutIntArray("card_on_table", {30});
    info.PutParamObject("match_info", std::move(match));
    ASSERT_TRUE(Deliver("get_table_info", info));
    client->Advance(1.1);
    EXPECT_EQ(testing_support::LabelText(table().mCardFakeController[1].m_PileObject.Get()), "7")
        << "a place is no reason to hide a pile";
    EXPECT_FALSE(table().mCardFakeController[3].IsVisible());
    EXPECT_NE(SeatText(1, "5.2.0"), "Nhất");
    EXPECT_NE(SeatText(3, "5.2.0"), "Nhì");

    ASSERT_TRUE(DeliverAndStay("fight_all_card", With({{"seat", 1}, {"rank", 1}})));
    EXPECT_EQ(Queued("fight_all_card"), 1) << "the answer stays unconsumed";
    EXPECT_NE(SeatText(1, "5.2.0"), "Nhất");
    // The answer was left in the queue on purpose; without this it would still be waiting when the
    // next test starts.
    Connector::ClearResponsesForTest();
}

}  // namespace
