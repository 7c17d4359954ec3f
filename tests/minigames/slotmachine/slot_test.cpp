// The slot machine in the running lobby against the loopback peer: the opening with its
// bet levels, jackpots and pay table, lines and bets, spins and refusals, the reels, the
// win show line after line, the bonus chests, free spins, auto-spin and the close.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "core/SceneMain.h"
#include "minigames/slotmachine/LineSlotmachine.h"
#include "minigames/slotmachine/SlotRules.h"
#include "tests/minigames/slotmachine/SlotFixture.h"

using namespace slot_test;
using Slot = SlotmachineController;

namespace {

// Turns symbol ids into sprite names row by row, for comparison with what the reels show. The
// names come from the same function the game uses, so these checks prove which symbol stands
// where, not that a symbol has a particular name.
std::vector<std::vector<std::string>> Sprites(const ReelRows& rows) {
    std::vector<std::vector<std::string>> out;
    for (const auto& row : rows) {
        out.emplace_back();
        for (int id : row) out.back().push_back(LineSlotmachine::GetSpriteName(id));
    }
    return out;
}

// Opening is left to the tests, because several need their own table info and the popup rule is
// tested without a panel.
class SlotTest : public SlotFixture {};

}  // namespace

TEST_F(SlotTest, OpensWithTheSmallestLevelTwentyLinesItsJackpotAndThePayTable) {
    Open();
    EXPECT_TRUE(Config::__TURN_ON_SLOTMACHINE__);
    EXPECT_EQ(slot().m_Room.name, "slot_1");
    EXPECT_EQ(Sent("slotmachine.slotmachine_get_table_info").back().Room(), slot().m_Room.id);
    EXPECT_EQ(slot().m_Bet, (std::vector<int>{100, 1000, 5000})) << "sorted";
    EXPECT_EQ(SText(Slot::kLineLabel), "20");
    EXPECT_EQ(SText(Slot::kBetLabel), "100");
    EXPECT_EQ(SText(Slot::kTotalBetLabel), "2.000");
    EXPECT_TRUE(slot().canBet);
    EXPECT_EQ(sound->recorder().Playing().back(), "slot_bg");

    // The jackpot of the bet 100 counts up from 0 over 2 seconds.
    EXPECT_NE(SText(Slot::kJackpotLabel), "500.007");
    client->Advance(2.1);
    EXPECT_EQ(SText(Slot::kJackpotLabel), "500.007");

    // A 0 leaves the cell as the template has it: a dash.
    struct Cell {
        int row, column;
        const char* text;
        bool shown;
    };
    // Each entry is a row, a column, the expected text and whether the cell is active. The path
    // joins them, so row 10, column 2 becomes the pay table's path plus ".10.2".
    for (const Cell& c : {Cell{10, 2, "5 spin", true}, Cell{0, 3, "x20", true},
                          Cell{11, 2, "1 bonus", true}, Cell{0, 0, "-", true}}) {
        const std::string path = std::string(Slot::kPayTable) + "." + std::to_string(c.row) + "." +
                                 std::to_string(c.column);
        EXPECT_EQ(SText(path), c.text) << path;
        EXPECT_EQ(S(path)->activeSelf(), c.shown) << path;
    }
    // The guide button fades the board with the pay table in.
    PressSlot(Slot::kGuideButton);
    client->Advance(0.3);
    EXPECT_FLOAT_EQ(Slot::GetAlphaOf(S(Slot::kGuideBoard)), 1);
}

TEST_F(SlotTest, TheGuidesAndTheLogsCloseLieOverThePanelsAndCloseOnlyTheirBoard) {
    Open();
    // Taken before any board opens, as the one point that is tapped throughout: it should hit the
    // board's close while a board is open and the panel's close otherwise.
    const platform::Vector3 at = S(Slot::kCloseButton)->transform()->position();
    for (const auto& [button, board] :
         {std::pair{Slot::kGuideButton, Slot::kGuideBoard},
          std::pair{Slot::kJackpotLogButton, Slot::kJackpotLogBoard}}) {
        SCOPED_TRACE(board);
        PressSlot(button);
        ParamObject empty;
        empty.PutParamArray("jackpots", ParamArray());
        // Only the jackpot log waits for data from the server; the guide opens without an answer.
        if (board == Slot::kJackpotLogBoard) {
            ASSERT_TRUE(Deliver("slotmachine_jackpot_log", empty));
        }
        client->Advance(0.3);
        ASSERT_FLOAT_EQ(Slot::GetAlphaOf(S(board)), 1);
        // One close on screen: the board's, where the panel's stands.
        GameObject* hit = testing_support::ClickAt({at.x, at.y});
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->transform()->parent(), S(board)->transform());
        EXPECT_EQ(testing_support::WorldRect(hit),
                  testing_support::WorldRect(S(Slot::kCloseButton)));
        client->Advance(0.5);
        EXPECT_FLOAT_EQ(Slot::GetAlphaOf(S(board)), 0);
        // The tap must not go through to the panel's own close, which stands at the very same
        // place.
        EXPECT_TRUE(slot().IsPanelOpen());
    }
    // With the boards closed the same place is the panel's close again.
    EXPECT_EQ(testing_support::ClickAt({at.x, at.y}), S(Slot::kCloseButton));
}

TEST_F(SlotTest, LineAndBetButtonsWrapAndASpinCarriesTheChosenBetAndLines) {
    Open();
    struct Step {
        const char* button;
        const char* lines;
        const char* bet;
        const char* total;
    };
    // The steps build on each other, starting at 20 lines and a bet of 100. Adding to 20 lines
    // wraps to 1 and going below 1 wraps to 20; going below the bet of 100 wraps to 5000, which
    // makes a total of 20 x 5000 = 100.000.
    const Step steps[] = {
        {Slot::kAddLine, "1", "100", "100"},         {Slot::kMinusLine, "20", "100", "2.000"},
        {Slot::kMinusLine, "19", "100", "1.900"},    {Slot::kAddLine, "20", "100", "2.000"},
        {Slot::kMinusBet, "20", "5.000", "100.000"}, {Slot::kAddBet, "20", "100", "2.000"},
        {Slot::kAddBet, "20", "1.000", "20.000"},
    };
    for (const Step& s : steps) {
        PressSlot(s.button);
        EXPECT_EQ(SText(Slot::kLineLabel), s.lines) << s.button;
        EXPECT_EQ(SText(Slot::kBetLabel), s.bet) << s.button;
        EXPECT_EQ(SText(Slot::kTotalBetLabel), s.total) << s.button;
    }
    // One line drawn after a line change to 1: indicator 0 full, the others empty.
    PressSlot(Slot::kMinusLine);  // 19
    // The indicators count from 0, so with 19 lines the last full one is 18 and 19 is the first
    // empty one.
    EXPECT_FLOAT_EQ(Fill(18), 1);
    EXPECT_FLOAT_EQ(Fill(19), 0);
    PressSlot(Slot::kAddLine);  // 20

    // A spin at each bet level and at several line counts sends exactly those.
    for (int bet : {100, 1000, 5000}) {
        while (slot().m_BetCur != bet) PressSlot(Slot::kAddBet);
        // The loop below only presses the add button and relies on its wrap: from 20 lines a
        // single press gives 1, then six more presses give 7.
        for (int lines : {1, 7, 20}) {
            while (slot().m_LineCur != lines) PressSlot(Slot::kAddLine);
            SpinWith(SpinAnswer({}));
            const auto params = Sent("slotmachine.slotmachine_bet").back().Params();
            EXPECT_EQ(params.GetInt("bet_money"), bet);
            EXPECT_EQ(params.GetInt("bet_number_lines"), lines);
            EXPECT_EQ(Sent("slotmachine.slotmachine_bet").back().Room(), slot().m_Room.id);
            // The next spin is refused by the panel until this one has ended, so the reels must
            // stop before the following round.
            UntilReelsStop();
            client->Frames(2);
            ASSERT_TRUE(slot().canBet) << "a spin without a win turns betting on at its stop";
        }
    }
}

TEST_F(SlotTest, ARefusedSpinShowsTheMessageAndLetsThePlayerSpinAgain) {
    Open();
    PressSlot(Slot::kAutoSpinButton);
    ClearToast();
    SpinWith(Refusal("Không đủ tiền"), "slotmachine_bet");
    ExpectToast("Không đủ tiền", 3);
    EXPECT_FALSE(ReelsRolling());
    EXPECT_FALSE(slot().isAutoSpin) << "a refusal ends auto-spin, which would repeat it";
    EXPECT_FALSE(SShown(Slot::kAutoSpinOn));
    // Taken after the refusal, so the 30 frames that follow show whether auto-spin would send
    // anything by itself.
    const size_t sent = Spins();
    client->Frames(30);
    EXPECT_EQ(Spins(), sent) << "nothing is sent by itself after a refusal";
    EXPECT_TRUE(slot().canBet);
    SpinWith(SpinAnswer({}));
    EXPECT_EQ(Spins(), sent + 1);
}

TEST_F(SlotTest, TheReelsStopOnTheRowsAndAWinShowsItsPopupBalanceAndLinesOneByOne) {
    Open(TableInfo({10, 100}));
    const int64_t before = Config::__MONEY__;
    SpinResult s;
    s.win = 800;  // 4 times the total bet of 10 on 20 lines: a plain win
    s.totalWin = 800;
    // The player pays 10 x 20 = 200 and wins 800, a net gain of 600. The interim balance is the
    // final one less the win: before + 600 - 800 = before - 200.
    s.money = before + 600;
    s.lines = {1, 3, 2, 5};
    SpinWith(SpinAnswer(s));
    EXPECT_EQ(Config::__MONEY__, before - 200) << "the interim balance leaves the win out";
    EXPECT_TRUE(ReelsRolling());
    EXPECT_FALSE(slot().canBet);
    UntilReelsStop();
    EXPECT_EQ(Shown(), Sprites(kRows));
    EXPECT_EQ(Plays("slot_line_stop"), 5);

    // Popup 0 grows in, counts the win and pushes the final balance at the end of its hold.
    client->Frames(2);
    EXPECT_EQ(Plays("slot_low_win"), 1);
    client->Advance(2.4);
    EXPECT_EQ(SText("0.7.0.1.0"), "+ 800");
    // The label has finished counting but the balance has not moved yet: the popup's hold has to
    // end before the win is paid.
    EXPECT_EQ(Config::__MONEY__, before - 200);
    client->Advance(2.2);
    EXPECT_EQ(Config::__MONEY__, before + 600);
    EXPECT_EQ(SText(Slot::kLastWinLabel), "800");
    client->Advance(0.5);
    EXPECT_TRUE(slot().canBet);

    // 1.5 s later: line 1 with its first three symbols, then line 2 with all five.
    client->Advance(1.6);
    EXPECT_GT(Fill(0), 0);
    EXPECT_FLOAT_EQ(Fill(1), 0);
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(ChildOfCell(r, 1, 1)->activeSelf(), r < 3) << "middle row, reel " << r;
    client->Advance(2.0);
    EXPECT_FLOAT_EQ(Fill(0), 0);
    EXPECT_GT(Fill(1), 0);
    for (int r = 0; r < 5; ++r) EXPECT_TRUE(ChildOfCell(r, 0, 1)->activeSelf()) << r;
    // Three passes of 5 s each, then the lines are hidden.
    client->Advance(13.1);
    for (int k = 0; k < 20; ++k) EXPECT_FLOAT_EQ(Fill(k), 0) << k;
}

TEST_F(SlotTest, PopupKindsFollowTheWinTheTotalBetAndTheJackpot) {
    struct Case {
        int64_t win, jackpot;
        int bet, lines, kind;
    };
    // The first two cases stand on either side of the limit. 800 over a total bet of 10 x 20 = 200
    // is exactly 4 and still a plain win, while 801 is the next kind. A jackpot gives kind 2 even
    // with a win of 0. In the last case the total bet is 2147483647 x 20 = 42949672940, which does
    // not fit in 32 bits.
    const Case cases[] = {
        {800, 0, 10, 20, 0},
        {801, 0, 10, 20, 1},
        {0, 5, 10, 20, 2},
        {1000, 0, 0, 20, 0},  // a bet level of 0: no ratio, no division
        {INT64_MAX, 0, INT_MAX, 20, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(slot_rules::PopupKind(c.win, c.jackpot, c.bet, c.lines), c.kind) << c.win;
}

TEST_F(SlotTest, AJackpotBeyondThirtyTwoBitsIsAddedToTheWinAndShownWhole) {
    Open();
    SpinResult s;
    s.win = 2000000000;
    s.totalWin = 2000000000;
    // The win alone still fits in a signed 32-bit int, the jackpot does not. It is also not part
    // of totalWin, so the interim balance has to take off both: 9000000000 - 7000000000 =
    // 2000000000.
    s.jackpot = int64_t{5000000000};
    s.money = 9000000000;
    SpinWith(SpinAnswer(s));
    EXPECT_EQ(Config::__MONEY__, 9000000000 - 2000000000 - 5000000000);
    UntilReelsStop();
    client->Frames(2);
    EXPECT_EQ(Plays("slot_Vemo"), 1);
    client->Advance(4.7);
    EXPECT_EQ(SText(Slot::kLastWinLabel), "7.000.000.000");
    EXPECT_EQ(Config::__MONEY__, 9000000000);
}

TEST_F(SlotTest, ServerNumbersOutOfRangeAreCheckedBeforeUse) {
    // A "bets" array without levels: nothing to bet, nothing divided, betting stays off.
    Open(TableInfo({}));
    EXPECT_TRUE(slot().m_Bet.empty());
    EXPECT_FALSE(slot().canBet);
    // The count before the presses: with no bet level, neither the spin button nor the bet buttons
    // may send anything or divide by the number of levels.
    const size_t sent = Spins();
    PressSlot(Slot::kSpinButton);
    PressSlot(Slot::kAddBet);
    PressSlot(Slot::kMinusBet);
    client->Frames(3);
    EXPECT_EQ(Spins(), sent);

    // A bet level of 0, short rows, unknown symbols, and lines out of range.
    ASSERT_TRUE(Deliver("slotmachine_get_table_info", TableInfo({0})));
    // A second table info reaches a panel that is already open and turns betting on, even though
    // its one level is 0.
    EXPECT_TRUE(slot().canBet);
    SpinResult s;
    s.rows = {{-1, 12, 99}, {INT_MIN, 3}, {}};
    s.win = 500;
    s.lines = {0, 3, 21, 5, 2, 99, -4, -1, 3};
    SpinWith(SpinAnswer(s));
    UntilReelsStop();
    // Short and empty rows are filled up to five cells with symbol 0, and unknown ids such as 12,
    // 99 or -1 become 0 as well. Only the valid 3 in the second row keeps its place.
    ReelRows expected = {{0, 0, 0, 0, 0}, {0, 3, 0, 0, 0}, {0, 0, 0, 0, 0}};
    EXPECT_EQ(Shown(), Sprites(expected)) << "anything but a symbol id draws the bar";
    // About 5.1 s for the win popup to end and then the 1.5 s pause before the first line is
    // shown, with a little to spare.
    client->Advance(5.1 + 1.6);
    // Only line 2 (with its count held to five) is valid.
    EXPECT_EQ(slot_rules::WinLines(s.lines), (std::vector<std::pair<int, int>>{{1, 5}}));
    EXPECT_GT(Fill(1), 0);
    EXPECT_EQ(Plays("slot_low_win"), 1) << "a win over a total bet of 0 is a plain win";
}

TEST_F(SlotTest, ABonusOpensTheChestsAndThePickedOneShowsTheServersBonus) {
    Open();
    SpinResult s;
    s.bonus = 10000;
    // The final balance is 10000 above the present one and totalWin is 10000, so the interim
    // balance equals the present one and the bonus becomes visible only when a chest is opened.
    s.money = Config::__MONEY__ + 10000;
    s.totalWin = 10000;
    SpinWith(SpinAnswer(s));
    UntilReelsStop();
    client->Advance(0.3);
    EXPECT_TRUE(slot().canClickBoxBonus);
    EXPECT_FLOAT_EQ(Slot::GetAlphaOf(S(Slot::kBonusBoard)), 1);
    EXPECT_FALSE(slot().canBet);

    PressSlot("0.7.4.1");
    EXPECT_EQ(slot().idBoxBonusSelect, 1);
    PressSlot("0.7.4.2");
    EXPECT_EQ(slot().idBoxBonusSelect, 1) << "a second pick is ignored";
    // The second press still makes its sound, although it no longer changes the choice.
    EXPECT_EQ(Plays("slot_bonus_click"), 2);
    client->Advance(1.8);
    EXPECT_EQ(SText("0.7.4.1.0.0"), "+10.000");
    EXPECT_EQ(Config::__MONEY__, s.money);
    EXPECT_TRUE(SShown("0.7.4.1.2"));
    client->Advance(1.2);
    for (const char* other : {"0.7.4.0.0.0", "0.7.4.2.0.0"}) {
        std::string text = SText(other);
        // The label groups digits with dots, and std::stol would stop at the first one, reading
        // "20.000" as 20. Removing them gives 20000.
        std::erase(text, '.');
        const long shown = std::stol(text);
        // The chests not picked show made-up amounts that stay clear of the real bonus of 10000:
        // up to 9000 or from 20000 to 50000.
        EXPECT_TRUE((shown >= 0 && shown <= 9000) || (shown >= 20000 && shown <= 50000))
            << other << " " << SText(other);
    }
    client->Advance(3.2);
    EXPECT_TRUE(slot().canBet);
    EXPECT_FLOAT_EQ(Slot::GetAlphaOf(S(Slot::kBonusBoard)), 0);
}

TEST_F(SlotTest, FreeSpinsPlayToTheirEndWithoutRequestsAndCountDown) {
    Open();
    SpinResult s;
    // The rows differ from spin to spin, so the symbols on screen tell which free spin has been
    // played. Only the middle one wins; its 300 against a total bet of 100 x 20 = 2000 is a plain
    // win, hence the single popup counted at the end.
    s.freeSpins = {FreeSpin{{{8, 8, 8, 8, 8}, {0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}}, 0, 0, {}},
                   FreeSpin{kRows, 300, 0, {1, 3}},
                   FreeSpin{{{2, 2, 2, 2, 2}, {3, 3, 3, 3, 3}, {4, 4, 4, 4, 4}}, 0, 0, {}}};
    SpinWith(SpinAnswer(s));
    const size_t sent = Spins();
    UntilReelsStop();
    // No win: 1.5 s, then the effect and "2 Free Spin" before the first free spin.
    client->Advance(1.6);
    EXPECT_TRUE(SShown(Slot::kFreeSpinEffect));
    client->Advance(1.0);
    // The count is what remains after the spin about to start: three free spins give "2" before
    // the first and "1" before the second.
    EXPECT_EQ(SText(Slot::kFreeSpinCount), "2 Free Spin");
    PressSlot(Slot::kSpinButton);
    EXPECT_EQ(Spins(), sent) << "the spin button waits for the free spins";
    client->Advance(0.7);
    EXPECT_TRUE(ReelsRolling());
    UntilReelsStop();
    EXPECT_EQ(Shown(), Sprites(s.freeSpins[0].rows));
    client->Advance(3.3);
    EXPECT_EQ(SText(Slot::kFreeSpinCount), "1 Free Spin");
    client->Advance(0.7);
    UntilReelsStop();
    EXPECT_EQ(Shown(), Sprites(kRows));
    // The free spin that wins takes longer to move on: 5.0 s of popup, the 1.5 s pause, 1.7 s of
    // effect, and 0.1 s to spare before the last one is rolling.
    client->Advance(5.0 + 1.5 + 1.7 + 0.1);
    UntilReelsStop();
    EXPECT_EQ(Shown(), Sprites(s.freeSpins[2].rows));
    EXPECT_EQ(SText(Slot::kFreeSpinCount), "1 Free Spin") << "no count before the last";
    // The index has moved past the last of the three free spins, which is the point where normal
    // betting comes back.
    EXPECT_EQ(slot().mFree_spin_index, 3);
    client->Frames(2);
    EXPECT_TRUE(slot().canBet);
    EXPECT_EQ(Spins(), sent);
    EXPECT_EQ(Plays("slot_low_win") + Plays("slot_medium_win") + Plays("slot_high_win"), 1);
}

TEST_F(SlotTest, AutoSpinSendsOneSpinWhenThePreviousHasEndedAndStopsWhenSwitchedOff) {
    Open();
    // Every spin is answered; none wins, so each ends when its reels stop.
    peer.OnCommand("slotmachine.slotmachine_bet", [](const test::PeerRequest&) {
        return std::vector<test::PeerAnswer>{{"slotmachine_bet", SpinAnswer({}), true}};
    });
    const size_t before = Spins();
    PressSlot(Slot::kAutoSpinButton);
    EXPECT_TRUE(SShown(Slot::kAutoSpinOn));
    EXPECT_FALSE(SShown(Slot::kAutoSpinOff));
    // Keeps the highest number of requests seen so far. It has to equal the spins observed, so a
    // request sent early while the reels are turning makes the check fail.
    size_t most = 0;
    int spinsSeen = 0;
    while (spinsSeen < 3) {
        ASSERT_TRUE(Pump([&] { return Spins() > before + static_cast<size_t>(spinsSeen); }));
        ++spinsSeen;
        ASSERT_TRUE(Pump([&] { return ReelsRolling(); })) << "spin " << spinsSeen;
        // While the reels turn and their show runs, nothing more is sent.
        most = std::max(most, Spins() - before);
        EXPECT_EQ(most, static_cast<size_t>(spinsSeen));
        UntilReelsStop();
    }
    PressSlot(Slot::kAutoSpinButton);
    EXPECT_FALSE(slot().isAutoSpin);
    // A spin may still be under way when auto-spin is switched off. It is allowed to finish, and
    // the count is taken after it, so that it is not mistaken for a new one.
    ASSERT_TRUE(Pump([&] { return !ReelsRolling() && slot().canBet; }));
    const size_t stopped = Spins();
    client->Advance(3);
    EXPECT_EQ(Spins(), stopped);
}

TEST_F(SlotTest, ClosingMidSpinStopsTheReelsTheShowAndAutoSpinForEitherClose) {
    for (const bool byHub : {false, true}) {
        SCOPED_TRACE(byHub ? "closed by the hub" : "closed by its button");
        Open();
        PressSlot(Slot::kAutoSpinButton);
        SpinResult s;
        s.win = 100000;
        s.totalWin = 100000;
        s.money = Config::__MONEY__ + 50000;
        const int64_t interim = s.money - s.totalWin;
        // The close button keeps the panel open until the room has been left, so it needs this
        // answer. The hub closes the panel without waiting for it.
        peer.QueueAnswer("slotmachine.slotmachine_leave_room",
                         {"slotmachine_leave_room", {}, true});
        SpinWith(SpinAnswer(s));
        EXPECT_TRUE(ReelsRolling());
        if (byHub) {
            SceneMain::Instance->ExitAllMinigames();
        } else {
            PressSlot(Slot::kCloseButton);
            ASSERT_TRUE(Pump([] { return !slot().IsPanelOpen(); })) << "the leave was not answered";
        }
        EXPECT_FALSE(Config::__TURN_ON_SLOTMACHINE__);
        EXPECT_FALSE(slot().isAutoSpin);
        EXPECT_EQ(slot().Steps().Pending(), 0u);
        // The hub pushes nothing; the close button pushes the spin's final balance.
        EXPECT_EQ(Config::__MONEY__, byHub ? interim : s.money);
        // Requests and popup sounds are counted right after the close. The 10 s that follow cover
        // the rest of the roll and the popup, so anything left running would raise one of the
        // counts or change the balance.
        const size_t sent = Spins();
        const int plays = Plays("slot_low_win") + Plays("slot_medium_win") + Plays("slot_high_win");
        client->Advance(10);
        EXPECT_EQ(Spins(), sent);
        EXPECT_EQ(Plays("slot_low_win") + Plays("slot_medium_win") + Plays("slot_high_win"), plays)
            << "no popup of the closed panel";
        EXPECT_EQ(Config::__MONEY__, byHub ? interim : s.money);
    }
    // A new panel is not touched by anything of the old one.
    Open();
    EXPECT_TRUE(slot().canBet);
    EXPECT_FALSE(ReelsRolling());
}

TEST_F(SlotTest, JackpotPushesFollowTheSelectedLevelAndTheLogListsItsRows) {
    Open();
    client->Advance(2.1);
    ParamObject push;
    ParamArray list;
    // The entry for the selected bet of 100 stands third and its bet is unlike the others' order.
    // The first three jackpots are stored as they arrive and the fourth is dropped, while the
    // label looks its value up by bet and reaches 3.000.000.
    for (auto [bet, jackpot] :
         {std::pair{5000, 1}, std::pair{1000, 2}, std::pair{100, 3}, std::pair{777, 4}}) {
        ParamObject j;
        j.PutInt("bet", bet);
        j.PutLong("jackpot", jackpot * 1000000);
        list.AddParamObject(std::move(j));
    }
    push.PutParamArray("arr_jackpot", std::move(list));
    ASSERT_TRUE(Deliver("slotmachine_update_jackpot", push));
    EXPECT_EQ(Config::__JACKPOT_SLOTMACHINE__, (std::vector<int64_t>{1000000, 2000000, 3000000}));
    client->Advance(2.1);
    EXPECT_EQ(SText(Slot::kJackpotLabel), "3.000.000") << "the level of the bet 100";

    ParamObject log;
    ParamArray rows;
    ParamObject row;
    row.PutInt("bet", 1000);
    row.PutLong("gen_date", 0);
    row.PutLong("money", 12345678);
    row.PutUtfString("fb_name", "Minh Anh");
    // The row is passed without std::move, so it can be added a second time on the next line to
    // give two equal rows.
    rows.AddParamObject(row);
    rows.AddParamObject(row);
    log.PutParamArray("jackpots", std::move(rows));
    PressSlot(Slot::kJackpotLogButton);
    ASSERT_TRUE(WaitSent("lobby.slotmachine_jackpot_log"));
    EXPECT_FALSE(Sent("lobby.slotmachine_jackpot_log").back().Room().has_value());
    ASSERT_TRUE(Deliver("slotmachine_jackpot_log", log));
    GameObject* grid = S(Slot::kLogGrid);
    ASSERT_EQ(grid->transform()->childCount(), 2);
    GameObject* first = grid->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(testing_support::LabelText(Slot::ChildOf(first, "1")), "Minh Anh");
    EXPECT_EQ(testing_support::LabelText(Slot::ChildOf(first, "2")), "1.000");
    EXPECT_EQ(testing_support::LabelText(Slot::ChildOf(first, "3")), "12.345.678");
    EXPECT_TRUE(first->activeSelf());
    ParamObject empty;
    empty.PutParamArray("jackpots", ParamArray());
    ASSERT_TRUE(Deliver("slotmachine_jackpot_log", empty));
    EXPECT_EQ(grid->transform()->childCount(), 0);
}

TEST_F(SlotTest, IndicatorsFillAsTheLinesAskAndOutOfRangeLinesChangeNothing) {
    Open();
    LineSlotmachineController* reels = Reels();
    reels->EnableLines(20);
    for (int k = 0; k < 20; ++k) EXPECT_FLOAT_EQ(Fill(k), 1) << k;
    reels->EnableLines(0);
    for (int k = 0; k < 20; ++k) EXPECT_FLOAT_EQ(Fill(k), 0) << k;
    // The valid indices run from 0 to 19, so -1 and 20 are the nearest ones outside on both ends.
    // They are tried with the indicators empty, where a wrongly filled one would show up.
    reels->ShowLines(-1, true);
    reels->ShowLines(20, true);
    reels->ShowLineAndItem(20, true, 5);
    client->Frames(3);
    for (int k = 0; k < 20; ++k) EXPECT_FLOAT_EQ(Fill(k), 0) << k;

    // A line shown with no symbols fills up in 0.2 s and frames nothing.
    reels->ShowLineAndItem(4, true, 0);
    // A single frame is well short of the 0.2 s fill, so the indicator has to be somewhere
    // strictly between empty and full.
    client->Frames(1);
    EXPECT_GT(Fill(4), 0);
    EXPECT_LT(Fill(4), 1);
    // Emptied at once while filling, the fill goes on from 0.
    S("0.2.4")->GetComponent<LineFilledController>()->EnableLineForce(false);
    client->Advance(0.25);
    EXPECT_FLOAT_EQ(Fill(4), 1);
    for (int r = 0; r < 5; ++r)
        for (int row = 0; row < 3; ++row) EXPECT_FALSE(ChildOfCell(r, row, 1)->activeSelf());
}

TEST_F(SlotTest, AReelOvershootsByAThirdOfAnItemAndEasesBackToRest) {
    Open();
    LineSlotmachine* reel = Reels()->mLineSlotmachine[0].Get();
    ASSERT_NE(reel, nullptr);
    const int h = reel->HEIGHT_ITEM;
    // Integer division, so the overshoot is rounded down to whole units; the bounce check further
    // down uses the same h / 3.
    EXPECT_EQ(reel->HEIGHT_DELTA, h / 3);
    reel->SetLineItem({0, 1, 2, 3});
    reel->StartRoll(3);
    // The reel turns twice the number it is given, 3 becoming 6. A second start that was accepted
    // would therefore have changed maxRoll to 8.
    EXPECT_EQ(reel->maxRoll, 6);
    reel->StartRoll(4);
    EXPECT_EQ(reel->maxRoll, 6) << "a rolling reel ignores a new start";
    bool turned = false, slowed = false;
    float lowest = 0;
    std::vector<RollSlotState> states;
    // The frame limit keeps a reel that does not come to rest from hanging the test; the state and
    // position checks afterwards then fail instead.
    for (int frame = 0; frame < 600 && reel->mRollSlotState != __IDLE__; ++frame) {
        // A state is noted only when it differs from the last one noted, so the list is the order
        // of the transitions and not one entry per frame.
        if (states.empty() || states.back() != reel->mRollSlotState)
            states.push_back(reel->mRollSlotState);
        if (reel->mRollSlotState == __ROLLING__) {
            EXPECT_GE(reel->velocity, 200);
            EXPECT_LE(reel->velocity, 10000);
            turned |= reel->gravity < 0;
            // Reaching less than full speed counts only once gravity has turned, because the reel
            // is also slower than 10000 while it speeds up at the start.
            slowed |= turned && reel->velocity < 10000;
        }
        if (reel->mRollSlotState != __ROLLING__)
            lowest = std::min(lowest, reel->listTrf[2]->localPosition.y);
        client->Frame();
    }
    EXPECT_EQ(states, (std::vector<RollSlotState>{__ROLLING__, __ROLLING_1__, __ROLLING_2__}));
    EXPECT_TRUE(turned) << "gravity turns after half the turns";
    EXPECT_TRUE(slowed);
    // The position is sampled once a frame, so the lowest one seen can miss the true lowest point
    // by a little; hence the tolerance of 2.5.
    EXPECT_NEAR(lowest, -static_cast<float>(h / 3), 2.5f) << "the bounce below rest";
    EXPECT_NEAR(reel->listTrf[2]->localPosition.y, 0, 2);
    std::vector<std::string> shown;
    // Items 1 to 3 are the visible ones and show the ids 1, 2 and 3 set before the roll. Item 0 is
    // left out of the comparison.
    for (int i = 1; i < 4; ++i)
        shown.push_back(testing_support::SpriteName(
            reel->listTrf[static_cast<size_t>(i)]->GetChild(0)->gameObject()));
    EXPECT_EQ(shown, (std::vector<std::string>{"icon_seven", "icon_bell", "icon_cherry"}));
}

TEST_F(SlotTest, AWinShowCutByTheHubNeverReachesTheReopenedPanel) {
    Open();
    SpinResult s;
    s.win = 5000;
    s.totalWin = 5000;
    s.money = Config::__MONEY__ + 3000;
    s.lines = {1, 5};
    SpinWith(SpinAnswer(s));
    UntilReelsStop();
    client->Advance(1);  // the popup is counting
    const int64_t interim = Config::__MONEY__;
    SceneMain::Instance->ExitAllMinigames();
    Open();
    // Read from the new panel before any time passes, so the comparison after 10 s shows whether
    // the old popup wrote its win there.
    const std::string lastWin = SText(Slot::kLastWinLabel);
    client->Advance(10);
    EXPECT_EQ(SText(Slot::kLastWinLabel), lastWin);
    EXPECT_EQ(SText("0.7.0.1.0"), "");
    EXPECT_EQ(Config::__MONEY__, interim) << "the closed panel's balance push never comes";
    // A fresh panel has all 20 indicators full. The old spin's line show would have emptied them
    // and lit its own line, so full ones prove that it did not run.
    for (int k = 0; k < 20; ++k) EXPECT_FLOAT_EQ(Fill(k), 1) << "no line show of the old spin";
    EXPECT_TRUE(slot().canBet);
}
