/*
 * Formats times for display, reads a widget's alpha and loads avatar pictures from the web. An
 * avatar passes an address check, then the cache, then a size-limited download, a check of the
 * dimensions in the picture's header, and the decoder. Only a picture that passed every stage, and
 * whose widget still exists, is cached. A failure at any stage leaves the widget's present picture
 * as it was.
 */
#include "core/UtilsFunction.h"

#include <cctype>
#include <cstdint>
#include <string_view>

#include "core/Config.h"
#include "core/HubRoutines.h"
#include "core/PictureSize.h"
#include "core/WebRequests.h"
#include "platform/scene/GameObject.h"
#include "platform/services/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture.h"

namespace {
std::string TwoDigits(int v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}

// Only the text is lowered, so the prefix must be given in lower case to match.
bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

// The largest unit depends on the length, and smaller units are written even when zero, without
// padding: 45 gives "45s", 3600 gives "1h0m0s" and 90061 gives "1d1h1m1s". Zero or less gives an
// empty string.
std::string UtilsFunction::GetTimeBySecond(int time) const {
    if (time <= 0) return {};
    const int s = time % 60, m = time / 60 % 60, h = time / 3600 % 24, d = time / 86400;
    const std::string sec = std::to_string(s) + "s";
    if (time < 60) return sec;
    const std::string min = std::to_string(m) + "m" + sec;
    if (time < 3600) return min;
    const std::string hour = std::to_string(h) + "h" + min;
    if (time < 86400) return hour;
    return std::to_string(d) + "d" + hour;
}

// Minutes do not roll over into hours, so 3725 gives "62:05". Zero gives an empty string, not
// "00:00".
std::string UtilsFunction::FormatClock(int t) const {
    if (t <= 0) return {};
    return TwoDigits(t / 60) + ":" + TwoDigits(t % 60);
}

// The first widget found decides, in the order sprite, texture, label. A result of 0 can mean
// either a transparent widget or none at all.
float UtilsFunction::GetAlphaByTranfrom(const platform::Transform* trf) const {
    if (trf == nullptr || trf->IsDestroyed()) return 0;
    const platform::GameObject* object = trf->gameObject();
    if (const auto* sprite = object->GetComponent<platform::ui::Sprite>())
        return sprite->GetAlpha();
    if (const auto* texture = object->GetComponent<platform::ui::Texture>())
        return texture->GetAlpha();
    if (const auto* label = object->GetComponent<platform::ui::Label>()) return label->GetAlpha();
    return 0;
}

bool UtilsFunction::IsFetchableAvatarUrl(const std::string& url) {
    if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) return false;
    // A user name or password before the host would go out as credentials to whatever
    // host the address names: such an address is refused, not fetched without them.
    const size_t host = url.find("://") + 3;
    // Only the part before the first "/", "?" or "#" is searched, so an "@" later in the path or
    // query is allowed. When none of these follows the host, the search runs to the end of the
    // address.
    const size_t authorityEnd = url.find_first_of("/?#", host);
    return url.substr(host, authorityEnd - host).find('@') == std::string::npos;
}

void UtilsFunction::LoadSpriteImageFromUrl(const std::string& avatar_url, platform::GameObject* g) {
    // Text this short cannot be a usable address, so it is skipped without the log line that a
    // refused address gets.
    if (avatar_url.size() <= 5 || g == nullptr || g->IsDestroyed()) return;
    if (!IsFetchableAvatarUrl(avatar_url)) {
        Config::Log("Avatar address refused: not http or https, or with a user name", true);
        return;
    }
    HubRoutines::Start(LoadAvatar(avatar_url, g->GetComponent<platform::ui::Texture>()));
}

// The parameters are held by value so that they last through the waits. The cache is filled only
// at the end, so loads of one address started before the first finishes each make their own
// request.
platform::Routine UtilsFunction::LoadAvatar(std::string url,
                                            platform::Ref<platform::ui::Texture> widget) {
    if (!widget) co_return;
    if (auto cached = __AVATAR_CACHE__.Find(url)) {
        widget->SetPicture(std::move(cached));
        co_return;
    }
    if (!platform::services::Device::Current().IsNetworkReachable()) {
        co_await platform::NextFrame();
        co_return;
    }

    platform::http::RequestOptions options;
    // Limits the download itself, so an oversized body is not first collected in full.
    options.maxBodyBytes = kAvatarMaxBytes;
    options.allowUserInUrl = false;  // also where a redirect leads
    const std::unique_ptr<platform::http::Request> request =
        WebRequests::Instance().http().Get(url, options);
    platform::http::Request* pending = request.get();
    co_await platform::WaitUntil([pending] { return pending->IsDone(); });

    const std::string& body = request->Text();
    if (!request->Succeeded() || body.empty()) {
        Config::Log("Avatar download failed: " + url + " " + request->Error(), true);
        co_return;
    }
    // The download cap already holds; the decoder never sees more than it either.
    if (body.size() > kAvatarMaxBytes) co_return;
    // The dimensions are read from the header before decoding, because a small file can declare a
    // huge picture that would cost a lot of memory to unpack.
    const auto size = PictureSize::Read(body);
    if (!size || size->width > kAvatarMaxSide || size->height > kAvatarMaxSide) {
        Config::Log("Avatar refused: not a PNG or JPEG of a sensible size: " + url, true);
        co_return;
    }
    auto picture = platform::ui::Picture::Decode(body);
    // The decoded picture is measured again, since its real size need not match the header. The
    // tests for zero or less come first, so only positive sizes reach the unsigned casts.
    if (!picture || picture->width() <= 0 || picture->height() <= 0 ||
        static_cast<std::uint32_t>(picture->width()) > kAvatarMaxSide ||
        static_cast<std::uint32_t>(picture->height()) > kAvatarMaxSide) {
        Config::Log("Avatar does not decode: " + url, true);
        co_return;
    }
    // A widget destroyed meanwhile drops the picture, and the address stays uncached.
    if (!widget) co_return;
    // The widget must get the picture before the next line moves it into the cache; after that
    // move the local variable is no longer usable.
    widget->SetPicture(picture);
    __AVATAR_CACHE__.Add(url, std::move(picture));
}
