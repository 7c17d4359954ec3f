#include "core/PictureSize.h"

namespace {

std::uint32_t Big16(std::string_view b, size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 8 |
           static_cast<unsigned char>(b[at + 1]);
}

std::uint32_t Big32(std::string_view b, size_t at) {
    return Big16(b, at) << 16 | Big16(b, at + 2);
}

std::optional<PictureSize> Checked(std::uint32_t width, std::uint32_t height) {
    if (width == 0 || height == 0) return std::nullopt;
    return PictureSize{width, height};
}

// Signature, then the IHDR chunk, which must come first: length 13, "IHDR", width,
// height.
std::optional<PictureSize> ReadPng(std::string_view b) {
    constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    if (b.size() < 24 || b.substr(0, 8) != kSignature) return std::nullopt;
    if (Big32(b, 8) != 13 || b.substr(12, 4) != "IHDR") return std::nullopt;
    return Checked(Big32(b, 16), Big32(b, 20));
}

// Walks the marker segments up to the first start-of-frame, the one a decoder uses.
// Anything out of place (bytes between segments, a segment running past the end, the
// scan starting first) refuses the picture rather than guessing.
std::optional<PictureSize> ReadJpeg(std::string_view b) {
    if (b.size() < 4 || static_cast<unsigned char>(b[0]) != 0xFF ||
        static_cast<unsigned char>(b[1]) != 0xD8)
        return std::nullopt;
    size_t at = 2;
    while (at < b.size()) {
        if (static_cast<unsigned char>(b[at]) != 0xFF) return std::nullopt;
        while (at < b.size() && static_cast<unsigned char>(b[at]) == 0xFF) ++at;  // fill
        if (at >= b.size()) return std::nullopt;
        const unsigned marker = static_cast<unsigned char>(b[at++]);
        // Markers that stand alone, without a length.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;
        if (marker == 0xD9 || marker == 0xDA || marker == 0x00) return std::nullopt;
        if (b.size() - at < 2) return std::nullopt;
        const size_t length = Big16(b, at);
        if (length < 2 || length > b.size() - at) return std::nullopt;
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            // Precision, height, width.
            if (length < 7) return std::nullopt;
            return Checked(Big16(b, at + 5), Big16(b, at + 3));
        }
        at += length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PictureSize> PictureSize::Read(std::string_view bytes) {
    if (auto png = ReadPng(bytes)) return png;
    return ReadJpeg(bytes);
}
