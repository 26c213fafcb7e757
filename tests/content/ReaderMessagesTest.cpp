// What a reader quotes from a bad file in its message is escaped: a control character from the
// file never reaches the log or the terminal as itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/LevelFile.h"
#include "content/ModelPrefab.h"
#include "platform/storage/Preferences.h"

namespace {

// Each reader's message for one text; the text holds CTRL where a control character goes.
struct Reader {
    const char* what;
    std::string text;
    std::string (*read)(const std::string& text);
};

std::string LevelMessage(const std::string& text) {
    LevelData level;
    std::string error;
    EXPECT_FALSE(LevelFile::Parse(text, "level.json", level, error));
    return error;
}

std::string PrefabMessage(const std::string& text) {
    std::string error;
    EXPECT_FALSE(ModelPrefab::Parse(text, "prefab.json", error));
    return error;
}

std::string PreferencesMessage(const std::string& text) {
    mt::Preferences::Values values;
    std::string error;
    EXPECT_FALSE(mt::Preferences::Decode(text, values, error));
    return error;
}

std::string Prefab(const std::string& model, const std::string& root) {
    return R"({"model": )" + model + R"(, "root": {"name": "Bee", "children": [{"name": "End"}])" + root + "}}";
}

const std::string kBee = R"({"class": "TweenBee", "fields": {"_finalBeeTransformOfLastStartAnimation": "End"}})";

bool HasControlCharacter(const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x20 || b == 0x7f) return true;
        if (b == 0xc2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) < 0xa0) return true;
    }
    return false;
}

std::string Replace(std::string text, const std::string& with) {
    for (size_t at; (at = text.find("CTRL")) != std::string::npos;) text.replace(at, 4, with);
    return text;
}

TEST(ReaderMessages, ControlCharactersFromTheFileAreEscaped) {
    const std::vector<Reader> readers = {
        {"level field", R"({"board": ["1 1"], "aCTRL": 1})", LevelMessage},
        {"level cell", R"({"board": ["1 xCTRL"]})", LevelMessage},
        {"level model", R"({"board": ["1 1"], "models": {"1": "BeeCTRL"}})", LevelMessage},
        {"prefab shape", Prefab(kBee, R"(, "mesh": {"shape": "cyCTRL"})"), PrefabMessage},
        {"prefab class", Prefab(R"({"class": "TweenCTRL"})", ""), PrefabMessage},
        {"prefab path", Prefab(R"({"class": "TweenBee", "fields": {"_finalBeeTransformOfLastStartAnimation": "EndCTRL"}})", ""),
         PrefabMessage},
        {"prefab preset", Prefab(kBee, R"(, "particle": {"preset": "rainCTRL"})"), PrefabMessage},
        {"prefab field", Prefab(kBee, R"(, "meshCTRL": 1)"), PrefabMessage},
        {"preferences key", R"({"LevelCTRL": [1]})", PreferencesMessage},
    };
    // As JSON escapes, so the parsed strings hold the raw characters: ESC, NUL,
    // DEL and a C1 control (U+0085).
    const std::vector<std::pair<std::string, std::string>> controls = {
        {"\\u001b", "\\u001b"}, {"\\u0000", "\\u0000"}, {"\\u007f", "\\u007f"}, {"\\u0085", "\\u0085"}};
    for (const Reader& r : readers) {
        for (const auto& [control, escaped] : controls) {
            const std::string message = r.read(Replace(r.text, control));
            EXPECT_FALSE(HasControlCharacter(message)) << r.what << " " << control << ": " << message;
            EXPECT_NE(message.find(escaped), std::string::npos) << r.what << " " << control << ": " << message;
        }
    }
}

}  // namespace
