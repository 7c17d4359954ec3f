#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/net/ParamArray.h"

// The entries of a list by seat ("list_players", "game_result") that count: the last entry
// of each seat 0..seats-1, as indexes in list order. A later entry of a seat replaces the
// earlier one, and an entry of no seat is dropped, so a long list costs a seat's work each.
inline std::vector<std::size_t> LastEntryOfEachSeat(const platform::net::ParamArray& list,
                                                    int seats, const char* seatKey = "seat") {
    const std::size_t none = list.Size();
    std::vector<std::size_t> last(seats > 0 ? static_cast<std::size_t>(seats) : 0, none);
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const auto entry = list.GetParamObject(i);
        if (!entry) continue;
        const int seat = entry->GetInt(seatKey);
        if (seat >= 0 && seat < seats) last[static_cast<std::size_t>(seat)] = i;
    }
    std::vector<std::size_t> kept;
    for (std::size_t i : last)
        if (i != none) kept.push_back(i);
    std::sort(kept.begin(), kept.end());
    return kept;
}
