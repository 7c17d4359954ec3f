/*
 * Builds the server's answers for the slot machine as param objects and drives the running client
 * through them against the loopback peer. A test describes a spin or a table as plain data, turns
 * it into an answer, opens the machine through the menu and lets SpinWith queue the answer, press
 * the button and wait until the client has taken it. The reading helpers then look at the live
 * panel, its reels and the recorded sounds. The panel is a singleton, so its state outlasts a
 * close and TearDown has to close it. An answer must be queued before the press that asks for it.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Config.h"
#include "core/Connector.h"
#include "minigames/ButtonMiniGamesController.h"
#include "minigames/SlotmachineController.h"
#include "minigames/slotmachine/LineFilledController.h"
#include "minigames/slotmachine/LineSlotmachineController.h"
#include "platform/net/ParamArray.h"
#include "platform/scene/Random.h"
#include "tests/lobby/LobbyFixture.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/SoundResources.h"
#include "tests/support/UiInput.h"

namespace slot_test {

using namespace lobby_test;
using ReelRows = std::vector<std::vector<int>>;

// The three rows of a spin, top to bottom, reels left to right.
inline const ReelRows kRows = {{1, 2, 3, 4, 5}, {6, 6, 6, 7, 8}, {9, 10, 11, 0, 1}};

struct FreeSpin {
    ReelRows rows = kRows;
    int win = 0;
    int bonus = 0;
    std::vector<int> lines;
};

// The fields are sent as they stand and nothing is derived: a test that sets win must set totalWin
// too, because the client takes the interim balance from totalWin. With money 1000 and totalWin
// 300 the client holds 700 until the show ends.
struct SpinResult {
    ReelRows rows = kRows;
    int win = 0;
    int bonus = 0;
    std::vector<int> lines;
    // The balance after the spin with its winnings included.
    int64_t money = 1000000;
    int totalWin = 0;
    // Left unset, the answer carries no jackpot key at all, which differs from a jackpot of 0.
    std::optional<int64_t> jackpot;
    std::vector<FreeSpin> freeSpins;
};

// Needs three rows, since it indexes them directly. Their lengths are free, so a test can send
// rows that are short or empty.
inline void PutRows(ParamObject& p, const ReelRows& rows) {
    p.PutIntArray("line_1", rows[0]);
    p.PutIntArray("line_2", rows[1]);
    p.PutIntArray("line_3", rows[2]);
}

inline ParamObject SpinAnswer(const SpinResult& s) {
    ParamObject p;
    p.PutInt("can_bet", 1);
    // Taken from the list itself, so the announced count and the entries below agree.
    p.PutInt("number_free_spin", static_cast<int>(s.freeSpins.size()));
    p.PutInt("total_money_win", s.totalWin);
    p.PutInt("total_money_bonus", 0);
    PutRows(p, s.rows);
    p.PutInt("money_win", s.win);
    p.PutInt("money_bonus", s.bonus);
    p.PutIntArray("arr_line_win", s.lines);
    p.PutInt("type", 0);
    p.PutLong("money", s.money);
    if (s.jackpot) p.PutLong("money_win_jackpot", *s.jackpot);
    // A spin without free spins has no "free_spin_result" key. The entries keep the order of the
    // list, which is the order they are played in.
    if (!s.freeSpins.empty()) {
        ParamArray entries;
        for (const FreeSpin& f : s.freeSpins) {
            ParamObject e;
            PutRows(e, f.rows);
            e.PutInt("money_win_when_free_spin", f.win);
            e.PutInt("money_bonus_when_free_spin", f.bonus);
            e.PutIntArray("arr_line_win_when_free_spin", f.lines);
            entries.AddParamObject(std::move(e));
        }
        p.PutParamArray("free_spin_result", std::move(entries));
    }
    return p;
}

// A refusal has no rows, wins or balance, just the zero flag and the text for the player.
inline ParamObject Refusal(const std::string& message) {
    ParamObject p;
    p.PutInt("can_bet", 0);
    p.PutUtfString("message", message);
    return p;
}

// The default bets are out of order, which lets a test see the client sort them. An empty factor
// list stands for the default pay table below.
inline ParamObject TableInfo(const std::vector<int>& bets = {5000, 100, 1000},
                             std::vector<int> factors = {}) {
    if (factors.empty()) {
        // Sixty factors fill 12 rows of 5, so index = row * 5 + column: 3 is row 0 column 3, 52 is
        // row 10 column 2 and 57 is row 11 column 2. The zeros belong to cells that stay hidden.
        factors.assign(60, 0);
        factors[3] = 20;
        factors[52] = 5;
        factors[57] = 1;
    }
    ParamObject level;
    level.PutLong("money", 0);
    level.PutIntArray("bets", bets);
    ParamArray jackpots;
    for (int bet : bets) {
        ParamObject j;
        j.PutInt("bet", bet);
        // The bet is widened before the product, so a large bet cannot overflow an int. For the
        // bet 100 it gives 500007, shown as "500.007".
        j.PutLong("jackpot", int64_t{bet} * 5000 + 7);
        jackpots.AddParamObject(std::move(j));
    }
    level.PutParamArray("arr_jackpot", std::move(jackpots));
    ParamArray levels;
    levels.AddParamObject(std::move(level));
    ParamObject info;
    info.PutIntArray("factor_arr", factors);
    info.PutParamArray("bets_arr", std::move(levels));
    return info;
}

// The client in the lobby with the slot machine opened through the menu, against the
// loopback peer.
class SlotFixture : public LobbyFixture {
  protected:
    void SetUp() override {
        // Made before the lobby and released after it, so the sound recorder outlives the client
        // that plays into it.
        sound = std::make_unique<testing_support::SoundResources>(
            "minigames-slot",
            std::vector<std::string>{"slot_button", "slot_spin", "slot_low_win", "slot_medium_win",
                                     "slot_high_win", "slot_Vemo", "slot_bonus_click",
                                     "slot_line_stop", "slot_bg", "bg_lobby"});
        LobbyFixture::SetUp();
        // A constant source makes whatever draws from it repeat from run to run.
        platform::Random::SetSource([] { return 0.5; });
        EnterLobbyWithInfo();
        Config::__SOUND__ = 1;
        Config::__MUSIC__ = 1;
    }
    void TearDown() override {
        // The panel has to go while the lobby still stands, and the next test expects to open a
        // fresh one.
        if (slot().IsPanelOpen()) slot().Destroy(false);
        Config::__TURN_ON_SLOTMACHINE__ = false;
        platform::Random::SetSource(nullptr);
        LobbyFixture::TearDown();
        sound.reset();
    }

    static SlotmachineController& slot() { return SlotmachineController::Instance(); }
    static GameObject* S(const std::string& path) { return slot().Child(path); }
    static std::string SText(const std::string& path) {
        return testing_support::LabelText(S(path));
    }
    // Asks for the whole chain of parents, so an active object under a hidden one counts as not
    // shown. A missing object does too.
    static bool SShown(const std::string& path) {
        GameObject* o = S(path);
        return o && o->activeInHierarchy();
    }
    void PressSlot(const std::string& path) {
        ASSERT_TRUE(testing_support::Click(S(path))) << path << " is not touchable";
    }

    // The menu asks, the peer names the room and answers the table information.
    void Open(const ParamObject& info = TableInfo()) {
        ParamObject room;
        room.PutUtfString("room_name", "slot_1");
        peer.QueueAnswer("lobby.play_slotmachine", {"play_slotmachine", room, false});
        peer.QueueAnswer("slotmachine.slotmachine_get_table_info",
                         {"slotmachine_get_table_info", info, true});
        ButtonMiniGamesController::Instance().BtSlotmachineOnClick(nullptr);
        // The queue is empty both before the answer arrives and after it is taken. The flag
        // remembers that it was seen, so the first emptiness is not mistaken for the second.
        bool arrived = false;
        ASSERT_TRUE(Pump([&] {
            arrived |= Queued("slotmachine_get_table_info") > 0;
            return slot().IsPanelOpen() && !MaskShown() && arrived &&
                   Queued("slotmachine_get_table_info") == 0;
        })) << "the slot machine did not open with its table information";
        client->Frames(2);
    }

    // The player presses spin; the peer answers with the given answer.
    void SpinWith(const ParamObject& answer, const std::string& cmd = "slotmachine_bet") {
        peer.QueueAnswer("slotmachine.slotmachine_bet", {cmd, answer, true});
        // The sent list grows over the whole test, so the wait is for one request more than before
        // this press.
        const size_t before = Sent("slotmachine.slotmachine_bet").size();
        PressSlot(SlotmachineController::kSpinButton);
        ASSERT_TRUE(WaitSent("slotmachine.slotmachine_bet", before + 1)) << "no spin was sent";
        ASSERT_TRUE(Pump([&] { return AnswerTaken(cmd); })) << "the spin answer was not taken";
    }
    // Waits in the same two stages as Open: first the command is seen in the queue, then it is
    // gone.
    bool AnswerTaken(const std::string& cmd) {
        bool arrived = false;
        return Pump([&] {
            arrived |= Queued(cmd) > 0;
            return arrived && Queued(cmd) == 0;
        });
    }

    static LineSlotmachineController* Reels() { return slot().Reels(); }
    // A reel that cannot start a roll counts as moving. Without a panel or reels the result is
    // false, so callers that need reels must check for them too.
    static bool ReelsRolling() {
        auto* reels = Reels();
        if (!reels) return false;
        for (const auto& reel : reels->mLineSlotmachine)
            if (reel && !reel->CanRoll()) return true;
        return false;
    }
    // Steps until the reels stand still and have called back.
    void UntilReelsStop() {
        ASSERT_TRUE(client->driver().FramesUntil(
            [] { return !ReelsRolling() && Reels() && !Reels()->OnSpinDoneCallback; }, 60 * 10))
            << "the reels did not stop";
    }
    // The symbol sprites on screen, rows top to bottom, reels left to right.
    static std::vector<std::vector<std::string>> Shown() {
        // Child 0 of a cell is the symbol; child 1 is the frame that a winning line switches on.
        std::vector<std::vector<std::string>> rows(3);
        for (int row = 0; row < 3; ++row)
            for (int r = 0; r < 5; ++r)
                rows[static_cast<size_t>(row)].push_back(
                    testing_support::SpriteName(ChildOfCell(r, row, 0)));
        return rows;
    }
    static GameObject* ChildOfCell(int reel, int row, int child) {
        platform::Transform* cell = Reels() ? Reels()->Cell(reel, row) : nullptr;
        return cell && cell->childCount() > child ? cell->GetChild(child)->gameObject() : nullptr;
    }
    static float Fill(int line) {
        GameObject* o = S("0.2." + std::to_string(line));
        auto* f = o ? o->GetComponent<LineFilledController>() : nullptr;
        return f ? f->Fill() : -1;
    }
    // Counts since the start of the test, not since the last spin.
    int Plays(const std::string& clip) const {
        int n = 0;
        for (const auto& p : sound->recorder().Plays()) n += p.clip == clip;
        return n;
    }
    size_t Spins() const { return Sent("slotmachine.slotmachine_bet").size(); }

    std::unique_ptr<testing_support::SoundResources> sound;
};

}  // namespace slot_test
