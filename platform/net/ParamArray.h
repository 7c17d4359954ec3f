/*
 * Holds a growable list of typed values, read by index and filled by appending. Each typed getter
 * takes its element from Find and passes the pointer, null when the index is out of range, to the
 * matching reader in read, so the bounds check sits in one place. The adders return the array
 * itself, so calls can be chained. ParamObject.h is included after the class because the class
 * needs ParamObject only as a declared type, in pointers and in declarations of methods.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/ParamValue.h"

namespace platform::net {

// An ordered list of values of any type, mixed or not (most often objects).
// Reading follows ParamObject's rules; an index past the end reads as the default.
// A decoded array keeps its frame's arena alive as ParamObject does.
class ParamArray {
  public:
    using ValueList = ArenaList<ParamValue>::List;

    std::size_t Size() const { return values.Items().size(); }
    bool IsEmpty() const { return values.Items().empty(); }
    // Gives nullopt past the end, so it can tell a missing element from one that equals the
    // default.
    std::optional<ParamType> GetType(std::size_t index) const;
    // With three elements, index 3 gives nullptr; so does -1, which turns into the largest size_t.
    // The pointer is into the list and lasts only until the list changes.
    const ParamValue* Find(std::size_t index) const {
        return index < Size() ? &values.Items()[index] : nullptr;
    }
    const ValueList& Values() const { return values.Items(); }

    bool GetBool(std::size_t index) const { return read::Bool(Find(index)); }
    std::int8_t GetByte(std::size_t index) const { return read::Byte(Find(index)); }
    std::int16_t GetShort(std::size_t index) const { return read::Short(Find(index)); }
    std::int32_t GetInt(std::size_t index) const { return read::Int(Find(index)); }
    std::int64_t GetLong(std::size_t index) const { return read::Long(Find(index)); }
    float GetFloat(std::size_t index) const { return read::Float(Find(index)); }
    double GetDouble(std::size_t index) const { return read::Double(Find(index)); }
    std::string GetUtfString(std::size_t index) const { return read::Text(Find(index)); }
    // The array getters return a vector by value: in a loop over its elements, take it once
    // outside.
    std::vector<bool> GetBoolArray(std::size_t index) const { return read::BoolArray(Find(index)); }
    std::vector<std::int8_t> GetByteArray(std::size_t index) const {
        return read::ByteArray(Find(index));
    }
    std::vector<std::int16_t> GetShortArray(std::size_t index) const {
        return read::ShortArray(Find(index));
    }
    std::vector<std::int32_t> GetIntArray(std::size_t index) const {
        return read::IntArray(Find(index));
    }
    std::vector<std::int64_t> GetLongArray(std::size_t index) const {
        return read::LongArray(Find(index));
    }
    std::vector<float> GetFloatArray(std::size_t index) const {
        return read::FloatArray(Find(index));
    }
    std::vector<double> GetDoubleArray(std::size_t index) const {
        return read::DoubleArray(Find(index));
    }
    std::vector<std::string> GetUtfStringArray(std::size_t index) const {
        return read::TextArray(Find(index));
    }
    std::shared_ptr<const ParamObject> GetParamObject(std::size_t index) const {
        return read::Object(Find(index));
    }
    std::shared_ptr<const ParamArray> GetParamArray(std::size_t index) const {
        return read::Array(Find(index));
    }

    // Each call appends one element: AddInt(1).AddBool(true) on an empty array leaves the int at
    // index 0 and the bool at index 1.
    ParamArray& AddBool(bool value);
    ParamArray& AddByte(std::int8_t value);
    ParamArray& AddShort(std::int16_t value);
    ParamArray& AddInt(std::int32_t value);
    ParamArray& AddLong(std::int64_t value);
    ParamArray& AddFloat(float value);
    ParamArray& AddDouble(double value);
    ParamArray& AddUtfString(std::string value);
    ParamArray& AddBoolArray(std::vector<bool> value);
    ParamArray& AddByteArray(std::vector<std::int8_t> value);
    ParamArray& AddShortArray(std::vector<std::int16_t> value);
    ParamArray& AddIntArray(std::vector<std::int32_t> value);
    ParamArray& AddLongArray(std::vector<std::int64_t> value);
    ParamArray& AddFloatArray(std::vector<float> value);
    ParamArray& AddDoubleArray(std::vector<double> value);
    ParamArray& AddUtfStringArray(std::vector<std::string> value);
    ParamArray& AddParamObject(ParamObject value);
    ParamArray& AddParamArray(ParamArray value);
    // Any value; a nested object or array given as nullptr is stored empty.
    ParamArray& AddValue(ParamValue value);

    // One line for the log, e.g. [int 1, {a: bool true}].
    std::string Dump() const;
    // Appends to out and keeps what it holds, so nested values can be written into one string.
    void DumpTo(std::string& out) const;

    friend bool operator==(const ParamArray& a, const ParamArray& b);

  private:
    friend struct ParamCodecAccess;

    // Read through Items() and changed through Change(); the codec reaches it through
    // ParamCodecAccess to fill a decoded array in place.
    ArenaList<ParamValue> values;
};

}  // namespace platform::net

#include "platform/net/ParamObject.h"
