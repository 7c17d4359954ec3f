/*
 * Keeps the user's settings as one JSON object in memory, read from disk on first use and written
 * back whole after each change. Getters go through Value and setters through Put, and both reach
 * the store through Loaded, which replaces an unusable file with an empty store after trying to
 * move it aside. The store belongs to the folder in force when it was loaded, while Save asks for
 * the path anew, so a change of data folder needs Reload before the next access.
 */
#include "platform/resources/Preferences.h"

#include <chrono>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/resources/DataFolder.h"
#include "platform/scene/Log.h"

namespace platform {
namespace {

// Each value remembers its type: {"key": {"int": 3}}, {"key": {"text": "a"}}.
std::optional<nlohmann::json>& Store() {
    // No value means "not loaded yet", which differs from a loaded store without keys; Reload
    // relies on this.
    static std::optional<nlohmann::json> store;
    return store;
}

// The getters convert without further type checks, so a single bad entry makes the whole store
// invalid. {"a": {"int": 3}} passes; {"a": 3} fails, and so does {"a": {"int": 3, "text": "b"}}
// because it has two types.
bool Valid(const nlohmann::json& j) {
    if (!j.is_object()) return false;
    for (const auto& [key, value] : j.items()) {
        if (!value.is_object() || value.size() != 1) return false;
        const bool ok = (value.contains("int") && value["int"].is_number_integer()) ||
                        (value.contains("float") && value["float"].is_number()) ||
                        (value.contains("text") && value["text"].is_string());
        if (!ok) return false;
    }
    return true;
}

// Far above what a few settings take; a larger file is not ours.
constexpr std::size_t kMaxStoreBytes = 1 << 20;

// Why the store file cannot be used, for the log.
std::string_view Unreadable(FileRead result) {
    switch (result) {
        case FileRead::NotRegular:
            return "is not a regular file";
        case FileRead::TooLarge:
            return "is too large";
        default:
            return "is unreadable";
    }
}

// The reference points into the shared store and must not be kept across Reload, which destroys
// what it refers to.
nlohmann::json& Loaded() {
    auto& store = Store();
    if (store) return *store;
    const auto file = Preferences::File();
    // Runs before this process writes the store, since Save has to load it first; the cleanup
    // counts on that when it treats our own process id as not running.
    RemoveLeftoverTemporaries(file);
    std::string text;
    const FileRead result = ReadRegularFile(file, kMaxStoreBytes, text);
    // A missing file is the normal first start: an empty store, no warning, and nothing written
    // until a setting changes.
    if (result == FileRead::Missing) {
        store = nlohmann::json::object();
        return *store;
    }
    if (result == FileRead::Read) {
        // The last argument turns exceptions off, so broken text comes back as a discarded value
        // and falls through to the move below.
        auto parsed = nlohmann::json::parse(text, nullptr, false);
        if (!parsed.is_discarded() && Valid(parsed)) {
            store = std::move(parsed);
            return *store;
        }
    }
    const auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
    const auto aside = file.string() + ".corrupt-" + std::to_string(stamp);
    std::error_code ec;
    // Renamed out of the way so that the next Save does not overwrite content that may still be of
    // use. The time in the name keeps earlier copies apart.
    std::filesystem::rename(file, aside, ec);
    const std::string why(Unreadable(result));  // Read: its text is not a store
    if (ec)
        log::Warning("Preferences " + file.string() + " " + why +
                     " and cannot be moved aside; started afresh");
    else
        log::Warning("Preferences " + file.string() + " " + why + "; moved to " + aside +
                     " and started afresh");
    store = nlohmann::json::object();
    return *store;
}

// A key stored under another type counts as absent: after SetInt("a", 3), GetFloat("a", 1.0f)
// gives 1.0f. The pointer leads into the store, so use it before the next change.
const nlohmann::json* Value(std::string_view key, const char* type) {
    auto& store = Loaded();
    auto it = store.find(key);
    if (it == store.end() || !it->contains(type)) return nullptr;
    return &(*it)[type];
}

void Put(std::string_view key, const char* type, nlohmann::json value) {
    // Replaces the whole entry instead of adding to it, so that it keeps exactly one type as Valid
    // demands. SetString on a key that held an int leaves only {"text": ...}.
    Loaded()[std::string(key)] = nlohmann::json{{type, std::move(value)}};
    Preferences::Save();
}

}  // namespace

std::filesystem::path Preferences::File() {
    return DataFolder() / "preferences.json";
}

int Preferences::GetInt(std::string_view key, int defaultValue) {
    const auto* v = Value(key, "int");
    return v ? v->get<int>() : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    const auto* v = Value(key, "float");
    return v ? v->get<float>() : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    const auto* v = Value(key, "text");
    return v ? v->get<std::string>() : std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, int value) {
    Put(key, "int", value);
}
void Preferences::SetFloat(std::string_view key, float value) {
    Put(key, "float", value);
}
void Preferences::SetString(std::string_view key, std::string_view value) {
    Put(key, "text", std::string(value));
}

bool Preferences::HasKey(std::string_view key) {
    // True whatever the stored type, so a getter of another type can still return its default.
    return Loaded().contains(key);
}

void Preferences::DeleteKey(std::string_view key) {
    auto& store = Loaded();
    auto it = store.find(key);
    // An absent key changes nothing, so the file is not written again.
    if (it == store.end()) return;
    store.erase(it);
    Save();
}

void Preferences::DeleteAll() {
    // Going through Loaded first means that an unusable file is still handled there before the
    // empty store is saved.
    Loaded() = nlohmann::json::object();
    Save();
}

bool Preferences::Save() {
    return WriteFileAtomically(File(), Loaded().dump(2));
}

void Preferences::Reload() {
    // Only memory is dropped; the next access reads the file again, along with changes made to it
    // from outside.
    Store().reset();
}

}  // namespace platform
