/*
 * Turns elapsed time into a frame index and writes that frame's name to the object's Sprite. Play,
 * Pause and Reset set the state that Update reads, and Show does the writing. Each of the three
 * also sets commanded, which keeps a later Start from applying playOnStart over them.
 */
#include "platform/ui/SpriteAnimation.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/ui/Sprite.h"

namespace platform::ui {

int SpriteAnimation::FrameTotal() const {
    return frames.empty() ? std::max(frameCount, 0) : static_cast<int>(frames.size());
}

std::string SpriteAnimation::FrameName(int i) const {
    if (i < 0 || i >= FrameTotal()) return {};
    return frames.empty() ? namePrefix + std::to_string(i) : frames[static_cast<size_t>(i)];
}

void SpriteAnimation::Show() {
    if (index >= FrameTotal()) index = 0;  // the list may have shrunk
    // With no frames the sprite keeps the name it has.
    if (FrameTotal() == 0) return;
    if (auto* sprite = gameObject()->GetComponent<Sprite>()) sprite->spriteName = FrameName(index);
}

void SpriteAnimation::Play() {
    commanded = true;
    // Only a finished run rewinds; a paused one resumes with the time already spent on its frame.
    if (finished) {
        finished = false;
        index = 0;
        elapsed = 0;
    }
    playing = true;
    Show();
}

void SpriteAnimation::Pause() {
    commanded = true;
    playing = false;
}

void SpriteAnimation::Reset() {
    commanded = true;
    finished = false;
    index = 0;
    elapsed = 0;
    Show();
}

void SpriteAnimation::Start() {
    if (commanded || !playOnStart) return;
    playing = true;
    Show();
}

void SpriteAnimation::Update() {
    const int total = FrameTotal();
    if (!playing || framesPerSecond <= 0 || total == 0) return;
    elapsed += Time::deltaTime();
    const double frameTime = 1.0 / framesPerSecond;
    if (elapsed < frameTime) return;
    // A long frame may pass several sprite frames; only the last one is shown.
    const auto steps = static_cast<long long>(elapsed / frameTime);
    elapsed -= static_cast<double>(steps) * frameTime;
    if (loop) {
        // From frame 3 of 4, two steps wrap round to frame 1. The sum is a long long, so a large
        // step count does not overflow int.
        index = static_cast<int>((index + steps) % total);
    } else if (index + steps >= total - 1) {
        // The last frame is reached: it stays, and the run is over.
        index = total - 1;
        playing = false;
        finished = true;
        elapsed = 0;
    } else {
        index += static_cast<int>(steps);
    }
    Show();
}

}  // namespace platform::ui
