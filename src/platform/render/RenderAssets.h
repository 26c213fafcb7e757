#pragma once
// Pictures and fonts the renderers name, loaded once from the data folder:
//   sprites/NAME.png   for sprites, interface images and textured materials
//   fonts/NAME.ttf     for world and interface text
// A missing or unreadable file is reported once, naming the file, and then draws nothing.
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Texture.h"

namespace mt {

class Font;

class RenderAssets {
public:
    // The build's data folder until the app points it at its settings' assets folder.
    static const std::string& dataDir();
    static void SetDataDir(std::string dir);

    // Null when the sprite cannot be loaded.
    static std::shared_ptr<const Texture> Sprite(std::string_view name);
    // Null when the font cannot be loaded.
    static Font* GetFont(std::string_view name);
    // Makes up to `glyphs` more glyphs of the loaded fonts' printable ASCII (the app, once a frame).
    static void WarmUpFonts(int glyphs);
    // Puts a picture (straight alpha, as PNGs are) under a sprite name (generated pictures; tests).
    static void AddSprite(std::string name, Texture texture);
    // Forgets everything loaded (a new data folder; tests).
    static void Clear();
};

}  // namespace mt
