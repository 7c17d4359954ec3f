#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// The key-value preference store: ints, floats and texts by key, kept in
// <data folder>/preferences.json. Every change is saved at once, crash-safe. A store
// that cannot be read is moved aside (kept for inspection) and a fresh one starts.
// Never put a secret here: the file is plain text.
class Preferences {
  public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static bool Save();

    // Forgets what is in memory; the next access reads the file again (a restart).
    static void Reload();
    static std::filesystem::path File();
};

}  // namespace platform
