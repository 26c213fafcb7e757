#include "content/BuildSettings.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

std::string BuildSettings::DefaultPath() {
    if (const char* data = std::getenv("MT_DATA"); data && *data) return std::string(data) + "/build.json";
#ifdef __EMSCRIPTEN__
    return "/build.json";
#else
    return std::string(MT_DEFAULT_DATA_DIR) + "/build.json";
#endif
}

bool BuildSettings::Load(const std::string& path, mt::SceneManager& scenes) {
    _levelToRepeatFrom = 1;
    if (!scenes.LoadBuildList(path)) return false;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.contains("LevelToRepeatFrom")) return true;
    const nlohmann::json& field = doc["LevelToRepeatFrom"];
    const int lastLevel = scenes.sceneCountInBuildSettings() - 1;
    if (!field.is_number_integer()) {
        mt::Log::Error(path + ": \"LevelToRepeatFrom\" must be a whole number; using 1");
        return true;
    }
    const int64_t level = field.get<int64_t>();
    if (level < 1 || level > lastLevel) {
        mt::Log::Error(path + ": \"LevelToRepeatFrom\" is " + std::to_string(level) + ", not a level scene (1 to " +
                       std::to_string(lastLevel) + "); using 1");
        return true;
    }
    _levelToRepeatFrom = static_cast<int>(level);
    return true;
}
