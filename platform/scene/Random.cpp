/*
 * Value draws from the function given to SetSource or else from one shared generator, and both
 * Range overloads scale its result. InitState reseeds only the generator.
 */
#include "platform/scene/Random.h"

#include <random>

namespace platform {
namespace {
std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}
std::function<double()>& Source() {
    static std::function<double()> source;
    return source;
}
}  // namespace

void Random::InitState(uint32_t seed) {
    Generator().seed(seed);
}

double Random::Value() {
    if (Source()) {
        const double v = Source()();
        // Values of 1 or more become the largest double below 1, so Range(0, 6) gives at most 5.
        return v < 0 ? 0 : v >= 1 ? std::nextafter(1.0, 0.0) : v;
    }
    return std::uniform_real_distribution<double>(0.0, 1.0)(Generator());
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Computed in double because max - min can overflow an int. Range(3, 7) with Value 0.5: span
    // 4, offset 2, result 5.
    const double span = static_cast<double>(max) - static_cast<double>(min);
    const auto offset = static_cast<long long>(Value() * span);
    return static_cast<int>(static_cast<long long>(min) + offset);
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    return min + static_cast<float>(Value()) * (max - min);
}

void Random::SetSource(std::function<double()> source) {
    Source() = std::move(source);
}

}  // namespace platform
