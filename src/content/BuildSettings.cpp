#include "content/BuildSettings.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/core/CappedJson.h"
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
    // The scene list has just been read from the same file, so it parses within the caps.
    nlohmann::json doc;
    std::string error;
    if (!mt::CappedJson::Load(path, {mt::SceneManager::kMaxBuildFileBytes, 8}, doc, error) ||
        !doc.contains("LevelToRepeatFrom"))
        return true;
    const nlohmann::json& field = doc["LevelToRepeatFrom"];
    const int lastLevel = scenes.sceneCountInBuildSettings() - 1;
    if (!field.is_number_integer()) {
        mt::Log::Error(path + ": \"LevelToRepeatFrom\" must be a whole number; using 1");
        return true;
    }
    int64_t level = 0;
    if (!mt::CappedJson::Integer(field, 1, lastLevel, level)) {
        mt::Log::Error(path + ": \"LevelToRepeatFrom\" is " + field.dump() + ", not a level scene (1 to " +
                       std::to_string(lastLevel) + "); using 1");
        return true;
    }
    _levelToRepeatFrom = static_cast<int>(level);
    return true;
}
