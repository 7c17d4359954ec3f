/*
 * Gathers the settings from a JSON file and then from the command line, so an argument overrides
 * the same setting in the file. Load returns an error text, or none on success, and hands back the
 * arguments it does not know. Apply then copies the result into Config and the platform services,
 * so it belongs after Load.
 */
#include "core/ClientSettings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/Config.h"
#include "platform/resources/DataFolder.h"
#include "platform/services/ImagePicker.h"

namespace {

// A variable that is set but empty counts as unset. With neither one the path is empty, which
// ReadFile takes as nothing to read.
std::string DefaultSettingsFile() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        return std::string(xdg) + "/casino-client/settings.json";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.config/casino-client/settings.json";
    return {};
}

// None means success here, including a default file that does not exist; only a file named by the
// caller has to be there. Fields read before an error keep their new values.
std::optional<std::string> ReadFile(const std::string& path, bool required, ClientSettings& out) {
    std::error_code ec;
    // The error code form keeps a failed check from throwing; it then counts as a missing file.
    if (path.empty() || (!required && !std::filesystem::exists(path, ec))) return std::nullopt;
    std::ifstream in(path);
    if (!in) return "cannot read the settings file " + path;
    std::stringstream text;
    text << in.rdbuf();
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return path + " is not a JSON object";
    // A missing key leaves the field as it was, so defaults survive a partial file; a value that
    // is not a text is an error.
    auto read = [&](const char* key, std::string& field) -> std::optional<std::string> {
        auto it = json.find(key);
        if (it == json.end()) return std::nullopt;
        if (!it->is_string()) return path + ": \"" + key + "\" must be a text";
        field = it->get<std::string>();
        return std::nullopt;
    };
    if (auto e = read("config_host", out.configHost)) return e;
    if (auto e = read("ip_country_url", out.ipCountryUrl)) return e;
    if (auto e = read("data_dir", out.dataDir)) return e;
    if (auto e = read("avatar_file", out.avatarFile)) return e;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ClientSettings::Load(const std::vector<std::string>& args,
                                                ClientSettings& out,
                                                std::vector<std::string>& rest) {
    std::string file;
    bool fileGiven = false;
    // A pass of its own, because the file must be read before the other arguments are laid over
    // it. If the option is repeated, the last file wins.
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--settings") {
            if (i + 1 >= args.size()) return "--settings needs a file";
            file = args[++i];
            fileGiven = true;
        }
    }
    if (!fileGiven) file = DefaultSettingsFile();
    if (auto error = ReadFile(file, fileGiven, out)) return error;

    rest.clear();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string* field = arg == "--config-host"      ? &out.configHost
                             : arg == "--ip-country-url" ? &out.ipCountryUrl
                             : arg == "--data-dir"       ? &out.dataDir
                             : arg == "--avatar-file"    ? &out.avatarFile
                                                         : nullptr;
        if (arg == "--settings") {
            // Steps over the file name too, which the first pass has already taken and checked
            // for.
            ++i;
            continue;
        }
        if (field == nullptr) {
            // Unknown arguments are passed on in their order instead of being refused.
            rest.push_back(arg);
            continue;
        }
        if (i + 1 >= args.size()) return arg + " needs a value";
        *field = args[++i];
    }
    return std::nullopt;
}

void ClientSettings::Apply() const {
    Config::configHost = configHost;
    // "host:8080" gives "host"; with no colon, find returns npos and the whole text is kept.
    Config::__HOST_SERVER__ = configHost.substr(0, configHost.find(':'));
    Config::__URL_IP__ = ipCountryUrl;
    // Empty means not set, so the data folder stays as the platform has it; the avatar file below
    // follows the same rule.
    if (!dataDir.empty()) platform::SetDataFolder(dataDir);
    if (!avatarFile.empty())
        platform::services::ImagePicker::SetCurrent(
            std::make_unique<platform::services::DesktopImagePicker>(avatarFile));
}
