#include "core/Loader.h"

#include "core/AssetBundle.h"
#include "core/Config.h"
#include "core/HubRoutines.h"
#include "core/WebRequests.h"
#include "platform/resources/DataFolder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"

namespace {
constexpr int kPackagePort = 8081;
constexpr std::uint32_t kPackageVersion = 1;
constexpr const char* kPackagePath = "/AssetBundles/Android/resources";
constexpr const char* kCacheFolder = "PackageCache";
}  // namespace

std::string Loader::PackageUrl() {
    const std::string host = Config::configHost.substr(0, Config::configHost.find(':'));
    return "http://" + host + ":" + std::to_string(kPackagePort) + kPackagePath;
}

void Loader::Start() {
    isDone = false;
    if (url.empty()) url = PackageUrl();
    StartRoutine(LoadPackage());
}

platform::Routine Loader::LoadPackage() {
    // The cache is usable as soon as it is made; when its folder cannot be made it
    // still downloads, only without keeping the package.
    cache = std::make_unique<platform::http::DownloadCache>(platform::DataFolder() / kCacheFolder);
    download = cache->Fetch(WebRequests::Instance().http(), url, kPackageVersion);
    co_await platform::WaitUntil([this] { return download->IsDone(); });
    if (!download->Succeeded()) {
        platform::log::Warning("Resource package not loaded: " + download->Error());
        co_await platform::NextFrame();
        Config::__ASSET_BUNDLE__.reset();
        co_return;
    }
    const auto bytes = download->Bytes();
    Config::__ASSET_BUNDLE__ =
        std::make_shared<AssetBundle>(AssetBundle{{bytes.begin(), bytes.end()}});
    download.reset();
}

void Loader::Update() {
    if (acted) return;
    // The hub, which polls the client's requests, is off until the package is here.
    WebRequests::Instance().Update();
    if (!Config::__ASSET_BUNDLE__) return;
    acted = true;
    isDone = true;
    SetEnabled(false);
    if (Hub* hub = gameObject()->GetComponent<Hub>()) hub->SetEnabled(true);
}
