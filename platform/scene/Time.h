#pragma once

#include <chrono>

namespace platform {

class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary start.
    virtual double Now() const = 0;
};

class RealClock final : public Clock {
  public:
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
};

// Tests advance it by exact amounts.
class ManualClock final : public Clock {
  public:
    double Now() const override { return now; }
    void Advance(double seconds) { now += seconds; }

  private:
    double now = 0;
};

struct TimeState {
    double time = 0;          // scaled seconds since the scene started
    double unscaledTime = 0;  // real seconds since the scene started
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3;  // a stall never turns into one huge step
    int frameCount = 0;
    int targetFrameRate = -1;
};

// The engine's time, read from the active scene.
class Time {
  public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static double time();
    static double unscaledTime();
    static float timeScale();
    // 0 freezes every wait and tween that runs on scaled time.
    static void SetTimeScale(float scale);
    static int frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

  private:
    static TimeState& State();
};

}  // namespace platform
