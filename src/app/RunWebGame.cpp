#if defined(__EMSCRIPTEN__)
#include <memory>

#include "app/Commands.h"
#include "content/GameScenes.h"
#include "content/Palette.h"
#include "platform/app/App.h"
#include "platform/app/WebDriver.h"
#include "platform/audio/Audio.h"
#include "platform/device/LocalServices.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/gl/GlBackend.h"

int RunWebGame() {
    mt::AppSettings settings;
    settings.assetsDir = "/";  // the preloaded package
    settings.clearColor = Palette::Background;
    // All live as long as the page: the browser calls back into them after main returns.
    static mt::App app(settings);
    static mt::WebDriver driver(app);
    if (!driver.Open()) return 1;
    mt::LocalServices::UseBrowserStorage();  // falls back to memory, with the reason logged
    mt::Audio::OpenDefaultDevice();         // starts on the first touch or click
    mt::RenderAssets::SetDataDir(settings.assetsDir);
    static mt::Graphics graphics(app.engine(), std::make_unique<mt::GlBackend>());
    if (!app.Boot(RegisterGameScenes)) return 1;
    driver.Start();
    return 0;
}
#endif
