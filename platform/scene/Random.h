#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// The engine's random numbers: one seedable sequence for the whole client.
class Random {
  public:
    static void InitState(uint32_t seed);
    // min inclusive, max exclusive; min when max <= min.
    static int Range(int min, int max);
    // min and max inclusive.
    static float Range(float min, float max);
    // A number in [0, 1).
    static double Value();
    // Tests replace the source: each call returns the next number in [0, 1).
    // An empty function restores the seeded generator.
    static void SetSource(std::function<double()> source);
};

}  // namespace platform
