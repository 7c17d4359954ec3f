#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace platform::ui {

// Shows a sequence of sprite names on the Sprite of its own object, one after another at
// framesPerSecond: the names listed in `frames`, or, when that list is empty, namePrefix
// followed by 0 .. frameCount - 1 ("ruong0", "ruong1", ...). Time is the scene's scaled
// time and runs only while the component is active.
class SpriteAnimation : public Component {
  public:
    const char* TypeName() const override { return "SpriteAnimation"; }

    std::vector<std::string> frames;
    std::string namePrefix;
    int frameCount = 0;
    int framesPerSecond = 30;  // 0 or less holds the current frame
    bool loop = true;          // otherwise it stops on the last frame
    bool playOnStart = true;   // unless Play, Pause or Reset came first

    // Runs from the current frame; after a run that ended (no loop), from the first.
    // Shows the current frame at once.
    void Play();
    // Holds the current frame.
    void Pause();
    // Back to the first frame, shown at once; playing or paused as before.
    void Reset();

    bool isPlaying() const { return playing; }
    int frameIndex() const { return index; }
    int FrameTotal() const;
    // The sprite name of frame i; empty outside the range.
    std::string FrameName(int i) const;

  protected:
    void Start() override;
    void Update() override;

  private:
    void Show();

    bool playing = false;
    bool commanded = false;  // Play, Pause or Reset was called before the start
    bool finished = false;
    int index = 0;
    double elapsed = 0;  // time into the current frame
};

}  // namespace platform::ui
