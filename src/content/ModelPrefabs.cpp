/*
 * Finds prefabs by name, loading each file at most once until the cache is cleared. Get checks the
 * name, looks in the cache, and only on a miss goes to the folder; failures are cached as well, so
 * a file added later is not seen until Forget. Put fills the same cache from text, and Build
 * instantiates what Get returns. The cache and the chosen folder are function statics shared by
 * every caller, with no locking.
 */
#include "content/ModelPrefabs.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "platform/core/CappedJson.h"

namespace {

struct Entry {
    std::shared_ptr<const ModelPrefab> prefab;
    std::string error;  // a bad file is read once and answers with the same message
};

// The transparent std::less<> lets find take a string_view without building a string first.
std::map<std::string, Entry, std::less<>>& Cache() {
    static std::map<std::string, Entry, std::less<>> cache;
    return cache;
}

// Dots and slashes are refused, so a name cannot climb out of the folder or bring its own
// extension.
bool PlainName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-')) return false;
    return true;
}

std::string& ChosenFolder() {
    static std::string folder;
    return folder;
}

}  // namespace

std::string ModelPrefabs::Folder() {
    if (!ChosenFolder().empty()) return ChosenFolder();
    // An MT_DATA that is set but empty counts as unset.
    if (const char* data = std::getenv("MT_DATA"); data && *data) return std::string(data) + "/models";
#ifdef MT_WEB
    return "/models";
#else
    return std::string(MT_DEFAULT_DATA_DIR) + "/models";
#endif
}

void ModelPrefabs::UseAssetsFolder(const std::string& assetsDir) {
    if (assetsDir.empty()) return;
    const std::string folder = assetsDir.back() == '/' ? assetsDir + "models" : assetsDir + "/models";
    // Naming the folder already in use keeps the cache, entries from Put included; a real change
    // drops them all.
    if (folder == Folder()) return;
    ChosenFolder() = folder;
    Forget();
}

std::shared_ptr<const ModelPrefab> ModelPrefabs::Get(std::string_view name, std::string& error) {
    if (!PlainName(name)) {
        error = "model name " + mt::CappedJson::Quote(name) + " must be 1 to 64 letters, digits, '_' or '-'";
        return nullptr;
    }
    auto it = Cache().find(name);
    if (it == Cache().end()) {
        Entry e;
        const std::string file = std::string(name) + ".json";
        const std::string path = Folder() + "/" + file;
        // With an error_code, exists does not throw; a path that cannot be examined is reported as
        // a missing prefab.
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) e.error = "no prefab models/" + file;
        else e.prefab = ModelPrefab::Load(path, "models/" + file, e.error);
        it = Cache().emplace(std::string(name), std::move(e)).first;
    }
    // On success the caller's error string is left as it was, so test the returned pointer, not
    // the string.
    if (!it->second.prefab) error = it->second.error;
    return it->second.prefab;
}

mt::GameObject* ModelPrefabs::Build(mt::Scene& scene, mt::GameObject& holder, std::string_view name, std::string& error) {
    std::shared_ptr<const ModelPrefab> prefab = Get(name, error);
    return prefab ? prefab->Instantiate(scene, holder) : nullptr;
}

std::vector<std::string> ModelPrefabs::Names() {
    std::vector<std::string> out;
    std::error_code ec;
    // A folder that cannot be opened gives an empty list instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec)) {
        const std::filesystem::path& p = entry.path();
        if (p.extension() == ".json" && PlainName(p.stem().string())) out.push_back(p.stem().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

void ModelPrefabs::Put(std::string_view name, std::string_view text) {
    Entry e;
    e.prefab = ModelPrefab::Parse(text, "models/" + std::string(name) + ".json", e.error);
    // Replaces whatever the name held, a cached error included.
    Cache()[std::string(name)] = std::move(e);
}

// Prefabs that callers still hold stay alive through their shared_ptr.
void ModelPrefabs::Forget() { Cache().clear(); }
