#pragma once
// A vector that keeps its first N elements inside itself and moves to the heap only past them.
// Scene objects hold their children and components in these: most have a handful, so building a
// level allocates nothing for those lists. Neither copyable nor movable (its owners are neither).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <utility>

namespace mt {

template <class T, std::size_t N>
class SmallVector {
public:
    SmallVector() = default;
    SmallVector(const SmallVector&) = delete;
    SmallVector& operator=(const SmallVector&) = delete;
    ~SmallVector() {
        clear();
        Release();
    }

    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    std::size_t capacity() const { return _capacity; }
    T* begin() { return _data; }
    T* end() { return _data + _size; }
    const T* begin() const { return _data; }
    const T* end() const { return _data + _size; }
    T& operator[](std::size_t i) { return _data[i]; }
    const T& operator[](std::size_t i) const { return _data[i]; }
    T& back() { return _data[_size - 1]; }
    std::span<T> span() { return {_data, _size}; }
    std::span<const T> span() const { return {_data, _size}; }

    template <class... Args>
    T& emplace_back(Args&&... args) {
        if (_size == _capacity) Grow(_capacity * 2);
        T* slot = ::new (static_cast<void*>(_data + _size)) T(std::forward<Args>(args)...);
        ++_size;
        return *slot;
    }
    void push_back(const T& value) { emplace_back(value); }
    void push_back(T&& value) { emplace_back(std::move(value)); }

    // Removes [first, last), shifting the rest down in order.
    T* erase(T* first, T* last) {
        if (first == last) return first;
        T* out = std::move(last, end(), first);
        std::destroy(out, end());
        _size = static_cast<uint32_t>(out - _data);
        return first;
    }
    T* erase(T* at) { return erase(at, at + 1); }
    void clear() {
        std::destroy(begin(), end());
        _size = 0;
    }
    void reserve(std::size_t capacity) {
        if (capacity > _capacity) Grow(capacity);
    }

private:
    T* Inline() { return std::launder(reinterpret_cast<T*>(_inline)); }

    void Grow(std::size_t capacity) {
        T* fresh = std::allocator<T>().allocate(capacity);
        std::uninitialized_move(begin(), end(), fresh);
        std::destroy(begin(), end());
        Release();
        _data = fresh;
        _capacity = static_cast<uint32_t>(capacity);
    }

    void Release() {
        if (_data != Inline()) std::allocator<T>().deallocate(_data, _capacity);
    }

    static_assert(N > 0, "keep at least one element inside");
    alignas(T) unsigned char _inline[N * sizeof(T)];
    T* _data = Inline();
    uint32_t _size = 0;
    uint32_t _capacity = N;
};

}  // namespace mt
