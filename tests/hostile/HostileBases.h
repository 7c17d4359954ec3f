/*
 * Collects realistic server answers, grouped by command, as the starting point for mutated input.
 * BaseAnswers reads the demo scenario, works out the parameters of each round with WithoutRounds,
 * turns them into ParamObjects with FromJson and keeps the distinct ones. The JSON lists here then
 * fill in commands that have no entry yet, and the shared list adds further forms of commands that
 * may already have one. That order matters, because the filling step looks at what the map already
 * holds. Conversion errors are reported through googletest, so the functions belong inside a
 * running test.
 */
#pragma once

// The realistic answers the hostile run starts from, before it mutates them.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/net/ParamObject.h"
#include "tests/support/GameScenario.h"
#include "tests/support/ScenarioValues.h"

namespace hostile_test {

using platform::net::ParamObject;

// Realistic answers for the commands the demo scenario does not answer (its format:
// {"$long": n} names a long).
inline constexpr const char* kBases = R"({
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
  "update_state": [{}, {"update_player_state": [{"seat": 1, "state": 0, "play_state": 0,
                                                 "money": {"$long": 98000}}]}],
  "player_role": [{"dealer_id": 1, "small_id": 2, "big_id": 3, "small_bet_money": 1000,
                   "small_player_total_money": {"$long": 99000}, "big_bet_money": {"$long": 2000},
                   "big_player_total_money": {"$long": 198000}, "bet_time": 15000}],
  "player_bet": [{"player_bet": 1, "bet_choice": 2, "bet_money": {"$long": 2000},
                  "player_total_bet_money": {"$long": 2000}, "player_total_money": {"$long": 98000},
                  "player_bet_money": {"$long": 98000}, "is_ante_bet": false}],
  "bet_turn": [{"bet_turn": 1, "bet_option": 1, "raise_min": {"$long": 2000},
                "raise_max": {"$long": 9000}, "money_for_call": {"$long": 1000}}],
  "card_hint": [{"highest_card": [0, 13, 26, 1, 2], "hand_type": 3, "number_signicant_cards": 3}],
  "open_card": [{"cards": [5]}],
  "finish_by_fold": [{"seat": 1, "money_finish": {"$long": 6000}, "update_money": {"$long": 104000},
                      "update_total_money": {"$long": 5104000}, "total_bet": 6000,
                      "money_win": 6000}],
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
                  "player_info": {"avatar_img": "", "money": {"$long": 5250000}}},
                 {"list_players": [{"nick": "Hùng", "seat": 1, "money": {"$long": 3200000},
                                    "user_id": "hung_demo", "avatar": ""}],
                  "is_playing": true, "table_fee": 1000, "host_id": 1,
                  "match_info": {"bet_round": 1, "community_cards": [1, 2, 3],
                                 "total_bet": {"$long": 6000}, "fight_turn": 1,
                                 "list_player_state": [{"seat": 1, "play_state": 0,
                                                        "bet_money": {"$long": 2000}}]},
                  "player_info": {"avatar_img": "", "money": {"$long": 5250000}}}]
})";

// Answers whose command another game's table answers too, in the form of the Xóc Đĩa
// table: added to the scenario's, whichever game that answers.
inline constexpr const char* kSharedCommandBases = R"({
  "table_info": [{"list_players": [{"nick": "Hùng", "seat": 1, "money": {"$long": 3200000},
                                    "user_id": "hung_demo", "avatar": "", "state": 0}],
                  "is_playing": true, "table_fee": 1000, "host_id": 1,
                  "match_info": {"money_big_even": {"$long": 5000},
                                 "money_big_odd": {"$long": 2000},
                                 "money_small_0": {"$long": 0}, "money_small_1": {"$long": 300},
                                 "money_small_3": {"$long": 0}, "money_small_4": {"$long": 100},
                                 "game_state": 3, "time_remain": 12},
                  "player_info": {"avatar": "", "money": {"$long": 5250000}}}],
  "finish_match": [{"host_id": 1, "big_result": 1, "small_result": 3,
                    "list_players_result": [{"seat": 1,
                                             "list_money_return":
                                                 {"$longArray": [0, 2000, 0, 0, 300, 0]},
                                             "list_money_win": {"$longArray": [0, 0, 0, 0, 0, 0]},
                                             "money_change": {"$long": 4000},
                                             "money": {"$long": 3204000}}]}]
})";

// Realistic answers of the Xóc Đĩa table's own commands.
inline constexpr const char* kXocDiaBases = R"({
  "dat_lai": [{"list_money_return": {"$longArray": [1000, 500]}, "seat": 1,
               "money_bet": {"$long": 1500}, "money_big_even": {"$long": 4000},
               "money_big_odd": {"$long": 1500}, "money_small_0": {"$long": 0},
               "money_small_1": {"$long": 0}, "money_small_3": {"$long": 0},
               "money_small_4": {"$long": 0}, "money": {"$long": 3201500}}],
  "player_bet": [{"is_success": true, "seat": 1, "money_bet": {"$long": 1000}, "cua": 1,
                  "type": 1, "money_remain": {"$long": 3199000},
                  "money_big_even": {"$long": 5000}, "money_big_odd": {"$long": 3000},
                  "money_small_0": {"$long": 0}, "money_small_1": {"$long": 300},
                  "money_small_3": {"$long": 0}, "money_small_4": {"$long": 100}},
                 {"is_success": false, "reason": "Bạn không đủ tiền"}],
  "register_host": [{"host_id": 1}],
  "player_register_host": [{"is_success": false, "message": "Bàn đã có nhà cái"}],
  "player_cancel_host": [{"is_success": true, "message": "Đã hủy làm cái"}],
  "begin_bet": [{"time": 15000}],
  "player_ban_cua": [{"is_success": true, "message": ""}],
  "ban_cua": [{"time": 5000, "host_id": 1}],
  "update_bet_money": [{"money_bet": {"$long": 100}, "money_big_even": {"$long": 5000},
                        "money_big_odd": {"$long": 3000}, "money_small_0": {"$long": 0},
                        "money_small_1": {"$long": 300}, "money_small_3": {"$long": 0},
                        "money_small_4": {"$long": 100}}],
  "update_history": [{"list_history": [4, 0, 2, 1, 3]}]
})";

// Converts one set of parameters with the scenario's own reader, so the lists above can use the
// same markers for longs and arrays of longs as the demo file.
inline ParamObject FromJson(const nlohmann::json& json) {
    ParamObject out;
    std::string error;
    // EXPECT_TRUE records a failure and carries on. ASSERT_TRUE cannot be used here, because it
    // returns without a value and this function has to return an object. After a failure the
    // caller still gets out as the reader left it.
    EXPECT_TRUE(test::GameScenario::ParamsFromJson(json, out, error)) << error;
    return out;
}

// A loop step's parameters with each {"$round": n} made n and each {"$byRound": [...]}
// made its element of that round.
inline nlohmann::json WithoutRounds(const nlohmann::json& value, std::size_t round) {
    // The marker counts only as the sole key of its object; with other keys beside it, the object
    // is ordinary data. The same n is returned for every round. Testing contains first matters,
    // since operator[] on a const json must not be given a missing key.
    if (value.is_object() && value.size() == 1 && value.contains("$round")) return value["$round"];
    // The list repeats when there are more rounds than elements: with three elements, round 4
    // takes index 4 % 3 = 1. The chosen element may hold markers itself, hence the recursion. An
    // empty list is ruled out before the remainder, which would otherwise divide by zero; it falls
    // through and is copied as it stands.
    if (value.is_object() && value.size() == 1 && value.contains("$byRound") &&
        value["$byRound"].is_array() && !value["$byRound"].empty())
        return WithoutRounds(value["$byRound"][round % value["$byRound"].size()], round);
    nlohmann::json copy = value;
    // Arrays and objects are walked the same way, and for an object the loop visits the values, so
    // keys stay unchanged. In round 1, {"a": {"$byRound": [5, 6]}, "b": [{"$round": 9}]} becomes
    // {"a": 6, "b": [9]}. Plain values skip the loop and come back as they are.
    if (copy.is_structured())
        for (auto& element : copy) element = WithoutRounds(element, round);
    return copy;
}

// The base answers of every command: the demo scenario's (its answers, answers in turn,
// pushes on joining and loop steps, each distinct one once), then the lists above.
inline std::map<std::string, std::vector<ParamObject>> BaseAnswers() {
    // A map keeps the commands sorted by name, so a run visits them in the same order each time.
    // Within a command the answers keep the order in which they were added.
    std::map<std::string, std::vector<ParamObject>> bases;
    // Null when the variable is not set. It is tested before the string is built, because making a
    // std::string from a null pointer is undefined.
    const char* resources = std::getenv("CASINO_RESOURCES");
    // The scenario lies beside the resources folder, not in it, hence the step up. Without the
    // variable the path depends on the working directory.
    std::ifstream in(std::string(resources ? resources : "resources") +
                     "/../tools/demo/scenario.json");
    std::stringstream text;
    // Reads the whole file at once. If it could not be opened, nothing is inserted and the text
    // stays empty.
    text << in.rdbuf();
    // With false as the last argument a parse error gives a discarded value instead of an
    // exception. Such a value is not an object, so section below finds nothing in it and the map
    // is filled from the lists alone.
    const auto scenario = nlohmann::json::parse(text.str(), nullptr, false);
    // Every round's parameters of an answer that changes by round.
    const auto take = [&bases](const nlohmann::json& answer) {
        // An answer without "params" counts as one with no parameters, so its command still gets a
        // base. value() needs an object and throws on any other kind of json.
        const nlohmann::json json = answer.value("params", nlohmann::json::object());
        // The number of rounds is worked out once, from the parameters that still carry their
        // markers. Rounds count from 0, as WithoutRounds expects for its index.
        for (std::int64_t round = 0, rounds = test::RoundsToCheck(json); round < rounds; ++round) {
            ParamObject params = FromJson(WithoutRounds(json, static_cast<std::size_t>(round)));
            // Creates the command's list on first use, and from then on bases.count(cmd) is 1,
            // which the filling step below relies on. The list is never left empty, since the
            // first answer has nothing to equal.
            auto& list = bases[answer.value("cmd", "")];
            // Compares whole parameter sets. Rounds that come out alike leave one base, so an
            // answer without markers is stored once however many rounds are checked.
            const auto same = [&params](const ParamObject& o) { return o == params; };
            // The search has to finish before the move, because same refers to params. After the
            // move params is not read again; the next round builds its own.
            if (std::none_of(list.begin(), list.end(), same)) list.push_back(std::move(params));
        }
    };
    // Stands in for a section that is absent. section returns it by reference, so it must outlive
    // the call, which a temporary would not.
    static const nlohmann::json none = nlohmann::json::object();
    // The return type is spelled out because a lambda would otherwise return a copy. The loops
    // below call items() on the result, and items() only refers to its json, so a temporary copy
    // could be gone before the first step.
    const auto section = [&scenario](const char* name) -> const nlohmann::json& {
        // Both tests come before the lookup, since operator[] on a const json needs the key to
        // exist. With the empty object as the answer, the loops over a section run zero times.
        return scenario.is_object() && scenario.contains(name) ? scenario[name] : none;
    };
    // Both sections map a key to a list of answers. The key is not used for grouping: take files
    // each answer under its own "cmd", so one entry can feed several commands.
    for (const char* lists : {"answers", "joinPushes"})
        for (const auto& [key, answers] : section(lists).items())
            for (const auto& answer : answers) take(answer);
    // One level deeper than the sections above: a request holds turns, and each turn holds its
    // answers. All turns are taken, not just the first.
    for (const auto& [request, turns] : section("answersInTurn").items())
        for (const auto& turn : turns)
            for (const auto& answer : turn) take(answer);
    // Steps have the same form as answers, with "cmd" and "params", so take can read them and
    // resolve their round markers. A loop without "steps" adds nothing.
    for (const auto& loop : section("loops"))
        for (const auto& step : loop.value("steps", nlohmann::json::array())) take(step);
    for (const char* list : {kBases, kXocDiaBases}) {
        // Parsed with exceptions on, unlike the scenario, so a typing error in a list stops the
        // test at once. The result needs a name of its own, because items() refers to it for the
        // whole loop.
        const auto listed = nlohmann::json::parse(list);
        // The first source to name a command wins: if the map already has it, none of this list's
        // answers for it are added. The test runs once for each command, before its first answer,
        // so a command with several answers gets them all. Answers are added here without looking
        // for equal ones.
        for (const auto& [cmd, answers] : listed.items())
            if (!bases.count(cmd))
                for (const auto& answer : answers) bases[cmd].push_back(FromJson(answer));
    }
    // Has to come after the filling step. Added earlier, these answers would create entries for
    // "table_info" and "finish_match", and the forms listed for them in kBases would then be
    // skipped.
    const auto shared = nlohmann::json::parse(kSharedCommandBases);
    // Each answer is wrapped in the form take reads, a "cmd" with its "params". Going through take
    // adds it beside the answers already there and drops it if an equal one exists.
    for (const auto& [cmd, answers] : shared.items())
        for (const auto& answer : answers) take(nlohmann::json{{"cmd", cmd}, {"params", answer}});
    // Each command in the map has at least one answer, because an entry is made just when there is
    // one to put in it. A caller can take the first without testing for an empty list.
    return bases;
}

}  // namespace hostile_test
