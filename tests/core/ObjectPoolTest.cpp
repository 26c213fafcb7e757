// The pool behind scene objects: blocks of every size class never overlap, are aligned for any
// ordinary type, and come back for reuse in any order of freeing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "platform/core/ObjectPool.h"

namespace {

struct Block {
    unsigned char* p;
    size_t size;
    unsigned char mark;
};

// Each block is filled with its own byte: any overlap with another block shows as a wrong byte.
void Fill(const Block& b) { std::memset(b.p, b.mark, b.size); }
bool Intact(const Block& b) {
    return std::all_of(b.p, b.p + b.size, [&b](unsigned char c) { return c == b.mark; });
}

TEST(ObjectPool, BlocksOfMixedSizesStayApartAlignedAndAreReusedInAnyOrder) {
    std::mt19937 random(7);
    // Sizes across the classes, their edges, and past the largest (which go to the heap).
    const size_t sizes[] = {1, 15, 16, 17, 48, 100, 256, 511, 1023, 1024, 1025, 5000};
    std::vector<Block> live;
    unsigned char mark = 1;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 400; ++i) {
            const size_t size = sizes[random() % std::size(sizes)];
            Block b{static_cast<unsigned char*>(mt::ObjectPool::Allocate(size)), size, mark};
            mark = static_cast<unsigned char>(mark % 250 + 1);
            ASSERT_NE(b.p, nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(b.p) % 16, 0u) << size;
            Fill(b);
            live.push_back(b);
        }
        for (const Block& b : live) ASSERT_TRUE(Intact(b)) << b.size;
        // Free a random two thirds; the next round reuses their blocks among new ones.
        std::shuffle(live.begin(), live.end(), random);
        const size_t keep = live.size() / 3;
        for (size_t i = keep; i < live.size(); ++i) mt::ObjectPool::Free(live[i].p, live[i].size);
        live.resize(keep);
    }
    for (const Block& b : live) {
        EXPECT_TRUE(Intact(b));
        mt::ObjectPool::Free(b.p, b.size);
    }
    mt::ObjectPool::Free(nullptr, 64);  // harmless, as delete of null is
}

// A second scene of the same make takes the first one's blocks, not new memory.
TEST(ObjectPool, FreedBlocksServeTheNextSameSizedAllocations) {
    std::vector<void*> blocks;
    for (int i = 0; i < 200; ++i) blocks.push_back(mt::ObjectPool::Allocate(i % 2 ? 48 : 200));
    for (size_t i = 0; i < blocks.size(); ++i) mt::ObjectPool::Free(blocks[i], i % 2 ? 48 : 200);
    const size_t reserved = mt::ObjectPool::ReservedBytes();
    blocks.clear();
    for (int i = 0; i < 200; ++i) blocks.push_back(mt::ObjectPool::Allocate(i % 2 ? 48 : 200));
    EXPECT_EQ(mt::ObjectPool::ReservedBytes(), reserved);
    for (size_t i = 0; i < blocks.size(); ++i) mt::ObjectPool::Free(blocks[i], i % 2 ? 48 : 200);
}

}  // namespace
