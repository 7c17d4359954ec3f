#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/net/ParamObject.h"

namespace test {

class GamePeer;
struct PeerRequest;

// What a scenario keeps while it runs, on the peer's one thread: each connection's step
// and balance, where each loop's round began and the rooms' own values.
struct ScenarioState {
    std::int64_t startBalance = 0;
    std::map<int, std::int64_t> balances;
    std::map<int, std::string> steps;
    // For a loop's room, the place of the peer's next request when its round began, and
    // the number of rounds run before it.
    std::map<std::string, std::size_t> roundStarts;
    std::map<std::string, std::int64_t> rounds;
    std::map<std::string, nlohmann::json> roomValues;

    std::int64_t& Balance(int session) {
        return balances.try_emplace(session, startBalance).first->second;
    }
};

// While answers are made: the request (none for a loop's step or a push on joining), the
// connection they go to and its room. None while a scenario is checked.
struct AnswerContext {
    const PeerRequest* request = nullptr;
    const GamePeer* peer = nullptr;
    ScenarioState* state = nullptr;
    int session = 0;
    std::string room;
};

// Makes the context current on this thread for its lifetime.
class ContextScope {
  public:
    explicit ContextScope(const AnswerContext& context);
    ~ContextScope();
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

  private:
    const AnswerContext* previous;
};

// JSON to parameters, as GameScenario::ParamsFromJson documents.
bool ParamsFromJson(const nlohmann::json& value, platform::net::ParamObject& out,
                    std::string& error);

// {"user_name": "hung"}: every key of the condition has that text, whole number or truth
// value in the parameters; an object for an array: {"$size": 2, "$in": [15, 28]}.
bool Matches(const nlohmann::json& when, const platform::net::ParamObject& params);

// A whole number from JSON or one of the value forms that give one ({"$fromRequest": k},
// {"$fromLast": [c, k]}, {"$requestSum": k}, {"$total": [...]}, {"$times": [v, n]},
// {"$sum": [v, ...]}, {"$room": k}, {"$balance": true}),
// read in the current context; false, with the reason, for anything else.
bool WholeNumber(const nlohmann::json& value, std::int64_t& out, std::string& error);

// The first value form found in the JSON whose name is one of the names (empty: none).
std::string FindForm(const nlohmann::json& value, std::initializer_list<const char*> names);

// Adds with the sum held at the 64-bit limits.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b);

// The rounds after which every {"$byRound": [...]} in the value has come round (1 without
// one), so that checking that many rounds checks every element.
std::int64_t RoundsToCheck(const nlohmann::json& value);

}  // namespace test
