/*
 * Takes a picture from the device's picker to the server as the user's avatar. Show passes the
 * picker's result to OnComplete or OnFailure, which call their subscriber lists; Start has put the
 * pipeline itself on the Completed list. From there CreateTextures reads, checks, shrinks and
 * encodes the file, and UploadAvatar posts it and waits for the answer. The work runs in routines,
 * so the waits do not block the frame. A failure before the upload is logged and ends the chain.
 */
#include "lobby/Tarvel.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "core/Config.h"
#include "core/Connector.h"
#include "core/PictureSize.h"
#include "core/SystemDialogController.h"
#include "core/WebRequests.h"
#include "platform/net/ParamObject.h"
#include "platform/services/ImagePicker.h"

namespace {

constexpr std::string_view kFileScheme = "file://";
// The endpoint answers a word or an error text; nothing longer is worth holding.
constexpr std::size_t kMaxAnswerBytes = 64 * 1024;

// Cuts a port off: "host:9000" becomes "host". Without a colon find gives npos, and substr then
// returns the whole text.
std::string HostOnly(const std::string& host) {
    return host.substr(0, host.find(':'));
}

}  // namespace

void Tarvel::Awake() {
    Instance = this;
}

void Tarvel::Start() {
    const platform::Ref<Tarvel> self(this);
    // The upload is one subscriber among others, so a picture completed before Start has run is
    // not uploaded. The reference is tested because the list can be called from a late picker
    // callback.
    Completed.push_back([self](const std::string& path) {
        if (self) self->StartRoutine(self->CreateTextures(std::string(kFileScheme) + path));
    });
}

void Tarvel::Show(const std::string& title, const std::string& outputFileName, int maxSize) {
    // The picker answers later, perhaps after this component is gone; the callbacks then do
    // nothing.
    const platform::Ref<Tarvel> self(this);
    platform::services::ImagePicker::Current().Show(
        title, outputFileName, maxSize,
        [self](const std::string& path) {
            if (self) self->OnComplete(path);
        },
        [self](const std::string& message) {
            if (self) self->OnFailure(message);
        });
}

void Tarvel::OnComplete(const std::string& path) {
    // A copy: a subscriber may subscribe again.
    const auto subscribers = Completed;
    for (const auto& handler : subscribers)
        if (handler) handler(path);
}

void Tarvel::OnFailure(const std::string& message) {
    // Copied for the same reason as in OnComplete: a handler that changes the list must not
    // disturb the loop.
    const auto subscribers = Failed;
    for (const auto& handler : subscribers)
        if (handler) handler(message);
}

std::string Tarvel::UploadFileName(std::string_view userName) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string safe;
    for (const char c : userName) {
        const auto byte = static_cast<unsigned char>(c);
        // "-" is not plain, so it is escaped too; otherwise a typed "-2E" and an escaped "." would
        // give the same name. "a.b" becomes "a-2Eb".
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || byte == '_';
        if (plain) {
            safe += c;
        } else {
            safe += '-';
            safe += kHex[byte >> 4];
            safe += kHex[byte & 0xF];
        }
    }
    return "VidaVor_" + safe + ".jpg";
}

std::string Tarvel::UploadUrl() const {
    if (!uploadUrl.empty()) return uploadUrl;
    // The configured port is dropped because the upload has its own; AvatarBaseUrl keeps it.
    return "http://" + HostOnly(Config::configHost) + ":" + std::to_string(kUploadPort) +
           kUploadPath;
}

std::string Tarvel::AvatarBaseUrl() const {
    if (!avatarBaseUrl.empty()) return avatarBaseUrl;
    return "http://" + Config::configHost + kAvatarPath;
}

std::shared_ptr<const platform::ui::Picture> Tarvel::ReadPicked(const std::string& path) {
    std::error_code ec;
    // The error_code form reports a missing file through ec instead of throwing.
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size == 0 || size > kMaxFileBytes) {
        Config::Log("Avatar picture refused: missing, empty or too large: " + path, true);
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string data = bytes.str();
    // The header is read first, so that a picture announcing a huge size takes no memory.
    const auto announced = PictureSize::Read(data);
    // The size is tested again because the file can change between the first check and the read.
    // The side limit alone is not enough: 8192 x 8192 is 67,108,864 pixels and is refused, while
    // 6000 x 6000 is exactly 36,000,000 and passes. The product is taken in 64 bits.
    if (data.size() > kMaxFileBytes || !announced || announced->width > kMaxSide ||
        announced->height > kMaxSide ||
        std::uint64_t{announced->width} * announced->height > kMaxPixels) {
        Config::Log("Avatar picture refused: not a PNG or JPEG within the limits: " + path, true);
        return nullptr;
    }
    auto picture = platform::ui::Picture::Decode(data);
    // The limits were checked against the header, so a decoded picture of another size has not
    // passed them and is dropped.
    if (!picture || picture->width() <= 0 || picture->height() <= 0 ||
        static_cast<std::uint32_t>(picture->width()) != announced->width ||
        static_cast<std::uint32_t>(picture->height()) != announced->height) {
        Config::Log("Avatar picture does not decode: " + path, true);
        return nullptr;
    }
    return picture;
}

platform::Routine Tarvel::CreateTextures(std::string file_path) {
    // Both a plain path and one with the file scheme are accepted; the subscriber in Start adds
    // the scheme.
    std::string path = file_path;
    if (path.starts_with(kFileScheme)) path.erase(0, kFileScheme.size());
    const auto picture = ReadPicked(path);
    // The picture arrives as a download would: on a later frame.
    co_await platform::NextFrame();
    // ReadPicked has already logged the reason.
    if (!picture) co_return;
    const auto small = Resize(*picture, kAvatarSide, kAvatarSide);
    // A failed resize gives an empty vector and so shares the error path of a failed encoding.
    std::vector<std::uint8_t> jpeg =
        small ? small->EncodeJpeg(kJpegQuality) : std::vector<std::uint8_t>{};
    if (jpeg.empty()) {
        Config::Log("Avatar picture could not be encoded", true);
        co_return;
    }
    StartRoutine(UploadAvatar(std::move(jpeg)));
}

std::shared_ptr<const platform::ui::Picture> Tarvel::Resize(const platform::ui::Picture& source,
                                                            int newWidth, int newHeight) {
    const int sw = source.width(), sh = source.height();
    // Keeps the divisions below from dividing by zero and the reads from an empty source.
    if (newWidth <= 0 || newHeight <= 0 || sw <= 0 || sh <= 0) return nullptr;
    const auto w = static_cast<std::size_t>(newWidth), h = static_cast<std::size_t>(newHeight);
    std::vector<std::uint8_t> pixels(w * h * 4);
    const auto& from = source.pixels();
    for (std::size_t y = 0; y < h; ++y) {
        // The source pixel under the target pixel's centre, in 64 bits so no size overflows.
        const auto sy = static_cast<std::size_t>(
            (2 * std::uint64_t{y} + 1) * static_cast<std::uint64_t>(sh) / (2 * std::uint64_t{h}));
        for (std::size_t x = 0; x < w; ++x) {
            const auto sx =
                static_cast<std::size_t>((2 * std::uint64_t{x} + 1) *
                                         static_cast<std::uint64_t>(sw) / (2 * std::uint64_t{w}));
            // Pixels are stored row by row with 4 bytes each, hence the factor 4.
            const std::size_t at = (sy * static_cast<std::size_t>(sw) + sx) * 4;
            const std::size_t to = (y * w + x) * 4;
            for (int c = 0; c < 4; ++c)
                pixels[to + static_cast<std::size_t>(c)] = from[at + static_cast<std::size_t>(c)];
        }
    }
    return std::make_shared<const platform::ui::Picture>(newWidth, newHeight, std::move(pixels));
}

platform::Routine Tarvel::UploadAvatar(std::vector<std::uint8_t> image_data) {
    // Name and address are fixed before the wait, so both belong to the user who started the
    // upload even if the configuration changes meanwhile.
    const std::string fileName = UploadFileName(Config::__USER_NAME__);
    const std::string address = AvatarBaseUrl() + fileName;

    platform::http::MultipartForm form;
    form.files.push_back({"image", fileName, "image/jpg", std::move(image_data)});
    platform::http::RequestOptions options;
    options.maxBodyBytes = kMaxAnswerBytes;
    // The routine owns the request until it ends, so the raw pointer in the wait condition stays
    // valid across the frames.
    const std::unique_ptr<platform::http::Request> request =
        WebRequests::Instance().http().PostForm(UploadUrl(), form, options);
    platform::http::Request* pending = request.get();
    co_await platform::WaitUntil([pending] { return pending->IsDone(); });

    if (!request->Succeeded()) {
        Config::Log("Avatar upload failed: " + request->Error(), true);
        co_return;
    }
    const std::string& answer = request->Text();
    // The match is exact: "success" with a trailing line break would count as another answer and
    // be shown to the player. The avatar link changes only here, so a failed upload keeps the old
    // one.
    if (answer == "success") {
        Config::__AVATAR_LINK__ = address;
        platform::net::ParamObject data;
        data.PutUtfString("avatar", address);
        Connector::Instance().SendMessage("lobby.change_avatar", data, std::nullopt, false);
        co_return;
    }
    SystemDialogController::Instance().ShowSysDialog(answer, 5);
}
