#pragma once
// Slots in fixed-size blocks: addresses never move as the pool grows, so code running inside a
// slot's callback may create more slots safely. Freed slots are reused, so a warm pool does not
// touch the heap.
//
// The lowest free slot is always handed out first, so after any amount of churn the slots in use
// stay packed at the front of the pool, on as few blocks and cache lines as their number needs.
// A two-level bit set keeps the lookup to a few word scans.
#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

namespace mt::detail {

template <class T, uint32_t BlockSize = 1024>
class StablePool {
    static_assert(BlockSize % 64 == 0);

public:
    StablePool() = default;

    // Index of a slot holding a default-constructed (or previously reset) T.
    uint32_t Acquire() {
        if (_freeCount > 0) {
            size_t s = _lowestSummary;
            while (_summary[s] == 0) ++s;
            _lowestSummary = s;
            const size_t w = s * 64 + static_cast<size_t>(std::countr_zero(_summary[s]));
            const uint32_t bit = static_cast<uint32_t>(std::countr_zero(_free[w]));
            _free[w] &= _free[w] - 1;
            if (_free[w] == 0) _summary[s] &= ~(uint64_t{1} << (w & 63));
            --_freeCount;
            return static_cast<uint32_t>(w * 64) + bit;
        }
        if (_size == _blocks.size() * BlockSize) AddBlock();
        return _size++;
    }
    // The caller resets the slot's content before handing it back. Never allocates.
    void Release(uint32_t i) {
        const size_t w = i / 64;
        if (_free[w] == 0) _summary[w / 64] |= uint64_t{1} << (w & 63);
        _free[w] |= uint64_t{1} << (i & 63);
        if (w / 64 < _lowestSummary) _lowestSummary = w / 64;
        ++_freeCount;
    }

    T& operator[](uint32_t i) { return _blocks[i / BlockSize][i % BlockSize]; }
    const T& operator[](uint32_t i) const { return _blocks[i / BlockSize][i % BlockSize]; }
    uint32_t size() const { return _size; }
    uint32_t liveCount() const { return _size - _freeCount; }

    // Grows ahead of time so the next `count` acquisitions do not allocate.
    void Reserve(uint32_t count) {
        while (_blocks.size() * BlockSize < count) AddBlock();
    }

private:
    void AddBlock() {
        _blocks.push_back(std::make_unique<T[]>(BlockSize));
        const size_t words = _blocks.size() * BlockSize / 64;
        _free.resize(words, 0);
        _summary.resize((words + 63) / 64, 0);
    }

    std::vector<std::unique_ptr<T[]>> _blocks;
    std::vector<uint64_t> _free;     // bit per slot: free
    std::vector<uint64_t> _summary;  // bit per word of _free: it has a free slot
    size_t _lowestSummary = 0;       // no summary word below this one has a bit set
    uint32_t _size = 0;
    uint32_t _freeCount = 0;
};

}  // namespace mt::detail
