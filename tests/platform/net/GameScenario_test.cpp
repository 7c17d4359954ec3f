/*
 * Checks that a JSON scenario turns a test peer into a scripted game server. Text goes through
 * GameScenario::Parse, which returns a scenario or an error text, and ApplyTo hands the result to
 * a peer; a real client then connects, logs in, joins and sends requests, while a recorder
 * collects the events that come back. InRoom does those steps up to the joined room and offers
 * peer, client and recorder as its parts. Recorder counts are totals since the start, so a test
 * that sends several requests waits for a growing number.
 */
#include "tests/support/GameScenario.h"

#include "tests/platform/net/ScenarioFixture.h"

namespace nettest {
namespace {

using platform::net::ParamType;
using test::GameScenario;

// The raw string keeps the backslashes, so it is the JSON parser that turns \" into quotes inside
// the login message. The "money" of the login data is forced to a long, since a plain 5000 would
// become an int.
const char* const kScenario = R"({
  "port": 0,
  "accounts": [{"user": "alice", "password": "secret1"}],
  "wrongLogin": {"message": "<<{\"em\":\"Sai mật khẩu\",\"ec\":\"1\"}>>", "code": 1},
  "loginData": {"money": {"$long": 5000}},
  "rooms": [{"name": "VIP", "password": "pw"}],
  "refusedRooms": [{"name": "Bàn 9", "message": "Bàn đã đầy", "code": 3}],
  "answers": {
    "lobby.user_info": [
      {"cmd": "user_info", "params": {"nick": "Alice", "money": 10, "big": 10000000000,
                                      "cards": [1, 2], "rate": 0.5, "vip": true,
                                      "list": [{"a": 1}, 2], "empty": [],
                                      "jackpots": {"$longArray": [1, 2]}}, "fromRoom": false}
    ]
  }
})";

// Covers the choice of a parameter type from a JSON value alone, and the "$" forms that name the
// type instead.
TEST(GameScenario, JsonBecomesTypedParameters) {
    std::string error;
    ParamObject params;
    ASSERT_TRUE(GameScenario::ParamsFromJson(
        nlohmann::json::parse(R"({"i": 1, "l": 3000000000, "d": 1.5, "t": "x", "b": false,
            "ia": [1, -2], "la": [1, 3000000000], "da": [1, 2.5], "ta": ["a"], "ba": [true],
            "mixed": [1, "a"], "o": {"n": {"$short": 7}}, "f": {"$floatArray": [0.5]}})"),
        params, error))
        << error;
    // A whole number becomes an int if it fits and a long if not: 3000000000 is above 2147483647.
    // An array takes one type that holds its elements, so [1, 3000000000] is a long array and [1,
    // 2.5] a double array. [1, "a"] has no such type and stays a general array.
    const std::pair<const char*, ParamType> expected[] = {
        {"i", ParamType::Int},        {"l", ParamType::Long},         {"d", ParamType::Double},
        {"t", ParamType::Text},       {"b", ParamType::Bool},         {"ia", ParamType::IntArray},
        {"la", ParamType::LongArray}, {"da", ParamType::DoubleArray}, {"ta", ParamType::TextArray},
        {"ba", ParamType::BoolArray}, {"mixed", ParamType::Array},    {"o", ParamType::Object},
        {"f", ParamType::FloatArray},
    };
    for (const auto& [key, type] : expected) EXPECT_EQ(params.GetType(key), type) << key;
    EXPECT_EQ(params.GetParamObject("o")->GetType("n"), ParamType::Short);

    // Null has no parameter type, text is no long, "$nope" names no type, and 300 does not fit in
    // a byte.
    const char* const bad[] = {R"({"x": null})", R"({"x": {"$long": "a"}})",
                               R"({"x": {"$nope": 1}})", R"({"x": {"$byte": 300}})"};
    for (const char* text : bad) {
        ParamObject out;
        EXPECT_FALSE(GameScenario::ParamsFromJson(nlohmann::json::parse(text), out, error)) << text;
    }
}

TEST(GameScenario, BadScenariosAreRefusedWithAReason) {
    // The order matters: an entry is picked by its index further down, so a new text put in before
    // that one shifts it.
    const char* const bad[] = {
        "not json", "[]", R"({"port": 70000})", R"({"answers": {"x": {"cmd": "y"}}})",
        R"({"answers": {"x": [{"params": {}}]}})", R"({"answersInTurn": {"x": []}})",
        R"({"answersInTurn": {"x": [[{"params": {}}]]}})",
        R"({"loops": [{"room": "R", "steps": []}]})",
        R"({"loops": [{"room": "R", "steps": [{"cmd": "a"}]}]})",
        R"({"loops": [{"room": "R", "steps": [{"cmd": "a", "after": -1}]}]})",
        R"({"loops": [{"steps": [{"cmd": "a", "after": 1}]}]})", R"({"loginData": {"x": null}})",
        R"({"leaveCommands": "leave"})", R"({"leaveCommands": ["leave"]})",
        R"({"answers": {"x": [{"cmd": "y", "delay": -1}]}})",
        R"({"answers": {"x": [{"cmd": "y", "params": {"s": {"$fromLast": "a"}}}]}})",
        R"({"joinPushes": {"Bàn 1": {"cmd": "y"}}})",
        // Loops and pushes follow no request; a loop starts at the start or on a join.
        R"({"loops": [{"room": "R", "steps": [{"cmd": "a", "after": 1,
                                               "params": {"s": {"$fromRequest": "seat"}}}]}]})",
        R"({"joinPushes": {"R": [{"cmd": "y", "params": {"s": {"$fromRequest": "seat"}}}]}})",
        R"({"loops": [{"room": "R", "start": "later", "steps": [{"cmd": "a", "after": 1}]}]})",
        // A balance is a whole number, changed by whole numbers.
        R"({"balance": "much"})", R"({"answers": {"x": [{"cmd": "y", "balance": {"give": 1}}]}})",
        R"({"answers": {"x": [{"cmd": "y", "balance": {"add": "all"}}]}})",
        R"({"answers": {"x": [{"cmd": "y", "balance": {"add": {"$total": [{"cmd": "x"}]}}}]}})",
        R"({"rooms": [{"name": "R", "values": 3}]})"};
    for (const char* text : bad) {
        // A new string for each text, so a reason found below was set by this parse and not left
        // over from the one before.
        std::string error;
        EXPECT_FALSE(GameScenario::Parse(text, error)) << text;
        EXPECT_NE(error, "") << text;
    }
    std::string error;
    // Index 17 is the loop whose step uses "$fromRequest". A loop runs on its timer with no
    // request to read from, and the reason has to say so.
    GameScenario::Parse(bad[17], error);
    EXPECT_NE(error.find("follows no request"), std::string::npos) << error;
}

// Walks one client through the whole of kScenario: a refused login, a good one, a refused room, a
// password room and a canned answer.
TEST(GameScenario, PeerServesTheScenario) {
    std::string error;
    const auto scenario = GameScenario::Parse(kScenario, error);
    ASSERT_TRUE(scenario) << error;
    GamePeer peer;
    // The scenario is applied before the client connects, so the session meets its accounts and
    // rooms from the start.
    scenario->ApplyTo(peer);
    GameClient client;
    GameEventRecorder events(client);
    ASSERT_TRUE(client.Connect(LoopbackSettings(peer.Port())));
    ASSERT_TRUE(events.PumpUntilCount(client, EventKind::Connection, 1));

    client.Login("alice", "wrong", "", ParamObject());
    ASSERT_TRUE(events.PumpUntilCount(client, EventKind::LoginError, 1));
    EXPECT_EQ(events.Last(EventKind::LoginError)->GetText("errorMessage"),
              "<<{\"em\":\"Sai mật khẩu\",\"ec\":\"1\"}>>");
    // The second login uses the same connection: a refused login must leave it open for another
    // try.
    client.Login("alice", "secret1", "", ParamObject());
    ASSERT_TRUE(events.PumpUntilCount(client, EventKind::Login, 1));
    EXPECT_EQ(events.Last(EventKind::Login)->GetParamObject("data")->GetType("money"),
              ParamType::Long);

    client.JoinRoom("Bàn 9");
    // Both joins are sent before either result is awaited. The results are different kinds of
    // event with their own counts, so their order of arrival does not matter.
    client.JoinRoom("VIP", std::string("pw"));
    ASSERT_TRUE(events.PumpUntilCount(client, EventKind::RoomJoin, 1));
    ASSERT_TRUE(events.PumpUntilCount(client, EventKind::RoomJoinError, 1));
    EXPECT_EQ(events.Last(EventKind::RoomJoinError)->GetText("errorMessage"), "Bàn đã đầy");

    // Each request of the command gets the canned answer again.
    for (int i = 1; i <= 2; ++i) {
        client.SendExtensionRequest("lobby.user_info", ParamObject(),
                                    events.Last(EventKind::RoomJoin)->GetRoom("room"));
        ASSERT_TRUE(events.PumpUntilCount(client, EventKind::ExtensionResponse,
                                          static_cast<std::size_t>(i)));
    }
    const GameEvent answer = *events.Last(EventKind::ExtensionResponse);
    EXPECT_EQ(answer.GetText("cmd"), "user_info");
    // The request named a room, yet the answer carries none, because the scenario says "fromRoom":
    // false.
    EXPECT_FALSE(answer.Contains("room"));
    const auto params = answer.GetParamObject("params");
    EXPECT_EQ(params->GetUtfString("nick"), "Alice");
    // The plain 10 was sent as an int, and GetLong reads it as well. The next value, 10000000000,
    // needs a long to pass unharmed.
    EXPECT_EQ(params->GetLong("money"), 10);
    EXPECT_EQ(params->GetLong("big"), 10000000000);
    EXPECT_EQ(params->GetIntArray("cards"), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(params->GetDouble("rate"), 0.5);
    EXPECT_TRUE(params->GetBool("vip"));
    EXPECT_EQ(params->GetParamArray("list")->GetParamObject(0)->GetInt("a"), 1);
    // An empty list gives no hint of an element type, so it is read as a general array of size 0.
    EXPECT_EQ(params->GetParamArray("empty")->Size(), 0u);
    EXPECT_EQ(params->GetType("jackpots"), ParamType::LongArray);
}

// A timed round in a room, pushed to whoever is in it, the round number counting up; and
// answers that take turns.
TEST(GameScenario, LoopsPushToTheRoomOnTheirTimerAndAnswersTakeTurns) {
    // A round lasts 0.1 s, two steps of 0.05 s one after the other. "answersInTurn" holds a list
    // of answer lists, and one request uses up one inner list.
    InRoom dice(R"({
      "loops": [{"room": "Dice", "steps": [
        {"after": 0.05, "cmd": "new_round", "params": {"round": {"$round": 100}}},
        {"after": 0.05, "cmd": "result", "params": {"dice": [1, 2, 3]}}]}],
      "answersInTurn": {"spin": [[{"cmd": "spun", "params": {"win": 0}}],
                                 [{"cmd": "spun", "params": {"win": 500}}]]}
    })");
    ASSERT_TRUE(dice.room);
    auto& [peer, client, events] = dice.parts;
    const auto room = dice.room;

    // Five pushes from the room: rounds count up, each round's result follows it.
    ASSERT_TRUE(events.PumpUntilCount(client, EventKind::ExtensionResponse, 5));
    std::vector<std::string> cmds;
    std::vector<std::int64_t> rounds;
    for (const GameEvent& e : events.Events(EventKind::ExtensionResponse)) {
        cmds.push_back(e.GetText("cmd"));
        // An event without a room falls back to an empty handle, whose name fails the comparison
        // instead of an empty optional being read.
        EXPECT_EQ(e.GetRoom("room").value_or(platform::net::RoomHandle{}).name, "Dice");
        if (cmds.back() == "new_round")
            rounds.push_back(e.GetParamObject("params")->GetLong("round"));
    }
    // Waiting for five does not rule out a sixth event in the recorder, so the list is cut to a
    // fixed length before it is compared.
    cmds.resize(4);
    EXPECT_EQ(cmds, (std::vector<std::string>{"new_round", "result", "new_round", "result"}));
    ASSERT_GE(rounds.size(), 2u);
    // The numbers are compared with each other and not with 100, because the loop does not wait
    // for the join and earlier rounds may have passed unseen.
    EXPECT_EQ(rounds[0] + 1, rounds[1]);

    // The loop goes on pushing while the spins are answered, so a total of events would say
    // nothing; this picks out the "spun" answers. The recorder is captured under a new name
    // because it is a structured binding, which not every compiler lets a lambda capture directly.
    const auto spins = [&, &recorded = events] {
        std::vector<std::int32_t> wins;
        for (const GameEvent& e : recorded.Events(EventKind::ExtensionResponse))
            if (e.GetText("cmd") == "spun")
                wins.push_back(e.GetParamObject("params")->GetInt("win"));
        return wins;
    };
    for (std::size_t i = 1; i <= 3; ++i) {
        client.SendExtensionRequest("spin", ParamObject(), room);
        ASSERT_TRUE(GameEventRecorder::PumpUntil(client, [&] { return spins().size() >= i; }));
    }
    const auto wins = spins();
    // Two answer lists served to three requests: the third request starts again with the first
    // list.
    EXPECT_EQ(wins, (std::vector<std::int32_t>{0, 500, 0}));
}

// The command does two things at once: it gets its normal answer and it ends the sender's
// membership, which is what the loop's pushes depend on.
TEST(GameScenario, ALeaveCommandTakesTheSenderOutOfTheRoomSoItsRoundsStop) {
    InRoom dice(R"({
      "loops": [{"room": "Dice", "steps": [{"after": 0.02, "cmd": "tick", "params": {}}]}],
      "answers": {"dice.leave": [{"cmd": "left", "params": {}}]},
      "leaveCommands": ["dice.leave"]
    })");
    ASSERT_TRUE(dice.room);
    auto& [peer, client, events] = dice.parts;
    const auto room = dice.room;
    // Two ticks show that the loop does reach this client while it is in the room.
    ASSERT_TRUE(events.PumpUntilCount(client, EventKind::ExtensionResponse, 2));

    client.SendExtensionRequest("dice.leave", ParamObject(), room);
    const auto answered = [&, &recorded = events] {
        for (const GameEvent& e : recorded.Events(EventKind::ExtensionResponse))
            if (e.GetText("cmd") == "left") return true;
        return false;
    };
    ASSERT_TRUE(GameEventRecorder::PumpUntil(client, answered));
    // Read straight after the answer arrived, without waiting, so the peer must have taken the
    // sender out of the room no later than it sent "left".
    EXPECT_EQ(peer.RoomsOf(1), std::vector<std::string>{}) << "no longer in Dice";
}

}  // namespace
}  // namespace nettest

namespace nettest {
namespace {

// "when" and "unless" hold the same fields here, so exactly one of the first two answers fits a
// request. "when" needs both fields to match; "unless" lets the answer go as soon as one differs.
TEST(GameScenario, AnswersWithConditionsGoOnlyToTheRequestsThatMeetThem) {
    InRoom served(R"({"answers": {"lobby.recharge_card": [
        {"cmd": "accepted", "fromRoom": false, "when": {"card_code": "123", "price": 10000}},
        {"cmd": "refused", "fromRoom": false, "unless": {"card_code": "123", "price": 10000}},
        {"cmd": "always", "fromRoom": false}]}})");
    ASSERT_TRUE(served.room);
    auto& [peer, client, events] = served.parts;
    std::string error;

    struct Case {
        ParamObject request;
        std::vector<std::string> answers;
    };
    // The answers of a case are listed in the order in which the scenario lists them, since the
    // comparison is by position.
    std::vector<Case> cases;
    cases.push_back({ParamObject().PutUtfString("card_code", "123").PutInt("price", 10000),
                     {"accepted", "always"}});
    // A whole number matches whatever its width.
    cases.push_back({ParamObject().PutUtfString("card_code", "123").PutLong("price", 10000),
                     {"accepted", "always"}});
    cases.push_back({ParamObject().PutUtfString("card_code", "124").PutInt("price", 10000),
                     {"refused", "always"}});
    // A missing field counts as no match: "when" fails and "unless" lets its answer through.
    cases.push_back({ParamObject(), {"refused", "always"}});
    // The running total of answers expected so far. It marks where the current case ends in the
    // recorder, which is not cleared between cases.
    size_t seen = 0;
    for (const auto& c : cases) {
        client.SendExtensionRequest("lobby.recharge_card", c.request, std::nullopt);
        seen += c.answers.size();
        ASSERT_TRUE(events.PumpUntilCount(client, EventKind::ExtensionResponse, seen));
        const auto all = events.Events(EventKind::ExtensionResponse);
        std::vector<std::string> got;
        // Looks at the last answers up to the total: in the third case seen is 6, so entries 4 and
        // 5 are read. An answer too many shifts the windows after it, so the mismatch may be
        // reported for a later case.
        for (size_t i = seen - c.answers.size(); i < seen; ++i)
            got.push_back(all[i].GetText("cmd"));
        EXPECT_EQ(got, c.answers) << c.request.Dump();
    }
    EXPECT_FALSE(
        GameScenario::Parse(R"({"answers": {"x": [{"cmd": "y", "when": {"a": null}}]}})", error));
}

// A table's script: pushes when its room is joined, answers after a delay, and values
// taken from the request or from the connection's last request of another command.
TEST(GameScenario, TablesGetJoinPushesDelayedAnswersAndTheRequestsValues) {
    // The key "Bàn *" is a pattern, which the joined room "Bàn 1" matches. "otherwise" marks the
    // fallback for requests that no conditional answer of the command takes.
    InRoom table(R"({
      "joinPushes": {"Bàn *": [{"cmd": "chat", "params": {"message": "Chào"}, "delay": 0.2}]},
      "answers": {
        "game.player_seat": [{"cmd": "player_seat", "params": {"seat": {"$fromRequest": "seat"},
                                                              "none": {"$fromRequest": "x"}}}],
        "stats": [{"cmd": "s", "params": {"n": 1}, "when": {"user_name": "hung"}},
                  {"cmd": "s", "params": {"n": 2}, "otherwise": true}],
        "game.stand_up": [{"cmd": "player_leave", "params": {"seat": {"$fromLast":
                                                          ["game.player_seat", "seat"]}}}]
      }
    })",
                 "Bàn 1");
    ASSERT_TRUE(table.room);
    auto& [peer, client, events] = table.parts;
    const auto room = table.room;
    // The join is already complete here, so a push sent without its 0.2 s delay could be in the
    // recorder by now.
    EXPECT_EQ(events.Count(EventKind::ExtensionResponse), 0u) << "the push waits its delay";
    ASSERT_TRUE(events.PumpUntilCount(client, EventKind::ExtensionResponse, 1));
    EXPECT_EQ(events.Last(EventKind::ExtensionResponse)->GetText("cmd"), "chat");
    EXPECT_EQ(events.Last(EventKind::ExtensionResponse)->GetRoom("room"), room);

    ParamObject seat;
    seat.PutInt("seat", 2);
    client.SendExtensionRequest("game.player_seat", seat, room);
    ASSERT_TRUE(events.PumpUntilCount(client, EventKind::ExtensionResponse, 2));
    const auto seated = events.Last(EventKind::ExtensionResponse)->GetParamObject("params");
    EXPECT_EQ(seated->GetInt("seat"), 2);
    // The request held no "x". GetInt gives 0 for it, and the answer is sent all the same.
    EXPECT_EQ(seated->GetInt("none"), 0);
    // This request carries no seat. The 2 in its answer can come only from the connection's
    // earlier "game.player_seat" request.
    client.SendExtensionRequest("game.stand_up", ParamObject(), room);
    ASSERT_TRUE(events.PumpUntilCount(client, EventKind::ExtensionResponse, 3));
    EXPECT_EQ(events.Last(EventKind::ExtensionResponse)->GetParamObject("params")->GetInt("seat"),
              2);
    // The answers whose condition holds, else the fallback.
    ParamObject who;
    who.PutUtfString("user_name", "hung");
    client.SendExtensionRequest("stats", who, room);
    // Two requests go out back to back, and their answers come in the same order, so the last one
    // belongs to the request without a name and shows the fallback, n = 2.
    client.SendExtensionRequest("stats", ParamObject(), room);
    ASSERT_TRUE(events.PumpUntilCount(client, EventKind::ExtensionResponse, 5));
    EXPECT_EQ(events.Last(EventKind::ExtensionResponse)->GetParamObject("params")->GetInt("n"), 2);
    // The pump waits for at least five. The exact count shows that the fallback did not also go to
    // the request that met the condition.
    EXPECT_EQ(events.Count(EventKind::ExtensionResponse), 5u);
}

}  // namespace
}  // namespace nettest

namespace nettest {
namespace {

// A scripted exchange: an answer may wait for the connection's step and move it on, may
// ask for values of the connection's last request of another command, and may ask for an
// array's size and members.
TEST(GameScenario, StepsLastRequestsAndArrayConditionsChooseTheAnswers) {
    // "step" lets an answer go only while the connection stands at that step, and "toStep" moves
    // it on once the answer is chosen. "game.ready" leads to "lead", a played or paired hand to
    // "beaten", and "game.skip" back to "lead". "mark" has no condition: its answer closes a case,
    // which makes silence testable without a timed wait.
    InRoom table(R"({"answers": {
        "mark": [{"cmd": "mark"}],
        "game.ready": [{"cmd": "dealt", "whenLast": {"pick": {"game_id": 10}}, "toStep": "lead"}],
        "game.fight": [
          {"cmd": "played", "step": "lead", "when": {"cards": {"$size": 1, "$in": [28]}},
           "params": {"cards": {"$fromRequest": "cards"}},
           "toStep": "beaten"},
          {"cmd": "paired", "step": "lead", "when": {"cards": {"$size": 2, "$in": [28, 15]}},
           "toStep": "beaten"},
          {"cmd": "refused", "step": "lead", "otherwise": true},
          {"cmd": "refused", "step": "beaten"}],
        "game.skip": [{"cmd": "skipped", "step": "beaten", "toStep": "lead"}]}})",
                 "Bàn 1");
    ASSERT_TRUE(table.room);
    auto& [peer, client, events] = table.parts;
    const auto room = table.room;

    struct Case {
        const char* cmd;
        ParamObject params;
        std::vector<std::string> answers;
    };
    const auto cards = [](std::vector<std::int32_t> ids) {
        return ParamObject().PutIntArray("cards", std::move(ids));
    };
    // The cases build on each other: each starts from the step and the last "pick" that the ones
    // before it left, so their order cannot be changed freely.
    std::vector<Case> cases;
    cases.push_back({"game.fight", cards({28}), {}});  // no step yet
    cases.push_back({"pick", ParamObject().PutInt("game_id", 3), {}});
    cases.push_back({"game.ready", ParamObject(), {}});  // another game was picked
    cases.push_back({"pick", ParamObject().PutInt("game_id", 10), {}});
    cases.push_back({"game.ready", ParamObject(), {"dealt"}});
    // A refusal has no "toStep", so the connection stays at "lead" through these three hands.
    cases.push_back({"game.fight", cards({5}), {"refused"}});
    // The size fits the pair, but 5 is not among the listed 28 and 15: "$in" asks that no member
    // of the array falls outside its list.
    cases.push_back({"game.fight", cards({28, 5}), {"refused"}});
    cases.push_back({"game.fight", cards({}), {"refused"}});
    cases.push_back({"game.skip", ParamObject(), {}});  // not in this step
    // The order of the members does not matter: 15, 28 meets a condition written as 28, 15. The
    // answer moves the connection to "beaten".
    cases.push_back({"game.fight", cards({15, 28}), {"paired"}});
    // The same hand that is played at "lead" is refused at "beaten", where it stays until the
    // skip.
    cases.push_back({"game.fight", cards({28}), {"refused"}});
    cases.push_back({"game.skip", ParamObject(), {"skipped"}});
    cases.push_back(
        {"game.fight", ParamObject().PutLongArray("cards", {28}), {"played"}});  // any width
    // "game.ready" names no step of its own, and the last "pick" is still game 10, so the
    // connection returns from "beaten" to "lead".
    cases.push_back({"game.ready", ParamObject(), {"dealt"}});  // starts over from any step
    cases.push_back({"game.fight", cards({28}), {"played"}});
    std::size_t seen = 0;
    for (const auto& c : cases) {
        client.SendExtensionRequest(c.cmd, c.params, room);
        client.SendExtensionRequest("mark", ParamObject(), room);
        // One more than the case's own answers, for the mark that closes it.
        seen += c.answers.size() + 1;
        ASSERT_TRUE(events.PumpUntilCount(client, EventKind::ExtensionResponse, seen));
        const auto all = events.Events(EventKind::ExtensionResponse);
        std::vector<std::string> got;
        // Stops before the mark. The first case expects nothing: seen is 1, i starts at 0 and the
        // loop body does not run, so got stays empty.
        for (std::size_t i = seen - c.answers.size() - 1; i + 1 < seen; ++i)
            got.push_back(all[i].GetText("cmd"));
        EXPECT_EQ(got, c.answers) << c.cmd << " " << c.params.Dump();
    }
    // An array of the request comes back as it was sent.
    const auto played = events.Events(EventKind::ExtensionResponse).end()[-2];
    ASSERT_EQ(played.GetText("cmd"), "played");
    EXPECT_EQ(played.GetParamObject("params")->GetIntArray("cards"), std::vector<std::int32_t>{28});

    std::string error;
    // The forms a condition may not take: a negative size, a list mixing numbers and text, an
    // unknown operator, a bare value where "whenLast" wants fields, a step that is not text, a
    // step on a join push, and an "unlessAsked" that is neither text nor a filled list of texts.
    for (const char* bad : {
             R"({"answers": {"x": [{"cmd": "y", "when": {"a": {"$size": -1}}}]}})",
             R"({"answers": {"x": [{"cmd": "y", "when": {"a": {"$in": [1, "b"]}}}]}})",
             R"({"answers": {"x": [{"cmd": "y", "when": {"a": {"$has": 1}}}]}})",
             R"({"answers": {"x": [{"cmd": "y", "whenLast": {"pick": 1}}]}})",
             R"({"answers": {"x": [{"cmd": "y", "step": 1}]}})",
             R"({"answers": {"x": [{"cmd": "y", "toStep": ["a"]}]}})",
             R"({"joinPushes": {"Bàn *": [{"cmd": "y", "step": "lead"}]}})",
             R"({"answers": {"x": [{"cmd": "y", "unlessAsked": 1}]}})",
             R"({"answers": {"x": [{"cmd": "y", "unlessAsked": []}]}})",
             R"({"answers": {"x": [{"cmd": "y", "unlessAsked": ["a", 2]}]}})",
         })
        EXPECT_FALSE(GameScenario::Parse(bad, error)) << bad;
}

// A window that runs out on the server: its delayed end is dropped once the connection
// has made its move, and only by a move made after the window opened, on that connection.
TEST(GameScenario, ADelayedAnswerIsDroppedWhenTheConnectionAskedANamedCommandMeanwhile) {
    // One request starts two delayed answers that differ in what cancels them: the first by either
    // of two commands, the second by "game.sam" alone. The mark has the same 0.4 s delay but is
    // asked for later, so it falls due after both.
    const char* const text = R"({"answers": {
        "game.ready": [{"cmd": "ended", "delay": 0.4, "unlessAsked": ["game.sam", "game.leave"]},
                       {"cmd": "ended_one", "delay": 0.4, "unlessAsked": "game.sam"}],
        "game.sam": [{"cmd": "sam"}], "game.leave": [{"cmd": "left"}], "chat": [{"cmd": "chat"}],
        "mark": [{"cmd": "mark", "delay": 0.4}]}})";
    InRoom table(text, "Sâm 1");
    ASSERT_TRUE(table.room);
    auto& [peer, client, events] = table.parts;
    // A second connection in the same room, to show that a move counts for the connection that
    // made it and not for the room.
    GameClient other;
    GameEventRecorder otherEvents(other);
    const auto otherRoom = LogInAndJoin(peer, other, otherEvents, "Sâm 1");
    ASSERT_TRUE(otherRoom);

    struct Case {
        const char* between;  // sent after game.ready, before the answers are due
        bool byOther;         // by the other connection
        // The delayed answers that must still arrive, in the order of the scenario.
        std::vector<std::string> ended;
    };
    // "chat" is in neither list and cancels nothing, "game.sam" is in both, and "game.leave" only
    // in the first, so there "ended_one" survives.
    const Case cases[] = {
        {nullptr, false, {"ended", "ended_one"}},
        {"chat", false, {"ended", "ended_one"}},
        {"game.sam", false, {}},
        // The earlier game.sam is no move in this window.
        {nullptr, false, {"ended", "ended_one"}},
        {"game.sam", true, {"ended", "ended_one"}},
        {"game.leave", false, {"ended_one"}},
    };
    std::size_t seen = 0;
    for (const Case& c : cases) {
        client.SendExtensionRequest("game.ready", ParamObject(), table.room);
        if (c.between != nullptr) {
            GameClient& sender = c.byOther ? other : client;
            GameEventRecorder& sent = c.byOther ? otherEvents : events;
            const std::size_t before = sent.Count(EventKind::ExtensionResponse);
            sender.SendExtensionRequest(c.between, ParamObject(),
                                        c.byOther ? otherRoom : table.room);
            // Waiting for the answer proves that the peer has handled the move before the mark is
            // requested. Two connections have no order between them, so without this the other
            // client's move could come too late to test anything.
            ASSERT_TRUE(sent.PumpUntilCount(sender, EventKind::ExtensionResponse, before + 1));
        }
        // The mark is due after the answers of game.ready: they came before it or never.
        client.SendExtensionRequest("mark", ParamObject(), table.room);
        const auto marks = [&, &recorded = events] {
            std::size_t n = 0;
            for (const GameEvent& e : recorded.Events(EventKind::ExtensionResponse))
                n += e.GetText("cmd") == "mark";
            return n;
        };
        // One mark belongs to each finished case, so more than seen marks means that this case is
        // complete.
        ASSERT_TRUE(GameEventRecorder::PumpUntil(client, [&] { return marks() > seen; }));
        std::vector<std::string> ended;
        // Counts the marks passed while walking the whole record. What stands after mark number
        // seen and before the next belongs to this case: in the third case seen is 2, so only the
        // stretch between the second and third mark is read.
        std::size_t mark = 0;
        for (const GameEvent& e : events.Events(EventKind::ExtensionResponse)) {
            const std::string cmd = e.GetText("cmd");
            mark += cmd == "mark";
            // The prefix takes in both delayed answers and leaves out those to "chat", "game.sam"
            // and "game.leave".
            if (mark == seen && cmd.starts_with("ended")) ended.push_back(cmd);
        }
        // A null pointer must not be streamed as text, so a case without a move prints "nothing".
        EXPECT_EQ(ended, c.ended) << (c.between ? c.between : "nothing")
                                  << (c.byOther ? " by the other" : "");
        ++seen;
    }
}

}  // namespace
}  // namespace nettest
