/*
 * Feeds random and damaged byte strings to the parameter decoder and checks what comes out. The
 * test starts four threads, and each runs the same loop with its own generator and result slot, so
 * they share no changing state. The loop takes a valid encoding and mutates it, or makes up random
 * bytes, then decodes the result. What decodes must encode back to the same bytes and its parts
 * must outlive it; what fails must leave the output empty. The same bytes also go through a stream
 * reader that lives across inputs.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "platform/net/FrameReader.h"
#include "platform/net/ParamCodec.h"
#include "platform/net/Protocol.h"

namespace {

using platform::net::CodecError;
using platform::net::CodecLimits;
using platform::net::FrameReader;
using platform::net::ParamArray;
using platform::net::ParamCodec;
using platform::net::ParamObject;
using Bytes = std::vector<std::uint8_t>;

std::vector<Bytes> Seeds() {
    std::vector<ParamObject> objects;
    // Scalars and arrays of different types sit side by side in one flat object, so a single
    // changed byte can turn one value's type, count or length into another's.
    ParamObject all;
    all.PutBool("b", true)
        .PutByte("y", -1)
        .PutShort("s", 300)
        .PutInt("i", 7)
        .PutLong("l", -9)
        .PutFloat("f", 0.5f)
        .PutDouble("d", 1.5)
        .PutUtfString("t", "Tài Xỉu")
        .PutBoolArray("ba", {true, false})
        .PutByteArray("ya", {1, 2})
        .PutShortArray("sa", {3})
        .PutIntArray("ia", {4, 5, 6})
        .PutLongArray("la", {7})
        .PutFloatArray("fa", {8})
        .PutDoubleArray("da", {9})
        .PutUtfStringArray("ta", {"x", "ý"});
    objects.push_back(all);
    // Objects inside objects and arrays inside arrays give the decoder's recursion, and its depth
    // limit, something to work on.
    ParamObject nested;
    nested.PutParamObject("o", ParamObject().PutParamObject("o", ParamObject().PutInt("i", 1)))
        .PutParamArray("a", ParamArray()
                                .AddParamObject(ParamObject().PutUtfString("t", "x"))
                                .AddInt(1)
                                .AddIntArray({2, 3})
                                .AddParamArray(ParamArray().AddUtfString("z")));
    objects.push_back(nested);
    objects.push_back(ParamObject());
    std::vector<Bytes> seeds;
    for (const auto& o : objects) {
        Bytes b;
        ParamCodec::Encode(o, b);
        seeds.push_back(b);
    }
    Bytes frame;
    platform::net::protocol::EncodeMessage(platform::net::protocol::MessageKind::ExtensionResponse,
                                           nested, frame);
    // The message's first four bytes are left out, because this seed goes to the decoder as a
    // body, not to the stream reader as a whole frame.
    seeds.emplace_back(frame.begin() + 4, frame.end());
    return seeds;
}

void Mutate(Bytes& b, std::mt19937_64& random) {
    static const std::uint32_t interesting[] = {
        0, 1, 2, 0x7F, 0x80, 0xFF, 0xFFFF, 0x7FFFFFFF, 0xFFFFFFFF, 0x10000, 17, 32, 33};
    const int mutations = 1 + static_cast<int>(random() % 4);
    for (int m = 0; m < mutations; ++m) {
        // Drawn anew for each mutation, since the one before may have changed the size. An empty
        // buffer gives 0, which insert and resize accept; the cases that index or erase check for
        // emptiness first.
        const std::size_t at = b.empty() ? 0 : random() % b.size();
        switch (random() % 7) {
            case 0:
                if (!b.empty()) b[at] ^= static_cast<std::uint8_t>(1u << (random() % 8));
                break;
            case 1:
                if (!b.empty()) b[at] = static_cast<std::uint8_t>(random());
                break;
            case 2:
                b.insert(b.begin() + static_cast<std::ptrdiff_t>(at),
                         static_cast<std::uint8_t>(random()));
                break;
            case 3:
                if (!b.empty()) b.erase(b.begin() + static_cast<std::ptrdiff_t>(at));
                break;
            case 4:
                // The position is below the size, so this cuts at least one byte off the end and
                // can leave nothing; an empty buffer stays empty.
                b.resize(at);
                break;
            case 5: {
                // A length or count field set to a telling value.
                const std::uint32_t v = interesting[random() % std::size(interesting)];
                // Writes the value high byte first, so 0x10000 becomes 00 01 00 00. Near the end
                // only the bytes that fit are overwritten, and the size never changes here.
                for (int k = 0; k < 4 && at + static_cast<std::size_t>(k) < b.size(); ++k) {
                    b[at + static_cast<std::size_t>(k)] =
                        static_cast<std::uint8_t>(v >> (24 - 8 * k));
                }
                break;
            }
            case 6:
                if (!b.empty()) {
                    // Repeats 1 to 16 bytes, clipped to what is left after the position: with 10
                    // bytes and position 7, at most 3 are taken. They are copied out first because
                    // a vector must not insert a range of its own elements.
                    const std::size_t n = std::min<std::size_t>(random() % 16 + 1, b.size() - at);
                    const Bytes part(b.begin() + static_cast<std::ptrdiff_t>(at),
                                     b.begin() + static_cast<std::ptrdiff_t>(at + n));
                    b.insert(b.begin() + static_cast<std::ptrdiff_t>(random() % b.size()),
                             part.begin(), part.end());
                }
                break;
        }
    }
}

// Keeps every nested value of a decoded frame as a reader would, drops the frame and
// reads what was kept: a part that went with its frame is a sanitizer error.
std::size_t KeptOutlivesTheFrame(ParamObject frame) {
    std::vector<std::shared_ptr<const ParamObject>> objects;
    std::vector<std::shared_ptr<const ParamArray>> arrays;
    for (const auto& key : frame.Keys()) {
        if (auto object = frame.GetParamObject(key)) objects.push_back(std::move(object));
        if (auto array = frame.GetParamArray(key)) arrays.push_back(std::move(array));
    }
    // Replacing the frame before anything is read leaves the kept pointers as the only owners
    // here, so the dumps below work without it.
    frame = ParamObject();
    std::size_t size = 0;
    for (const auto& object : objects) size += object->Dump().size();
    for (const auto& array : arrays) size += array->Dump().size();
    return size;
}

struct FuzzResult {
    std::size_t runs = 0;
    std::size_t decoded = 0;
    std::size_t checksum = 0;
    // The first input that decoded but did not re-encode to itself, or that failed
    // yet left output behind.
    std::optional<Bytes> mismatch;
};

// Random and mutated bodies, each decoded as an exactly sized copy so that any read past
// the end is a sanitizer error. Whatever decodes must re-encode to the same bytes.
FuzzResult Fuzz(std::uint64_t seed, std::size_t target,
                std::chrono::steady_clock::time_point until) {
    // This one generator makes every choice, so a seed replays the same inputs in the same order;
    // the deadline only decides how many of them are reached.
    std::mt19937_64 random(seed);
    const std::vector<Bytes> seeds = Seeds();
    CodecLimits shallow;
    shallow.maxDepth = 3;
    FuzzResult result;
    Bytes input;
    FrameReader reader(4096);
    while (result.runs < target) {
        // The clock is read at runs 0, 1024, 2048 and so on, which keeps its cost low. A thread
        // can therefore pass the deadline by up to 1024 inputs.
        if ((result.runs & 1023) == 0 && std::chrono::steady_clock::now() >= until) break;
        ++result.runs;
        if (random() % 8 == 0) {
            input.resize(random() % 64);
            for (auto& byte : input) byte = static_cast<std::uint8_t>(random());
        } else {
            input = seeds[random() % seeds.size()];
            Mutate(input, random);
        }
        // The working buffer is reused and may have spare capacity behind its end, where a read
        // too far could go unseen.
        const Bytes exact(input);
        ParamObject out;
        // The count was already raised, so runs 4, 8, 12 and so on get the shallow limit and the
        // others the defaults.
        const CodecError error =
            ParamCodec::Decode(exact, out, result.runs % 4 ? CodecLimits() : shallow);
        if (error == CodecError::None) {
            ++result.decoded;
            Bytes again;
            if ((ParamCodec::Encode(out, again) != CodecError::None || again != exact) &&
                !result.mismatch) {
                result.mismatch = exact;
            }
            // The object is given away only after the comparison above, as nothing reads it later
            // in this pass.
            result.checksum += KeptOutlivesTheFrame(std::move(out));
        } else if (!out.IsEmpty() && !result.mismatch) {
            result.mismatch = exact;
        }
        // The same bytes as a stream: the reader must never hand out more than it holds.
        reader.Append(exact.data(), exact.size());
        std::span<const std::uint8_t> body;
        FrameReader::Status status;
        // Takes out all the frames that are ready. The status that ends the loop is kept for the
        // check below.
        while ((status = reader.Next(body)) == FrameReader::Status::Frame) {
            // Reading every byte of the body is what a sanitizer checks here.
            for (const std::uint8_t byte : body) result.checksum += byte;
        }
        // Otherwise the reader is kept, so a frame begun by one input can be completed by the
        // next. A new reader starts without the old bytes.
        if (status == FrameReader::Status::TooLarge || reader.Buffered() > 8192) {
            reader = FrameReader(4096);
        }
    }
    return result;
}

// A million inputs, shared by four threads so that the run stays short under the
// sanitizers; each thread's sequence is fixed by its seed.
TEST(ParamCodecFuzz, RandomAndMutatedFramesNeverCrash) {
    constexpr std::uint64_t kSeed = 20240601;
    constexpr int kThreads = 4;
    constexpr std::size_t kInputs = 1'000'000;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Sized before any thread starts, so the slots never move while the threads write to them. The
    // loop counter is captured by value because it changes while they run.
    std::vector<FuzzResult> results(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&results, t, until] {
            results[static_cast<std::size_t>(t)] =
                Fuzz(kSeed + static_cast<std::uint64_t>(t), kInputs / kThreads, until);
        });
    }
    // All results are read after the joins, so they need no lock.
    for (auto& thread : threads) thread.join();

    std::size_t runs = 0, decoded = 0;
    for (int t = 0; t < kThreads; ++t) {
        const auto& r = results[static_cast<std::size_t>(t)];
        runs += r.runs;
        decoded += r.decoded;
        // The seed printed is the thread's own, the base plus its index, and passing it to the
        // loop again brings back the same inputs.
        EXPECT_FALSE(r.mismatch) << "seed " << kSeed + static_cast<std::uint64_t>(t)
                                 << ": an input broke the decoder's contract ("
                                 << (r.mismatch ? r.mismatch->size() : 0) << " bytes)";
    }
    RecordProperty("runs", static_cast<int>(runs));
    std::printf("fuzz: %zu inputs, %zu decoded\n", runs, decoded);
    // The deadline may end the run early, but more than 100,000 of the million inputs must have
    // been tried.
    EXPECT_GT(runs, kInputs / 10) << "far fewer inputs than planned within the time limit";
    // Without a single decoded input, the round trip and the kept parts would never have been
    // checked.
    EXPECT_GT(decoded, 0u);
}

}  // namespace
