// A Tiến lên miền Nam table in mid-match drawn offscreen with SDL (1280 x 720): a frame in
// which nothing changed, and a chat line arriving with the chat panel open (the answer
// handled and the chat's text laid out for the next draw).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/HeadlessTienLenTable.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextList.h"

namespace {

using bench_support::HeadlessLobby;
using bench_support::TienLenMidMatch;

// One table serves both benchmarks and all their repetitions: the statics are built on the first
// call, the lobby before the entry that needs it. A failed entry is remembered too, so later calls
// report false without trying again.
HeadlessLobby& TheTable(bool& ready) {
    static HeadlessLobby lobby;
    static const bool entered = lobby.Ready() && TienLenMidMatch::Enter(lobby);
    ready = entered;
    return lobby;
}

void BM_TableSdlUnchanged(benchmark::State& state) {
    bool ready = false;
    HeadlessLobby& lobby = TheTable(ready);
    if (!ready) return state.SkipWithError("the table did not reach mid-match");
    auto renderer = platform::render::SdlRenderer::CreateOffscreen();
    if (!renderer) return state.SkipWithError("no offscreen renderer");
    // The first draw stays outside the timing. The loop then never steps the scene, so each timed
    // Render meets the same state.
    renderer->Render(*lobby.scene);
    for (auto _ : state) renderer->Render(*lobby.scene);
}
BENCHMARK(BM_TableSdlUnchanged)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_TableChatLineArriving(benchmark::State& state) {
    bool ready = false;
    HeadlessLobby& lobby = TheTable(ready);
    if (!ready) return state.SkipWithError("the table did not reach mid-match");
    auto& table = TLMNController::Instance();
    table.BtChatOnClick(nullptr);
    lobby.Frame();
    platform::GameObject* panel = table.Child(TableController::kChatPanel);
    auto* list = panel ? panel->GetComponentInChildren<platform::ui::TextList>(true) : nullptr;
    // A missing panel, list or label all end as null here, so the single check below covers the
    // three.
    const platform::ui::Label* label = list ? list->textLabel.Get() : nullptr;
    if (label == nullptr) return state.SkipWithError("no chat list");
    int line = 0;
    for (auto _ : state) {
        platform::net::ParamObject chat;
        chat.PutInt("type", 0);
        chat.PutUtfString("user_name", "binh02");
        chat.PutUtfString("nick_name", "Bình");
        // The counter makes each message differ from the one before: the first ends in 1, the next
        // in 2.
        chat.PutUtfString("message", "Ván này căng quá, dòng " + std::to_string(++line));
        // Handed straight to the controller, not queued, so no lobby frame is timed; building the
        // message is.
        table.UpdateResponse("chat", chat);
        // Nothing is rendered in this loop, so the layout is asked for explicitly to count its
        // cost.
        benchmark::DoNotOptimize(label->layout());
    }
}
BENCHMARK(BM_TableChatLineArriving)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
