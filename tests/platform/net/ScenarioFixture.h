#pragma once

#include <optional>
#include <string>

#include "tests/platform/net/GameClientFixture.h"
#include "tests/support/GameScenario.h"

namespace nettest {

// Logs bob in and joins the room; none when a step did not answer.
inline std::optional<platform::net::RoomHandle> LogInAndJoin(GamePeer& peer, GameClient& client,
                                                             GameEventRecorder& events,
                                                             const std::string& roomName) {
    if (!client.Connect(LoopbackSettings(peer.Port())) ||
        !events.PumpUntilCount(client, EventKind::Connection, 1))
        return std::nullopt;
    client.Login("bob", "x", "", ParamObject());
    if (!events.PumpUntilCount(client, EventKind::Login, 1)) return std::nullopt;
    client.JoinRoom(roomName);
    if (!events.PumpUntilCount(client, EventKind::RoomJoin, 1)) return std::nullopt;
    return events.Last(EventKind::RoomJoin)->GetRoom("room");
}

// The scenario served by a peer, with bob logged in and in the room (none when that
// failed).
struct InRoom {
    struct Parts {
        GamePeer peer;
        GameClient client;
        GameEventRecorder events{client};
    };
    explicit InRoom(const char* scenarioText, const std::string& roomName = "Dice") {
        std::string error;
        const auto scenario = test::GameScenario::Parse(scenarioText, error);
        EXPECT_TRUE(scenario) << error;
        if (!scenario) return;
        scenario->ApplyTo(parts.peer);
        room = LogInAndJoin(parts.peer, parts.client, parts.events, roomName);
    }
    Parts parts;
    std::optional<platform::net::RoomHandle> room;
};

}  // namespace nettest
