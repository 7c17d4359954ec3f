#include "core/StepScope.h"

#include <utility>

#include "core/HubRoutines.h"

StepScope::StepScope() : book(std::make_shared<Book>()) {}

StepScope::~StepScope() {
    Drop();
}

platform::Routine StepScope::Tracked(platform::Routine body, std::weak_ptr<Book> book,
                                     uint64_t key) {
    co_await std::move(body);
    if (auto owner = book.lock()) owner->entries.erase(key);
}

platform::Routine StepScope::Delayed(float seconds, Action step, std::weak_ptr<Book> book,
                                     uint64_t key) {
    co_await platform::Wait(seconds);
    // Let go before the step runs: a step that stops its own scope is not stopped early.
    if (auto owner = book.lock()) owner->entries.erase(key);
    if (step) step();
}

platform::RoutineHandle StepScope::Begin(uint64_t key, platform::Routine routine, Action onStop) {
    // Entered before the start: the routine's first part runs at once and may end it.
    book->entries.emplace(key, Entry{{}, std::move(onStop)});
    const platform::RoutineHandle handle = HubRoutines::Start(std::move(routine));
    const auto found = book->entries.find(key);
    if (found == book->entries.end()) return handle;
    if (handle.IsValid())
        found->second.handle = handle;
    else
        book->entries.erase(found);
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
    if (!handle.IsValid()) return;
    for (auto it = book->entries.begin(); it != book->entries.end(); ++it) {
        if (it->second.handle != handle) continue;
        Action onStop = std::move(it->second.onStop);
        book->entries.erase(it);
        HubRoutines::Stop(handle);
        if (onStop) onStop();
        return;
    }
}

bool StepScope::IsPending(platform::RoutineHandle handle) const {
    if (!handle.IsValid()) return false;
    for (const auto& [key, entry] : book->entries)
        if (entry.handle == handle) return true;
    return false;
}

std::vector<platform::RoutineHandle> StepScope::Handles() const {
    std::vector<platform::RoutineHandle> handles;
    handles.reserve(book->entries.size());
    for (const auto& [key, entry] : book->entries) handles.push_back(entry.handle);
    return handles;
}
