/*
 * Keeps the seen cards as one comma-joined text, in the order they were seen. Seen and See each
 * reread and parse that text through Stored, so no list is held between calls. See then rewrites
 * the whole text and saves it.
 */
#include "level/SeenCards.h"

#include <algorithm>

#include "level/StoredKey.h"

namespace {

bool IsName(std::string_view name) {
    return !name.empty() && name.size() <= SeenCards::kMaxName &&
           std::all_of(name.begin(), name.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '-'; });
}

std::vector<std::string> Stored() {
    std::vector<std::string> names;
    const std::optional<std::string> text = StoredKey::Text(SeenCards::kKey);
    if (text && !SeenCards::Parse(*text, names)) StoredKey::Report(SeenCards::kKey, *text);
    return names;
}

}  // namespace

bool SeenCards::Parse(std::string_view text, std::vector<std::string>& out) {
    out.clear();
    if (text.empty()) return true;
    for (size_t at = 0;;) {
        // "diagonals,dice" gives "diagonals" (comma at 9), then "dice" from 10. A trailing comma
        // leaves an empty last name, which IsName refuses.
        const size_t comma = text.find(',', at);
        const std::string_view name = text.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at);
        if (!IsName(name) || std::find(out.begin(), out.end(), name) != out.end() || out.size() >= kMaxCards) {
            out.clear();
            return false;
        }
        out.emplace_back(name);
        if (comma == std::string_view::npos) return true;
        at = comma + 1;
    }
}

bool SeenCards::Seen(std::string_view name) {
    const std::vector<std::string> names = Stored();
    return std::find(names.begin(), names.end(), name) != names.end();
}

void SeenCards::See(std::string_view name) {
    if (!IsName(name)) return;
    std::vector<std::string> names = Stored();
    if (std::find(names.begin(), names.end(), name) != names.end()) return;
    // A full list drops its oldest name, since Parse refuses a 33rd; that card then counts as
    // unseen.
    if (names.size() >= kMaxCards) names.erase(names.begin());
    names.emplace_back(name);
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? "" : ",") + n;
    StoredKey::Set(kKey, text);
    StoredKey::Save();
}
