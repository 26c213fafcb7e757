#pragma once
// Storage for scene objects and components: size classes carved from large chunks, freed blocks
// kept on free lists for the next scene. A level load then builds its thousands of objects
// without the C heap, and objects of one size sit side by side. Blocks are never given back;
// the pool holds the largest scene's worth. Under AddressSanitizer it passes every block to the
// heap, so a use after destruction is still caught.
#include <cstddef>

namespace mt {

class ObjectPool {
public:
    static void* Allocate(std::size_t size);
    // size is the size the block was allocated with.
    static void Free(void* block, std::size_t size);
    // Bytes handed out from chunks so far (kept for reuse), for tests and figures.
    static std::size_t ReservedBytes();
};

}  // namespace mt
