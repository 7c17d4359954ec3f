#pragma once

#include <functional>

#include "platform/scene/Component.h"

// Asks for a screen of width x height, full screen, when it starts, unless the screen
// already has that size.
class SetResolution : public platform::Component {
  public:
    const char* TypeName() const override { return "SetResolution"; }

    int width = 1280;
    int height = 720;

    // The screen's present size as the client knows it: the virtual screen until a
    // resolution is set. The app may install `applyScreen` to resize its window.
    static inline int screenWidth = 1280;
    static inline int screenHeight = 720;
    static inline std::function<void(int width, int height)> applyScreen;

  protected:
    void Start() override;
};
