#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/ParamObject.h"

// A small number standing for a command name, the same for equal names; lets a poll
// skip the items a controller can never take without comparing texts.
int ResponseCommandId(std::string_view cmd);

// One item of the response queue: the command without its area prefix, its parameters
// and the room it came from.
struct ExtensionResponse {
    // The room of a zone answer or of a response the client made itself.
    static constexpr int kNoRoom = -1;

    ExtensionResponse() = default;
    ExtensionResponse(std::string cmd, platform::net::ParamObject params, int roomId = kNoRoom)
        : ExtCmd(std::move(cmd)), ExtParams(std::move(params)), RoomId(roomId) {}

    std::string ExtCmd;
    platform::net::ParamObject ExtParams;
    int RoomId = kNoRoom;

    // ResponseCommandId(ExtCmd), worked out on first use.
    int CommandId() const {
        if (cmdId < 0) cmdId = ResponseCommandId(ExtCmd);
        return cmdId;
    }

  private:
    mutable int cmdId = -1;
};

// The commands a controller's UpdateResponse can accept at all. Items of other commands
// are passed over without asking the controller, exactly as if it declined them.
class ResponseFilter {
  public:
    ResponseFilter(std::initializer_list<std::string_view> commands);
    // Every command: the controller is asked about every item.
    static ResponseFilter All();
    // The commands of both, for a controller that takes two answer lists in one poll.
    static ResponseFilter Union(const ResponseFilter& a, const ResponseFilter& b);

    // The commands taken, for a quick look at whether the queue holds any of them;
    // empty for All().
    const std::vector<int>& Commands() const { return ids; }
    bool TakesAll() const { return all; }

    bool Accepts(int commandId) const {
        if (all) return true;
        const auto word = static_cast<size_t>(commandId) / 64;
        return word < bits.size() && (bits[word] >> (commandId % 64) & 1) != 0;
    }

  private:
    ResponseFilter() = default;
    bool all = false;
    std::vector<uint64_t> bits;
    std::vector<int> ids;
};

// The response queue: items in arrival order, and for each command the places of its
// items, so that a poll walks only the items of the commands it takes. A taken item
// leaves a hole; holes go from the front at once and from inside once they outnumber
// the items, never while a walk runs.
class ResponseQueue {
    struct Slot;

  public:
    // Over the items still queued, oldest first.
    class const_iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = ExtensionResponse;
        using difference_type = std::ptrdiff_t;
        using pointer = const ExtensionResponse*;
        using reference = const ExtensionResponse&;

        const_iterator() = default;
        reference operator*() const { return (*slots)[index].item; }
        pointer operator->() const { return &(*slots)[index].item; }
        const_iterator& operator++() {
            ++index;
            SkipTaken();
            return *this;
        }
        const_iterator operator++(int) {
            auto old = *this;
            ++*this;
            return old;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.index == b.index;
        }

      private:
        friend class ResponseQueue;
        const_iterator(const std::deque<Slot>* slots, size_t index) : slots(slots), index(index) {
            SkipTaken();
        }
        void SkipTaken() {
            while (index < slots->size() && !(*slots)[index].queued) ++index;
        }
        const std::deque<Slot>* slots = nullptr;
        size_t index = 0;
    };

    size_t size() const { return live; }
    bool empty() const { return live == 0; }
    const_iterator begin() const { return {&slots, 0}; }
    const_iterator end() const { return {&slots, slots.size()}; }
    // The queue must not be empty.
    const ExtensionResponse& front() const { return *begin(); }
    const ExtensionResponse& back() const;
    // The i-th item still queued, i below size(); walks from the front.
    const ExtensionResponse& operator[](size_t i) const { return *std::next(begin(), i); }

    void Push(std::string cmd, platform::net::ParamObject params,
              int roomId = ExtensionResponse::kNoRoom);
    void Clear();
    // Removes every queued item that came from the room; returns how many went.
    size_t DropRoom(int roomId);
    // Removes the oldest queued items of the command until at most `keep` are left.
    void Trim(int commandId, size_t keep);
    // How many items of the command are queued.
    size_t CountOf(int commandId) const {
        const auto id = static_cast<size_t>(commandId);
        return id < byCommand.size() ? byCommand[id].queued : 0;
    }
    // Whether any queued item is of a command the filter names (false for All()).
    bool HoldsAnyOf(const ResponseFilter& filter) const;

    // The items a filter accepts, oldest first, including those queued while the walk
    // runs. Offered items stay in place until the last walk has ended.
    class Walk {
      public:
        Walk(ResponseQueue& queue, const ResponseFilter& filter);
        ~Walk();
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

        // The next item, or null at the end.
        const ExtensionResponse* Next();
        // Removes the item Next returned last.
        void TakeCurrent();

      private:
        struct Cursor {
            int command;
            size_t index;  // into that command's places
        };
        ResponseQueue& queue;
        bool all;
        size_t nextSlot = 0;  // for All()
        std::vector<Cursor> cursors;
        uint64_t current = 0;
        bool hasCurrent = false;
    };

  private:
    struct Slot {
        ExtensionResponse item;
        bool queued = true;
    };
    // The places (sequence numbers) of one command's items, oldest first; places before
    // `head` are all taken, places after it may be.
    struct CommandItems {
        std::vector<uint64_t> places;
        size_t head = 0;
        size_t queued = 0;
    };

    bool IsQueued(uint64_t place) const {
        return place >= firstPlace && place - firstPlace < slots.size() &&
               slots[place - firstPlace].queued;
    }
    void Take(uint64_t place);
    // Tidies now unless a walk runs (the last walk to end tidies).
    void TidyUnlessWalking() {
        if (walks == 0) Tidy();
    }
    void Tidy();
    void CloseHoles();

    std::deque<Slot> slots;  // slots[i] is at place firstPlace + i
    uint64_t firstPlace = 0;
    size_t live = 0;
    size_t holes = 0;  // taken slots still in `slots`
    std::vector<CommandItems> byCommand;
    std::vector<uint64_t> takenSinceTidy;
    int walks = 0;
};
