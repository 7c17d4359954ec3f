// One busy UI frame: 300 widgets (250 sprites and cards, 50 labels whose text changes
// every frame) under two panels, 100 of them moved or faded by looping tweens.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/SdlRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/tween/TweenAlpha.h"
#include "platform/ui/tween/TweenPosition.h"

using namespace platform;

namespace {

// Builds a scene of sprites, tweens and labels driven by a manual clock, and advances it one frame
// per Step. The constructor ends with a Step, so the labels have text and a layout before anything
// is measured. One benchmark times Step itself; the other runs Step with the timing paused and
// times only the renderer's Render. Each benchmark run builds its own screen, so no tween or frame
// count carries over.
struct BusyScreen {
    ManualClock* clock = nullptr;
    std::unique_ptr<Scene> scene;
    std::vector<ui::Label*> labels;
    long frame = 0;

    BusyScreen() {
        auto owned = std::make_unique<ManualClock>();
        // Taken before the move below empties the pointer; Step advances time through it while the
        // scene holds the clock.
        clock = owned.get();
        scene = std::make_unique<Scene>(std::move(owned));
        GameObject* root = scene->CreateObject("UIRoot");
        root->AddComponent<ui::Panel>();
        GameObject* board = scene->CreateObject("Board", root->transform());
        board->AddComponent<ui::Panel>()->depth = 1;

        // A full-screen background, then a grid of sprites and cards across the screen.
        auto* bg = scene->CreateObject("Background", root->transform())->AddComponent<ui::Sprite>();
        bg->spriteName = "panel_bg";
        bg->SetDimensions(1280, 720);
        bg->depth = -1;
        for (int i = 0; i < 249; ++i) {
            GameObject* o =
                scene->CreateObject("s" + std::to_string(i), (i % 2 ? board : root)->transform());
            // Eighteen columns 70 apart, with the row from integer division: i = 17 lands at (590,
            // 320), i = 18 starts the next row at (-600, 270). Rows are 50 apart but sprites 80
            // high, so neighbouring rows overlap.
            const float x = -600.0f + static_cast<float>(i % 18) * 70;
            const float y = 320.0f - static_cast<float>(i / 18) * 50;
            o->transform()->localPosition = {x, y, 0};
            auto* s = o->AddComponent<ui::Sprite>();
            s->spriteName =
                i % 3 == 0 ? "card_" + std::to_string(i % 53) : (i % 3 == 1 ? "button" : "white");
            s->SetDimensions(60, 80);
            s->depth = i % 7;
            if (i < 100) {
                // Odd sprites move and even ones fade, 50 of each. The cast gives both arms of the
                // conditional a common type, as the two tween classes are different pointer types.
                ui::Tweener* t = i % 2 ? static_cast<ui::Tweener*>(
                                             ui::TweenPosition::Begin(o, 1.5f, {x + 40, y - 20, 0}))
                                       : ui::TweenAlpha::Begin(o, 1.0f, 0.3f);
                // Going back and forth keeps the tweens running however many frames are measured.
                t->style = ui::TweenStyle::PingPong;
            }
        }
        for (int i = 0; i < 50; ++i) {
            GameObject* o = scene->CreateObject("l" + std::to_string(i), board->transform());
            o->transform()->localPosition = {-560.0f + static_cast<float>(i % 10) * 125,
                                             -120.0f - static_cast<float>(i / 10) * 50, 0};
            auto* l = o->AddComponent<ui::Label>();
            l->fontSize = 20;
            labels.push_back(l);
        }
        Step();
    }

    // Texts change, the scene updates (tweens), the labels lay out again.
    void Step() {
        ++frame;
        // The number differs for every label and frame, so no label keeps its old text: label 49
        // shows 1049 in frame 1 and 2049 in frame 2.
        for (size_t i = 0; i < labels.size(); ++i)
            labels[i]->text =
                "[FFD700]Vàng[-] " + std::to_string(frame * 1000 + static_cast<long>(i));
        clock->Advance(1.0 / 60);
        scene->Step();
        // Asks for each layout here because no renderer does so in the headless run.
        for (ui::Label* l : labels) benchmark::DoNotOptimize(l->layout().lines.size());
    }
};

void BM_UiFrameHeadless(benchmark::State& state) {
    BusyScreen screen;
    for (auto _ : state) screen.Step();
    // Collected after the loop, so building the draw list is not part of the measured time.
    state.counters["widgets"] =
        static_cast<double>(render::DrawList::Collect(*screen.scene).size());
}
BENCHMARK(BM_UiFrameHeadless)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Drawing one frame of that screen offscreen (1280 x 720, software renderer); the scene
// moves on between frames outside the timing.
void BM_UiFrameSdlOffscreen(benchmark::State& state) {
    BusyScreen screen;
    auto renderer = render::SdlRenderer::CreateOffscreen();
    if (!renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    // The first drawing happens before the loop, so the timed ones all follow an earlier frame.
    renderer->Render(*screen.scene);
    for (auto _ : state) {
        state.PauseTiming();
        screen.Step();
        state.ResumeTiming();
        renderer->Render(*screen.scene);
    }
}
BENCHMARK(BM_UiFrameSdlOffscreen)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
