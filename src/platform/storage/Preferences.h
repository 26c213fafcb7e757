#pragma once
// The player's stored preferences: integers, floats and texts under string keys, kept in memory
// and written to the backend on Save(). One store per process, on the main thread.
//
// A stored document that cannot be read or parsed is reported once (error level, naming it), set
// aside by the backend and play goes on from defaults. Without a backend the store lives in
// memory.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "platform/storage/PreferencesBackend.h"

namespace mt {

class Preferences {
public:
    // Installs the backend and loads what it holds, replacing every value in the store.
    static void Use(std::unique_ptr<PreferencesBackend> backend);
    // Back to an empty store in memory (tests).
    static void UseMemory();
    static PreferencesBackend* backend();

    static bool HasKey(std::string_view key);
    // Each getter gives the default when the key is absent or holds another kind of value.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the whole store to the backend. False, with one error line, when the backend could
    // not take it or the document would be larger than a read accepts (then nothing is
    // replaced); the values stay in memory and the next save tries again.
    static bool Save();

    // The document format (a JSON object of key → number or text), shared by the backends.
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    static std::string Encode(const Values& values);
    // False, with the reason, when the text is not such a document (also when it is larger
    // than kMaxDocumentBytes, nested, or holds a number its kind cannot take).
    static constexpr size_t kMaxDocumentBytes = 1024 * 1024;
    static bool Decode(std::string_view text, Values& out, std::string& reason);
};

}  // namespace mt
