/*
 * Checks how command-line arguments and a JSON settings file combine into one ClientSettings, and
 * how Apply carries the result into the process-wide Config and image picker. Load fills the
 * settings, collects the arguments it does not know and returns an error when the input is bad;
 * Apply follows a load without error.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "core/ClientSettings.h"
#include "core/Config.h"
#include "platform/services/ImagePicker.h"

namespace {

// Keeps a text in the temporary directory for as long as the object lives. The process id in the
// name keeps test processes that run side by side apart.
struct SettingsFile {
    SettingsFile(const std::string& body)
        : path(std::filesystem::temp_directory_path() /
               ("casino-settings-" + std::to_string(::getpid()) + ".json")) {
        // The unnamed stream is closed at the end of this statement, so the text is written out
        // before Load opens the path.
        std::ofstream(path) << body;
    }
    ~SettingsFile() { std::filesystem::remove(path); }
    std::filesystem::path path;
};

}  // namespace

TEST(ClientSettings, FlagsWinOverTheFileAndUnknownArgumentsPassThrough) {
    SettingsFile file(R"({"config_host": "config.example:8080", "data_dir": "/tmp/x"})");
    ClientSettings s;
    std::vector<std::string> rest;
    // The flag replaces the host alone, so data_dir still comes from the file. The unknown
    // --frames passes through together with its value 3, in the original order.
    const auto error = ClientSettings::Load({"--headless", "--settings", file.path.string(),
                                             "--config-host", "127.0.0.1:9000", "--frames", "3"},
                                            s, rest);
    ASSERT_FALSE(error) << *error;
    EXPECT_EQ(s.configHost, "127.0.0.1:9000");
    EXPECT_EQ(s.dataDir, "/tmp/x");
    EXPECT_EQ(s.ipCountryUrl, "");
    EXPECT_EQ(rest, (std::vector<std::string>{"--headless", "--frames", "3"}));

    // Apply cuts port 9000 off for the game server, while the terms address keeps it.
    s.Apply();
    EXPECT_EQ(Config::__HOST_SERVER__, "127.0.0.1") << "the game server defaults to the host";
    EXPECT_EQ(Config::TermsUrl(), "http://127.0.0.1:9000/casino/dksd_vidavor_Vemo_dt.txt");
}

TEST(ClientSettings, BadInputIsReported) {
    SettingsFile notJson("{config_host");
    SettingsFile wrongType(R"({"config_host": 5})");
    ClientSettings s;
    std::vector<std::string> rest;
    EXPECT_TRUE(ClientSettings::Load({"--settings", notJson.path.string()}, s, rest));
    EXPECT_TRUE(ClientSettings::Load({"--settings", wrongType.path.string()}, s, rest));
    // A file that does not exist and a flag without its value are errors too.
    EXPECT_TRUE(ClientSettings::Load({"--settings", "/nonexistent/settings.json"}, s, rest));
    EXPECT_TRUE(ClientSettings::Load({"--config-host"}, s, rest));
}

TEST(ClientSettings, TheAvatarFileIsWhatTheDesktopsPickerAnswers) {
    SettingsFile picture("not looked into by the picker");
    SettingsFile file(R"({"avatar_file": "/from/the/file.png"})");
    ClientSettings s;
    std::vector<std::string> rest;
    ASSERT_FALSE(ClientSettings::Load({"--settings", file.path.string()}, s, rest));
    EXPECT_EQ(s.avatarFile, "/from/the/file.png");
    ASSERT_FALSE(ClientSettings::Load(
        {"--settings", file.path.string(), "--avatar-file", picture.path.string()}, s, rest));
    EXPECT_EQ(s.avatarFile, picture.path.string());

    s.Apply();
    std::string picked;
    // The picker has to answer within Show, because the result is compared right after the call.
    platform::services::ImagePicker::Current().Show(
        "t", "o.jpg", 2048, [&](const std::string& path) { picked = path; }, nullptr);
    EXPECT_EQ(picked, picture.path.string());
    // The picker is shared by the process, so the one set by Apply is taken out again.
    platform::services::ImagePicker::SetCurrent(nullptr);
}
