// Labels given a 1 MB text of "[" (an open bracket that never closes): the markup read
// alone, a toast-style label laid out once (wrapping at 900), a clamped box, and frames
// of a scene holding such a label when nothing changes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/scene/Scene.h"
#include "platform/ui/Label.h"
#include "platform/ui/Markup.h"
#include "platform/ui/Panel.h"

using namespace platform;

namespace {

const std::string& Brackets() {
    static const std::string text(1 << 20, '[');
    return text;
}

void BM_ParseMarkupBrackets(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ui::ParseMarkup(Brackets()).size());
}
BENCHMARK(BM_ParseMarkupBrackets)->Unit(benchmark::kMillisecond);

// The label laid out afresh each iteration: emptied and laid out outside the timing.
void LayOut(benchmark::State& state, ui::Overflow overflow, int maxWidth) {
    Scene scene(std::make_unique<ManualClock>());
    auto* label = scene.CreateObject("Label")->AddComponent<ui::Label>();
    label->fontSize = 24;
    label->overflow = overflow;
    label->maxWidth = maxWidth;
    label->SetDimensions(600, 200);
    for (auto _ : state) {
        state.PauseTiming();
        label->text.clear();
        benchmark::DoNotOptimize(label->layout().lines.size());
        label->text = Brackets();
        state.ResumeTiming();
        benchmark::DoNotOptimize(label->layout().lines.size());
    }
}

void BM_LabelBracketsToast(benchmark::State& state) {
    LayOut(state, ui::Overflow::ResizeFreely, 900);
}
BENCHMARK(BM_LabelBracketsToast)->Unit(benchmark::kMillisecond);

void BM_LabelBracketsClamped(benchmark::State& state) {
    LayOut(state, ui::Overflow::ClampContent, 0);
}
BENCHMARK(BM_LabelBracketsClamped)->Unit(benchmark::kMillisecond);

void BM_LabelBracketsShrink(benchmark::State& state) {
    LayOut(state, ui::Overflow::ShrinkContent, 0);
}
BENCHMARK(BM_LabelBracketsShrink)->Unit(benchmark::kMillisecond);

// A frame of a scene whose one label holds the text and does not change.
void BM_UnchangedLongLabelFrame(benchmark::State& state) {
    auto owned = std::make_unique<ManualClock>();
    ManualClock* clock = owned.get();
    Scene scene(std::move(owned));
    GameObject* root = scene.CreateObject("UIRoot");
    root->AddComponent<ui::Panel>();
    auto* label = scene.CreateObject("Toast", root->transform())->AddComponent<ui::Label>();
    label->fontSize = 24;
    label->maxWidth = 900;
    label->text = Brackets();
    scene.Step();
    benchmark::DoNotOptimize(label->layout().lines.size());
    for (auto _ : state) {
        clock->Advance(1.0 / 60);
        scene.Step();
        benchmark::DoNotOptimize(label->layout().lines.size());
    }
}
BENCHMARK(BM_UnchangedLongLabelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
