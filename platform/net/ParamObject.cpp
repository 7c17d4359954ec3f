#include "platform/net/ParamObject.h"

#include <utility>

#include "platform/net/ParamCodecAccess.h"

namespace platform::net {

ParamValue StoredValue(ParamValue value) {
    if (auto* object = std::get_if<std::shared_ptr<const ParamObject>>(&value)) {
        *object = *object ? Owned(*object) : std::make_shared<const ParamObject>();
    } else if (auto* array = std::get_if<std::shared_ptr<const ParamArray>>(&value)) {
        *array = *array ? Owned(*array) : std::make_shared<const ParamArray>();
    }
    return value;
}

// A copy points into the same arena as its original where the original holds nested
// nodes without a count, so it holds that arena too.
ParamObject::ParamObject(const ParamObject& other)
    : keep(other.Arena() ? other.Arena()->weak_from_this().lock() : nullptr),
      entries(other.entries) {}

ParamObject::ParamObject(ParamObject&& other) noexcept
    : keep(std::move(other.keep)), entries(std::move(other.entries)) {
    // The moved-from object must not point at an arena it no longer holds.
    other.entries = EntryList();
}

ParamObject& ParamObject::operator=(const ParamObject& other) {
    if (this != &other) *this = ParamObject(other);
    return *this;
}

ParamObject& ParamObject::operator=(ParamObject&& other) noexcept {
    if (this == &other) return *this;
    // The old entries go first: they may live in the arena the old keep holds.
    entries = std::move(other.entries);
    keep = std::move(other.keep);
    other.entries = EntryList();
    return *this;
}

void ParamObject::OwnEntries() {
    if (!entries.get_allocator().Arena()) return;
    ParamObject copy(*this);
    *this = std::move(copy);
}

std::vector<std::string> ParamObject::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(entries.size());
    for (const auto& entry : entries) keys.push_back(entry.key);
    return keys;
}

std::optional<ParamType> ParamObject::GetType(std::string_view key) const {
    const ParamValue* value = Find(key);
    if (!value) return std::nullopt;
    return TypeOf(*value);
}

const ParamValue* ParamObject::Find(std::string_view key) const {
    for (const auto& entry : entries) {
        if (entry.key == key) return &entry.value;
    }
    return nullptr;
}

ParamObject& ParamObject::PutValue(std::string_view key, ParamValue value) {
    value = StoredValue(std::move(value));
    OwnEntries();
    for (auto& entry : entries) {
        if (entry.key == key) {
            entry.value = std::move(value);
            return *this;
        }
    }
    entries.push_back(Entry{std::string(key), std::move(value)});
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
    for (const auto& entry : entries) {
        if (!first) out += ", ";
        first = false;
        out += entry.key;
        out += ": ";
        DumpValue(entry.value, out);
    }
    out += '}';
}

bool operator==(const ParamObject& a, const ParamObject& b) {
    if (a.entries.size() != b.entries.size()) return false;
    for (std::size_t i = 0; i < a.entries.size(); ++i) {
        if (a.entries[i].key != b.entries[i].key) return false;
        if (!ValuesEqual(a.entries[i].value, b.entries[i].value)) return false;
    }
    return true;
}

}  // namespace platform::net
