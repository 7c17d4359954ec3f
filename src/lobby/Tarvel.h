#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Picture.h"

// The avatar pipeline around the device's image picker: the picked picture is read,
// shrunk to 100 x 100 with point filtering, encoded as JPEG and uploaded to the
// configuration host; on the answer "success" its public address becomes the avatar and
// the game server is told through "lobby.change_avatar".
class Tarvel : public platform::Component {
  public:
    const char* TypeName() const override { return "Tarvel"; }

    using ImageDelegate = std::function<void(const std::string& path)>;
    using ErrorDelegate = std::function<void(const std::string& message)>;

    static constexpr int kAvatarSide = 100;
    static constexpr int kJpegQuality = 75;
    static constexpr int kUploadPort = 8081;
    static constexpr const char* kUploadPath = "/upload_avatar.php";
    static constexpr const char* kAvatarPath = "/UploadAvatar/";
    // A picked file is someone else's bytes: it is refused before decoding when larger
    // than this, or when its header announces more pixels than these.
    static constexpr std::size_t kMaxFileBytes = 32 * 1024 * 1024;
    static constexpr std::uint32_t kMaxSide = 8192;
    static constexpr std::uint64_t kMaxPixels = 36'000'000;

    static inline platform::Ref<Tarvel> Instance;

    std::vector<ImageDelegate> Completed;
    std::vector<ErrorDelegate> Failed;

    // Where the upload goes and the pictures are public; empty: from the configuration
    // host (port 8081 for the upload, the host's own for the pictures).
    std::string uploadUrl;
    std::string avatarBaseUrl;

    void Show(const std::string& title, const std::string& outputFileName, int maxSize);
    void OnComplete(const std::string& path);
    void OnFailure(const std::string& message);

    platform::Routine CreateTextures(std::string file_path);
    platform::Routine UploadAvatar(std::vector<std::uint8_t> image_data);
    // Stretched, not cropped: each target pixel takes the source pixel under its centre.
    static std::shared_ptr<const platform::ui::Picture> Resize(const platform::ui::Picture& source,
                                                               int newWidth, int newHeight);

    // "VidaVor_" + the user name + ".jpg", the user name written with letters, digits and
    // "_" only: every other byte becomes "-" and two hex digits, so no name can reach
    // another folder or address, and two names never share a file.
    static std::string UploadFileName(std::string_view userName);
    std::string UploadUrl() const;
    std::string AvatarBaseUrl() const;

  protected:
    void Awake() override;
    void Start() override;

  private:
    // The picked file's bytes, or none (logged) when it is missing, too large or not a
    // PNG or JPEG of a size within the limits.
    static std::shared_ptr<const platform::ui::Picture> ReadPicked(const std::string& path);
};
