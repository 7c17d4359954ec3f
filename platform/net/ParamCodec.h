#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/net/ParamObject.h"

namespace platform::net {

enum class CodecError : std::uint8_t {
    None,
    Truncated,      // the input ends inside a value
    UnknownType,    // a type tag the codec does not know
    BadBool,        // a bool byte other than 0 or 1
    BadText,        // a text or key that is not valid UTF-8
    TooDeep,        // objects and arrays nested deeper than the limit
    DuplicateKey,   // one key twice in an object
    TrailingBytes,  // bytes after the top object
    TooLarge,       // a frame, text or count over the limits
    KeyTooLong,     // a key over 65535 bytes (encoding only)
};
const char* CodecErrorText(CodecError error);

struct CodecLimits {
    static constexpr std::size_t kDefaultMaxFrameSize = std::size_t{16} << 20;
    static constexpr std::size_t kDefaultMaxDepth = 32;
    // Bytes of one frame body.
    std::size_t maxFrameSize = kDefaultMaxFrameSize;
    // Nesting of objects and arrays; the top object counts as 1.
    std::size_t maxDepth = kDefaultMaxDepth;
};

// The binary form of a ParamObject (docs/protocol.md). The encoder refuses what the
// decoder would refuse, so whatever one side sends the other can read.
class ParamCodec {
  public:
    // Appends the encoded object (a frame body) to out; on error out is unchanged.
    static CodecError Encode(const ParamObject& object, std::vector<std::uint8_t>& out,
                             const CodecLimits& limits = {});
    // Appends a whole frame: the 4-byte big-endian body length, then the body.
    static CodecError EncodeFrame(const ParamObject& object, std::vector<std::uint8_t>& out,
                                  const CodecLimits& limits = {});
    // Decodes one frame body, which must hold exactly one object. Never reads outside
    // body; on error out is left empty.
    static CodecError Decode(std::span<const std::uint8_t> body, ParamObject& out,
                             const CodecLimits& limits = {});
};

}  // namespace platform::net
