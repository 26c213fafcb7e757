#pragma once
// Waiting routines: C++20 coroutines started by a component and resumed by the engine between
// frames. A routine says what it waits for with co_await:
//   co_await WaitForSeconds(0.5f);   game time
//   co_await NextFrame();            the routine stage of the next frame
//   co_await EndOfFrame();           the end of this frame, after rendering
//   co_await WaitUntil(fn, ctx);     a condition polled once a frame
#include <cstdint>
#include <utility>

#include "platform/core/CoroutineCompat.h"
#include "platform/core/FramePool.h"

namespace mt {

using RoutineId = uint64_t;

enum class WaitKind : uint8_t { None, Seconds, NextFrame, EndOfFrame, Until };

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    float seconds = 0;
    bool (*condition)(const void*) = nullptr;
    const void* context = nullptr;
};

class Routine {
public:
    struct promise_type {
        WaitRequest wait;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
        static void* operator new(std::size_t size) { return FramePool::Allocate(size); }
        static void operator delete(void* p, std::size_t size) { FramePool::Free(p, size); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    Handle Release() { return std::exchange(_handle, {}); }
    explicit operator bool() const { return static_cast<bool>(_handle); }

private:
    Handle _handle;
};

// The awaitable every wait uses: records what the routine waits for in its promise.
struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = request; }
    void await_resume() const noexcept {}
};

inline WaitAwaiter WaitForSeconds(float seconds) { return {{WaitKind::Seconds, seconds, nullptr, nullptr}}; }
inline WaitAwaiter NextFrame() { return {{WaitKind::NextFrame, 0, nullptr, nullptr}}; }
inline WaitAwaiter EndOfFrame() { return {{WaitKind::EndOfFrame, 0, nullptr, nullptr}}; }
// Polls condition(context) in the routine stage of each later frame; resumes once it is true.
inline WaitAwaiter WaitUntil(bool (*condition)(const void*), const void* context) {
    return {{WaitKind::Until, 0, condition, context}};
}

}  // namespace mt
