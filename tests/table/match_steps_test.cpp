// The steps of a match at the three shedding tables: the next deal closes the last
// match's result board, and a new match, a reset or a deal stops the match's steps with
// the final state each would have left.
#include <gtest/gtest.h>

#include <string>

#include "core/UtilsFunction.h"
#include "platform/net/ParamArray.h"
#include "tests/table/TableFixture.h"

using namespace table_test;
using TC = TableController;

namespace {

class MatchSteps : public TableFixture, public ::testing::WithParamInterface<const char*> {
  protected:
    static float BoardAlpha() {
        GameObject* board = T(TC::kResultBoard);
        return board ? UtilsFunction::Instance().GetAlphaByTranfrom(board->transform()) : -1;
    }
    // A deal the game reads: miền Nam and đếm lá with a turn, Sâm with its window.
    static ParamObject Deal() {
        ParamObject deal = With({{"fight_turn", 1},
                                 {"time_wait", 15000},
                                 {"time_wait_fight", 15000},
                                 {"time_wait_sam", 10000}});
        deal.PutIntArray("cards", {});
        return deal;
    }
    static ParamObject Finish() {
        ParamArray results;
        results.AddParamObject(ResultEntry(1, 30000, 0, 30000));
        results.AddParamObject(ResultEntry(3, -30000, 4, -30000));
        ParamObject finish;
        finish.PutParamArray("game_result", std::move(results));
        return finish;
    }
};

TEST_P(MatchSteps, TheResultBoardClosesOnTheNextDealAfterItOpened) {
    EnterWithTwoPlayers(GetParam());
    ASSERT_TRUE(Deliver("finish_match", Finish()));
    client->Advance(4);
    ASSERT_NEAR(BoardAlpha(), 1, 0.01f) << "the board opens 3.5 s after the match's end";
    // The new match comes while the board is open; the player still reads it.
    ASSERT_TRUE(Deliver("new_match", {}));
    client->Advance(0.3);
    EXPECT_NEAR(BoardAlpha(), 1, 0.01f);
    ASSERT_TRUE(Deliver("deal_card", Deal()));
    client->Advance(0.3);
    EXPECT_NEAR(BoardAlpha(), 0, 0.01f) << "the board stays over the new match";
    client->Advance(8);
    EXPECT_NEAR(BoardAlpha(), 0, 0.01f);

    // A board still waiting to open when the deal comes never opens.
    ASSERT_TRUE(Deliver("finish_match", Finish()));
    client->Advance(2);
    ASSERT_TRUE(Deliver("deal_card", Deal()));
    client->Advance(8);
    EXPECT_NEAR(BoardAlpha(), 0, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(ThreeTables, MatchSteps, ::testing::Values("TLMN", "TLDL", "SAM"));

class MatchStepsStop : public MatchSteps {};

// A step of the match that would show a seat's new money: whatever ends the match early,
// the money shows at once, and the step never acts afterwards.
TEST_P(MatchStepsStop, AStoppedStepShowsItsFinalMoney) {
    EnterWithTwoPlayers("TLMN");
    PlayerController* seat = table().Seat(3);
    ASSERT_NE(seat, nullptr);
    const std::string before = SeatText(3, "1");
    int ran = 0;
    table().MatchSteps().Delay(
        2, [&] { ++ran; },
        [seat = platform::Ref<PlayerController>(seat)] {
            if (seat) seat->SetMoney(1234567);
        });
    client->Advance(1);
    EXPECT_EQ(SeatText(3, "1"), before);
    ASSERT_TRUE(
        Deliver(GetParam(), GetParam() == std::string("deal_card") ? Deal() : ParamObject{}));
    EXPECT_EQ(SeatText(3, "1"), "1.234.567");
    client->Advance(2);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(table().MatchSteps().Pending(), 0u);
}

INSTANTIATE_TEST_SUITE_P(EveryMatchEnd, MatchStepsStop,
                         ::testing::Values("new_match", "reset_match", "deal_card"));

}  // namespace
