#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/routine/Routine.h"

// The delayed steps, routines and count-ups of one screen, one match or one seat, all run
// on the hub. A step that ends lets go of its entry, so a long stay keeps only the pending
// ones. A step may carry the final state it leaves behind: Stop ends every pending step at
// once and applies those final states, so stopping never loses what the player should see
// (money shown, cards face up, a board closed); Drop ends them without, for a screen that
// goes.
class StepScope {
  public:
    using Action = std::function<void()>;

    StepScope();
    ~StepScope();
    StepScope(const StepScope&) = delete;
    StepScope& operator=(const StepScope&) = delete;

    // Starts the routine on the hub; the handle is empty when nothing started (no hub).
    platform::RoutineHandle Start(platform::Routine routine, Action onStop = {});
    // Runs the step once after the seconds (scaled).
    platform::RoutineHandle Delay(float seconds, Action step, Action onStop = {});

    // Ends every pending step and then applies their final states, in start order. Steps
    // started by a final state belong to the scope afresh.
    void Stop();
    // Ends one pending step with its final state; a handle of no pending step is ignored.
    void Stop(platform::RoutineHandle handle);
    // Ends every pending step without its final state.
    void Drop();

    bool IsPending(platform::RoutineHandle handle) const;
    size_t Pending() const { return book->entries.size(); }
    // The pending steps, in start order.
    std::vector<platform::RoutineHandle> Handles() const;

  private:
    struct Entry {
        platform::RoutineHandle handle;
        Action onStop;
    };
    struct Book {
        uint64_t next = 1;
        // By start order; the keys of the started ones by their routine's id.
        std::map<uint64_t, Entry> entries;
        std::unordered_map<uint64_t, uint64_t> keys;
        void Erase(uint64_t key);
    };
    static platform::Routine Tracked(platform::Routine body, std::weak_ptr<Book> book,
                                     uint64_t key);
    static platform::Routine Delayed(float seconds, Action step, std::weak_ptr<Book> book,
                                     uint64_t key);
    platform::RoutineHandle Begin(uint64_t key, platform::Routine routine, Action onStop);
    void End(bool applyFinal);

    std::shared_ptr<Book> book;
};
