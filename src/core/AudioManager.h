#pragma once

#include <string>

#include "core/CreateInstance.h"

// Sound effects and background music.
// The hub calls these operations; the screen itself comes with its own work.
class AudioManager : public CreateInstance<AudioManager> {
  public:
    void Init();
    void PlaySound(const std::string& name);
    void PlayBGMusic(const std::string& name);

  private:
    friend class CreateInstance<AudioManager>;
    AudioManager() = default;
};
