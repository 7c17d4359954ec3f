// At the three shedding tables: a deal starts a clean table, a player sits once, plays
// follow the seats and the turn, and a label faded again fades once.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "core/FadeAlpha.h"
#include "core/UtilsFunction.h"
#include "platform/net/ParamArray.h"
#include "table/cards/CardValue.h"
#include "tests/support/UiInput.h"
#include "tests/table/TableFixture.h"

using namespace table_test;
using TC = TableController;

namespace {

const std::vector<int> kFirst{0, 13, 26, 39, 1, 14, 27, 40, 2, 15, 28, 41, 3};
const std::vector<int> kSecond{4, 17, 30, 43, 5, 18, 31, 44, 6, 19, 32, 45, 7};

class CleanTable : public TableFixture, public ::testing::WithParamInterface<const char*> {
  protected:
    // A deal every table reads, the turn at seat 2.
    static ParamObject Deal(std::vector<int> cards, int turn = 2) {
        ParamObject deal = With({{"fight_turn", turn},
                                 {"time_wait", 15000},
                                 {"time_wait_fight", 15000},
                                 {"time_wait_sam", 10000}});
        deal.PutIntArray("cards", std::move(cards));
        return deal;
    }
    static ParamObject Play(int seat, std::vector<int> cards) {
        ParamObject p = With({{"can_fight", 1}, {"player_fight", seat}});
        p.PutIntArray("cards", std::move(cards));
        return p;
    }
    static std::vector<int> ShownCards() {
        std::vector<int> shown;
        for (size_t id = 0; id < table().mCardController.size(); ++id)
            if (table().mCardController[id].IsActivite()) shown.push_back(static_cast<int>(id));
        return shown;
    }
    static std::string Pile(int seat) {
        const CardFakeController& pile = table().mCardFakeController[static_cast<size_t>(seat)];
        return pile.IsVisible() ? testing_support::LabelText(pile.m_PileObject.Get()) : "";
    }
    void SeatedAndDealt() {
        EnterWithTwoPlayers(GetParam());
        Config::__USER_NAME__ = "minh01";
        SitAt(2);
        ASSERT_TRUE(Deliver("deal_card", Deal(kFirst)));
        client->Advance(1.6);
    }
    // The second deal lands: only its hand shows and takes taps, the piles are its own.
    void ExpectOnlyTheSecondDeal() {
        ASSERT_TRUE(Deliver("deal_card", Deal(kSecond, 1)));
        client->Advance(1.6);
        const size_t n = std::string(GetParam()) == "SAM" ? 10 : 13;
        const std::vector<int> hand(kSecond.begin(), kSecond.begin() + static_cast<long>(n));
        std::vector<int> expected = hand;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(ShownCards(), expected);
        EXPECT_EQ(table().mCardsOnHand, hand);
        EXPECT_TRUE(table().mCardsFight.empty());
        EXPECT_EQ(Pile(1), std::to_string(n));
        EXPECT_EQ(Pile(3), std::to_string(n));
        table().CardOnClick(table().mCardController[0].m_CardObject.Get());
        EXPECT_TRUE(table().mCardsSelected.empty()) << "a card of the first deal";
        ASSERT_TRUE(testing_support::Click(table().mCardController[4].m_CardObject.Get()));
        EXPECT_FALSE(table().mCardsSelected.empty());
        for (int id : table().mCardsSelected) EXPECT_TRUE(cardid::Contains(kSecond, id)) << id;
    }
};

TEST_P(CleanTable, ADealMidDealShowsOnlyItsOwnCards) {
    EnterWithTwoPlayers(GetParam());
    SitAt(2);
    ASSERT_TRUE(Deliver("deal_card", Deal(kFirst)));
    client->Advance(0.15);
    ExpectOnlyTheSecondDeal();
}

// Without a new match first, the plays, passes, cards left and piles of the match go.
TEST_P(CleanTable, ADealMidMatchShowsOnlyItsOwnCards) {
    SeatedAndDealt();
    ASSERT_TRUE(Deliver("fight", Play(1, {8})));
    ASSERT_TRUE(Deliver("skip", With({{"can_skip", 1}, {"id", 3}})));
    ParamArray results;
    results.AddParamObject(ResultEntry(1, 30000, 0, 30000));
    ParamObject left = ResultEntry(3, -30000, 2, -30000);
    left.PutIntArray("card_remains", {9, 10});
    results.AddParamObject(left);
    ParamObject finish;
    finish.PutParamArray("game_result", std::move(results));
    ASSERT_TRUE(Deliver("finish_match", finish));
    client->Advance(0.5);
    ASSERT_TRUE(table().mCardController[9].IsActivite());
    ExpectOnlyTheSecondDeal();
    client->Advance(0.3);
    EXPECT_NEAR(UtilsFunction::Instance().GetAlphaByTranfrom(SeatPart(3, "5.0")->transform()), 0,
                0.01f)
        << "the pass label goes";
}

TEST_P(CleanTable, ADealOfNoCardsAfterAFullDeckLeavesNoHand) {
    EnterWithTwoPlayers(GetParam());
    SitAt(2);
    std::vector<int> deck(52);
    for (int id = 0; id < 52; ++id) deck[static_cast<size_t>(id)] = id;
    ASSERT_TRUE(Deliver("deal_card", Deal(deck)));
    client->Advance(1.6);
    ASSERT_EQ(ShownCards().size(), table().mCardsOnHand.size());
    ASSERT_FALSE(ShownCards().empty());
    ASSERT_TRUE(Deliver("deal_card", Deal({})));
    client->Advance(1.6);
    EXPECT_TRUE(table().mCardsOnHand.empty());
    EXPECT_TRUE(ShownCards().empty());
}

// The own player seated again elsewhere, or another player at a second seat, shows once,
// at the newest seat; the own seat follows.
TEST_P(CleanTable, APlayerSeatedAgainShowsOnceAtTheNewestSeat) {
    EnterWithTwoPlayers(GetParam());
    Config::__USER_NAME__ = "minh01";
    SitAt(2);
    ParamObject moved = With({{"can_seat", 1}, {"seat", 0}, {"state", 0}, {"host_id", 1}});
    moved.PutLong("total_money", 2500000);
    ASSERT_TRUE(Deliver("player_seat", moved));
    EXPECT_EQ(table().Seat(2), nullptr);
    EXPECT_TRUE(table().Anchor(2)->activeSelf());
    ASSERT_NE(table().Seat(0), nullptr);
    EXPECT_EQ(table().mMySeat, 0);

    // Bình, at 1, arrives at 2; the own player, at 0, at 3 (in Châu's place).
    for (const auto& [seat, user, mine] :
         {std::tuple{2, "binh02", false}, std::tuple{3, "minh01", true}}) {
        ParamObject arrives = With({{"seat_player", seat}, {"player_seat", seat}, {"host_id", 1}});
        arrives.PutUtfString("name", user);
        arrives.PutUtfString("user_id", user);
        ASSERT_TRUE(Deliver("new_player", arrives));
        int shown = 0;
        for (int s = 0; s < table().SeatCount(); ++s)
            shown += table().Seat(s) && table().Seat(s)->GetUserName() == user;
        EXPECT_EQ(shown, 1) << user;
        ASSERT_NE(table().Seat(seat), nullptr);
        EXPECT_EQ(table().Seat(seat)->GetUserName(), user);
        EXPECT_EQ(table().mMySeat, mine ? 3 : 0);
    }
    EXPECT_EQ(table().Seat(1), nullptr);
}

TEST_P(CleanTable, PlaysFollowTheSeatsAndTheTurn) {
    SeatedAndDealt();
    ASSERT_TRUE(Deliver("fight", Play(1, {8})));
    ASSERT_EQ(table().mCardsFight, std::vector<int>{8});
    // A play of a seat nobody sits in: no pile there.
    ASSERT_TRUE(Deliver("fight", Play(0, {9})));
    client->Advance(0.3);
    EXPECT_EQ(Pile(0), "");
    // An own play of cards the hand does not hold keeps the play on the table.
    ASSERT_TRUE(Deliver("fight", Play(2, {9, 50})));
    client->Advance(0.3);
    EXPECT_EQ(table().mCardsFight, std::vector<int>{9});
    EXPECT_EQ(table().mCardsOnHand.size(), std::string(GetParam()) == "SAM" ? 10u : 13u);

    ASSERT_TRUE(Deliver("fight_turn", With({{"fight_turn", 2}, {"can_skip", 1}})));
    ASSERT_TRUE(TShown(TC::kPlayButton));
    ASSERT_TRUE(Deliver("fight_turn", With({{"fight_turn", 3}, {"can_skip", 1}})));
    EXPECT_FALSE(TShown(TC::kPlayButton)) << "another seat's turn";
    EXPECT_FALSE(TShown(TC::kPassButton));
    ASSERT_TRUE(testing_support::Click(table().mCardController[0].m_CardObject.Get()));
    table().BtDanhOnClick(nullptr);
    client->Frames(2);
    EXPECT_TRUE(RoomSent("game.fight").empty());
}

INSTANTIATE_TEST_SUITE_P(ThreeTables, CleanTable, ::testing::Values("TLMN", "TLDL", "SAM"));

// A seat's label faded again replaces its running fade: one fade runs, from where the
// first one stood, to the second's end. A delayed fade lets the running one go on until
// it starts.
TEST_F(TableFixture, ALabelFadedAgainReplacesItsRunningFade) {
    EnterWithTwoPlayers();
    GameObject* label = SeatPart(1, "5.2.0");
    ASSERT_NE(label, nullptr);
    const auto alpha = [&] {
        return UtilsFunction::Instance().GetAlphaByTranfrom(label->transform());
    };
    const auto fades = [&] {
        int n = 0;
        for (const auto& c : label->AllComponents())
            n += dynamic_cast<platform::ui::TweenAlpha*>(c.get()) != nullptr;
        return n;
    };
    FadeAlpha(label, 1, 1.0f);
    client->Advance(0.5);
    const float halfway = alpha();
    ASSERT_GT(halfway, 0.2f);
    for (int i = 0; i < 1000; ++i) FadeAlpha(label, 0, 0.2f);
    EXPECT_EQ(fades(), 1);
    client->Advance(0.05);
    EXPECT_LT(alpha(), halfway);
    client->Advance(1.0);
    EXPECT_NEAR(alpha(), 0, 0.01f);

    // Shown, and hidden a second later (a second hide replaces the waiting one).
    FadeAlpha(label, 1, 0.1f);
    FadeAlpha(label, 0, 0.1f, 1.0f);
    FadeAlpha(label, 0, 0.1f, 1.0f);
    EXPECT_EQ(fades(), 2);
    client->Advance(0.5);
    EXPECT_NEAR(alpha(), 1, 0.01f) << "the show runs while the hide waits";
    client->Advance(0.8);
    EXPECT_NEAR(alpha(), 0, 0.01f);
    EXPECT_EQ(fades(), 0);
    // A show replaces a hide still waiting.
    FadeAlpha(label, 0, 0.1f, 0.5f);
    FadeAlpha(label, 1, 0.1f);
    client->Advance(1.0);
    EXPECT_NEAR(alpha(), 1, 0.01f);
}

}  // namespace
