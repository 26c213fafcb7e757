#pragma once
// Multicast notification. Handlers run synchronously in subscription order. A handler added
// during a raise first runs on the next raise; one removed during a raise is skipped.
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace mt {

using EventHandle = uint64_t;

template <class... Args>
class Event {
public:
    EventHandle Add(std::function<void(Args...)> handler) {
        const EventHandle id = ++_nextId;
        _handlers.push_back({id, std::move(handler), nullptr, {}});
        return id;
    }

    // Subscribes a member function; the same pair can later be removed by identity.
    template <class T>
    EventHandle Add(T* target, void (T::*method)(Args...)) {
        const EventHandle id = Add([target, method](Args... args) { (target->*method)(args...); });
        _handlers.back().target = target;
        std::memcpy(_handlers.back().method, &method, std::min(sizeof(method), sizeof(Entry::method)));
        return id;
    }

    void Remove(EventHandle id) {
        for (Entry& e : _handlers)
            if (e.id == id) Drop(e);
        Compact();
    }

    template <class T>
    void Remove(T* target, void (T::*method)(Args...)) {
        char key[sizeof(Entry::method)] = {};
        std::memcpy(key, &method, std::min(sizeof(method), sizeof(key)));
        for (Entry& e : _handlers) {
            if (e.id != 0 && e.target == target && std::memcmp(e.method, key, sizeof(key)) == 0) {
                Drop(e);
                break;  // one subscription per removal, as a delegate would
            }
        }
        Compact();
    }

    void Clear() {
        for (Entry& e : _handlers) Drop(e);
        Compact();
    }

    bool HasSubscribers() const {
        for (const Entry& e : _handlers)
            if (e.id != 0) return true;
        return false;
    }
    size_t Count() const {
        size_t n = 0;
        for (const Entry& e : _handlers) n += e.id != 0;
        return n;
    }

    void Invoke(Args... args) {
        ++_raising;
        const size_t n = _handlers.size();
        for (size_t i = 0; i < n; ++i) {
            // Index access: the vector may grow while a handler runs.
            if (_handlers[i].id == 0) continue;
            _handlers[i].fn(args...);
        }
        --_raising;
        Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Entry {
        EventHandle id;
        std::function<void(Args...)> fn;
        const void* target;
        char method[2 * sizeof(void*)];
    };

    void Drop(Entry& e) {
        e.id = 0;
        if (_raising == 0) e.fn = nullptr;
    }
    void Compact() {
        if (_raising != 0) return;
        std::erase_if(_handlers, [](const Entry& e) { return e.id == 0; });
    }

    std::vector<Entry> _handlers;
    EventHandle _nextId = 0;
    int _raising = 0;
};

}  // namespace mt
