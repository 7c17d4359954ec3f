/*
 * Turns a ParamObject into bytes and back, with numbers in big-endian order. Encode and
 * EncodeFrame run an Encoder, which walks the tree once and appends to the caller's vector; Decode
 * runs a Decoder, which walks the bytes and builds the tree in an arena. Both have a Value method
 * that switches on the type tag and calls back into ObjectBody for nested objects, with depth
 * counting the levels. A failing step records the first error and returns false up the call chain,
 * and the public methods then undo the partial result.
 */
#include "platform/net/ParamCodec.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>
#include <type_traits>

#include "platform/net/ParamCodecAccess.h"

namespace platform::net {

namespace {

// Every wire type is an alternative of ParamValue, in tag order, and decoded texts one more.
static_assert(std::variant_size_v<ParamValue> == static_cast<std::size_t>(ParamType::Array) + 1);
static_assert(std::endian::native == std::endian::little ||
              std::endian::native == std::endian::big);

constexpr std::size_t kMaxKeyLength = 0xFFFF;
constexpr std::size_t kFrameHeader = 4;

// Swapping twice gives the value back, so the decoder uses the same function to read. On a
// little-endian machine 0x0102 becomes 0x0201, which lies in memory as 01 02.
template <typename T>
T ToBig(T value) {
    if constexpr (std::endian::native == std::endian::big || sizeof(T) == 1) {
        return value;
    } else if constexpr (sizeof(T) == 2) {
        return static_cast<T>(__builtin_bswap16(static_cast<std::uint16_t>(value)));
    } else if constexpr (sizeof(T) == 4) {
        return static_cast<T>(__builtin_bswap32(static_cast<std::uint32_t>(value)));
    } else {
        return static_cast<T>(__builtin_bswap64(static_cast<std::uint64_t>(value)));
    }
}

// Unsigned integer type of the same width, the carrier of every number on the wire.
template <typename T>
using Bits = std::conditional_t<
    sizeof(T) == 1, std::uint8_t,
    std::conditional_t<sizeof(T) == 2, std::uint16_t,
                       std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;

template <typename T>
constexpr std::size_t WireSize() {
    if constexpr (std::is_same_v<T, bool>) {
        return 1;
    } else {
        return sizeof(T);
    }
}

// Smallest encoding of a value after its tag (bool and byte: 1; text and arrays: 4).
constexpr std::size_t kMinValue = 1;
// Key length 2, tag 1, value 1: an entry takes at least 4 bytes. The decoder divides the bytes
// left by this to refuse a count that cannot fit before reserving memory for it.
constexpr std::size_t kMinEntry = 2 + 1 + kMinValue;
constexpr std::size_t kMinElement = 1 + kMinValue;

// memcpy allows an unaligned address. The caller must have 8 readable bytes at s.
std::uint64_t Load64(const std::uint8_t* s) {
    std::uint64_t word;
    std::memcpy(&word, s, 8);
    return word;
}
std::uint32_t Load32(const std::uint8_t* s) {
    std::uint32_t word;
    std::memcpy(&word, s, 4);
    return word;
}

// Short texts are copied with two overlapping loads and stores instead of a call.
inline void Copy(char* to, const std::uint8_t* from, std::size_t n) {
    if (n >= 8 && n <= 16) {
        // For 11 bytes, head is bytes 0 to 7 and tail 3 to 10; the overlap is written twice with
        // the same content.
        const std::uint64_t head = Load64(from), tail = Load64(from + n - 8);
        std::memcpy(to, &head, 8);
        std::memcpy(to + n - 8, &tail, 8);
    } else if (n) {
        std::memcpy(to, from, n);
    }
}

// Short texts (keys above all) are read with two overlapping loads instead of a loop.
inline bool IsAscii(const std::uint8_t* s, std::size_t n) {
    if (n >= 8) {
        // The last 8 bytes go in first, so the loop can stop at the last whole word: with 11 bytes
        // it reads 0 to 7, and 3 to 10 are already in. A set top bit anywhere survives the OR and
        // marks a non-ASCII byte.
        std::uint64_t high = Load64(s + n - 8);
        for (std::size_t i = 0; i + 8 <= n; i += 8) high |= Load64(s + i);
        return (high & 0x8080808080808080ull) == 0;
    }
    if (n >= 4) return ((Load32(s) | Load32(s + n - 4)) & 0x80808080u) == 0;
    std::uint8_t high = 0;
    for (std::size_t i = 0; i < n; ++i) high |= s[i];
    return (high & 0x80u) == 0;
}

// Decodes each sequence to its code point and then checks the range. E2 82 AC starts with 2, then
// gives 2 * 64 + 2 = 130, then 130 * 64 + 44 = 8364, which is U+20AC and passes.
bool ValidMultibyte(const std::uint8_t* s, std::size_t n) {
    std::size_t i = 0;
    while (i < n) {
        const std::uint8_t c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t extra;
        std::uint32_t code;
        // C0 and C1 could only begin overlong two-byte forms and bytes above F4 would pass
        // U+10FFFF, so neither range is listed and both end in the refusal below, as does a stray
        // continuation byte.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            code = c & 0x1Fu;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            code = c & 0x0Fu;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            code = c & 0x07u;
        } else {
            return false;
        }
        // Checked before the continuation bytes are read, so a text cut off in mid-character is
        // not read past its end. i < n holds, so the subtraction cannot wrap.
        if (n - i - 1 < extra) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const std::uint8_t next = s[i + k];
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3Fu);
        }
        // Overlong forms, surrogates and code points past U+10FFFF.
        if ((extra == 2 && code < 0x800) || (extra == 3 && code < 0x10000)) return false;
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// Keys and most texts are ASCII: one cheap pass settles them.
inline bool ValidUtf8(const std::uint8_t* s, std::size_t n) {
    return IsAscii(s, n) || ValidMultibyte(s, n);
}
inline bool ValidUtf8(std::string_view text) {
    return ValidUtf8(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

// bit_cast keeps the exact bits of a float, and memcpy lets p be unaligned, as it can well be
// after a key. 1.0f goes out as 3F 80 00 00.
template <typename T>
void Store(std::uint8_t* p, T value) {
    const auto bits = ToBig(std::bit_cast<Bits<T>>(value));
    std::memcpy(p, &bits, sizeof bits);
}

// --- encoding: one pass, checking the limits as it writes ---

class Encoder {
  public:
    // Writes after the current end of out, where the body begins.
    Encoder(std::vector<std::uint8_t>& out, const CodecLimits& limits)
        : out(out), limits(limits), start(out.size()) {
        Reset(out.size());
    }

    CodecError error = CodecError::None;

    // Writes a four-byte count, then for each entry the key length, key, tag and value. {a: int 1}
    // takes 4 + 2 + 1 + 1 + 4 = 12 bytes. The top object has depth 1.
    bool ObjectBody(const ParamObject& object, std::size_t depth) {
        if (depth > limits.maxDepth) return Fail(CodecError::TooDeep);
        if (!Count(object.Size())) return false;
        for (const auto& entry : object.Entries()) {
            const std::string& key = entry.key;
            const std::size_t length = key.size();
            if (length > kMaxKeyLength) return Fail(CodecError::KeyTooLong);
            if (!ValidUtf8(key)) return Fail(CodecError::BadText);
            // Length, key and tag are claimed in one piece, so one room check covers them. p must
            // be used up before Value runs, since that can grow the buffer and move it.
            std::uint8_t* p = Room(2 + length + 1);
            if (!p) return false;
            Store(p, static_cast<std::uint16_t>(length));
            if (length) std::memcpy(p + 2, key.data(), length);
            p[2 + length] = static_cast<std::uint8_t>(TypeOf(entry.value));
            if (!Value(entry.value, depth)) return false;
        }
        return true;
    }

    // The end of what was written, as an index into out.
    std::size_t End() const { return static_cast<std::size_t>(cur - out.data()); }

  private:
    std::vector<std::uint8_t>& out;
    const CodecLimits& limits;
    // The size limit is counted from here: bytes already in out, such as the frame header, do not
    // use it up.
    const std::size_t start;
    // The write position and the end of the room that needs no check: the end of the
    // buffer or the size limit, whichever comes first. Kept as pointers so that the
    // common case reads two of them and touches nothing of the vector.
    std::uint8_t* cur = nullptr;
    std::uint8_t* roomEnd = nullptr;

    // Keeps the first error, and returns false so that a caller can report and leave in one
    // statement.
    bool Fail(CodecError e) {
        if (error == CodecError::None) error = e;
        return false;
    }

    // Recomputes both pointers from an index. After a resize, which may move the buffer, this must
    // run before more is written. The constructor's call leaves no room, so the first write goes
    // through Grow.
    void Reset(std::size_t pos) {
        cur = out.data() + pos;
        const std::size_t limitLeft =
            limits.maxFrameSize - std::min(limits.maxFrameSize, pos - start);
        roomEnd = cur + std::min(out.size() - pos, limitLeft);
    }

    // n more bytes of the body, or nullptr when that would pass the size limit.
    std::uint8_t* Room(std::size_t n) {
        if (n <= static_cast<std::size_t>(roomEnd - cur)) [[likely]] {
            std::uint8_t* p = cur;
            cur += n;
            return p;
        }
        return Grow(n);
    }

    std::uint8_t* Grow(std::size_t n) {
        const std::size_t pos = End();
        // The body never grows past the limit, so the subtraction cannot wrap.
        if (n > limits.maxFrameSize - (pos - start)) {
            Fail(CodecError::TooLarge);
            return nullptr;
        }
        // Doubling keeps the number of copies small, and the first step gives at least 256 bytes.
        // From an empty out, Room(4) makes 256; at position 200, 300 more bytes make max(500, 512,
        // 256) = 512. The size may pass the limit, but Reset caps roomEnd at it.
        out.resize(std::max({pos + n, out.size() * 2, start + 256}));
        Reset(pos);
        std::uint8_t* p = cur;
        cur += n;
        return p;
    }

    bool Count(std::size_t count) {
        if (count > std::numeric_limits<std::uint32_t>::max()) return Fail(CodecError::TooLarge);
        std::uint8_t* p = Room(4);
        if (!p) return false;
        Store(p, static_cast<std::uint32_t>(count));
        return true;
    }

    template <typename T>
    bool Scalar(T value) {
        std::uint8_t* p = Room(WireSize<T>());
        if (!p) return false;
        if constexpr (std::is_same_v<T, bool>) {
            *p = value ? 1 : 0;
        } else {
            Store(p, value);
        }
        return true;
    }

    // Size and UTF-8 are checked before a byte is written. The prefix counts bytes, not
    // characters: the single character U+20AC gives 3.
    bool Text(std::string_view text) {
        if (text.size() > std::numeric_limits<std::uint32_t>::max()) {
            return Fail(CodecError::TooLarge);
        }
        if (!ValidUtf8(text)) return Fail(CodecError::BadText);
        std::uint8_t* p = Room(4 + text.size());
        if (!p) return false;
        Store(p, static_cast<std::uint32_t>(text.size()));
        if (!text.empty()) std::memcpy(p + 4, text.data(), text.size());
        return true;
    }

    template <typename T>
    bool Numbers(const ParamList<T>& values) {
        if (values.size() > std::numeric_limits<std::uint32_t>::max() / WireSize<T>()) {
            return Fail(CodecError::TooLarge);
        }
        std::uint8_t* p = Room(4 + values.size() * WireSize<T>());
        if (!p) return false;
        Store(p, static_cast<std::uint32_t>(values.size()));
        p += 4;
        const std::size_t n = values.size();
        if constexpr (std::is_same_v<T, bool>) {
            for (std::size_t i = 0; i < n; ++i) p[i] = values[i] ? 1 : 0;
        } else {
            // Locals, so the stores cannot make the compiler reload the vector.
            const T* source = values.data();
            for (std::size_t i = 0; i < n; ++i) Store(p + i * sizeof(T), source[i]);
        }
        return true;
    }

    // depth is that of the object or array holding the value. get_if is dereferenced unchecked,
    // which relies on TypeOf naming the alternative that is really held.
    bool Value(const ParamValue& value, std::size_t depth) {
        switch (TypeOf(value)) {
            case ParamType::Bool:
                return Scalar(*std::get_if<bool>(&value));
            case ParamType::Byte:
                return Scalar(*std::get_if<std::int8_t>(&value));
            case ParamType::Short:
                return Scalar(*std::get_if<std::int16_t>(&value));
            case ParamType::Int:
                return Scalar(*std::get_if<std::int32_t>(&value));
            case ParamType::Long:
                return Scalar(*std::get_if<std::int64_t>(&value));
            case ParamType::Float:
                return Scalar(*std::get_if<float>(&value));
            case ParamType::Double:
                return Scalar(*std::get_if<double>(&value));
            case ParamType::Text:
                // Text is held in one of two ways, as a string of its own or as a FrameText view,
                // and TextOf serves both.
                return Text(*TextOf(&value));
            case ParamType::BoolArray:
                return Numbers(*std::get_if<ParamList<bool>>(&value));
            case ParamType::ByteArray:
                return Numbers(*std::get_if<ParamList<std::int8_t>>(&value));
            case ParamType::ShortArray:
                return Numbers(*std::get_if<ParamList<std::int16_t>>(&value));
            case ParamType::IntArray:
                return Numbers(*std::get_if<ParamList<std::int32_t>>(&value));
            case ParamType::LongArray:
                return Numbers(*std::get_if<ParamList<std::int64_t>>(&value));
            case ParamType::FloatArray:
                return Numbers(*std::get_if<ParamList<float>>(&value));
            case ParamType::DoubleArray:
                return Numbers(*std::get_if<ParamList<double>>(&value));
            case ParamType::TextArray: {
                const auto& texts = *std::get_if<ParamList<std::string>>(&value);
                if (!Count(texts.size())) return false;
                for (const auto& text : texts) {
                    if (!Text(text)) return false;
                }
                return true;
            }
            case ParamType::Object: {
                const auto& object = *std::get_if<std::shared_ptr<const ParamObject>>(&value);
                // A null pointer is written as a count of zero, the same bytes as an empty object.
                if (!object) return Count(0);
                return ObjectBody(*object, depth + 1);
            }
            case ParamType::Array: {
                // An object's depth is checked in ObjectBody; an array is written right here, so
                // it needs its own check.
                if (depth + 1 > limits.maxDepth) return Fail(CodecError::TooDeep);
                const auto& array = *std::get_if<std::shared_ptr<const ParamArray>>(&value);
                if (!array) return Count(0);
                if (!Count(array->Size())) return false;
                for (const auto& element : array->Values()) {
                    std::uint8_t* p = Room(1);
                    if (!p) return false;
                    *p = static_cast<std::uint8_t>(TypeOf(element));
                    if (!Value(element, depth + 1)) return false;
                }
                return true;
            }
        }
        return Fail(CodecError::UnknownType);
    }
};

// --- decoding ---

// A value slot of the decoder holds bool false (see KeyText) until its value is read.
// A value that cannot throw while made is built over it in place: a bool needs no
// destructor, and emplace would dispatch on the held type to find that out.
template <typename T, typename... Args>
T& Build(ParamValue& slot, Args&&... args) {
    // A throw halfway would leave the slot with no live value, yet its owner would still destroy
    // it.
    static_assert(std::is_nothrow_constructible_v<T, Args...>);
    return *std::get_if<T>(
        std::construct_at(&slot, std::in_place_type<T>, std::forward<Args>(args)...));
}

// Builds an entry's key where the entry is made. Entries start as bool false: an
// entry made with no value would first be zeroed whole.
struct KeyText {
    const std::uint8_t* bytes;
    std::size_t length;
    operator std::string() const {
        return std::string(reinterpret_cast<const char*>(bytes), length);
    }
};

class Decoder {
  public:
    Decoder(std::span<const std::uint8_t> body, const CodecLimits& limits, ParamArena& arena)
        : p(body.data()), end(body.data() + body.size()), limits(limits), arena(arena) {}

    CodecError error = CodecError::None;

    bool Top(ParamObject& out) {
        if (!ObjectBody(out, 1)) return false;
        // The object must use up the whole body: an empty object is 4 zero bytes, and a fifth byte
        // gives TrailingBytes.
        if (p != end) return Fail(CodecError::TrailingBytes);
        return true;
    }

    bool ObjectBody(ParamObject& out, std::size_t depth) {
        if (depth > limits.maxDepth) return Fail(CodecError::TooDeep);
        std::uint32_t count;
        if (!Get(count)) return false;
        // With 12 bytes left at most 3 entries fit, so a count of 4 fails here, before reserve
        // asks for memory. The memory asked for is thus tied to the real input size.
        if (count > Left() / kMinEntry) return Fail(CodecError::Truncated);
        auto& entries = ParamCodecAccess::Entries(out);
        // Enough for all entries, so the reference to an entry stays valid while its value is read
        // and emplace_back does not move earlier ones.
        entries.reserve(count);
        std::uint64_t seen = 0;
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint16_t keyLength;
            if (!Get(keyLength) || !Need(keyLength)) return false;
            if (!ValidUtf8(p, keyLength)) return Fail(CodecError::BadText);
            // Small objects are the rule: a key is compared with the keys before only
            // when its length and end bytes were seen already.
            if (count <= 16) {
                // Equal keys always give the same bit, so a clear bit proves the key new. A set
                // bit may be chance, as different keys can share one, so the keys themselves are
                // then compared.
                const std::uint64_t bit = KeyBit(p, keyLength);
                if (seen & bit) {
                    const std::string_view key(reinterpret_cast<const char*>(p), keyLength);
                    for (std::uint32_t k = 0; k < i; ++k) {
                        if (entries[k].key == key) return Fail(CodecError::DuplicateKey);
                    }
                }
                seen |= bit;
            }
            if (keyLength > kShortText) ++heapTexts;
            auto& entry = entries.emplace_back(KeyText{p, keyLength}, false);
            p += keyLength;
            std::uint8_t tag;
            if (!Get(tag) || !Value(tag, entry.value, depth)) return false;
        }
        // Large objects are checked once at the end, since comparing each key with all before it
        // would grow with the square of the count. Sorting puts equal keys side by side. The views
        // point into the entries, which no longer change.
        if (count > 16) {
            std::vector<std::string_view> keys;
            keys.reserve(count);
            for (const auto& entry : entries) keys.emplace_back(entry.key);
            std::sort(keys.begin(), keys.end());
            if (std::adjacent_find(keys.begin(), keys.end()) != keys.end()) {
                return Fail(CodecError::DuplicateKey);
            }
        }
        return true;
    }

  private:
    const std::uint8_t* p;
    const std::uint8_t* end;
    const CodecLimits& limits;
    ParamArena& arena;
    // Keys and texts of text arrays are std::strings: a long one owns heap memory, and
    // a node that holds one needs its destructor run when the arena goes.
    std::size_t heapTexts = 0;
    static inline const std::size_t kShortText = std::string().capacity();

    template <typename T>
    ArenaAllocator<T> Alloc() const {
        return ArenaAllocator<T>(&arena);
    }

    std::size_t Left() const { return static_cast<std::size_t>(end - p); }
    // For "id", length 2: 14 + 105 * 3 + 100 = 429, and 429 & 63 = 45, so bit 45. An empty key has
    // no end bytes to read and gives bit 0.
    static std::uint64_t KeyBit(const std::uint8_t* key, std::size_t length) {
        const std::size_t mix = length * 7 + (length ? key[0] * 3u + key[length - 1] : 0u);
        return std::uint64_t{1} << (mix & 63);
    }
    bool Fail(CodecError e) {
        if (error == CodecError::None) error = e;
        return false;
    }
    bool Need(std::size_t n) { return n <= Left() || Fail(CodecError::Truncated); }

    template <typename T>
    T Load() {
        Bits<T> bits;
        std::memcpy(&bits, p, sizeof bits);
        p += sizeof bits;
        return std::bit_cast<T>(ToBig(bits));
    }
    template <typename T>
    bool Get(T& value) {
        if (!Need(sizeof(T))) return false;
        value = Load<T>();
        return true;
    }
    bool GetBool(bool& value) {
        if (!Need(1)) return false;
        const std::uint8_t b = *p++;
        // Only 0 and 1 are accepted, so each bool has a single encoding.
        if (b > 1) return Fail(CodecError::BadBool);
        value = b == 1;
        return true;
    }
    bool GetText(std::string& text) {
        std::uint32_t length;
        if (!Get(length) || !Need(length)) return false;
        if (!ValidUtf8(p, length)) return Fail(CodecError::BadText);
        if (length > kShortText) ++heapTexts;
        text.assign(reinterpret_cast<const char*>(p), length);
        p += length;
        return true;
    }

    template <typename T>
    bool Numbers(ParamValue& out) {
        std::uint32_t count;
        if (!Get(count)) return false;
        // Dividing instead of multiplying avoids overflow: with 10 bytes left, an int array may
        // claim at most 2 elements.
        if (count > Left() / WireSize<T>()) return Fail(CodecError::Truncated);
        // Making the list allocates and can throw, so it goes through emplace rather than Build.
        auto& values = out.emplace<ParamList<T>>(count, Alloc<T>());
        if constexpr (std::is_same_v<T, bool>) {
            for (std::uint32_t i = 0; i < count; ++i) {
                if (p[i] > 1) return Fail(CodecError::BadBool);
                values[i] = p[i] == 1;
            }
            p += count;
        } else {
            for (std::uint32_t i = 0; i < count; ++i) {
                Bits<T> bits;
                std::memcpy(&bits, p + std::size_t{i} * sizeof bits, sizeof bits);
                values[i] = std::bit_cast<T>(ToBig(bits));
            }
            p += std::size_t{count} * sizeof(T);
        }
        return true;
    }

    bool Value(std::uint8_t tag, ParamValue& out, std::size_t depth);
};

bool Decoder::Value(std::uint8_t tag, ParamValue& out, std::size_t depth) {
    switch (static_cast<ParamType>(tag)) {
        case ParamType::Bool:
            return GetBool(Build<bool>(out));
        case ParamType::Byte:
            return Get(Build<std::int8_t>(out));
        case ParamType::Short:
            return Get(Build<std::int16_t>(out));
        case ParamType::Int:
            return Get(Build<std::int32_t>(out));
        case ParamType::Long:
            return Get(Build<std::int64_t>(out));
        case ParamType::Float:
            return Get(Build<float>(out));
        case ParamType::Double:
            return Get(Build<double>(out));
        case ParamType::Text: {
            std::uint32_t length;
            if (!Get(length) || !Need(length)) return false;
            if (!ValidUtf8(p, length)) return Fail(CodecError::BadText);
            // The text is copied into the arena, so the value stays valid when the input buffer is
            // gone. It owns no heap memory and so does not count in heapTexts.
            auto* text = static_cast<char*>(arena.Allocate(length, 1));
            Copy(text, p, length);
            p += length;
            Build<FrameText>(out, FrameText{std::string_view(text, length)});
            return true;
        }
        case ParamType::BoolArray:
            return Numbers<bool>(out);
        case ParamType::ByteArray:
            return Numbers<std::int8_t>(out);
        case ParamType::ShortArray:
            return Numbers<std::int16_t>(out);
        case ParamType::IntArray:
            return Numbers<std::int32_t>(out);
        case ParamType::LongArray:
            return Numbers<std::int64_t>(out);
        case ParamType::FloatArray:
            return Numbers<float>(out);
        case ParamType::DoubleArray:
            return Numbers<double>(out);
        case ParamType::TextArray: {
            std::uint32_t count;
            if (!Get(count)) return false;
            if (count > Left() / 4) return Fail(CodecError::Truncated);
            auto& texts = out.emplace<ParamList<std::string>>(count, Alloc<std::string>());
            for (auto& text : texts) {
                if (!GetText(text)) return false;
            }
            return true;
        }
        case ParamType::Object: {
            // Held without a count: the node lives as long as the arena does.
            ParamObject* object = ParamCodecAccess::MakeObject(arena);
            Build<std::shared_ptr<const ParamObject>>(out, std::shared_ptr<const ParamObject>(),
                                                      object);
            // heapTexts only grows, so a difference means that a long string was made somewhere
            // inside, in this object or deeper. The check runs on failure too, so strings made
            // before an error are also released.
            const std::size_t before = heapTexts;
            const bool done = ObjectBody(*object, depth + 1);
            if (heapTexts != before) arena.DestroyLater(object);
            return done;
        }
        case ParamType::Array: {
            if (depth + 1 > limits.maxDepth) return Fail(CodecError::TooDeep);
            std::uint32_t count;
            if (!Get(count)) return false;
            if (count > Left() / kMinElement) return Fail(CodecError::Truncated);
            ParamArray* array = ParamCodecAccess::MakeArray(arena);
            Build<std::shared_ptr<const ParamArray>>(out, std::shared_ptr<const ParamArray>(),
                                                     array);
            auto& values = ParamCodecAccess::Values(*array);
            values.reserve(count);
            const std::size_t before = heapTexts;
            bool done = true;
            // A slot is added only once its tag has been read. A failure ends the loop through
            // done instead of returning, so the DestroyLater check below is still reached.
            for (std::uint32_t i = 0; i < count && done; ++i) {
                std::uint8_t elementTag;
                done = Get(elementTag) && Value(elementTag, values.emplace_back(false), depth + 1);
            }
            if (heapTexts != before) arena.DestroyLater(array);
            return done;
        }
    }
    // A tag byte without a case ends here; the length of its value is unknown, so it cannot be
    // skipped.
    return Fail(CodecError::UnknownType);
}

}  // namespace

// Returns string literals, which the caller must not free. The last line serves a number cast to
// CodecError that has no case.
const char* CodecErrorText(CodecError error) {
    switch (error) {
        case CodecError::None:
            return "no error";
        case CodecError::Truncated:
            return "truncated input";
        case CodecError::UnknownType:
            return "unknown value type";
        case CodecError::BadBool:
            return "bad bool value";
        case CodecError::BadText:
            return "text is not valid UTF-8";
        case CodecError::TooDeep:
            return "nested too deeply";
        case CodecError::DuplicateKey:
            return "duplicate key";
        case CodecError::TrailingBytes:
            return "bytes after the object";
        case CodecError::TooLarge:
            return "over the size limit";
        case CodecError::KeyTooLong:
            return "key too long";
    }
    return "unknown error";
}

// Appends to out and leaves what it held before. The encoder may make out larger than needed, so
// it is cut to the written end, or back to its old size on failure.
CodecError ParamCodec::Encode(const ParamObject& object, std::vector<std::uint8_t>& out,
                              const CodecLimits& limits) {
    const std::size_t start = out.size();
    Encoder encoder(out, limits);
    const bool done = encoder.ObjectBody(object, 1);
    out.resize(done ? encoder.End() : start);
    return encoder.error;
}

CodecError ParamCodec::EncodeFrame(const ParamObject& object, std::vector<std::uint8_t>& out,
                                   const CodecLimits& limits) {
    const std::size_t start = out.size();
    // The header's space is taken first and filled once the body's length is known. An empty
    // object gives 00 00 00 04 for the length, then 00 00 00 00 for its count.
    out.resize(start + kFrameHeader);
    Encoder encoder(out, limits);
    if (!encoder.ObjectBody(object, 1)) {
        out.resize(start);
        return encoder.error;
    }
    // Shrinking a vector does not move its buffer, so End() below can still subtract from
    // out.data().
    out.resize(encoder.End());
    Store(out.data() + start, static_cast<std::uint32_t>(encoder.End() - start - kFrameHeader));
    return CodecError::None;
}

CodecError ParamCodec::Decode(std::span<const std::uint8_t> body, ParamObject& out,
                              const CodecLimits& limits) {
    // Cleared first, so that out is empty after the size check fails too.
    out = ParamObject();
    if (body.size() > limits.maxFrameSize) return CodecError::TooLarge;
    // The decoded tree takes up to about four times the bytes of its encoding (an entry
    // of a few bytes on the wire is one of 72 in memory).
    auto arena = std::make_shared<ParamArena>(body.size() * 4);
    // Takes its reference before the next line moves the pointer away.
    Decoder decoder(body, limits, *arena);
    ParamCodecAccess::MakeTop(out, std::move(arena));
    if (!decoder.Top(out)) {
        // Drops the half-built tree. The error is kept in the decoder, not in the arena, so it can
        // still be read after this.
        out = ParamObject();
        return decoder.error;
    }
    return CodecError::None;
}

}  // namespace platform::net
