#include "tests/support/GameScenario.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/GamePeer.h"

namespace test {

using nlohmann::json;
using platform::net::ParamArray;
using platform::net::ParamObject;
using platform::net::ParamValue;

namespace {

// While answers are made for a request: the request and the peer that keeps the earlier
// ones, for the values an answer takes from them. None while a scenario is checked.
struct AnswerContext {
    const PeerRequest* request = nullptr;
    const GamePeer* peer = nullptr;
};
thread_local const AnswerContext* answerContext = nullptr;

bool ToValue(const json& value, ParamValue& out, std::string& error);

// An owned copy of the object's value of the key (a value found in an object is only a
// view of it); an int 0 when it has none.
ParamValue OwnedValue(const ParamObject& from, const std::string& key) {
    using platform::net::ParamType;
    switch (from.GetType(key).value_or(ParamType::Int)) {
        case ParamType::Bool:
            return ParamValue(std::in_place_type<bool>, from.GetBool(key));
        case ParamType::Byte:
        case ParamType::Short:
        case ParamType::Int:
            return ParamValue(std::in_place_type<std::int32_t>, from.GetInt(key));
        case ParamType::Long:
            return ParamValue(std::in_place_type<std::int64_t>, from.GetLong(key));
        case ParamType::Float:
        case ParamType::Double:
            return ParamValue(std::in_place_type<double>, from.GetDouble(key));
        case ParamType::Text:
            return ParamValue(std::in_place_type<std::string>, from.GetUtfString(key));
        case ParamType::ByteArray:
        case ParamType::ShortArray:
        case ParamType::IntArray:
            return ParamValue(from.GetIntArray(key));
        case ParamType::LongArray:
            return ParamValue(from.GetLongArray(key));
        case ParamType::TextArray:
            return ParamValue(from.GetUtfStringArray(key));
        case ParamType::Object:
            return ParamValue(std::make_shared<const ParamObject>(*from.GetParamObject(key)));
        default:
            return ParamValue(std::in_place_type<std::int32_t>, 0);
    }
}

// {"$fromRequest": "seat"}: the request's value; {"$fromLast": ["game.player_seat",
// "seat"]}: the value of the last request of that command on the same connection.
bool RequestForm(const std::string& name, const json& value, ParamValue& out, std::string& error) {
    const bool fromLast = name == "$fromLast";
    if (fromLast ? !(value.is_array() && value.size() == 2 && value[0].is_string() &&
                     value[1].is_string())
                 : !value.is_string()) {
        error = "bad " + name + " " + value.dump();
        return false;
    }
    const AnswerContext* context = answerContext;
    out = ParamValue(std::in_place_type<std::int32_t>, 0);
    if (context == nullptr || context->request == nullptr) return true;
    if (!fromLast) {
        out = OwnedValue(context->request->Params(), value.get<std::string>());
        return true;
    }
    if (context->peer == nullptr) return true;
    const auto earlier = context->peer->ExtensionRequests(value[0].get<std::string>());
    for (auto it = earlier.rbegin(); it != earlier.rend(); ++it)
        if (it->session == context->request->session) {
            out = OwnedValue(it->Params(), value[1].get<std::string>());
            break;
        }
    return true;
}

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
    if (value.is_object() && value.size() == 1 &&
        (value.begin().key() == "$fromRequest" || value.begin().key() == "$fromLast"))
        return RequestForm(value.begin().key(), value.begin().value(), out, error);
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

// {"$size": 2, "$in": [15, 28]}: an array of whole numbers with that many elements, each
// one of the listed numbers (either key may be left out).
bool MatchesArray(const json& condition, const ParamObject& params, const std::string& key) {
    const auto values = params.GetLongArray(key);
    if (condition.contains("$size") && condition["$size"].get<std::uint64_t>() != values.size())
        return false;
    if (!condition.contains("$in")) return true;
    const json& allowed = condition["$in"];
    return std::all_of(values.begin(), values.end(), [&allowed](std::int64_t v) {
        return std::find(allowed.begin(), allowed.end(), v) != allowed.end();
    });
}

// {"user_name": "hung"}: every key of the condition has that text, whole number or truth
// value (or an array as MatchesArray reads it) in the parameters.
bool Matches(const json& when, const ParamObject& params) {
    if (!when.is_object()) return false;
    for (const auto& [key, value] : when.items()) {
        if (!params.ContainsKey(key)) return false;
        if (value.is_object()   ? !MatchesArray(value, params, key)
            : value.is_string() ? params.GetUtfString(key) != value.get<std::string>()
            : value.is_boolean()
                ? params.GetBool(key) != value.get<bool>()
                : !value.is_number_integer() || params.GetLong(key) != value.get<std::int64_t>())
            return false;
    }
    return true;
}

bool Matches(const json& when, const PeerRequest* request) {
    return request != nullptr && Matches(when, request->Params());
}

bool IsWholeNumbers(const json& list) {
    return list.is_array() && std::all_of(list.begin(), list.end(),
                                          [](const json& n) { return n.is_number_integer(); });
}

// A condition: an object of texts, whole numbers, truth values and array conditions.
bool IsCondition(const json& condition) {
    if (!condition.is_object()) return false;
    for (const auto& [key, value] : condition.items()) {
        if (value.is_object()) {
            for (const auto& [name, part] : value.items())
                if (!(name == "$size" && part.is_number_unsigned()) &&
                    !(name == "$in" && IsWholeNumbers(part)))
                    return false;
            continue;
        }
        if (!value.is_string() && !value.is_number_integer() && !value.is_boolean()) return false;
    }
    return true;
}

// {"lobby.get_full_list_table": {"game_id": 10}}: a condition on the last request of each
// command on the same connection.
bool IsLastCondition(const json& condition) {
    if (!condition.is_object()) return false;
    for (const auto& [cmd, values] : condition.items())
        if (!IsCondition(values)) return false;
    return true;
}

// "game.sam" or ["game.sam", "game.stand_up"]: the commands that drop a delayed answer.
bool IsCommandList(const json& value) {
    if (value.is_string()) return true;
    return value.is_array() && !value.empty() &&
           std::all_of(value.begin(), value.end(), [](const json& cmd) { return cmd.is_string(); });
}

std::vector<std::string> CommandList(const json& value) {
    if (value.is_string()) return {value.get<std::string>()};
    return value.get<std::vector<std::string>>();
}

// Pushes on joining follow no request, so they take no condition on the connection.
bool CheckAnswers(const std::string& cmd, const json& answers, std::string& error,
                  bool pushes = false) {
    if (!answers.is_array()) {
        error = "the answers of " + cmd + " must be a list";
        return false;
    }
    for (const auto& answer : answers) {
        ParamObject params;
        if (pushes && answer.is_object() &&
            (answer.contains("whenLast") || answer.contains("step") || answer.contains("toStep"))) {
            error = "a push on joining " + cmd + " follows no request: no whenLast, step or toStep";
            return false;
        }
        if (!answer.is_object() || !answer.contains("cmd") ||
            (answer.contains("fromRoom") && !answer["fromRoom"].is_boolean()) ||
            (answer.contains("when") && !IsCondition(answer["when"])) ||
            (answer.contains("unless") && !IsCondition(answer["unless"])) ||
            (answer.contains("otherwise") && !answer["otherwise"].is_boolean()) ||
            (answer.contains("whenLast") && !IsLastCondition(answer["whenLast"])) ||
            (answer.contains("step") && !answer["step"].is_string()) ||
            (answer.contains("toStep") && !answer["toStep"].is_string()) ||
            (answer.contains("unlessAsked") && !IsCommandList(answer["unlessAsked"])) ||
            (answer.contains("delay") &&
             !(answer["delay"].is_number() && answer["delay"].get<double>() >= 0)) ||
            !GameScenario::ParamsFromJson(answer.value("params", json::object()), params, error)) {
            if (error.empty()) error = "bad answer of " + cmd;
            return false;
        }
    }
    return true;
}

// Each connection's step of a scripted exchange ("" until an answer moves it); kept by
// the peer's handlers, which run on its one thread.
using Steps = std::map<int, std::string>;

// Whether the answer's conditions on the connection hold: its step, and the values of
// the connection's last request of other commands.
bool InPlace(const json& answer, const PeerRequest* request, const GamePeer* peer,
             const Steps* steps) {
    if (answer.contains("step")) {
        std::string step;
        if (steps != nullptr && request != nullptr)
            if (const auto found = steps->find(request->session); found != steps->end())
                step = found->second;
        if (step != answer["step"].get<std::string>()) return false;
    }
    if (!answer.contains("whenLast")) return true;
    if (request == nullptr || peer == nullptr) return false;
    for (const auto& [cmd, values] : answer["whenLast"].items()) {
        const auto earlier = peer->ExtensionRequests(cmd);
        const auto last = std::find_if(earlier.rbegin(), earlier.rend(), [request](const auto& r) {
            return r.session == request->session;
        });
        if (last == earlier.rend() || !Matches(values, &*last)) return false;
    }
    return true;
}

// The answers of a list for a request (none for pushes): those whose condition holds,
// with the values taken from the request. An answer sent with a "toStep" moves the
// connection to that step once the whole list is read.
std::vector<PeerAnswer> ReadAnswers(const json& list, const PeerRequest* request = nullptr,
                                    const GamePeer* peer = nullptr, Steps* steps = nullptr) {
    const AnswerContext context{request, peer};
    answerContext = &context;
    std::vector<PeerAnswer> answers;
    std::string error;
    std::vector<const json*> placed;
    for (const auto& answer : list)
        if (InPlace(answer, request, peer, steps)) placed.push_back(&answer);
    bool matched = false;
    for (const json* answer : placed)
        matched = matched || (answer->contains("when") && Matches((*answer)["when"], request));
    std::optional<std::string> nextStep;
    for (const json* entry : placed) {
        const json& answer = *entry;
        if (answer.contains("when") && !Matches(answer["when"], request)) continue;
        if (answer.contains("unless") && Matches(answer["unless"], request)) continue;
        if (answer.value("otherwise", false) && matched) continue;
        PeerAnswer made;
        made.cmd = Text(answer, "cmd");
        GameScenario::ParamsFromJson(answer.value("params", json::object()), made.params, error);
        made.fromRequestRoom = answer.value("fromRoom", true);
        made.delay = answer.value("delay", 0.0);
        if (answer.contains("unlessAsked")) made.unlessAsked = CommandList(answer["unlessAsked"]);
        answers.push_back(std::move(made));
        if (answer.contains("toStep")) nextStep = answer["toStep"].get<std::string>();
    }
    if (nextStep && steps && request) (*steps)[request->session] = *nextStep;
    answerContext = nullptr;
    return answers;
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
    for (const char* list : {"answers", "joinPushes"}) {
        if (!doc.contains(list)) continue;
        if (!doc[list].is_object()) {
            error = std::string("\"") + list + "\" must map names to lists of answers";
            return std::nullopt;
        }
        for (const auto& [cmd, answers] : doc[list].items())
            if (!CheckAnswers(cmd, answers, error, list == std::string_view("joinPushes")))
                return std::nullopt;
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
    const auto steps = std::make_shared<Steps>();
    const json answersByCommand = doc.value("answers", json::object());
    for (const auto& [cmd, list] : answersByCommand.items()) {
        // Every request of the command gets the whole list, each time, made anew from
        // that request; a leave command first takes the sender out of the request's room.
        peer.OnCommand(cmd, [answers = list, &peer, steps,
                             leave = leavesRoom(cmd)](const PeerRequest& request) {
            if (leave && request.Room()) peer.LeaveRoom(request.session, *request.Room());
            return ReadAnswers(answers, &request, &peer, steps.get());
        });
    }
    const json pushesByRoom = doc.value("joinPushes", json::object());
    for (const auto& [room, list] : pushesByRoom.items())
        peer.OnJoin(room,
                    [answers = ReadAnswers(list)](const std::string&, int) { return answers; });
    const json turnsByCommand = doc.value("answersInTurn", json::object());
    for (const auto& [cmd, list] : turnsByCommand.items()) {
        // Each request gets the next turn's answers, made from that request, round and
        // round. Handlers run on the peer's one thread.
        peer.OnCommand(cmd, [turns = list, &peer, steps,
                             next = std::make_shared<std::size_t>(0)](const PeerRequest& request) {
            const json& turn = turns[*next % turns.size()];
            ++*next;
            return ReadAnswers(turn, &request, &peer, steps.get());
        });
    }
    const json loops = doc.value("loops", json::array());
    for (const auto& loop : loops)
        ScheduleStep(std::make_shared<LoopRun>(
            LoopRun{&peer, loop["room"].get<std::string>(), loop["steps"]}));
}

}  // namespace test
