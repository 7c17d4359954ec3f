// libFuzzer entry for the game-server decoder. The input is read both as one frame
// body and as a byte stream cut into frames; whatever decodes must encode back to the
// same bytes (the encoding is canonical) and open as an envelope without harm, its
// payload readable after the frame itself is gone.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "platform/net/FrameReader.h"
#include "platform/net/ParamCodec.h"
#include "platform/net/Protocol.h"

namespace {

using platform::net::CodecError;
using platform::net::CodecLimits;
using platform::net::ParamCodec;
using platform::net::ParamObject;

void DecodeBody(std::span<const std::uint8_t> body, const CodecLimits& limits) {
    ParamObject object;
    if (ParamCodec::Decode(body, object, limits) != CodecError::None) return;
    std::vector<std::uint8_t> again;
    if (ParamCodec::Encode(object, again, limits) != CodecError::None) std::abort();
    if (again.size() != body.size() || !std::equal(again.begin(), again.end(), body.begin())) {
        std::abort();
    }
    // The payload is read after the frame is gone, as the client's main thread does.
    platform::net::protocol::Message message;
    const bool opened = platform::net::protocol::OpenEnvelope(object, message);
    object = ParamObject();
    if (opened) (void)message.payload->Dump();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const CodecLimits defaults;
    CodecLimits shallow;
    shallow.maxDepth = 4;
    shallow.maxFrameSize = 4096;

    DecodeBody(std::span<const std::uint8_t>(data, size), defaults);
    DecodeBody(std::span<const std::uint8_t>(data, size), shallow);

    platform::net::FrameReader reader(shallow.maxFrameSize);
    // Fed in two pieces, so frames that span reads are exercised too.
    const std::size_t half = size / 2;
    reader.Append(data, half);
    for (int part = 0; part < 2; ++part) {
        std::span<const std::uint8_t> body;
        platform::net::FrameReader::Status status;
        while ((status = reader.Next(body)) == platform::net::FrameReader::Status::Frame) {
            DecodeBody(body, shallow);
        }
        if (status == platform::net::FrameReader::Status::TooLarge) break;
        if (part == 0) reader.Append(data + half, size - half);
    }
    return 0;
}
