#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// RGBA pixels, rows from the top, as the bytes of a PNG file.
std::string PngBytes(int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace testing_support
