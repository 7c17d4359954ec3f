#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::http {

// One kept package on disk: a small header naming the address and version,
// then the bytes. Written to a temporary file, flushed and renamed over the old
// one, so a crash leaves either the old package or the new one, never a mix.
class CacheFile {
  public:
    // The bytes when the file holds exactly this address and version.
    static std::optional<std::string> Read(const std::filesystem::path& file, std::string_view url,
                                           std::uint32_t version);
    static bool Write(const std::filesystem::path& file, std::string_view url,
                      std::uint32_t version, std::string_view data);
    // Marks the temporary files that Write makes beside the package.
    static constexpr std::string_view kTempMarker = ".tmp-";
};

}  // namespace platform::http
