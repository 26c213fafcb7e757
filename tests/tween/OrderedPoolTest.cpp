#include <gtest/gtest.h>

#include <vector>

#include "platform/tween/OrderedPool.h"

namespace {

using mt::detail::OrderedPool;

struct Entry {
    int value = 0;
};

// Values in walking order, holes left out.
template <class Pool>
std::vector<int> Walk(const Pool& pool) {
    std::vector<int> out;
    for (uint32_t p = 0; p < pool.size(); ++p)
        if (pool.KeyAt(p) != Pool::kNone) out.push_back(pool.At(p).value);
    return out;
}

// Entries are walked in the order they were added, whatever their keys and whatever was removed
// in between; keys find their entries before and after the holes close.
TEST(OrderedPool, WalksInAddingOrderAndFindsByKeyAsEntriesMove) {
    OrderedPool<Entry, 64> pool;
    // Keys out of order, as a slot pool hands them out after churn.
    const std::vector<uint32_t> keys = {7, 3, 150, 0, 64, 9, 1, 200};
    for (size_t k = 0; k < keys.size(); ++k) pool.Append(keys[k]).value = static_cast<int>(k);
    pool.Remove(3);
    pool.Remove(64);
    pool.Append(3).value = 8;  // a key comes back: it goes last
    EXPECT_EQ(Walk(pool), (std::vector<int>{0, 2, 3, 5, 6, 7, 8}));
    EXPECT_EQ(pool.holes(), 2u);

    pool.Compact(true);
    EXPECT_EQ(pool.holes(), 0u);
    EXPECT_EQ(pool.size(), 7u);
    EXPECT_EQ(Walk(pool), (std::vector<int>{0, 2, 3, 5, 6, 7, 8}));
    EXPECT_FALSE(pool.Contains(64));
    EXPECT_TRUE(pool.Contains(3));
    EXPECT_EQ(pool[3].value, 8);
    EXPECT_EQ(pool[200].value, 7);
    EXPECT_EQ(pool[7].value, 0);
    EXPECT_FALSE(pool.Contains(100000));  // beyond every key ever seen
}

// Holes at the end go at once; holes elsewhere are closed once they are worth the move.
TEST(OrderedPool, ClosesHolesWhenWorthIt) {
    OrderedPool<Entry, 64> pool;
    for (uint32_t k = 0; k < 6000; ++k) pool.Append(k).value = static_cast<int>(k);
    pool.Remove(5999);
    pool.Remove(5998);
    EXPECT_EQ(pool.size(), 5998u);
    EXPECT_EQ(pool.holes(), 0u);

    // Two holes near the front with thousands behind them: left for later.
    pool.Remove(10);
    pool.Remove(20);
    pool.Compact();
    EXPECT_EQ(pool.holes(), 2u);
    EXPECT_EQ(pool.size(), 5998u);
    // Near the back, few entries to move: closed now.
    OrderedPool<Entry, 64> small;
    for (uint32_t k = 0; k < 100; ++k) small.Append(k);
    small.Remove(50);
    small.Compact();
    EXPECT_EQ(small.holes(), 0u);
    EXPECT_EQ(small.size(), 99u);

    // An eighth of the places empty: closed, order kept.
    for (uint32_t k = 100; k < 900; ++k) pool.Remove(k);
    pool.Compact();
    EXPECT_EQ(pool.holes(), 0u);
    const std::vector<int> walked = Walk(pool);
    ASSERT_EQ(walked.size(), 5998u - 802u);
    for (size_t i = 1; i < walked.size(); ++i) ASSERT_LT(walked[i - 1], walked[i]);
    EXPECT_EQ(pool[5000].value, 5000);

    // Removing the last entries through a run of holes drops the holes too.
    OrderedPool<Entry, 64> tail;
    for (uint32_t k = 0; k < 10; ++k) tail.Append(k);
    tail.Remove(5);
    tail.Remove(6);
    for (uint32_t k = 7; k < 10; ++k) tail.Remove(k);
    EXPECT_EQ(tail.size(), 5u);
    EXPECT_EQ(tail.holes(), 0u);
}

// Entries keep their addresses while others are added, across blocks, and removed.
TEST(OrderedPool, ReferencesStayValidUntilHolesClose) {
    OrderedPool<Entry, 64> pool;
    Entry& first = pool.Append(5);
    first.value = 42;
    for (uint32_t k = 6; k < 1000; ++k) pool.Append(k);
    pool.Remove(7);
    EXPECT_EQ(&pool[5], &first);
    EXPECT_EQ(first.value, 42);
}

}  // namespace
