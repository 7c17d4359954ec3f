#include "platform/http/Http.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Log.h"
#include "tests/platform/http/PollUntil.h"
#include "tests/support/HttpServer.h"

namespace {

using platform::http::Http;
using platform::http::MultipartForm;
using platform::http::Request;
using platform::http::RequestOptions;
using test::HttpServer;
using Route = test::HttpServer::Route;
using test::PollUntil;

class HttpTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(server.Start()) << "loopback server did not start"; }

    // Runs the request to its end or fails the test naming it.
    void Finish(const std::unique_ptr<Request>& request) {
        ASSERT_TRUE(PollUntil(http, [&] { return request->IsDone(); }))
            << "no result for " << request->Url();
    }

    HttpServer server;
    Http http;
};

std::string BinaryBody() {
    std::string bytes;
    for (int i = 0; i < 512; ++i) bytes.push_back(static_cast<char>(i % 256));
    return bytes;
}

TEST_F(HttpTest, GetGivesStatusTextAndBytes) {
    server.SetRoute("/casino/terms.txt", Route("Điều khoản sử dụng"));
    const std::string binary = BinaryBody();
    server.SetRoute("/avatar.png", Route(binary).WithType("image/png"));

    auto text = http.Get(server.Url("/casino/terms.txt"));
    auto bytes = http.Get(server.Url("/avatar.png"));
    EXPECT_FALSE(text->IsDone());
    Finish(text);
    Finish(bytes);

    EXPECT_TRUE(text->Succeeded()) << text->Error();
    EXPECT_EQ(text->Status(), 200);
    EXPECT_EQ(text->Text(), "Điều khoản sử dụng");
    EXPECT_EQ(text->Error(), "");
    ASSERT_TRUE(bytes->Succeeded()) << bytes->Error();
    EXPECT_EQ(std::vector<std::uint8_t>(bytes->Bytes().begin(), bytes->Bytes().end()),
              std::vector<std::uint8_t>(binary.begin(), binary.end()));

    const auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 2u);
    const auto terms = std::find_if(seen.begin(), seen.end(),
                                    [](const auto& r) { return r.path == "/casino/terms.txt"; });
    ASSERT_NE(terms, seen.end()) << "the server never saw the terms request";
    EXPECT_EQ(terms->method, "GET");
    EXPECT_NE(terms->Header("Host"), "");
    EXPECT_EQ(http.ActiveCount(), 0u);
}

TEST_F(HttpTest, RequestsInFlightTogetherKeepTheirOwnAnswers) {
    std::vector<std::unique_ptr<Request>> requests;
    for (int i = 0; i < 4; ++i) {
        const std::string path = "/n" + std::to_string(i);
        server.SetRoute(
            path,
            Route("body " + std::to_string(i)).WithDelay(std::chrono::milliseconds(10 * (4 - i))));
        requests.push_back(http.Get(server.Url(path)));
    }
    EXPECT_EQ(http.ActiveCount(), 4u);
    for (const auto& request : requests) Finish(request);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(requests[i]->Text(), "body " + std::to_string(i));
}

TEST_F(HttpTest, PostFormSendsFieldsAndFile) {
    server.SetRoute("/upload_avatar.php", Route("success"));
    MultipartForm form;
    form.fields.push_back({"user", "an"});
    const std::vector<std::uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0x00, 0x10, 0xFF, 0xD9};
    form.files.push_back({"image", "VidaVor_an.jpg", "image/jpg", jpeg});

    auto request = http.PostForm(server.Url("/upload_avatar.php"), form);
    form = {};  // the request keeps its own copy of the form
    Finish(request);

    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Text(), "success");
    const auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].Header("Content-Type").rfind("multipart/form-data", 0), 0u);
    const auto* image = seen[0].FindPart("image");
    ASSERT_NE(image, nullptr) << "no field \"image\" arrived";
    EXPECT_EQ(image->fileName, "VidaVor_an.jpg");
    EXPECT_EQ(image->contentType, "image/jpg");
    EXPECT_EQ(image->content, std::string(jpeg.begin(), jpeg.end()));
    const auto* user = seen[0].FindPart("user");
    ASSERT_NE(user, nullptr) << "no field \"user\" arrived";
    EXPECT_EQ(user->content, "an");
    EXPECT_EQ(user->fileName, "");
}

TEST_F(HttpTest, ErrorStatusesKeepStatusAndBodyAndReportAnError) {
    server.SetRoute("/broken", Route("boom", 500));
    struct Case {
        const char* path;
        int status;
        const char* body;
    };
    const Case cases[] = {{"/missing", 404, "not found"}, {"/broken", 500, "boom"}};
    for (const auto& c : cases) {
        auto request = http.Get(server.Url(c.path));
        Finish(request);
        EXPECT_FALSE(request->Succeeded()) << c.path;
        EXPECT_EQ(request->Status(), c.status) << c.path;
        EXPECT_EQ(request->Text(), c.body) << c.path;
        EXPECT_EQ(request->Error(), "HTTP " + std::to_string(c.status)) << c.path;
    }
}

TEST_F(HttpTest, FailuresAreLoggedWithoutUserInfoOrQuery) {
    std::vector<std::string> lines;
    const auto previous = platform::log::SetSink(
        [&](platform::LogLevel, std::string_view line) { lines.emplace_back(line); });
    auto request = http.Get("http://an:secret@127.0.0.1:" + std::to_string(server.Port()) +
                            "/missing?token=abc#frag");
    Finish(request);
    platform::log::SetSink(previous);

    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0],
              "http: http://127.0.0.1:" + std::to_string(server.Port()) + "/missing: HTTP 404");
}

TEST_F(HttpTest, RefusedConnectionEndsWithAnErrorAndNoStatus) {
    const int port = HttpServer::UnusedPort();
    ASSERT_GT(port, 0);
    auto request = http.Get("http://127.0.0.1:" + std::to_string(port) + "/config.xml");
    Finish(request);
    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(request->Status(), 0);
    EXPECT_NE(request->Error(), "");
    EXPECT_EQ(request->Text(), "");
}

TEST_F(HttpTest, SlowAnswerEndsAtTheRequestsTimeOut) {
    // Held until the test ends: only the time-out can end the request.
    server.SetRoute("/slow", Route("late").Held());
    RequestOptions options;
    options.timeout = std::chrono::milliseconds(200);
    auto request = http.Get(server.Url("/slow"), options);
    Finish(request);
    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(request->Status(), 0);
    EXPECT_NE(request->Error(), "");
    EXPECT_EQ(request->Text(), "");
}

TEST_F(HttpTest, AnswerOverTheSizeCapIsAbortedWithAnError) {
    const std::string big(64 * 1024, 'x');
    server.SetRoute("/sized", Route(big));
    server.SetRoute("/chunked", Route(big).SentChunked());
    RequestOptions options;
    options.maxBodyBytes = 1024;
    for (const char* path : {"/sized", "/chunked"}) {
        auto request = http.Get(server.Url(path), options);
        Finish(request);
        EXPECT_FALSE(request->Succeeded()) << path;
        EXPECT_EQ(request->Error(), "response larger than 1024 bytes") << path;
        EXPECT_EQ(request->Text(), "") << path;
    }
    // The cap itself is allowed, announced or not.
    server.SetRoute("/exact", Route(std::string(1024, 'y')));
    server.SetRoute("/exact-chunked", Route(std::string(1024, 'y')).SentChunked());
    for (const char* path : {"/exact", "/exact-chunked"}) {
        auto request = http.Get(server.Url(path), options);
        Finish(request);
        EXPECT_TRUE(request->Succeeded()) << path << ": " << request->Error();
        EXPECT_EQ(request->Text().size(), 1024u) << path;
    }
}

TEST_F(HttpTest, OnlyWebAddressesAreAccepted) {
    const std::string port = std::to_string(server.Port());
    const std::vector<std::string> refused = {
        "file:///etc/hostname", "ftp://127.0.0.1:" + port + "/x",
        "gopher://127.0.0.1:" + port + "/", "127.0.0.1:" + port + "/x", ""};
    for (const std::string& url : refused) {
        auto request = http.Get(url);
        EXPECT_TRUE(request->IsDone()) << url << " was not refused at once";
        EXPECT_EQ(request->Error(), "only http:// and https:// addresses are supported") << url;
        EXPECT_EQ(request->Status(), 0) << url;
    }
    EXPECT_EQ(http.ActiveCount(), 0u);
    EXPECT_EQ(server.RequestCount(), 0u);

    server.SetRoute("/text", Route("ok"));
    auto upper = http.Get("HTTP://127.0.0.1:" + port + "/text");
    Finish(upper);
    EXPECT_EQ(upper->Text(), "ok") << upper->Error();
}

TEST_F(HttpTest, RedirectsAreFollowedToWebAddressesOnly) {
    server.SetRoute("/target", Route("moved here"));
    server.SetRoute("/moved", Route("", 302).WithHeader("Location", server.Url("/target")));
    server.SetRoute("/to-file", Route("", 302).WithHeader("Location", "file:///etc/hostname"));

    auto moved = http.Get(server.Url("/moved"));
    Finish(moved);
    EXPECT_TRUE(moved->Succeeded()) << moved->Error();
    EXPECT_EQ(moved->Text(), "moved here");

    auto toFile = http.Get(server.Url("/to-file"));
    Finish(toFile);
    EXPECT_FALSE(toFile->Succeeded());
    EXPECT_NE(toFile->Error(), "");
    EXPECT_EQ(toFile->Text(), "");
}

TEST_F(HttpTest, DroppingARequestInFlightCancelsIt) {
    server.SetRoute("/slow", Route("late").WithDelay(std::chrono::seconds(4)));
    server.SetRoute("/text", Route("ok"));
    auto request = http.Get(server.Url("/slow"));
    ASSERT_TRUE(PollUntil(http, [&] { return server.RequestCount() == 1; }))
        << "the server never saw the request";
    request.reset();
    EXPECT_EQ(http.ActiveCount(), 0u);

    // The client goes on working after the cancel.
    auto next = http.Get(server.Url("/text"));
    Finish(next);
    EXPECT_EQ(next->Text(), "ok");
}

TEST_F(HttpTest, ClosingTheClientEndsRequestsInFlight) {
    server.SetRoute("/slow", Route("late").WithDelay(std::chrono::seconds(4)));
    auto client = std::make_unique<Http>();
    auto request = client->Get(server.Url("/slow"));
    ASSERT_TRUE(PollUntil(*client, [&] { return server.RequestCount() == 1; }))
        << "the server never saw the request";
    client.reset();
    EXPECT_TRUE(request->IsDone());
    EXPECT_FALSE(request->Succeeded());
    EXPECT_NE(request->Error(), "");
    request.reset();  // must not reach the closed client
}

}  // namespace

namespace {

TEST(HttpsTest, CertificateAndHostNameAreChecked) {
    HttpServer server(HttpServer::Scheme::Https);
    ASSERT_TRUE(server.Start()) << "loopback HTTPS server did not start";
    server.SetRoute("/ip", Route(R"({"country":"VN"})", 200).WithType("application/json"));
    Http http;
    const auto run = [&](const std::string& url, const RequestOptions& options) {
        auto request = http.Get(url, options);
        EXPECT_TRUE(PollUntil(http, [&] { return request->IsDone(); })) << "no result for " << url;
        return request;
    };

    // Self-signed, so nothing the system trusts vouches for it.
    auto untrusted = run(server.Url("/ip"), {});
    EXPECT_FALSE(untrusted->Succeeded());
    EXPECT_EQ(untrusted->Status(), 0);
    EXPECT_NE(untrusted->Error(), "");

    RequestOptions trusting;
    trusting.caBundlePath = server.CertificateFile().string();
    auto trusted = run(server.Url("/ip"), trusting);
    EXPECT_TRUE(trusted->Succeeded()) << trusted->Error();
    EXPECT_EQ(trusted->Text(), R"({"country":"VN"})");

    // A trusted certificate for another name is still refused.
    auto otherName = run("https://localhost:" + std::to_string(server.Port()) + "/ip", trusting);
    EXPECT_FALSE(otherName->Succeeded());
    EXPECT_NE(otherName->Error(), "");

    EXPECT_EQ(server.RequestCount(), 1u);
}

}  // namespace
