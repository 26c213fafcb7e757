/*
 * Holds one process-wide map of typed values and moves it as a whole JSON document to and from a
 * backend. Use() reads and decodes the document into the map; getters, setters and deletes touch
 * only that map, so a change reaches the backend at the next Save(), which encodes everything
 * again. Two flags in the shared store steer saving: one blocks it until the next Use(), the other
 * keeps a run of failures down to one log line.
 */
#include "platform/storage/Preferences.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/CappedJson.h"
#include "platform/core/Log.h"
#include "platform/storage/MemoryPreferences.h"

namespace mt {
namespace {

struct Store {
    // Starting on a memory backend means Save() and backend() have an object to work with even
    // before the first Use().
    std::unique_ptr<PreferencesBackend> backend = std::make_unique<MemoryPreferences>();
    Preferences::Values values;
    // Set when a document could not be set aside (saving would overwrite it), or when another
    // game owns the store.
    bool saveBlocked = false;
    // A failing save is reported once, not at every save of the run; a save that works again
    // re-arms the message.
    bool saveFailureReported = false;
};

Store& State() {
    static Store s;
    return s;
}

// Null both for a missing key and for a value of another type, which is how the getters fall back
// to their default: an int 3 is not found by GetFloat. The pointer goes into the map, so it must
// not be kept past a change to that entry.
template <class T>
const T* Find(std::string_view key) {
    const auto& values = State().values;
    const auto it = values.find(key);
    if (it == values.end()) return nullptr;
    return std::get_if<T>(&it->second);
}

// Replacing a value may also change its type; after SetFloat on a key that held an int, GetInt
// gives its default.
void Put(std::string_view key, Preferences::Value value) {
    auto& values = State().values;
    const auto it = values.find(key);
    if (it == values.end()) {
        values.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

// After a successful move the backend's place is free, so this leaves saveBlocked as it was; only
// a failed move sets it, because the next save would then destroy the document.
void ReportUnusable(PreferencesBackend& backend, const std::string& reason) {
    Store& s = State();
    const std::string name = backend.Describe();
    const std::optional<std::string> aside = backend.SetAside();
    if (aside) {
        Log::Error(name + ": " + reason + "; kept as " + *aside + ", playing on from defaults");
        return;
    }
    s.saveBlocked = true;
    Log::Error(name + ": " + reason + "; it could not be moved aside, so playing on from defaults without saving");
}

}  // namespace

void Preferences::Use(std::unique_ptr<PreferencesBackend> backend) {
    Store& s = State();
    // Destroys the previous backend before the new one reads. FilePreferences takes its folder
    // lock in Read() and drops it in its destructor, so reopening the same folder would be refused
    // if the old one were still alive here.
    s.backend = std::move(backend);
    s.values.clear();
    s.saveBlocked = false;
    s.saveFailureReported = false;
    const StoredText stored = s.backend->Read();
    // Must follow Read(), which is where a backend may find out that it has to refuse. Only saving
    // is blocked; loading goes on below.
    if (const std::string refusal = s.backend->WriteRefusal(); !refusal.empty()) {
        s.saveBlocked = true;
        Log::Error(s.backend->Describe() + ": " + refusal + "; this game reads the progress kept there but saves nothing");
    }
    if (stored.state == StoredText::State::Absent) return;
    if (stored.state == StoredText::State::Unreadable) {
        ReportUnusable(*s.backend, "cannot be read (" + stored.error + ")");
        return;
    }
    std::string reason;
    Values values;
    // Decoding fills a local map, so a document that fails halfway leaves the store empty rather
    // than partly loaded.
    if (!Decode(stored.text, values, reason)) {
        ReportUnusable(*s.backend, reason);
        return;
    }
    s.values = std::move(values);
}

void Preferences::UseMemory() { Use(std::make_unique<MemoryPreferences>()); }

PreferencesBackend* Preferences::backend() { return State().backend.get(); }

bool Preferences::HasKey(std::string_view key) { return State().values.find(key) != State().values.end(); }

int Preferences::GetInt(std::string_view key, int defaultValue) {
    const int* v = Find<int>(key);
    return v ? *v : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    const float* v = Find<float>(key);
    return v ? *v : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, int value) { Put(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Put(key, value); }
void Preferences::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

void Preferences::DeleteKey(std::string_view key) {
    auto& values = State().values;
    const auto it = values.find(key);
    if (it == values.end()) return;
    values.erase(it);
}

void Preferences::DeleteAll() {
    State().values.clear();
}

bool Preferences::Save() {
    Store& s = State();
    // Silent, since whatever set the flag has already logged the reason.
    if (s.saveBlocked) return false;
    std::string error;
    const std::string text = Encode(s.values);
    // A document the next start would refuse costs the whole store: keep the last good one.
    if (text.size() > kMaxDocumentBytes)
        error = "the values take " + std::to_string(text.size()) + " bytes, over the " +
                std::to_string(kMaxDocumentBytes) + "-byte limit of a stored document; the stored one is kept";
    // An oversized document has filled error already, so the short circuit keeps Write() from
    // being called at all.
    if (!error.empty() || !s.backend->Write(text, error)) {
        if (!s.saveFailureReported)
            Log::Error(s.backend->Describe() + ": preferences not saved: " + error +
                       " (reported once; play goes on and later saves are tried again)");
        s.saveFailureReported = true;
        return false;
    }
    s.saveFailureReported = false;
    return true;
}

// Floats go out as JSON floating-point numbers, so 2.0f is written as 2.0 and Decode gives back a
// float, not an int that GetFloat would miss.
std::string Preferences::Encode(const Values& values) {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value)) {
            doc[key] = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            // JSON has no infinities or NaN; store them as 0 rather than an unreadable file.
            doc[key] = std::isfinite(*f) ? static_cast<double>(*f) : 0.0;
        } else {
            doc[key] = std::get<std::string>(value);
        }
    }
    // Compact, so that a document the reader took is never written back larger than it was.
    // Our own texts are UTF-8; one that is not is stored mended rather than stopping the save.
    return doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// One bad entry refuses the whole document. On false, out may already hold the entries ahead of
// the bad one, so the caller must discard it.
bool Preferences::Decode(std::string_view text, Values& out, std::string& reason) {
    nlohmann::json doc;
    if (!CappedJson::Parse(text, "", {kMaxDocumentBytes, 8}, doc, reason)) {
        // The caller names the document: drop the empty name's ": ".
        reason.erase(0, 2);
        return false;
    }
    if (!doc.is_object()) {
        reason = "not a JSON object of preferences";
        return false;
    }
    out.clear();
    for (const auto& [key, value] : doc.items()) {
        if (value.is_number_integer()) {
            // Checked while still unsigned: 18446744073709551615 read as int64_t would become -1
            // and pass the range test below.
            const bool tooLarge = value.is_number_unsigned() &&
                                  value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max());
            const auto n = tooLarge ? int64_t{0} : value.get<int64_t>();
            if (tooLarge || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
                reason = CappedJson::Quote(key) + " is out of the integer range";
                return false;
            }
            out.emplace(key, static_cast<int>(n));
        } else if (value.is_number_float()) {
            double d = 0;
            // The bounds are float's finite limits: 1e39 fits a double, but casting it to float
            // would be undefined behaviour.
            if (!CappedJson::Real(value, -std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), d)) {
                reason = CappedJson::Quote(key) + " is out of the range of a stored number";
                return false;
            }
            out.emplace(key, static_cast<float>(d));
        } else if (value.is_string()) {
            out.emplace(key, value.get<std::string>());
        } else {
            // Null, booleans, arrays and nested objects end up here.
            reason = CappedJson::Quote(key) + " is neither a number nor a text";
            return false;
        }
    }
    return true;
}

}  // namespace mt
