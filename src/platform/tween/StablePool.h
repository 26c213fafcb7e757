#pragma once
// Slots in fixed-size blocks: addresses never move as the pool grows, so code running inside a
// slot's callback may create more slots safely. Freed slots are reused, so a warm pool does not
// touch the heap.
#include <cstdint>
#include <memory>
#include <vector>

namespace mt::detail {

template <class T, uint32_t BlockSize = 1024>
class StablePool {
public:
    StablePool() { _free.reserve(BlockSize); }

    // Index of a slot holding a default-constructed (or previously reset) T.
    uint32_t Acquire() {
        if (!_free.empty()) {
            const uint32_t i = _free.back();
            _free.pop_back();
            return i;
        }
        if (_size == _blocks.size() * BlockSize) AddBlock();
        return _size++;
    }
    // The caller resets the slot's content before handing it back.
    void Release(uint32_t i) { _free.push_back(i); }

    T& operator[](uint32_t i) { return _blocks[i / BlockSize][i % BlockSize]; }
    const T& operator[](uint32_t i) const { return _blocks[i / BlockSize][i % BlockSize]; }
    uint32_t size() const { return _size; }
    uint32_t liveCount() const { return _size - static_cast<uint32_t>(_free.size()); }

    // Grows ahead of time so the next `count` acquisitions do not allocate.
    void Reserve(uint32_t count) {
        while (_blocks.size() * BlockSize < count) AddBlock();
    }

private:
    void AddBlock() {
        _blocks.push_back(std::make_unique<T[]>(BlockSize));
        _free.reserve(_blocks.size() * BlockSize);  // releases never allocate
    }

    std::vector<std::unique_ptr<T[]>> _blocks;
    std::vector<uint32_t> _free;
    uint32_t _size = 0;
};

}  // namespace mt::detail
