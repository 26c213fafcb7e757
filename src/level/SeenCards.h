#pragma once
// The teaching cards the player has already seen, so each shows once: their names, kept under
// "Seen Cards" as plain text ("diagonals,dice"). A bad value costs only this key: it reads as no
// card seen (one error line) and the next card seen repairs it.
#include <string>
#include <string_view>
#include <vector>

class SeenCards {
public:
    static constexpr const char* kKey = "Seen Cards";
    // Far above the cards there are; a longer list is not this key.
    static constexpr size_t kMaxCards = 32;
    static constexpr size_t kMaxName = 32;

    static bool Seen(std::string_view name);
    // Adds the card and saves at once.
    static void See(std::string_view name);
    // False when the text is not a list of names (lowercase letters and '-'), each once.
    static bool Parse(std::string_view text, std::vector<std::string>& out);
};
