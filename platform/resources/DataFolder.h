#pragma once

#include <filesystem>

namespace platform {

// The user's data folder: preferences, credentials, caches. The setting given here,
// else $CASINO_DATA_DIR, else $XDG_DATA_HOME/casino-client, else
// ~/.local/share/casino-client. Made (mode 0700) on first use.
std::filesystem::path DataFolder();
void SetDataFolder(std::filesystem::path folder);

// Writes a whole file so that a crash leaves either the old or the new content:
// a temporary file in the same folder, flushed, then renamed over the target.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content);

}  // namespace platform
