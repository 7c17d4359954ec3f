// One main-loop frame in the lobby, its screen built and polling, with stale items in the
// response queue.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/Connector.h"
#include "core/CoreComponents.h"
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

namespace {

void BM_LobbyFrameWithStaleQueue(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "casino-bench-data";
    platform::SetDataFolder(folder);
    platform::services::Device::SetCurrent(std::make_unique<platform::services::FakeDevice>());
    auto quiet = platform::log::SetSink([](platform::LogLevel, std::string_view) {});
    platform::Resources::SetRoot(CASINO_SOURCE_RESOURCES);
    platform::RegisterSceneComponents();
    platform::ui::RegisterUiComponents();
    RegisterClientComponents();

    auto clockOwner = std::make_unique<platform::ManualClock>();
    platform::ManualClock* clock = clockOwner.get();
    platform::Scene scene(std::move(clockOwner));
    BuildClientScene(scene);
    clock->Advance(1.0 / 60);
    scene.Step();  // start-up
    SceneMain::Instance->m_GameState = __LOBBY__;
    LobbyController::Instance().Init(0);
    if (!LobbyController::Instance().m_ScreenObject) {
        state.SkipWithError("the lobby screen did not build");
        return;
    }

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

// One answer taken by a controller that accepts it, queued behind N items of a command
// that controller never takes.
void BM_AnswerBehindStaleItems(benchmark::State& state) {
    Connector::ClearResponsesForTest();
    for (int64_t i = 0; i < state.range(0); ++i) Connector::QueueResponse("public_message");
    const ResponseFilter takes{"update_money_now", "update_diamond_now"};
    int64_t taken = 0;
    for (auto _ : state) {
        Connector::QueueResponse("update_money_now");
        taken += Connector::PollResponse(takes, [](const auto&, const auto&) { return true; });
    }
    if (taken != state.iterations()) state.SkipWithError("an answer was not taken");
    Connector::ClearResponsesForTest();
}
BENCHMARK(BM_AnswerBehindStaleItems)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
