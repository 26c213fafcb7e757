#include "platform/storage/BrowserPreferences.h"

#include <ctime>

#include "platform/storage/BrowserStorage.h"

namespace mt {

StoredText BrowserPreferences::Read() {
    std::string error;
    std::optional<std::string> text = BrowserStorage::Get(kKey, error);
    if (!error.empty()) return {StoredText::State::Unreadable, {}, error};
    if (!text) return {};
    return {StoredText::State::Present, std::move(*text), {}};
}

bool BrowserPreferences::Write(std::string_view text, std::string& error) {
    return BrowserStorage::Set(kKey, text, error);
}

std::optional<std::string> BrowserPreferences::SetAside() {
    std::string error;
    const std::optional<std::string> text = BrowserStorage::Get(kKey, error);
    if (!text) return std::nullopt;
    const std::string aside = std::string(kKey) + ".bad-" + std::to_string(std::time(nullptr));
    if (!BrowserStorage::Set(aside, *text, error)) return std::nullopt;
    BrowserStorage::Remove(kKey);
    return "localStorage \"" + aside + "\"";
}

}  // namespace mt
