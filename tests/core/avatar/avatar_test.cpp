#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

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
    EXPECT_EQ(UtilsFunction::__AVATAR_CACHE__.at(url), first->picture());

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
        EXPECT_FALSE(UtilsFunction::__AVATAR_CACHE__.contains(url)) << url;
    }
}

TEST_F(AvatarTest, OnlyHttpAndHttpsAddressesAreFetched) {
    const struct {
        std::string url;
        bool fetched;
    } cases[] = {
        {"http://example.org/a.png", true},    {"https://example.org/a.png", true},
        {"HTTPS://example.org/a.png", true},   {"ftp://example.org/a.png", false},
        {"file:///etc/passwd", false},         {"//example.org/a.png", false},
        {" http://example.org/a.png", false},  {"httpx://example.org/a.png", false},
        {"data:image/png;base64,AAAA", false},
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
    EXPECT_FALSE(UtilsFunction::__AVATAR_CACHE__.contains(url));

    Texture* again = NewAvatar();
    UtilsFunction::Instance().LoadSpriteImageFromUrl(url, again->gameObject());
    ASSERT_TRUE(FramesUntil([&] { return again->picture() != defaultPicture; }))
        << "the second download did not arrive";
    EXPECT_EQ(server.RequestCount(), 2u);
    EXPECT_TRUE(UtilsFunction::__AVATAR_CACHE__.contains(url));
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
    const auto& cached = UtilsFunction::__AVATAR_CACHE__.at(url);
    EXPECT_TRUE(cached == one->picture() || cached == two->picture());
}
