#pragma once

#include <optional>
#include <string>
#include <vector>

// What the desktop client is pointed at: settings of the installation rather than of
// the system. Read from a settings file (JSON) and then the command line; a flag wins
// over the file, the file over the default.
//
//   config_host     host[:port] serving the remote configuration, the terms text and the
//                   resource package (default: none, nothing is downloaded)
//   ip_country_url  HTTPS address of the IP-country service until the remote
//                   configuration names one (default: none)
//   data_dir        the user's data folder (default: ~/.local/share/casino-client)
//   avatar_file     the picture the desktop's image picker answers with, as a phone's
//                   gallery would (default: none, the picker answers an error)
//
// Flags: --config-host H, --ip-country-url U, --data-dir D, --avatar-file F,
// --settings FILE.
// Without --settings the file is $XDG_CONFIG_HOME/casino-client/settings.json (or
// ~/.config/casino-client/settings.json) when it exists.
struct ClientSettings {
    std::string configHost;
    std::string ipCountryUrl;
    std::string dataDir;
    std::string avatarFile;

    // Reads the file and the flags it knows; the flags it does not know are left in
    // `rest` in order. An error (unreadable file, bad JSON, a flag without its value)
    // is returned as text.
    static std::optional<std::string> Load(const std::vector<std::string>& args,
                                           ClientSettings& out, std::vector<std::string>& rest);

    // Puts the settings where the client reads them (Config, the data folder, the
    // desktop's image picker).
    void Apply() const;
};
