#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/AvatarCache.h"
#include "core/CreateInstance.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Texture.h"

// Widget utilities and time texts.
class UtilsFunction : public CreateInstance<UtilsFunction> {
  public:
    // 65 is "1m5s", 90061 is "1d1h1m1s"; empty for 0 and less.
    std::string GetTimeBySecond(int time) const;
    // 65 is "01:05", 6000 is "100:00"; empty for 0 and less.
    std::string FormatClock(int t) const;

    // The own alpha of the first widget on the transform: its sprite, else its texture,
    // else its label; 0 when it has none (or there is no transform). Fades start from it.
    float GetAlphaByTranfrom(const platform::Transform* trf) const;

    // Avatar addresses come from the server and from other players: only http and https
    // without a user name or password are fetched (also where a redirect leads), at most
    // this many bytes, and pictures larger than this on a side are refused before they
    // are decoded.
    static constexpr std::size_t kAvatarMaxBytes = 2 * 1024 * 1024;
    static constexpr std::uint32_t kAvatarMaxSide = 2048;

    // The avatars shown so far, by address, for the whole run within the cache's budget:
    // one address is downloaded once as long as its first download reached a live widget
    // and its picture was not dropped as the least recently used.
    static inline AvatarCache __AVATAR_CACHE__;

    // Shows the picture of the address in the texture of g: a cached one before it
    // returns, a downloaded one when its download ends (on the hub; nobody can stop it).
    // Nothing for an address of 5 characters or fewer, one that IsFetchableAvatarUrl
    // refuses, or a missing g; a failed or refused picture leaves the widget as it was.
    void LoadSpriteImageFromUrl(const std::string& avatar_url, platform::GameObject* g);
    // The addresses an avatar may be fetched from.
    static bool IsFetchableAvatarUrl(const std::string& url);

  private:
    friend class CreateInstance<UtilsFunction>;
    UtilsFunction() = default;

    static platform::Routine LoadAvatar(std::string url,
                                        platform::Ref<platform::ui::Texture> widget);
};
