/*
 * Starts the config server inside the test process and checks over real HTTP on loopback what it
 * serves, what it refuses and how it treats uploads and unusable files. The server runs on threads
 * of its own while the test's requests are driven by polling, so the waits are poll loops with a
 * deadline. The last test joins the pieces: a scripted game peer, a config server that names the
 * peer's port, and a client that must load both files and reach the login state.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

#include <pugixml.hpp>

#include "core/Config.h"
#include "core/SceneMain.h"
#include "platform/http/Http.h"
#include "tests/support/GamePeer.h"
#include "tests/support/GameScenario.h"
#include "tests/support/TestClient.h"
#include "tests/tools/DemoFiles.h"
#include "tools/config-server/ConfigServer.h"

using tools::ConfigServer;

namespace {

// An upper bound, not a delay: the waits end as soon as their condition holds.
constexpr auto kLimit = std::chrono::seconds(10);

// done tells an answer from a wait that ran out, so it is checked before status and body mean
// anything.
struct Fetched {
    bool done = false;
    int status = 0;
    std::string body;
};

// One GET on loopback, polled until it ends or the limit passes.
Fetched Fetch(int port, const std::string& path) {
    // Declared before the request, so it is destroyed after it.
    platform::http::Http http;
    std::unique_ptr<platform::http::Request> request =
        http.Get("http://127.0.0.1:" + std::to_string(port) + path);
    const auto deadline = std::chrono::steady_clock::now() + kLimit;
    while (!request->IsDone() && std::chrono::steady_clock::now() < deadline) {
        http.Poll(std::chrono::milliseconds(5));
    }
    return {request->IsDone(), request->Status(), request->Text()};
}

// With no game port the server keeps the port_server value written in the demo file. The listening
// port is left at its default, and tests read the real one from Port().
ConfigServer::Options DemoOptions(std::optional<int> gamePort) {
    ConfigServer::Options options;
    options.configFile = demo_files::kConfig;
    options.termsFile = demo_files::kTerms;
    options.gamePort = gamePort;
    return options;
}

// The configuration as the client reads it: the bare element under a root of its own.
pugi::xml_node ConfigElement(pugi::xml_document& xml, const std::string& body) {
    // The returned node points into the caller's document, which must therefore outlive it. A body
    // that does not parse gives a null node, which tests as false.
    const std::string document =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><version>" + body + "</version>";
    if (!xml.load_string(document.c_str())) return {};
    return xml.document_element().child("Config");
}

// The process id in the name keeps test programs that run at the same time apart. Within one
// process the name is the same each time, so one folder should be alive at a time.
class TempFolder {
  public:
    TempFolder() {
        path = std::filesystem::temp_directory_path() /
               ("config-server-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        // The overload with an error code does not throw on a failed removal; an exception leaving
        // a destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string Write(const std::string& name, const std::string& text) const {
        const std::string file = (path / name).string();
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before its path is returned.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    std::filesystem::path path;
};

}  // namespace

TEST(ConfigServer, ServesTheDemoConfigurationWithTheGamePortAndTheTermsAsTheyStand) {
    // 4321 is only written into the configuration; nothing has to listen there.
    ConfigServer server(DemoOptions(4321));
    ASSERT_TRUE(server.IsListening()) << server.Error();
    ASSERT_GT(server.Port(), 0);

    const Fetched config = Fetch(server.Port(), ConfigServer::kConfigPath);
    ASSERT_TRUE(config.done) << "the configuration did not arrive";
    EXPECT_EQ(config.status, 200);
    // rfind with position 0 can match only at the start, so this is a test for the prefix.
    EXPECT_EQ(config.body.rfind("<Config", 0), 0u)
        << "a bare element, no declaration: " << config.body;
    pugi::xml_document xml;
    const pugi::xml_node element = ConfigElement(xml, config.body);
    ASSERT_TRUE(element) << config.body;
    // Presence is what counts here: an attribute with an empty value passes, as url_ip must.
    for (const char* name : {"url_ip", "link_fanpage", "link_share_ios", "link_share_android",
                             "host_server", "port_server", "http_port_server", "pass_update"}) {
        EXPECT_TRUE(element.attribute(name)) << "missing " << name;
    }
    EXPECT_STREQ(element.attribute("port_server").value(), "4321");
    EXPECT_STREQ(element.attribute("host_server").value(), "127.0.0.1");
    // No IP-country service: the demo never leaves the machine.
    EXPECT_STREQ(element.attribute("url_ip").value(), "");

    const Fetched terms = Fetch(server.Port(), ConfigServer::kTermsPath);
    ASSERT_TRUE(terms.done) << "the terms did not arrive";
    EXPECT_EQ(terms.status, 200);
    EXPECT_EQ(terms.body, demo_files::Read(demo_files::kTerms));
    // Read gives an empty string for a file it cannot open, so the comparison above would also
    // hold for two empty texts.
    EXPECT_FALSE(terms.body.empty());
}

TEST(ConfigServer, ServesNoOtherPath) {
    ConfigServer server(DemoOptions(std::nullopt));
    ASSERT_TRUE(server.IsListening()) << server.Error();
    // The paths are near misses: a parent folder, a longer path, a missing folder. The last would
    // be served if the dot of the file name were taken as a regex wildcard.
    for (const char* path : {"/", "/casino/", "/casino/other.xml", "/casino/../etc/passwd",
                             "/casino/vidavor_android_dt3.xml/x", "/vidavor_android_dt3.xml",
                             "/casino/vidavor_android_dt3Xxml"}) {
        const Fetched answer = Fetch(server.Port(), path);
        ASSERT_TRUE(answer.done) << path;
        EXPECT_EQ(answer.status, 404) << path;
    }
}

TEST(ConfigServer, TakesAvatarUploadsOfSafeNamesAndServesThemUnderTheirAddress) {
    ConfigServer::Options options = DemoOptions(std::nullopt);
    // Giving a value at all turns uploads on; 0 asks for a free port, which UploadPort() then
    // tells.
    options.uploadPort = 0;
    ConfigServer server(options);
    ASSERT_TRUE(server.IsListening()) << server.Error();
    ASSERT_GT(server.UploadPort(), 0) << server.UploadError();

    struct Case {
        std::string fileName;
        std::string content;
        const char* answer;
    };
    // FF D8 is how a JPEG begins. The space after \xE0 ends the escape; a hex digit there would be
    // read as part of it.
    const std::string jpeg = "\xFF\xD8\xFF\xE0 a picture";
    // The refused cases each break one rule: the prefix, a slash inside the name, the extension,
    // and content that does not begin as a JPEG.
    const Case cases[] = {
        {"VidaVor_demo.jpg", jpeg, "success"},
        {"VidaVor_Ph-C6-B0ng.jpg", jpeg, "success"},
        {"../VidaVor_demo.jpg", jpeg, "Ảnh không hợp lệ"},
        {"VidaVor_a/b.jpg", jpeg, "Ảnh không hợp lệ"},
        {"VidaVor_x.png", jpeg, "Ảnh không hợp lệ"},
        {"VidaVor_text.jpg", "not a picture", "Ảnh không hợp lệ"},
    };
    platform::http::Http http;
    for (const auto& c : cases) {
        platform::http::MultipartForm form;
        form.files.push_back(
            {"image", c.fileName, "image/jpg", {c.content.begin(), c.content.end()}});
        auto request = http.PostForm(
            "http://127.0.0.1:" + std::to_string(server.UploadPort()) + ConfigServer::kUploadPath,
            form);
        const auto deadline = std::chrono::steady_clock::now() + kLimit;
        while (!request->IsDone() && std::chrono::steady_clock::now() < deadline)
            http.Poll(std::chrono::milliseconds(5));
        ASSERT_TRUE(request->IsDone()) << c.fileName;
        // The answer text is compared because a refusal is not sent as an HTTP error, so the
        // status would not tell the cases apart.
        EXPECT_EQ(request->Text(), c.answer) << c.fileName;
    }
    // Uploads go in through the upload port but are read back from the main one.
    const Fetched served = Fetch(server.Port(), "/UploadAvatar/VidaVor_demo.jpg");
    EXPECT_EQ(served.status, 200);
    EXPECT_EQ(served.body, jpeg);
    // A refusal text alone does not prove that nothing was stored; the 404 for the same name does.
    EXPECT_EQ(Fetch(server.Port(), "/UploadAvatar/VidaVor_text.jpg").status, 404);
    EXPECT_EQ(Fetch(server.Port(), "/UploadAvatar/VidaVor_x.png").status, 404);
}

TEST(ConfigServer, MakeConfigSetsOnlyThePortAndKeepsTheRest) {
    std::string error;
    // The final newline lies outside the element and is gone from both expected results.
    const std::string text = "<Config a=\"1\" port_server=\"9933\" b=\"x y\"/>\n";
    EXPECT_EQ(ConfigServer::MakeConfig(text, 7000, error),
              "<Config a=\"1\" port_server=\"7000\" b=\"x y\"/>");
    EXPECT_EQ(ConfigServer::MakeConfig(text, std::nullopt, error),
              "<Config a=\"1\" port_server=\"9933\" b=\"x y\"/>");
}

TEST(ConfigServer, RefusesToStartWithoutFilesItCanServe) {
    TempFolder folder;
    const std::string terms = folder.Write("terms.txt", "terms");
    const std::string good = folder.Write("good.xml", "<Config port_server=\"1\"/>");
    struct Case {
        const char* what;
        std::string config;
        std::string terms;
    };
    // Each case spoils one file and keeps the other good, so the refusal has one cause. The empty
    // file parses once it is wrapped in a root and is refused for want of a Config element.
    const Case cases[] = {
        {"a missing configuration file", (folder.path / "none.xml").string(), terms},
        {"a missing terms file", good, (folder.path / "none.txt").string()},
        {"no Config element", folder.Write("other.xml", "<Other/>"), terms},
        {"a text that is no XML", folder.Write("broken.xml", "<Config port_server=\"1\""), terms},
        {"an empty file", folder.Write("empty.xml", ""), terms},
    };
    for (const Case& c : cases) {
        ConfigServer::Options options;
        options.configFile = c.config;
        options.termsFile = c.terms;
        options.gamePort = 1;
        ConfigServer server(options);
        EXPECT_FALSE(server.IsListening()) << c.what;
        EXPECT_FALSE(server.Error().empty()) << c.what;
    }
    // The counterpart: the same good files together do start a server, so the refusals above come
    // from the spoiled file and not from the folder.
    ConfigServer::Options options;
    options.configFile = good;
    options.termsFile = terms;
    ConfigServer server(options);
    EXPECT_TRUE(server.IsListening()) << server.Error();
}

// The client booted against the demo service takes its configuration and terms, and the
// configuration sends it to the demo game server.
TEST(DemoService, ClientAppliesTheDemoConfigurationAndTerms) {
    std::string error;
    const auto scenario = test::GameScenario::Parse(demo_files::Read(demo_files::kScenario), error);
    ASSERT_TRUE(scenario) << error;
    test::GamePeer peer;
    ASSERT_TRUE(peer.IsListening()) << peer.ListenError();
    // The peer comes first because its port goes into the configuration, and its script is in
    // place before a client exists.
    scenario->ApplyTo(peer);
    ConfigServer server(DemoOptions(peer.Port()));
    ASSERT_TRUE(server.IsListening()) << server.Error();

    // Set before the client is built, so that its loading already goes to this server.
    Config::configHost = "127.0.0.1:" + std::to_string(server.Port());
    testing_support::TestClient client;
    client.Frame();
    ASSERT_NE(SceneMain::Instance.Get(), nullptr) << "the hub did not start";
    // Both are waited for, since the configuration being done does not show that the terms have
    // come.
    ASSERT_TRUE(client.FramesUntil(
        [] { return Config::__LOAD_CONFIG_DONE__ && !Config::__DKSD_TEXT__.empty(); }, kLimit))
        << "the configuration or the terms did not arrive";
    EXPECT_EQ(Config::__HOST_SERVER__, "127.0.0.1");
    EXPECT_EQ(Config::__PORT_SERVER__, peer.Port());
    EXPECT_TRUE(Config::__IS_IP_VN__) << "no IP-country service is named";
    EXPECT_EQ(Config::__DKSD_TEXT__, demo_files::Read(demo_files::kTerms));
    EXPECT_TRUE(client.driver().FramesUntil(
        [] { return SceneMain::Instance->m_GameState == __LOGIN__; }, 600))
        << "the loading screen did not hand over to the login screen";
    Config::configHost.clear();
}
