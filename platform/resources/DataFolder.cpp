#include "platform/resources/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>
#include <cstdlib>
#include <string>

#include "platform/scene/Log.h"

namespace platform {
namespace {
std::filesystem::path& Setting() {
    static std::filesystem::path folder;
    return folder;
}
}  // namespace

void SetDataFolder(std::filesystem::path folder) {
    Setting() = std::move(folder);
}

std::filesystem::path DataFolder() {
    std::filesystem::path folder = Setting();
    if (folder.empty()) {
        if (const char* env = std::getenv("CASINO_DATA_DIR"); env && *env)
            folder = env;
        else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
            folder = std::filesystem::path(xdg) / "casino-client";
        else if (const char* home = std::getenv("HOME"); home && *home)
            folder = std::filesystem::path(home) / ".local/share/casino-client";
        else
            folder = std::filesystem::temp_directory_path() / "casino-client";
    }
    std::error_code ec;
    if (!std::filesystem::exists(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, ec);
    }
    return folder;
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content) {
    const std::string temp = file.string() + ".tmp" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        log::Error("Cannot write " + temp);
        return false;
    }
    size_t written = 0;
    while (written < content.size()) {
        const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n <= 0) {
            ::close(fd);
            ::unlink(temp.c_str());
            log::Error("Cannot write " + temp);
            return false;
        }
        written += static_cast<size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced || std::rename(temp.c_str(), file.c_str()) != 0) {
        ::unlink(temp.c_str());
        log::Error("Cannot replace " + file.string());
        return false;
    }
    return true;
}

}  // namespace platform
