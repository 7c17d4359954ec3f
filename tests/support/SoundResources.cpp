/*
 * Gives a test a temporary resources root and a recording audio back end. The constructor links
 * the current root's entries into a new folder, fills Sound with generated WAV files, then
 * switches the global root and back end over. The destructor switches both back before it deletes
 * the folder.
 */
#include "tests/support/SoundResources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <system_error>

#include "platform/resources/Resources.h"

namespace testing_support {

std::string TinyWav() {
    // Appends the low bytes of v, lowest first, as RIFF wants: 52 in 4 bytes becomes 34 00 00 00
    // in hex.
    auto le = [](std::string& out, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
    };
    const uint32_t dataBytes = 16;
    std::string wav = "RIFF";
    le(wav, 36 + dataBytes, 4);
    wav += "WAVEfmt ";
    le(wav, 16, 4);
    le(wav, 1, 2);  // PCM
    le(wav, 1, 2);  // mono
    le(wav, 8000, 4);
    le(wav, 16000, 4);
    le(wav, 2, 2);
    le(wav, 16, 2);
    wav += "data";
    le(wav, dataBytes, 4);
    wav.append(dataBytes, '\0');
    return wav;
}

SoundResources::SoundResources(const std::string& prefix, const std::vector<std::string>& clips) {
    namespace fs = std::filesystem;
    // One folder per process and test, so tests run in parallel.
    root = fs::temp_directory_path() /
           (prefix + "-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by an earlier process with the same id would otherwise keep its old clips and
    // links.
    fs::remove_all(root);
    fs::create_directories(root / "Sound");
    previousRoot = platform::Resources::Root();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(previousRoot, ec))
        if (entry.path().filename() != "Sound")
            fs::create_directory_symlink(entry.path(), root / entry.path().filename(), ec);
    const std::string wav = TinyWav();
    for (const auto& name : clips)
        std::ofstream(root / "Sound" / (name + ".wav"), std::ios::binary) << wav;
    platform::Resources::SetRoot(root);

    auto backend = std::make_unique<platform::audio::RecordingBackend>();
    // Taken before the move, which hands the ownership to SetBackend.
    recording = backend.get();
    previousBackend = platform::audio::SetBackend(std::move(backend));
}

SoundResources::~SoundResources() {
    platform::audio::SetBackend(std::move(previousBackend));
    platform::Resources::SetRoot(previousRoot);
    std::error_code ec;
    // remove_all deletes the links themselves and does not follow them, so the real resources
    // stay.
    std::filesystem::remove_all(root, ec);
}

}  // namespace testing_support
