// What a scenario keeps for each connection: its balance, the values of its room, and
// loop steps made for it.
#include <thread>

#include "tests/platform/net/ScenarioFixture.h"

namespace nettest {
namespace {

using test::GameScenario;

// The parameters of the last answer of that command, or none.
std::shared_ptr<const ParamObject> LastOf(const GameEventRecorder& events, const std::string& cmd) {
    std::shared_ptr<const ParamObject> found;
    for (const GameEvent& e : events.Events(EventKind::ExtensionResponse))
        if (e.GetText("cmd") == cmd) found = e.GetParamObject("params");
    return found;
}

std::size_t CountOf(const GameEventRecorder& events, const std::string& cmd) {
    std::size_t n = 0;
    for (const GameEvent& e : events.Events(EventKind::ExtensionResponse))
        n += e.GetText("cmd") == cmd ? 1 : 0;
    return n;
}

// Sends the request and waits for the next answer of that command.
std::shared_ptr<const ParamObject> Ask(InRoom::Parts& parts, const std::string& cmd,
                                       const ParamObject& params, const std::string& answer,
                                       std::optional<RoomHandle> room = std::nullopt) {
    const std::size_t before = CountOf(parts.events, answer);
    parts.client.SendExtensionRequest(cmd, params, room);
    if (!GameEventRecorder::PumpUntil(parts.client,
                                      [&] { return CountOf(parts.events, answer) > before; }))
        return nullptr;
    return LastOf(parts.events, answer);
}

TEST(GameScenario, EachConnectionHasABalanceThatAnswersTakeFromAddToAndReport) {
    const char* const scenario = R"({
      "balance": 10000,
      "answers": {
        "bet": [{"cmd": "bet", "balance": {"take": {"$fromRequest": "money"}},
                 "params": {"left": {"$balance": true}}}],
        "topup": [{"cmd": "topup", "fromRoom": false,
                   "balance": {"add": {"$times": [{"$fromRequest": "price"}, 1.5]}},
                   "params": {"got": {"$times": [{"$fromRequest": "price"}, 1.5]},
                              "money": {"$balance": true}}}],
        "info": [{"cmd": "info", "fromRoom": false, "params": {"money": {"$balance": true}}}],
        "win": [{"cmd": "win", "delay": 0.3, "unlessAsked": "stop", "balance": {"add": 1000},
                 "params": {"money": {"$balance": true}}}],
        "stop": [{"cmd": "stopped"}],
        "stake": [{"cmd": "stake", "balance": {"take": {"$requestSum": "bets"}},
                   "params": {"left": {"$balance": true}, "mine": {"$longArray": [
                     {"$total": [{"cmd": "stake", "key": "bets", "index": 0}]},
                     {"$total": [{"cmd": "stake", "key": "bets", "index": 1}]}]}}}]
      }
    })";
    InRoom bob(scenario);
    ASSERT_TRUE(bob.room);
    auto left = Ask(bob.parts, "bet", ParamObject().PutInt("money", 3000), "bet", bob.room);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->GetType("left"), platform::net::ParamType::Long);
    EXPECT_EQ(left->GetLong("left"), 7000);
    const auto topped = Ask(bob.parts, "topup", ParamObject().PutInt("price", 1000), "topup");
    ASSERT_TRUE(topped);
    EXPECT_EQ(topped->GetLong("got"), 1500);
    EXPECT_EQ(topped->GetLong("money"), 8500);
    // A request that changes nothing reads the balance as it stands.
    const auto info = Ask(bob.parts, "info", ParamObject(), "info");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->GetLong("money"), 8500);
    // Stakes on several places at once: the array's sum is taken, the totals so far shown.
    ParamObject stake;
    stake.PutLongArray("bets", {0, 700});
    ASSERT_TRUE(Ask(bob.parts, "stake", stake, "stake", bob.room));
    stake.PutLongArray("bets", {100, 0});
    const auto staked = Ask(bob.parts, "stake", stake, "stake", bob.room);
    ASSERT_TRUE(staked);
    EXPECT_EQ(staked->GetLong("left"), 7700);
    EXPECT_EQ(staked->GetLongArray("mine"), (std::vector<std::int64_t>{100, 700}));

    // A delayed win counts once it is sent: dropped, it adds nothing.
    bob.parts.client.SendExtensionRequest("win", ParamObject(), bob.room);
    ASSERT_TRUE(Ask(bob.parts, "stop", ParamObject(), "stopped", bob.room));
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_EQ(Ask(bob.parts, "info", ParamObject(), "info")->GetLong("money"), 7700);
    EXPECT_EQ(CountOf(bob.parts.events, "win"), 0u);
    EXPECT_EQ(Ask(bob.parts, "win", ParamObject(), "win", bob.room)->GetLong("money"), 8700);
    EXPECT_EQ(Ask(bob.parts, "info", ParamObject(), "info")->GetLong("money"), 8700);

    // Another connection to the same peer starts with the scenario's balance.
    GameClient other;
    GameEventRecorder otherEvents(other);
    ASSERT_TRUE(LogInAndJoin(bob.parts.peer, other, otherEvents, "Dice"));
    other.SendExtensionRequest("info", ParamObject(), std::nullopt);
    ASSERT_TRUE(otherEvents.PumpUntilCount(other, EventKind::ExtensionResponse, 1));
    EXPECT_EQ(LastOf(otherEvents, "info")->GetLong("money"), 10000);
}

// A loop that starts on its room's first join: a round opens, a bet is placed, the
// result pays twice what the connection bet on face 0 this round, and nothing without a
// bet; the loop's values are the connection's own.
TEST(GameScenario, ALoopStepIsMadeForEachConnectionAndPaysOnlyWhatItsRoundsBetsSay) {
    std::string error;
    const auto scenario = GameScenario::Parse(R"({
      "balance": 5000,
      "answers": {"dice.bet": [{"cmd": "bet", "balance": {"take": {"$total": [
                                    {"cmd": "dice.bet", "key": "bets", "index": 0}]}}}],
                  "dice.sit": [{"cmd": "sat"}]},
      "loops": [{"room": "Dice", "start": "join", "steps": [
        {"after": 0.3, "cmd": "open", "params": {"round": {"$round": 0}}},
        {"after": 0.4, "cmd": "result",
         "balance": {"add": {"$total": [{"cmd": "dice.bet", "key": "bets", "index": 0,
                                         "times": 2}]}},
         "params": {"win": {"$total": [{"cmd": "dice.bet", "key": "bets", "index": 0,
                                        "times": 2}]},
                    "money": {"$balance": true},
                    "seat": {"$fromLast": ["dice.sit", "seat"]}}}]}]
    })",
                                              error);
    ASSERT_TRUE(scenario) << error;
    InRoom::Parts parts;
    scenario->ApplyTo(parts.peer);
    // The loop waits for the room's first join: its first round is round 0 however late.
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    const auto room = LogInAndJoin(parts.peer, parts.client, parts.events, "Dice");
    ASSERT_TRUE(room);
    ASSERT_TRUE(GameEventRecorder::PumpUntil(parts.client,
                                             [&] { return CountOf(parts.events, "open") == 1; }));
    EXPECT_EQ(LastOf(parts.events, "open")->GetLong("round"), 0);

    ASSERT_TRUE(Ask(parts, "dice.sit", ParamObject().PutInt("seat", 2), "sat", room));
    // The bet takes what the round's bets on face 0 add up to so far.
    ParamObject bet;
    bet.PutLongArray("bets", {500, 900});
    ASSERT_TRUE(Ask(parts, "dice.bet", bet, "bet", room));
    ASSERT_TRUE(GameEventRecorder::PumpUntil(parts.client,
                                             [&] { return CountOf(parts.events, "result") == 1; }));
    auto result = LastOf(parts.events, "result");
    EXPECT_EQ(result->GetLong("win"), 1000);
    EXPECT_EQ(result->GetLong("money"), 5000 - 500 + 1000);
    EXPECT_EQ(result->GetInt("seat"), 2);

    // The next round, without a bet, pays nothing.
    ASSERT_TRUE(GameEventRecorder::PumpUntil(parts.client,
                                             [&] { return CountOf(parts.events, "result") == 2; }));
    result = LastOf(parts.events, "result");
    EXPECT_EQ(result->GetLong("win"), 0);
    EXPECT_EQ(result->GetLong("money"), 5500);
}

// "$byRound" takes its elements in turn, round after round, in the loop's steps and in the
// answers of the loop's room (a hand dealt and shown the same); "$sum" adds a start to a
// change. A list of no element, or an element that is no value, is refused.
TEST(GameScenario, ALoopsRoundPicksTheStepsAndTheRoomsAnswersInTurn) {
    std::string error;
    const auto scenario = GameScenario::Parse(R"({
      "answers": {"dice.show": [{"cmd": "shown",
                                 "params": {"dice": {"$byRound": [[1, 2], [3, 4], [5, 6]]}}}]},
      "loops": [{"room": "Dice", "start": "join", "steps": [
        {"after": 0.3, "cmd": "deal", "params": {"dice": {"$byRound": [[1, 2], [3, 4], [5, 6]]},
         "money": {"$sum": [1000, {"$byRound": [-300, 200, 0]}]}}},
        {"after": 0.3, "cmd": "end", "params": {}}]}]
    })",
                                              error);
    ASSERT_TRUE(scenario) << error;
    InRoom::Parts parts;
    scenario->ApplyTo(parts.peer);
    const auto room = LogInAndJoin(parts.peer, parts.client, parts.events, "Dice");
    ASSERT_TRUE(room);
    const std::vector<std::vector<std::int32_t>> dice{{1, 2}, {3, 4}, {5, 6}, {1, 2}};
    const std::int64_t money[] = {700, 1200, 1000, 700};
    for (std::size_t round = 0; round < dice.size(); ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(GameEventRecorder::PumpUntil(
            parts.client, [&] { return CountOf(parts.events, "deal") == round + 1; }));
        const auto deal = LastOf(parts.events, "deal");
        EXPECT_EQ(deal->GetIntArray("dice"), dice[round]);
        EXPECT_EQ(deal->GetLong("money"), money[round]);
        const auto shown = Ask(parts, "dice.show", ParamObject(), "shown", room);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->GetIntArray("dice"), dice[round]);
        ASSERT_TRUE(GameEventRecorder::PumpUntil(
            parts.client, [&] { return CountOf(parts.events, "end") == round + 1; }));
    }
    for (const char* bad :
         {R"({"answers": {"a": [{"cmd": "b", "params": {"x": {"$byRound": []}}}]}})",
          R"({"loops": [{"room": "R", "steps": [{"after": 1, "cmd": "c",
               "params": {"x": {"$sum": [1, {"$byRound": [2, "three"]}]}}}]}]})"}) {
        EXPECT_FALSE(GameScenario::Parse(bad, error)) << bad;
    }
}

// "otherwise" gives way to an answer sent for its "whenLast"; "$room" reads the values the
// scenario gives the request's room.
TEST(GameScenario, AnswersFollowTheConnectionsLastRequestsAndTheirRoom) {
    InRoom table(R"({
      "rooms": [{"name": "Bàn 3", "values": {"table_fee": 10000,
                                             "players": [{"seat": 0}, {"seat": 1}]}}],
      "answers": {
        "pick": [{"cmd": "picked", "fromRoom": false}],
        "list": [{"cmd": "sam_rooms", "fromRoom": false, "whenLast": {"pick": {"game_id": 7}}},
                 {"cmd": "rooms", "fromRoom": false, "otherwise": true}],
        "info": [{"cmd": "info", "params": {"fee": {"$room": ["table_fee", 5000]},
                                            "players": {"$room": "players"}}}],
        "card": [{"cmd": "card", "fromRoom": false, "when": {"id": {"$in": [1, 6]}},
                  "params": {"fee": 24000}},
                 {"cmd": "card", "fromRoom": false, "otherwise": true, "params": {"fee": 0}}]
      }
    })",
                 "Bàn 3");
    ASSERT_TRUE(table.room);
    auto& parts = table.parts;
    struct Case {
        int game;
        const char* answer;
    };
    for (const Case& c : {Case{7, "sam_rooms"}, Case{10, "rooms"}, Case{7, "sam_rooms"}}) {
        ASSERT_TRUE(Ask(parts, "pick", ParamObject().PutInt("game_id", c.game), "picked"));
        const std::size_t before = parts.events.Count(EventKind::ExtensionResponse);
        ASSERT_TRUE(Ask(parts, "list", ParamObject(), c.answer)) << c.game;
        EXPECT_EQ(parts.events.Count(EventKind::ExtensionResponse), before + 1) << c.game;
    }

    // "$in" for a single whole number: one of the listed.
    for (const auto& [id, fee] : {std::pair{6, 24000}, std::pair{2, 0}}) {
        const auto card = Ask(parts, "card", ParamObject().PutInt("id", id), "card");
        ASSERT_TRUE(card);
        EXPECT_EQ(card->GetInt("fee"), fee) << id;
    }

    auto info = Ask(parts, "info", ParamObject(), "info", table.room);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->GetInt("fee"), 10000);
    ASSERT_TRUE(info->GetParamArray("players"));
    EXPECT_EQ(info->GetParamArray("players")->Size(), 2u);
    parts.client.JoinRoom("Bàn 1");
    ASSERT_TRUE(parts.events.PumpUntilCount(parts.client, EventKind::RoomJoin, 2));
    info = Ask(parts, "info", ParamObject(), "info",
               parts.events.Last(EventKind::RoomJoin)->GetRoom("room"));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->GetInt("fee"), 5000);
    EXPECT_EQ(info->GetInt("players"), 0);
}

// A hand's bets: a total counts only the requests after the connection's last start, a
// sum adds amounts with the room's fee, and an int field takes a worked-out amount held at
// the int's limits.
TEST(GameScenario, TotalsSinceTheLastStartAddUpWithTheRoomsFeeIntoIntFields) {
    InRoom table(R"({
      "rooms": [{"name": "Bàn 3", "values": {"table_fee": 10000}}],
      "answers": {
        "start": [{"cmd": "started"}],
        "bet": [{"cmd": "bet", "params": {
          "mine": {"$total": [{"cmd": "bet", "key": "money", "since": "start"}]},
          "pot": {"$sum": [{"$room": ["table_fee", 5000]},
                           {"$times": [{"$total": [{"cmd": "bet", "key": "money",
                                                    "since": "start"}]}, -2]}]},
          "won": {"$int": {"$times": [{"$fromRequest": "money"}, 3]}}}}]
      }
    })",
                 "Bàn 3");
    ASSERT_TRUE(table.room);
    auto& parts = table.parts;
    const auto bet = [&](std::int64_t money) {
        return Ask(parts, "bet", ParamObject().PutLong("money", money), "bet", table.room);
    };
    ASSERT_TRUE(bet(700));
    EXPECT_EQ(bet(100)->GetLong("mine"), 800) << "no start yet: every bet counts";
    ASSERT_TRUE(Ask(parts, "start", ParamObject(), "started", table.room));
    const auto after = bet(300);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->GetLong("mine"), 300);
    EXPECT_EQ(after->GetLong("pot"), 10000 - 600);
    EXPECT_EQ(after->GetType("won"), platform::net::ParamType::Int);
    EXPECT_EQ(after->GetInt("won"), 900);
    EXPECT_EQ(bet(std::int64_t{1} << 40)->GetInt("won"), 2147483647);
}

}  // namespace
}  // namespace nettest
