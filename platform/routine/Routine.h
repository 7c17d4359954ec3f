#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace platform {

class Component;
class RoutineRunner;

namespace detail {

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, Until };

// One running routine chain: the root, the innermost routine now suspended, and what it
// waits for. Shared by every nested routine of the chain.
struct RoutineState {
    uint64_t id = 0;
    Component* owner = nullptr;
    std::coroutine_handle<> root;
    std::coroutine_handle<> leaf;
    WaitKind wait = WaitKind::None;
    double waitSeconds = 0;
    double waitStart = 0;
    int waitFrame = 0;
    std::function<bool()> until;
    RoutineRunner* runner = nullptr;
    bool running = false;
    bool stopped = false;
    // The owner's other running routines, in the order they were started.
    RoutineState* previousOfOwner = nullptr;
    RoutineState* nextOfOwner = nullptr;
};

}  // namespace detail

struct Wait {
    explicit Wait(double s) : seconds(s) {}
    double seconds;
};
struct NextFrame {};
struct EndOfFrame {};
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};

// A frame-spanning routine: a coroutine that returns Routine. It does nothing until it is
// started on a component (Component::StartRoutine) or awaited by another routine.
// Inside: co_await Wait(seconds) (scaled time), NextFrame(), EndOfFrame(),
// WaitUntil(predicate), or another Routine (which runs at once and resumes the caller
// when it ends).
class [[nodiscard]] Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        struct ChildAwaiter;
        detail::RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct Final {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(Handle h) noexcept {
                    auto& p = h.promise();
                    if (p.continuation) {
                        if (p.state) p.state->leaf = p.continuation;
                        return p.continuation;
                    }
                    return std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return Final{};
        }
        void return_void() {}
        void unhandled_exception();

        auto await_transform(Wait w) { return Suspend(detail::WaitKind::Seconds, w.seconds); }
        auto await_transform(NextFrame) { return Suspend(detail::WaitKind::NextFrame, 0); }
        auto await_transform(EndOfFrame) { return Suspend(detail::WaitKind::EndOfFrame, 0); }
        auto await_transform(WaitUntil w) {
            auto s = Suspend(detail::WaitKind::Until, 0);
            s.until = std::move(w.predicate);
            return s;
        }
        ChildAwaiter await_transform(Routine&& child);

      private:
        struct WaitAwaiter {
            detail::WaitKind kind;
            double seconds;
            std::function<bool()> until;
            bool await_ready() const noexcept { return false; }
            void await_suspend(Handle h);
            void await_resume() const noexcept {}
        };
        WaitAwaiter Suspend(detail::WaitKind kind, double seconds) {
            return WaitAwaiter{kind, seconds, {}};
        }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Release();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    ~Routine() { Release(); }

    bool IsValid() const { return static_cast<bool>(handle); }

  private:
    friend class RoutineRunner;
    explicit Routine(Handle h) : handle(h) {}
    void Release() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

struct Routine::promise_type::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child.handle || child.handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) {
        auto& cp = child.handle.promise();
        cp.state = parent.promise().state;
        cp.continuation = parent;
        if (cp.state) cp.state->leaf = child.handle;
        return child.handle;
    }
    void await_resume() const noexcept {}
};

inline Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
    return ChildAwaiter{std::move(child)};
}

// Identifies a started routine; empty when nothing was started. Stopping a finished or
// stopped routine again is harmless.
struct RoutineHandle {
    uint64_t id = 0;
    bool IsValid() const { return id != 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

}  // namespace platform
