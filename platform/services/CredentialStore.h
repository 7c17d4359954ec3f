#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::services {

// The device's protected store for secrets such as the remembered password: values by
// entry name, kept encrypted and readable only by this user.
class CredentialStore {
  public:
    virtual ~CredentialStore() = default;
    // Nothing when the entry was never stored (or the store cannot be read).
    virtual std::optional<std::string> Get(std::string_view entry) = 0;
    // False when the value could not be kept.
    virtual bool Set(std::string_view entry, std::string_view value) = 0;
    // True when the entry is gone afterwards (also when it never existed).
    virtual bool Delete(std::string_view entry) = 0;

    // The store in use: the desktop one unless a test set another.
    static CredentialStore& Current();
    static void SetCurrent(std::unique_ptr<CredentialStore> store);
};

// The desktop: one file in the data folder, encrypted (XSalsa20-Poly1305, a fresh nonce
// with every write) under a random key kept in a separate file of mode 0600. A store that
// is damaged, or does not open with the key, reads as empty; the next write replaces it.
class DesktopCredentialStore final : public CredentialStore {
  public:
    static constexpr const char* kStoreFileName = "credentials.bin";
    static constexpr const char* kKeyFileName = "credentials.key";

    // An empty folder means the data folder at the time of each call.
    explicit DesktopCredentialStore(std::filesystem::path folder = {});

    std::optional<std::string> Get(std::string_view entry) override;
    bool Set(std::string_view entry, std::string_view value) override;
    bool Delete(std::string_view entry) override;

  private:
    using Entries = std::map<std::string, std::string, std::less<>>;

    std::filesystem::path Folder() const;
    // Reads the key; nothing when it is missing or damaged.
    std::optional<std::vector<unsigned char>> LoadKey(bool quietWhenMissing) const;
    std::vector<unsigned char> LoadOrCreateKey();
    Entries Load();
    bool Save(const Entries& entries);
    // Once per store: temporaries of a write that was killed are removed.
    void RemoveLeftovers();

    std::filesystem::path folder;
    bool leftoversRemoved = false;
};

// For tests: keeps values in memory, records what was asked and fails writes when told.
class FakeCredentialStore final : public CredentialStore {
  public:
    std::optional<std::string> Get(std::string_view entry) override;
    bool Set(std::string_view entry, std::string_view value) override;
    bool Delete(std::string_view entry) override;

    std::map<std::string, std::string, std::less<>> values;
    // "Get password", "Set password", "Delete password": the entry names only.
    std::vector<std::string> calls;
    bool failWrites = false;
};

}  // namespace platform::services
