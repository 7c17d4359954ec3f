#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "core/SceneMain.h"
#include "platform/services/Device.h"
#include "tests/support/FrameDriver.h"

namespace testing_support {

// The client booted headless: the engine scene with the hub on a manual clock, a fake
// device and a fresh data folder of its own. The hub starts on the first Frame().
class TestClient {
  public:
    TestClient();
    // Boots on the given data folder and leaves it in place at the end, so a second
    // client can start again on the same stored data.
    explicit TestClient(std::filesystem::path folder);
    ~TestClient();

    FrameDriver& driver() { return frames; }
    platform::Scene& scene() { return frames.scene(); }
    SceneMain* hub() const { return hubObject ? hubObject->GetComponent<SceneMain>() : nullptr; }
    platform::services::FakeDevice& device() { return *fakeDevice; }

    void Frame() { frames.Frame(); }
    // Frames until the condition holds or the wall-clock limit passed. Between frames the
    // client's HTTP requests are polled (up to 2 ms), or the thread rests 1 ms, so that
    // loopback servers and peers get their turn.
    template <class F>
    bool FramesUntil(F condition, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            if (condition()) return true;
            WaitBetweenFrames();
            Frame();
        }
        return condition();
    }
    void Frames(int n) { frames.Frames(n); }
    void Advance(double seconds) { frames.Advance(seconds); }

  private:
    static void WaitBetweenFrames();

    std::filesystem::path dataFolder;
    bool ownsFolder = true;
    platform::services::FakeDevice* fakeDevice = nullptr;
    FrameDriver frames;
    platform::Ref<platform::GameObject> hubObject;
};

}  // namespace testing_support
