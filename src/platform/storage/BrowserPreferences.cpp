/*
 * Guards one stored document by remembering its text at the last read or write and comparing that
 * with the store before a save. Once a difference is seen, saves stay refused until Read succeeds
 * again.
 */
#include "platform/storage/BrowserPreferences.h"

#include <ctime>

#include "platform/storage/BrowserStorage.h"

namespace mt {

StoredText BrowserPreferences::Read() {
    std::string error;
    std::optional<std::string> text = BrowserStorage::Get(kKey, error);
    if (!error.empty()) return {StoredText::State::Unreadable, {}, error};
    _known = text;
    _overtaken = false;
    if (!text) return {};
    return {StoredText::State::Present, std::move(*text), {}};
}

bool BrowserPreferences::Write(std::string_view text, std::string& error) {
    if (!_overtaken) {
        std::string readError;
        const std::optional<std::string> stored = BrowserStorage::Get(kKey, readError);
        // Two absent values compare equal, so a first save passes. A failed read does not count as
        // overtaken; Set then decides.
        _overtaken = readError.empty() && stored != _known;
    }
    if (_overtaken) {
        error = "another tab of the game has saved progress since this one started; reload to play on from it";
        return false;
    }
    if (!BrowserStorage::Set(kKey, text, error)) return false;
    _known = std::string(text);
    return true;
}

std::optional<std::string> BrowserPreferences::SetAside() {
    std::string error;
    const std::optional<std::string> text = BrowserStorage::Get(kKey, error);
    if (!text) return std::nullopt;
    const std::string aside = std::string(kKey) + ".bad-" + std::to_string(std::time(nullptr));
    if (!BrowserStorage::Set(aside, *text, error)) return std::nullopt;
    // Removed only after the copy is stored, so a refused copy leaves the original in place.
    BrowserStorage::Remove(kKey);
    // The next Write now expects an absent key.
    _known.reset();
    return "localStorage \"" + aside + "\"";
}

}  // namespace mt
