#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The size a PNG or JPEG announces in its header, read without decoding it, so that a
// picture from someone else's address can be refused before it takes any memory.
struct PictureSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;

    // None for anything that is not a PNG or JPEG with a readable header, and for a zero
    // width or height.
    static std::optional<PictureSize> Read(std::string_view bytes);
};
