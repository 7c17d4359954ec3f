#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/ui/Picture.h"

// Avatar pictures by address (compared exactly), kept within a budget of decoded bytes:
// addresses come from the server and from other players, so the pictures of a long run
// would otherwise pile up without end. Past the budget the least recently used go; a
// widget that shows one keeps it, and its address is downloaded again when next asked.
class AvatarCache {
  public:
    // Four of the largest avatars accepted, some thousand of the usual ones.
    static constexpr std::size_t kDefaultMaxBytes = 64 * 1024 * 1024;

    AvatarCache() = default;
    explicit AvatarCache(std::size_t maxBytes) : maxBytes(maxBytes) {}

    // The picture of the address, which now counts as the most recently used; null when
    // none is kept.
    std::shared_ptr<const platform::ui::Picture> Find(const std::string& url);
    // Keeps the picture unless the address has one already. The newest picture stays even
    // alone over the budget.
    void Add(const std::string& url, std::shared_ptr<const platform::ui::Picture> picture);
    void Erase(const std::string& url);
    bool Contains(const std::string& url) const { return entries.contains(url); }
    std::size_t Size() const { return entries.size(); }
    // Decoded bytes of the pictures kept.
    std::size_t Bytes() const { return bytes; }

  private:
    struct Entry {
        std::shared_ptr<const platform::ui::Picture> picture;
        std::size_t bytes = 0;
        std::list<std::string>::iterator use;
    };

    std::size_t maxBytes = kDefaultMaxBytes;
    std::size_t bytes = 0;
    std::list<std::string> uses;  // the most recently used first
    std::unordered_map<std::string, Entry> entries;
};
