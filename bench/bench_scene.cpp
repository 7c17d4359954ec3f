// The scene's per-frame cost and template instantiation.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"

using namespace platform;

namespace {

class Spinner : public Component {
  public:
    const char* TypeName() const override { return "BenchSpinner"; }
    float speed = 1;

  protected:
    void Update() override { transform()->localEulerAngles.z += speed * Time::deltaTime(); }
};

Routine Ticker() {
    for (;;) co_await Wait(0.5);
}

// 2,000 objects in a tree four levels deep, each with one updating component, and 500
// routines waiting on timers.
void BM_SceneFrame(benchmark::State& state) {
    auto clockOwner = std::make_unique<ManualClock>();
    ManualClock* clock = clockOwner.get();
    Scene scene(std::move(clockOwner));
    GameObject* root = scene.CreateObject("root");
    std::vector<Transform*> parents{root->transform()};
    Component* routineOwner = nullptr;
    for (int i = 0; i < 2000; ++i) {
        GameObject* o = scene.CreateObject("o" + std::to_string(i),
                                           parents[static_cast<size_t>(i) % parents.size()]);
        auto* s = o->AddComponent<Spinner>();
        if (i < 500) s->StartRoutine(Ticker());
        if (parents.size() < 50) parents.push_back(o->transform());
        routineOwner = s;
    }
    benchmark::DoNotOptimize(routineOwner);
    for (auto _ : state) {
        clock->Advance(1.0 / 60);
        scene.Step();
    }
    state.counters["routines"] = scene.routines().Count();
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMicrosecond);

std::string WideTemplate(int objects) {
    // A root with 30 rows of 9 children and a component on each object: 300 objects.
    std::string children;
    int made = 1;
    while (made < objects) {
        std::string row =
            R"({"name": "row", "position": [0, 10, 0], "components": [{"type": "BenchSpinner", "speed": 2}], "children": [)";
        ++made;
        for (int j = 0; j < 9 && made < objects; ++j, ++made) {
            if (j) row += ",";
            row +=
                R"({"name": "cell", "scale": [1, 1, 1], "components": [{"type": "BenchSpinner"}]})";
        }
        row += "]}";
        if (!children.empty()) children += ",";
        children += row;
    }
    return R"({"name": "Panel", "components": [{"type": "BenchSpinner"}], "children": [)" +
           children + "]}";
}

void BM_Instantiate300(benchmark::State& state) {
    ComponentRegistry::Instance().Register<Spinner>("BenchSpinner").Field("speed", &Spinner::speed);
    Scene scene(std::make_unique<ManualClock>());
    auto tpl = Resources::Parse(WideTemplate(300), "bench");
    if (!tpl) {
        state.SkipWithError("template did not parse");
        return;
    }
    GameObject* parent = scene.CreateObject("UI");
    for (auto _ : state) {
        GameObject* made = Instantiate(*tpl, parent->transform());
        benchmark::DoNotOptimize(made);
        state.PauseTiming();
        Destroy(made);
        scene.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Instantiate300)->Unit(benchmark::kMicrosecond);

// A widget as a grid row holds it: an updating component and one with no Update.
class Plain : public Component {
  public:
    const char* TypeName() const override { return "BenchPlain"; }
};

GameObject* BuildGrid(Scene& scene, int64_t widgets) {
    GameObject* grid = scene.CreateObject("grid");
    for (int64_t i = 0; i < widgets; ++i) {
        GameObject* o = scene.CreateObject("w", grid->transform());
        o->AddComponent<Spinner>();
        o->AddComponent<Plain>();
    }
    return grid;
}

// Clearing a grid of N widgets and the frame that frees them; the cost per widget should
// not grow with N.
void BM_ClearGrid(benchmark::State& state) {
    Scene scene(std::make_unique<ManualClock>());
    for (auto _ : state) {
        state.PauseTiming();
        Transform* grid = BuildGrid(scene, state.range(0))->transform();
        scene.Step();
        state.ResumeTiming();
        DestroyChildren(grid);
        scene.Step();
        state.PauseTiming();
        Destroy(grid->gameObject());
        scene.Step();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ClearGrid)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Destroying the grid itself with its N widgets, and the frame that frees them.
void BM_DestroyTree(benchmark::State& state) {
    Scene scene(std::make_unique<ManualClock>());
    for (auto _ : state) {
        state.PauseTiming();
        GameObject* grid = BuildGrid(scene, state.range(0));
        scene.Step();
        state.ResumeTiming();
        Destroy(grid);
        scene.Step();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DestroyTree)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

Routine RowStep(double delay) {
    co_await Wait(delay);
}

// Rows added one by one: N routines started with staggered delays, a few frames in which
// the first ones finish, then every one stopped, as a list being replaced does.
void BM_StaggeredRoutines(benchmark::State& state) {
    auto clockOwner = std::make_unique<ManualClock>();
    ManualClock* clock = clockOwner.get();
    Scene scene(std::move(clockOwner));
    auto* owner = scene.CreateObject("owner")->AddComponent<Plain>();
    std::vector<RoutineHandle> steps;
    for (auto _ : state) {
        steps.clear();
        for (int64_t i = 0; i < state.range(0); ++i)
            steps.push_back(owner->StartRoutine(RowStep(0.001 * static_cast<double>(i))));
        for (int f = 0; f < 3; ++f) {
            clock->Advance(1.0 / 60);
            scene.Step();
        }
        for (const auto& step : steps) owner->StopRoutine(step);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StaggeredRoutines)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
