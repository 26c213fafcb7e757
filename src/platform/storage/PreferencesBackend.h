#pragma once
// Where the stored preferences live between runs: a file, the browser's localStorage, memory.
// The store hands a backend the whole document as text; a backend only reads and replaces it.
#include <optional>
#include <string>
#include <string_view>

namespace mt {

struct StoredText {
    enum class State { Absent, Present, Unreadable };
    State state = State::Absent;
    std::string text;   // the document when Present
    std::string error;  // why it could not be read when Unreadable
};

class PreferencesBackend {
public:
    virtual ~PreferencesBackend() = default;

    virtual StoredText Read() = 0;
    // Replaces the stored document as one step: afterwards it holds the old or the new text,
    // never a mix. False (with the reason in error) when nothing was written.
    virtual bool Write(std::string_view text, std::string& error) = 0;
    // Moves an unusable document out of the way so it is neither read nor overwritten again.
    // Gives where it went, or nothing when it could not be moved.
    virtual std::optional<std::string> SetAside() = 0;
    // Names the stored document in messages (a path, a storage key).
    virtual std::string Describe() const = 0;
    // Why this backend must not write at all (another game owns the store), or empty. Asked
    // after Read().
    virtual std::string WriteRefusal() const { return {}; }
};

}  // namespace mt
