#pragma once
// Timed routines: C++20 coroutines advanced once per frame by the scene, after Update.
//
//   Routine StatsManager::HealthRegen_CR() {
//       co_await WaitSeconds{5.f};
//       while (health < maxHealth()) { ...; co_await NextFrame{}; }
//   }
//   StartRoutine("HealthRegen_CR", HealthRegen_CR());
//
// A routine runs synchronously up to its first co_await when it is started. Coroutine frames
// come from a recycling pool, so starting routines during play does not touch the heap once
// the pool has warmed up.

#include <coroutine>
#include <cstddef>
#include <exception>
#include <utility>

namespace engine {

/// Frame memory for coroutines: size classes recycled forever (single game thread).
namespace RoutineMemory {
void* Allocate(std::size_t size);
void Free(void* p, std::size_t size);
/// Makes sure `count` frames of up to `size` bytes are free in the pool, so a scene that runs
/// many routines at once can take them without touching the heap during play.
void Reserve(std::size_t size, std::size_t count);
/// Bytes held by the pool (in use or free), for diagnostics.
std::size_t PooledBytes();
} // namespace RoutineMemory

enum class WaitKind { None, NextFrame, Seconds };

class Routine {
public:
    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        float waitSeconds = 0.f; // seconds of game time requested by the last WaitSeconds

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }

        static void* operator new(std::size_t size) { return RoutineMemory::Allocate(size); }
        static void operator delete(void* p, std::size_t size) { RoutineMemory::Free(p, size); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    /// Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() { return std::exchange(handle_, {}); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_{};
};

/// Suspends the routine until at least `seconds` of game time have passed (never less than one
/// frame).
struct WaitSeconds {
    float seconds = 0.f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().waitKind = WaitKind::Seconds;
        h.promise().waitSeconds = seconds;
    }
    void await_resume() const noexcept {}
};

/// Suspends the routine until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().waitKind = WaitKind::NextFrame; }
    void await_resume() const noexcept {}
};

} // namespace engine
