// Drawing on a warm board allocates nothing: a press, every join, a cut back and a release are
// counted with a replaced global operator new.
#include <atomic>
#include <cstdlib>
#include <new>

#include "../ui/ScreensFixture.h"
#include "BoardFixture.h"
#include "platform/ui/ScrollRect.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<bool> g_counting{false};
std::atomic<long long> g_allocations{0};
// Out of line, so a debugger can stop on every counted allocation.
[[gnu::noinline]] void CountAllocation() { g_allocations.fetch_add(1, std::memory_order_relaxed); }
}  // namespace

void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) CountAllocation();
    if (void* p = std::malloc(size ? size : 1)) return p;
    std::abort();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// The no-throw forms too (the standard library's temporary buffers use them), so every block
// is freed by the allocator that made it.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (g_counting.load(std::memory_order_relaxed)) CountAllocation();
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace board_test {
namespace {

class Allocations : public BoardFixture {
protected:
    // Press, join three cells, cut back one, lift: the merge starts.
    void Gesture() {
        Slide(_forward);
        Slide(_back);
        Lift();
    }
    const std::vector<std::pair<int, int>> _forward{{0, 0}, {0, 1}, {0, 2}, {0, 3}};
    const std::vector<std::pair<int, int>> _back{{0, 3}, {0, 2}};
};

TEST_F(Allocations, DrawingOnAWarmBoardAllocatesNothing) {
    recordEvents = false;
    Load(R"({"board": ["1 1 1 1 1", "2 2 2 2 2"], "colors": ["#ff0000", "#00ff00"]})");
    // Warm up on a throwaway gesture, then undo it by reloading the same level.
    Gesture();
    Seconds(3);
    Reload();
    Gesture();  // the second scene warms its own lists
    Seconds(3);
    Reload();
    mt::Input::SetPointer(ScreenOf(Cell(0, 0)->transform().position()), false);
    Frames(1);
    g_allocations = 0;
    g_counting = true;
    Gesture();
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_EQ(PathCells().size(), 3u);  // the merge of the three has started
    EXPECT_TRUE(game().IsMergeRunning());
}

// Scrolling the map by finger allocates nothing either: drags, a flick's flight, the tiles and
// the headers' models switched on and off as they come into sight and leave it.
class MapAllocations : public ui_test::ScreensFixture {
protected:
    void Swipe(float fromY, float toY, int steps) {
        for (int i = 0; i <= steps; ++i) {
            mt::Input::SetPointer({540, fromY + (toY - fromY) * static_cast<float>(i) / static_cast<float>(steps)}, true);
            Frames(1);
        }
        mt::Input::SetPointer({540, toY}, false);
        Frames(1);
    }
    // Up the list in slow drags and a flick, then back to its top.
    void Tour() {
        for (int i = 0; i < 3; ++i) Swipe(400, 1400, 30);
        Swipe(400, 1000, 3);
        Seconds(2);
        EXPECT_GT(mt::GameObject::Find("List")->GetComponent<mt::ui::ScrollRect>()->position(), 3000);
        for (int i = 0; i < 8; ++i) Swipe(1400, 400, 20);
        Seconds(1);
    }
};

TEST_F(MapAllocations, ScrollingTheMapAllocatesNothing) {
    Start(std::vector<std::string>(60, ui_test::kLevelPlain));
    LevelController::Instance().OpenMap();
    Frames(3);
    auto* list = mt::GameObject::Find("List")->GetComponent<mt::ui::ScrollRect>();
    Tour();
    ASSERT_FLOAT_EQ(list->position(), 0);
    g_allocations = 0;
    g_counting = true;
    Tour();
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_FLOAT_EQ(list->position(), 0);
}

}  // namespace
}  // namespace board_test
