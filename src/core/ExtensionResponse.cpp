/*
 * Keeps responses in arrival order and finds those of a given command without scanning the rest.
 * Each item has a place, a sequence number that stays valid while slots are popped from the front,
 * and byCommand lists the places of each command. Push fills both, a Walk offers items from them,
 * and Take only marks a slot as a hole. Tidy reclaims holes once no walk is running, because walks
 * hold indexes and handlers hold references into the storage.
 */
#include "core/ExtensionResponse.h"

#include <algorithm>
#include <unordered_map>

// Ids count up from 0 in order of first use and are never given back, so they can index byCommand
// and the filter's bits directly, and a cached id stays right after the queue is cleared.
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
        // One bit for each id, 64 to a word: id 70 sets bit 6 of word 1, so bits must hold at
        // least two words.
        bits[id / 64] |= uint64_t{1} << (id % 64);
    }
}

ResponseFilter ResponseFilter::Union(const ResponseFilter& a, const ResponseFilter& b) {
    // A filter that takes everything has no id list to merge, so the result must be All() itself.
    if (a.all || b.all) return All();
    ResponseFilter filter = a;
    for (int commandId : b.ids) {
        const auto id = static_cast<size_t>(commandId);
        if (filter.Accepts(commandId)) continue;
        filter.ids.push_back(commandId);
        if (filter.bits.size() <= id / 64) filter.bits.resize(id / 64 + 1, 0);
        filter.bits[id / 64] |= uint64_t{1} << (id % 64);
    }
    return filter;
}

ResponseFilter ResponseFilter::All() {
    ResponseFilter filter;
    filter.all = true;
    return filter;
}

const ExtensionResponse& ResponseQueue::back() const {
    // Steps back over holes at the end. The queue must hold an item, or the subtraction wraps
    // around.
    size_t i = slots.size() - 1;
    while (i > 0 && !slots[i].queued) --i;
    return slots[i].item;
}

void ResponseQueue::Push(std::string cmd, platform::net::ParamObject params, int roomId) {
    // With firstPlace 10 and three slots, the new place is 13. Holes count as slots here, which
    // keeps places unique and rising.
    const uint64_t place = firstPlace + slots.size();
    slots.push_back(Slot{ExtensionResponse(std::move(cmd), std::move(params), roomId), true});
    const auto id = static_cast<size_t>(slots.back().item.CommandId());
    if (byCommand.size() <= id) byCommand.resize(id + 1);
    byCommand[id].places.push_back(place);
    ++byCommand[id].queued;
    ++live;
}

void ResponseQueue::Clear() {
    slots.clear();
    firstPlace = 0;
    live = holes = 0;
    byCommand.clear();
    // Places start again from 0, so an old entry left here would make the next Tidy blank a new
    // item.
    takenSinceTidy.clear();
}

size_t ResponseQueue::DropRoom(int roomId) {
    size_t dropped = 0;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i].queued || slots[i].item.RoomId != roomId) continue;
        // Take leaves the slot where it is, so the loop index stays right; popping has to wait
        // until the loop is over.
        Take(firstPlace + i);
        ++dropped;
    }
    if (dropped > 0) TidyUnlessWalking();
    return dropped;
}

void ResponseQueue::Trim(int commandId, size_t keep) {
    const auto id = static_cast<size_t>(commandId);
    if (id >= byCommand.size() || byCommand[id].queued <= keep) return;
    const CommandItems& items = byCommand[id];
    // Take lowers items.queued through the reference, which ends the loop: with five queued and
    // keep 2, the three oldest go.
    for (size_t i = items.head; i < items.places.size() && items.queued > keep; ++i)
        if (IsQueued(items.places[i])) Take(items.places[i]);
    TidyUnlessWalking();
}

// All() names no ids and gets false, so PollResponse asks TakesAll() first.
bool ResponseQueue::HoldsAnyOf(const ResponseFilter& filter) const {
    for (int id : filter.Commands()) {
        const auto i = static_cast<size_t>(id);
        if (i < byCommand.size() && byCommand[i].queued > 0) return true;
    }
    return false;
}

void ResponseQueue::Tidy() {
    // Contents go now (an answer may be large); the slot itself stays until it can go.
    for (uint64_t place : takenSinceTidy) {
        if (place < firstPlace || place - firstPlace >= slots.size()) continue;
        ExtensionResponse& item = slots[place - firstPlace].item;
        // Looked up before the item is blanked, since blanking also resets its command id.
        CommandItems& items = byCommand[static_cast<size_t>(item.CommandId())];
        item = ExtensionResponse();
        while (items.head < items.places.size() && !IsQueued(items.places[items.head]))
            ++items.head;
        // Waiting until at least half the list is spent means an erase moves no more entries than
        // it removes: at head 32 of 64 places, 32 go and 32 move.
        if (items.head >= 32 && items.head * 2 >= items.places.size()) {
            items.places.erase(items.places.begin(),
                               items.places.begin() + static_cast<std::ptrdiff_t>(items.head));
            items.head = 0;
        }
    }
    takenSinceTidy.clear();
    while (!slots.empty() && !slots.front().queued) {
        slots.pop_front();
        // Rises with each pop so that the remaining items keep their places: the item at place 11
        // moves from slot 1 to slot 0 as firstPlace goes from 10 to 11.
        ++firstPlace;
        --holes;
    }
    if (holes >= 64 && holes > live) CloseHoles();
}

// Closing inner holes changes places: with 10 and 12 queued and 11 a hole, 12 becomes 11. The
// lists are therefore rebuilt front to back, which keeps each in rising order; the queued counts
// do not change.
void ResponseQueue::CloseHoles() {
    std::erase_if(slots, [](const Slot& s) { return !s.queued; });
    holes = 0;
    for (auto& items : byCommand) {
        items.places.clear();
        items.head = 0;
    }
    for (size_t i = 0; i < slots.size(); ++i)
        byCommand[static_cast<size_t>(slots[i].item.CommandId())].places.push_back(firstPlace + i);
}

ResponseQueue::Walk::Walk(ResponseQueue& queue, const ResponseFilter& filter)
    : queue(queue), all(filter.TakesAll()) {
    ++queue.walks;
    if (all) return;
    for (int id : filter.Commands()) {
        if (std::any_of(cursors.begin(), cursors.end(),
                        [&](const Cursor& c) { return c.command == id; }))
            continue;  // a command named twice is still walked once
        const auto i = static_cast<size_t>(id);
        // A command with no list yet starts at 0, so an item the handler queues during the walk is
        // still found.
        cursors.push_back({id, i < queue.byCommand.size() ? queue.byCommand[i].head : 0});
    }
}

ResponseQueue::Walk::~Walk() {
    // With nested walks only the last to end tidies, so the indexes of the outer one stay valid.
    if (--queue.walks == 0) queue.Tidy();
}

// Without All() this merges the lists of the filter's commands by lowest place: with cursors at
// places 4 and 2 it returns 2, and 4 is offered next.
const ExtensionResponse* ResponseQueue::Walk::Next() {
    hasCurrent = false;
    if (all) {
        auto& inOrder = queue.slots;
        while (nextSlot < inOrder.size() && !inOrder[nextSlot].queued) ++nextSlot;
        if (nextSlot >= inOrder.size()) return nullptr;
        current = queue.firstPlace + nextSlot++;
    } else {
        // The oldest next item among the commands taken.
        Cursor* oldest = nullptr;
        uint64_t oldestPlace = 0;
        for (auto& cursor : cursors) {
            const auto id = static_cast<size_t>(cursor.command);
            if (id >= queue.byCommand.size()) continue;
            const auto& places = queue.byCommand[id].places;
            while (cursor.index < places.size() && !queue.IsQueued(places[cursor.index]))
                ++cursor.index;
            if (cursor.index >= places.size()) continue;
            if (oldest == nullptr || places[cursor.index] < oldestPlace) {
                oldest = &cursor;
                oldestPlace = places[cursor.index];
            }
        }
        if (oldest == nullptr) return nullptr;
        // Only the chosen cursor moves on; the others offer the same item again on the next call.
        ++oldest->index;
        current = oldestPlace;
    }
    hasCurrent = true;
    return &queue.slots[current - queue.firstPlace].item;
}

// The place must still be queued, or the counts would drop twice. The contents stay until Tidy, as
// a handler may still be reading them.
void ResponseQueue::Take(uint64_t place) {
    Slot& slot = slots[place - firstPlace];
    slot.queued = false;
    --live;
    ++holes;
    --byCommand[static_cast<size_t>(slot.item.CommandId())].queued;
    takenSinceTidy.push_back(place);
}

void ResponseQueue::Walk::TakeCurrent() {
    // A walk inside the handler may have taken it already.
    if (!hasCurrent || !queue.IsQueued(current)) return;
    queue.Take(current);
    hasCurrent = false;
}
