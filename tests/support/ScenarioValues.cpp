/*
 * Turns scenario JSON into typed game parameters and tests requests against scenario conditions.
 * ParamsFromJson hands each element to ToValue, which tells plain values from one-key "$" forms
 * and calls back into ParamsFromJson for nested objects. Forms that yield an amount are worked out
 * by WholeNumber, which calls itself for nested amounts. What such forms read (the request, the
 * peer's earlier requests, the room, the balance) comes from a per-thread context that a
 * ContextScope must have set beforehand. Without it they give 0 or their default, so a scenario's
 * shape can be checked with no request at hand.
 */
#include "tests/support/ScenarioValues.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "tests/support/GamePeer.h"

namespace test {

using nlohmann::json;
using platform::net::ParamArray;
using platform::net::ParamObject;
using platform::net::ParamValue;

// {"$size": 2, "$in": [15, 28]}: an array of whole numbers with that many elements, each
// one of the listed numbers (either key may be left out); for a single whole number,
// "$in" alone: one of the listed numbers.
static bool MatchesArray(const json& condition, const ParamObject& params, const std::string& key) {
    using platform::net::ParamType;
    const auto type = params.GetType(key);
    // A single whole number becomes a list of one so that "$in" is tested the same way for both.
    // "$size" is for arrays only: {"$size": 1} does not match a lone 5.
    const bool single = type == ParamType::Byte || type == ParamType::Short ||
                        type == ParamType::Int || type == ParamType::Long;
    const auto values =
        single ? std::vector<std::int64_t>{params.GetLong(key)} : params.GetLongArray(key);
    if (condition.contains("$size") &&
        (single || condition["$size"].get<std::uint64_t>() != values.size()))
        return false;
    if (!condition.contains("$in")) return true;
    const json& allowed = condition["$in"];
    // An empty array passes any "$in" list, as no element breaks it; add "$size" to demand
    // elements.
    return std::all_of(values.begin(), values.end(), [&allowed](std::int64_t v) {
        return std::find(allowed.begin(), allowed.end(), v) != allowed.end();
    });
}

// {"user_name": "hung"}: every key of the condition has that text, whole number or truth
// value (or an array as MatchesArray reads it) in the parameters.
bool Matches(const json& when, const ParamObject& params) {
    // An empty condition object matches all parameters, and keys the condition doesn't name are
    // ignored.
    if (!when.is_object()) return false;
    for (const auto& [key, value] : when.items()) {
        if (!params.ContainsKey(key)) return false;
        // The kind of the condition's value chooses how the parameter is read. A fraction, a null
        // or a plain array as condition falls to the last branch and never matches.
        if (value.is_object()   ? !MatchesArray(value, params, key)
            : value.is_string() ? params.GetUtfString(key) != value.get<std::string>()
            : value.is_boolean()
                ? params.GetBool(key) != value.get<bool>()
                : !value.is_number_integer() || params.GetLong(key) != value.get<std::int64_t>())
            return false;
    }
    return true;
}

namespace {

// Holds only a pointer, set and restored by ContextScope. Being per thread, it lets answers be
// worked out on several threads at once, but a new thread starts without a context.
thread_local const AnswerContext* answerContext = nullptr;

// Declared early because rooms and arrays convert their contents through it, while it calls them
// in turn.
bool ToValue(const json& value, ParamValue& out, std::string& error);

// An owned copy of the object's value of the key (a value found in an object is only a
// view of it); an int 0 when it has none.
ParamValue OwnedValue(const ParamObject& from, const std::string& key) {
    using platform::net::ParamType;
    // Small kinds are widened: byte and short to int, float to double, byte and short arrays to
    // int arrays. A copied value may therefore have a wider type than the one the client sent.
    switch (from.GetType(key).value_or(ParamType::Int)) {
        case ParamType::Bool:
            return ParamValue(std::in_place_type<bool>, from.GetBool(key));
        case ParamType::Byte:
        case ParamType::Short:
        case ParamType::Int:
            return ParamValue(std::in_place_type<std::int32_t>, from.GetInt(key));
        case ParamType::Long:
            return ParamValue(std::in_place_type<std::int64_t>, from.GetLong(key));
        case ParamType::Float:
        case ParamType::Double:
            return ParamValue(std::in_place_type<double>, from.GetDouble(key));
        case ParamType::Text:
            return ParamValue(std::in_place_type<std::string>, from.GetUtfString(key));
        case ParamType::ByteArray:
        case ParamType::ShortArray:
        case ParamType::IntArray:
            return ParamValue(from.GetIntArray(key));
        case ParamType::LongArray:
            return ParamValue(from.GetLongArray(key));
        case ParamType::TextArray:
            return ParamValue(from.GetUtfStringArray(key));
        case ParamType::Object:
            return ParamValue(std::make_shared<const ParamObject>(*from.GetParamObject(key)));
        // A kind without a case above, also inside a request, is answered as an int 0.
        default:
            return ParamValue(std::in_place_type<std::int32_t>, 0);
    }
}

// {"$fromRequest": "seat"}: the request's value; {"$fromLast": ["game.player_seat",
// "seat"]}: the value of the last request of that command on the same connection.
bool RequestForm(const std::string& name, const json& value, ParamValue& out, std::string& error) {
    const bool fromLast = name == "$fromLast";
    // The shape is checked before the context is looked at, so a malformed form fails even when
    // there is no request.
    if (fromLast ? !(value.is_array() && value.size() == 2 && value[0].is_string() &&
                     value[1].is_string())
                 : !value.is_string()) {
        error = "bad " + name + " " + value.dump();
        return false;
    }
    const AnswerContext* context = answerContext;
    // Stands as the answer whenever there is no context, no request or no earlier request to read
    // from.
    out = ParamValue(std::in_place_type<std::int32_t>, 0);
    if (context == nullptr) return true;
    if (!fromLast) {
        if (context->request)
            out = OwnedValue(context->request->Params(), value.get<std::string>());
        return true;
    }
    if (context->peer == nullptr) return true;
    const auto earlier = context->peer->ExtensionRequests(value[0].get<std::string>());
    // Walked from the newest back, so the first one of this connection is its latest.
    for (auto it = earlier.rbegin(); it != earlier.rend(); ++it)
        if (it->session == context->session) {
            out = OwnedValue(it->Params(), value[1].get<std::string>());
            break;
        }
    return true;
}

// The forms ToValue sends as a long. "$room", "$fromRequest" and "$fromLast" are missing here
// because ToValue handles them separately, keeping the type of what they find; WholeNumber reads
// those as numbers too.
bool IsNumberForm(const std::string& name) {
    return name == "$total" || name == "$times" || name == "$balance" || name == "$requestSum" ||
           name == "$sum";
}

// {"$room": "table_fee"} or {"$room": ["table_fee", 5000]}: the value the scenario's
// "rooms" give the room of the answer (else the default, else an int 0).
bool RoomForm(const json& value, ParamValue& out, std::string& error) {
    const bool withDefault = value.is_array() && value.size() == 2 && value[0].is_string();
    if (!value.is_string() && !withDefault) {
        error = "bad $room " + value.dump();
        return false;
    }
    const std::string key = withDefault ? value[0].get<std::string>() : value.get<std::string>();
    // Points into the form or the scenario state, with no copy made. The room's own value, if
    // there is one, replaces the default below.
    const json* chosen = withDefault ? &value[1] : nullptr;
    const AnswerContext* context = answerContext;
    if (context && context->state) {
        const auto room = context->state->roomValues.find(context->room);
        if (room != context->state->roomValues.end() && room->second.contains(key))
            chosen = &room->second[key];
    }
    if (chosen == nullptr) {
        out = ParamValue(std::in_place_type<std::int32_t>, 0);
        return true;
    }
    // The chosen value may itself be a form, such as {"$long": 5000}, and is converted like any
    // other.
    return ToValue(*chosen, out, error);
}

// One term of {"$total": [...]}: {"cmd": "baucua.baucua_bet", "key": "bets", "index": 0,
// "when": {...}, "times": 3, "since": "game.ready"}.
bool TotalTerm(const json& term, long double& sum, std::string& error) {
    // All fields are checked before the context, so a bad term is reported even when there is
    // nothing to sum.
    if (!term.is_object() || !term.contains("cmd") || !term["cmd"].is_string() ||
        !term.contains("key") || !term["key"].is_string() ||
        (term.contains("index") && !term["index"].is_number_unsigned()) ||
        (term.contains("times") && !term["times"].is_number()) ||
        (term.contains("when") && !term["when"].is_object()) ||
        (term.contains("since") && !term["since"].is_string())) {
        error = "bad $total term " + term.dump();
        return false;
    }
    const AnswerContext* context = answerContext;
    if (context == nullptr || context->peer == nullptr) return true;
    // A place in the peer's list of requests. The later of the room's round start and the "since"
    // command wins, so bets of earlier rounds stay out.
    std::size_t since = 0;
    if (context->state)
        if (const auto found = context->state->roundStarts.find(context->room);
            found != context->state->roundStarts.end())
            since = found->second;
    // Only the requests after the connection's last request of that command: the bets of
    // the hand its "game.ready" began.
    if (term.contains("since"))
        since = std::max(since, context->peer->PlaceAfterLast(term["since"].get<std::string>(),
                                                              context->session));
    const std::string key = term["key"].get<std::string>();
    const long double times = term.value("times", 1.0);
    for (const auto& request :
         context->peer->ExtensionRequests(term["cmd"].get<std::string>(), since)) {
        // Other connections' requests are in the same list and must not count towards this
        // player's total.
        if (request.session != context->session) continue;
        const ParamObject params = request.Params();
        if (term.contains("when") && !Matches(term["when"], params)) continue;
        std::int64_t value = params.GetLong(key);
        if (term.contains("index")) {
            const auto values = params.GetLongArray(key);
            const auto index = term["index"].get<std::uint64_t>();
            // An index past the end adds nothing. With "bets" of [100, 200], index 1 and times 3,
            // the term adds 600; index 2 adds 0.
            value = index < values.size() ? values[index] : 0;
        }
        sum += static_cast<long double>(value) * times;
    }
    return true;
}

// Casting a floating value outside the 64-bit range is undefined, so the limits are handled before
// the cast. Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
std::int64_t Clamped(long double value) {
    constexpr auto low = static_cast<long double>(std::numeric_limits<std::int64_t>::min());
    constexpr auto high = static_cast<long double>(std::numeric_limits<std::int64_t>::max());
    if (std::isnan(value)) return 0;
    if (value <= low) return std::numeric_limits<std::int64_t>::min();
    if (value >= high) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(std::round(value));
}

// Whole numbers above the signed 64-bit range exist only as unsigned in the JSON, so that case is
// compared unsigned before any cast. A number that doesn't fit is refused, not cut: 200 is no
// std::int8_t. On false, out is unchanged.
template <typename T>
bool Integer(const json& value, T& out) {
    if (!value.is_number_integer()) return false;
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(n);
        return true;
    }
    const auto n = value.get<std::int64_t>();
    if (n < std::numeric_limits<T>::min() || n > std::numeric_limits<T>::max()) return false;
    out = static_cast<T>(n);
    return true;
}

// Strict about kinds: 1 is no bool and "5" is no number. The one leniency is that a floating type
// also takes a whole number.
template <typename T>
bool Scalar(const json& value, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) return false;
        out = value.get<bool>();
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) return false;
        out = value.get<std::string>();
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) return false;
        out = value.get<T>();
        return true;
    } else {
        return Integer(value, out);
    }
}

// Sets out only once everything has converted, so one bad element fails the whole array and leaves
// out as it was.
template <typename T>
bool Typed(const json& value, bool array, ParamValue& out) {
    if (!array) {
        T scalar{};
        if (!Scalar(value, scalar)) return false;
        // Naming the type selects exactly that alternative, so the parameter's wire type doesn't
        // depend on implicit conversions.
        out = ParamValue(std::in_place_type<T>, std::move(scalar));
        return true;
    }
    if (!value.is_array()) return false;
    std::vector<T> values;
    for (const auto& element : value) {
        T scalar{};
        if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            // {"$longArray": [{"$total": [...]}, 0]}: an element may be a whole number's form.
            std::int64_t number = 0;
            std::string unused;
            // A form whose result is outside T falls through to Scalar, which refuses the object,
            // so the array fails. This differs from {"$int": {...}}, where ToValue holds the
            // result at the limits.
            if (element.is_object() && WholeNumber(element, number, unused) &&
                number >= std::numeric_limits<T>::min() &&
                number <= std::numeric_limits<T>::max()) {
                values.push_back(static_cast<T>(number));
                continue;
            }
        }
        if (!Scalar(element, scalar)) return false;
        values.push_back(std::move(scalar));
    }
    out = ParamValue(std::move(values));
    return true;
}

// {"$long": 5}, {"$intArray": [1, 2]} and the like.
bool TypedForm(const std::string& name, const json& value, ParamValue& out) {
    // "Array" is five letters long: "$intArray" splits into "$int" with array set. False covers
    // both an unknown name and a value that doesn't fit, and ToValue words one error for both.
    const bool array = name.size() > 5 && name.ends_with("Array");
    const std::string base = array ? name.substr(0, name.size() - 5) : name;
    if (base == "$bool") return Typed<bool>(value, array, out);
    if (base == "$byte") return Typed<std::int8_t>(value, array, out);
    if (base == "$short") return Typed<std::int16_t>(value, array, out);
    if (base == "$int") return Typed<std::int32_t>(value, array, out);
    if (base == "$long") return Typed<std::int64_t>(value, array, out);
    if (base == "$float") return Typed<float>(value, array, out);
    if (base == "$double") return Typed<double>(value, array, out);
    if (base == "$text") return Typed<std::string>(value, array, out);
    return false;
}

bool ArrayValue(const json& value, ParamValue& out, std::string& error) {
    // The flags start false for an empty array, which thus becomes an empty ParamArray, since it
    // has no element to give it a type.
    bool bools = !value.empty(), texts = !value.empty(), ints = !value.empty(),
         numbers = !value.empty(), longs = false;
    for (const auto& element : value) {
        bools = bools && element.is_boolean();
        texts = texts && element.is_string();
        numbers = numbers && element.is_number();
        std::int32_t small;
        std::int64_t large;
        // Only the fit matters here; the converted numbers are dropped. One element past the int
        // range makes the whole array long, so [1, 3000000000] is a long array.
        const bool isInt = Integer(element, small);
        ints = ints && (isInt || Integer(element, large));
        longs = longs || (!isInt && element.is_number_integer());
    }
    if (bools) return Typed<bool>(value, true, out);
    if (texts) return Typed<std::string>(value, true, out);
    // Tested before numbers, since whole numbers pass that test too. [1, 2.5] goes on to become a
    // double array, as does one with a whole number too large for 64 signed bits.
    if (ints) {
        return longs ? Typed<std::int64_t>(value, true, out)
                     : Typed<std::int32_t>(value, true, out);
    }
    if (numbers) return Typed<double>(value, true, out);
    // Mixed kinds, nested arrays, objects and forms end here, each element with its own type. An
    // array that holds a "$total" needs "$longArray" around it to be sent as longs.
    ParamArray array;
    for (const auto& element : value) {
        ParamValue converted;
        if (!ToValue(element, converted, error)) return false;
        array.AddValue(std::move(converted));
    }
    out = ParamValue(std::make_shared<const ParamArray>(std::move(array)));
    return true;
}

// Only an object with exactly one key can be a form; with two keys it is a plain object even if
// they start with "$". The named forms come before the general "$" case, which would reject them
// as bad typed values.
bool ToValue(const json& value, ParamValue& out, std::string& error) {
    if (value.is_object() && value.size() == 1 &&
        (value.begin().key() == "$fromRequest" || value.begin().key() == "$fromLast"))
        return RequestForm(value.begin().key(), value.begin().value(), out, error);
    if (value.is_object() && value.size() == 1 && value.begin().key() == "$room")
        return RoomForm(value.begin().value(), out, error);
    if (value.is_object() && value.size() == 1 && IsNumberForm(value.begin().key())) {
        std::int64_t number = 0;
        if (!WholeNumber(value, number, error)) return false;
        // Long even for a small result, so the field's type doesn't change with the amount.
        out = ParamValue(std::in_place_type<std::int64_t>, number);
        return true;
    }
    if (value.is_object() && value.size() == 1 && value.begin().key() == "$int" &&
        value.begin().value().is_object()) {
        // {"$int": {"$sum": [...]}}: a worked-out amount in a field of 32 bits, held at its
        // limits.
        std::int64_t number = 0;
        if (!WholeNumber(value.begin().value(), number, error)) return false;
        // 5000000000 becomes 2147483647 here, whereas a literal {"$int": 5000000000} is an error.
        number = std::clamp<std::int64_t>(number, std::numeric_limits<std::int32_t>::min(),
                                          std::numeric_limits<std::int32_t>::max());
        out = ParamValue(std::in_place_type<std::int32_t>, static_cast<std::int32_t>(number));
        return true;
    }
    if (value.is_object() && value.size() == 1 && value.begin().key().starts_with("$")) {
        if (TypedForm(value.begin().key(), value.begin().value(), out)) return true;
        error = "bad typed value " + value.dump();
        return false;
    }
    if (value.is_object()) {
        ParamObject object;
        if (!ParamsFromJson(value, object, error)) return false;
        out = ParamValue(std::make_shared<const ParamObject>(std::move(object)));
        return true;
    }
    if (value.is_array()) return ArrayValue(value, out, error);
    if (value.is_boolean()) return Typed<bool>(value, false, out);
    if (value.is_string()) return Typed<std::string>(value, false, out);
    // 5 becomes an int and 3000000000 a long. A number beyond 64 signed bits reaches the error
    // below, as does a null.
    if (value.is_number_integer()) {
        std::int32_t small;
        if (Integer(value, small)) return Typed<std::int32_t>(value, false, out);
        if (Typed<std::int64_t>(value, false, out)) return true;
    } else if (value.is_number()) {
        return Typed<double>(value, false, out);
    }
    error = "no parameter type for " + value.dump();
    return false;
}

}  // namespace

// Keeps the address of the context, which must outlive the scope. Remembering the previous one
// lets scopes nest.
ContextScope::ContextScope(const AnswerContext& context) : previous(answerContext) {
    answerContext = &context;
}

// Scopes must end on the thread that made them and in reverse order, or a context already gone
// could be put back.
ContextScope::~ContextScope() {
    answerContext = previous;
}

bool ParamsFromJson(const json& value, ParamObject& out, std::string& error) {
    if (!value.is_object()) {
        error = "parameters must be an object: " + value.dump();
        return false;
    }
    for (const auto& [name, element] : value.items()) {
        ParamValue converted;
        // Stops at the first bad element; the ones before it are already in out, so a caller
        // should not use out after false.
        if (!ToValue(element, converted, error)) return false;
        out.PutValue(name, std::move(converted));
    }
    return true;
}

bool WholeNumber(const json& value, std::int64_t& out, std::string& error) {
    // Set first, so the returns below that lack a context or request succeed with 0.
    out = 0;
    if (value.is_number_integer()) {
        if (Integer(value, out)) return true;
    } else if (value.is_object() && value.size() == 1) {
        const std::string& name = value.begin().key();
        const json& argument = value.begin().value();
        const AnswerContext* context = answerContext;
        if (name == "$fromRequest" || name == "$fromLast") {
            // Passing the value through an object lets GetLong do the conversion, the same reading
            // other parameters get.
            ParamObject holder;
            ParamValue taken;
            if (!RequestForm(name, argument, taken, error)) return false;
            holder.PutValue("v", std::move(taken));
            out = holder.GetLong("v");
            return true;
        }
        if (name == "$requestSum" && argument.is_string()) {
            // The request's whole number of that key, or the sum of its array.
            if (!context || !context->request) return true;
            const ParamObject params = context->request->Params();
            // The key's type is not checked: both readings are added, which relies on the one that
            // doesn't fit the key giving nothing.
            long double sum = static_cast<long double>(params.GetLong(argument.get<std::string>()));
            for (const std::int64_t v : params.GetLongArray(argument.get<std::string>()))
                sum += static_cast<long double>(v);
            out = Clamped(sum);
            return true;
        }
        // Only the literal true is accepted; any other argument ends in the error at the bottom.
        if (name == "$balance" && argument == json(true)) {
            if (context && context->state) out = context->state->Balance(context->session);
            return true;
        }
        if (name == "$total" && argument.is_array()) {
            // The terms share one wide sum that is rounded and clamped once at the end, so
            // fractions from "times" aren't rounded term by term.
            long double sum = 0;
            for (const auto& term : argument)
                if (!TotalTerm(term, sum, error)) return false;
            out = Clamped(sum);
            return true;
        }
        if (name == "$sum" && argument.is_array()) {
            long double sum = 0;
            for (const auto& term : argument) {
                // Each part is a full amount form, already rounded and clamped. {"$sum": [1000,
                // {"$times": [500, -1]}]} gives 1000 - 500 = 500.
                std::int64_t part = 0;
                if (!WholeNumber(term, part, error)) return false;
                sum += static_cast<long double>(part);
            }
            out = Clamped(sum);
            return true;
        }
        if (name == "$room") {
            // A room's own value, read as a whole number (a table's fee in a stake).
            ParamObject holder;
            ParamValue taken;
            if (!RoomForm(argument, taken, error)) return false;
            holder.PutValue("v", std::move(taken));
            out = holder.GetLong("v");
            return true;
        }
        if (name == "$times" && argument.is_array() && argument.size() == 2) {
            // A whole number times a number, or times another whole number (a bet's lines).
            std::int64_t base = 0, by = 0;
            if (!WholeNumber(argument[0], base, error)) return false;
            // A fraction is multiplied directly because WholeNumber would refuse it: [333, 0.5]
            // gives 166.5, rounded to 167. A whole factor or a nested form goes through
            // WholeNumber below.
            if (argument[1].is_number() && !argument[1].is_number_integer()) {
                out = Clamped(static_cast<long double>(base) * argument[1].get<long double>());
                return true;
            }
            if (!WholeNumber(argument[1], by, error)) return false;
            out = Clamped(static_cast<long double>(base) * static_cast<long double>(by));
            return true;
        }
    }
    // A text already in error is kept, so pass an empty string to get this message.
    if (error.empty()) error = "no whole number in " + value.dump();
    return false;
}

// Searches depth first and returns the first listed name used as a key, at any depth, or an empty
// string. A name that appears only as a text value is not found.
std::string FindForm(const json& value, std::initializer_list<const char*> names) {
    if (value.is_object())
        for (const auto& [key, element] : value.items()) {
            for (const char* name : names)
                if (key == name) return key;
            if (auto found = FindForm(element, names); !found.empty()) return found;
        }
    if (value.is_array())
        for (const auto& element : value)
            if (auto found = FindForm(element, names); !found.empty()) return found;
    return {};
}

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // Two numbers can only overflow when their signs agree, so the sign of b tells which limit was
    // passed.
    return b > 0 ? std::numeric_limits<std::int64_t>::max()
                 : std::numeric_limits<std::int64_t>::min();
}

// The length of the longest "$byRound" array at any depth, and at least 1. Nested ones are
// compared, not multiplied: a list of 3 with a list of 5 inside gives 5.
std::int64_t RoundsToCheck(const json& value) {
    std::int64_t most = 1;
    if (value.is_object() && value.size() == 1 && value.contains("$byRound") &&
        value["$byRound"].is_array())
        most = std::max<std::int64_t>(most, static_cast<std::int64_t>(value["$byRound"].size()));
    // Iterating an object visits its values, so objects and arrays are searched by the same loop.
    if (value.is_structured())
        for (const auto& element : value) most = std::max(most, RoundsToCheck(element));
    return most;
}

}  // namespace test
