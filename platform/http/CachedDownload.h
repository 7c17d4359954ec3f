#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "platform/http/Request.h"
#include "platform/http/RequestOptions.h"

namespace platform::http {

class Http;

// A package asked of the download cache: either read from disk at once, or
// being downloaded and kept on disk once it arrives. Dropping it cancels the
// download; nothing is kept then.
class CachedDownload {
  public:
    // Only DownloadCache makes these.
    class Key {
        Key() = default;
        friend class DownloadCache;
    };
    // Served from disk.
    CachedDownload(Key, std::string data);
    // Fetched over the network and kept in file (no file: not kept).
    CachedDownload(Key, Http& http, const std::string& url, std::uint32_t version,
                   std::filesystem::path file, const RequestOptions& options);
    CachedDownload(const CachedDownload&) = delete;
    CachedDownload& operator=(const CachedDownload&) = delete;

    bool IsDone() const;
    bool Succeeded() const { return IsDone() && Error().empty(); }
    // True when the package came from disk without a request.
    bool FromCache() const { return request == nullptr; }
    std::span<const std::uint8_t> Bytes() const;
    // Empty while in flight and on success.
    const std::string& Error() const;

  private:
    void Keep(Request& done);

    std::string data;  // the package when served from disk
    std::unique_ptr<Request> request;
    std::string url;
    std::uint32_t version = 0;
    std::filesystem::path file;
};

}  // namespace platform::http
