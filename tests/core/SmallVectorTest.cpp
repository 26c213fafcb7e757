// The inline-first list behind children and component lists: order and contents survive the
// move to the heap and erasing, and every element is destroyed exactly once.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/SmallVector.h"

namespace {

struct Counted {
    explicit Counted(int v) : value(v) { ++alive; }
    ~Counted() { --alive; }
    int value;
    static inline int alive = 0;
};

std::vector<int> Values(const mt::SmallVector<std::unique_ptr<Counted>, 3>& list) {
    std::vector<int> out;
    for (const auto& p : list) out.push_back(p->value);
    return out;
}

TEST(SmallVector, KeepsOrderPastItsInlineRoomThroughErasesAndDestroysEachElementOnce) {
    {
        mt::SmallVector<std::unique_ptr<Counted>, 3> list;
        for (int i = 0; i < 3; ++i) list.push_back(std::make_unique<Counted>(i));
        EXPECT_EQ(list.capacity(), 3u);  // still inside
        for (int i = 3; i < 10; ++i) list.emplace_back(std::make_unique<Counted>(i));
        EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        EXPECT_EQ(Counted::alive, 10);

        list.erase(list.begin());                      // the first
        list.erase(list.begin() + 2, list.begin() + 5);  // a middle run
        list.erase(list.end() - 1);                    // the last
        list.erase(list.begin() + 1, list.begin() + 1);  // nothing
        EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 6, 7, 8}));
        EXPECT_EQ(Counted::alive, 5);

        // The remove-erase idiom the owners use.
        list.erase(std::remove_if(list.begin(), list.end(), [](const auto& p) { return p->value % 2 == 0; }),
                   list.end());
        EXPECT_EQ(Values(list), (std::vector<int>{1, 7}));
        EXPECT_EQ(Counted::alive, 2);
        EXPECT_EQ(list.span().size(), 2u);
    }
    EXPECT_EQ(Counted::alive, 0);  // the rest go with the list

    mt::SmallVector<std::unique_ptr<Counted>, 3> cleared;
    for (int i = 0; i < 5; ++i) cleared.push_back(std::make_unique<Counted>(i));
    cleared.clear();
    EXPECT_TRUE(cleared.empty());
    EXPECT_EQ(Counted::alive, 0);
    cleared.push_back(std::make_unique<Counted>(42));  // usable again, on its heap block
    EXPECT_EQ(Values(cleared), (std::vector<int>{42}));
}

}  // namespace
