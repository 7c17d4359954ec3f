#include "platform/http/Transfer.h"

#include <algorithm>
#include <limits>
#include <new>

namespace platform::http {
namespace {

// Both lists, so that a redirect cannot lead to file:// or any other scheme.
constexpr const char* kProtocols = "http,https";

long ClampedMillis(std::chrono::milliseconds value) {
    const auto count = std::max<std::chrono::milliseconds::rep>(value.count(), 0);
    return static_cast<long>(
        std::min<std::chrono::milliseconds::rep>(count, std::numeric_limits<long>::max()));
}

}  // namespace

std::unique_ptr<Transfer> Transfer::Create(const std::string& url, const RequestOptions& options,
                                           const MultipartForm* form, std::string& error) {
    auto transfer = std::make_unique<Transfer>();
    transfer->easy = curl_easy_init();
    if (transfer->easy == nullptr) {
        error = "could not create a transfer";
        return nullptr;
    }
    if (!transfer->Configure(url, options, form)) {
        error = transfer->errorBuffer[0] != '\0' ? transfer->errorBuffer
                                                 : "could not set up the request";
        return nullptr;
    }
    return transfer;
}

Transfer::~Transfer() {
    if (easy != nullptr) curl_easy_cleanup(easy);
    // After the handle: curl reads the form until the handle goes.
    if (mime != nullptr) curl_mime_free(mime);
}

Transfer* Transfer::FromHandle(CURL* handle) {
    char* data = nullptr;
    curl_easy_getinfo(handle, CURLINFO_PRIVATE, &data);
    return reinterpret_cast<Transfer*>(data);
}

bool Transfer::Configure(const std::string& url, const RequestOptions& options,
                         const MultipartForm* form) {
    maxBody = options.maxBodyBytes;
    bool ok = curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_PRIVATE, this) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_URL, url.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kProtocols) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_DISALLOW_USERNAME_IN_URL,
                                options.allowUserInUrl ? 0L : 1L) == CURLE_OK;
    ok = ok &&
         curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, ClampedMillis(options.timeout)) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                                ClampedMillis(options.connectTimeout)) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    if (ok && !options.caBundlePath.empty()) {
        ok = curl_easy_setopt(easy, CURLOPT_CAINFO, options.caBundlePath.c_str()) == CURLE_OK;
    }
    // An announced length over the cap stops the transfer before the body; the
    // write callback catches answers that announce none. curl reads 0 as "no
    // limit", so an empty cap is left to the callback alone.
    if (ok && maxBody > 0 &&
        maxBody < static_cast<std::size_t>(std::numeric_limits<curl_off_t>::max())) {
        ok = curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBody)) ==
             CURLE_OK;
    }
    ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEDATA, this) == CURLE_OK;
    if (ok && form != nullptr) {
        mime = curl_mime_init(easy);
        ok = mime != nullptr;
        for (const FormField& field : form->fields) {
            if (!ok) break;
            curl_mimepart* part = curl_mime_addpart(mime);
            ok = part != nullptr && curl_mime_name(part, field.name.c_str()) == CURLE_OK &&
                 curl_mime_data(part, field.value.data(), field.value.size()) == CURLE_OK;
        }
        for (const FormFile& file : form->files) {
            if (!ok) break;
            curl_mimepart* part = curl_mime_addpart(mime);
            // curl_mime_data copies, so the form need not outlive the call.
            ok = part != nullptr && curl_mime_name(part, file.field.c_str()) == CURLE_OK &&
                 curl_mime_data(part, reinterpret_cast<const char*>(file.data.data()),
                                file.data.size()) == CURLE_OK &&
                 curl_mime_filename(part, file.fileName.c_str()) == CURLE_OK &&
                 curl_mime_type(part, file.contentType.c_str()) == CURLE_OK;
        }
        ok = ok && curl_easy_setopt(easy, CURLOPT_MIMEPOST, mime) == CURLE_OK;
    }
    return ok;
}

std::size_t Transfer::Write(char* data, std::size_t size, std::size_t count, void* user) {
    auto* self = static_cast<Transfer*>(user);
    const std::size_t length = size * count;  // curl always passes size 1
    // body never grows past maxBody, so the subtraction cannot wrap.
    if (length > self->maxBody - self->body.size()) {
        self->overCap = true;
        return 0;  // any short count aborts the transfer
    }
    try {
        self->body.append(data, length);
    } catch (const std::bad_alloc&) {
        return 0;  // no exception may cross curl's C frames
    }
    return length;
}

int Transfer::Status() const {
    long code = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    return code >= 0 && code <= 999 ? static_cast<int>(code) : 0;
}

std::string Transfer::ErrorFor(CURLcode code) const {
    if (overCap || code == CURLE_FILESIZE_EXCEEDED) {
        return "response larger than " + std::to_string(maxBody) + " bytes";
    }
    if (code != CURLE_OK) {
        return errorBuffer[0] != '\0' ? std::string(errorBuffer) : curl_easy_strerror(code);
    }
    const int status = Status();
    if (status >= 400) return "HTTP " + std::to_string(status);
    return {};
}

}  // namespace platform::http
