/*
 * Runs a scene against a test HTTP server to check that the asset package decides whether the hub
 * starts. The fixture switches the hub off and puts a Loader on the same object; frames then run
 * until the request has ended, and the hub may come on after a successful download alone. The
 * outcome is read from shared state: SceneMain::Instance, Config::__ASSET_BUNDLE__ and the
 * download cache. The server's route has to be set before the first frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/AssetBundle.h"
#include "core/Config.h"
#include "core/Loader.h"
#include "core/SceneMain.h"
#include "platform/http/DownloadCache.h"
#include "platform/resources/DataFolder.h"
#include "tests/core/loading/LoadingFixture.h"

namespace {

constexpr const char* kPackagePath = "/AssetBundles/Android/resources";

// A scene that carries the package loader in front of a hub that is switched off.
class LoaderTest : public loading_test::LoadingFixture {
  protected:
    void SetUp() override {
        LoadingFixture::SetUp();
        hub = NewClient().hub();
        ASSERT_NE(hub, nullptr);
        // Switched off before a frame has run, so a hub that is on later was switched on by the
        // loader.
        hub->SetEnabled(false);
        loader = hub->gameObject()->AddComponent<Loader>();
        loader->url = server.Url(kPackagePath);
    }

    SceneMain* hub = nullptr;
    Loader* loader = nullptr;
};

}  // namespace

TEST(LoaderAddress, PackageComesFromTheAssetPortOfTheConfigurationHost) {
    // The port of the configuration host is replaced by 8081, so a host with port 8000 and one
    // without a port give the same address.
    Config::configHost = "assets.example:8000";
    EXPECT_EQ(Loader::PackageUrl(), "http://assets.example:8081/AssetBundles/Android/resources");
    Config::configHost = "assets.example";
    EXPECT_EQ(Loader::PackageUrl(), "http://assets.example:8081/AssetBundles/Android/resources");
    // The host is static and would otherwise carry over into later tests.
    Config::configHost.clear();
}

TEST_F(LoaderTest, LoadedPackageSwitchesTheHubOnAndIsKeptInTheCache) {
    // The length is explicit because the text holds a zero byte: 3 letters, 3 control bytes and 10
    // characters make 16, while a plain literal would end after PKG.
    const std::string package("PKG\0\x01\x02 resources", 16);
    server.SetRoute(kPackagePath,
                    test::HttpServer::Route(package).WithType("application/octet-stream"));
    client->Frame();
    EXPECT_EQ(SceneMain::Instance.Get(), nullptr) << "the hub waits for the package";
    ASSERT_TRUE(FramesUntil([&] { return loader->isDone; })) << "the package did not arrive";
    client->Frame();
    EXPECT_EQ(SceneMain::Instance.Get(), hub) << "the hub started";
    EXPECT_FALSE(loader->enabled());
    ASSERT_NE(Config::__ASSET_BUNDLE__, nullptr);
    EXPECT_EQ(
        std::string(Config::__ASSET_BUNDLE__->bytes.begin(), Config::__ASSET_BUNDLE__->bytes.end()),
        package);
    EXPECT_EQ(server.RequestCount(), 1u);
    // Every folder the cache could use lives in this client's own data folder.
    bool cached = false;
    for (const auto& entry : std::filesystem::directory_iterator(platform::DataFolder()))
        if (entry.is_directory())
            cached = cached || platform::http::DownloadCache(entry.path()).IsCached(loader->url, 1);
    EXPECT_TRUE(cached) << "version 1 of the package is kept";
}

TEST_F(LoaderTest, FailedPackageNeverSwitchesTheHubOn) {
    server.SetRoute(kPackagePath, test::HttpServer::Route("gone", 404));
    client->Frame();
    // A failed load leaves isDone false, so the wait watches the request instead: one received and
    // none still active.
    ASSERT_TRUE(
        FramesUntil([&] { return server.RequestCount() == 1 && Http().ActiveCount() == 0; }));
    client->Advance(1);
    EXPECT_FALSE(loader->isDone);
    EXPECT_EQ(Config::__ASSET_BUNDLE__, nullptr);
    EXPECT_EQ(SceneMain::Instance.Get(), nullptr);
    EXPECT_FALSE(hub->enabled());
}
