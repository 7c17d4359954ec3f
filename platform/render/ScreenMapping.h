#pragma once

#include <algorithm>

#include "platform/scene/Math.h"

namespace platform::render {

// The 1280 x 720 virtual screen fitted into an output of any size, keeping its aspect:
// bars fill the rest (letterbox or pillarbox). World (0, 0) is the virtual screen's
// centre, y up; output pixels have their origin at the top left, y down.
struct ScreenMapping {
    static constexpr float kVirtualWidth = 1280;
    static constexpr float kVirtualHeight = 720;

    float scale = 1;    // output pixels per world unit
    float offsetX = 0;  // output pixel of the virtual screen's left edge
    float offsetY = 0;  // output pixel of its top edge

    static ScreenMapping Fit(int outputWidth, int outputHeight) {
        ScreenMapping m;
        const float w = static_cast<float>(std::max(outputWidth, 1));
        const float h = static_cast<float>(std::max(outputHeight, 1));
        m.scale = std::min(w / kVirtualWidth, h / kVirtualHeight);
        m.offsetX = (w - kVirtualWidth * m.scale) / 2;
        m.offsetY = (h - kVirtualHeight * m.scale) / 2;
        return m;
    }

    Vector2 WorldToOutput(Vector2 world) const {
        return {offsetX + (world.x + kVirtualWidth / 2) * scale,
                offsetY + (kVirtualHeight / 2 - world.y) * scale};
    }
    Vector2 OutputToWorld(float x, float y) const {
        return {(x - offsetX) / scale - kVirtualWidth / 2,
                kVirtualHeight / 2 - (y - offsetY) / scale};
    }
};

}  // namespace platform::render
