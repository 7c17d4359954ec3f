/*
 * Stores, finds, prints and compares values kept under text keys in insertion order. Each typed
 * Put wraps its argument in a ParamValue and goes through PutValue, which has StoredValue secure
 * whatever the value points to and then replaces or appends the entry. Lookups scan from the front
 * through Find, whose null means a missing key. Dump and equality walk the entries in stored order
 * and leave the values to DumpValue and ValuesEqual.
 */
#include "platform/net/ParamObject.h"

#include <utility>

#include "platform/net/ParamCodecAccess.h"

namespace platform::net {

// Works on its own copy of value: null containers become new empty ones, present containers go
// through Owned, and frame texts are copied. Other values pass through unchanged.
ParamValue StoredValue(ParamValue value) {
    if (auto* object = std::get_if<std::shared_ptr<const ParamObject>>(&value)) {
        *object = *object ? Owned(*object) : std::make_shared<const ParamObject>();
    } else if (auto* array = std::get_if<std::shared_ptr<const ParamArray>>(&value)) {
        *array = *array ? Owned(*array) : std::make_shared<const ParamArray>();
    } else if (auto* text = std::get_if<FrameText>(&value)) {
        // A FrameText is only a view into the arena and holds no share of it, so its characters
        // are copied.
        return ParamValue(std::in_place_type<std::string>, text->text);
    }
    return value;
}

std::vector<std::string> ParamObject::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(Size());
    for (const auto& entry : Entries()) keys.push_back(entry.key);
    return keys;
}

std::optional<ParamType> ParamObject::GetType(std::string_view key) const {
    const ParamValue* value = Find(key);
    if (!value) return std::nullopt;
    return TypeOf(*value);
}

// The pointer leads into the entry list, so a later Put can overwrite the value or move it as the
// list grows.
const ParamValue* ParamObject::Find(std::string_view key) const {
    for (const auto& entry : Entries()) {
        if (entry.key == key) return &entry.value;
    }
    return nullptr;
}

ParamObject& ParamObject::PutValue(std::string_view key, ParamValue value) {
    // Done before Change: a changed object keeps its entries on the heap and could drop the arena
    // that a view in value still needs for Owned to take a share.
    value = StoredValue(std::move(value));
    auto& list = entries.Change();
    // This scan keeps keys unique: putting b into {a, b, c} overwrites the second entry and
    // appends nothing.
    for (auto& entry : list) {
        if (entry.key == key) {
            entry.value = std::move(value);
            return *this;
        }
    }
    list.push_back(Entry{std::string(key), std::move(value)});
    return *this;
}

ParamObject& ParamObject::PutBool(std::string_view key, bool value) {
    return PutValue(key, ParamValue(std::in_place_type<bool>, value));
}
ParamObject& ParamObject::PutByte(std::string_view key, std::int8_t value) {
    return PutValue(key, ParamValue(std::in_place_type<std::int8_t>, value));
}
ParamObject& ParamObject::PutShort(std::string_view key, std::int16_t value) {
    return PutValue(key, ParamValue(std::in_place_type<std::int16_t>, value));
}
ParamObject& ParamObject::PutInt(std::string_view key, std::int32_t value) {
    return PutValue(key, ParamValue(std::in_place_type<std::int32_t>, value));
}
ParamObject& ParamObject::PutLong(std::string_view key, std::int64_t value) {
    return PutValue(key, ParamValue(std::in_place_type<std::int64_t>, value));
}
ParamObject& ParamObject::PutFloat(std::string_view key, float value) {
    return PutValue(key, ParamValue(std::in_place_type<float>, value));
}
ParamObject& ParamObject::PutDouble(std::string_view key, double value) {
    return PutValue(key, ParamValue(std::in_place_type<double>, value));
}
ParamObject& ParamObject::PutUtfString(std::string_view key, std::string value) {
    return PutValue(key, ParamValue(std::in_place_type<std::string>, std::move(value)));
}
// The conversion to ParamList copies the elements, since ParamList takes a plain vector by const
// reference. The other array Puts work the same way.
ParamObject& ParamObject::PutBoolArray(std::string_view key, std::vector<bool> value) {
    return PutValue(key, ParamValue(std::move(value)));
}
ParamObject& ParamObject::PutByteArray(std::string_view key, std::vector<std::int8_t> value) {
    return PutValue(key, ParamValue(std::move(value)));
}
ParamObject& ParamObject::PutShortArray(std::string_view key, std::vector<std::int16_t> value) {
    return PutValue(key, ParamValue(std::move(value)));
}
ParamObject& ParamObject::PutIntArray(std::string_view key, std::vector<std::int32_t> value) {
    return PutValue(key, ParamValue(std::move(value)));
}
ParamObject& ParamObject::PutLongArray(std::string_view key, std::vector<std::int64_t> value) {
    return PutValue(key, ParamValue(std::move(value)));
}
ParamObject& ParamObject::PutFloatArray(std::string_view key, std::vector<float> value) {
    return PutValue(key, ParamValue(std::move(value)));
}
ParamObject& ParamObject::PutDoubleArray(std::string_view key, std::vector<double> value) {
    return PutValue(key, ParamValue(std::move(value)));
}
ParamObject& ParamObject::PutUtfStringArray(std::string_view key, std::vector<std::string> value) {
    return PutValue(key, ParamValue(std::move(value)));
}
// The new shared pointer already has a count, so StoredValue keeps it as it is. Its const element
// type stops readers from changing the stored object.
ParamObject& ParamObject::PutParamObject(std::string_view key, ParamObject value) {
    return PutValue(key, ParamValue(std::make_shared<const ParamObject>(std::move(value))));
}
ParamObject& ParamObject::PutParamArray(std::string_view key, ParamArray value) {
    return PutValue(key, ParamValue(std::make_shared<const ParamArray>(std::move(value))));
}

std::string ParamObject::Dump() const {
    std::string out;
    DumpTo(out);
    return out;
}

void ParamObject::DumpTo(std::string& out) const {
    out += '{';
    bool first = true;
    for (const auto& entry : Entries()) {
        if (!first) out += ", ";
        first = false;
        out += entry.key;
        out += ": ";
        DumpValue(entry.value, out);
    }
    out += '}';
}

// Order counts: {a, b} and {b, a} differ even with the same values. The size check also keeps
// right[i] in range.
bool operator==(const ParamObject& a, const ParamObject& b) {
    const auto& left = a.Entries();
    const auto& right = b.Entries();
    if (left.size() != right.size()) return false;
    for (std::size_t i = 0; i < left.size(); ++i) {
        if (left[i].key != right[i].key) return false;
        if (!ValuesEqual(left[i].value, right[i].value)) return false;
    }
    return true;
}

}  // namespace platform::net
