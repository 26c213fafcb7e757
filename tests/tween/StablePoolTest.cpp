#include <gtest/gtest.h>

#include <vector>

#include "platform/tween/StablePool.h"

namespace {

using mt::detail::StablePool;

// The lowest free slot comes first, whatever order slots were freed in and across blocks, so
// live slots stay packed at the front of the pool after churn.
TEST(StablePool, HandsOutTheLowestFreeSlotFirst) {
    StablePool<int, 64> pool;
    for (uint32_t i = 0; i < 300; ++i) ASSERT_EQ(pool.Acquire(), i);
    for (uint32_t i : {250u, 5u, 130u, 63u, 64u, 299u, 0u}) pool.Release(i);
    EXPECT_EQ(pool.liveCount(), 293u);
    std::vector<uint32_t> got;
    for (int k = 0; k < 9; ++k) got.push_back(pool.Acquire());
    EXPECT_EQ(got, (std::vector<uint32_t>{0, 5, 63, 64, 130, 250, 299, 300, 301}));
    EXPECT_EQ(pool.size(), 302u);
    // A slot freed below the last one handed out is found again.
    pool.Release(301);
    pool.Release(2);
    EXPECT_EQ(pool.Acquire(), 2u);
    EXPECT_EQ(pool.Acquire(), 301u);
    EXPECT_EQ(pool.liveCount(), 302u);
}

// Slots keep their addresses as the pool grows.
TEST(StablePool, AddressesSurviveGrowth) {
    StablePool<int, 64> pool;
    const uint32_t first = pool.Acquire();
    int* where = &pool[first];
    *where = 42;
    for (int k = 0; k < 1000; ++k) pool.Acquire();
    EXPECT_EQ(&pool[first], where);
    EXPECT_EQ(pool[first], 42);
}

}  // namespace
