/*
 * Finds the folder for the user's data and reads and replaces files without leaving half-written
 * ones under their real names. A write goes to a temporary named after the target and the process
 * id, which is then renamed over the target. The cleanup parses that same name to learn which
 * process wrote a temporary and removes it if that process is gone. TemporaryFor and
 * TemporaryWriter must therefore agree on the name's form. The folder setting is shared state,
 * looked up again on each DataFolder call.
 */
#include "platform/resources/DataFolder.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/scene/Log.h"

namespace platform {
namespace {
// An empty path means that no folder was set, and DataFolder then turns to the environment.
std::filesystem::path& Setting() {
    static std::filesystem::path folder;
    return folder;
}

constexpr std::string_view kTemporaryMark = ".tmp";

// For "/d/a.json" and process 41 this gives "/d/a.json.tmp41". Staying in the target's folder
// keeps both names on one file system, which rename needs, and the process id keeps two running
// instances off each other's temporary.
std::string TemporaryFor(const std::filesystem::path& file, long pid) {
    return file.string() + std::string(kTemporaryMark) + std::to_string(pid);
}

// The writer of a temporary named <file>.tmp<pid>; nothing for any other name.
std::optional<long> TemporaryWriter(std::string_view name, std::string_view file) {
    if (!name.starts_with(file)) return std::nullopt;
    name.remove_prefix(file.size());
    if (!name.starts_with(kTemporaryMark)) return std::nullopt;
    name.remove_prefix(kTemporaryMark.size());
    long pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    // The digits must run to the end of the name: for the file "a.json", "a.json.tmp41" gives 41,
    // while "a.json.tmp41x" gives nothing. Zero and negative numbers are refused because kill
    // would take them as process groups.
    if (error != std::errc() || end != name.data() + name.size() || pid <= 0) return std::nullopt;
    return pid;
}

bool Running(long pid) {
    if (pid == ::getpid()) return false;  // ours is never mid-write when this runs
    // A larger number would change its value in the cast to pid_t below and could then name some
    // unrelated process.
    if (pid > INT32_MAX) return false;
    // Signal 0 delivers nothing and only tests whether the process exists. Errors other than
    // ESRCH, such as EPERM for another user's process, count as running, so in doubt the temporary
    // stays.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}
}  // namespace

void SetDataFolder(std::filesystem::path folder) {
    Setting() = std::move(folder);
}

std::filesystem::path DataFolder() {
    std::filesystem::path folder = Setting();
    if (folder.empty()) {
        // A variable that is set but empty is treated like one that is not set, and the next
        // choice is tried.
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
        // Done only for a folder that did not exist a moment ago; one already there keeps its
        // permissions. Failures go into ec and the path is returned all the same, so a caller
        // notices them when it opens a file.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, ec);
    }
    return folder;
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content) {
    const std::string temp = TemporaryFor(file, ::getpid());
    // O_TRUNC lets a leftover with the same process id be reused. The mode 0600 also becomes that
    // of the target, since the rename puts this new file in its place.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        log::Error("Cannot write " + temp);
        return false;
    }
    size_t written = 0;
    while (written < content.size()) {
        // write may take fewer bytes than asked, so each round goes on from what has been written
        // so far.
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
    // The rename is tried only after a successful fsync; otherwise a power cut could leave the
    // real name on content that never reached the disk. On either failure the target keeps its old
    // content.
    if (!synced || std::rename(temp.c_str(), file.c_str()) != 0) {
        ::unlink(temp.c_str());
        log::Error("Cannot replace " + file.string());
        return false;
    }
    return true;
}

void RemoveLeftoverTemporaries(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    const std::string name = file.filename().string();
    std::error_code ec;
    // A folder that cannot be opened sets ec and the loop never starts. Deletions report to their
    // own removeError, so one failed removal does not end the scan.
    for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const auto writer = TemporaryWriter(it->path().filename().string(), name);
        std::error_code removeError;
        if (!writer || Running(*writer) || it->is_directory(removeError)) continue;
        if (!fs::remove(it->path(), removeError))
            log::Warning("Cannot remove the leftover " + it->path().string());
    }
}

// content holds data only when the result is Read, and an empty file is also Read. A file of
// exactly maxBytes is still accepted.
FileRead ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes,
                         std::string& content) {
    content.clear();
    // Non-blocking, so a FIFO opens at once instead of waiting for a writer.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return errno == ENOENT ? FileRead::Missing : FileRead::Failed;
    struct stat info {};
    FileRead result = FileRead::Read;
    // Asks about the opened descriptor and not the path, so the file that is checked is the one
    // that is read even if the path is replaced in between.
    if (::fstat(fd, &info) != 0) {
        result = FileRead::Failed;
    } else if (!S_ISREG(info.st_mode)) {
        result = FileRead::NotRegular;
    } else if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        result = FileRead::TooLarge;
    } else {
        // Sized once: the content may be a secret, and a grown buffer leaves copies behind.
        // One byte more than the size tells a file that grew meanwhile (not one of ours:
        // those are replaced whole).
        content.resize(static_cast<std::size_t>(info.st_size) + 1);
        std::size_t got = 0;
        while (got < content.size()) {
            const ssize_t n = ::read(fd, content.data() + got, content.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                result = FileRead::Failed;
                break;
            }
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
        }
        // For a size of 10 the buffer has 11 bytes: an unchanged file stops at 10, and an 11th
        // byte means that it grew, which counts as failed. A file that shrank is accepted with the
        // bytes it gave.
        if (result == FileRead::Read && got == content.size()) result = FileRead::Failed;
        // Zeroed before the resize, because shrinking a string leaves the old bytes in its buffer.
        if (result != FileRead::Read) std::fill(content.begin(), content.end(), '\0');
        content.resize(result == FileRead::Read ? got : 0);
    }
    ::close(fd);
    return result;
}

}  // namespace platform
