#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/http/CachedDownload.h"
#include "platform/http/RequestOptions.h"

namespace platform::http {

class Http;

// Keeps one package per address on disk, with its version, in a folder of its
// own. Asking for an address and version that is kept reads it from disk with
// no request; any other version is downloaded and replaces the kept one once it
// has arrived whole. File names come from a hash of the address, so no address
// can name a path.
class DownloadCache {
  public:
    // Creates the folder when missing and clears temporary files that a crash
    // may have left.
    explicit DownloadCache(std::filesystem::path folder);

    // False when the folder could not be made; packages are then downloaded
    // every time and not kept.
    bool IsReady() const { return ready; }
    const std::filesystem::path& Folder() const { return folder; }

    std::unique_ptr<CachedDownload> Fetch(Http& http, const std::string& url, std::uint32_t version,
                                          const RequestOptions& options = {});
    bool IsCached(const std::string& url, std::uint32_t version) const;

    // The file that keeps url's package.
    std::filesystem::path FileFor(const std::string& url) const;

  private:
    std::filesystem::path folder;
    bool ready = false;
};

}  // namespace platform::http
