#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/UtilsFunction.h"
#include "core/WebRequests.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Texture.h"
#include "tests/core/avatar/AvatarPictures.h"
#include "tests/support/HttpServer.h"
#include "tests/support/TestClient.h"

using platform::GameObject;
using platform::ui::Picture;
using platform::ui::Texture;
using testing_support::TestClient;

namespace {

constexpr auto kLimit = std::chrono::seconds(10);

// The booted client and a loopback picture server; every widget starts out showing a
// default picture of its own, which a failed load must leave in place.
class AvatarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.Start());
        png = avatar_test::Png(3, 2);
        ASSERT_FALSE(png.empty());
        ASSERT_NE(Picture::Decode(png), nullptr);
        client.Frame();  // the hub starts
    }

    Texture* NewAvatar() {
        GameObject* object = client.scene().CreateObject("avatar");
        auto* texture = object->AddComponent<Texture>();
        texture->pictureName = "avatar_default";
        texture->SetPicture(defaultPicture);
        return texture;
    }
    static platform::http::Http& Http() { return WebRequests::Instance().http(); }

    // Runs frames until the condition holds or the wall-clock limit passed.
    template <class F>
    bool FramesUntil(F condition) {
        return client.FramesUntil(condition, kLimit);
    }
    // Runs frames until every download ended and the routines that waited for them
    // took their answers.
    void FinishDownloads() {
        ASSERT_TRUE(FramesUntil([] { return Http().ActiveCount() == 0; }))
            << "the avatar download did not end";
        client.Frames(3);
    }
    void ExpectUntouched(const Texture* texture, const std::string& what) {
        EXPECT_EQ(texture->picture().get(), defaultPicture.get()) << what;
        EXPECT_EQ(texture->pictureName, "avatar_default") << what;
    }

    test::HttpServer server;
    TestClient client;
    std::string png;
    std::shared_ptr<const Picture> defaultPicture =
        std::make_shared<Picture>(1, 1, std::vector<uint8_t>{0, 0, 0, 255});
};

}  // namespace

TEST_F(AvatarTest, OneDownloadPerAddressIsSharedByEveryWidgetThatAsks) {
    server.SetRoute("/avatar/a.png", test::HttpServer::Route(png).WithType("image/png"));
    const std::string url = server.Url("/avatar/a.png");
    Texture* first = NewAvatar();
    UtilsFunction::Instance().LoadSpriteImageFromUrl(url, first->gameObject());
    ExpectUntouched(first, "while downloading");
    ASSERT_TRUE(FramesUntil([&] { return first->picture() != defaultPicture; }))
        << "the picture did not arrive";
    ASSERT_NE(first->picture(), nullptr);
    EXPECT_EQ(first->picture()->width(), 3);
    EXPECT_EQ(first->picture()->height(), 2);
    EXPECT_EQ(UtilsFunction::__AVATAR_CACHE__.Find(url), first->picture());

    // Later widgets get the cached picture at once, in the same frame.
    Texture* second = NewAvatar();
    Texture* third = NewAvatar();
    UtilsFunction::Instance().LoadSpriteImageFromUrl(url, second->gameObject());
    UtilsFunction::Instance().LoadSpriteImageFromUrl(url, third->gameObject());
    EXPECT_EQ(second->picture(), first->picture());
    EXPECT_EQ(third->picture(), first->picture());
    client.Frames(3);
    EXPECT_EQ(server.RequestCount(), 1u);
    EXPECT_EQ(Http().ActiveCount(), 0u);
}

TEST_F(AvatarTest, FailedOrRefusedPicturesLeaveTheWidgetAsItWas) {
    using Route = test::HttpServer::Route;
    // Trailing bytes do not stop a PNG from decoding, so only the size cap refuses these.
    std::string oversized = png;
    oversized.resize(UtilsFunction::kAvatarMaxBytes + 1, '\0');
    const std::string wide = avatar_test::Png(UtilsFunction::kAvatarMaxSide + 1, 1);
    ASSERT_NE(Picture::Decode(wide), nullptr);
    server.SetRoute("/oversized.png", Route(oversized));
    server.SetRoute("/oversized-chunked.png", Route(oversized).SentChunked());
    server.SetRoute("/wide.png", Route(wide));
    server.SetRoute("/page.png", Route("<html>moved</html>").WithType("text/html"));
    server.SetRoute("/empty.png", Route(""));
    server.SetRoute("/gone.png", Route(png, 404));
    const std::string refused =
        "http://127.0.0.1:" + std::to_string(test::HttpServer::UnusedPort()) + "/a.png";

    for (const std::string& url :
         {server.Url("/missing.png"), server.Url("/gone.png"), server.Url("/oversized.png"),
          server.Url("/oversized-chunked.png"), server.Url("/wide.png"), server.Url("/page.png"),
          server.Url("/empty.png"), refused}) {
        Texture* avatar = NewAvatar();
        UtilsFunction::Instance().LoadSpriteImageFromUrl(url, avatar->gameObject());
        FinishDownloads();
        ExpectUntouched(avatar, url);
        EXPECT_FALSE(UtilsFunction::__AVATAR_CACHE__.Contains(url)) << url;
    }
}

TEST_F(AvatarTest, OnlyHttpAndHttpsAddressesAreFetched) {
    const struct {
        std::string url;
        bool fetched;
    } cases[] = {
        {"http://example.org/a.png", true},
        {"https://example.org/a.png", true},
        {"HTTPS://example.org/a.png", true},
        {"ftp://example.org/a.png", false},
        {"file:///etc/passwd", false},
        {"//example.org/a.png", false},
        {" http://example.org/a.png", false},
        {"httpx://example.org/a.png", false},
        {"data:image/png;base64,AAAA", false},
        // A user name or password would go out as credentials.
        {"http://an:secret@example.org/a.png", false},
        {"https://an@example.org/a.png", false},
        {"http://x@y@example.org/a.png", false},
        {"http://example.org\\@evil/a.png", false},
        {"http://example.org/a@2x.png", true},
        {"http://example.org/a.png?by=@an", true},
        {"http://example.org#@x", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UtilsFunction::IsFetchableAvatarUrl(c.url), c.fetched) << c.url;

    // Refused before anything is asked, also of a server that would answer.
    server.SetRoute("/a.png", test::HttpServer::Route(png));
    const std::string ftp = "ftp://127.0.0.1:" + std::to_string(server.Port()) + "/a.png";
    for (const std::string& url : {ftp, std::string("file:///etc/passwd")}) {
        Texture* avatar = NewAvatar();
        UtilsFunction::Instance().LoadSpriteImageFromUrl(url, avatar->gameObject());
        EXPECT_EQ(Http().ActiveCount(), 0u) << url;
        client.Frames(3);
        ExpectUntouched(avatar, url);
    }
    EXPECT_EQ(server.RequestCount(), 0u);
}

// Nothing with a user name reaches the server: neither the address given nor the one a
// redirect leads to, so no credentials are sent for a picture.
TEST_F(AvatarTest, AddressesWithAUserNameAreNotFetchedNorRedirectedTo) {
    const std::string withUser =
        "http://an:secret@127.0.0.1:" + std::to_string(server.Port()) + "/a.png";
    server.SetRoute("/a.png", test::HttpServer::Route(png));
    server.SetRoute("/moved.png",
                    test::HttpServer::Route("", 302).WithHeader("Location", withUser));
    for (const std::string& url : {withUser, server.Url("/moved.png")}) {
        Texture* avatar = NewAvatar();
        UtilsFunction::Instance().LoadSpriteImageFromUrl(url, avatar->gameObject());
        FinishDownloads();
        ExpectUntouched(avatar, url);
        EXPECT_FALSE(UtilsFunction::__AVATAR_CACHE__.Contains(url));
    }
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u) << "only the redirecting address is asked";
    EXPECT_EQ(requests[0].path, "/moved.png");
    EXPECT_EQ(requests[0].Header("Authorization"), "");
}

TEST_F(AvatarTest, ShortAddressesMissingWidgetsAndNoNetworkAskForNothing) {
    server.SetRoute("/a.png", test::HttpServer::Route(png));
    Texture* avatar = NewAvatar();
    for (const char* url : {"", "http:"})
        UtilsFunction::Instance().LoadSpriteImageFromUrl(url, avatar->gameObject());
    UtilsFunction::Instance().LoadSpriteImageFromUrl(server.Url("/a.png"), nullptr);
    // An object without a texture to draw the picture.
    UtilsFunction::Instance().LoadSpriteImageFromUrl(server.Url("/a.png"),
                                                     client.scene().CreateObject("bare"));
    EXPECT_EQ(Http().ActiveCount(), 0u);

    client.device().reachable = false;
    UtilsFunction::Instance().LoadSpriteImageFromUrl(server.Url("/a.png"), avatar->gameObject());
    EXPECT_EQ(Http().ActiveCount(), 0u);
    client.Frames(3);
    ExpectUntouched(avatar, "without network");
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(AvatarTest, AWidgetGoneBeforeItsPictureArrivesLeavesTheAddressUncached) {
    server.SetRoute("/slow.png",
                    test::HttpServer::Route(png).WithDelay(std::chrono::milliseconds(100)));
    const std::string url = server.Url("/slow.png");
    Texture* seat = NewAvatar();
    UtilsFunction::Instance().LoadSpriteImageFromUrl(url, seat->gameObject());
    platform::Destroy(seat->gameObject());
    FinishDownloads();
    EXPECT_EQ(server.RequestCount(), 1u);
    EXPECT_FALSE(UtilsFunction::__AVATAR_CACHE__.Contains(url));

    Texture* again = NewAvatar();
    UtilsFunction::Instance().LoadSpriteImageFromUrl(url, again->gameObject());
    ASSERT_TRUE(FramesUntil([&] { return again->picture() != defaultPicture; }))
        << "the second download did not arrive";
    EXPECT_EQ(server.RequestCount(), 2u);
    EXPECT_TRUE(UtilsFunction::__AVATAR_CACHE__.Contains(url));
}

TEST_F(AvatarTest, TwoLoadsInFlightBothShowThePictureAndTheFirstAnswerIsCached) {
    server.SetRoute("/both.png",
                    test::HttpServer::Route(png).WithDelay(std::chrono::milliseconds(50)));
    const std::string url = server.Url("/both.png");
    Texture* one = NewAvatar();
    Texture* two = NewAvatar();
    UtilsFunction::Instance().LoadSpriteImageFromUrl(url, one->gameObject());
    UtilsFunction::Instance().LoadSpriteImageFromUrl(url, two->gameObject());
    ASSERT_TRUE(FramesUntil([&] {
        return one->picture() != defaultPicture && two->picture() != defaultPicture;
    })) << "the pictures did not arrive";
    const auto& cached = UtilsFunction::__AVATAR_CACHE__.Find(url);
    EXPECT_TRUE(cached == one->picture() || cached == two->picture());
}

// Addresses are the server's and other players': 24 of one large picture (4 MB decoded
// each) stay within the cache's budget. The least recently used went and downloads
// again; the newest and one looked at meanwhile come from the cache.
TEST_F(AvatarTest, TheCacheKeepsABoundedSizeDroppingTheLeastRecentlyUsed) {
    const std::string big = avatar_test::Png(1024, 1024);
    constexpr int kAddresses = 24;
    std::vector<std::string> urls;
    for (int i = 0; i < kAddresses; ++i) {
        const std::string path = "/big/" + std::to_string(i) + ".png";
        server.SetRoute(path, test::HttpServer::Route(big));
        urls.push_back(server.Url(path));
    }
    Texture* avatar = NewAvatar();
    const auto show = [&](const std::string& url) {
        UtilsFunction::Instance().LoadSpriteImageFromUrl(url, avatar->gameObject());
        FinishDownloads();
        return avatar->picture();
    };
    auto& cache = UtilsFunction::__AVATAR_CACHE__;
    show(urls[0]);
    const auto kept = show(urls[1]);
    for (int i = 2; i < kAddresses; ++i) {
        show(urls[static_cast<size_t>(i)]);
        EXPECT_EQ(cache.Find(urls[1]), kept) << "used after every load, never dropped";
        EXPECT_LE(cache.Bytes(), AvatarCache::kDefaultMaxBytes);
    }
    EXPECT_EQ(server.RequestCount(), static_cast<size_t>(kAddresses));
    EXPECT_FALSE(cache.Contains(urls[0]));
    EXPECT_TRUE(cache.Contains(urls.back()));
    EXPECT_GE(cache.Size(), AvatarCache::kDefaultMaxBytes / (1024 * 1024 * 4) - 1);

    show(urls.back());
    EXPECT_EQ(server.RequestCount(), static_cast<size_t>(kAddresses)) << "the newest is cached";
    show(urls[0]);
    EXPECT_EQ(server.RequestCount(), static_cast<size_t>(kAddresses) + 1) << "downloaded again";
    for (const auto& url : urls) cache.Erase(url);
    EXPECT_EQ(cache.Bytes(), 0u);
}

// The order of use, not of arrival, decides what goes; a second picture for an address
// leaves the first; the newest picture stays even when it alone is over the budget.
TEST(AvatarCacheOrder, DropsTheLeastRecentlyUsedFirst) {
    const auto picture = [](int side) {
        return std::make_shared<const Picture>(
            side, side, std::vector<uint8_t>(static_cast<size_t>(side * side * 4)));
    };
    AvatarCache cache(3 * 64);  // three pictures of 4 x 4
    const auto a = picture(4);
    cache.Add("a", a);
    cache.Add("b", picture(4));
    cache.Add("c", picture(4));
    EXPECT_EQ(cache.Find("a"), a);
    cache.Add("a", picture(4));  // already kept: the first picture stays
    EXPECT_EQ(cache.Find("a"), a);
    cache.Add("d", picture(4));
    EXPECT_FALSE(cache.Contains("b"));
    for (const char* url : {"a", "c", "d"}) EXPECT_TRUE(cache.Contains(url)) << url;
    EXPECT_EQ(cache.Bytes(), 3u * 64);

    cache.Add("huge", picture(8));
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_TRUE(cache.Contains("huge"));
    cache.Erase("huge");
    EXPECT_EQ(cache.Bytes(), 0u);
    EXPECT_EQ(cache.Find("huge"), nullptr);
}
