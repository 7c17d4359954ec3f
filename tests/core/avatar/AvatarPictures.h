#pragma once

#include <string>

// Pictures made in memory for the avatar tests.
namespace avatar_test {

// A PNG of w x h pixels, every pixel of the one colour (R, G, B, A).
std::string Png(int w, int h, unsigned rgba = 0x336699FF);
// A JPEG of w x h pixels.
std::string Jpeg(int w, int h);

}  // namespace avatar_test
