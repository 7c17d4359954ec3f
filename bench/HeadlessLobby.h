// The client's scene headless with a manual clock, standing in the lobby: what the
// lobby benches share.
#pragma once

#include <filesystem>
#include <memory>

#include "ClientComponents.h"
#include "core/Config.h"
#include "core/Connector.h"
#include "core/SceneMain.h"
#include "core/SceneObjectManager.h"
#include "lobby/LobbyController.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/DataFolder.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Log.h"
#include "platform/scene/Scene.h"
#include "platform/services/Device.h"
#include "platform/ui/UiComponents.h"

namespace bench_support {

// Sets process-wide state (data folder, device, log sink, resource root, controllers), so its
// users share one client and not separate copies. The constructor leaves the lobby open; Ready()
// tells whether that worked.
struct HeadlessLobby {
    // The destructor deletes this folder with everything in it, so it must never name one worth
    // keeping.
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "casino-bench-data";
    // Holds the sink that was in place before, not the silent one; the destructor puts it back.
    platform::log::Sink quiet;
    // Owned by the scene and valid only as long as it is.
    platform::ManualClock* clock = nullptr;
    std::unique_ptr<platform::Scene> scene;

    HeadlessLobby() {
        // The folder, device and sink are replaced before the scene exists, so that start-up
        // already runs on them.
        platform::SetDataFolder(folder);
        platform::services::Device::SetCurrent(std::make_unique<platform::services::FakeDevice>());
        quiet = platform::log::SetSink([](platform::LogLevel, std::string_view) {});
        platform::Resources::SetRoot(CASINO_SOURCE_RESOURCES);
        platform::RegisterSceneComponents();
        platform::ui::RegisterUiComponents();
        RegisterClientComponents();

        auto clockOwner = std::make_unique<platform::ManualClock>();
        clock = clockOwner.get();
        scene = std::make_unique<platform::Scene>(std::move(clockOwner));
        BuildClientScene(*scene);
        // The hub starts the client on its first frame, so the lobby is set up only after it.
        Frame();  // start-up
        SceneMain::Instance->m_GameState = __LOBBY__;
        LobbyController::Instance().Init(0);
        // Leaves the queue empty, so a bench gets only the answers it queues itself.
        Connector::ClearResponsesForTest();
    }
    ~HeadlessLobby() {
        // The scene goes first, while logging is still silenced and its data folder still exists.
        scene.reset();
        platform::log::SetSink(std::move(quiet));
        std::filesystem::remove_all(folder);
    }
    HeadlessLobby(const HeadlessLobby&) = delete;
    HeadlessLobby& operator=(const HeadlessLobby&) = delete;

    bool Ready() const { return LobbyController::Instance().m_ScreenObject.Get() != nullptr; }
    // Leaves the lobby for the game's table, as the player "Minh Anh" (alice01), with no
    // room; false if the table's screen did not open.
    template <class Table>
    static bool OpenTable(int gameId) {
        Config::__GAME_ID__ = gameId;
        Config::__NICK_NAME__ = "Minh Anh";
        Config::__USER_NAME__ = "alice01";
        LobbyController::Instance().Destroy();
        auto& table = Table::Instance();
        table.Init(platform::net::RoomHandle{});
        return table.m_ScreenObject.Get() != nullptr;
    }
    // Time moves before the step. By default 60 calls make one second of scene time, with no real
    // waiting.
    void Frame(double seconds = 1.0 / 60) {
        clock->Advance(seconds);
        scene->Step();
    }
};

}  // namespace bench_support
