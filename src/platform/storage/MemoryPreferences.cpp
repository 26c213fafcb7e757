/*
 * Holds the document as one string plus a flag, so a stored empty text still reads as present,
 * unlike nothing stored or a document set aside.
 */
#include "platform/storage/MemoryPreferences.h"

namespace mt {

StoredText MemoryPreferences::Read() {
    if (!_present) return {};
    return {StoredText::State::Present, _text, {}};
}

bool MemoryPreferences::Write(std::string_view text, std::string& /*error*/) {
    _text.assign(text);
    _present = true;
    ++_writes;
    return true;
}

std::optional<std::string> MemoryPreferences::SetAside() {
    _setAside = std::move(_text);
    _text.clear();
    _present = false;
    return std::string("memory");
}

}  // namespace mt
