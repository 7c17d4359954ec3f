/*
 * Keeps a book of pending steps so that they can be ended together or one by one. Start and Delay
 * each take a fresh key and wrap their work in a routine that erases that key's entry, and Begin
 * enters the key and starts the routine on the hub. The routines hold the book weakly, so one that
 * resumes after the scope is gone finds nothing to erase. Both forms of Stop remove entries before
 * any final state runs, which lets a final state use the scope again.
 */
#include "core/StepScope.h"

#include <utility>

#include "core/HubRoutines.h"

StepScope::StepScope() : book(std::make_shared<Book>()) {}

StepScope::~StepScope() {
    Drop();
}

void StepScope::Book::Erase(uint64_t key) {
    const auto found = entries.find(key);
    if (found == entries.end()) return;
    keys.erase(found->second.handle.id);
    entries.erase(found);
}

// The entry stays until the whole body has ended, unlike in Delayed, where it goes just before the
// step.
platform::Routine StepScope::Tracked(platform::Routine body, std::weak_ptr<Book> book,
                                     uint64_t key) {
    co_await std::move(body);
    if (auto owner = book.lock()) owner->Erase(key);
}

platform::Routine StepScope::Delayed(float seconds, Action step, std::weak_ptr<Book> book,
                                     uint64_t key) {
    co_await platform::Wait(seconds);
    // Let go before the step runs: a step that stops its own scope is not stopped early.
    if (auto owner = book.lock()) owner->Erase(key);
    if (step) step();
}

platform::RoutineHandle StepScope::Begin(uint64_t key, platform::Routine routine, Action onStop) {
    // Entered before the start: the routine's first part runs at once and may end it.
    book->entries.emplace(key, Entry{{}, std::move(onStop)});
    const platform::RoutineHandle handle = HubRoutines::Start(std::move(routine));
    // Looked up again because the routine's first part may have removed the entry; the handle is
    // then returned but IsPending is false for it.
    const auto found = book->entries.find(key);
    if (found == book->entries.end()) return handle;
    if (handle.IsValid()) {
        found->second.handle = handle;
        book->keys[handle.id] = key;
    } else {
        // Nothing started, so the entry goes without its onStop being called.
        book->entries.erase(found);
    }
    return handle;
}

platform::RoutineHandle StepScope::Start(platform::Routine routine, Action onStop) {
    const uint64_t key = book->next++;
    return Begin(key, Tracked(std::move(routine), book, key), std::move(onStop));
}

platform::RoutineHandle StepScope::Delay(float seconds, Action step, Action onStop) {
    const uint64_t key = book->next++;
    return Begin(key, Delayed(seconds, std::move(step), book, key), std::move(onStop));
}

void StepScope::End(bool applyFinal) {
    // Taken out first: a final state may start steps of this scope again.
    std::map<uint64_t, Entry> ended = std::exchange(book->entries, {});
    // The ids go with the entries, and every routine is stopped before the first final state runs.
    book->keys.clear();
    for (const auto& [key, entry] : ended) HubRoutines::Stop(entry.handle);
    if (!applyFinal) return;
    for (auto& [key, entry] : ended)
        if (entry.onStop) entry.onStop();
}

void StepScope::Stop() {
    End(true);
}

void StepScope::Drop() {
    End(false);
}

void StepScope::Stop(platform::RoutineHandle handle) {
    if (!IsPending(handle)) return;
    const auto found = book->entries.find(book->keys.at(handle.id));
    // Moved out before Erase destroys the entry. A final state that stops the same handle again
    // then returns at the IsPending test.
    Action onStop = std::move(found->second.onStop);
    book->Erase(found->first);
    HubRoutines::Stop(handle);
    if (onStop) onStop();
}

bool StepScope::IsPending(platform::RoutineHandle handle) const {
    return handle.IsValid() && book->keys.count(handle.id) != 0;
}

std::vector<platform::RoutineHandle> StepScope::Handles() const {
    std::vector<platform::RoutineHandle> handles;
    handles.reserve(book->entries.size());
    for (const auto& [key, entry] : book->entries) handles.push_back(entry.handle);
    return handles;
}
