#pragma once
// What the page's address asks for (web build): a query parameter (?daily=2027-01-02,
// ?hints=5, ?gallery) or a parameter after the # (#level=CODE). Outside input: each value is
// cut to kMaxValue bytes, and its reader checks it like any other.
#include <optional>
#include <string>

class PageAddress {
public:
    static constexpr int kMaxValue = 4096;

    // The value of ?name=value; an empty string for a bare ?name; nothing when absent.
    static std::optional<std::string> Query(const char* name);
    // The value of #name=value (several joined by &); nothing when absent.
    static std::optional<std::string> Hash(const char* name);
};
