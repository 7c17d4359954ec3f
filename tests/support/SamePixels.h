#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

namespace testing_support {

// Whether two 32-bit canvases of one size hold the same pixels; the first differing row
// when not.
inline ::testing::AssertionResult SamePixels(const SDL_Surface& a, const SDL_Surface& b) {
    if (a.w != b.w || a.h != b.h) return ::testing::AssertionFailure() << "the sizes differ";
    for (int y = 0; y < a.h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(a.pixels) + y * a.pitch,
                        static_cast<const Uint8*>(b.pixels) + y * b.pitch,
                        static_cast<size_t>(a.w) * 4) != 0)
            return ::testing::AssertionFailure() << "row " << y << " of pixels differs";
    return ::testing::AssertionSuccess();
}

}  // namespace testing_support
