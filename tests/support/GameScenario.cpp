#include "tests/support/GameScenario.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/GamePeer.h"
#include "tests/support/ScenarioValues.h"

namespace test {

using nlohmann::json;
using platform::net::ParamObject;

namespace {

// A missing key and a value that is not a string both give the fallback, so a wrongly typed entry
// is not reported.
std::string Text(const json& object, const char* name, const std::string& fallback = "") {
    const auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : fallback;
}

int Int(const json& object, const char* name, int fallback = 0) {
    const auto found = object.find(name);
    if (found == object.end() || !found->is_number_integer()) return fallback;
    const auto value = found->get<std::int64_t>();
    return value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()
               ? fallback
               : static_cast<int>(value);
}

// A copy of the parameters with each {"$round": base} made {"$long": base + round} and
// each {"$byRound": [a, b, ...]} made the element of the round, in turn.
json WithRound(const json& value, std::int64_t round) {
    if (value.is_object() && value.size() == 1 && value.contains("$round") &&
        value["$round"].is_number_integer())
        return json{{"$long", value["$round"].get<std::int64_t>() + round}};
    if (value.is_object() && value.size() == 1 && value.contains("$byRound") &&
        value["$byRound"].is_array() && !value["$byRound"].empty()) {
        const json& turns = value["$byRound"];
        const auto count = static_cast<std::int64_t>(turns.size());
        return WithRound(turns[static_cast<std::size_t>(((round % count) + count) % count)], round);
    }
    if (!value.is_structured()) return value;
    json copy = value;
    for (auto& element : copy) element = WithRound(element, round);
    return copy;
}

bool IsWholeNumbers(const json& list) {
    return list.is_array() && std::all_of(list.begin(), list.end(),
                                          [](const json& n) { return n.is_number_integer(); });
}

// A condition: an object of texts, whole numbers, truth values and array conditions.
bool IsCondition(const json& condition) {
    // Must accept no more than Matches and MatchesArray can read, as those fetch the values
    // without testing their types. A new kind of condition has to be added in both places.
    if (!condition.is_object()) return false;
    for (const auto& [key, value] : condition.items()) {
        if (value.is_object()) {
            // An unknown name inside an array condition is refused here, so a misspelt "$size"
            // fails at parsing instead of matching too much. A negative size is refused as well.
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
    // Unlike a "when", the outer keys are commands and each value is a whole condition of its own.
    if (!condition.is_object()) return false;
    for (const auto& [cmd, values] : condition.items())
        if (!IsCondition(values)) return false;
    return true;
}

// "game.sam" or ["game.sam", "game.stand_up"]: the commands that drop a delayed answer.
bool IsCommandList(const json& value) {
    if (value.is_string()) return true;
    // An empty list is refused, as it would name no command that could drop the answer.
    return value.is_array() && !value.empty() &&
           std::all_of(value.begin(), value.end(), [](const json& cmd) { return cmd.is_string(); });
}

// Expects a value that passed IsCommandList; a list with other elements would throw here.
std::vector<std::string> CommandList(const json& value) {
    if (value.is_string()) return {value.get<std::string>()};
    return value.get<std::vector<std::string>>();
}

// {"take": {"$fromRequest": "bet_money"}, "add": 2000}: a change of the connection's
// balance, each part a whole number or a form that gives one.
bool IsBalanceChange(const json& change, std::string& error) {
    if (!change.is_object() || change.empty()) return false;
    for (const auto& [part, amount] : change.items()) {
        std::int64_t number = 0;
        if ((part != "add" && part != "take") || !WholeNumber(amount, number, error)) return false;
    }
    return true;
}

// What follows no request ("joinPushes", a loop's steps) cannot take the request's values.
bool TakesNoRequestValue(const json& entry, const std::string& where, std::string& error) {
    if (FindForm(entry, {"$fromRequest"}).empty()) return true;
    error = where + " follows no request: no $fromRequest";
    return false;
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
        if (pushes && !TakesNoRequestValue(answer, "a push on joining " + cmd, error)) return false;
        if (!answer.is_object() || !answer.contains("cmd") ||
            (answer.contains("fromRoom") && !answer["fromRoom"].is_boolean()) ||
            (answer.contains("when") && !IsCondition(answer["when"])) ||
            (answer.contains("unless") && !IsCondition(answer["unless"])) ||
            (answer.contains("otherwise") && !answer["otherwise"].is_boolean()) ||
            (answer.contains("whenLast") && !IsLastCondition(answer["whenLast"])) ||
            (answer.contains("step") && !answer["step"].is_string()) ||
            (answer.contains("toStep") && !answer["toStep"].is_string()) ||
            (answer.contains("unlessAsked") && !IsCommandList(answer["unlessAsked"])) ||
            (answer.contains("balance") && !IsBalanceChange(answer["balance"], error)) ||
            (answer.contains("delay") &&
             !(answer["delay"].is_number() && answer["delay"].get<double>() >= 0)) ||
            !ParamsFromJson(answer.value("params", json::object()), params, error)) {
            if (error.empty()) error = "bad answer of " + cmd;
            return false;
        }
    }
    return true;
}

// Whether the answer's conditions on the connection hold: its step, and the values of
// the connection's last request of other commands.
bool InPlace(const json& answer, const AnswerContext& context) {
    if (answer.contains("step")) {
        std::string step;
        if (context.state != nullptr)
            if (const auto found = context.state->steps.find(context.session);
                found != context.state->steps.end())
                step = found->second;
        if (step != answer["step"].get<std::string>()) return false;
    }
    if (!answer.contains("whenLast")) return true;
    if (context.session == 0 || context.peer == nullptr) return false;
    for (const auto& [cmd, values] : answer["whenLast"].items()) {
        const auto earlier = context.peer->ExtensionRequests(cmd);
        const auto last = std::find_if(earlier.rbegin(), earlier.rend(), [&context](const auto& r) {
            return r.session == context.session;
        });
        if (last == earlier.rend() || !Matches(values, last->Params())) return false;
    }
    return true;
}

bool Holds(const json& answer, const char* key, const PeerRequest* request) {
    return request != nullptr && Matches(answer[key], request->Params());
}

// What the entry's balance change adds (negative: takes), read in the current context.
std::int64_t BalanceChange(const json& entry) {
    std::int64_t change = 0;
    if (!entry.contains("balance")) return change;
    std::string error;
    for (const auto& [part, amount] : entry["balance"].items()) {
        std::int64_t number = 0;
        WholeNumber(amount, number, error);
        if (part == "take")
            number = number == std::numeric_limits<std::int64_t>::min()
                         ? std::numeric_limits<std::int64_t>::max()
                         : -number;
        change = SaturatingAdd(change, number);
    }
    return change;
}

// The answers of a list for a request, or for a push to a connection (no request): those
// whose condition holds, with the values taken from the request and the connection. An
// answer's balance change counts for its own values and those after it; a delayed
// answer's is kept only once it is sent (one dropped changes nothing). An answer sent
// with a "toStep" moves the connection to that step once the whole list is read.
std::vector<PeerAnswer> ReadAnswers(const json& list, const AnswerContext& context) {
    const ContextScope scope(context);
    const PeerRequest* request = context.request;
    std::vector<PeerAnswer> answers;
    std::string error;
    std::vector<const json*> placed;
    for (const auto& answer : list)
        if (InPlace(answer, context)) placed.push_back(&answer);
    // A conditional answer that is sent keeps "otherwise" from being sent: one with a
    // "when" that holds, or one with a "whenLast" that held (it is placed).
    bool matched = false;
    for (const json* answer : placed)
        matched = matched || (answer->contains("when") ? Holds(*answer, "when", request)
                                                       : answer->contains("whenLast"));
    std::optional<std::string> nextStep;
    for (const json* entry : placed) {
        const json& answer = *entry;
        if (answer.contains("when") && !Holds(answer, "when", request)) continue;
        if (answer.contains("unless") && Holds(answer, "unless", request)) continue;
        if (answer.value("otherwise", false) && matched) continue;
        PeerAnswer made;
        made.cmd = Text(answer, "cmd");
        made.delay = answer.value("delay", 0.0);
        const std::int64_t change = BalanceChange(answer);
        std::int64_t* balance =
            context.state && change != 0 ? &context.state->Balance(context.session) : nullptr;
        const std::int64_t before = balance ? *balance : 0;
        if (balance) *balance = SaturatingAdd(before, change);
        ParamsFromJson(answer.value("params", json::object()), made.params, error);
        if (balance && made.delay > 0) {
            // A delayed answer's change is kept once it is sent; the peer's timers run
            // while its handlers, which hold the state, are there.
            *balance = before;
            made.onSent = [state = context.state, session = context.session, change] {
                std::int64_t& kept = state->Balance(session);
                kept = SaturatingAdd(kept, change);
            };
        }
        made.fromRequestRoom = answer.value("fromRoom", true);
        if (answer.contains("unlessAsked")) made.unlessAsked = CommandList(answer["unlessAsked"]);
        answers.push_back(std::move(made));
        if (answer.contains("toStep")) nextStep = answer["toStep"].get<std::string>();
    }
    if (nextStep && context.state && request) context.state->steps[context.session] = *nextStep;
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
        const std::string where = "the loop of " + loop["room"].dump();
        if (loop.contains("start") && loop["start"] != "join") {
            error = where + ": \"start\" can only be \"join\"";
            return false;
        }
        double length = 0;
        for (const auto& step : steps) {
            if (!step.is_object() || !step.contains("cmd") || !step["cmd"].is_string() ||
                !step.value("after", json(0)).is_number() || step.value("after", 0.0) < 0 ||
                step.value("after", 0.0) > 86400) {
                error = "bad step in " + where;
                return false;
            }
            if (!TakesNoRequestValue(step, "a step of " + where, error)) return false;
            for (std::int64_t round = 0, rounds = RoundsToCheck(step); round < rounds; ++round)
                if (!CheckAnswers(where, json::array({WithRound(step, round)}), error))
                    return false;
            length += step.value("after", 0.0);
        }
        if (length <= 0) {
            error = where + " takes no time";
            return false;
        }
    }
    return true;
}

// One loop's place: the step it waits for and the round it is in.
struct LoopRun {
    GamePeer* peer;
    std::shared_ptr<ScenarioState> state;
    std::string room;
    json steps;
    std::size_t step = 0;
    std::int64_t round = 0;
};

// Each step is made for each connection in the room, as an answer to it: its values, its
// conditions and its balance change are that connection's.
void ScheduleStep(const std::shared_ptr<LoopRun>& run) {
    const json& step = run->steps[run->step];
    const auto delay =
        std::chrono::milliseconds(static_cast<std::int64_t>(step.value("after", 0.0) * 1000.0));
    run->peer->After(delay, [run] {
        const json due = json::array({WithRound(run->steps[run->step], run->round)});
        if (run->step == 0) {
            run->state->roundStarts[run->room] = run->peer->RequestCount();
            run->state->rounds[run->room] = run->round;
        }
        const auto roomId = run->peer->FindRoom(run->room);
        for (const int session : run->peer->SessionsIn(run->room)) {
            const AnswerContext context{nullptr, run->peer, run->state.get(), session, run->room};
            for (const PeerAnswer& push : ReadAnswers(due, context))
                run->peer->PushExtensionResponse(
                    push.cmd, push.params, roomId ? std::optional<int>(roomId->id) : std::nullopt,
                    session);
        }
        if (++run->step == run->steps.size()) {
            run->step = 0;
            ++run->round;
        }
        ScheduleStep(run);
    });
}

}  // namespace

bool GameScenario::ParamsFromJson(const json& value, ParamObject& out, std::string& error) {
    return test::ParamsFromJson(value, out, error);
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
            for (std::int64_t round = 0, rounds = RoundsToCheck(answers); round < rounds; ++round)
                if (!CheckAnswers(cmd, WithRound(answers, round), error,
                                  list == std::string_view("joinPushes")))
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
    if (doc.contains("balance") && !doc["balance"].is_number_integer()) {
        error = "\"balance\" must be a whole number";
        return std::nullopt;
    }
    for (const auto& room : doc.value("rooms", json::array()))
        if (!room.is_object() || (room.contains("values") && !room["values"].is_object())) {
            error = "each of \"rooms\" must be an object, its \"values\" an object";
            return std::nullopt;
        }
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
    const auto state = std::make_shared<ScenarioState>();
    if (doc.contains("balance")) state->startBalance = doc["balance"].get<std::int64_t>();
    for (const auto& room : doc.value("rooms", json::array())) {
        peer.AddRoom(Text(room, "name"), Text(room, "password"));
        if (room.contains("values")) state->roomValues[Text(room, "name")] = room["values"];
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
    // The context of a request: its connection and the name of its room.
    const auto contextOf = [&peer, state](const PeerRequest& request) {
        return AnswerContext{&request, &peer, state.get(), request.session,
                             request.Room() ? peer.RoomName(*request.Room()) : std::string()};
    };
    const json answersByCommand = doc.value("answers", json::object());
    for (const auto& [cmd, list] : answersByCommand.items()) {
        // Every request of the command gets the whole list, each time, made anew from
        // that request; a leave command first takes the sender out of the request's room.
        peer.OnCommand(cmd, [answers = list, &peer, contextOf, leave = leavesRoom(cmd),
                             byRound = !FindForm(list, {"$round", "$byRound"}).empty()](
                                const PeerRequest& request) {
            const AnswerContext context = contextOf(request);
            if (leave && request.Room()) peer.LeaveRoom(request.session, *request.Room());
            if (!byRound) return ReadAnswers(answers, context);
            // In a loop's room the answers take the loop's round.
            const auto round = context.state->rounds.find(context.room);
            return ReadAnswers(
                WithRound(answers, round == context.state->rounds.end() ? 0 : round->second),
                context);
        });
    }
    const json pushesByRoom = doc.value("joinPushes", json::object());
    for (const auto& [room, list] : pushesByRoom.items())
        peer.OnJoin(room, [pushes = list, &peer, state](const std::string& joined, int session) {
            return ReadAnswers(pushes, AnswerContext{nullptr, &peer, state.get(), session, joined});
        });
    const json turnsByCommand = doc.value("answersInTurn", json::object());
    for (const auto& [cmd, list] : turnsByCommand.items()) {
        // Each request gets the next turn's answers, made from that request, round and
        // round. Handlers run on the peer's one thread.
        peer.OnCommand(cmd, [turns = list, contextOf,
                             next = std::make_shared<std::size_t>(0)](const PeerRequest& request) {
            const json& turn = turns[*next % turns.size()];
            ++*next;
            return ReadAnswers(turn, contextOf(request));
        });
    }
    // A loop runs from the peer's start, or from the first join of its room.
    for (const auto& loop : doc.value("loops", json::array())) {
        auto run = std::make_shared<LoopRun>(
            LoopRun{&peer, state, loop["room"].get<std::string>(), loop["steps"]});
        if (loop.value("start", "") != "join") {
            ScheduleStep(run);
            continue;
        }
        peer.OnAnyJoin(
            [run, started = std::make_shared<bool>(false)](const std::string& room, int) {
                if (*started || room != run->room) return;
                *started = true;
                ScheduleStep(run);
            });
    }
}

}  // namespace test
