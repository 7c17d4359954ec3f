#include "platform/net/FrameReader.h"

namespace platform::net {

void FrameReader::Append(const std::uint8_t* data, std::size_t size) {
    // Drop what was consumed before growing, so the buffer holds at most one frame
    // plus one read's worth of bytes.
    if (start > 0 && (start == buffer.size() || start >= buffer.size() / 2)) {
        buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(start));
        start = 0;
    }
    buffer.insert(buffer.end(), data, data + size);
}

FrameReader::Status FrameReader::Next(std::span<const std::uint8_t>& body) {
    const std::size_t available = buffer.size() - start;
    if (available < 4) return Status::NeedMore;
    const std::uint8_t* header = buffer.data() + start;
    const std::size_t length = (std::size_t{header[0]} << 24) | (std::size_t{header[1]} << 16) |
                               (std::size_t{header[2]} << 8) | std::size_t{header[3]};
    if (length > maxFrameSize) return Status::TooLarge;
    if (available - 4 < length) return Status::NeedMore;
    body = std::span<const std::uint8_t>(header + 4, length);
    start += 4 + length;
    return Status::Frame;
}

}  // namespace platform::net
