#include "core/AudioManager.h"

void AudioManager::Init() {}

void AudioManager::PlaySound(const std::string&) {}

void AudioManager::PlayBGMusic(const std::string&) {}
