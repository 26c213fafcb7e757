#pragma once
// The browser's localStorage, reached from the web build. Every call catches what the page
// throws (storage disabled, quota exceeded) and reports it as a failure.
#include <optional>
#include <string>
#include <string_view>

namespace mt {

class BrowserStorage {
public:
    // False when the page's localStorage cannot be read (and always outside the web build); a
    // store that is full or takes no writes is available.
    static bool Available();
    // Nothing when the key is absent; error is set when the storage could not be read.
    static std::optional<std::string> Get(std::string_view key, std::string& error);
    static bool Set(std::string_view key, std::string_view value, std::string& error);
    static void Remove(std::string_view key);
    // Appends text to the value under key, as one update.
    static bool Append(std::string_view key, std::string_view text, std::string& error);
};

}  // namespace mt
