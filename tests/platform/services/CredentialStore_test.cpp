/*
 * Exercises a credential store that keeps sealed values in one file and its key in another, both
 * inside a folder private to each test. Most tests write through one store object, look at or
 * damage the files, then open a new object on the same folder, so what is read comes from disk and
 * not from memory. The fixture collects log lines, which lets tests check both that a problem is
 * reported and that the password stays out of the log. The closing tests cover the in-memory fake
 * and the replaceable current store.
 */
#include "platform/services/CredentialStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/scene/Log.h"

namespace {

namespace fs = std::filesystem;
using platform::LogLevel;
using platform::services::CredentialStore;
using platform::services::DesktopCredentialStore;
using platform::services::FakeCredentialStore;

// Searched for as plain text in files and log lines, so it has to be long and unusual enough not
// to turn up there by chance.
constexpr const char* kPassword = "Mk-9f3!qZ secret";

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates first, so shorter bytes leave no tail of the old content. The temporary stream closes
// at the end of the statement, which flushes the bytes before anyone reads them.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class CredentialStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id separates test programs running at once, and the counter separates tests
        // within one process.
        static std::atomic<int> counter{0};
        folder = fs::temp_directory_path() / ("casino-credentials-" + std::to_string(::getpid()) +
                                              "-" + std::to_string(counter++));
        // Clears what an earlier process with the same id may have left. The folder is not created
        // here, so the first Set has to work without one.
        fs::remove_all(folder);
        oldSink = platform::log::SetSink(
            [this](LogLevel, std::string_view line) { logLines.emplace_back(line); });
    }
    void TearDown() override {
        // The sink captures this fixture and must go before the fixture does.
        platform::log::SetSink(std::move(oldSink));
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    fs::path StoreFile() const { return folder / DesktopCredentialStore::kStoreFileName; }
    fs::path KeyFile() const { return folder / DesktopCredentialStore::kKeyFileName; }

    bool Logged(std::string_view part) const {
        for (const auto& line : logLines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    // Looks for the whole password in each line; a part of it would not be noticed.
    void ExpectSecretNeverLogged() const {
        for (const auto& line : logLines)
            EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
    }

    fs::path folder;
    std::vector<std::string> logLines;
    platform::log::Sink oldSink;
};

TEST_F(CredentialStoreTest, ValuesSurviveARestart) {
    {
        DesktopCredentialStore store(folder);
        // Nothing exists on disk yet. This read must come back empty without a log line, as the
        // check at the end of the test requires.
        EXPECT_FALSE(store.Get("password").has_value());
        ASSERT_TRUE(store.Set("password", kPassword));
        // The length 8 carries the embedded NUL and the 0xff byte; without it the string would
        // stop after "bin".
        ASSERT_TRUE(store.Set("other", std::string("bin\0ary\xff", 8)));
    }
    DesktopCredentialStore restarted(folder);
    EXPECT_EQ(restarted.Get("password"), kPassword);
    EXPECT_EQ(restarted.Get("other"), std::string("bin\0ary\xff", 8));
    EXPECT_FALSE(restarted.Get("missing").has_value());

    // An empty value counts as stored: Get returns an empty string, not an absent value.
    ASSERT_TRUE(restarted.Set("password", ""));
    EXPECT_EQ(DesktopCredentialStore(folder).Get("password"), "");
    ASSERT_TRUE(restarted.Delete("password"));
    // Deleting a name that was never stored counts as success.
    EXPECT_TRUE(restarted.Delete("never-stored"));
    DesktopCredentialStore again(folder);
    EXPECT_FALSE(again.Get("password").has_value());
    EXPECT_EQ(again.Get("other"), std::string("bin\0ary\xff", 8));
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(logLines.empty()) << logLines.front();
}

TEST_F(CredentialStoreTest, KeyFileIsReadableOnlyByTheUserWhateverTheUmask) {
    // With a zero umask the files get exactly the mode the store asks for, so a private mode
    // cannot be owed to the environment. The old mask returns before the first ASSERT, since a
    // failed ASSERT leaves the test and would pass the zero mask on to later ones.
    const mode_t oldMask = ::umask(0);
    DesktopCredentialStore store(folder);
    const bool stored = store.Set("password", kPassword);
    ::umask(oldMask);
    ASSERT_TRUE(stored);
    struct stat info {};
    ASSERT_EQ(::stat(KeyFile().c_str(), &info), 0);
    // 07777 also covers the setuid, setgid and sticky bits, so the key's mode must be 0600
    // exactly. The store file is only required to give group and others nothing.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    ASSERT_EQ(::stat(StoreFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 077, 0u) << "the store is readable by others";
}

TEST_F(CredentialStoreTest, NoFileHoldsThePasswordInClearAndEveryWriteUsesAFreshNonce) {
    DesktopCredentialStore store(folder);
    ASSERT_TRUE(store.Set("password", kPassword));
    const std::string first = ReadBytes(StoreFile());
    ASSERT_TRUE(store.Set("password", kPassword));
    const std::string second = ReadBytes(StoreFile());
    EXPECT_NE(first, second) << "same value sealed twice gave the same bytes";

    // Walks the whole folder, so the key file and any leftover temporary are searched as well as
    // the store.
    for (const auto& file : fs::recursive_directory_iterator(folder)) {
        if (!file.is_regular_file()) continue;
        EXPECT_EQ(ReadBytes(file.path()).find(kPassword), std::string::npos)
            << file.path() << " holds the password in clear";
    }
    ExpectSecretNeverLogged();
}

// One way to spoil the files after a good write. Each case gets both paths and touches the one it
// is about.
struct Damage {
    // Becomes the suffix of the test's name, so it must be unique among the cases and hold only
    // letters, digits or underscores.
    const char* name;
    void (*apply)(const fs::path& store, const fs::path& key);
};

class CredentialStoreDamage : public CredentialStoreTest,
                              public ::testing::WithParamInterface<Damage> {};

TEST_P(CredentialStoreDamage, ReadsAsEmptyLogsWithoutContentAndRecovers) {
    ASSERT_TRUE(DesktopCredentialStore(folder).Set("password", kPassword));
    // The store object that wrote the password is already gone, so the damage is met by the fresh
    // one below.
    GetParam().apply(StoreFile(), KeyFile());

    DesktopCredentialStore store(folder);
    EXPECT_FALSE(store.Get("password").has_value());
    EXPECT_TRUE(Logged("treated as empty"));
    ExpectSecretNeverLogged();

    // Damage must not block later writes, and a further new object has to read the value back from
    // disk.
    ASSERT_TRUE(store.Set("password", "after-damage"));
    EXPECT_EQ(DesktopCredentialStore(folder).Get("password"), "after-damage");
}

// Files that must be neither waited on nor read without end.
void StoreAsFifo(const fs::path& store, const fs::path&) {
    fs::remove(store);
    ASSERT_EQ(::mkfifo(store.c_str(), 0600), 0);
}
// /dev/zero never reports end of file, so reading the key until its end would not finish.
void KeyAsDevZero(const fs::path&, const fs::path& key) {
    fs::remove(key);
    fs::create_symlink("/dev/zero", key);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CredentialStoreDamage,
    ::testing::Values(
        Damage{"EmptyStore", [](const fs::path& s, const fs::path&) { WriteBytes(s, ""); }},
        Damage{"ShortStore", [](const fs::path& s, const fs::path&) { WriteBytes(s, "CCS1abc"); }},
        Damage{"Garbage",
               [](const fs::path& s, const fs::path&) { WriteBytes(s, std::string(200, 'x')); }},
        Damage{"FlippedByte",
               [](const fs::path& s, const fs::path&) {
                   std::string bytes = ReadBytes(s);
                   // Flips the lowest bit of the last byte. The length stays the same, so a size
                   // check alone would not notice.
                   bytes.back() = static_cast<char>(bytes.back() ^ 1);
                   WriteBytes(s, bytes);
               }},
        Damage{"Truncated",
               [](const fs::path& s, const fs::path&) {
                   std::string bytes = ReadBytes(s);
                   // Cuts the last three bytes and leaves the start of the file intact.
                   WriteBytes(s, bytes.substr(0, bytes.size() - 3));
               }},
        Damage{"KeyMissing", [](const fs::path&, const fs::path& k) { fs::remove(k); }},
        Damage{"KeyTruncated",
               [](const fs::path&, const fs::path& k) { WriteBytes(k, ReadBytes(k).substr(1)); }},
        Damage{"KeyReplaced",
               [](const fs::path&, const fs::path& k) { WriteBytes(k, std::string(32, 'k')); }},
        Damage{"StoreIsAFifo", StoreAsFifo}, Damage{"KeyIsALinkToAnEndlessDevice", KeyAsDevZero}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(CredentialStoreTest, ACrashedWriteLeavesTheOldValue) {
    ASSERT_TRUE(DesktopCredentialStore(folder).Set("password", "old-password"));
    // A write that died before its rename leaves a partial temporary beside the store.
    const std::string sealed = ReadBytes(StoreFile());
    // Half of a genuine sealed file, under a temporary's name, must not be taken for the store
    // itself.
    WriteBytes(folder / (std::string(DesktopCredentialStore::kStoreFileName) + ".tmp99999"),
               sealed.substr(0, sealed.size() / 2));
    WriteBytes(folder / (std::string(DesktopCredentialStore::kKeyFileName) + ".tmp99999"), "k");

    DesktopCredentialStore restarted(folder);
    EXPECT_EQ(restarted.Get("password"), "old-password");
    ASSERT_TRUE(restarted.Set("password", "new-password"));
    EXPECT_EQ(DesktopCredentialStore(folder).Get("password"), "new-password");
}

// A store or key that is a directory cannot be replaced by a write: it is said, by what
// it is, and a write fails rather than pass for kept.
TEST_F(CredentialStoreTest, AStoreOrKeyThatIsADirectoryIsSaidAndWritesFail) {
    for (const bool key : {false, true}) {
        // Each round starts from an empty folder, so the directory made in the store round is gone
        // before the key round.
        fs::remove_all(folder);
        ASSERT_TRUE(DesktopCredentialStore(folder).Set("password", kPassword));
        const fs::path file = key ? KeyFile() : StoreFile();
        fs::remove(file);
        fs::create_directory(file);
        // Drops earlier lines so that the message checked below comes from this round.
        logLines.clear();
        DesktopCredentialStore store(folder);
        EXPECT_FALSE(store.Get("password").has_value()) << key;
        EXPECT_TRUE(Logged("not a regular file")) << key;
        EXPECT_FALSE(store.Set("password", kPassword)) << key;
        ExpectSecretNeverLogged();
    }
}

// Temporaries of writes that were killed go at the first use of the store; one that a
// running process may be writing stays.
TEST_F(CredentialStoreTest, TemporariesOfAKilledWriteAreRemoved) {
    ASSERT_TRUE(DesktopCredentialStore(folder).Set("password", kPassword));
    // 2147483647 is the largest signed 32-bit value, above any process id Linux hands out, so
    // these files belong to no running process.
    const fs::path dead[] = {StoreFile().string() + ".tmp2147483647",
                             KeyFile().string() + ".tmp2147483647"};
    // The parent process is running during the test and is not this one, so its id stands for
    // another live writer.
    const fs::path live = StoreFile().string() + ".tmp" + std::to_string(::getppid());
    for (const auto& f : {dead[0], dead[1], live}) WriteBytes(f, "partial");
    // This Get is the new object's first use and sets off the cleanup; the stored value must come
    // through it unharmed.
    EXPECT_EQ(DesktopCredentialStore(folder).Get("password"), kPassword);
    EXPECT_FALSE(fs::exists(dead[0]));
    EXPECT_FALSE(fs::exists(dead[1]));
    EXPECT_TRUE(fs::exists(live));
}

TEST(FakeCredentialStore, KeepsValuesRecordsCallsAndFailsWritesWhenTold) {
    FakeCredentialStore fake;
    EXPECT_TRUE(fake.Set("password", "p1"));
    EXPECT_EQ(fake.Get("password"), "p1");
    fake.failWrites = true;
    EXPECT_FALSE(fake.Set("password", "p2"));
    EXPECT_FALSE(fake.Delete("password"));
    // A refused Set or Delete leaves the earlier value in place.
    EXPECT_EQ(fake.Get("password"), "p1");
    fake.failWrites = false;
    EXPECT_TRUE(fake.Delete("password"));
    EXPECT_FALSE(fake.Get("password").has_value());
    // Refused calls are recorded too, and the records carry the name but not the value.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"Set password", "Get password", "Set password",
                                                    "Delete password", "Get password",
                                                    "Delete password", "Get password"}));
}

TEST(CredentialStoreCurrent, IsTheDesktopStoreUntilATestSetsAnother) {
    EXPECT_NE(dynamic_cast<DesktopCredentialStore*>(&CredentialStore::Current()), nullptr);
    auto fake = std::make_unique<FakeCredentialStore>();
    auto* raw = fake.get();
    CredentialStore::SetCurrent(std::move(fake));
    EXPECT_EQ(&CredentialStore::Current(), raw);
    // Null restores the desktop store and ends the fake's use; raw must not be used afterwards.
    CredentialStore::SetCurrent(nullptr);
    EXPECT_NE(dynamic_cast<DesktopCredentialStore*>(&CredentialStore::Current()), nullptr);
}

}  // namespace
