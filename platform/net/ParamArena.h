#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform::net {

// The memory of one decoded frame. The decoder places every container of the frame
// here by bumping a pointer, and nothing in it is freed one by one: the arena goes as
// a whole once the last holder lets go. Holders are the decoded top object, its
// copies and every nested object or array a getter hands out, so whatever a reader
// keeps stays valid for as long as it is held, on any thread. Only the decoder
// allocates, before the frame leaves its thread; afterwards the arena is read-only
// and its end is synchronised by the shared count.
class ParamArena : public std::enable_shared_from_this<ParamArena> {
  public:
    // expected: a guess of the bytes needed, so that most frames take one block. The
    // first block is made when first needed.
    explicit ParamArena(std::size_t expected);
    ~ParamArena();
    ParamArena(const ParamArena&) = delete;
    ParamArena& operator=(const ParamArena&) = delete;

    void* Allocate(std::size_t bytes, std::size_t align) {
        const std::size_t pad = (0 - reinterpret_cast<std::uintptr_t>(cur)) & (align - 1);
        if (pad <= Left() && bytes <= Left() - pad) [[likely]] {
            std::byte* p = cur + pad;
            cur = p + bytes;
            return p;
        }
        return Grow(bytes, align);
    }

    // A T built in the arena. Its destructor never runs unless DestroyLater is called:
    // only a T that owns heap memory (a long text) needs it.
    template <typename T, typename... Args>
    T* New(Args&&... args) {
        static_assert(alignof(T) <= alignof(std::max_align_t));
        return ::new (Allocate(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
    }
    template <typename T>
    void DestroyLater(T* object) {
        auto* cleanup = static_cast<Cleanup*>(Allocate(sizeof(Cleanup), alignof(Cleanup)));
        *cleanup = Cleanup{cleanups, [](void* p) { static_cast<T*>(p)->~T(); }, object};
        cleanups = cleanup;
    }

  private:
    struct Block {
        Block* next;
    };
    struct Cleanup {
        Cleanup* next;
        void (*destroy)(void*);
        void* object;
    };
    static constexpr std::size_t kMinBlock = 512;
    static constexpr std::size_t kMaxBlock = std::size_t{64} << 20;

    std::size_t Left() const { return static_cast<std::size_t>(end - cur); }
    void* Grow(std::size_t bytes, std::size_t align);

    std::byte* cur = nullptr;
    std::byte* end = nullptr;
    std::size_t blockSize;
    Block* blocks = nullptr;
    Cleanup* cleanups = nullptr;
};

// The allocator of every container in a ParamObject or ParamArray: the frame's arena
// for what the decoder built, the heap for everything else. Copies always go to the
// heap (select_on_container_copy_construction), so nothing but the decoder ever
// allocates in an arena; a move takes the allocator along with the memory.
template <typename T>
class ArenaAllocator {
  public:
    using value_type = T;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;
    using propagate_on_container_copy_assignment = std::false_type;
    using is_always_equal = std::false_type;

    ArenaAllocator() noexcept = default;
    explicit ArenaAllocator(ParamArena* arena) noexcept : arena(arena) {}
    template <typename U>
    ArenaAllocator(const ArenaAllocator<U>& other) noexcept : arena(other.Arena()) {}

    T* allocate(std::size_t n) {
        if (!arena) return std::allocator<T>().allocate(n);
        if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(arena->Allocate(n * sizeof(T), alignof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (!arena) std::allocator<T>().deallocate(p, n);
    }
    ArenaAllocator select_on_container_copy_construction() const noexcept { return {}; }
    // An aggregate (an object's entry) is built with braces, so that it can be made in
    // place from the parts of its members with any C++20 compiler.
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        if constexpr (std::is_aggregate_v<U>) {
            ::new (static_cast<void*>(p)) U{std::forward<Args>(args)...};
        } else {
            ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
        }
    }

    ParamArena* Arena() const noexcept { return arena; }
    template <typename U>
    bool operator==(const ArenaAllocator<U>& other) const noexcept {
        return arena == other.Arena();
    }

  private:
    ParamArena* arena = nullptr;
};

// The list of a ParamObject or ParamArray together with the arena it lives in or
// points into. A copy holds that arena too (its nested values may be nodes of it) but
// keeps its own list on the heap; a move takes list and arena along and leaves an
// empty heap list behind.
template <typename T>
class ArenaList {
  public:
    using List = std::vector<T, ArenaAllocator<T>>;

    ArenaList() = default;
    // An empty list in arena; held is the arena's owner when the list is a frame's top.
    ArenaList(ParamArena& arena, std::shared_ptr<ParamArena> held)
        : keep(std::move(held)), list(ArenaAllocator<T>(&arena)) {}
    ArenaList(const ArenaList& other) : keep(other.Held()), list(other.list) {}
    ArenaList(ArenaList&& other) noexcept
        : keep(std::move(other.keep)), list(std::move(other.list)) {
        other.list = List();
    }
    ArenaList& operator=(const ArenaList& other) {
        if (this != &other) *this = ArenaList(other);
        return *this;
    }
    ArenaList& operator=(ArenaList&& other) noexcept {
        if (this == &other) return *this;
        // The old items go first: they may live in the arena the old keep holds.
        list = std::move(other.list);
        keep = std::move(other.keep);
        other.list = List();
        return *this;
    }
    ~ArenaList() = default;

    const List& Items() const { return list; }
    // The list to change: one in an arena moves to the heap first.
    List& Change() {
        if (list.get_allocator().Arena()) *this = ArenaList(*this);
        return list;
    }
    // The decoder's, to fill in place.
    List& Fill() { return list; }
    ParamArena* Arena() const { return keep ? keep.get() : list.get_allocator().Arena(); }

  private:
    std::shared_ptr<ParamArena> Held() const {
        ParamArena* arena = Arena();
        return arena ? arena->weak_from_this().lock() : nullptr;
    }

    // Declared before the list, so that it goes after it.
    std::shared_ptr<ParamArena> keep;
    List list;
};

}  // namespace platform::net
