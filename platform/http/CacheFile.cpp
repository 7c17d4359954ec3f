/*
 * Stores one package per file and reads it back only when the header agrees with the request. The
 * layout is an 8-byte tag, a 4-byte version, a 4-byte address length and an 8-byte data length,
 * then the address and the data. Read makes the cheap checks first and treats a mismatch or a read
 * error alike, as no package. Write goes through a uniquely named sibling file, and a failure
 * before the rename leaves the old package untouched.
 */
#include "platform/http/CacheFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>

namespace platform::http {
namespace {

constexpr char kMagic[8] = {'C', 'S', 'N', 'P', 'K', 'G', '0', '1'};
constexpr std::size_t kHeaderSize = sizeof(kMagic) + 4 + 4 + 8;

// Low byte first, whatever the machine's own byte order: 258 in 4 bytes becomes 02 01 00 00.
void PutLittleEndian(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint64_t GetLittleEndian(const char* in, int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        // The step through unsigned char keeps a byte of 0x80 or more from being sign-extended
        // over the higher bytes.
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[i])) << (8 * i);
    }
    return value;
}

// A single write may accept only part of the data, so the view advances by what was taken until
// nothing is left. An interrupted call is repeated.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The rename is durable only once the folder's entry is on disk too.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::optional<std::string> CacheFile::Read(const std::filesystem::path& file, std::string_view url,
                                           std::uint32_t version) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::error_code error;
    const std::uintmax_t fileSize = std::filesystem::file_size(file, error);
    if (error || fileSize < kHeaderSize) return std::nullopt;

    char header[kHeaderSize];
    if (!in.read(header, kHeaderSize)) return std::nullopt;
    if (std::memcmp(header, kMagic, sizeof(kMagic)) != 0) return std::nullopt;
    const std::uint64_t keptVersion = GetLittleEndian(header + 8, 4);
    const std::uint64_t urlSize = GetLittleEndian(header + 12, 4);
    const std::uint64_t dataSize = GetLittleEndian(header + 16, 8);
    if (keptVersion != version || urlSize != url.size()) return std::nullopt;
    // The lengths must add up to the file exactly before anything is allocated.
    const std::uint64_t rest = fileSize - kHeaderSize;
    // Subtracting from rest avoids the overflow that adding two lengths read from the file could
    // cause. For a 124-byte file with a 20-byte address, rest is 100 and dataSize must be 80.
    if (urlSize > rest || dataSize != rest - urlSize) return std::nullopt;

    std::string keptUrl(static_cast<std::size_t>(urlSize), '\0');
    if (!in.read(keptUrl.data(), static_cast<std::streamsize>(urlSize))) return std::nullopt;
    // Names come from a hash of the address; this rules out two addresses
    // sharing one file.
    if (keptUrl != url) return std::nullopt;
    std::string data(static_cast<std::size_t>(dataSize), '\0');
    if (!in.read(data.data(), static_cast<std::streamsize>(dataSize))) return std::nullopt;
    return data;
}

bool CacheFile::Write(const std::filesystem::path& file, std::string_view url,
                      std::uint32_t version, std::string_view data) {
    // The header has four bytes for this length, so a longer address could not be recorded whole.
    if (url.size() > UINT32_MAX) return false;
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temp = file;
    // The process id separates processes and the counter separates calls within one, so concurrent
    // writers do not share a temporary file.
    temp += std::string(kTempMarker) + std::to_string(::getpid()) + "-" +
            std::to_string(counter.fetch_add(1));

    std::string header(kMagic, sizeof(kMagic));
    PutLittleEndian(header, version, 4);
    PutLittleEndian(header, url.size(), 4);
    PutLittleEndian(header, data.size(), 8);
    header.append(url);

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // The contents must be flushed before the rename, or a crash could leave the final name on
    // incomplete data.
    const bool written = WriteAll(fd, header) && WriteAll(fd, data) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    std::error_code error;
    if (!written || !closed) {
        std::filesystem::remove(temp, error);
        return false;
    }
    std::filesystem::rename(temp, file, error);
    if (error) {
        std::filesystem::remove(temp, error);
        return false;
    }
    SyncFolder(file.parent_path());
    return true;
}

}  // namespace platform::http
