/*
 * Gives the client tests a GamePeer, a GameClient and a recorder of its events, with helpers that
 * act and then pump until the matching event arrives. Event counts add up over a test, so a wait
 * for a second event of a kind asks for 2.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/net/GameClient.h"
#include "tests/support/GameEventRecorder.h"
#include "tests/support/GamePeer.h"

namespace nettest {

using platform::net::ConnectionSettings;
using platform::net::EventKind;
using platform::net::GameClient;
using platform::net::GameEvent;
using platform::net::ParamObject;
using platform::net::RoomHandle;
using test::GameEventRecorder;
using test::GamePeer;
using namespace std::chrono_literals;

// The timeout is generous for loopback; tests of timing override it.
inline ConnectionSettings LoopbackSettings(int port) {
    ConnectionSettings settings;
    settings.host = "127.0.0.1";
    settings.port = port;
    settings.zone = "CasinoGameZone";
    settings.connectTimeout = 5s;
    return settings;
}

// A client with a recorder of all its events, next to a peer.
class GameClientTest : public ::testing::Test {
  protected:
    // Declaration order matters: the recorder is built on *client, and destruction runs in
    // reverse, so recorder, client and peer go in that order.
    GamePeer peer;
    std::unique_ptr<GameClient> client = std::make_unique<GameClient>();
    std::unique_ptr<GameEventRecorder> events = std::make_unique<GameEventRecorder>(*client);

    bool Pump(EventKind kind, std::size_t count = 1) {
        return events->PumpUntilCount(*client, kind, count);
    }

    // A fatal failure in here ends this helper, not the calling test.
    void Connect(ConnectionSettings settings) {
        ASSERT_TRUE(peer.IsListening()) << peer.ListenError();
        ASSERT_TRUE(client->Connect(settings));
        ASSERT_TRUE(Pump(EventKind::Connection)) << "no connection event";
        ASSERT_TRUE(events->Last(EventKind::Connection)->GetBool("success"))
            << events->Last(EventKind::Connection)->Dump();
    }
    void Connect() { Connect(LoopbackSettings(peer.Port())); }

    void ConnectAndLogin(const std::string& user = "player1") {
        Connect();
        ASSERT_TRUE(client->Login(user, "secret", "", ParamObject()));
        ASSERT_TRUE(Pump(EventKind::Login)) << "no login event";
    }

    // Waits for one join more than before the call, so earlier joins do not satisfy it. On failure
    // the result is a default RoomHandle.
    RoomHandle Join(const std::string& name, std::optional<int> leave = {}) {
        const std::size_t before = events->Count(EventKind::RoomJoin);
        EXPECT_TRUE(client->JoinRoom(name, std::nullopt, leave));
        EXPECT_TRUE(Pump(EventKind::RoomJoin, before + 1)) << "no room join for " << name;
        const auto joined = events->Last(EventKind::RoomJoin);
        return joined ? joined->GetRoom("room").value_or(RoomHandle{}) : RoomHandle{};
    }
};

}  // namespace nettest
