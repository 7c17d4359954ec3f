#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/ParamValue.h"

namespace platform::net {

// Typed values by text key, the body of every request and answer.
//
// Keys keep the order in which they were first put (the wire carries them in that
// order); putting an existing key replaces its value in place.
//
// Reading never fails: a missing key, or a value of another type, gives the type's
// default: false, 0, empty text, empty array, and nullptr for a nested object or
// ParamArray. Integers widen without loss (a stored byte or short reads through
// GetInt, an int through GetLong; arrays likewise element-wise) and a float reads
// through GetDouble; nothing narrows: a stored long reads as 0 through GetInt.
//
// A decoded object keeps its frame's arena alive (see ParamArena); so does a copy of
// it and every nested object or array handed out by a getter. Copies and changed
// objects keep their own entries on the heap.
class ParamObject {
  public:
    struct Entry {
        std::string key;
        ParamValue value;
    };
    using EntryList = ArenaList<Entry>::List;

    bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }
    std::size_t Size() const { return entries.Items().size(); }
    bool IsEmpty() const { return entries.Items().empty(); }
    std::vector<std::string> Keys() const;
    // The stored type, or none for a missing key.
    std::optional<ParamType> GetType(std::string_view key) const;
    // The stored value itself, or nullptr.
    const ParamValue* Find(std::string_view key) const;
    const EntryList& Entries() const { return entries.Items(); }

    bool GetBool(std::string_view key) const { return read::Bool(Find(key)); }
    std::int8_t GetByte(std::string_view key) const { return read::Byte(Find(key)); }
    std::int16_t GetShort(std::string_view key) const { return read::Short(Find(key)); }
    std::int32_t GetInt(std::string_view key) const { return read::Int(Find(key)); }
    std::int64_t GetLong(std::string_view key) const { return read::Long(Find(key)); }
    float GetFloat(std::string_view key) const { return read::Float(Find(key)); }
    double GetDouble(std::string_view key) const { return read::Double(Find(key)); }
    std::string GetUtfString(std::string_view key) const { return read::Text(Find(key)); }
    std::vector<bool> GetBoolArray(std::string_view key) const {
        return read::BoolArray(Find(key));
    }
    std::vector<std::int8_t> GetByteArray(std::string_view key) const {
        return read::ByteArray(Find(key));
    }
    std::vector<std::int16_t> GetShortArray(std::string_view key) const {
        return read::ShortArray(Find(key));
    }
    std::vector<std::int32_t> GetIntArray(std::string_view key) const {
        return read::IntArray(Find(key));
    }
    std::vector<std::int64_t> GetLongArray(std::string_view key) const {
        return read::LongArray(Find(key));
    }
    std::vector<float> GetFloatArray(std::string_view key) const {
        return read::FloatArray(Find(key));
    }
    std::vector<double> GetDoubleArray(std::string_view key) const {
        return read::DoubleArray(Find(key));
    }
    std::vector<std::string> GetUtfStringArray(std::string_view key) const {
        return read::TextArray(Find(key));
    }
    std::shared_ptr<const ParamObject> GetParamObject(std::string_view key) const {
        return read::Object(Find(key));
    }
    std::shared_ptr<const ParamArray> GetParamArray(std::string_view key) const {
        return read::Array(Find(key));
    }

    ParamObject& PutBool(std::string_view key, bool value);
    ParamObject& PutByte(std::string_view key, std::int8_t value);
    ParamObject& PutShort(std::string_view key, std::int16_t value);
    ParamObject& PutInt(std::string_view key, std::int32_t value);
    ParamObject& PutLong(std::string_view key, std::int64_t value);
    ParamObject& PutFloat(std::string_view key, float value);
    ParamObject& PutDouble(std::string_view key, double value);
    ParamObject& PutUtfString(std::string_view key, std::string value);
    ParamObject& PutBoolArray(std::string_view key, std::vector<bool> value);
    ParamObject& PutByteArray(std::string_view key, std::vector<std::int8_t> value);
    ParamObject& PutShortArray(std::string_view key, std::vector<std::int16_t> value);
    ParamObject& PutIntArray(std::string_view key, std::vector<std::int32_t> value);
    ParamObject& PutLongArray(std::string_view key, std::vector<std::int64_t> value);
    ParamObject& PutFloatArray(std::string_view key, std::vector<float> value);
    ParamObject& PutDoubleArray(std::string_view key, std::vector<double> value);
    ParamObject& PutUtfStringArray(std::string_view key, std::vector<std::string> value);
    ParamObject& PutParamObject(std::string_view key, ParamObject value);
    ParamObject& PutParamArray(std::string_view key, ParamArray value);
    // Any value; a nested object or array given as nullptr is stored empty.
    ParamObject& PutValue(std::string_view key, ParamValue value);

    // One line for the log, e.g. {seat: int 3, cards: int[2] [1, 2]}.
    std::string Dump() const;
    void DumpTo(std::string& out) const;

    friend bool operator==(const ParamObject& a, const ParamObject& b);

  private:
    friend struct ParamCodecAccess;

    ArenaList<Entry> entries;
};

}  // namespace platform::net

#include "platform/net/ParamArray.h"
