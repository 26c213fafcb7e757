#pragma once
// Size-class free lists for small blocks that come and go often (routine frames). Blocks are
// kept for reuse, so a warm game allocates nothing from the heap for them. Unlike ObjectPool it
// pools under the sanitizers too: their allocation checks start routines on every touch.
#include <cstddef>

namespace mt {

class FramePool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* block, std::size_t size);
};

}  // namespace mt
