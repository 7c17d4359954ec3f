#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// The user's data folder: preferences, credentials, caches. The setting given here,
// else $CASINO_DATA_DIR, else $XDG_DATA_HOME/casino-client, else
// ~/.local/share/casino-client. Made (mode 0700) on first use.
std::filesystem::path DataFolder();
void SetDataFolder(std::filesystem::path folder);

// Writes a whole file so that a crash leaves either the old or the new content:
// a temporary file in the same folder, flushed, then renamed over the target.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content);

// Removes the temporaries that WriteFileAtomically left beside the file when its process
// was killed mid-write. Those of a process still running (another instance writing at
// this moment) stay.
void RemoveLeftoverTemporaries(const std::filesystem::path& file);

enum class FileRead { Read, Missing, NotRegular, TooLarge, Failed };
// Reads a whole file of at most maxBytes into content. Only a regular file is read (a
// link to one is followed): a FIFO, a device or a directory is refused without waiting on
// it or reading it.
FileRead ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes,
                         std::string& content);

}  // namespace platform
