/*
 * Pins the byte format that ParamCodec writes and reads, and the way FrameReader cuts a byte
 * stream back into frame bodies. Expected bytes come either from the codec itself, for round
 * trips, or from the Wire builder, which knows nothing of the codec and can therefore write input
 * the encoder would refuse. Failure tests check the exact CodecError and, in several places, that
 * the output was left empty. Depth and size limits are tried on both encoding and decoding, and
 * the reader tests feed frames made by EncodeFrame through Append, Next and Decode in that order.
 */
#include "platform/net/ParamCodec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/net/FrameReader.h"

namespace {

using platform::net::CodecError;
using platform::net::CodecLimits;
using platform::net::FrameReader;
using platform::net::ParamArray;
using platform::net::ParamCodec;
using platform::net::ParamObject;
using Bytes = std::vector<std::uint8_t>;

// Builds wire bytes by hand, big-endian as on the wire.
struct Wire {
    Bytes bytes;
    // The cast keeps only the low eight bits, which lets U16 and U32 pass shifted values without
    // masking each byte first.
    Wire& U8(std::uint32_t v) {
        bytes.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    // High byte first: U16(0x0102) pushes 0x01, then 0x02, because the second U8 call drops the
    // upper bits.
    Wire& U16(std::uint32_t v) { return U8(v >> 8).U8(v); }
    Wire& U32(std::uint32_t v) { return U16(v >> 16).U16(v & 0xFFFF); }
    Wire& Raw(const std::string& s) {
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    // A key is a 16-bit byte count followed by the raw bytes, with no terminator and no type tag.
    // "seat" becomes 00 04 and four letters. The count is in bytes, not characters.
    Wire& Key(const std::string& s) { return U16(static_cast<std::uint32_t>(s.size())).Raw(s); }
};

// An encoding failure is recorded without stopping the caller, because EXPECT_EQ is non-fatal and
// a function that returns a value cannot use ASSERT_EQ. Tests that expect an error call
// ParamCodec::Encode directly instead.
Bytes Encode(const ParamObject& o, const CodecLimits& limits = {}) {
    Bytes out;
    EXPECT_EQ(ParamCodec::Encode(o, out, limits), CodecError::None);
    return out;
}

// Counts the innermost empty object as a level, so the loop starts at 1: Nested(1) is {} and
// Nested(3) is {o: {o: {}}}. Each pass moves the object built so far into a new outer one.
ParamObject Nested(std::size_t depth) {
    ParamObject o;
    for (std::size_t i = 1; i < depth; ++i) {
        ParamObject outer;
        outer.PutParamObject("o", std::move(o));
        o = std::move(outer);
    }
    return o;
}

TEST(ParamCodec, RoundTripsEveryType) {
    // The values sit at the edges where a codec tends to slip: the lowest signed integers,
    // negative zero, infinity, a denormal, empty text and empty arrays. They go in an array here,
    // so elements without keys are covered as well as the keyed fields below.
    ParamArray mixed;
    mixed.AddBool(false)
        .AddByte(-128)
        .AddShort(-32768)
        .AddInt(std::numeric_limits<std::int32_t>::min())
        .AddLong(std::numeric_limits<std::int64_t>::min())
        .AddFloat(-0.0f)
        .AddDouble(std::numeric_limits<double>::infinity())
        .AddUtfString("")
        .AddBoolArray({})
        .AddByteArray({127})
        .AddShortArray({32767})
        .AddIntArray({})
        .AddLongArray({std::numeric_limits<std::int64_t>::max()})
        .AddFloatArray({std::numeric_limits<float>::denorm_min()})
        .AddDoubleArray({1e300})
        .AddUtfStringArray({"", "Sâm", "x"})
        .AddParamObject(ParamObject())
        .AddParamArray(ParamArray().AddParamArray(ParamArray()));
    ParamObject player;
    player.PutUtfString("nick", "Người chơi 🂡").PutLong("money", 123456789012345).PutInt("seat", 3);
    ParamObject o;
    o.PutBool("b", true)
        .PutByte("y", 1)
        .PutShort("s", 2)
        .PutInt("i", std::numeric_limits<std::int32_t>::max())
        .PutLong("l", -1)
        .PutFloat("f", 3.5f)
        .PutDouble("d", -2.5e-300)
        .PutUtfString("t", "Xóc Đĩa")
        .PutUtfString("", "empty key")
        .PutBoolArray("ba", {true, false, true})
        .PutByteArray("ya", {-1, 0, 1})
        .PutShortArray("sa", {-2, 2})
        .PutIntArray("ia", {0, 51, 52})
        .PutLongArray("la", {1, -1})
        .PutFloatArray("fa", {1.25f})
        .PutDoubleArray("da", {0.1, 0.2})
        .PutUtfStringArray("ta", {"a"})
        .PutParamObject("player_info", player)
        .PutParamArray("list_players", ParamArray().AddParamObject(player).AddParamObject(player))
        .PutParamArray("mixed", mixed);

    // The bytes are kept so that they can be compared with a second encoding after the decode.
    const Bytes encoded = Encode(o);
    ParamObject decoded;
    ASSERT_EQ(ParamCodec::Decode(encoded, decoded), CodecError::None);
    EXPECT_TRUE(decoded == o) << decoded.Dump();
    // Key order is checked on its own, so the test pins it whether or not object equality takes
    // order into account.
    EXPECT_EQ(decoded.Keys(), o.Keys());
    // The encoding is canonical: what decodes re-encodes to the same bytes.
    EXPECT_EQ(Encode(decoded), encoded);
}

TEST(ParamCodec, NotANumberKeepsItsBits) {
    ParamObject o;
    o.PutDouble("d", std::numeric_limits<double>::quiet_NaN()).PutFloatArray("f", {std::nanf("")});
    ParamObject decoded;
    ASSERT_EQ(ParamCodec::Decode(Encode(o), decoded), CodecError::None);
    // NaN compares unequal even to itself, so neither operator== on the objects nor EXPECT_EQ
    // could confirm this round trip; isnan can.
    EXPECT_TRUE(std::isnan(decoded.GetDouble("d")));
    EXPECT_TRUE(std::isnan(decoded.GetFloatArray("f").at(0)));
}

// The bytes written down in docs/protocol.md.
TEST(ParamCodec, WireFormatIsAsDocumented) {
    ParamObject o;
    o.PutInt("seat", 3).PutUtfString("nick", "An").PutIntArray("cards", {1, 52});
    const Bytes expected = Wire()
                               .U32(3)
                               .Key("seat")
                               .U8(0x04)
                               .U32(3)
                               .Key("nick")
                               .U8(0x08)
                               .U32(2)
                               .Raw("An")
                               .Key("cards")
                               .U8(0x0C)
                               .U32(2)
                               .U32(1)
                               .U32(52)
                               .bytes;
    // The sum by hand: 4 for the field count, 11 for seat (2 + 4 key, 1 tag, 4 value), 13 for nick
    // (6 key, 1 tag, 4 length, 2 text) and 20 for cards (7 key, 1 tag, 4 count, 8 for two ints).
    EXPECT_EQ(expected.size(), 48u);
    EXPECT_EQ(Encode(o), expected);

    Bytes frame;
    ASSERT_EQ(ParamCodec::EncodeFrame(o, frame), CodecError::None);
    // The frame header is the length of the body alone, without its own four bytes: 48 here, not
    // 52.
    Bytes header = Wire().U32(static_cast<std::uint32_t>(expected.size())).bytes;
    header.insert(header.end(), expected.begin(), expected.end());
    EXPECT_EQ(frame, header);
}

TEST(ParamCodec, RejectsMalformedInput) {
    struct Case {
        const char* what;
        Bytes bytes;
        CodecError error;
    };
    // Several counts promise far more data than follows, and must fail as Truncated rather than
    // lead to a huge read. The long array claims 0x20000000 elements of 8 bytes, which is exactly
    // 2^32 bytes: a size computed in 32 bits would wrap to 0 and seem to fit.
    const Case cases[] = {
        {"empty", {}, CodecError::Truncated},
        {"unknown tag", Wire().U32(1).Key("k").U8(0x13).U8(0).bytes, CodecError::UnknownType},
        {"tag zero", Wire().U32(1).Key("k").U8(0x00).U8(0).bytes, CodecError::UnknownType},
        {"bool 2", Wire().U32(1).Key("k").U8(0x01).U8(2).bytes, CodecError::BadBool},
        {"bool array 7", Wire().U32(1).Key("k").U8(0x09).U32(2).U8(1).U8(7).bytes,
         CodecError::BadBool},
        {"overlong utf-8", Wire().U32(1).Key("k").U8(0x08).U32(2).U8(0xC0).U8(0x80).bytes,
         CodecError::BadText},
        {"surrogate", Wire().U32(1).Key("k").U8(0x08).U32(3).U8(0xED).U8(0xA0).U8(0x80).bytes,
         CodecError::BadText},
        {"cut sequence", Wire().U32(1).Key("k").U8(0x08).U32(1).U8(0xE1).bytes,
         CodecError::BadText},
        {"bad key", Wire().U32(1).U16(1).U8(0xFF).U8(0x02).U8(1).bytes, CodecError::BadText},
        {"duplicate key", Wire().U32(2).Key("a").U8(0x02).U8(1).Key("a").U8(0x02).U8(2).bytes,
         CodecError::DuplicateKey},
        {"trailing byte", Wire().U32(0).U8(0).bytes, CodecError::TrailingBytes},
        {"count past the end", Wire().U32(0xFFFFFFFF).bytes, CodecError::Truncated},
        {"text past the end", Wire().U32(1).Key("k").U8(0x08).U32(0xFFFFFFFF).bytes,
         CodecError::Truncated},
        {"long array past the end", Wire().U32(1).Key("k").U8(0x0D).U32(0x20000000).U32(0).bytes,
         CodecError::Truncated},
        {"array count past the end", Wire().U32(1).Key("k").U8(0x12).U32(0x7FFFFFFF).bytes,
         CodecError::Truncated},
        {"key past the end", Wire().U32(1).U16(0xFFFF).Raw("ab").bytes, CodecError::Truncated},
    };
    for (const auto& c : cases) {
        ParamObject out;
        // The output starts with a field in it, so the IsEmpty check below shows that a failed
        // decode discards old content as well as half-read fields.
        out.PutInt("stale", 1);
        EXPECT_EQ(ParamCodec::Decode(c.bytes, out), c.error) << c.what;
        EXPECT_TRUE(out.IsEmpty()) << c.what;
    }
}

TEST(ParamCodec, EveryTruncationIsRefused) {
    ParamObject o;
    o.PutUtfString("t", "text")
        .PutLongArray("l", {1, 2})
        .PutParamArray("a", ParamArray().AddParamObject(ParamObject().PutBool("b", true)));
    const Bytes encoded = Encode(o);
    // Stops one short of the full size, so the prefixes run from zero bytes to all but the last
    // one. The message carries n to show which cut was accepted.
    for (std::size_t n = 0; n < encoded.size(); ++n) {
        // A copy of exactly n bytes, so that a read past it is a sanitizer error.
        const Bytes cut(encoded.begin(), encoded.begin() + static_cast<std::ptrdiff_t>(n));
        ParamObject out;
        EXPECT_NE(ParamCodec::Decode(cut, out), CodecError::None) << n;
    }
}

TEST(ParamCodec, DuplicateKeysAreFoundInLargeObjects) {
    Wire wire;
    // The count of 40 matches the loop, so nothing but the repeated key is wrong. The last key is
    // "k7" instead of "k39", 32 entries after the first "k7", so comparing neighbours alone would
    // miss it.
    wire.U32(40);
    for (int i = 0; i < 40; ++i) {
        std::string key = "k";
        key += std::to_string(i == 39 ? 7 : i);
        wire.Key(key).U8(0x02).U8(0);
    }
    ParamObject out;
    EXPECT_EQ(ParamCodec::Decode(wire.bytes, out), CodecError::DuplicateKey);
}

TEST(ParamCodec, NestingIsLimitedOnBothSides) {
    CodecLimits limits;
    limits.maxDepth = 8;
    ParamObject out;
    EXPECT_EQ(ParamCodec::Decode(Encode(Nested(8)), out, limits), CodecError::None);

    // Encoded under the default limits on purpose: with maxDepth 8 the encoder would refuse, and
    // there would be no bytes to try the decoder on.
    const Bytes tooDeep = Encode(Nested(9));
    EXPECT_EQ(ParamCodec::Decode(tooDeep, out, limits), CodecError::TooDeep);
    Bytes refused;
    EXPECT_EQ(ParamCodec::Encode(Nested(9), refused, limits), CodecError::TooDeep);
    EXPECT_TRUE(refused.empty());

    // Arrays count as levels too.
    ParamArray arrays;
    // Eight wraps around an empty array make nine arrays, and the holder object adds one more
    // level, which is beyond the limit of 8.
    for (int i = 0; i < 8; ++i) arrays = ParamArray().AddParamArray(std::move(arrays));
    ParamObject holder;
    holder.PutParamArray("a", arrays);
    EXPECT_EQ(ParamCodec::Encode(holder, refused, limits), CodecError::TooDeep);

    // The default limit stops a hostile nesting long before the stack would.
    Wire deep;
    // Each pass opens one more object in 8 bytes: a count of 1, the key "o" and the object tag.
    // The final zero count closes the innermost object, so the input is well formed and depth is
    // the only reason to refuse it.
    for (int i = 0; i < 100000; ++i) deep.U32(1).Key("o").U8(0x11);
    deep.U32(0);
    EXPECT_EQ(ParamCodec::Decode(deep.bytes, out), CodecError::TooDeep);
}

TEST(ParamCodec, SizeLimitsHoldOnBothSides) {
    CodecLimits limits;
    limits.maxFrameSize = 64;
    ParamObject big;
    // The encoded object would take 112 bytes (4 count, 3 key, 1 tag, 4 length, 100 text), well
    // over the 64 allowed.
    big.PutUtfString("t", std::string(100, 'x'));
    Bytes out;
    EXPECT_EQ(ParamCodec::Encode(big, out, limits), CodecError::TooLarge);
    EXPECT_TRUE(out.empty());
    ParamObject decoded;
    EXPECT_EQ(ParamCodec::Decode(Encode(big), decoded, limits), CodecError::TooLarge);

    ParamObject badKey;
    // A key length has 16 bits on the wire, so 65535 bytes is the most it can state and 70000
    // cannot be written.
    badKey.PutInt(std::string(70000, 'k'), 1);
    EXPECT_EQ(ParamCodec::Encode(badKey, out), CodecError::KeyTooLong);
    ParamObject badText;
    // The byte 0xFF does not occur in valid UTF-8, so the encoder must reject text that its own
    // decoder would refuse.
    badText.PutUtfString("t", "\xFF");
    EXPECT_EQ(ParamCodec::Encode(badText, out), CodecError::BadText);
    EXPECT_TRUE(out.empty());
}

TEST(FrameReader, ReassemblesFramesFromAnySplit) {
    Bytes stream;
    for (int i = 0; i < 3; ++i) {
        // EncodeFrame appends to the stream, which leaves three frames of 16 bytes back to back.
        ASSERT_EQ(ParamCodec::EncodeFrame(ParamObject().PutInt("n", i), stream), CodecError::None);
    }
    // Single bytes split each header and body. Steps of 5 do not divide 16, so some pieces hold
    // the end of one frame and the start of the next. The full size delivers all three frames in
    // one Append.
    for (std::size_t step : {std::size_t{1}, std::size_t{5}, stream.size()}) {
        FrameReader reader;
        std::vector<int> seen;
        for (std::size_t at = 0; at < stream.size(); at += step) {
            // The last piece can be short: 48 bytes in steps of 5 end with a piece of 3.
            reader.Append(stream.data() + at, std::min(step, stream.size() - at));
            std::span<const std::uint8_t> body;
            // One Append may complete several frames, hence the loop. Each body is decoded before
            // the reader is called again, so the test does not depend on how long the span stays
            // valid.
            while (reader.Next(body) == FrameReader::Status::Frame) {
                ParamObject o;
                ASSERT_EQ(ParamCodec::Decode(body, o), CodecError::None);
                seen.push_back(o.GetInt("n"));
            }
        }
        EXPECT_EQ(seen, (std::vector<int>{0, 1, 2})) << "step " << step;
        EXPECT_EQ(reader.Buffered(), 0u);
    }
}

TEST(FrameReader, RefusesAnOversizedFrameAtItsHeader) {
    FrameReader reader(1024);
    // One byte over the limit, and only the header is supplied: the refusal must not wait for the
    // body to arrive.
    const Bytes header = Wire().U32(1025).bytes;
    reader.Append(header.data(), header.size());
    std::span<const std::uint8_t> body;
    EXPECT_EQ(reader.Next(body), FrameReader::Status::TooLarge);

    FrameReader defaults;
    const Bytes huge = Wire().U32((16u << 20) + 1).bytes;
    defaults.Append(huge.data(), huge.size());
    EXPECT_EQ(defaults.Next(body), FrameReader::Status::TooLarge);
    // A length of exactly 16 MiB is still allowed by default, so the reader asks for the body
    // instead of refusing.
    const Bytes limit = Wire().U32(16u << 20).bytes;
    FrameReader atLimit;
    atLimit.Append(limit.data(), limit.size());
    EXPECT_EQ(atLimit.Next(body), FrameReader::Status::NeedMore);
}

}  // namespace
