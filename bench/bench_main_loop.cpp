// One main-loop frame in the lobby with stale items in the response queue.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/Connector.h"
#include "core/SceneMain.h"
#include "core/SceneObjectManager.h"
#include "platform/resources/DataFolder.h"
#include "platform/scene/Log.h"
#include "platform/scene/Scene.h"
#include "platform/services/Device.h"

namespace {

void BM_LobbyFrameWithStaleQueue(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "casino-bench-data";
    platform::SetDataFolder(folder);
    platform::services::Device::SetCurrent(std::make_unique<platform::services::FakeDevice>());
    auto quiet = platform::log::SetSink([](platform::LogLevel, std::string_view) {});

    auto clockOwner = std::make_unique<platform::ManualClock>();
    platform::ManualClock* clock = clockOwner.get();
    platform::Scene scene(std::move(clockOwner));
    BuildClientScene(scene);
    clock->Advance(1.0 / 60);
    scene.Step();  // start-up
    SceneMain::Instance->m_GameState = __LOBBY__;

    Connector::ClearResponsesForTest();
    for (int64_t i = 0; i < state.range(0); ++i) {
        platform::net::ParamObject p;
        p.PutUtfString("message", "xin chào");
        p.PutUtfString("nick_name", "An");
        p.PutUtfString("user_name", "an01");
        Connector::QueueResponse("public_message", std::move(p));
    }
    for (auto _ : state) {
        clock->Advance(1.0 / 60);
        scene.Step();
    }
    state.counters["queued"] = static_cast<double>(Connector::ExtReponse().size());
    platform::log::SetSink(std::move(quiet));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LobbyFrameWithStaleQueue)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
