/*
 * Checks a web address and hands it to xdg-open through a replaceable launcher. Current() supplies
 * the shared Browser, a DesktopBrowser unless SetCurrent stored another. OpenUrl validates first,
 * then launches, and turns the launcher's errno into a log line and false. LaunchDetached starts
 * the process and leaves a detached thread to collect its exit.
 */
#include "platform/services/Browser.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/scene/Log.h"

extern char** environ;

namespace platform::services {
namespace {

std::unique_ptr<Browser>& Slot() {
    static std::unique_ptr<Browser> browser;
    return browser;
}

// The prefix must be given in lower case, because only the text is folded, and only for A to Z.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

Browser& Browser::Current() {
    if (!Slot()) Slot() = std::make_unique<DesktopBrowser>();
    return *Slot();
}

void Browser::SetCurrent(std::unique_ptr<Browser> browser) {
    Slot() = std::move(browser);
}

DesktopBrowser::DesktopBrowser() : launcher(&DesktopBrowser::LaunchDetached) {}

DesktopBrowser::DesktopBrowser(Launcher launch) : launcher(std::move(launch)) {}

bool DesktopBrowser::IsWebAddress(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#')
        return false;
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        // The unsigned cast keeps bytes from 0x80 up from looking negative, so they pass.
        if (byte <= 0x20 || byte == 0x7F) return false;
    }
    return true;
}

bool DesktopBrowser::OpenUrl(std::string_view url) {
    if (!IsWebAddress(url)) {
        log::Warning("Browser: refused an address that is not a plain http or https address");
        return false;
    }
    // An empty launcher is treated like a missing xdg-open.
    const int error = launcher ? launcher({"xdg-open", std::string(url)}) : ENOENT;
    if (error == ENOENT) {
        log::Error("Browser: xdg-open is not installed, the address cannot be opened");
        return false;
    }
    if (error != 0) {
        log::Error(std::string("Browser: cannot start xdg-open: ") + std::strerror(error));
        return false;
    }
    return true;
}

int DesktopBrowser::LaunchDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return EINVAL;
    // posix_spawnp takes non-const char pointers, hence the copy. args must stay unchanged while
    // pointers refers to its buffers, and the array must end in null.
    std::vector<std::string> args = argv;
    std::vector<char*> pointers;
    for (auto& arg : args) pointers.push_back(arg.data());
    pointers.push_back(nullptr);

    // The browser gets none of our sockets or files.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptors 0 to 2 stay open in the child.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return error;

    // xdg-open may stay until the browser closes; reap it whenever it ends.
    std::thread([pid] {
        int status = 0;
        // Without this wait the ended child would remain a zombie. A wait interrupted by a signal
        // is repeated.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    // Success means the process was started, not that a page opened.
    return 0;
}

}  // namespace platform::services
