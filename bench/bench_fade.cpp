// A label faded again and again in one frame, as a match's end listing one seat many
// times fades that seat's label once for each entry.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/FadeAlpha.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {

void BM_FadeALabelAgainInOneFrame(benchmark::State& state) {
    auto clockOwner = std::make_unique<ManualClock>();
    ManualClock* clock = clockOwner.get();
    Scene scene(std::move(clockOwner));
    GameObject* label = scene.CreateObject("Label");
    label->AddComponent<ui::Label>();
    for (auto _ : state) {
        for (int64_t i = 0; i < state.range(0); ++i)
            FadeAlpha(label, i % 2 ? 1.0f : 0.0f, 0.1f, i % 3 ? 0.0f : 1.0f);
        clock->Advance(1.0 / 60);
        scene.Step();
    }
    state.counters["components"] = static_cast<double>(label->AllComponents().size());
}
BENCHMARK(BM_FadeALabelAgainInOneFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
