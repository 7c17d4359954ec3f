/*
 * Switches to full screen at the wanted size, recording that size first so that a repeated request
 * does nothing.
 */
#include "core/SetResolution.h"

#include "platform/services/Device.h"

void SetResolution::Start() {
    if (screenWidth == width && screenHeight == height) return;
    screenWidth = width;
    screenHeight = height;
    platform::services::Device::Current().SetFullScreen(true);
    if (applyScreen) applyScreen(width, height);
}
