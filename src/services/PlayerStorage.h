#pragma once
// One typed setting kept as text in the stored preferences under a key. Every read goes to the
// store and parses the text again; every write formats, stores and saves at once, so a changed
// setting survives an abrupt end of the app. Bad stored text is reported once, read as zero and
// repaired: the zero value's text is stored in its place (rather than logging at every read).
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/storage/Preferences.h"

template <class T>
class PlayerStorage {
public:
    PlayerStorage(std::string identifier, const T& defaultValue) : identifier(std::move(identifier)) {
        const std::string text = mt::Preferences::GetString(this->identifier, GetString(defaultValue));
        bool parsed = true;
        vl = GetVal(text, parsed);
        // A good text goes back as it was read, so a first start stores the default and a later
        // one keeps whatever was there, letter case and all.
        mt::Preferences::SetString(this->identifier, parsed ? text : GetString(vl));
        mt::Preferences::Save();
    }

    T Value() {
        bool parsed = true;
        vl = GetVal(mt::Preferences::GetString(identifier), parsed);
        if (!parsed) {
            mt::Preferences::SetString(identifier, GetString(vl));
            mt::Preferences::Save();
        }
        return vl;
    }

    void SetValue(const T& value) {
        mt::Preferences::SetString(identifier, GetString(value));
        mt::Preferences::Save();
        vl = value;
        OnUpdateData().Invoke(vl);
    }

    // Listeners get the value just written. The event exists from the first time it is asked
    // for, so a listener added before the first write is served too.
    mt::Event<T>& OnUpdateData() {
        if (!onUpdateData) onUpdateData = std::make_unique<mt::Event<T>>();
        return *onUpdateData;
    }

private:
    template <class U>
    static constexpr bool kIsInt32 =
        std::is_integral_v<U> && std::is_signed_v<U> && !std::is_same_v<U, bool> && sizeof(U) == 4;
    template <class U>
    static constexpr bool kIsInt64 = std::is_integral_v<U> && std::is_signed_v<U> && sizeof(U) == 8;

    // parsed is cleared when the text did not parse (and was reported).
    static T GetVal(std::string_view text, bool& parsed) {
        if constexpr (kIsInt32<T>) {
            return ParseInteger(text, "int->value:", parsed);
        } else if constexpr (kIsInt64<T>) {
            return ParseInteger(text, "long->value:", parsed);
        } else if constexpr (std::is_same_v<T, float>) {
            return ParseReal(text, "float->value:", parsed);
        } else if constexpr (std::is_same_v<T, double>) {
            return ParseReal(text, "double->value:", parsed);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return std::string(text);
        } else if constexpr (std::is_same_v<T, bool>) {
            return ParseBool(text, parsed);
        } else {
            GetValueFromStringError("Invalid or unsupported type!");
            return T{};
        }
    }

    static std::string GetString(const T& value) {
        if constexpr (kIsInt32<T> || kIsInt64<T>) {
            return std::to_string(value);
        } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
            return FormatReal(value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return value;
        } else if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else {
            StringConversionError("Invalid or unsupported type!");
            return std::string();
        }
    }

    static void GetValueFromStringError(std::string_view customMsg) {
        mt::Log::Error(std::string("Could not parse data! additional info msg: ").append(customMsg));
    }
    static void StringConversionError(std::string_view customMsg) {
        mt::Log::Error(std::string("Could not convert data into string! additional info msg: ").append(customMsg));
    }

    static void ReportParseFailure(const char* prefix, std::string_view text) {
        GetValueFromStringError(std::string(prefix).append(text));
    }

    static bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) || c == '\0'; }

    static std::string_view Trim(std::string_view text) {
        while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
        while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
        return text;
    }

    static bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
                return false;
        return true;
    }

    static bool ParseBool(std::string_view text, bool& parsed) {
        const std::string_view word = Trim(text);
        if (EqualsIgnoringCase(word, "True")) return true;
        if (EqualsIgnoringCase(word, "False")) return false;
        ReportParseFailure("bool->value:", text);
        parsed = false;
        return false;
    }

    // Decimal digits with an optional leading minus; anything else, or a value out of range,
    // does not parse.
    static T ParseInteger(std::string_view text, const char* prefix, bool& parsed) {
        T value{};
        const char* end = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(text.data(), end, value);
        if (text.empty() || ec != std::errc() || ptr != end) {
            ReportParseFailure(prefix, text);
            parsed = false;
            return T{};
        }
        return value;
    }

    // The C library's number parse, which follows the current locale; white space around the
    // number is allowed, anything else is not.
    static T ParseReal(std::string_view text, const char* prefix, bool& parsed) {
        const std::string trimmed(Trim(text));
        char* end = nullptr;
        T value{};
        if constexpr (std::is_same_v<T, float>) {
            value = std::strtof(trimmed.c_str(), &end);
        } else {
            value = std::strtod(trimmed.c_str(), &end);
        }
        if (trimmed.empty() || end != trimmed.c_str() + trimmed.size()) {
            ReportParseFailure(prefix, text);
            parsed = false;
            return T{};
        }
        return value;
    }

    // The shortest general form (in the current locale) that reads back as the same value;
    // whole numbers below 1e15 keep all their digits rather than an exponent.
    static std::string FormatReal(T value) {
        constexpr int maxDigits = std::is_same_v<T, float> ? 9 : 17;
        char buf[48];
        if (!std::isfinite(value)) {
            std::snprintf(buf, sizeof buf, "%g", static_cast<double>(value));
            return buf;
        }
        int digits = 1;
        for (; digits < maxDigits; ++digits) {
            std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
            if (ReadBack(buf) == value) break;
        }
        if (value != 0) {
            const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(static_cast<double>(value)))));
            if (exponent >= digits && exponent < 15) digits = exponent + 1;
        }
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
        return buf;
    }

    static T ReadBack(const char* text) {
        if constexpr (std::is_same_v<T, float>) {
            return std::strtof(text, nullptr);
        } else {
            return std::strtod(text, nullptr);
        }
    }

    T vl{};
    std::string identifier;
    std::unique_ptr<mt::Event<T>> onUpdateData;
};
