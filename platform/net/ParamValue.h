#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/net/ParamArena.h"

namespace platform::net {

class ParamObject;
class ParamArray;

// A stored array of numbers or texts: a vector whose memory is a decoded frame's arena
// or the heap. Built from a plain vector where callers make one.
template <typename T>
class ParamList : public std::vector<T, ArenaAllocator<T>> {
    using Base = std::vector<T, ArenaAllocator<T>>;

  public:
    using Base::Base;
    ParamList() = default;
    ParamList(const std::vector<T>& values) : Base(values.begin(), values.end()) {}
};

// The type of a stored value. The numbers are the wire tags of the codec, so they
// never change; the order matches the alternatives of ParamValue (before FrameText).
enum class ParamType : std::uint8_t {
    Bool = 1,
    Byte,
    Short,
    Int,
    Long,
    Float,
    Double,
    Text,
    BoolArray,
    ByteArray,
    ShortArray,
    IntArray,
    LongArray,
    FloatArray,
    DoubleArray,
    TextArray,
    Object,
    Array,
};

// A text of a decoded frame, in the frame's arena. It reads, compares, dumps and
// encodes as any text (ParamType::Text); an object that stores it by PutValue or
// AddValue gets its own std::string.
struct FrameText {
    std::string_view text;
    friend bool operator==(const FrameText&, const FrameText&) = default;
};

// One stored value. Nested objects and arrays are shared and immutable once stored,
// so copying a ParamObject is shallow below its first level and a value handed out by
// a getter can never change under its reader.
//
// Inside a decoded frame a nested object or array is held without a count (it lives
// in the frame's arena, which its container keeps alive). The getters, copies of the
// container and PutValue/AddValue turn such a pointer into one that keeps the arena
// alive; a ParamValue copied by hand out of Find(), Entries() or Values() is a view,
// valid while the object it came from is.
using ParamValue =
    std::variant<bool, std::int8_t, std::int16_t, std::int32_t, std::int64_t, float, double,
                 std::string, ParamList<bool>, ParamList<std::int8_t>, ParamList<std::int16_t>,
                 ParamList<std::int32_t>, ParamList<std::int64_t>, ParamList<float>,
                 ParamList<double>, ParamList<std::string>, std::shared_ptr<const ParamObject>,
                 std::shared_ptr<const ParamArray>, FrameText>;

inline ParamType TypeOf(const ParamValue& value) {
    return std::holds_alternative<FrameText>(value) ? ParamType::Text
                                                    : static_cast<ParamType>(value.index() + 1);
}
// The text of a Text value, whichever form it is stored in; nullopt for other types.
std::optional<std::string_view> TextOf(const ParamValue* value);
const char* TypeName(ParamType type);

// Typed reads shared by ParamObject and ParamArray. A missing value (nullptr) or one
// of another type reads as the default. Integers widen without loss (byte -> short ->
// int -> long, also element-wise for arrays) and float widens to double; nothing
// narrows, so a long never reads as an int even when it would fit.
namespace read {
bool Bool(const ParamValue* value);
std::int8_t Byte(const ParamValue* value);
std::int16_t Short(const ParamValue* value);
std::int32_t Int(const ParamValue* value);
std::int64_t Long(const ParamValue* value);
float Float(const ParamValue* value);
double Double(const ParamValue* value);
std::string Text(const ParamValue* value);
std::vector<bool> BoolArray(const ParamValue* value);
std::vector<std::int8_t> ByteArray(const ParamValue* value);
std::vector<std::int16_t> ShortArray(const ParamValue* value);
std::vector<std::int32_t> IntArray(const ParamValue* value);
std::vector<std::int64_t> LongArray(const ParamValue* value);
std::vector<float> FloatArray(const ParamValue* value);
std::vector<double> DoubleArray(const ParamValue* value);
std::vector<std::string> TextArray(const ParamValue* value);
std::shared_ptr<const ParamObject> Object(const ParamValue* value);
std::shared_ptr<const ParamArray> Array(const ParamValue* value);
}  // namespace read

// The pointer as stored, made to keep its frame's arena alive when it lives in one.
std::shared_ptr<const ParamObject> Owned(const std::shared_ptr<const ParamObject>& object);
std::shared_ptr<const ParamArray> Owned(const std::shared_ptr<const ParamArray>& array);

// Deep comparison (nested values by content, not by pointer).
bool ValuesEqual(const ParamValue& a, const ParamValue& b);
// Appends a one-line readable form, e.g. `int 3` or `text "abc"`.
void DumpValue(const ParamValue& value, std::string& out);

}  // namespace platform::net
