// The scene's per-frame cost and template instantiation.
#include <benchmark/benchmark.h>

#include <string>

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

}  // namespace
