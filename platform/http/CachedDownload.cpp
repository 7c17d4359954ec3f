#include "platform/http/CachedDownload.h"

#include <utility>

#include "platform/http/CacheFile.h"
#include "platform/http/Http.h"
#include "platform/scene/Log.h"

namespace platform::http {
namespace {
const std::string kNoError;
}

CachedDownload::CachedDownload(Key, std::string kept) : data(std::move(kept)) {}

CachedDownload::CachedDownload(Key, Http& http, const std::string& address,
                               std::uint32_t packageVersion, std::filesystem::path keptFile,
                               const RequestOptions& options)
    : url(address), version(packageVersion), file(std::move(keptFile)) {
    // The hook lives in the request, which this object owns, so `this` outlives it.
    request = http.Start(address, options, nullptr, [this](Request& done) { Keep(done); });
}

bool CachedDownload::IsDone() const {
    return request == nullptr || request->IsDone();
}

std::span<const std::uint8_t> CachedDownload::Bytes() const {
    if (request != nullptr) return request->Bytes();
    return {reinterpret_cast<const std::uint8_t*>(data.data()), data.size()};
}

const std::string& CachedDownload::Error() const {
    return request != nullptr ? request->Error() : kNoError;
}

void CachedDownload::Keep(Request& done) {
    if (!done.Succeeded() || file.empty()) return;
    // A package that cannot be kept is still served; the next start fetches it again.
    if (!CacheFile::Write(file, url, version, done.Text())) {
        log::Warning("http: could not keep the downloaded package in " + file.string());
    }
}

}  // namespace platform::http
