#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/net/ParamCodec.h"

namespace platform::net {

// Cuts a byte stream into frames: a 4-byte big-endian body length, then the body.
// A length over the limit is refused as soon as its header has arrived, before any of
// the body is buffered.
class FrameReader {
  public:
    enum class Status { Frame, NeedMore, TooLarge };

    explicit FrameReader(std::size_t maxFrameSize = CodecLimits::kDefaultMaxFrameSize)
        : maxFrameSize(maxFrameSize) {}

    void Append(const std::uint8_t* data, std::size_t size);
    // The next whole frame body; it stays valid until the next Append.
    Status Next(std::span<const std::uint8_t>& body);
    std::size_t Buffered() const { return buffer.size() - start; }

  private:
    std::size_t maxFrameSize;
    std::vector<std::uint8_t> buffer;
    std::size_t start = 0;
};

}  // namespace platform::net
