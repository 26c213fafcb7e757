#pragma once
// Counts heap allocations of the whole program by replacing the global operator new.
// Include from exactly one source file of a benchmark program.
#include <atomic>
#include <cstdlib>
#include <new>

// GCC pairs malloc/free with new/delete here by design; the warning is a false alarm.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace mt::bench {
inline std::atomic<long long> g_allocations{0};
inline std::atomic<long long> g_allocatedBytes{0};
}  // namespace mt::bench

void* operator new(std::size_t size) {
    mt::bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    mt::bench::g_allocatedBytes.fetch_add(static_cast<long long>(size), std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// The no-throw forms too (the standard library's temporary buffers use them), so every block
// is freed by the allocator that made it.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    mt::bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    mt::bench::g_allocatedBytes.fetch_add(static_cast<long long>(size), std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

#pragma GCC diagnostic pop
