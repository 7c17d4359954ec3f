#include "tests/support/GameScenario.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>

#include "tests/support/GamePeer.h"

namespace test {

using nlohmann::json;
using platform::net::ParamArray;
using platform::net::ParamObject;
using platform::net::ParamValue;

namespace {

bool ToValue(const json& value, ParamValue& out, std::string& error);

template <typename T>
bool Integer(const json& value, T& out) {
    if (!value.is_number_integer()) return false;
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(n);
        return true;
    }
    const auto n = value.get<std::int64_t>();
    if (n < std::numeric_limits<T>::min() || n > std::numeric_limits<T>::max()) return false;
    out = static_cast<T>(n);
    return true;
}

template <typename T>
bool Scalar(const json& value, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) return false;
        out = value.get<bool>();
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) return false;
        out = value.get<std::string>();
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) return false;
        out = value.get<T>();
        return true;
    } else {
        return Integer(value, out);
    }
}

template <typename T>
bool Typed(const json& value, bool array, ParamValue& out) {
    if (!array) {
        T scalar{};
        if (!Scalar(value, scalar)) return false;
        out = ParamValue(std::in_place_type<T>, std::move(scalar));
        return true;
    }
    if (!value.is_array()) return false;
    std::vector<T> values;
    for (const auto& element : value) {
        T scalar{};
        if (!Scalar(element, scalar)) return false;
        values.push_back(std::move(scalar));
    }
    out = ParamValue(std::move(values));
    return true;
}

// {"$long": 5}, {"$intArray": [1, 2]} and the like.
bool TypedForm(const std::string& name, const json& value, ParamValue& out) {
    const bool array = name.size() > 5 && name.ends_with("Array");
    const std::string base = array ? name.substr(0, name.size() - 5) : name;
    if (base == "$bool") return Typed<bool>(value, array, out);
    if (base == "$byte") return Typed<std::int8_t>(value, array, out);
    if (base == "$short") return Typed<std::int16_t>(value, array, out);
    if (base == "$int") return Typed<std::int32_t>(value, array, out);
    if (base == "$long") return Typed<std::int64_t>(value, array, out);
    if (base == "$float") return Typed<float>(value, array, out);
    if (base == "$double") return Typed<double>(value, array, out);
    if (base == "$text") return Typed<std::string>(value, array, out);
    return false;
}

bool ArrayValue(const json& value, ParamValue& out, std::string& error) {
    bool bools = !value.empty(), texts = !value.empty(), ints = !value.empty(),
         numbers = !value.empty(), longs = false;
    for (const auto& element : value) {
        bools = bools && element.is_boolean();
        texts = texts && element.is_string();
        numbers = numbers && element.is_number();
        std::int32_t small;
        std::int64_t large;
        const bool isInt = Integer(element, small);
        ints = ints && (isInt || Integer(element, large));
        longs = longs || (!isInt && element.is_number_integer());
    }
    if (bools) return Typed<bool>(value, true, out);
    if (texts) return Typed<std::string>(value, true, out);
    if (ints) {
        return longs ? Typed<std::int64_t>(value, true, out)
                     : Typed<std::int32_t>(value, true, out);
    }
    if (numbers) return Typed<double>(value, true, out);
    ParamArray array;
    for (const auto& element : value) {
        ParamValue converted;
        if (!ToValue(element, converted, error)) return false;
        array.AddValue(std::move(converted));
    }
    out = ParamValue(std::make_shared<const ParamArray>(std::move(array)));
    return true;
}

bool ToValue(const json& value, ParamValue& out, std::string& error) {
    if (value.is_object() && value.size() == 1 && value.begin().key().starts_with("$")) {
        if (TypedForm(value.begin().key(), value.begin().value(), out)) return true;
        error = "bad typed value " + value.dump();
        return false;
    }
    if (value.is_object()) {
        ParamObject object;
        if (!GameScenario::ParamsFromJson(value, object, error)) return false;
        out = ParamValue(std::make_shared<const ParamObject>(std::move(object)));
        return true;
    }
    if (value.is_array()) return ArrayValue(value, out, error);
    if (value.is_boolean()) return Typed<bool>(value, false, out);
    if (value.is_string()) return Typed<std::string>(value, false, out);
    if (value.is_number_integer()) {
        std::int32_t small;
        if (Integer(value, small)) return Typed<std::int32_t>(value, false, out);
        if (Typed<std::int64_t>(value, false, out)) return true;
    } else if (value.is_number()) {
        return Typed<double>(value, false, out);
    }
    error = "no parameter type for " + value.dump();
    return false;
}

std::string Text(const json& object, const char* name, const std::string& fallback = "") {
    const auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : fallback;
}

int Int(const json& object, const char* name, int fallback = 0) {
    const auto found = object.find(name);
    std::int32_t value = fallback;
    if (found != object.end()) Integer(*found, value);
    return value;
}

// An answer sent only when the request's parameters hold every value of when, and not
// all of unless.
struct ConditionalAnswer {
    PeerAnswer answer;
    ParamObject when;
    ParamObject unless;
};

// Whether the parameters hold each of the values, key by key.
bool Holds(const ParamObject& params, const ParamObject& values) {
    for (const std::string& key : values.Keys()) {
        const ParamValue* held = params.Find(key);
        if (held == nullptr) return false;
        ParamObject mine, theirs;
        mine.PutValue(key, *held);
        theirs.PutValue(key, *values.Find(key));
        if (!(mine == theirs)) return false;
    }
    return true;
}

// A copy of the parameters with each {"$round": base} made {"$long": base + round}.
json WithRound(const json& value, std::int64_t round) {
    if (value.is_object() && value.size() == 1 && value.contains("$round") &&
        value["$round"].is_number_integer())
        return json{{"$long", value["$round"].get<std::int64_t>() + round}};
    if (!value.is_structured()) return value;
    json copy = value;
    for (auto& element : copy) element = WithRound(element, round);
    return copy;
}

bool CheckAnswers(const std::string& cmd, const json& answers, std::string& error) {
    if (!answers.is_array()) {
        error = "the answers of " + cmd + " must be a list";
        return false;
    }
    for (const auto& answer : answers) {
        ParamObject params, when, unless;
        if (!answer.is_object() || !answer.contains("cmd") ||
            (answer.contains("fromRoom") && !answer["fromRoom"].is_boolean()) ||
            !GameScenario::ParamsFromJson(answer.value("params", json::object()), params, error) ||
            !GameScenario::ParamsFromJson(answer.value("when", json::object()), when, error) ||
            !GameScenario::ParamsFromJson(answer.value("unless", json::object()), unless, error)) {
            if (error.empty()) error = "bad answer of " + cmd;
            return false;
        }
    }
    return true;
}

std::vector<ConditionalAnswer> ReadAnswers(const json& list) {
    std::vector<ConditionalAnswer> answers;
    std::string error;
    for (const auto& answer : list) {
        ConditionalAnswer made;
        made.answer.cmd = Text(answer, "cmd");
        GameScenario::ParamsFromJson(answer.value("params", json::object()), made.answer.params,
                                     error);
        made.answer.fromRequestRoom = answer.value("fromRoom", true);
        GameScenario::ParamsFromJson(answer.value("when", json::object()), made.when, error);
        GameScenario::ParamsFromJson(answer.value("unless", json::object()), made.unless, error);
        answers.push_back(std::move(made));
    }
    return answers;
}

// The answers whose conditions the request's parameters meet.
std::vector<PeerAnswer> AnswersFor(const std::vector<ConditionalAnswer>& answers,
                                   const PeerRequest& request) {
    const ParamObject params = request.Params();
    std::vector<PeerAnswer> sent;
    for (const auto& answer : answers) {
        if (!Holds(params, answer.when) ||
            (answer.unless.Size() > 0 && Holds(params, answer.unless)))
            continue;
        sent.push_back(answer.answer);
    }
    return sent;
}

bool CheckLoops(const json& loops, std::string& error) {
    if (!loops.is_array()) {
        error = "\"loops\" must be a list";
        return false;
    }
    for (const auto& loop : loops) {
        const json steps = loop.is_object() ? loop.value("steps", json()) : json();
        if (!loop.is_object() || !loop.contains("room") || !loop["room"].is_string() ||
            !steps.is_array() || steps.empty()) {
            error = "a loop needs a \"room\" and a list of \"steps\"";
            return false;
        }
        double length = 0;
        for (const auto& step : steps) {
            ParamObject params;
            if (!step.is_object() || !step.contains("cmd") || !step["cmd"].is_string() ||
                !step.value("after", json(0)).is_number() || step.value("after", 0.0) < 0 ||
                step.value("after", 0.0) > 86400 ||
                !GameScenario::ParamsFromJson(WithRound(step.value("params", json::object()), 0),
                                              params, error)) {
                if (error.empty()) error = "bad step in the loop of " + loop["room"].dump();
                return false;
            }
            length += step.value("after", 0.0);
        }
        if (length <= 0) {
            error = "the loop of " + loop["room"].dump() + " takes no time";
            return false;
        }
    }
    return true;
}

// One loop's place: the step it waits for and the round it is in.
struct LoopRun {
    GamePeer* peer;
    std::string room;
    json steps;
    std::size_t step = 0;
    std::int64_t round = 0;
};

void ScheduleStep(const std::shared_ptr<LoopRun>& run) {
    const json& step = run->steps[run->step];
    const auto delay =
        std::chrono::milliseconds(static_cast<std::int64_t>(step.value("after", 0.0) * 1000.0));
    run->peer->After(delay, [run] {
        const json& due = run->steps[run->step];
        ParamObject params;
        std::string error;
        GameScenario::ParamsFromJson(WithRound(due.value("params", json::object()), run->round),
                                     params, error);
        run->peer->PushToRoom(run->room, due["cmd"].get<std::string>(), params);
        if (++run->step == run->steps.size()) {
            run->step = 0;
            ++run->round;
        }
        ScheduleStep(run);
    });
}

}  // namespace

bool GameScenario::ParamsFromJson(const json& value, ParamObject& out, std::string& error) {
    if (!value.is_object()) {
        error = "parameters must be an object: " + value.dump();
        return false;
    }
    for (const auto& [name, element] : value.items()) {
        ParamValue converted;
        if (!ToValue(element, converted, error)) return false;
        out.PutValue(name, std::move(converted));
    }
    return true;
}

std::optional<GameScenario> GameScenario::Parse(const std::string& text, std::string& error) {
    GameScenario scenario;
    scenario.document = json::parse(text, nullptr, false);
    const json& doc = scenario.document;
    if (doc.is_discarded() || !doc.is_object()) {
        error = "the scenario is no JSON object";
        return std::nullopt;
    }
    const int port = Int(doc, "port", 0);
    if (port < 0 || port > 65535) {
        error = "bad port";
        return std::nullopt;
    }
    scenario.port = port;
    // Check every parameter set now, so that ApplyTo cannot fail half-way.
    ParamObject scratch;
    if (doc.contains("loginData") && !ParamsFromJson(doc["loginData"], scratch, error)) {
        return std::nullopt;
    }
    if (doc.contains("answers")) {
        if (!doc["answers"].is_object()) {
            error = "\"answers\" must map commands to lists of answers";
            return std::nullopt;
        }
        for (const auto& [cmd, answers] : doc["answers"].items())
            if (!CheckAnswers(cmd, answers, error)) return std::nullopt;
    }
    if (doc.contains("answersInTurn")) {
        if (!doc["answersInTurn"].is_object()) {
            error = "\"answersInTurn\" must map commands to lists of turns";
            return std::nullopt;
        }
        for (const auto& [cmd, turns] : doc["answersInTurn"].items()) {
            if (!turns.is_array() || turns.empty()) {
                error = "the turns of " + cmd + " must be a list of answer lists";
                return std::nullopt;
            }
            for (const auto& turn : turns)
                if (!CheckAnswers(cmd, turn, error)) return std::nullopt;
        }
    }
    if (doc.contains("loops") && !CheckLoops(doc["loops"], error)) return std::nullopt;
    if (doc.contains("leaveCommands")) {
        const json& leaves = doc["leaveCommands"];
        const auto answered = doc.value("answers", json::object());
        if (!leaves.is_array()) {
            error = "\"leaveCommands\" must be a list of commands";
            return std::nullopt;
        }
        for (const auto& cmd : leaves) {
            if (!cmd.is_string() || !answered.contains(cmd.get<std::string>())) {
                error = "each of \"leaveCommands\" must be a command of \"answers\"";
                return std::nullopt;
            }
        }
    }
    return scenario;
}

void GameScenario::ApplyTo(GamePeer& peer) const {
    std::string error;
    const json& doc = document;
    for (const auto& account : doc.value("accounts", json::array())) {
        peer.AddAccount(Text(account, "user"), Text(account, "password"));
    }
    if (doc.contains("otherNamesLogIn") && doc["otherNamesLogIn"].is_boolean()) {
        peer.LetOtherNamesIn(doc["otherNamesLogIn"].get<bool>());
    }
    if (doc.contains("wrongLogin")) {
        peer.SetWrongLoginAnswer(Text(doc["wrongLogin"], "message"),
                                 Int(doc["wrongLogin"], "code"));
    }
    if (doc.contains("refuseLogins")) {
        peer.RefuseLogins(Text(doc["refuseLogins"], "message"), Int(doc["refuseLogins"], "code"));
    }
    if (doc.contains("loginData")) {
        ParamObject data;
        ParamsFromJson(doc["loginData"], data, error);
        peer.SetLoginData(data);
    }
    for (const auto& room : doc.value("rooms", json::array())) {
        peer.AddRoom(Text(room, "name"), Text(room, "password"));
    }
    for (const auto& room : doc.value("refusedRooms", json::array())) {
        peer.RefuseRoom(Text(room, "name"), Text(room, "message"), Int(room, "code"));
    }
    if (doc.contains("answerPings") && doc["answerPings"].is_boolean()) {
        peer.SetAnswerPings(doc["answerPings"].get<bool>());
    }
    const json leaves = doc.value("leaveCommands", json::array());
    const auto leavesRoom = [&leaves](const std::string& cmd) {
        return std::find(leaves.begin(), leaves.end(), cmd) != leaves.end();
    };
    const json answersByCommand = doc.value("answers", json::object());
    for (const auto& [cmd, list] : answersByCommand.items()) {
        // Every request of the command gets the whole list, each time, but for the answers
        // whose conditions its parameters do not meet; a leave command first takes the
        // sender out of the request's room.
        peer.OnCommand(cmd, [answers = ReadAnswers(list), leave = leavesRoom(cmd),
                             peerPtr = &peer](const PeerRequest& request) {
            if (leave && request.Room()) peerPtr->LeaveRoom(request.session, *request.Room());
            return AnswersFor(answers, request);
        });
    }
    const json turnsByCommand = doc.value("answersInTurn", json::object());
    for (const auto& [cmd, list] : turnsByCommand.items()) {
        std::vector<std::vector<ConditionalAnswer>> turns;
        for (const auto& turn : list) turns.push_back(ReadAnswers(turn));
        // Each request gets the next turn's answers, round and round. Handlers run on the
        // peer's one thread.
        peer.OnCommand(
            cmd, [turns, next = std::make_shared<std::size_t>(0)](const PeerRequest& request) {
                const auto& answers = turns[*next % turns.size()];
                ++*next;
                return AnswersFor(answers, request);
            });
    }
    const json loops = doc.value("loops", json::array());
    for (const auto& loop : loops)
        ScheduleStep(std::make_shared<LoopRun>(
            LoopRun{&peer, loop["room"].get<std::string>(), loop["steps"]}));
}

}  // namespace test
