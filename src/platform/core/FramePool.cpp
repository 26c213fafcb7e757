/*
 * Recycles blocks through one free list per size class, and passes larger ones to the heap. Freed
 * pooled blocks stay in their list for reuse. The lists have no lock, so calls must not overlap
 * between threads.
 */
#include "platform/core/FramePool.h"

#include <cstdlib>
#include <new>

namespace mt {
namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64;  // up to 4 KiB; larger blocks go to the heap directly

struct FreeBlock {
    FreeBlock* next;
};

FreeBlock*& Head(std::size_t cls) {
    static FreeBlock* heads[kClasses] = {};
    return heads[cls];
}

// Sizes 1 to 64 give class 0, 65 gives 1, 4096 gives 63. Zero would wrap around, so callers pass 1
// instead.
std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

}  // namespace

void* FramePool::Allocate(std::size_t size) {
    const std::size_t cls = ClassOf(size == 0 ? 1 : size);
    if (cls >= kClasses) return ::operator new(size);
    FreeBlock*& head = Head(cls);
    if (head) {
        FreeBlock* b = head;
        head = b->next;
        return b;
    }
    return ::operator new((cls + 1) * kGranule);
}

void FramePool::Free(void* block, std::size_t size) {
    if (!block) return;
    // size must fall in the class used for Allocate, or the block joins the wrong list.
    const std::size_t cls = ClassOf(size == 0 ? 1 : size);
    if (cls >= kClasses) {
        ::operator delete(block);
        return;
    }
    auto* b = static_cast<FreeBlock*>(block);
    b->next = Head(cls);
    Head(cls) = b;
}

}  // namespace mt
