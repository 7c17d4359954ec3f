// configured-host ARGS...: prints the configuration host that casino-client would use
// with the same arguments (flag, settings file or none), so scripts/run knows whether to
// start the local demo service. Prints nothing when no host is set; exits 1 when the
// settings cannot be read, which the client itself then reports.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "core/ClientSettings.h"

int main(int argc, char** argv) {
    ClientSettings settings;
    std::vector<std::string> rest;
    if (const auto error = ClientSettings::Load({argv + 1, argv + argc}, settings, rest)) {
        std::fprintf(stderr, "configured-host: %s\n", error->c_str());
        return 1;
    }
    if (!settings.configHost.empty()) std::cout << settings.configHost << '\n';
    return 0;
}
