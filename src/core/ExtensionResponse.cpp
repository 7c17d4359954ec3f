#include "core/ExtensionResponse.h"

#include <unordered_map>

int ResponseCommandId(std::string_view cmd) {
    // Main thread only, like the queue itself.
    static std::unordered_map<std::string, int> ids;
    auto it = ids.find(std::string(cmd));
    if (it != ids.end()) return it->second;
    const int id = static_cast<int>(ids.size());
    ids.emplace(std::string(cmd), id);
    return id;
}

ResponseFilter::ResponseFilter(std::initializer_list<std::string_view> commands) {
    for (std::string_view cmd : commands) {
        const int commandId = ResponseCommandId(cmd);
        ids.push_back(commandId);
        const auto id = static_cast<size_t>(commandId);
        if (bits.size() <= id / 64) bits.resize(id / 64 + 1, 0);
        bits[id / 64] |= uint64_t{1} << (id % 64);
    }
}

ResponseFilter ResponseFilter::All() {
    ResponseFilter filter;
    filter.all = true;
    return filter;
}
