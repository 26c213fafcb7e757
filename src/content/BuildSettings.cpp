/*
 * Reads the build file in two stages of different strictness. The scene list must pass every check
 * before it is handed to the scene manager, so a refused file leaves the manager's list as it was.
 * LevelToRepeatFrom is judged afterwards against the list just set, and a bad value costs only a
 * logged line and the default of 1.
 */
#include "content/BuildSettings.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/CappedJson.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

namespace {

bool Refuse(const std::string& message) {
    mt::Log::Error(message);
    return false;
}

// A scene name also names its level file, so it stays a plain name: no folders.
bool PlainName(const std::string& name) {
    bool plain = !name.empty() && name.size() <= BuildSettings::kMaxNameLength;
    for (const char c : name)
        plain = plain && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-');
    return plain;
}

}  // namespace

std::string BuildSettings::PathIn(const std::string& assetsDir) {
    // "assets" and "assets/" both give "assets/build.json". An empty folder gives plain
    // "build.json", relative to the working directory, where adding the slash would point at the
    // root.
    return assetsDir.empty() || assetsDir.back() == '/' ? assetsDir + "build.json" : assetsDir + "/build.json";
}

bool BuildSettings::Load(const std::string& path, mt::SceneManager& scenes) {
    // Reset before anything can fail, so a value from an earlier load does not outlive a refused
    // file or a missing field.
    _levelToRepeatFrom = 1;
    nlohmann::json doc;
    std::string error;
    if (!mt::CappedJson::Load(path, {kMaxFileBytes, kMaxNesting}, doc, error)) return Refuse(error);
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array() || doc["scenes"].empty())
        return Refuse(path + ": scenes: must be an array of scene names");
    const nlohmann::json& list = doc["scenes"];
    if (list.size() > kMaxScenes)
        return Refuse(path + ": scenes: holds " + std::to_string(list.size()) + " scenes, at most " +
                      std::to_string(kMaxScenes) + " are allowed");
    std::vector<std::string> names;
    names.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string field = path + ": scenes[" + std::to_string(i) + "]";
        if (!list[i].is_string()) return Refuse(field + ": must be a scene name");
        const std::string& name = list[i].get_ref<const std::string&>();
        if (!PlainName(name))
            return Refuse(field + ": " + mt::CappedJson::Quote(name) + " is not a scene name (1 to " +
                          std::to_string(kMaxNameLength) + " letters, digits, '_' or '-')");
        names.push_back(name);
    }
    scenes.SetBuildList(std::move(names));

    if (!doc.contains("LevelToRepeatFrom")) return true;
    const nlohmann::json& field = doc["LevelToRepeatFrom"];
    // Build index 0 is the boot scene, so levels run from 1 to the count less one: three scenes
    // allow 1 or 2. This has to be read after SetBuildList, or it would measure the previous list.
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
