#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::services {

// Opens an address in the system's web browser.
class Browser {
  public:
    virtual ~Browser() = default;
    // False when the address was refused or no browser could be started.
    virtual bool OpenUrl(std::string_view url) = 0;

    // The browser in use: the desktop one unless a test set another.
    static Browser& Current();
    static void SetCurrent(std::unique_ptr<Browser> browser);
};

// The desktop: http and https addresses only, handed to xdg-open as its single argument
// (no shell ever sees the address).
class DesktopBrowser final : public Browser {
  public:
    // Starts argv[0] (searched on PATH) with the given arguments and does not wait for it.
    // Returns 0 or the errno of the failure.
    using Launcher = std::function<int(const std::vector<std::string>& argv)>;

    DesktopBrowser();
    explicit DesktopBrowser(Launcher launcher);

    bool OpenUrl(std::string_view url) override;

    // An http:// or https:// address with a host and no spaces or control characters.
    static bool IsWebAddress(std::string_view url);
    // The real launcher: posix_spawnp, the child reaped in the background.
    static int LaunchDetached(const std::vector<std::string>& argv);

  private:
    Launcher launcher;
};

// For tests: records the addresses and answers as told.
class FakeBrowser final : public Browser {
  public:
    bool OpenUrl(std::string_view url) override {
        opened.emplace_back(url);
        return answer;
    }

    std::vector<std::string> opened;
    bool answer = true;
};

}  // namespace platform::services
