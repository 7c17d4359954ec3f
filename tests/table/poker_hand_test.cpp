// Whole Poker hands against the loopback peer: the seat and its stake, the blinds and the
// deal, each turn with its pre-selection, the bets and betting rounds, a fold win, a
// showdown with its winners in turn, the hint, a hand joined or left midway, a new hand
// over the winners' show and a refused bet.
#include <gtest/gtest.h>

#include "games/poker/PokerController.h"
#include "platform/ui/Sprite.h"
#include "tests/table/PokerFixture.h"

using namespace table_test;

namespace {

constexpr int kOwn = 4;

class PokerHand : public PokerFixture {
  protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        sound = std::make_unique<testing_support::SoundResources>(
            "poker", std::vector<std::string>{
                         "Button_Click", "JoinRoom",  "startgame",  "update_host", "ChiaBai1",
                         "to",           "AnBaiRac",  "on_turn",    "check",       "call_boy",
                         "call_girl",    "raise_boy", "raise_girl", "allin_boy",   "allin_girl",
                         "fold_boy",     "fold_girl", "open_card",  "half_time",   "CountDown"});
    }
    // A new hand: the player holds the ace of the first suit and the king of the second;
    // Châu (3) posts the small blind of 1K, the player the big blind of 2K; Bình deals.
    void DealHand() {
        ASSERT_TRUE(Deliver("new_match", {}));
        ParamObject deal;
        deal.PutIntArray("cards", {0, 25});
        ASSERT_TRUE(Deliver("deal_card", deal));
        ParamObject role = With({{"dealer_id", 1},
                                 {"small_id", 3},
                                 {"big_id", kOwn},
                                 {"small_bet_money", 1000},
                                 {"bet_time", 20000}});
        role.PutLong("small_player_total_money", 99000);
        role.PutLong("big_bet_money", 2000);
        role.PutLong("big_player_total_money", 198000);
        ASSERT_TRUE(Deliver("player_role", role));
    }
    static ParamObject BetTurn(int seat, int option, int64_t call = 1000) {
        ParamObject p = With({{"bet_turn", seat}, {"bet_option", option}});
        p.PutLong("raise_min", 2000);
        p.PutLong("raise_max", 9000);
        p.PutLong("money_for_call", call);
        return p;
    }
    static ParamObject Bet(int seat, int choice, int64_t bet, int64_t potTotal, int64_t stack) {
        ParamObject p = With({{"player_bet", seat}, {"bet_choice", choice}});
        p.PutLong("bet_money", bet);
        p.PutLong("player_total_bet_money", potTotal);
        p.PutLong("player_bet_money", stack);
        p.PutLong("player_total_money", stack);
        return p;
    }
    static GameObject* SeatPart(int seat, const std::string& path) {
        PlayerController* player = pc().Seat(seat);
        return player ? PC::ChildOf(player->gameObject(), path) : nullptr;
    }
    static std::string SeatText(int seat, const std::string& path) {
        return testing_support::LabelText(SeatPart(seat, path));
    }
    // The action word a seat shows ("" for its nick).
    static std::string Word(int seat) {
        GameObject* word = SeatPart(seat, "5.4.0");
        if (!word || !word->activeSelf()) return "";
        auto* sprite = word->GetComponent<platform::ui::Sprite>();
        return sprite ? sprite->spriteName.substr(4) : "";
    }
    static CardController& Board(int i) { return *pc().CommunityCard(i); }
    static bool Marked(const CardController& card) {
        GameObject* mask = PC::ChildOf(card.m_CardObject.Get(), "0");
        return mask && mask->activeSelf();
    }
    // The action buttons shown, by their initials: R raise, M raise-min, C call, K check,
    // F fold.
    static std::string ShownButtons() {
        std::string shown;
        const std::pair<char, const char*> buttons[] = {{'R', PC::kBtRaise},
                                                        {'M', PC::kBtRaiseMin},
                                                        {'C', PC::kBtCall},
                                                        {'K', PC::kBtCheck},
                                                        {'F', PC::kBtFold}};
        for (const auto& [initial, path] : buttons)
            if (PShown(path)) shown += initial;
        return shown;
    }
    static bool PreselectRowShown() { return PShown(PC::kBtCheckCallAny); }
    int Voices(const std::string& word) { return Played(word + "_boy") + Played(word + "_girl"); }
    size_t BetsSent() const { return RoomSent("game.player_bet").size(); }
    static ParamObject Winner(int seat, int64_t won, int handType, std::vector<int> cards,
                              std::vector<int> highest, int significant, int64_t stake) {
        ParamObject e = With({{"seat", seat},
                              {"show_card", 1},
                              {"hand_type", handType},
                              {"number_significant_cards", significant}});
        e.PutLong("money_win", won);
        e.PutLong("update_money", stake);
        e.PutLong("update_total_money", 5000000 + stake);
        e.PutIntArray("cards", cards);
        e.PutIntArray("highest_card", highest);
        return e;
    }
    static ParamObject Showdown(const std::vector<ParamObject>& entries) {
        ParamArray rows;
        for (const auto& e : entries) rows.AddParamObject(e);
        ParamObject p;
        p.PutLong("total_bet", 12000);
        p.PutParamArray("game_result", rows);
        return p;
    }
    // The money a seat's label shows.
    static std::string MoneyShown(int seat) { return SeatText(seat, "1"); }
    static std::string Banner() { return testing_support::LabelText(P(PC::kWinnerBanner)); }
};

// The stake is the smaller of the balance and the table's maximum, as a 32-bit field; the
// own seat then shows the stake, not the balance.
TEST_F(PokerHand, TheSeatIsTakenWithTheStakeItShows) {
    Enter(TableInfo({{1, "Bình", "binh02"}}, 1));
    struct Case {
        int64_t balance, max;
        int32_t sent;
    };
    const Case cases[] = {
        {500, 2000, 500}, {5000, 2000, 2000}, {9000000000, 8000000000, 2147483647}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        const size_t before = RoomSent("game.player_seat").size();
        pc().mMySeat = kOwn;
        ParamObject allowed = With({{"can_seat", 1}});
        allowed.PutLong("total_money", c.balance);
        allowed.PutLong("money_join_max", c.max);
        ASSERT_TRUE(Deliver("choose_seat", allowed));
        ASSERT_TRUE(WaitSent("game.player_seat", before + 1));
        const ParamObject sent = RoomSent("game.player_seat").back().Params();
        EXPECT_EQ(sent.GetInt("seat"), kOwn);
        EXPECT_EQ(sent.GetInt("money_join"), c.sent);
    }
    ParamObject seated = With({{"can_seat", 1}, {"seat", kOwn}, {"host_id", 1}});
    seated.PutLong("total_money", 4121000);
    seated.PutLong("money_join", 200000);
    ASSERT_TRUE(Deliver("player_seat", seated));
    ASSERT_NE(pc().Seat(kOwn), nullptr);
    EXPECT_EQ(pc().Seat(kOwn)->GetMoney(), 200000);
    EXPECT_EQ(Config::__MONEY__, 4121000);
    EXPECT_FALSE(pc().Seat(kOwn)->isHightLightPoker) << "a seat comes dimmed";
}

// The blinds are labelled and posted, the dealer button stands by Bình, every seat gets
// two cards and the own two turn face up as they land; the turn length comes with them.
TEST_F(PokerHand, TheBlindsAndTheDealStartAHand) {
    SeatedAt(kOwn);
    DealHand();
    EXPECT_EQ(Word(3), "smallblind");
    EXPECT_EQ(Word(kOwn), "bigblind");
    EXPECT_FLOAT_EQ(pc().mTimeWait, 20);
    ASSERT_TRUE(PShown(PC::kDealer));
    const platform::Vector3 dealer = P(PC::kDealer)->transform()->localPosition;
    EXPECT_NEAR(dealer.x, pc().GetPositionDealerIcon(1).x, 0.5f);
    EXPECT_NEAR(dealer.y, pc().GetPositionDealerIcon(1).y, 0.5f);
    client->Advance(0.8);
    EXPECT_EQ(PotAmount(Pot(3)), "1K");
    EXPECT_EQ(PotAmount(Pot(kOwn)), "2K");
    EXPECT_FALSE(PotShown(Pot(1)));
    EXPECT_EQ(MoneyShown(3), "99.000");
    EXPECT_EQ(MoneyShown(kOwn), "198.000");
    EXPECT_EQ(Hole(kOwn, 0).GetCardId(), 0);
    EXPECT_EQ(Hole(kOwn, 1).GetCardId(), 25);
    for (int seat : {1, 3})
        for (int k = 0; k < 2; ++k) {
            EXPECT_TRUE(Hole(seat, k).IsActivite()) << seat;
            EXPECT_EQ(Hole(seat, k).GetCardId(), 52) << "a back at " << seat;
        }
    EXPECT_FALSE(Hole(2, 0).IsActivite()) << "no one sits at 2";
}

// At the own turn the pre-selection plays by itself or the option's buttons show.
TEST_F(PokerHand, TheOwnTurnPlaysThePreselectionOrShowsTheOptionsButtons) {
    SeatedAt(kOwn);
    const char* preselect[] = {PC::kBtCheckCallAny, PC::kBtCheckCall, PC::kBtCheckCheck,
                               PC::kBtCheckFold};
    struct Case {
        int selected;  // -1: none
        int option;
        int64_t call;
        int sent;  // bet choice sent, 0: none
        const char* buttons;
        bool rowBack;
    };
    const Case cases[] = {
        {-1, 0, 0, 0, "RMKF", false},        {-1, 1, 1000, 0, "RMCF", false},
        {-1, 2, 1000, 0, "CF", false},       {-1, 7, 1000, 0, "", false},
        {0, 0, 0, POKER_CHECK, "", true},    {0, 2, 1000, POKER_CALL, "", true},
        {1, 1, 10000, POKER_CALL, "", true},  // twice the table fee of 5K
        {1, 1, 4000, 0, "RMCF", false},      {2, 0, 0, POKER_CHECK, "", true},
        {2, 1, 1000, 0, "RMCF", false},      {3, 1, 1000, POKER_FOLD, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "selected " << c.selected << ", option " << c.option
                                        << ", call " << c.call);
        ASSERT_TRUE(Deliver("new_match", {}));
        ASSERT_TRUE(Deliver("bet_turn", BetTurn(1, 1)));
        ASSERT_TRUE(PreselectRowShown()) << "another seat's turn shows the row";
        if (c.selected >= 0) PTap(preselect[c.selected]);
        const size_t before = BetsSent();
        ASSERT_TRUE(Deliver("bet_turn", BetTurn(kOwn, c.option, c.call)));
        if (c.sent != 0) {
            ASSERT_TRUE(WaitSent("game.player_bet", before + 1));
            const ParamObject sent = RoomSent("game.player_bet").back().Params();
            EXPECT_EQ(sent.GetInt("bet_choice"), c.sent);
            EXPECT_EQ(sent.GetInt("bet_money"), 0);
        } else {
            client->Frames(3);
            EXPECT_EQ(BetsSent(), before);
        }
        EXPECT_EQ(ShownButtons(), c.buttons);
        EXPECT_EQ(PreselectRowShown(), c.rowBack);
        if (c.rowBack) {
            EXPECT_EQ(pc().idAutoButtonSelect, c.selected) << "the selection stays";
        }
    }
}

// Each reported bet: the bettor's pot and stack, its word and voice; an ante keeps the
// turn running, anything else stops it; an emptied stack hides the own bar.
TEST_F(PokerHand, EachBetShowsItsPotWordAndVoice) {
    SeatedAt(kOwn);
    DealHand();
    struct Case {
        int choice;
        int64_t stack;
        const char* word;
        const char* voice;
    };
    const Case cases[] = {{POKER_CHECK, 90000, "check", nullptr},
                          {POKER_CALL, 90000, "call", "call"},
                          {POKER_CALL, 0, "allin", "allin"},
                          {POKER_RAISE, 90000, "raise", "raise"},
                          {POKER_RAISE, 0, "allin", "allin"},
                          {POKER_FOLD, 90000, "fold", "fold"},
                          {0, 90000, "", nullptr},
                          {5, 90000, "", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        ASSERT_TRUE(Deliver("bet_turn", BetTurn(3, 1)));
        ASSERT_TRUE(pc().mTurnTimer.Running());
        ClearSounds();
        ASSERT_TRUE(Deliver("player_bet", Bet(3, c.choice, 3000, 4000, c.stack)));
        EXPECT_EQ(Word(3), c.word);
        EXPECT_EQ(Played("check"), c.choice == POKER_CHECK ? 1 : 0);
        for (const char* voice : {"call", "allin", "raise", "fold"})
            EXPECT_EQ(Voices(voice), c.voice && std::string(c.voice) == voice ? 1 : 0) << voice;
        EXPECT_FALSE(pc().mTurnTimer.Running());
        EXPECT_EQ(pc().Seat(3)->GetMoney(), c.stack);
        EXPECT_EQ(pc().Seat(3)->isHightLightPoker, c.choice != POKER_FOLD);
        pc().Seat(3)->SetHightLight(true);
        client->Advance(0.75);
        EXPECT_EQ(PotAmount(Pot(3)), "4K");
    }
    // The own bar goes with any emptied stack, the row too.
    ASSERT_TRUE(Deliver("bet_turn", BetTurn(1, 1)));
    ASSERT_TRUE(PreselectRowShown());
    ASSERT_TRUE(Deliver("player_bet", Bet(1, POKER_CALL, 3000, 3000, 0)));
    EXPECT_FALSE(PreselectRowShown());

    ASSERT_TRUE(Deliver("bet_turn", BetTurn(3, 1)));
    ParamObject ante = Bet(3, POKER_CALL, 500, 500, 80000);
    ante.PutBool("is_ante_bet", true);
    ClearSounds();
    ASSERT_TRUE(Deliver("player_bet", ante));
    EXPECT_EQ(Word(3), "ante");
    EXPECT_EQ(Voices("call"), 0);
    EXPECT_TRUE(pc().mTurnTimer.Running()) << "an ante leaves the turn running";
}

// A betting round: its cards open, the seat pots fly into the total and vanish, and the
// total shows the round's sum; the same sum again plays nothing.
TEST_F(PokerHand, ABettingRoundSweepsThePotsIntoTheTotal) {
    SeatedAt(kOwn);
    DealHand();
    ASSERT_TRUE(Deliver("player_bet", Bet(3, POKER_CALL, 1000, 2000, 98000)));
    client->Advance(0.8);
    ParamObject flop = With({{"bet_round", 1}});
    flop.PutLong("total_bet", 6000);
    flop.PutIntArray("cards", {8, 21, 34});
    ClearSounds();
    ASSERT_TRUE(Deliver("new_round", flop));
    EXPECT_EQ(Word(3), "") << "the round clears the words";
    EXPECT_EQ(PotAmount(Pot(3)), "");
    client->Advance(0.35);
    for (int seat = 0; seat < 7; ++seat) EXPECT_FALSE(PotShown(Pot(seat))) << seat;
    EXPECT_EQ(Played("to"), 1);
    client->Advance(0.8);
    EXPECT_TRUE(PotShown(pc().TotalPot()));
    EXPECT_EQ(PotAmount(pc().TotalPot()), "6K");
    EXPECT_EQ(pc().currentTotalBet, 6000);
    const int flopIds[] = {8, 21, 34};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Board(i).GetCardId(), flopIds[i]);
    EXPECT_FALSE(Board(3).IsActivite());

    ParamObject turn = With({{"bet_round", 2}});
    turn.PutLong("total_bet", 6000);
    turn.PutIntArray("cards", {47});
    ClearSounds();
    ASSERT_TRUE(Deliver("new_round", turn));
    client->Advance(0.5);
    EXPECT_EQ(Played("to"), 0) << "the total did not change";
    EXPECT_EQ(Board(3).GetCardId(), 47);
}

// Rounds and board steps short of ids open what they have; "open_card" goes on from the
// board as it stands and stops at five.
TEST_F(PokerHand, TheBoardOpensStepByStepAndNeverPastItsIds) {
    SeatedAt(kOwn);
    DealHand();
    ParamObject shortFlop = With({{"bet_round", 1}});
    shortFlop.PutIntArray("cards", {8});
    ASSERT_TRUE(Deliver("new_round", shortFlop));
    ParamObject noRiver = With({{"bet_round", 3}});
    ASSERT_TRUE(Deliver("new_round", noRiver));
    client->Advance(0.3);
    EXPECT_EQ(Board(0).GetCardId(), 8);
    EXPECT_FALSE(Board(1).IsActivite());
    EXPECT_FALSE(Board(4).IsActivite());

    const auto open = [&](std::vector<int> ids) {
        ParamObject p;
        p.PutIntArray("cards", ids);
        ASSERT_TRUE(Deliver("open_card", p));
        client->Advance(0.3);
    };
    open({1, 2, 3});  // the flop is not open: the board starts again
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Board(i).GetCardId(), i + 1);
    open({});
    EXPECT_FALSE(Board(3).IsActivite());
    open({4, 40});
    EXPECT_EQ(Board(3).GetCardId(), 4);
    open({5});
    EXPECT_EQ(Board(4).GetCardId(), 5);
    open({6});
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Board(i).GetCardId(), i + 1) << "five stay";
}

// Everybody else folded: the balance at once, the total to the winner at 1.8 s with the
// full amount on the banner, the seat's money at 2.0 s.
TEST_F(PokerHand, AFoldWinPaysTheTotalToTheWinner) {
    SeatedAt(kOwn);
    DealHand();
    ASSERT_TRUE(Deliver("bet_turn", BetTurn(3, 1)));
    PTap(PC::kBtCheckFold);
    ParamObject fold = With({{"seat", kOwn}, {"total_bet", 1234567}, {"money_win", 1}});
    fold.PutLong("money_finish", 1234567);
    fold.PutLong("update_money", 1432567);
    fold.PutLong("update_total_money", 6000000);
    ASSERT_TRUE(Deliver("finish_by_fold", fold));
    EXPECT_EQ(Config::__MONEY__, 6000000);
    EXPECT_EQ(pc().idAutoButtonSelect, -1);
    EXPECT_FALSE(PreselectRowShown());
    client->Advance(1.0);
    EXPECT_EQ(PotAmount(pc().TotalPot()), "1.2M");
    client->Advance(0.85);
    ASSERT_TRUE(PShown(PC::kWinnerBanner));
    EXPECT_EQ(Banner(), "[i][00FFFFFF]Minh Anh[-][/i] thắng: [FFFF00FF]1.234.567[-]");
    EXPECT_FALSE(PotShown(pc().TotalPot()));
    EXPECT_EQ(MoneyShown(kOwn), "198.000");
    client->Advance(0.2);
    EXPECT_EQ(MoneyShown(kOwn), "1.432.567");
}

// The showdown: the shown hands turn up (never the own), then each winner in turn, 4 s
// apart, with the hand's cards lit and the rest greyed; a loser between costs no time.
TEST_F(PokerHand, AShowdownPresentsTheWinnersInTurn) {
    SeatedAt(kOwn);
    DealHand();
    for (int i = 0; i < 5; ++i) pc().OpenCards(&Board(i), 13 + i);
    client->Advance(0.5);
    ParamObject loser = Winner(kOwn, 0, 0, {9, 10}, {}, 0, 190000);
    ParamObject big = Winner(1, 2500000000, 1, {14, 27}, {14, 27, 15}, 2, 2600000);
    ParamObject second = Winner(3, 3000, 9, {40, 41}, {41}, 1, 103000);
    ASSERT_TRUE(Deliver("finish_match", Showdown({big, loser, second})));
    client->Advance(0.6);
    EXPECT_EQ(Hole(1, 0).GetCardId(), 14);
    EXPECT_EQ(Hole(1, 1).GetCardId(), 27);
    EXPECT_EQ(Hole(3, 1).GetCardId(), 41);
    EXPECT_EQ(Hole(kOwn, 0).GetCardId(), 0) << "the own hand stays";
    EXPECT_FALSE(PShown(PC::kWinnerBanner));

    client->Advance(0.85);  // 1.45 s
    ASSERT_TRUE(PShown(PC::kWinnerBanner));
    EXPECT_EQ(Banner(),
              "[i][00FFFFFF]Bình[-][/i] thắng: [FFFF00FF]2.5B[-]  (bộ [17FF19FF]One Pair[-])");
    EXPECT_TRUE(Marked(Hole(1, 0)));
    EXPECT_TRUE(Marked(Hole(1, 1)));
    EXPECT_TRUE(Marked(Board(1))) << "the board's 14";
    EXPECT_FALSE(Marked(Board(2))) << "beyond the two significant cards";
    EXPECT_EQ(Board(2).m_CardObject->GetComponent<platform::ui::Sprite>()->color.r, 0.4f);
    EXPECT_FALSE(Marked(Hole(3, 0)));
    client->Advance(0.2);
    EXPECT_EQ(MoneyShown(1), "2.600.000");
    EXPECT_EQ(SeatText(1, "5.1.2"), "+2 500 000 000") << "a win past 32 bits, in full";

    client->Advance(3.7);  // 5.35 s
    EXPECT_NE(Banner().find("Bình"), std::string::npos);
    client->Advance(0.1);  // 5.45 s
    EXPECT_EQ(Banner(),
              "[i][00FFFFFF]Châu[-][/i] thắng: [FFFF00FF]3K[-]  (bộ [17FF19FF]Royal Flush[-])");
    EXPECT_TRUE(Marked(Hole(3, 1)));
    EXPECT_FALSE(Marked(Hole(3, 0)));
    EXPECT_FALSE(Marked(Hole(1, 0))) << "the first winner's marks go";
    client->Advance(0.3);
    EXPECT_EQ(MoneyShown(3), "103.000");
}

// The own best hand is marked a second after the hint; a single mark goes to the higher
// card; an unknown hand type has no name.
TEST_F(PokerHand, TheHintMarksTheBestHandASecondLater) {
    SeatedAt(kOwn);
    DealHand();
    for (int i = 0; i < 5; ++i) pc().OpenCards(&Board(i), 5 + i);
    client->Advance(0.5);
    ParamObject hint = With({{"hand_type", 9}, {"number_signicant_cards", 1}});
    hint.PutIntArray("highest_card", {5, 0});
    ASSERT_TRUE(Deliver("card_hint", hint));
    client->Advance(0.9);
    EXPECT_FALSE(PShown(PC::kHandName));
    client->Advance(0.15);
    ASSERT_TRUE(PShown(PC::kHandName));
    EXPECT_EQ(testing_support::LabelText(P(PC::kHandNameLabel)), "Royal Flush");
    EXPECT_TRUE(Marked(Hole(kOwn, 0))) << "the ace";
    EXPECT_FALSE(Marked(Board(0))) << "the 6 is not the mark";

    ParamObject unknown = With({{"hand_type", 10}, {"number_signicant_cards", 9}});
    unknown.PutIntArray("highest_card", {25});
    ASSERT_TRUE(Deliver("card_hint", unknown));
    client->Advance(1.05);
    EXPECT_EQ(testing_support::LabelText(P(PC::kHandNameLabel)), "");
    EXPECT_TRUE(Marked(Hole(kOwn, 1)));
    EXPECT_FALSE(Marked(Hole(kOwn, 0)));
}

// A hand joined midway: the board (never past five cards), the total, the turn, and each
// listed seat's state and bet; seats that are not there are skipped.
TEST_F(PokerHand, JoiningMidHandRestoresTheHand) {
    ParamObject info =
        TableInfo({{1, "Bình", "binh02"}, {3, "Châu", "chau03"}, {5, "Dũng", "dung05"}}, 1, true);
    ParamObject match = With({{"bet_round", 2}, {"fight_turn", 3}});
    match.PutLong("total_bet", 30000);
    match.PutIntArray("community_cards", {0, 1, 2, 3, 4, 5});
    ParamArray states;
    for (auto [seat, state, bet] :
         {std::tuple{1, 1, 0}, {3, 0, 4000}, {5, 2, 8000}, {9, 0, 1000}, {-1, 2, 1000}}) {
        ParamObject s = With({{"seat", seat}, {"play_state", state}});
        s.PutLong("bet_money", bet);
        states.AddParamObject(s);
    }
    match.PutParamArray("list_player_state", states);
    info.PutParamObject("match_info", match);
    Enter(info);
    client->Advance(0.8);
    EXPECT_EQ(pc().mTableFee, 5000);
    EXPECT_EQ(pc().betRound, 2);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Board(i).GetCardId(), i);
    EXPECT_EQ(PotAmount(pc().TotalPot()), "30K");
    EXPECT_TRUE(pc().mTurnTimer.Running());
    EXPECT_TRUE(SeatPart(3, "4")->activeSelf()) << "Châu's turn runs";
    EXPECT_EQ(Word(1), "fold");
    EXPECT_FALSE(pc().Seat(1)->isHightLightPoker);
    EXPECT_FALSE(Hole(1, 0).IsActivite()) << "a folded seat holds no cards";
    EXPECT_EQ(Word(5), "allin");
    for (int seat : {3, 5}) {
        EXPECT_TRUE(pc().Seat(seat)->isHightLightPoker) << seat;
        EXPECT_TRUE(Hole(seat, 1).IsActivite()) << seat;
        EXPECT_EQ(Hole(seat, 1).GetCardId(), 52) << seat;
    }
    EXPECT_EQ(PotAmount(Pot(3)), "4K");
    EXPECT_EQ(PotAmount(Pot(5)), "8K");
    EXPECT_TRUE(pc().mCardsOnHand.empty());
}

// A player leaving midway frees the seat and takes the cards away; the own leave hides the
// bars and keeps the table for an onlooker; a seat the table lacks changes nothing.
TEST_F(PokerHand, APlayerLeavingMidHandTakesTheSeatsCards) {
    SeatedAt(kOwn);
    DealHand();
    client->Advance(0.5);
    ASSERT_TRUE(Deliver("player_leave", With({{"seat", 12}, {"reason", 0}})));
    ASSERT_TRUE(Deliver("player_leave", With({{"seat", 3}, {"reason", 0}})));
    EXPECT_EQ(pc().Seat(3), nullptr);
    EXPECT_TRUE(pc().Anchor(3)->activeSelf());
    EXPECT_FALSE(Hole(3, 0).IsActivite());
    EXPECT_FALSE(Hole(3, 1).IsActivite());
    EXPECT_TRUE(Hole(1, 0).IsActivite());
    ASSERT_TRUE(Deliver("bet_turn", BetTurn(1, 1)));
    ASSERT_TRUE(PreselectRowShown());
    ASSERT_TRUE(Deliver("player_leave", With({{"seat", kOwn}, {"reason", 3}})));
    EXPECT_FALSE(PreselectRowShown());
    EXPECT_EQ(ShownButtons(), "");
    EXPECT_FALSE(pc().iPlaying);
    EXPECT_EQ(pc().mMySeat, -1);
    EXPECT_NE(P(""), nullptr) << "still at the table";
    ASSERT_TRUE(Deliver("bet_turn", BetTurn(1, 1)));
    EXPECT_FALSE(PreselectRowShown()) << "an onlooker has no row";
}

// A new hand during the winners' show: the winners still to come are not shown over it,
// and every winner's money stands at once.
TEST_F(PokerHand, ANewHandStopsTheWinnersShowWithTheFinalMoney) {
    SeatedAt(kOwn);
    DealHand();
    ParamObject first = Winner(1, 5000, 1, {14, 27}, {14}, 1, 105000);
    ParamObject own = Winner(kOwn, 7000, 2, {0, 25}, {0}, 1, 207000);
    ASSERT_TRUE(Deliver("finish_match", Showdown({first, own})));
    client->Advance(1.45);
    ASSERT_TRUE(PShown(PC::kWinnerBanner));
    ASSERT_TRUE(Deliver("new_match", {}));
    EXPECT_FALSE(PShown(PC::kWinnerBanner));
    EXPECT_EQ(MoneyShown(1), "105.000");
    EXPECT_EQ(MoneyShown(kOwn), "207.000") << "the winner still to come";
    EXPECT_EQ(Config::__MONEY__, 5207000);
    client->Advance(8);
    EXPECT_FALSE(PShown(PC::kWinnerBanner)) << "no winner of the last hand comes back";
    for (int seat = 0; seat < 7; ++seat) EXPECT_FALSE(PotShown(Pot(seat))) << seat;

    // A fold win and a hint stopped the same way.
    DealHand();
    ParamObject fold = With({{"seat", 3}, {"total_bet", 3000}});
    fold.PutLong("money_finish", 3000);
    fold.PutLong("update_money", 102000);
    ParamObject hint = With({{"hand_type", 1}, {"number_signicant_cards", 1}});
    hint.PutIntArray("highest_card", {0});
    ASSERT_TRUE(Deliver("card_hint", hint));
    ASSERT_TRUE(Deliver("finish_by_fold", fold));
    client->Advance(0.5);
    ASSERT_TRUE(Deliver("new_match", {}));
    EXPECT_EQ(MoneyShown(3), "102.000");
    client->Advance(3);
    EXPECT_FALSE(PShown(PC::kWinnerBanner));
    EXPECT_FALSE(PShown(PC::kHandName));
}

// A bet the server refuses leaves the turn the player's: its buttons come back.
TEST_F(PokerHand, ARefusedBetBringsTheButtonsBack) {
    SeatedAt(kOwn);
    DealHand();
    ASSERT_TRUE(Deliver("bet_turn", BetTurn(kOwn, 1)));
    ASSERT_EQ(ShownButtons(), "RMCF");
    EXPECT_EQ(PText(std::string(PC::kBtCall) + ".0"), "CALL 1K");
    PTap(PC::kBtCall);
    ASSERT_TRUE(WaitSent("game.player_bet"));
    EXPECT_EQ(ShownButtons(), "");
    ASSERT_TRUE(Deliver("player_bet", Bet(kOwn, 0, 0, 2000, 198000)));
    EXPECT_EQ(ShownButtons(), "RMCF");
    EXPECT_FALSE(PreselectRowShown());
    PTap(PC::kBtCall);
    ASSERT_TRUE(WaitSent("game.player_bet", 2));
    ASSERT_TRUE(Deliver("player_bet", Bet(kOwn, POKER_CALL, 1000, 3000, 197000)));
    EXPECT_EQ(ShownButtons(), "") << "a bet made ends the turn";
    ASSERT_TRUE(Deliver("player_bet", Bet(kOwn, 0, 0, 3000, 197000)));
    EXPECT_EQ(ShownButtons(), "") << "nothing to bring back once the bet was made";
}

// Seat numbers the table lacks, in every seat-indexed answer, change nothing.
TEST_F(PokerHand, SeatsTheTableLacksChangeNothing) {
    SeatedAt(kOwn);
    DealHand();
    client->Advance(0.8);
    for (int seat : {-1, 7, 1000000}) {
        SCOPED_TRACE(seat);
        ASSERT_TRUE(Deliver("player_bet", Bet(seat, POKER_CALL, 1000, 1000, 0)));
        ASSERT_TRUE(Deliver("bet_turn", BetTurn(seat, 1)));
        ParamArray states;
        ParamObject s = With({{"seat", seat}});
        s.PutLong("money", 1);
        states.AddParamObject(s);
        ParamObject update;
        update.PutParamArray("update_player_state", states);
        ASSERT_TRUE(Deliver("update_state", update));
        ASSERT_TRUE(Deliver("finish_match", Showdown({Winner(seat, 100, 1, {1, 2}, {1}, 1, 5)})));
        client->Advance(2);
    }
    EXPECT_EQ(MoneyShown(3), "99.000");
    EXPECT_EQ(MoneyShown(kOwn), "198.000");
    EXPECT_FALSE(PShown(PC::kWinnerBanner));
}

}  // namespace
