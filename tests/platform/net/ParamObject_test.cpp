/*
 * Pins how ParamObject and ParamArray store typed values and what their getters return when the
 * stored type differs, the key is missing or the index is out of range. EveryType supplies one
 * object with a value of each type, which two tests read: once with the matching getters, and once
 * with each getter against each key. The remaining tests cover widening, key order, copying, null
 * nested values and the Dump text. Getters report a mismatch through a default value or a null
 * pointer, so the sample values are chosen to differ from those defaults.
 */
#include "platform/net/ParamObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using platform::net::ParamArray;
using platform::net::ParamObject;
using platform::net::ParamType;

// One value of every type, the table the reading rules are pinned against.
ParamObject EveryType() {
    // No value here is zero, false or empty, because the mismatch test tells a successful read
    // from a default by that alone. A field added here also needs the size check and the lists of
    // readable keys brought up to date. The int does not fit in 16 bits and the long does not fit
    // in 32, so a value cut on the way in would show up.
    ParamObject o;
    o.PutBool("bool", true)
        .PutByte("byte", -7)
        .PutShort("short", -300)
        .PutInt("int", 70000)
        .PutLong("long", std::int64_t{1} << 40)
        .PutFloat("float", 1.5f)
        .PutDouble("double", 2.25)
        .PutUtfString("text", "Tiến lên")
        .PutBoolArray("bools", {true, false})
        .PutByteArray("bytes", {1, -2})
        .PutShortArray("shorts", {300, -300})
        .PutIntArray("ints", {1, 2, 3})
        .PutLongArray("longs", {std::int64_t{1} << 40})
        .PutFloatArray("floats", {0.5f})
        .PutDoubleArray("doubles", {0.25})
        .PutUtfStringArray("texts", {"a", "b"})
        .PutParamObject("object", ParamObject().PutInt("seat", 2))
        .PutParamArray("array", ParamArray().AddInt(1).AddParamObject(ParamObject()));
    return o;
}

TEST(ParamObject, EveryTypeReadsBackAsStored) {
    const ParamObject o = EveryType();
    EXPECT_TRUE(o.GetBool("bool"));
    EXPECT_EQ(o.GetByte("byte"), -7);
    EXPECT_EQ(o.GetShort("short"), -300);
    EXPECT_EQ(o.GetInt("int"), 70000);
    EXPECT_EQ(o.GetLong("long"), std::int64_t{1} << 40);
    EXPECT_EQ(o.GetFloat("float"), 1.5f);
    EXPECT_EQ(o.GetDouble("double"), 2.25);
    EXPECT_EQ(o.GetUtfString("text"), "Tiến lên");
    EXPECT_EQ(o.GetBoolArray("bools"), (std::vector<bool>{true, false}));
    EXPECT_EQ(o.GetByteArray("bytes"), (std::vector<std::int8_t>{1, -2}));
    EXPECT_EQ(o.GetShortArray("shorts"), (std::vector<std::int16_t>{300, -300}));
    EXPECT_EQ(o.GetIntArray("ints"), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(o.GetLongArray("longs"), (std::vector<std::int64_t>{std::int64_t{1} << 40}));
    EXPECT_EQ(o.GetFloatArray("floats"), (std::vector<float>{0.5f}));
    EXPECT_EQ(o.GetDoubleArray("doubles"), (std::vector<double>{0.25}));
    EXPECT_EQ(o.GetUtfStringArray("texts"), (std::vector<std::string>{"a", "b"}));
    // Fatal on purpose: the next line dereferences the pointer, and a null there would crash the
    // test program instead of failing one test.
    ASSERT_NE(o.GetParamObject("object"), nullptr);
    EXPECT_EQ(o.GetParamObject("object")->GetInt("seat"), 2);
    ASSERT_NE(o.GetParamArray("array"), nullptr);
    EXPECT_EQ(o.GetParamArray("array")->GetInt(0), 1);
    EXPECT_NE(o.GetParamArray("array")->GetParamObject(1), nullptr);
    EXPECT_EQ(o.Size(), 18u);
    EXPECT_EQ(o.GetType("shorts"), ParamType::ShortArray);
    // A missing key has no type at all, so GetType gives an empty optional rather than some
    // ParamType value.
    EXPECT_EQ(o.GetType("missing"), std::nullopt);
}

// Every getter on every stored type: only the same type or a lossless widening reads
// the value; everything else, and a missing key, gives the default.
TEST(ParamObject, OtherTypesAndMissingKeysReadAsDefaults) {
    const ParamObject o = EveryType();
    // Runs the 18 stored keys and one that was never put through the same checks. "missing"
    // appears in none of the lists below, so each getter must give its default for it.
    const std::vector<std::string> keys = [&] {
        auto k = o.Keys();
        k.push_back("missing");
        return k;
    }();
    for (const auto& key : keys) {
        SCOPED_TRACE(key);
        // Tells whether the current key is among those the getter should be able to read. Each
        // line below compares that with whether the getter returned something other than its
        // default, so both a refused widening and an unwanted conversion fail.
        const auto is = [&](std::initializer_list<const char*> readable) {
            for (const char* r : readable) {
                if (key == r) return true;
            }
            return false;
        };
        EXPECT_EQ(o.GetBool(key), is({"bool"}));
        EXPECT_EQ(o.GetByte(key) != 0, is({"byte"}));
        EXPECT_EQ(o.GetShort(key) != 0, is({"byte", "short"}));
        EXPECT_EQ(o.GetInt(key) != 0, is({"byte", "short", "int"}));
        // Integer widening runs only upwards through byte, short, int and long. Floating types are
        // not in the list, and integers are not in the lists for float and double.
        EXPECT_EQ(o.GetLong(key) != 0, is({"byte", "short", "int", "long"}));
        EXPECT_EQ(o.GetFloat(key) != 0, is({"float"}));
        EXPECT_EQ(o.GetDouble(key) != 0, is({"float", "double"}));
        EXPECT_EQ(!o.GetUtfString(key).empty(), is({"text"}));
        EXPECT_EQ(!o.GetBoolArray(key).empty(), is({"bools"}));
        EXPECT_EQ(!o.GetByteArray(key).empty(), is({"bytes"}));
        EXPECT_EQ(!o.GetShortArray(key).empty(), is({"bytes", "shorts"}));
        EXPECT_EQ(!o.GetIntArray(key).empty(), is({"bytes", "shorts", "ints"}));
        // Arrays widen by the same ladder as single values, element by element.
        EXPECT_EQ(!o.GetLongArray(key).empty(), is({"bytes", "shorts", "ints", "longs"}));
        EXPECT_EQ(!o.GetFloatArray(key).empty(), is({"floats"}));
        EXPECT_EQ(!o.GetDoubleArray(key).empty(), is({"floats", "doubles"}));
        EXPECT_EQ(!o.GetUtfStringArray(key).empty(), is({"texts"}));
        EXPECT_EQ(o.GetParamObject(key) != nullptr, is({"object"}));
        EXPECT_EQ(o.GetParamArray(key) != nullptr, is({"array"}));
        EXPECT_EQ(o.ContainsKey(key), key != "missing");
    }
}

TEST(ParamObject, WideningKeepsSignAndValue) {
    ParamObject o;
    // The minimum values have just the top bit set, so widening without sign extension would show:
    // the byte -128 would read back as 128.
    o.PutByte("b", std::numeric_limits<std::int8_t>::min())
        .PutShort("s", std::numeric_limits<std::int16_t>::min())
        .PutInt("i", std::numeric_limits<std::int32_t>::min())
        .PutFloat("f", 0.1f)
        .PutShortArray("sa", {-1, std::numeric_limits<std::int16_t>::max()});
    EXPECT_EQ(o.GetInt("b"), -128);
    EXPECT_EQ(o.GetLong("s"), -32768);
    EXPECT_EQ(o.GetLong("i"), std::numeric_limits<std::int32_t>::min());
    // The expected value is the float 0.1f widened, not the double 0.1: the two differ, since 0.1
    // is rounded more coarsely as a float.
    EXPECT_EQ(o.GetDouble("f"), static_cast<double>(0.1f));
    EXPECT_EQ(o.GetLongArray("sa"), (std::vector<std::int64_t>{-1, 32767}));
    // Never narrowing, even when the value would fit.
    o.PutLong("small", 5);
    EXPECT_EQ(o.GetInt("small"), 0);
    o.PutDouble("d", 0.5);
    EXPECT_EQ(o.GetFloat("d"), 0.0f);
}

TEST(ParamObject, KeysKeepTheirFirstOrderAndPutReplacesInPlace) {
    ParamObject o;
    o.PutUtfString("account", "a").PutUtfString("password", "p").PutInt("type", 0);
    // Replaces a text with an int under the same key. The key must stay first instead of moving to
    // the end, and the old text must no longer be readable.
    o.PutInt("account", 7);
    EXPECT_EQ(o.Keys(), (std::vector<std::string>{"account", "password", "type"}));
    EXPECT_EQ(o.GetInt("account"), 7);
    EXPECT_EQ(o.GetUtfString("account"), "");
}

TEST(ParamObject, CopiesDoNotShareChanges) {
    ParamObject inner;
    inner.PutInt("x", 1);
    ParamObject a;
    a.PutParamObject("inner", inner).PutInt("n", 1);
    // From here on only b is changed, both in a plain field and in a nested object, and a must
    // keep its values of 1.
    ParamObject b = a;
    b.PutInt("n", 2).PutParamObject("inner", ParamObject().PutInt("x", 2));
    EXPECT_EQ(a.GetInt("n"), 1);
    EXPECT_EQ(a.GetParamObject("inner")->GetInt("x"), 1);
    EXPECT_FALSE(a == b);
    // Puts equal contents back into b, so equality has to follow the values rather than the
    // history of the two objects.
    b.PutInt("n", 1).PutParamObject("inner", inner);
    EXPECT_TRUE(a == b);
}

TEST(ParamArray, IndexesPastTheEndReadAsDefaults) {
    ParamArray array;
    array.AddInt(5).AddUtfString("x").AddParamObject(ParamObject().PutBool("ok", true));
    EXPECT_EQ(array.Size(), 3u);
    EXPECT_EQ(array.GetInt(0), 5);
    EXPECT_EQ(array.GetUtfString(0), "");  // another type
    EXPECT_EQ(array.GetUtfString(1), "x");
    EXPECT_TRUE(array.GetParamObject(2)->GetBool("ok"));
    EXPECT_EQ(array.GetInt(3), 0);
    EXPECT_EQ(array.GetParamObject(99), nullptr);
    // The cast gives the largest size_t. A bounds check written as index + 1 <= size would wrap to
    // 0 and let it through, while index < size does not.
    EXPECT_EQ(array.GetIntArray(static_cast<std::size_t>(-1)), std::vector<std::int32_t>());
    EXPECT_EQ(array.GetType(3), std::nullopt);
}

TEST(ParamObject, NullNestedValuesAreStoredEmpty) {
    ParamObject o;
    // PutValue and AddValue take the shared pointer directly, so a null can get in this way. It
    // must become an empty object or array, so that a null from a getter keeps meaning a missing
    // entry or another type.
    o.PutValue("o", std::shared_ptr<const ParamObject>());
    ParamArray a;
    a.AddValue(std::shared_ptr<const ParamArray>());
    ASSERT_NE(o.GetParamObject("o"), nullptr);
    EXPECT_TRUE(o.GetParamObject("o")->IsEmpty());
    ASSERT_NE(a.GetParamArray(0), nullptr);
}

TEST(ParamObject, DumpShowsKeysTypesAndNesting) {
    ParamObject o;
    o.PutInt("seat", 3)
        .PutUtfString("nick", "An \"B\"")
        .PutIntArray("cards", {1, 2})
        .PutBool("ok", false)
        .PutParamObject("info", ParamObject().PutLong("money", -5))
        .PutParamArray("list", ParamArray().AddDouble(0.5).AddParamArray(ParamArray()));
    // Text is quoted with inner quotes escaped, arrays of numbers show their length before the
    // values, and nested objects and arrays appear as bare braces and brackets without a type
    // name. Elements of a ParamArray carry their type but have no key.
    EXPECT_EQ(o.Dump(),
              "{seat: int 3, nick: text \"An \\\"B\\\"\", cards: int[2] [1, 2], ok: bool false, "
              "info: {money: long -5}, list: [double 0.5, []]}");
}

}  // namespace
