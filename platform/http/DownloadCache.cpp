/*
 * Decides whether a package comes from disk or from the network. Each address hashes to one file
 * name and CacheFile confirms the address and version inside, so a collision or an outdated
 * version ends in a download. The constructor prepares the folder and sets ready, which Fetch and
 * IsCached consult. When it is false, the download gets an empty path, which CachedDownload takes
 * to mean that nothing is kept.
 */
#include "platform/http/DownloadCache.h"

#include <cstdio>
#include <system_error>
#include <utility>

#include "platform/http/CacheFile.h"
#include "platform/scene/Log.h"

namespace platform::http {
namespace {

// FNV-1a, 64 bits: names only; CacheFile checks the address kept inside.
std::uint64_t HashOf(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        // Going through unsigned char gives non-ASCII bytes the same hash whether plain char is
        // signed or not.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace

DownloadCache::DownloadCache(std::filesystem::path cacheFolder) : folder(std::move(cacheFolder)) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Asked separately because create_directories also returns false when the folder already
    // exists.
    ready = std::filesystem::is_directory(folder, error);
    if (!ready) {
        log::Warning("http: download cache folder unavailable: " + folder.string());
        return;
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().filename().string().find(CacheFile::kTempMarker) != std::string::npos) {
            std::error_code ignored;
            std::filesystem::remove(entry.path(), ignored);
        }
    }
}

std::filesystem::path DownloadCache::FileFor(const std::string& url) const {
    char name[32];
    std::snprintf(name, sizeof(name), "%016llx.pkg", static_cast<unsigned long long>(HashOf(url)));
    return folder / name;
}

bool DownloadCache::IsCached(const std::string& url, std::uint32_t version) const {
    // Reads the whole package just to answer, so it costs about as much as fetching it from disk.
    return ready && CacheFile::Read(FileFor(url), url, version).has_value();
}

std::unique_ptr<CachedDownload> DownloadCache::Fetch(Http& http, const std::string& url,
                                                     std::uint32_t version,
                                                     const RequestOptions& options) {
    if (ready) {
        if (auto kept = CacheFile::Read(FileFor(url), url, version)) {
            return std::make_unique<CachedDownload>(CachedDownload::Key{}, std::move(*kept));
        }
    }
    return std::make_unique<CachedDownload>(CachedDownload::Key{}, http, url, version,
                                            ready ? FileFor(url) : std::filesystem::path(),
                                            options);
}

}  // namespace platform::http
