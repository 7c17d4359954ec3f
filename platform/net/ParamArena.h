#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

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
    // expected: a guess of the bytes needed, so that most frames take one block.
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

    // A T built in the arena; the arena runs its destructor when it goes, because a T
    // may still own heap memory (a long text).
    template <typename T, typename... Args>
    T* Make(Args&&... args) {
        static_assert(alignof(T) <= alignof(std::max_align_t));
        auto* cleanup = static_cast<Cleanup*>(Allocate(sizeof(Cleanup), alignof(Cleanup)));
        T* object = ::new (Allocate(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
        *cleanup = Cleanup{cleanups, [](void* p) { static_cast<T*>(p)->~T(); }, object};
        cleanups = cleanup;
        return object;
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
    static constexpr std::size_t kInline = 2048;
    static constexpr std::size_t kMinBlock = 4096;
    static constexpr std::size_t kMaxBlock = std::size_t{64} << 20;

    std::size_t Left() const { return static_cast<std::size_t>(end - cur); }
    void* Grow(std::size_t bytes, std::size_t align);

    std::byte* cur;
    std::byte* end;
    std::size_t blockSize;
    Block* blocks = nullptr;
    Cleanup* cleanups = nullptr;
    // Small frames (most of them) need no block of their own.
    alignas(std::max_align_t) std::byte first[kInline];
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

    ParamArena* Arena() const noexcept { return arena; }
    template <typename U>
    bool operator==(const ArenaAllocator<U>& other) const noexcept {
        return arena == other.Arena();
    }

  private:
    ParamArena* arena = nullptr;
};

}  // namespace platform::net
