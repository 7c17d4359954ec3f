/*
 * Keeps a map of pictures in step with a list of addresses ordered by use; each entry holds its
 * place in the list, so neither a hit nor a removal has to search it.
 */
#include "core/AvatarCache.h"

std::shared_ptr<const platform::ui::Picture> AvatarCache::Find(const std::string& url) {
    const auto it = entries.find(url);
    if (it == entries.end()) return nullptr;
    // Moves the node itself, so the stored iterator stays valid.
    uses.splice(uses.begin(), uses, it->second.use);
    return it->second.picture;
}

void AvatarCache::Add(const std::string& url,
                      std::shared_ptr<const platform::ui::Picture> picture) {
    if (picture == nullptr || entries.contains(url)) return;
    uses.push_front(url);
    // Measured before the move below empties the pointer.
    const std::size_t size = picture->pixels().size();
    entries.emplace(url, Entry{std::move(picture), size, uses.begin()});
    bytes += size;
    while (bytes > maxBytes && entries.size() > 1) Erase(uses.back());
}

void AvatarCache::Erase(const std::string& url) {
    const auto it = entries.find(url);
    if (it == entries.end()) return;
    bytes -= it->second.bytes;
    // Add passes uses.back() as the url, so this can destroy the text it refers to; the map entry
    // is therefore removed by iterator.
    uses.erase(it->second.use);
    entries.erase(it);
}
