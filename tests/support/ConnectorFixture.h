#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/Config.h"
#include "core/Connector.h"
#include "tests/support/GamePeer.h"

namespace testing_support {

// The client's connection, fresh, pointed at a loopback game server; no scene. A test
// drives the connection's dispatch with Pump.
class ConnectorFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(peer.IsListening()) << peer.ListenError();
        Connector::ClearResponsesForTest();
        connector.OnConnectionCallback = nullptr;
        connector.m_disconnected = false;
        connector.InitConnector();
        Config::__HOST_SERVER__ = "127.0.0.1";
        Config::__PORT_SERVER__ = peer.Port();
    }
    void TearDown() override {
        if (!connector.IsConnected()) return;
        connector.Disconnect(false);
        Pump([&] { return connector.m_ConnectionState == __INIT__; });
    }

    // Frames of the connection until the condition holds (bounded in wall-clock time).
    template <class F>
    bool Pump(F condition) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < end) {
            connector.Update(1.0f / 60);
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }

    test::GamePeer peer;
    Connector& connector = Connector::Instance();
};

}  // namespace testing_support
