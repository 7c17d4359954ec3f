/*
 * Reads, compares and prints the alternatives of ParamValue. Each typed read names a result type
 * and the stored types it accepts; Widen and WidenArray test those in turn and leave the default
 * when none matches. Object and array reads go through Owned, which gives an uncounted node of a
 * decoded frame a pointer that shares its arena. Equality and dumping visit the stored
 * alternative, recurse into nested containers and treat both forms of text alike.
 */
#include "platform/net/ParamValue.h"

#include <cstdio>
#include <type_traits>

#include "platform/net/ParamCodecAccess.h"
#include "platform/net/ParamObject.h"

namespace platform::net {
namespace {

// A missing value and one of another type both come out as nullptr, so callers need a single test.
template <typename T>
const T* As(const ParamValue* value) {
    return value ? std::get_if<T>(value) : nullptr;
}

// The first stored alternative among Ts, converted to R; the default otherwise.
template <typename R, typename... Ts>
R Widen(const ParamValue* value) {
    // Stays false or zero if nothing matches. The fold stops at the first hit, and the trailing
    // true makes a stored 0 count as one. Int on a stored byte 5 misses int32 and int16, hits int8
    // and gives 5; a stored long 5 misses all three and gives 0.
    R result{};
    (void)((As<Ts>(value) ? (result = static_cast<R>(*As<Ts>(value)), true) : false) || ...);
    return result;
}

// Same fold as Widen, with each element converted by the range assign. The result is a plain
// vector with its own memory, so it can outlive the frame; a missing value and a stored empty
// array both read as empty.
template <typename R, typename... Ts>
std::vector<R> WidenArray(const ParamValue* value) {
    std::vector<R> result;
    (void)((As<ParamList<Ts>>(value) ? (result.assign(As<ParamList<Ts>>(value)->begin(),
                                                      As<ParamList<Ts>>(value)->end()),
                                        true)
                                     : false) ||
           ...);
    return result;
}

// Nine significant digits tell any two floats apart, so float 0.1 prints as 0.100000001, while a
// double may lose digits. The longest result fits the buffer, and a negative n appends nothing.
void AppendNumber(std::string& out, double value) {
    char buffer[32];
    const int n = std::snprintf(buffer, sizeof buffer, "%.9g", value);
    if (n > 0) out.append(buffer, static_cast<std::size_t>(n));
}

void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        // The cast keeps UTF-8 bytes from 0x80 up from looking negative where char is signed; they
        // are written as they are. Control bytes are escaped, so a newline becomes \x0a and the
        // dump stays on one line.
        if (static_cast<unsigned char>(c) < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02x", static_cast<unsigned>(c));
            out += buffer;
        } else {
            out += c;
        }
    }
    out += '"';
}

template <typename T>
void AppendScalar(std::string& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_same_v<T, std::string>) {
        AppendQuoted(out, value);
    } else if constexpr (std::is_floating_point_v<T>) {
        AppendNumber(out, static_cast<double>(value));
    } else {
        out += std::to_string(static_cast<long long>(value));
    }
}

template <typename T>
void AppendArray(std::string& out, const char* name, const ParamList<T>& values) {
    out += name;
    out += '[';
    out += std::to_string(values.size());
    out += "] [";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) out += ", ";
        // The cast yields a real bool even where the library's vector<bool> hands out a proxy, so
        // AppendScalar picks its branch by T.
        AppendScalar(out, static_cast<T>(values[i]));
    }
    out += ']';
}

}  // namespace

// The result borrows its characters, so it must not outlive the value or, for a FrameText, the
// arena. An empty text still differs from nullopt.
std::optional<std::string_view> TextOf(const ParamValue* value) {
    if (const auto* text = As<std::string>(value)) return *text;
    if (const auto* text = As<FrameText>(value)) return text->text;
    return std::nullopt;
}

// Array names must end in "[]", because DumpValue cuts off the last two characters.
const char* TypeName(ParamType type) {
    switch (type) {
        case ParamType::Bool:
            return "bool";
        case ParamType::Byte:
            return "byte";
        case ParamType::Short:
            return "short";
        case ParamType::Int:
            return "int";
        case ParamType::Long:
            return "long";
        case ParamType::Float:
            return "float";
        case ParamType::Double:
            return "double";
        case ParamType::Text:
            return "text";
        case ParamType::BoolArray:
            return "bool[]";
        case ParamType::ByteArray:
            return "byte[]";
        case ParamType::ShortArray:
            return "short[]";
        case ParamType::IntArray:
            return "int[]";
        case ParamType::LongArray:
            return "long[]";
        case ParamType::FloatArray:
            return "float[]";
        case ParamType::DoubleArray:
            return "double[]";
        case ParamType::TextArray:
            return "text[]";
        case ParamType::Object:
            return "object";
        case ParamType::Array:
            return "array";
    }
    return "?";
}

namespace read {

// In these reads the first template argument is the result and the rest are the accepted stored
// types. A value holds just one alternative, so their order does not affect the result.
bool Bool(const ParamValue* value) {
    return Widen<bool, bool>(value);
}
std::int8_t Byte(const ParamValue* value) {
    return Widen<std::int8_t, std::int8_t>(value);
}
std::int16_t Short(const ParamValue* value) {
    return Widen<std::int16_t, std::int16_t, std::int8_t>(value);
}
std::int32_t Int(const ParamValue* value) {
    return Widen<std::int32_t, std::int32_t, std::int16_t, std::int8_t>(value);
}
std::int64_t Long(const ParamValue* value) {
    return Widen<std::int64_t, std::int64_t, std::int32_t, std::int16_t, std::int8_t>(value);
}
float Float(const ParamValue* value) {
    return Widen<float, float>(value);
}
// Only floating types are accepted: a stored int 3 reads as 0.0.
double Double(const ParamValue* value) {
    return Widen<double, double, float>(value);
}
std::string Text(const ParamValue* value) {
    const auto text = TextOf(value);
    return text ? std::string(*text) : std::string();
}
std::vector<bool> BoolArray(const ParamValue* value) {
    return WidenArray<bool, bool>(value);
}
std::vector<std::int8_t> ByteArray(const ParamValue* value) {
    return WidenArray<std::int8_t, std::int8_t>(value);
}
std::vector<std::int16_t> ShortArray(const ParamValue* value) {
    return WidenArray<std::int16_t, std::int16_t, std::int8_t>(value);
}
std::vector<std::int32_t> IntArray(const ParamValue* value) {
    return WidenArray<std::int32_t, std::int32_t, std::int16_t, std::int8_t>(value);
}
std::vector<std::int64_t> LongArray(const ParamValue* value) {
    return WidenArray<std::int64_t, std::int64_t, std::int32_t, std::int16_t, std::int8_t>(value);
}
std::vector<float> FloatArray(const ParamValue* value) {
    return WidenArray<float, float>(value);
}
std::vector<double> DoubleArray(const ParamValue* value) {
    return WidenArray<double, double, float>(value);
}
std::vector<std::string> TextArray(const ParamValue* value) {
    return WidenArray<std::string, std::string>(value);
}
std::shared_ptr<const ParamObject> Object(const ParamValue* value) {
    const auto* object = As<std::shared_ptr<const ParamObject>>(value);
    return object ? Owned(*object) : nullptr;
}
std::shared_ptr<const ParamArray> Array(const ParamValue* value) {
    const auto* array = As<std::shared_ptr<const ParamArray>>(value);
    return array ? Owned(*array) : nullptr;
}

}  // namespace read

namespace {

// A pointer without a count is a node of a decoded frame; the result shares the
// ownership of the node's arena instead.
template <typename T>
std::shared_ptr<const T> KeepArena(const std::shared_ptr<const T>& node) {
    // A non-null pointer with a use count of 0 marks a node held only by its arena. Counted
    // pointers and null go back unchanged.
    if (!node || node.use_count() != 0) return node;
    ParamArena* arena = ParamCodecAccess::ArenaOf(*node);
    std::shared_ptr<ParamArena> owner = arena ? arena->weak_from_this().lock() : nullptr;
    // A node is only reachable while its arena is held, so this never comes out empty.
    if (!owner) return nullptr;
    // The aliasing constructor points at the node but counts the arena, so releasing the last copy
    // never deletes the node by itself.
    return std::shared_ptr<const T>(std::move(owner), node.get());
}

}  // namespace

std::shared_ptr<const ParamObject> Owned(const std::shared_ptr<const ParamObject>& object) {
    return KeepArena(object);
}
std::shared_ptr<const ParamArray> Owned(const std::shared_ptr<const ParamArray>& array) {
    return KeepArena(array);
}

bool ValuesEqual(const ParamValue& a, const ParamValue& b) {
    // Handled before the index check because std::string and FrameText are different alternatives.
    // If b is no text, TextOf gives nullopt, which never equals a's text.
    if (TypeOf(a) == ParamType::Text) return TextOf(&a) == TextOf(&b);
    // No widening here: int 3 and long 3 differ. Past this line std::get on b cannot throw.
    if (a.index() != b.index()) return false;
    return std::visit(
        [&b](const auto& left) {
            using T = std::decay_t<decltype(left)>;
            const T& right = std::get<T>(b);
            if constexpr (std::is_same_v<T, std::shared_ptr<const ParamObject>> ||
                          std::is_same_v<T, std::shared_ptr<const ParamArray>>) {
                // Covers a shared node and two nulls without a deep walk. A null and an empty
                // container are unequal, though they dump alike.
                if (left == right) return true;
                if (!left || !right) return false;
                return *left == *right;
            } else {
                // Floats use plain ==, so NaN differs from itself and 0.0 equals -0.0.
                return left == right;
            }
        },
        a);
}

void DumpValue(const ParamValue& value, std::string& out) {
    std::visit(
        [&out, &value](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, FrameText>) {
                out += "text ";
                AppendQuoted(out, v.text);
            } else if constexpr (std::is_same_v<T, std::shared_ptr<const ParamObject>>) {
                if (v) {
                    v->DumpTo(out);
                } else {
                    out += "{}";
                }
            } else if constexpr (std::is_same_v<T, std::shared_ptr<const ParamArray>>) {
                if (v) {
                    v->DumpTo(out);
                } else {
                    out += "[]";
                }
            } else if constexpr (std::is_same_v<T, ParamList<bool>>) {
                AppendArray(out, "bool", v);
            } else if constexpr (requires {
                                     v.size();
                                     typename T::value_type;
                                 } &&
                                 !std::is_same_v<T, std::string>) {
                // std::string also has size() and value_type, hence its exclusion above; it is
                // printed by the scalar branch below.
                const char* name = TypeName(TypeOf(value));
                // TypeName gives e.g. "int[]"; the dump writes "int[3] [...]".
                const std::string base(name, std::char_traits<char>::length(name) - 2);
                AppendArray(out, base.c_str(), v);
            } else {
                out += TypeName(TypeOf(value));
                out += ' ';
                AppendScalar(out, v);
            }
        },
        value);
}

}  // namespace platform::net
