#pragma once
// Entries kept in the order they were added, found by a key the caller owns (a slot of another
// pool). Walking the places front to back visits the entries in that order through one dense run
// of memory, whatever was removed in between: removal leaves a hole, and holes are closed by
// moving the later entries down, keeping their order.
//
// Entries move only in Compact(), so references stay valid while entries are added (storage
// grows in blocks) and removed. Holes are closed once they are an eighth of the places, or when
// few entries sit behind the first one, so a removal costs a constant amount on average. Once
// the places and keys have grown to their working size nothing allocates.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace mt::detail {

template <class T, uint32_t BlockSize = 1024>
class OrderedPool {
    static_assert(std::is_trivially_copyable_v<T>, "entries are moved by copying when holes close");
    static_assert((BlockSize & (BlockSize - 1)) == 0);

public:
    static constexpr uint32_t kNone = 0xFFFFFFFFu;

    // A default entry for `key` (not in the pool) after every entry there is.
    T& Append(uint32_t key) {
        if (key >= _where.size()) _where.resize((key / BlockSize + 1) * BlockSize, kNone);
        if (_size == _blocks.size() * BlockSize) AddBlock();
        const uint32_t place = _size++;
        _where[key] = place;
        _keys[place] = key;
        T& entry = At(place);
        entry = T{};
        return entry;
    }

    // Leaves a hole where the key's entry was; the caller has reset the entry so that a walk
    // passes over it. Trailing holes are dropped at once.
    void Remove(uint32_t key) {
        const uint32_t place = _where[key];
        _where[key] = kNone;
        _keys[place] = kNone;
        ++_holes;
        if (place < _firstHole) _firstHole = place;
        while (_size > 0 && _keys[_size - 1] == kNone) {
            --_size;
            --_holes;
        }
        if (_holes == 0) _firstHole = kNone;
    }

    bool Contains(uint32_t key) const { return key < _where.size() && _where[key] != kNone; }
    T& operator[](uint32_t key) { return At(_where[key]); }
    const T& operator[](uint32_t key) const { return At(_where[key]); }

    // Places, holes included; entries in the order they were added.
    uint32_t size() const { return _size; }
    uint32_t holes() const { return _holes; }
    T& At(uint32_t place) { return _blocks[place / BlockSize][place % BlockSize]; }
    const T& At(uint32_t place) const { return _blocks[place / BlockSize][place % BlockSize]; }
    // The key at a place; kNone for a hole.
    uint32_t KeyAt(uint32_t place) const { return _keys[place]; }

    // Closes the holes when that is worth it (or always, if `force`). Moves entries.
    void Compact(bool force = false) {
        if (_holes == 0) return;
        if (!force && _holes * 8 < _size && _size - _firstHole > kCheapMove) return;
        uint32_t out = _firstHole;
        for (uint32_t place = _firstHole; place < _size; ++place) {
            const uint32_t key = _keys[place];
            if (key == kNone) continue;
            At(out) = At(place);
            _keys[out] = key;
            _where[key] = out;
            ++out;
        }
        _size = out;
        _holes = 0;
        _firstHole = kNone;
    }

    // Grows ahead so that `places` entries with keys below `keys` fit without allocating.
    void Reserve(uint32_t places, uint32_t keys) {
        while (_blocks.size() * BlockSize < places) AddBlock();
        if (keys > _where.size()) _where.resize((keys + BlockSize - 1) / BlockSize * BlockSize, kNone);
    }

private:
    static constexpr uint32_t kCheapMove = 4096;  // entries behind the first hole: moving them is cheap

    void AddBlock() {
        _blocks.push_back(std::make_unique<T[]>(BlockSize));
        _keys.resize(_blocks.size() * BlockSize, kNone);
    }

    std::vector<std::unique_ptr<T[]>> _blocks;
    std::vector<uint32_t> _keys;   // per place: its entry's key, or kNone
    std::vector<uint32_t> _where;  // per key: its entry's place, or kNone
    uint32_t _size = 0;
    uint32_t _holes = 0;
    uint32_t _firstHole = kNone;
};

}  // namespace mt::detail
