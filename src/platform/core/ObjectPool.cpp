#include "platform/core/ObjectPool.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define MT_POOL_TO_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MT_POOL_TO_HEAP 1
#endif
#endif

namespace mt {

#ifdef MT_POOL_TO_HEAP

void* ObjectPool::Allocate(std::size_t size) { return ::operator new(size == 0 ? 1 : size); }
void ObjectPool::Free(void* block, std::size_t /*size*/) { ::operator delete(block); }
std::size_t ObjectPool::ReservedBytes() { return 0; }

#else

namespace {

constexpr std::size_t kGranule = 16;            // every block is 16-byte aligned
constexpr std::size_t kClasses = 64;            // up to 1 KiB; larger objects use the heap
constexpr std::size_t kChunkBytes = 64 * 1024;  // carved in order of need, so what is built together sits together

struct FreeBlock {
    FreeBlock* next;
};

struct Chunk {
    Chunk* previous;
};

struct Pool {
    FreeBlock* heads[kClasses] = {};
    Chunk* chunks = nullptr;
    char* cursor = nullptr;  // the unused rest of the newest chunk
    char* end = nullptr;
    std::size_t reserved = 0;
};

// Never destroyed: objects that outlive static destruction (a test's static engine) still free
// into it. The chunks stay reachable from here, so leak checkers see them as held.
Pool& ThePool() {
    static Pool* pool = new Pool();
    return *pool;
}

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

void* Carve(Pool& pool, std::size_t bytes) {
    if (static_cast<std::size_t>(pool.end - pool.cursor) < bytes) {
        // The tail of the old chunk is too small for this class; it stays unused (under 1 KiB).
        char* chunk = static_cast<char*>(::operator new(kChunkBytes));
        auto* link = reinterpret_cast<Chunk*>(chunk);
        link->previous = pool.chunks;
        pool.chunks = link;
        pool.cursor = chunk + kGranule;  // the link takes the first granule
        pool.end = chunk + kChunkBytes;
    }
    void* block = pool.cursor;
    pool.cursor += bytes;
    pool.reserved += bytes;
    return block;
}

}  // namespace

void* ObjectPool::Allocate(std::size_t size) {
    const std::size_t cls = ClassOf(size == 0 ? 1 : size);
    if (cls >= kClasses) return ::operator new(size);
    Pool& pool = ThePool();
    if (FreeBlock* b = pool.heads[cls]) {
        pool.heads[cls] = b->next;
        return b;
    }
    return Carve(pool, (cls + 1) * kGranule);
}

void ObjectPool::Free(void* block, std::size_t size) {
    if (!block) return;
    const std::size_t cls = ClassOf(size == 0 ? 1 : size);
    if (cls >= kClasses) {
        ::operator delete(block);
        return;
    }
    Pool& pool = ThePool();
    auto* b = static_cast<FreeBlock*>(block);
    b->next = pool.heads[cls];
    pool.heads[cls] = b;
}

std::size_t ObjectPool::ReservedBytes() { return ThePool().reserved; }

#endif

}  // namespace mt
