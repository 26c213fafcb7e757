/*
 * Reads and writes the page's localStorage through small JavaScript functions, which turn
 * exceptions into result codes that the class methods turn into error text. Reading takes two
 * calls, one for the length and one to copy into a buffer of that size. Outside the web build the
 * same methods exist, but the storage counts as unavailable.
 */
#include "platform/storage/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <vector>

// Results: >= 0 the value's length in bytes, -1 absent, -2 storage unusable.
EM_JS(int, mt_storage_length, (const char* key), {
    try {
        // Only null means absent; an empty value gives 0. The length is in UTF-8 bytes without the
        // terminator, so "é" gives 2.
        var v = window.localStorage.getItem(UTF8ToString(key));
        return v === null ? -1 : lengthBytesUTF8(v);
    } catch (e) {
        return -2;
    }
});

// Capacity must include room for the terminating zero, or stringToUTF8 cuts the text short.
EM_JS(int, mt_storage_copy, (const char* key, char* out, int capacity), {
    try {
        var v = window.localStorage.getItem(UTF8ToString(key));
        if (v === null) return -1;
        stringToUTF8(v, out, capacity);
        return 0;
    } catch (e) {
        return -2;
    }
});

EM_JS(int, mt_storage_set, (const char* key, const char* value, int append), {
    try {
        var k = UTF8ToString(key);
        var v = UTF8ToString(value);
        // Reading, joining and storing happen within one call, and an absent key makes this a
        // plain set. Each append rewrites the whole value, so its cost grows with what is stored.
        if (append) {
            var old = window.localStorage.getItem(k);
            if (old !== null) v = old + v;
        }
        window.localStorage.setItem(k, v);
        return 0;
    } catch (e) {
        return -2;
    }
});

// A failure is swallowed, so the caller cannot tell whether the key is gone.
EM_JS(void, mt_storage_remove, (const char* key), {
    try {
        window.localStorage.removeItem(UTF8ToString(key));
    } catch (e) {
    }
});

// Only reading is probed: a full store (or one that takes no writes) still holds the player's
// progress; its writes fail one by one and are reported by the store that makes them.
EM_JS(int, mt_storage_available, (), {
    try {
        // The key need not exist: a missing one gives null without throwing, which counts as
        // available.
        window.localStorage.getItem("merge-trail/probe");
        return 1;
    } catch (e) {
        return 0;
    }
});

namespace mt {

bool BrowserStorage::Available() { return mt_storage_available() != 0; }

// Leaves error untouched when the key is absent, so a caller must pass it in empty to tell absence
// from failure.
std::optional<std::string> BrowserStorage::Get(std::string_view key, std::string& error) {
    const std::string k(key);
    const int length = mt_storage_length(k.c_str());
    if (length == -1) return std::nullopt;
    if (length < 0) {
        error = "localStorage cannot be read";
        return std::nullopt;
    }
    // One byte more than the value, for the terminator, which the returned string leaves out.
    std::vector<char> buf(static_cast<size_t>(length) + 1);
    // A key removed since the length was taken also ends here, as a failure rather than as absent.
    if (mt_storage_copy(k.c_str(), buf.data(), static_cast<int>(buf.size())) != 0) {
        error = "localStorage cannot be read";
        return std::nullopt;
    }
    return std::string(buf.data(), static_cast<size_t>(length));
}

bool BrowserStorage::Set(std::string_view key, std::string_view value, std::string& error) {
    const std::string k(key), v(value);
    if (mt_storage_set(k.c_str(), v.c_str(), 0) == 0) return true;
    error = "localStorage refused the write (full or disabled)";
    return false;
}

void BrowserStorage::Remove(std::string_view key) { mt_storage_remove(std::string(key).c_str()); }

bool BrowserStorage::Append(std::string_view key, std::string_view text, std::string& error) {
    const std::string k(key), v(text);
    if (mt_storage_set(k.c_str(), v.c_str(), 1) == 0) return true;
    error = "localStorage refused the write (full or disabled)";
    return false;
}

}  // namespace mt

#else

namespace mt {

bool BrowserStorage::Available() { return false; }
// Sets error, so callers see a failed read, not a missing key.
std::optional<std::string> BrowserStorage::Get(std::string_view, std::string& error) {
    error = "localStorage exists only in the web build";
    return std::nullopt;
}
bool BrowserStorage::Set(std::string_view, std::string_view, std::string& error) {
    error = "localStorage exists only in the web build";
    return false;
}
void BrowserStorage::Remove(std::string_view) {}
bool BrowserStorage::Append(std::string_view, std::string_view, std::string& error) {
    error = "localStorage exists only in the web build";
    return false;
}

}  // namespace mt

#endif
