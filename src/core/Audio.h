#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

// One sound of the client by name: its clip, or none when the resource is missing.
class Audio {
  public:
    explicit Audio(std::string clipname, std::string folder = "Sound")
        : m_clipname(std::move(clipname)), path(std::move(folder)) {}

    // Loads the clip from the resource folder; a missing file leaves it none, silently.
    void CreateAudioClip();

    std::shared_ptr<platform::audio::AudioClip> m_MyAudioClip;
    std::string m_clipname;
    std::string path;
};
