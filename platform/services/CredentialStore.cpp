/*
 * Stores named secrets as one encrypted file that is read and rewritten as a whole. Get, Set and
 * Delete each Load the full map; Set, and Delete when it removes something, then Save it. Save
 * encodes the entries, seals them with the key under a new nonce and writes magic, nonce and
 * sealed bytes; Load checks and undoes those steps in reverse. Load and Save share the key file,
 * which is created by the first Save that finds no usable key. Keys, encoded text and loaded
 * values are overwritten in memory after use.
 */
#include "platform/services/CredentialStore.h"

#include <sodium.h>
#include <cstdint>

#include "platform/resources/DataFolder.h"
#include "platform/scene/Log.h"

namespace platform::services {
namespace {

namespace fs = std::filesystem;

// Layout of the store file: magic, nonce, then the sealed entry list.
constexpr std::string_view kMagic = "CCS1";
// A store is a handful of short secrets; anything far larger is not ours.
constexpr std::uintmax_t kMaxStoreBytes = 1 << 20;

std::unique_ptr<CredentialStore>& Slot() {
    static std::unique_ptr<CredentialStore> store;
    return store;
}

bool SodiumReady() {
    // Runs once per process. sodium_init returns 1 when the library was already initialised, so
    // only a negative result is a failure.
    static const bool ready = sodium_init() >= 0;
    if (!ready) log::Error("Credential store: libsodium failed to initialise");
    return ready;
}

void Wipe(std::string& text) {
    // Clearing alone would leave the characters in the buffer, and an ordinary memset may be
    // optimised away; sodium_memzero is not.
    if (!text.empty()) sodium_memzero(text.data(), text.size());
    text.clear();
}

// Reads a whole file; nothing but the reason when it cannot be used.
FileRead ReadFile(const fs::path& file, std::string& bytes) {
    const FileRead result = ReadRegularFile(file, kMaxStoreBytes, bytes);
    // Whatever was read before a failure is wiped, so callers get bytes only together with
    // FileRead::Read.
    if (result != FileRead::Read) Wipe(bytes);
    return result;
}

// Writes four bytes, lowest first: 300 is 0x012C and becomes 2C 01 00 00. TakeText reads the same
// order.
void PutLength(std::string& out, size_t length) {
    const auto n = static_cast<std::uint32_t>(length);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((n >> shift) & 0xFF));
}

// Takes one length-prefixed text off the front of in. On false, in may already have lost its
// length bytes, so the caller must give up on the whole input.
bool TakeText(std::string_view& in, std::string& out) {
    if (in.size() < 4) return false;
    std::uint32_t n = 0;
    for (int i = 0; i < 4; ++i)
        n |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[static_cast<size_t>(i)]))
             << (8 * i);
    in.remove_prefix(4);
    // The length comes from the file, so it is compared with what is left before any text is
    // copied.
    if (n > in.size()) return false;
    out.assign(in.substr(0, n));
    in.remove_prefix(n);
    return true;
}

std::string Encode(const std::map<std::string, std::string, std::less<>>& entries) {
    // Sized up front so no partial copy of a secret is left behind by a reallocation.
    size_t size = 0;
    // The 8 is two four-byte lengths: name "ab" with value "xyz" takes 8 + 2 + 3 = 13 bytes.
    for (const auto& [name, value] : entries) size += 8 + name.size() + value.size();
    std::string out;
    out.reserve(size);
    for (const auto& [name, value] : entries) {
        PutLength(out, name.size());
        out += name;
        PutLength(out, value.size());
        out += value;
    }
    return out;
}

// Empty input is a valid store with no entries. On false, entries may hold the pairs read so far;
// Load clears them. A repeated name keeps its last value.
bool Decode(std::string_view in, std::map<std::string, std::string, std::less<>>& entries) {
    while (!in.empty()) {
        std::string name;
        std::string value;
        if (!TakeText(in, name) || !TakeText(in, value)) return false;
        entries[std::move(name)] = std::move(value);
    }
    return true;
}

void WarnUnreadable(const fs::path& store, std::string_view why) {
    log::Warning("Credential store " + store.string() + " " + std::string(why) +
                 "; it is treated as empty");
}

}  // namespace

CredentialStore& CredentialStore::Current() {
    if (!Slot()) Slot() = std::make_unique<DesktopCredentialStore>();
    return *Slot();
}

void CredentialStore::SetCurrent(std::unique_ptr<CredentialStore> store) {
    Slot() = std::move(store);
}

DesktopCredentialStore::DesktopCredentialStore(std::filesystem::path folderPath)
    : folder(std::move(folderPath)) {}

fs::path DesktopCredentialStore::Folder() const {
    if (folder.empty()) return DataFolder();
    std::error_code ec;
    if (!fs::exists(folder, ec)) {
        fs::create_directories(folder, ec);
        // Owner-only access is set just when the folder is created here; a folder that already
        // exists keeps its permissions.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
    }
    return folder;
}

std::optional<std::vector<unsigned char>> DesktopCredentialStore::LoadKey(
    bool quietWhenMissing) const {
    const fs::path file = Folder() / kKeyFileName;
    std::string bytes;
    const FileRead result = ReadFile(file, bytes);
    // A key that is a directory, a FIFO or a device is said whatever the caller expects:
    // it is something put there, not a key never made.
    if (result == FileRead::NotRegular) {
        WarnUnreadable(Folder() / kStoreFileName, "has a key that is not a regular file");
        return std::nullopt;
    }
    // Save passes true because it will make a key anyway; Load passes false because a store
    // without its key is worth a warning.
    if (quietWhenMissing && result != FileRead::Read) return std::nullopt;
    if (result == FileRead::Missing) {
        WarnUnreadable(Folder() / kStoreFileName, "has no key");
        return std::nullopt;
    }
    // The key must have exactly the length the cipher expects, neither cut short nor followed by
    // extra bytes.
    if (result != FileRead::Read || bytes.size() != crypto_secretbox_KEYBYTES) {
        Wipe(bytes);
        if (!quietWhenMissing) WarnUnreadable(Folder() / kStoreFileName, "has a damaged key");
        return std::nullopt;
    }
    std::vector<unsigned char> key(bytes.begin(), bytes.end());
    Wipe(bytes);
    return key;
}

// Returns the existing key or makes and stores a new one. An empty vector means the key could not
// be kept, and Save then stops before sealing anything with it.
std::vector<unsigned char> DesktopCredentialStore::LoadOrCreateKey() {
    if (auto key = LoadKey(true)) return std::move(*key);
    std::vector<unsigned char> key(crypto_secretbox_KEYBYTES);
    crypto_secretbox_keygen(key.data());
    const fs::path file = Folder() / kKeyFileName;
    const std::string_view bytes(reinterpret_cast<const char*>(key.data()), key.size());
    // The key reaches its file before Save seals data with it; otherwise the store could not be
    // opened again.
    if (!WriteFileAtomically(file, bytes)) {
        sodium_memzero(key.data(), key.size());
        return {};
    }
    // The file is created 0600 already; set it explicitly so no umask or older file decides.
    std::error_code ec;
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace,
                    ec);
    if (ec) {
        log::Error("Credential store: cannot restrict the key file " + file.string());
        sodium_memzero(key.data(), key.size());
        return {};
    }
    return key;
}

// Returns an empty map on every failure, so a Set that follows starts from nothing and replaces
// the old store.
DesktopCredentialStore::Entries DesktopCredentialStore::Load() {
    Entries entries;
    if (!SodiumReady()) return entries;
    const fs::path store = Folder() / kStoreFileName;
    RemoveLeftovers();
    std::string bytes;
    const FileRead result = ReadFile(store, bytes);
    if (result == FileRead::Missing) return entries;
    if (result == FileRead::NotRegular) {
        WarnUnreadable(store, "is not a regular file");
        return entries;
    }
    const std::string& sealed = bytes;
    constexpr size_t kHeader = kMagic.size() + crypto_secretbox_NONCEBYTES;
    // The shortest valid file is 4 magic, 24 nonce and 16 authentication bytes, 44 in all, which
    // is what an empty entry list produces. This check also keeps the size subtractions below from
    // wrapping.
    if (result != FileRead::Read || sealed.size() < kHeader + crypto_secretbox_MACBYTES ||
        std::string_view(sealed).substr(0, kMagic.size()) != kMagic) {
        WarnUnreadable(store, "is damaged");
        return entries;
    }
    auto key = LoadKey(false);
    if (!key) return entries;
    const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.data() + kMagic.size());
    const auto* cipher = reinterpret_cast<const unsigned char*>(sealed.data() + kHeader);
    const size_t cipherSize = sealed.size() - kHeader;
    std::string plain(cipherSize - crypto_secretbox_MACBYTES, '\0');
    // Opening fails when the key is wrong or when the nonce or any sealed byte has changed, so
    // Decode only sees text that was sealed with this key.
    const bool opened = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                                   cipher, cipherSize, nonce, key->data()) == 0;
    sodium_memzero(key->data(), key->size());
    if (!opened) {
        WarnUnreadable(store, "does not open with its key");
    } else if (!Decode(plain, entries)) {
        // Drops the pairs decoded before the damage, so a partial store is never returned.
        entries.clear();
        WarnUnreadable(store, "is damaged");
    }
    Wipe(plain);
    return entries;
}

void DesktopCredentialStore::RemoveLeftovers() {
    if (leftoversRemoved) return;
    // Set before the work, so removal is tried once per object whatever its outcome.
    leftoversRemoved = true;
    RemoveLeftoverTemporaries(Folder() / kStoreFileName);
    RemoveLeftoverTemporaries(Folder() / kKeyFileName);
}

bool DesktopCredentialStore::Save(const Entries& entries) {
    if (!SodiumReady()) return false;
    RemoveLeftovers();
    auto key = LoadOrCreateKey();
    if (key.empty()) return false;
    std::string plain = Encode(entries);
    std::string sealed(kMagic);
    // The buffer gets its final size before nonce points into it; a later resize could move the
    // data.
    sealed.resize(kMagic.size() + crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES +
                  plain.size());
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data() + kMagic.size());
    // The same nonce must not be used twice with one key, or the two texts could be compared
    // through their sealed bytes.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    // The authentication bytes and ciphertext go directly behind the nonce, where Load expects
    // them.
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), nonce,
                          key.data());
    sodium_memzero(key.data(), key.size());
    Wipe(plain);
    return WriteFileAtomically(Folder() / kStoreFileName, sealed);
}

std::optional<std::string> DesktopCredentialStore::Get(std::string_view entry) {
    Entries entries = Load();
    std::optional<std::string> value;
    // The value is copied out before the loaded entries are wiped; that copy is the caller's to
    // handle.
    if (const auto it = entries.find(entry); it != entries.end()) value = it->second;
    for (auto& [name, text] : entries) Wipe(text);
    return value;
}

// Rewrites the entire store for one entry. False means that Save failed.
bool DesktopCredentialStore::Set(std::string_view entry, std::string_view value) {
    Entries entries = Load();
    entries[std::string(entry)] = std::string(value);
    const bool saved = Save(entries);
    for (auto& [name, text] : entries) Wipe(text);
    return saved;
}

bool DesktopCredentialStore::Delete(std::string_view entry) {
    Entries entries = Load();
    const auto it = entries.find(entry);
    // An entry that is not found needs no write and counts as gone; otherwise the result is
    // whether the shortened map was saved.
    bool gone = true;
    if (it != entries.end()) {
        entries.erase(it);
        gone = Save(entries);
    }
    for (auto& [name, text] : entries) Wipe(text);
    return gone;
}

std::optional<std::string> FakeCredentialStore::Get(std::string_view entry) {
    calls.push_back("Get " + std::string(entry));
    if (const auto it = values.find(entry); it != values.end()) return it->second;
    return std::nullopt;
}

bool FakeCredentialStore::Set(std::string_view entry, std::string_view value) {
    calls.push_back("Set " + std::string(entry));
    // The call is recorded before this check, so tests also see refused writes.
    if (failWrites) return false;
    values[std::string(entry)] = std::string(value);
    return true;
}

bool FakeCredentialStore::Delete(std::string_view entry) {
    calls.push_back("Delete " + std::string(entry));
    // A scripted failure applies even when the entry does not exist.
    if (failWrites) return false;
    if (const auto it = values.find(entry); it != values.end()) values.erase(it);
    return true;
}

}  // namespace platform::services
