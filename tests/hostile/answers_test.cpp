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
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/LoginController.h"
#include "core/Connector.h"
#include "core/SceneMain.h"
#include "games/TableGames.h"
#include "games/sam/SamController.h"
#include "games/tienlen/TLDLController.h"
#include "games/tienlen/TLMNController.h"
#include "lobby/LobbyController.h"
#include "minigames/ButtonMiniGamesController.h"
#include "minigames/MiniGameBauCuaController.h"
#include "minigames/MiniPokerController.h"
#include "minigames/MiniTaiXiuController.h"
#include "minigames/SlotmachineController.h"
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

// The answers of a table's room and of each shedding table, sent while the client sits
// at that table.
std::vector<AtTable> TableTables() {
    return {{{"TableController (at a TLMN table)", TableController::RoomAnswers().Commands()},
             "TLMN",
             TLMNScreen},
            {{"TLMNController", TLMNController::Answers().Commands()}, "TLMN", TLMNScreen},
            {{"TLDLController", TLDLController::Answers().Commands()}, "TLDL", TLDLScreen},
            {{"SamController", SamController::Answers().Commands()}, "SAM", SamScreen}};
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

// Realistic answers for the commands the demo scenario does not answer (its format:
// {"$long": n} names a long).
constexpr const char* kBases = R"({
  "register": [{"is_success": true, "user_name": "alice02"},
               {"is_success": false, "reason": "Tên đăng nhập đã tồn tại"}],
  "card_cotroller": [{"open_exchange_card": 1, "open_recharge_card": 1, "open_chuyenkhoan": 0,
                      "iap_amount": [1, 2], "iap_money": [20000, 50000], "iap_bonus": [0, 10]}],
  "game_invite": [{"game_id": 1, "title": 1, "user_invite": "Minh Anh", "table_fee": 1000}],
  "update_money_now": [{"money": {"$long": 5000}}],
  "update_diamond_now": [{"diamond": {"$long": 7}}],
  "new_message": [{"number_not_read": 3}],
  "message_title": [{"number_message_not_read": {"$long": 2}}],
  "purchase_iap": [{"is_success": true, "money": {"$long": 900000}, "message": "Nạp thành công"}],
  "minigame_taixiu_finish_match": [{"money": {"$long": 1000}, "total_money_win": {"$long": 500}},
                                   {"tmb": {"$long": 20000}, "t": 1, "bt": 0, "mw": {"$long": 0},
                                    "mr": {"$long": 5000}, "ml": {"$long": 15000},
                                    "m": {"$long": 985000}}],
  "minigame_taixiu_new_match": [{"t": 25, "im": {"$long": 5002}}],
  "minigame_taixiu_update_match": [{"tut": 3, "tux": 2, "tmt": {"$long": 90000},
                                    "tmx": {"$long": 40000}}],
  "minigame_taixiu_bet": [{"is": true, "tmb": {"$long": 10000}, "mr": {"$long": 990000}, "t": 1},
                          {"is": false, "r": "Hết giờ đặt cược"}],
  "minigame_taixiu_result_match": [{"tut": 3, "tux": 2, "tmt": {"$long": 90000},
                                    "tmx": {"$long": 40000}, "d1": 3, "d2": 5, "d3": 6}],
  "request_ads": [{"success": false, "message": "Hết lượt xem"}],
  "get_gift_by_ads": [{"success": true, "time_wait_ads": 30, "money": {"$long": 1000},
                       "diamond": {"$long": 1}, "message": "Nhận quà"}],
  "get_user_message": [{"list": [{"id": 1, "title": "Chào"}]}],
  "get_admin_message": [{"list": [{"id": 2, "title": "Bảo trì"}]}],
  "get_gift_code": [{"success": true, "money": {"$long": 1000}, "diamond": {"$long": 2},
                     "message": "Đổi mã thành công"}],
  "pop_up": [{"list_popup": [{"id": 1, "image": "", "link": ""}]}],
  "change_nick": [{"is_success": true, "new_nick": "Minh Anh 2", "message": ""}],
  "register_name": [{"is_success": true, "new_money": {"$long": 10}, "new_diamond": {"$long": 1}}],
  "exchange_gift": [{"is_success": true, "new_money": {"$long": 10}, "new_diamond": {"$long": 1},
                     "message": "Đổi quà thành công"}],
  "share_link_success": [{"success": true, "money": {"$long": 100}, "diamond": {"$long": 1},
                          "message": "Cảm ơn"}],
  "change_pass": [{"is_success": false, "reason": "Mật khẩu cũ không đúng"}],
  "change_avatar": [{"is_success": true, "avatar": "3"}],
  "recharge_card": [{"is_success": false, "reason": "Thẻ không hợp lệ"}],
  "transaction_money_user": [{"is_success": false, "reason": "Không đủ tiền"}],
  "slotmachine_win_jackpot": [{"nick_name": "Minh Anh", "money_win_jackpot": {"$long": 5000000},
                               "bet": 1000}],
  "minipoker_win_jackpot": [{"nick_name": "Minh Anh", "money_win_jackpot": {"$long": 5000000},
                             "bet": 100}],
  "notify_all_server": [{"message": "Bảo trì lúc 23:00"}],
  "speaker_all_server": [{"success": true, "nick_name": "Minh Anh", "message": "Chào cả nhà",
                          "money": {"$long": 990000}}],
  "slotmachine_update_jackpot": [{"arr_jackpot": [{"jackpot": {"$long": 500000}},
                                                  {"jackpot": {"$long": 5000000}}]}],
  "minipoker_update_jackpot": [{"arr_jackpot": [{"jackpot": {"$long": 400000}}]}],
  "baucua_finish_match": [{"money": {"$long": 10000}, "total_money_win": {"$long": 2000},
                           "result": [1, 2, 3]}],
  "show_interstitial": [{}],
  "game_view": [{}],
  "play_minipoker": [{"room_name": "minipoker_1"}],
  "play_slotmachine": [{"room_name": "slot_1"}],
  "play_baucua": [{"room_name": "baucua_1"}],
  "slotmachine_bet": [{"can_bet": 1, "number_free_spin": 1, "total_money_win": 300,
                       "total_money_bonus": 100, "line_1": [1, 2, 3, 4, 5],
                       "line_2": [6, 6, 6, 7, 8], "line_3": [9, 10, 11, 0, 1],
                       "money_win": 200, "money_bonus": 100, "arr_line_win": [1, 3],
                       "type": 0, "money": {"$long": 5000000},
                       "money_win_jackpot": {"$long": 1000},
                       "free_spin_result": [{"line_1": [1, 2, 3, 4, 5], "line_2": [6, 6, 6, 7, 8],
                                             "line_3": [9, 10, 11, 0, 1],
                                             "money_win_when_free_spin": 50,
                                             "money_bonus_when_free_spin": 0,
                                             "arr_line_win_when_free_spin": [2, 5]}]},
                      {"can_bet": 0, "message": "Không đủ tiền"}],
  "slotmachine_jackpot_log": [{"jackpots": [{"bet": 1000, "gen_date": {"$long": 1766822400000},
                                             "money": {"$long": 51200000}, "fb_name": "Minh Anh"}]}],
  "new_player": [{"seat_player": 0, "player_money": {"$long": 300000}, "player_avatar": "",
                  "name": "Dũng", "user_id": "dung04", "player_state": 0, "host_id": 0}],
  "player_leave": [{"seat": 1, "reason": 0}, {"seat": 0, "reason": 3}],
  "update_host": [{"host_id": 3}],
  "new_match": [{}],
  "reset_match": [{}],
  "not_leave_room": [{"message": "Đang chơi, không thể rời bàn"}],
  "request_leave": [{"permit": 0}],
  "update_money": [{"seat": 1, "new_money": {"$long": 1500000}, "delta_money": {"$long": 500000}}],
  "update_state": [{}],
  "deal_card": [{"cards": [0, 13, 26, 39, 1, 14, 27, 40, 2, 15, 28, 41, 3], "time_wait": 15000,
                 "fight_turn": 0}],
  "fight_turn": [{"fight_turn": 0, "can_skip": 1}],
  "fight": [{"can_fight": 1, "player_fight": 1, "cards": [5, 18]}, {"can_fight": 0}],
  "skip": [{"can_skip": 1, "id": 1}],
  "new_round": [{}],
  "fight_all_card": [{"seat": 1, "rank": 1}],
  "finish_match": [{"game_result": [{"seat": 1, "rank": 1, "number_card_remain": 0,
                                     "total_money": {"$long": 1020000},
                                     "money_change_in_table": {"$long": 20000},
                                     "money_change": {"$long": 20000}, "card_remains": [],
                                     "list_two_card": [1], "remain_three_cub": true,
                                     "list_four_of_kind": [2, 15, 28, 41],
                                     "list_three_pair": [3, 16], "note": "x"}]}],
  "new_level": [{}],
  "table_info": [{"list_players": [{"nick": "Hùng", "seat": 1, "money": {"$long": 3200000},
                                    "user_id": "hung_demo", "avatar": "", "state": 0}],
                  "is_playing": true, "table_fee": 5000, "host_id": 1, "match_info": {},
                  "player_info": {"avatar_img": "", "money": {"$long": 5250000}}}]
})";

ParamObject FromJson(const nlohmann::json& json) {
    ParamObject out;
    std::string error;
    EXPECT_TRUE(test::GameScenario::ParamsFromJson(json, out, error)) << error;
    return out;
}

// A loop step's parameters with each {"$round": n} made n.
nlohmann::json WithoutRounds(const nlohmann::json& value) {
    if (value.is_object() && value.size() == 1 && value.contains("$round")) return value["$round"];
    nlohmann::json copy = value;
    if (copy.is_structured())
        for (auto& element : copy) element = WithoutRounds(element);
    return copy;
}

// The base answers of every command: the demo scenario's (its answers, answers in turn,
// pushes on joining and loop steps, each distinct one once), then the list above.
std::map<std::string, std::vector<ParamObject>> BaseAnswers() {
    std::map<std::string, std::vector<ParamObject>> bases;
    const char* resources = std::getenv("CASINO_RESOURCES");
    std::ifstream in(std::string(resources ? resources : "resources") +
                     "/../tools/demo/scenario.json");
    std::stringstream text;
    text << in.rdbuf();
    const auto scenario = nlohmann::json::parse(text.str(), nullptr, false);
    const auto take = [&bases](const nlohmann::json& answer) {
        ParamObject params =
            FromJson(WithoutRounds(answer.value("params", nlohmann::json::object())));
        auto& list = bases[answer.value("cmd", "")];
        const auto same = [&params](const ParamObject& o) { return o.Dump() == params.Dump(); };
        if (std::none_of(list.begin(), list.end(), same)) list.push_back(std::move(params));
    };
    static const nlohmann::json none = nlohmann::json::object();
    const auto section = [&scenario](const char* name) -> const nlohmann::json& {
        return scenario.is_object() && scenario.contains(name) ? scenario[name] : none;
    };
    for (const char* lists : {"answers", "joinPushes"})
        for (const auto& [key, answers] : section(lists).items())
            for (const auto& answer : answers) take(answer);
    for (const auto& [request, turns] : section("answersInTurn").items())
        for (const auto& turn : turns)
            for (const auto& answer : turn) take(answer);
    for (const auto& loop : section("loops"))
        for (const auto& step : loop.value("steps", nlohmann::json::array())) take(step);
    const auto listed = nlohmann::json::parse(kBases);
    for (const auto& [cmd, answers] : listed.items())
        if (!bases.count(cmd))
            for (const auto& answer : answers) bases[cmd].push_back(FromJson(answer));
    return bases;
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
    const auto enterTable = [&](const AtTable& at) {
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
    };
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
            const auto share = budget / static_cast<int>(table.commands.size());
            const auto commandStart = std::chrono::steady_clock::now();
            for (const auto& payload : payloads) {
                if (!full && std::chrono::steady_clock::now() - commandStart > share) break;
                ASSERT_TRUE(enterTable(at)) << "the table did not open again after " << step;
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

}  // namespace
