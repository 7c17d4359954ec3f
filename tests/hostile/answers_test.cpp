// Every answer the client takes, mutated, from a hostile server over the real wire.
//
// The commands come from the controllers' answer tables (kTables below), so a command
// added to a table later is covered without touching this file. Each later table game
// and mini-game controller gets its commands covered by adding its answer table to
// kTables (and, for a realistic start, its answers to kBases).
//
// For every command: the base answers (tools/demo/scenario.json's answers, answers in
// turn, pushes on joining and loop steps, then kBases), each repeated many times in one
// frame; then each key missing, each value of every other type, numbers at 0, -1 and the int and
// long limits, NaN and infinities, texts empty, long and of markup, arrays empty, of one and of
// many elements, elements of the wrong type and of a key missing. Answers reach the lobby, where
// the login's and a few others' are answers in the wrong state.
//
// A fixed seed orders them; CI runs a bounded sample (smaller long sizes, a time budget
// per table); CASINO_HOSTILE_FULL=1 runs the whole set at full sizes. A run fails on a
// sanitizer report (they abort), a frame over the budget, or a state with no way out (no
// screen that takes touches and no disconnect dialog). A wait mask left up is recorded,
// not failed: it waits for an answer to its own request.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/LoginController.h"
#include "core/Connector.h"
#include "core/SceneMain.h"
#include "games/TableGames.h"
#include "games/bacay/BaCayController.h"
#include "games/poker/PokerController.h"
#include "games/sam/SamController.h"
#include "games/tienlen/TLDLController.h"
#include "games/tienlen/TLMNController.h"
#include "games/xocdia/XocDiaController.h"
#include "lobby/LobbyController.h"
#include "minigames/ButtonMiniGamesController.h"
#include "minigames/MiniGameBauCuaController.h"
#include "minigames/MiniPokerController.h"
#include "minigames/MiniTaiXiuController.h"
#include "minigames/SlotmachineController.h"
#include "table/cards/CardValue.h"
#include "tests/hostile/HostileBases.h"
#include "tests/hostile/HostileFixture.h"
#include "tests/support/GameScenario.h"

using namespace hostile_test;
using platform::net::ParamType;
using platform::net::ParamValue;

namespace {

struct Table {
    const char* owner;
    std::vector<std::string_view> commands;
    // A mini game's answers reach it only while its panel is open: open starts the
    // opening, opened says when it is done (and again after each new login).
    void (*open)() = nullptr;
    bool (*opened)() = nullptr;
};

// The server's answer to a mini game's open request, naming its room: the menu joins it.
void AskedRoomAnswer(const char* cmd, const char* room) {
    ParamObject answer;
    answer.PutUtfString("room_name", room);
    Connector::QueueResponse(cmd, answer);
}

// A table's answers and the table they are sent at.
struct AtTable {
    Table table;
    const char* tile;
    GameObject* (*screen)();
};

GameObject* TLMNScreen() {
    return TLMNController::Instance().m_ScreenObject.Get();
}
GameObject* TLDLScreen() {
    return TLDLController::Instance().m_ScreenObject.Get();
}
GameObject* SamScreen() {
    return SamController::Instance().m_ScreenObject.Get();
}
GameObject* BaCayScreen() {
    return BaCayController::Instance().m_ScreenObject.Get();
}
GameObject* PokerScreen() {
    return PokerController::Instance().m_ScreenObject.Get();
}
GameObject* XocDiaScreen() {
    return XocDiaController::Instance().m_ScreenObject.Get();
}

// The answers of a table's room and of each shedding table, sent while the client sits
// at that table.
std::vector<AtTable> TableTables() {
    return {
        {{"TableController (at a TLMN table)", TableController::RoomAnswers().Commands()},
         "TLMN",
         TLMNScreen},
        {{"TLMNController", TLMNController::Answers().Commands()}, "TLMN", TLMNScreen},
        {{"TLDLController", TLDLController::Answers().Commands()}, "TLDL", TLDLScreen},
        {{"SamController", SamController::Answers().Commands()}, "SAM", SamScreen},
        {{"BaCayController", BaCayController::Answers().Commands()}, "BA_CAY", BaCayScreen},
        {{"PokerController", PokerController::Answers().Commands()}, "POKER", PokerScreen},
        {{"XocDiaController", XocDiaController::Answers().Commands()}, "XOC_DIA", XocDiaScreen}};
}

std::vector<Table> Tables() {
    return {
        {"SceneMain", SceneMain::Answers().Commands()},
        {"LoginController", LoginController::Answers().Commands()},
        {"LobbyController", LobbyController::Answers().Commands()},
        {"ButtonMiniGamesController", ButtonMiniGamesController::Answers().Commands()},
        {"MiniTaiXiuController", MiniTaiXiuController::Answers().Commands(),
         [] { ButtonMiniGamesController::Instance().BtTaiXiuOnClick(nullptr); },
         [] { return MiniTaiXiuController::Instance().IsPanelOpen(); }},
        {"MiniGameBauCuaController", MiniGameBauCuaController::Answers().Commands(),
         [] { AskedRoomAnswer("play_baucua", "Hostile Bau Cua"); },
         [] { return MiniGameBauCuaController::Instance().IsPanelOpen(); }},
        {"MiniPokerController", MiniPokerController::Answers().Commands(),
         [] { AskedRoomAnswer("play_minipoker", "Hostile Mini Poker"); },
         [] { return MiniPokerController::Instance().IsPanelOpen(); }},
        {"SlotmachineController", SlotmachineController::Answers().Commands(),
         [] { AskedRoomAnswer("play_slotmachine", "Hostile Slot"); },
         [] { return SlotmachineController::Instance().IsPanelOpen(); }},
    };
}

struct Payload {
    std::string label;
    ParamObject params;
    int copies = 1;
};

struct Sizes {
    size_t manyElements;
    size_t longText;
    size_t longMarkup;
};

ParamObject Without(const ParamObject& from, const std::string& key) {
    ParamObject out;
    for (const auto& k : from.Keys())
        if (k != key) out.PutValue(k, *from.Find(k));
    return out;
}
ParamObject With(const ParamObject& from, const std::string& key, ParamValue value) {
    ParamObject out = from;
    out.PutValue(key, std::move(value));
    return out;
}

ParamObject Small() {
    ParamObject o;
    o.PutInt("a", 1);
    return o;
}

// A value of each type, numbers at their edges, and texts that are empty or markup.
std::vector<std::pair<std::string, ParamValue>> Values() {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    ParamArray objects;
    objects.AddParamObject(Small());
    return {
        {"bool", ParamValue{true}},
        {"byte -1", ParamValue{std::int8_t{-1}}},
        {"short -1", ParamValue{std::int16_t{-1}}},
        {"int 0", ParamValue{std::int32_t{0}}},
        {"int -1", ParamValue{std::int32_t{-1}}},
        {"int min", ParamValue{std::numeric_limits<std::int32_t>::min()}},
        {"int max", ParamValue{std::numeric_limits<std::int32_t>::max()}},
        {"long 0", ParamValue{std::int64_t{0}}},
        {"long -1", ParamValue{std::int64_t{-1}}},
        {"long min", ParamValue{std::numeric_limits<std::int64_t>::min()}},
        {"long max", ParamValue{std::numeric_limits<std::int64_t>::max()}},
        {"float nan", ParamValue{static_cast<float>(nan)}},
        {"float -inf", ParamValue{static_cast<float>(-inf)}},
        {"double nan", ParamValue{nan}},
        {"double inf", ParamValue{inf}},
        {"double -inf", ParamValue{-inf}},
        {"text empty", ParamValue{std::string()}},
        {"text colour", ParamValue{std::string("[ff0000]")}},
        {"text ends", ParamValue{std::string("[-][-][-]")}},
        {"text open", ParamValue{std::string("[[[[b][i]")}},
        {"bool array", ParamValue{std::vector<bool>{true}}},
        {"byte array", ParamValue{std::vector<std::int8_t>{-1}}},
        {"short array", ParamValue{std::vector<std::int16_t>{-1}}},
        {"int array", ParamValue{std::vector<std::int32_t>{-1}}},
        {"long array", ParamValue{std::vector<std::int64_t>{-1}}},
        {"float array", ParamValue{std::vector<float>{static_cast<float>(nan)}}},
        {"double array", ParamValue{std::vector<double>{inf}}},
        {"text array", ParamValue{std::vector<std::string>{"[-]"}}},
        {"object", ParamValue{std::make_shared<const ParamObject>(Small())}},
        {"array", ParamValue{std::make_shared<const ParamArray>(objects)}},
    };
}

std::string Repeat(std::string_view unit, size_t size) {
    std::string text;
    text.reserve(size + unit.size());
    while (text.size() < size) text += unit;
    return text;
}

// Each key missing and each replaced, of one object.
void KeyMutations(const ParamObject& base, const std::string& prefix,
                  const std::function<void(std::string, ParamObject)>& add) {
    for (const auto& key : base.Keys()) {
        add(prefix + key + " missing", Without(base, key));
        for (auto& [name, value] : Values()) add(prefix + key + " " + name, With(base, key, value));
    }
}

// Long texts and lists of one key.
void SizeMutations(const ParamObject& base, const std::string& key, const Sizes& sizes,
                   const std::function<void(std::string, ParamObject)>& add) {
    const size_t n = sizes.manyElements;
    add(key + " long text", With(base, key, ParamValue{Repeat("Người chơi ", sizes.longText)}));
    add(key + " long '['", With(base, key, ParamValue{Repeat("[", sizes.longMarkup)}));
    add(key + " long markup",
        With(base, key, ParamValue{Repeat("[ff0000]x[-][-]", sizes.longMarkup)}));
    const ParamValue* value = base.Find(key);
    if (!value) return;
    switch (platform::net::TypeOf(*value)) {
        case ParamType::IntArray:
            add(key + " empty", With(base, key, ParamValue{std::vector<std::int32_t>{}}));
            add(key + " one", With(base, key, ParamValue{std::vector<std::int32_t>{-1}}));
            add(key + " many", With(base, key, ParamValue{std::vector<std::int32_t>(n, 7)}));
            break;
        case ParamType::Array: {
            const auto list = base.GetParamArray(key);
            ParamArray empty;
            add(key + " empty", With(base, key, ParamValue{std::make_shared<const ParamArray>()}));
            if (!list || list->Size() == 0) break;
            ParamArray one;
            one.AddValue(*list->Find(0));
            add(key + " one", With(base, key, ParamValue{std::make_shared<const ParamArray>(one)}));
            ParamArray many;
            for (size_t i = 0; i < n; ++i) many.AddValue(*list->Find(i % list->Size()));
            add(key + " many",
                With(base, key, ParamValue{std::make_shared<const ParamArray>(many)}));
            ParamArray wrong;
            for (int i = 0; i < 3; ++i) wrong.AddInt(i).AddUtfString("[-]").AddBool(true);
            add(key + " elements of other types",
                With(base, key, ParamValue{std::make_shared<const ParamArray>(wrong)}));
            const auto first = list->GetParamObject(0);
            if (!first) break;
            // Each element's key mutated in turn, and a long list whose last lacks one.
            KeyMutations(*first, key + "[0].", [&](std::string label, ParamObject element) {
                ParamArray mutated;
                mutated.AddParamObject(std::move(element));
                for (size_t i = 1; i < list->Size(); ++i) mutated.AddValue(*list->Find(i));
                add(std::move(label),
                    With(base, key, ParamValue{std::make_shared<const ParamArray>(mutated)}));
            });
            if (!first->Keys().empty()) {
                ParamArray broken = many;
                broken.AddParamObject(Without(*first, first->Keys().front()));
                add(key + " many, the last lacking " + first->Keys().front(),
                    With(base, key, ParamValue{std::make_shared<const ParamArray>(broken)}));
            }
            break;
        }
        default:
            break;
    }
}

// The payloads of one command: its bases repeated first, then every mutation, shuffled.
std::vector<Payload> PayloadsOf(const std::string& cmd, const std::vector<ParamObject>& bases,
                                const Sizes& sizes, std::mt19937& random) {
    std::vector<Payload> head;
    std::vector<Payload> rest;
    head.push_back({cmd + " empty", ParamObject{}, 1});
    for (const auto& base : bases) {
        head.push_back({cmd + " base x100", base, 100});
        const auto add = [&](std::string label, ParamObject params) {
            rest.push_back({cmd + " " + label, std::move(params), 1});
        };
        KeyMutations(base, "", add);
        for (const auto& key : base.Keys()) SizeMutations(base, key, sizes, add);
    }
    std::shuffle(rest.begin(), rest.end(), random);
    head.insert(head.end(), std::make_move_iterator(rest.begin()),
                std::make_move_iterator(rest.end()));
    return head;
}

class HostileAnswers : public HostileFixture {
  protected:
    // Pushes the answer, then a mark nobody takes: once the mark is queued, all before it
    // arrived. Frames then run until the command's items are taken, or for a while when
    // the state leaves them (an answer in the wrong state); the queue is then emptied.
    void Send(const std::string& cmd, const Payload& payload) {
        step = payload.label;
        for (int i = 0; i < payload.copies; ++i) peer.PushExtensionResponse(cmd, payload.params);
        ParamObject mark;
        mark.PutInt("seq", ++marks);
        peer.PushExtensionResponse(kMark, mark);
        const bool arrived =
            Run([&] { return Queued(kMark) > 0 || DialogShown(); }, std::chrono::seconds(60));
        if (!arrived) ADD_FAILURE() << "the answer never arrived: " << step;
        for (int frames = 0; frames < payload.copies + 4 && Queued(cmd) > 0; ++frames) TimedFrame();
        RunFrames(2);
        Connector::ClearResponsesForTest();
        // What the answer started (rows joining one by one, toasts) runs on.
        for (int i = 0; i < 3; ++i) TimedFrame(0.5f);
    }
    // After each answer: a way out, or the run stops; the dialog leads to a new login.
    bool Check() {
        if (MaskShown()) ++masksLeft;
        if (DialogShown()) {
            ++disconnects;
            LeaveThroughTheDialog();
            LogInAgain();
            if (opening) Open(*opening);
            return !HasFatalFailure();
        }
        if (!HasWayOut()) {
            ADD_FAILURE() << "no way out after " << step;
            return false;
        }
        return true;
    }

    // Opens the table's mini game, for its answers to reach it.
    void Open(const Table& table) {
        opening = &table;
        table.open();
        if (!Run([&] { return table.opened() && !MaskShown(); }, std::chrono::seconds(10)))
            ADD_FAILURE() << table.owner << " did not open";
    }

    // At the table of the tile, an onlooker: from the lobby, its room list or another table.
    bool EnterTable(const AtTable& at) {
        if (ScreenUsable(at.screen())) return true;
        if (TableUsable()) {
            // At another table: leave it as its back button does for an onlooker
            // (a seated player's stand-up would wait for the server).
            SceneMain* hub = SceneMain::Instance.Get();
            if (!hub) return false;
            hub->GotoLobby(1, false);
            if (!Run([&] { return LobbyUsable(); })) return false;
        }
        if (!LobbyUsable()) return false;
        if (lobby().mLobbyState == __LOBBY_CHOICE_ROOM__) {
            // A leave returns to that game's room list, masked until the list comes.
            peer.PushExtensionResponse("get_full_list_table",
                                       lobby_test::RoomList({{"tlmn_a", 1, 1}}));
            if (!Run([&] { return !MaskShown() && !Rows(LobbyController::kRoomGrid).empty(); }))
                return false;
            client->Advance(0.2);
            if (Config::__GAME_ID__ != *TableGameOfTile(at.tile)->gameId) {
                // Another game's list: back to the games.
                Tap(LobbyController::kBackButton);
                if (!Run([&] { return lobby().mLobbyState == __LOBBY_MAIN__ && !MaskShown(); }))
                    return false;
                client->Advance(0.2);
            }
        }
        if (lobby().mLobbyState != __LOBBY_CHOICE_ROOM__) OpenRoomList(at.tile, {{"tlmn_a", 1, 1}});
        if (HasFatalFailure()) return false;
        const auto rows = Rows(LobbyController::kRoomGrid);
        return !rows.empty() && testing_support::Click(rows[0]) &&
               Run([&] { return ScreenUsable(at.screen()); });
    }

    // Well-formed answers pushed in this order at once (from the room given, if any), then
    // taken within a few frames.
    void SendInOrder(const std::string& label,
                     const std::vector<std::pair<std::string, ParamObject>>& answers,
                     std::optional<int> roomId = {}) {
        step = label;
        for (const auto& [cmd, params] : answers) peer.PushExtensionResponse(cmd, params, roomId);
        ParamObject mark;
        mark.PutInt("seq", ++marks);
        peer.PushExtensionResponse(kMark, mark);
        if (!Run([&] { return Queued(kMark) > 0 || DialogShown(); }, std::chrono::seconds(60)))
            ADD_FAILURE() << "the answers never arrived: " << step;
        const auto waiting = [&] {
            return std::any_of(answers.begin(), answers.end(),
                               [](const auto& answer) { return Queued(answer.first) > 0; });
        };
        // A chat flood is taken in one frame, the few lines left of it one a frame.
        const int bound = static_cast<int>(TableController::kChatFlood) + 4;
        for (int frames = 0; frames < bound && waiting(); ++frames) TimedFrame();
        EXPECT_FALSE(waiting()) << "answers still queued " << bound << " frames after " << step;
        Connector::ClearResponsesForTest();
        for (int i = 0; i < 4; ++i) TimedFrame(0.5f);
    }

    static constexpr const char* kMark = "hostile_mark";
    const Table* opening = nullptr;
    int marks = 0;
    int masksLeft = 0;
    int disconnects = 0;
};

TEST_F(HostileAnswers, EveryCommandOfEveryTableSurvivesMutatedAnswers) {
    const bool full = FullRun();
    const Sizes sizes = full ? Sizes{100000, 1 << 20, 1 << 20} : Sizes{1000, 64 << 10, 64 << 10};
    const auto budgetPerTable = std::chrono::seconds(full ? 0 : 14);
    const auto bases = BaseAnswers();
    std::mt19937 random(20261227);

    EnterLobbyWithInfo();
    for (const Table& table : Tables()) {
        if (table.open) Open(table);
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::vector<Payload>> perCommand;
        for (std::string_view command : table.commands) {
            const std::string cmd(command);
            const auto found = bases.find(cmd);
            perCommand.push_back(
                PayloadsOf(cmd, found == bases.end() ? std::vector<ParamObject>{} : found->second,
                           sizes, random));
        }
        // Round robin over the commands, so a bounded run reaches each of them.
        size_t sent = 0;
        size_t total = 0;
        for (const auto& payloads : perCommand) total += payloads.size();
        bool going = true;
        for (size_t round = 0; going; ++round) {
            going = false;
            for (size_t c = 0; c < perCommand.size(); ++c) {
                if (round >= perCommand[c].size()) continue;
                if (!full && std::chrono::steady_clock::now() - start > budgetPerTable) break;
                going = true;
                Send(std::string(table.commands[c]), perCommand[c][round]);
                ++sent;
                if (!Check()) return;
            }
        }
        std::cout << "[ hostile  ] " << table.owner << ": " << table.commands.size()
                  << " commands, " << sent << " of " << total << " payloads" << std::endl;
    }
    std::cout << "[ hostile  ] disconnects " << disconnects << ", wait mask left up after "
              << masksLeft << " payloads\n";
}

// The table room's answers, mutated, while the client is at a Tiến lên miền Nam table, and
// each shedding table's own answers at that table (an onlooker, or seated once an answer
// seated it); a table left for the lobby is entered again before the next answer.
TEST_F(HostileAnswers, EveryTableRoomAnswerSurvivesMutatedAnswersAtATable) {
    const bool full = FullRun();
    const Sizes sizes = full ? Sizes{100000, 1 << 20, 1 << 20} : Sizes{1000, 64 << 10, 64 << 10};
    const auto budget = std::chrono::seconds(full ? 0 : 20);
    const auto bases = BaseAnswers();
    std::mt19937 random(20261228);
    EnterLobbyWithInfo();
    for (const AtTable& at : TableTables()) {
        const Table& table = at.table;
        const auto start = std::chrono::steady_clock::now();
        size_t sent = 0;
        for (std::string_view command : table.commands) {
            const std::string cmd(command);
            const auto found = bases.find(cmd);
            const auto payloads =
                PayloadsOf(cmd, found == bases.end() ? std::vector<ParamObject>{} : found->second,
                           sizes, random);
            // A share of the budget for each command, so that every one is reached.
            // In milliseconds: a table of more commands than seconds gets a share too.
            const auto share = std::chrono::duration_cast<std::chrono::milliseconds>(budget) /
                               static_cast<int>(table.commands.size());
            const auto commandStart = std::chrono::steady_clock::now();
            for (const auto& payload : payloads) {
                if (!full && std::chrono::steady_clock::now() - commandStart > share) break;
                ASSERT_TRUE(EnterTable(at)) << "the table did not open again after " << step;
                Send(cmd, payload);
                ++sent;
                if (!Check()) return;
            }
        }
        std::cout << "[ hostile  ] " << table.owner << ": " << table.commands.size()
                  << " commands, " << sent << " payloads in "
                  << std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::steady_clock::now() - start)
                         .count()
                  << " s" << std::endl;
    }
}

// Every base answer of every table in two more states: the room list up, and a table's
// join pending (its mask waits for the join's answer, which never comes).
TEST_F(HostileAnswers, EveryBaseAnswerInTheRoomListAndDuringAPendingJoin) {
    const auto bases = BaseAnswers();
    const auto sendAll = [&](const char* state) {
        for (const Table& table : Tables())
            for (std::string_view command : table.commands) {
                const std::string cmd(command);
                const auto found = bases.find(cmd);
                if (found == bases.end()) continue;
                for (const auto& base : found->second) {
                    Send(cmd, {cmd + " base, " + state, base, 10});
                    if (!Check()) return;
                }
            }
    };
    EnterLobbyWithInfo();
    OpenRoomList("TLMN", {{"tlmn_a", 1, 1}, {"tlmn_b", 1, 2}});
    sendAll("the room list up");
    LogInAgain();
    OpenRoomList("TLMN", {{"tlmn_a", 1, 1}, {"tlmn_b", 1, 2}});
    peer.SetAnswerJoins(false);
    ASSERT_TRUE(testing_support::Click(Rows(LobbyController::kRoomGrid)[0]));
    sendAll("a join pending");
    std::cout << "[ hostile  ] disconnects " << disconnects << ", wait mask left up after "
              << masksLeft << " payloads\n";
}

// Well-formed answers in the wrong order at each shedding table: a second deal, a deal
// without a new match, answers of the room left, and a flood of chat lines before the own
// turn. Each leaves the table showing what the last answers say.
TEST_F(HostileAnswers, WrongOrderSequencesAtEachSheddingTable) {
    const auto bases = BaseAnswers();
    const auto base = [&](const char* cmd) {
        const auto found = bases.find(cmd);
        return found == bases.end() || found->second.empty() ? ParamObject{} : found->second[0];
    };
    const auto ints = [](std::initializer_list<std::pair<const char*, int>> values) {
        ParamObject p;
        for (const auto& [key, value] : values) p.PutInt(key, value);
        return p;
    };
    ParamObject seat = ints({{"can_seat", 1}, {"seat", 2}, {"state", 0}, {"host_id", 1}});
    seat.PutLong("total_money", 2500000);
    const auto deal = [&](std::vector<int> cards) {
        ParamObject p = ints({{"fight_turn", 1},
                              {"time_wait", 15000},
                              {"time_wait_fight", 15000},
                              {"time_wait_sam", 10000}});
        p.PutIntArray("cards", std::move(cards));
        return p;
    };
    const std::vector<int> first{0, 13, 26, 39, 1, 14, 27, 40, 2, 15, 28, 41, 3};
    const std::vector<int> second{4, 17, 30, 43, 6, 19, 32, 45, 7, 20, 33, 46, 8};
    struct At {
        AtTable at;
        SheddingTable& (*game)();
    };
    const std::vector<At> tables{{{{"TLMNController", {}}, "TLMN", TLMNScreen},
                                  []() -> SheddingTable& { return TLMNController::Instance(); }},
                                 {{{"TLDLController", {}}, "TLDL", TLDLScreen},
                                  []() -> SheddingTable& { return TLDLController::Instance(); }},
                                 {{{"SamController", {}}, "SAM", SamScreen},
                                  []() -> SheddingTable& { return SamController::Instance(); }}};
    // Only the last deal's hand shows, and nothing of a play before it.
    const auto onlyTheSecondHand = [&](SheddingTable& game) {
        const std::vector<int>& hand = game.mCardsOnHand;
        EXPECT_FALSE(hand.empty()) << step;
        for (int id : hand) EXPECT_TRUE(cardid::Contains(second, id)) << step << ": " << id;
        for (size_t id = 0; id < game.mCardController.size(); ++id) {
            const bool shown = game.mCardController[id].IsActivite();
            EXPECT_TRUE(!shown || cardid::Contains(hand, static_cast<int>(id)))
                << step << ": " << id;
        }
        EXPECT_TRUE(game.mCardsFight.empty()) << step;
    };
    EnterLobbyWithInfo();
    for (const At& table : tables) {
        const std::string name = table.at.table.owner;
        ASSERT_TRUE(EnterTable(table.at)) << name;
        SendInOrder(
            name + ": a second deal",
            {{"player_seat", seat}, {"deal_card", deal(first)}, {"deal_card", deal(second)}});
        onlyTheSecondHand(table.game());
        ParamObject play = ints({{"can_fight", 1}, {"player_fight", 1}});
        play.PutIntArray("cards", {5, 18});
        SendInOrder(name + ": a deal without a new match", {{"deal_card", deal(first)},
                                                            {"fight", play},
                                                            {"finish_match", base("finish_match")},
                                                            {"deal_card", deal(second)}});
        onlyTheSecondHand(table.game());

        std::vector<std::pair<std::string, ParamObject>> flood(10000, {"chat", base("chat")});
        flood.push_back({"fight_turn", ints({{"fight_turn", 2}, {"can_skip", 0}})});
        SendInOrder(name + ": a flood before the own turn", flood);
        EXPECT_TRUE(testing_support::At(table.at.screen(), TableController::kPlayButton)
                        ->activeInHierarchy())
            << step;

        ASSERT_TRUE(table.game().mRoom.has_value());
        const int left = table.game().mRoom->id;
        step = name + ": the table left";
        SceneMain::Instance.Get()->GotoLobby(1, false);
        ASSERT_TRUE(Run([&] { return LobbyUsable(); })) << step;
        SendInOrder(name + ": answers of the room left",
                    {{"new_player", base("new_player")}, {"chat", base("chat")}}, left);
        ASSERT_TRUE(EnterTable(table.at)) << step;
        RunFrames(3);
        const std::string stranger = base("new_player").GetUtfString("user_id");
        for (int s = 0; s < table.game().SeatCount(); ++s) {
            const PlayerController* player = table.game().Seat(s);
            EXPECT_TRUE(!player || player->GetUserName() != stranger) << step;
        }
        EXPECT_FALSE(testing_support::At(table.at.screen(), TableController::kChatBadge)
                         ->activeInHierarchy())
            << step;
        ASSERT_TRUE(HasWayOut()) << step;
    }
}

}  // namespace

// A mini game closed by the hub (entering a table, joining the lobby room: no leave), so
// that its room goes on sending: nothing of what it sends waits in the queue for the next
// panel, and the panel opens again.
TEST_F(HostileAnswers, AnswersOfAClosedMiniGamesRoomNeverWaitForTheNextPanel) {
    const auto bases = BaseAnswers();
    const std::map<std::string, int (*)()> rooms{
        {"MiniTaiXiuController", [] { return MiniTaiXiuController::Instance().mRoom.id; }},
        {"MiniGameBauCuaController", [] { return MiniGameBauCuaController::Instance().mRoom.id; }},
        {"MiniPokerController", [] { return MiniPokerController::Instance().mRoom.id; }},
        {"SlotmachineController", [] { return SlotmachineController::Instance().mRoom.id; }}};
    EnterLobbyWithInfo();
    for (const Table& table : Tables()) {
        const auto room = rooms.find(table.owner);
        if (room == rooms.end()) continue;
        Open(table);
        ASSERT_TRUE(table.opened()) << table.owner;
        const int roomId = room->second();
        SceneMain::Instance.Get()->ExitAllMinigames();
        ASSERT_FALSE(table.opened()) << table.owner;
        std::vector<std::pair<std::string, ParamObject>> answers;
        for (std::string_view command : table.commands) {
            const auto found = bases.find(std::string(command));
            answers.emplace_back(command, found == bases.end() || found->second.empty()
                                              ? ParamObject{}
                                              : found->second[0]);
        }
        SendInOrder(std::string(table.owner) + ": its room's answers after the close", answers,
                    roomId);
        Open(table);
        EXPECT_TRUE(table.opened()) << step;
        SceneMain::Instance.Get()->ExitAllMinigames();
    }
}
