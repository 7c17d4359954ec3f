#pragma once

#include <cstdint>
#include <vector>

// The downloaded package of screen resources, as it arrived. Templates are read from it
// only when Config::__USE_ASSET_BUNDLE__ is set, which nothing does.
struct AssetBundle {
    std::vector<std::uint8_t> bytes;
};
