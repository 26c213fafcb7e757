#pragma once
// Prefabs by name: models/NAME.json in the data folder, read once and kept. A level names the
// prefab; the prefab names its class. Names are plain ([A-Za-z0-9_-], up to 64), so a level
// can never make the reader open another path.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/ModelPrefab.h"

class ModelPrefabs {
public:
    // The folder the prefab files are read from: the models folder of the assets folder the game
    // was set up with, else $MT_DATA's, else the build's.
    static std::string Folder();
    // From now on prefabs come from assetsDir/models (the game's set-up does this with its
    // assets folder); what was read from another folder is forgotten.
    static void UseAssetsFolder(const std::string& assetsDir);
    // Null with one message in `error` naming the file and the field (or the bad name).
    static std::shared_ptr<const ModelPrefab> Get(std::string_view name, std::string& error);
    // Builds the named model under the holder object; null, with `error` set, when it cannot.
    static mt::GameObject* Build(mt::Scene& scene, mt::GameObject& holder, std::string_view name, std::string& error);
    // Reads a prefab from text and keeps it (or its error) under a name, before any file of that
    // name (tests, tools).
    static void Put(std::string_view name, std::string_view text);
    // Every prefab file in the folder, by name, sorted.
    static std::vector<std::string> Names();
    // Forgets what was read (tests, a designer's reload).
    static void Forget();
};
