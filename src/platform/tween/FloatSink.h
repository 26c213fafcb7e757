#pragma once
// Where a value tween hands its float each frame. A small callable (a lambda holding a pointer
// or two) is stored inline and called directly; anything larger goes through a std::function
// kept in the manager's pool. Either way nothing is allocated per tween once the pools are warm.
#include <cstring>
#include <functional>
#include <new>
#include <type_traits>

namespace mt::detail {

struct FloatSink {
    static constexpr size_t kInline = 16;

    void (*call)(void* storage, float value) = nullptr;
    alignas(8) unsigned char storage[kInline] = {};

    explicit operator bool() const { return call != nullptr; }
    void operator()(float value) { call(storage, value); }

    template <class F>
    static constexpr bool Fits = sizeof(F) <= kInline && alignof(F) <= 8 && std::is_trivially_copyable_v<F> &&
                                 std::is_trivially_destructible_v<F> && std::is_invocable_v<F&, float>;

    template <class F>
    static FloatSink Inline(const F& f) {
        static_assert(Fits<F>);
        FloatSink sink;
        ::new (static_cast<void*>(sink.storage)) F(f);
        sink.call = [](void* s, float v) { (*std::launder(reinterpret_cast<F*>(s)))(v); };
        return sink;
    }

    // Calls a std::function that lives elsewhere (at a stable address).
    static FloatSink Forward(std::function<void(float)>* fn) {
        FloatSink sink;
        std::memcpy(sink.storage, &fn, sizeof(fn));
        sink.call = [](void* s, float v) {
            std::function<void(float)>* target;
            std::memcpy(&target, s, sizeof(target));
            if (*target) (*target)(v);
        };
        return sink;
    }
};

}  // namespace mt::detail
