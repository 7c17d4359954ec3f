// The game-server codec on a table-information answer of about 2 KB and one of about
// 64 KB, beside msgpack-cxx on the same data: msgpack packs by walking the same
// ParamObject, and unpacks into its own tree (and, separately, on into a ParamObject).
// The Compare benchmarks time both codecs in turns within one run and report the ratio
// ours / msgpack (below 1: ours is faster).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/net/ParamCodec.h"

#ifndef CASINO_NO_MSGPACK
#include <msgpack.hpp>
#endif

namespace {

using platform::net::CodecError;
using platform::net::ParamArray;
using platform::net::ParamCodec;
using platform::net::ParamObject;
using platform::net::ParamValue;

// A table's "get_table_info" answer: players, the host, the match under way with
// the hands and the history of earlier rounds.
ParamObject TableInfo(int players, int rounds) {
    // Values are computed from the indexes, with nothing random, so both codecs and every run get
    // the same data.
    ParamArray list;
    for (int seat = 0; seat < players; ++seat) {
        ParamObject player;
        player.PutUtfString("nick", "Người chơi " + std::to_string(seat))
            .PutInt("seat", seat)
            .PutLong("money", 1'000'000'000LL + seat * 12345)
            .PutUtfString("user_id", "user_" + std::to_string(100000 + seat))
            .PutUtfString("avatar", "https://cdn.example/avatar/" + std::to_string(seat) + ".jpg")
            .PutInt("state", seat % 3);
        list.AddParamObject(player);
    }
    ParamArray history;
    for (int round = 0; round < rounds; ++round) {
        std::vector<std::int32_t> cards;
        // Steps of 3 modulo 52 do not repeat within 13 cards, so each hand has distinct ids from 0
        // to 51. Round 1 gives 7, 10 and so on up to 43; round 3 starts at 21 and wraps, its last
        // card being 57 % 52 = 5.
        for (int c = 0; c < 13; ++c) cards.push_back((round * 7 + c * 3) % 52);
        ParamObject entry;
        entry.PutInt("round", round)
            .PutIntArray("cards", cards)
            .PutLongArray("money_change", {-5000, 2500, 2500, static_cast<std::int64_t>(round)})
            .PutUtfString("result", round % 2 ? "Thắng" : "Thua")
            .PutParamObject(
                "winner", ParamObject().PutInt("seat", round % 4).PutBool("tuquy", round % 5 == 0));
        history.AddParamObject(entry);
    }
    std::vector<std::int32_t> hand;
    // Gives 0, 4, 8 and so on up to 48.
    for (int c = 0; c < 13; ++c) hand.push_back(c * 4);
    ParamObject match;
    match.PutIntArray("my_cards", hand)
        .PutIntArray("card_remains", {13, 13, 13, 13})
        .PutInt("turn", 2)
        .PutLongArray("turn_time", {15000, 14500})
        .PutParamArray("history", history);
    ParamObject info;
    info.PutInt("room_id", 42)
        .PutParamArray("list_players", list)
        .PutBool("is_playing", true)
        .PutInt("table_fee", 5000)
        .PutInt("min_join_room", 50000)
        .PutInt("table_id", 7)
        .PutParamObject("player_info", ParamObject()
                                           .PutUtfString("avatar_img", "https://cdn.example/me.jpg")
                                           .PutLong("money", 987654321)
                                           .PutUtfString("user_id", "user_100000")
                                           .PutInt("is_vip", 1)
                                           .PutUtfString("nick_name", "Tôi"))
        .PutInt("host_id", 1)
        .PutParamObject("match_info", match);
    return info;
}

// Each payload is built once, on the first call, and shared by the benchmarks. They call this
// before their timed loop, so building it is not measured.
const ParamObject& Payload(std::int64_t which) {
    static const ParamObject small = TableInfo(4, 6);
    // The size comes almost wholly from the history: 348 rounds here against 6 in the small one.
    static const ParamObject large = TableInfo(9, 348);
    return which == 0 ? small : large;
}

std::vector<std::uint8_t> Encoded(const ParamObject& o) {
    std::vector<std::uint8_t> out;
    ParamCodec::Encode(o, out);
    return out;
}

// Must be called after the timed loop, when the iteration count is final. The byte count is that
// of the codec under test, so bytes per second are relative to its own encoding and not directly
// comparable between codecs; the times are.
void Label(benchmark::State& state, std::size_t bytes) {
    state.SetLabel(state.range(0) == 0 ? "table info ~2 KB" : "table info ~64 KB");
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_EncodeOurs(benchmark::State& state) {
    const ParamObject& o = Payload(state.range(0));
    std::vector<std::uint8_t> out;
    for (auto _ : state) {
        // Clearing keeps the capacity, so after the first pass the buffer's growth is no longer
        // part of the time.
        out.clear();
        ParamCodec::Encode(o, out);
        benchmark::DoNotOptimize(out.data());
    }
    Label(state, out.size());
}

void BM_DecodeOurs(benchmark::State& state) {
    // Encoded once, outside the timed loop.
    const auto bytes = Encoded(Payload(state.range(0)));
    for (auto _ : state) {
        // A fresh object in each pass, so building and destroying the tree are both part of the
        // decode time.
        ParamObject o;
        // Marks the run as failed, so that the time of a broken decode is not reported as a
        // result.
        if (ParamCodec::Decode(bytes, o) != CodecError::None) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(o);
    }
    Label(state, bytes.size());
}

// The arguments 0 and 1 select the small and the large payload in Payload and Label.
BENCHMARK(BM_EncodeOurs)->Arg(0)->Arg(1);
BENCHMARK(BM_DecodeOurs)->Arg(0)->Arg(1);

#ifndef CASINO_NO_MSGPACK

// Declared ahead because objects hold values and values hold objects: PackObject and PackValue
// call each other.
template <typename Packer>
void PackValue(Packer& packer, const ParamValue& value);

template <typename Packer>
void PackObject(Packer& packer, const ParamObject& o) {
    // The header announces the number of pairs, so exactly that many keys and values must follow,
    // each key before its value.
    packer.pack_map(static_cast<std::uint32_t>(o.Size()));
    for (const auto& entry : o.Entries()) {
        packer.pack(entry.key);
        PackValue(packer, entry.value);
    }
}

template <typename Packer>
void PackValue(Packer& packer, const ParamValue& value) {
    // The branches are tried in order for each alternative of the variant, at compile time. Text
    // and nested trees are picked out first, then other containers, and whatever is left is packed
    // directly.
    std::visit(
        [&packer](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // Written as header and body straight from the text, the length in the header matching
            // the bytes that follow.
            if constexpr (std::is_same_v<T, platform::net::FrameText>) {
                packer.pack_str(static_cast<std::uint32_t>(v.text.size()));
                packer.pack_str_body(v.text.data(), static_cast<std::uint32_t>(v.text.size()));
            } else if constexpr (std::is_same_v<T, std::shared_ptr<const ParamObject>>) {
                // Nested objects and arrays sit behind shared pointers, which must not be null
                // here; their contents are packed in place.
                PackObject(packer, *v);
            } else if constexpr (std::is_same_v<T, std::shared_ptr<const ParamArray>>) {
                packer.pack_array(static_cast<std::uint32_t>(v->Size()));
                for (const auto& element : v->Values()) PackValue(packer, element);
            } else if constexpr (requires { v.get_allocator(); } &&
                                 !std::is_same_v<T, std::string>) {
                // Reached by containers that have an allocator, which std::string has too; it is
                // excluded so that it is packed as text and not as an array of characters.
                packer.pack_array(static_cast<std::uint32_t>(v.size()));
                for (const auto& element : v)
                    packer.pack(static_cast<typename T::value_type>(element));
            } else {
                // Scalars and std::string, which msgpack packs itself.
                packer.pack(v);
            }
        },
        value);
}

std::string MsgpackEncoded(const ParamObject& o) {
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> packer(buffer);
    PackObject(packer, o);
    return std::string(buffer.data(), buffer.size());
}

// msgpack's tree into a ParamObject, as a client reading msgpack would have to.
ParamValue FromMsgpack(const msgpack::object& m);

// Expects a map whose keys are text and checks neither, which holds for what PackObject wrote. The
// key is a view into msgpack's data, so that data must be alive during the call.
ParamObject ObjectFromMsgpack(const msgpack::object& m) {
    ParamObject o;
    for (std::uint32_t i = 0; i < m.via.map.size; ++i) {
        const auto& kv = m.via.map.ptr[i];
        o.PutValue(std::string_view(kv.key.via.str.ptr, kv.key.via.str.size), FromMsgpack(kv.val));
    }
    return o;
}

// The result is not the same tree as the one packed: msgpack does not keep the integer width, so a
// PutInt value comes back as 64 bits, and an int array becomes a ParamArray of single values.
ParamValue FromMsgpack(const msgpack::object& m) {
    switch (m.type) {
        case msgpack::type::BOOLEAN:
            return ParamValue(std::in_place_type<bool>, m.via.boolean);
        case msgpack::type::POSITIVE_INTEGER:
        case msgpack::type::NEGATIVE_INTEGER:
            // Both integer kinds share one union, so reading i64 is right for positive values too,
            // as long as they are below 2^63.
            return ParamValue(std::in_place_type<std::int64_t>, m.via.i64);
        case msgpack::type::FLOAT32:
        case msgpack::type::FLOAT64:
            // msgpack widens a 32-bit float when unpacking, so f64 holds either kind.
            return ParamValue(std::in_place_type<double>, m.via.f64);
        case msgpack::type::STR:
            // Builds a string of its own, which no longer needs the unpacked buffer.
            return ParamValue(std::in_place_type<std::string>, m.via.str.ptr, m.via.str.size);
        case msgpack::type::MAP:
            return ParamValue(std::make_shared<const ParamObject>(ObjectFromMsgpack(m)));
        case msgpack::type::ARRAY: {
            ParamArray array;
            for (std::uint32_t i = 0; i < m.via.array.size; ++i)
                array.AddValue(FromMsgpack(m.via.array.ptr[i]));
            return ParamValue(std::make_shared<const ParamArray>(std::move(array)));
        }
        // Nil, binary and extension types have no counterpart here and turn into false.
        default:
            return ParamValue(std::in_place_type<bool>, false);
    }
}

void BM_EncodeMsgpack(benchmark::State& state) {
    const ParamObject& o = Payload(state.range(0));
    msgpack::sbuffer buffer;
    for (auto _ : state) {
        // Keeps the allocated memory, as the vector in BM_EncodeOurs does, so both encoders reuse
        // a warm buffer.
        buffer.clear();
        msgpack::packer<msgpack::sbuffer> packer(buffer);
        PackObject(packer, o);
        benchmark::DoNotOptimize(buffer.data());
    }
    Label(state, buffer.size());
}

void BM_DecodeMsgpack(benchmark::State& state) {
    const std::string bytes = MsgpackEncoded(Payload(state.range(0)));
    for (auto _ : state) {
        // The handle owns the memory of the tree, so releasing it is timed as well, as with
        // ParamObject in BM_DecodeOurs.
        msgpack::object_handle handle = msgpack::unpack(bytes.data(), bytes.size());
        benchmark::DoNotOptimize(handle.get());
    }
    Label(state, bytes.size());
}

// The nearest match to BM_DecodeOurs, as both end with a ParamObject; the cost over
// BM_DecodeMsgpack is the conversion.
void BM_DecodeMsgpackToParamObject(benchmark::State& state) {
    const std::string bytes = MsgpackEncoded(Payload(state.range(0)));
    for (auto _ : state) {
        msgpack::object_handle handle = msgpack::unpack(bytes.data(), bytes.size());
        ParamObject o = ObjectFromMsgpack(handle.get());
        benchmark::DoNotOptimize(o);
    }
    Label(state, bytes.size());
}

BENCHMARK(BM_EncodeMsgpack)->Arg(0)->Arg(1);
BENCHMARK(BM_DecodeMsgpack)->Arg(0)->Arg(1);
BENCHMARK(BM_DecodeMsgpackToParamObject)->Arg(0)->Arg(1);

// Both codecs in alternating batches within one benchmark, so that both see the same
// machine state. The counters are ratios ours / msgpack of the fastest batch of each,
// which other load on the machine disturbs least.
void BM_Compare(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const ParamObject& o = Payload(state.range(0));
    const auto ours = Encoded(o);
    const std::string theirs = MsgpackEncoded(o);
    // Chosen so that a batch handles a similar amount at either size: 50 times 2 KB is about 100
    // KB, 2 times 64 KB about 128 KB. A single small call would be short against the cost of
    // reading the clock.
    const int batch = state.range(0) == 0 ? 50 : 2;
    // All four start at the maximum, so the first batch always replaces them.
    Clock::duration encodeOurs = Clock::duration::max(), encodeTheirs = encodeOurs,
                    decodeOurs = encodeOurs, decodeTheirs = encodeOurs;
    std::vector<std::uint8_t> out;
    msgpack::sbuffer buffer;
    for (auto _ : state) {
        // The five clock readings bound four batches, each reading ending one and starting the
        // next.
        auto t0 = Clock::now();
        for (int i = 0; i < batch; ++i) {
            out.clear();
            ParamCodec::Encode(o, out);
            benchmark::DoNotOptimize(out.data());
        }
        auto t1 = Clock::now();
        for (int i = 0; i < batch; ++i) {
            buffer.clear();
            msgpack::packer<msgpack::sbuffer> packer(buffer);
            PackObject(packer, o);
            benchmark::DoNotOptimize(buffer.data());
        }
        auto t2 = Clock::now();
        for (int i = 0; i < batch; ++i) {
            ParamObject decoded;
            ParamCodec::Decode(ours, decoded);
            benchmark::DoNotOptimize(decoded);
        }
        auto t3 = Clock::now();
        for (int i = 0; i < batch; ++i) {
            // Unpacks into msgpack's own tree only, so decode_ratio sets our full decode to a
            // ParamObject against msgpack without the conversion.
            msgpack::object_handle handle = msgpack::unpack(theirs.data(), theirs.size());
            benchmark::DoNotOptimize(handle.get());
        }
        auto t4 = Clock::now();
        encodeOurs = std::min(encodeOurs, t1 - t0);
        encodeTheirs = std::min(encodeTheirs, t2 - t1);
        decodeOurs = std::min(decodeOurs, t3 - t2);
        decodeTheirs = std::min(decodeTheirs, t4 - t3);
    }
    state.SetLabel(state.range(0) == 0 ? "table info ~2 KB" : "table info ~64 KB");
    // Both sides ran the same number of calls per batch, so the batch size cancels out.
    state.counters["encode_ratio"] =
        static_cast<double>(encodeOurs.count()) / static_cast<double>(encodeTheirs.count());
    state.counters["decode_ratio"] =
        static_cast<double>(decodeOurs.count()) / static_cast<double>(decodeTheirs.count());
    // Nanoseconds for one call: a fastest batch of 100000 ns with 50 calls gives 2000.
    const auto perCall = [batch](Clock::duration d) {
        return std::chrono::duration<double, std::nano>(d).count() / batch;
    };
    state.counters["encode_ns"] = perCall(encodeOurs);
    state.counters["encode_msgpack_ns"] = perCall(encodeTheirs);
    state.counters["decode_ns"] = perCall(decodeOurs);
    state.counters["decode_msgpack_ns"] = perCall(decodeTheirs);
    state.counters["ours_bytes"] = static_cast<double>(ours.size());
    state.counters["msgpack_bytes"] = static_cast<double>(theirs.size());
}

// The unit applies to the time columns, where one iteration is four whole batches, 200 codec calls
// for the small payload. The counters ending in _ns keep their own unit.
BENCHMARK(BM_Compare)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

#endif

}  // namespace
