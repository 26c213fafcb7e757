#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include <memory>

#include "app/Commands.h"
#include "content/GalleryScene.h"
#include "content/GameScenes.h"
#include "content/Palette.h"
#include "platform/app/App.h"
#include "platform/app/WebDriver.h"
#include "platform/render/Graphics.h"
#include "platform/render/gl/GlBackend.h"

int RunWebGame() {
    mt::AppSettings settings;
    settings.assetsDir = "/";  // the preloaded package
    settings.storage = mt::AppStorage::Browser;  // falls back to memory, with the reason logged
    settings.audio = mt::AppAudio::Speakers;     // starts on the first touch or click
    settings.clearColor = Palette::Background;
    // All live as long as the page: the browser calls back into them after main returns.
    static mt::App app(settings);
    static mt::WebDriver driver(app);
    if (!driver.Open()) return 1;
    static mt::Graphics graphics(app.engine(), std::make_unique<mt::GlBackend>());
    // page.html?gallery shows the model gallery instead of the game.
    const bool gallery = EM_ASM_INT({ return new URLSearchParams(location.search).has('gallery') ? 1 : 0; }) != 0;
    if (!app.Boot(gallery ? GalleryScene::Game(false) : GameScenes::Shipped())) return 1;
    driver.Start();
    return 0;
}
#endif
