#include "platform/http/DownloadCache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/http/Http.h"
#include "tests/platform/http/PollUntil.h"
#include "tests/support/HttpServer.h"

namespace {

namespace fs = std::filesystem;
using platform::http::CachedDownload;
using platform::http::DownloadCache;
using platform::http::Http;
using test::HttpServer;
using Route = test::HttpServer::Route;
using test::PollUntil;

constexpr const char* kPackagePath = "/packages/Android/resources";

class DownloadCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        folder = fs::temp_directory_path() / ("casino-http-cache-" + std::to_string(::getpid()) +
                                              "-" + std::to_string(counter++));
        fs::remove_all(folder);
        ASSERT_TRUE(server.Start()) << "loopback server did not start";
        url = server.Url(kPackagePath);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // Fetches to the end or fails the test.
    std::string FetchText(DownloadCache& cache, std::uint32_t version, bool& fromCache) {
        auto download = cache.Fetch(http, url, version);
        fromCache = download->FromCache();
        EXPECT_TRUE(PollUntil(http, [&] { return download->IsDone(); }))
            << "package version " << version << " did not arrive";
        EXPECT_TRUE(download->Succeeded()) << download->Error();
        const auto bytes = download->Bytes();
        return std::string(bytes.begin(), bytes.end());
    }

    std::size_t FilesInFolder() const {
        std::size_t count = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
        return count;
    }

    fs::path folder;
    HttpServer server;
    Http http;
    std::string url;
};

TEST_F(DownloadCacheTest, KeptVersionIsServedFromDiskWithoutNetwork) {
    const std::string package("PKG\0\x01\xFF data", 12);
    server.SetRoute(kPackagePath, Route(package).WithType("application/octet-stream"));
    bool fromCache = true;
    {
        DownloadCache cache(folder);
        ASSERT_TRUE(cache.IsReady());
        EXPECT_EQ(FetchText(cache, 1, fromCache), package);
        EXPECT_FALSE(fromCache);
        EXPECT_TRUE(cache.IsCached(url, 1));
    }
    server.Stop();

    // A later run, with nobody listening any more.
    DownloadCache cache(folder);
    auto download = cache.Fetch(http, url, 1);
    EXPECT_TRUE(download->FromCache());
    ASSERT_TRUE(download->IsDone()) << "a kept package must be there at once";
    EXPECT_TRUE(download->Succeeded()) << download->Error();
    EXPECT_EQ(std::string(download->Bytes().begin(), download->Bytes().end()), package);
    EXPECT_EQ(http.ActiveCount(), 0u);
    EXPECT_EQ(server.RequestCount(), 1u);
}

TEST_F(DownloadCacheTest, NewVersionIsFetchedAndReplacesTheOldOne) {
    DownloadCache cache(folder);
    bool fromCache = true;
    server.SetRoute(kPackagePath, Route("version one"));
    EXPECT_EQ(FetchText(cache, 1, fromCache), "version one");

    server.SetRoute(kPackagePath, Route("version two"));
    EXPECT_EQ(FetchText(cache, 2, fromCache), "version two");
    EXPECT_FALSE(fromCache);
    EXPECT_FALSE(cache.IsCached(url, 1));
    EXPECT_TRUE(cache.IsCached(url, 2));
    EXPECT_EQ(FilesInFolder(), 1u);
    EXPECT_EQ(server.RequestCount(), 2u);

    EXPECT_EQ(FetchText(cache, 2, fromCache), "version two");
    EXPECT_TRUE(fromCache);
}

TEST_F(DownloadCacheTest, FailedOrDroppedDownloadKeepsTheOldVersion) {
    DownloadCache cache(folder);
    bool fromCache = true;
    server.SetRoute(kPackagePath, Route("version one"));
    EXPECT_EQ(FetchText(cache, 1, fromCache), "version one");

    server.SetRoute(kPackagePath, Route("server error page", 500));
    auto failed = cache.Fetch(http, url, 2);
    ASSERT_TRUE(PollUntil(http, [&] { return failed->IsDone(); })) << "no answer to version 2";
    EXPECT_EQ(failed->Error(), "HTTP 500");

    server.SetRoute(kPackagePath, Route("version three").WithDelay(std::chrono::seconds(4)));
    auto dropped = cache.Fetch(http, url, 3);
    ASSERT_TRUE(PollUntil(http, [&] { return server.RequestCount() == 3; }))
        << "the server never saw version 3 being asked for";
    dropped.reset();

    EXPECT_TRUE(cache.IsCached(url, 1));
    EXPECT_FALSE(cache.IsCached(url, 2));
    EXPECT_FALSE(cache.IsCached(url, 3));
    EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(DownloadCacheTest, FileNamesComeFromAHashOfTheAddress) {
    DownloadCache cache(folder);
    for (const std::string& address :
         {std::string("http://h/../../../etc/passwd"), std::string("http://h/a/b/c.pkg"),
          std::string("http://h/") + std::string(5000, 'a'), url}) {
        const fs::path file = cache.FileFor(address);
        EXPECT_EQ(file.parent_path(), folder) << address;
        EXPECT_EQ(file.filename().string().size(), 20u) << address;  // 16 hex digits + ".pkg"
        EXPECT_EQ(file.extension(), ".pkg") << address;
    }
    EXPECT_NE(cache.FileFor("http://h/a"), cache.FileFor("http://h/b"));
}

TEST_F(DownloadCacheTest, DamagedOrForeignFileIsNotServed) {
    DownloadCache cache(folder);
    bool fromCache = true;
    const std::string other = server.Url("/other");
    server.SetRoute("/other", Route("someone else's package"));
    auto download = cache.Fetch(http, other, 1);
    ASSERT_TRUE(PollUntil(http, [&] { return download->IsDone(); }));
    ASSERT_TRUE(cache.IsCached(other, 1));

    // A kept file under another address's name (as after a hash collision).
    fs::copy_file(cache.FileFor(other), cache.FileFor(url));
    EXPECT_FALSE(cache.IsCached(url, 1));

    // Cut short: the header promises more than the file holds.
    const auto size = fs::file_size(cache.FileFor(other));
    fs::resize_file(cache.FileFor(other), size - 3);
    EXPECT_FALSE(cache.IsCached(other, 1));

    {
        std::ofstream garbage(cache.FileFor(url), std::ios::binary | std::ios::trunc);
        garbage << "CSNPKG01\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF";
    }
    EXPECT_FALSE(cache.IsCached(url, 1));

    // A damaged file is simply fetched again.
    server.SetRoute(kPackagePath, Route("fresh"));
    EXPECT_EQ(FetchText(cache, 1, fromCache), "fresh");
    EXPECT_FALSE(fromCache);
    EXPECT_TRUE(cache.IsCached(url, 1));
}

TEST_F(DownloadCacheTest, TemporaryFilesLeftByACrashAreCleared) {
    fs::create_directories(folder);
    const fs::path leftover = folder / "0123456789abcdef.pkg.tmp-99-0";
    std::ofstream(leftover) << "half a package";
    DownloadCache cache(folder);
    EXPECT_TRUE(cache.IsReady());
    EXPECT_FALSE(fs::exists(leftover));
}

TEST_F(DownloadCacheTest, UnusableFolderStillDownloadsButKeepsNothing) {
    fs::create_directories(folder);
    const fs::path notAFolder = folder / "file";
    std::ofstream(notAFolder) << "x";
    DownloadCache cache(notAFolder / "cache");
    EXPECT_FALSE(cache.IsReady());
    server.SetRoute(kPackagePath, Route("served anyway"));
    bool fromCache = true;
    EXPECT_EQ(FetchText(cache, 1, fromCache), "served anyway");
    EXPECT_FALSE(cache.IsCached(url, 1));
}

}  // namespace
