/*
 * Builds, prints and compares a list of tagged values. The typed adders wrap their argument as one
 * alternative of ParamValue and hand it to AddValue, the single place here that appends, so a
 * change to how values are stored belongs there. Printing and comparing walk the list in order and
 * leave each element to DumpValue or ValuesEqual.
 */
#include "platform/net/ParamArray.h"

#include <utility>

#include "platform/net/ParamCodecAccess.h"

namespace platform::net {

std::optional<ParamType> ParamArray::GetType(std::size_t index) const {
    const ParamValue* value = Find(index);
    if (!value) return std::nullopt;
    return TypeOf(*value);
}

ParamArray& ParamArray::AddValue(ParamValue value) {
    // The list may move its elements when it grows, so a pointer from Find or a reference to an
    // element of Values() must not be used after an add.
    values.Change().push_back(StoredValue(std::move(value)));
    return *this;
}

ParamArray& ParamArray::AddBool(bool value) {
    return AddValue(ParamValue(std::in_place_type<bool>, value));
}
ParamArray& ParamArray::AddByte(std::int8_t value) {
    return AddValue(ParamValue(std::in_place_type<std::int8_t>, value));
}
ParamArray& ParamArray::AddShort(std::int16_t value) {
    // in_place_type names the alternative outright, so AddShort(1) is kept as a short and goes out
    // with the short tag, not as an int.
    return AddValue(ParamValue(std::in_place_type<std::int16_t>, value));
}
ParamArray& ParamArray::AddInt(std::int32_t value) {
    return AddValue(ParamValue(std::in_place_type<std::int32_t>, value));
}
ParamArray& ParamArray::AddLong(std::int64_t value) {
    return AddValue(ParamValue(std::in_place_type<std::int64_t>, value));
}
ParamArray& ParamArray::AddFloat(float value) {
    return AddValue(ParamValue(std::in_place_type<float>, value));
}
ParamArray& ParamArray::AddDouble(double value) {
    return AddValue(ParamValue(std::in_place_type<double>, value));
}
ParamArray& ParamArray::AddUtfString(std::string value) {
    return AddValue(ParamValue(std::in_place_type<std::string>, std::move(value)));
}
ParamArray& ParamArray::AddBoolArray(std::vector<bool> value) {
    return AddValue(ParamValue(std::move(value)));
}
ParamArray& ParamArray::AddByteArray(std::vector<std::int8_t> value) {
    return AddValue(ParamValue(std::move(value)));
}
ParamArray& ParamArray::AddShortArray(std::vector<std::int16_t> value) {
    return AddValue(ParamValue(std::move(value)));
}
ParamArray& ParamArray::AddIntArray(std::vector<std::int32_t> value) {
    return AddValue(ParamValue(std::move(value)));
}
ParamArray& ParamArray::AddLongArray(std::vector<std::int64_t> value) {
    return AddValue(ParamValue(std::move(value)));
}
ParamArray& ParamArray::AddFloatArray(std::vector<float> value) {
    return AddValue(ParamValue(std::move(value)));
}
ParamArray& ParamArray::AddDoubleArray(std::vector<double> value) {
    return AddValue(ParamValue(std::move(value)));
}
ParamArray& ParamArray::AddUtfStringArray(std::vector<std::string> value) {
    return AddValue(ParamValue(std::move(value)));
}
ParamArray& ParamArray::AddParamObject(ParamObject value) {
    // The object is moved into a node of its own that is const from then on; the value holds just
    // a shared pointer to it.
    return AddValue(ParamValue(std::make_shared<const ParamObject>(std::move(value))));
}
ParamArray& ParamArray::AddParamArray(ParamArray value) {
    return AddValue(ParamValue(std::make_shared<const ParamArray>(std::move(value))));
}

std::string ParamArray::Dump() const {
    std::string out;
    DumpTo(out);
    return out;
}

void ParamArray::DumpTo(std::string& out) const {
    out += '[';
    const auto& list = Values();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i) out += ", ";
        DumpValue(list[i], out);
    }
    out += ']';
}

bool operator==(const ParamArray& a, const ParamArray& b) {
    const auto& left = a.Values();
    const auto& right = b.Values();
    // Comparing sizes first keeps right[i] in range below. Order counts: [int 1, int 2] and [int
    // 2, int 1] differ.
    if (left.size() != right.size()) return false;
    for (std::size_t i = 0; i < left.size(); ++i) {
        if (!ValuesEqual(left[i], right[i])) return false;
    }
    return true;
}

}  // namespace platform::net
