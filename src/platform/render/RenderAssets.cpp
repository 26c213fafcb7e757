/*
 * Loads sprites and fonts by name from the data folder and caches them for the whole process in
 * one store. A lookup tries the cache, then checks the name, builds the path and loads the file;
 * the outcome is stored even when it is null, so a failed file is not tried again until Clear.
 * Sprites are shared with their callers, while fonts belong to the store and are lent as raw
 * pointers.
 */
#include "platform/render/RenderAssets.h"

#include <map>
#include <vector>

#include "platform/core/CappedJson.h"
#include "platform/core/FileBytes.h"
#include "platform/core/Log.h"
#include "platform/render/Font.h"
#include "platform/render/StbImplementation.h"

namespace mt {
namespace {
// Sprites are tens of kilobytes as PNG; far beyond that is not one of ours.
constexpr size_t kMaxPictureBytes = 32u << 20;

struct Store {
    std::string dataDir;
    bool dataDirSet = false;
    // Null entries remember files that failed, so each is reported once.
    std::map<std::string, std::shared_ptr<const Texture>, std::less<>> sprites;
    // Adding fonts does not move existing ones, so pointers from GetFont hold until Clear.
    std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts;
};
Store& S() {
    static Store store;
    return store;
}

// Until the app names its assets folder: the build's own data folder.
std::string DefaultDataDir() {
#ifdef MT_DEFAULT_DATA_DIR
    return MT_DEFAULT_DATA_DIR;
#else
    return "data";
#endif
}

std::string Join(const std::string& dir, std::string_view folder, std::string_view name, std::string_view ext) {
    std::string path = dir;
    // An empty folder gives a relative path such as "sprites/star.png", and a trailing slash is
    // not doubled.
    if (!path.empty() && path.back() != '/') path += '/';
    path.append(folder).append("/").append(name).append(ext);
    return path;
}

// Names come from level content; keep them inside their folder.
bool SafeName(std::string_view name) {
    // Inner forward slashes pass, so "ui/star" reaches a subfolder, while any ".." is refused,
    // even inside a word.
    return !name.empty() && name.find("..") == std::string_view::npos && name.front() != '/' &&
           name.find('\\') == std::string_view::npos;
}

std::shared_ptr<const Texture> LoadPngFile(const std::string& path, std::string_view name) {
    std::string bytes, error;
    if (!FileBytes::Read(path, kMaxPictureBytes, bytes, error)) {
        Log::Error(error);
        return nullptr;
    }
    int w = 0, h = 0;
    unsigned char* px = stb::LoadPng(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()), &w, &h);
    if (!px) {
        Log::Error(path + ": not a readable PNG (" + std::string(stb::LastImageError() ? stb::LastImageError() : "unknown") + ")");
        return nullptr;
    }
    auto tex = std::make_shared<Texture>(w, h, 4);
    tex->name = std::string(name);
    // The copy relies on four bytes per pixel, matching the texture's channel count; the decoder's
    // buffer can be freed afterwards.
    std::copy_n(px, static_cast<size_t>(w) * static_cast<size_t>(h) * 4, tex->pixels.data());
    stb::FreeImage(px);
    tex->Premultiply();
    return tex;
}
}  // namespace

const std::string& RenderAssets::dataDir() {
    Store& s = S();
    // A separate flag, so a folder deliberately set to an empty string is not replaced by the
    // default.
    if (!s.dataDirSet) {
        s.dataDir = DefaultDataDir();
        s.dataDirSet = true;
    }
    return s.dataDir;
}

void RenderAssets::SetDataDir(std::string dir) {
    // Cached entries, failures included, belong to the old folder. This also drops pictures from
    // AddSprite and ends the life of every font handed out.
    Clear();
    S().dataDir = std::move(dir);
    S().dataDirSet = true;
}

std::shared_ptr<const Texture> RenderAssets::Sprite(std::string_view name) {
    Store& s = S();
    if (auto it = s.sprites.find(name); it != s.sprites.end()) return it->second;
    std::shared_ptr<const Texture> tex;
    if (!SafeName(name)) Log::Error("sprite name " + CappedJson::Quote(name) + " is not a plain file name");
    else tex = LoadPngFile(Join(dataDir(), "sprites", name, ".png"), name);
    s.sprites.emplace(std::string(name), tex);
    return tex;
}

Font* RenderAssets::GetFont(std::string_view name) {
    Store& s = S();
    if (auto it = s.fonts.find(name); it != s.fonts.end()) return it->second.get();
    std::unique_ptr<Font> font;
    if (!SafeName(name)) Log::Error("font name " + CappedJson::Quote(name) + " is not a plain file name");
    else font = Font::Load(Join(dataDir(), "fonts", name, ".ttf"));
    // Taken before the move, which leaves font null.
    Font* raw = font.get();
    s.fonts.emplace(std::string(name), std::move(font));
    return raw;
}

void RenderAssets::WarmUpFonts(int glyphs) {
    for (auto& [name, font] : S().fonts) {
        if (glyphs <= 0) return;
        // The budget is shared across fonts in name order, so later fonts wait until earlier ones
        // leave some over. Failed fonts are null and skipped.
        if (font) glyphs -= font->WarmUp(glyphs);
    }
}

void RenderAssets::AddSprite(std::string name, Texture texture) {
    texture.name = name;
    texture.Premultiply();
    // Replaces any entry under this name, even a remembered failure; holders of the former texture
    // keep it alive.
    S().sprites[std::move(name)] = std::make_shared<const Texture>(std::move(texture));
}

void RenderAssets::Clear() {
    S().sprites.clear();
    S().fonts.clear();
}

}  // namespace mt
